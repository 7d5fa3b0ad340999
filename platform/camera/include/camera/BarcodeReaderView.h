#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera/BarcodeDecoder.h"
#include "camera/BarcodeSymbol.h"
#include "camera/Frame.h"
#include "ui/ImageView.h"
#include "ui/View.h"

namespace camera {

class BarcodeReaderView;

// Hears the codes a reader view decodes.
class BarcodeReaderViewDelegate : public virtual ui::Delegate {
public:
    virtual ~BarcodeReaderViewDelegate() = default;
    // The codes of one frame (at least one), with the frame as it was shown.
    virtual void readerViewDidReadSymbols(BarcodeReaderView& reader,
                                          const std::vector<BarcodeSymbol>& symbols,
                                          const ui::ImagePtr& image) = 0;
};

// The camera's live picture with a barcode reader behind it.
//
// While it captures (between start and stop) it takes the frames the Camera delivers, shows
// each one and decodes it off the main thread; the codes of a frame reach the delegate on the
// main thread, and only while the view still captures. One frame is decoded at a time: a frame
// that arrives meanwhile is shown but not decoded, as a camera reader drops frames it cannot
// keep up with. Stopped, it shows black.
class BarcodeReaderView : public ui::View {
public:
    BarcodeReaderView();
    explicit BarcodeReaderView(ui::Rect frame);
    ~BarcodeReaderView() override;
    std::string typeName() const override { return "BarcodeReaderView"; }
    // A picture element named "camera" while it captures, "camera off" when stopped.
    ui::ViewDescription describe() const override;

    // "BarcodeReaderView" with "torchMode" and "barcodeKinds" ("all" or "qrcode"), for
    // ui::ViewFactory::registerType before a layout names it.
    static ui::LayoutType layoutType();

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    void setReaderDelegate(BarcodeReaderViewDelegate* delegate) { delegate_ = delegate; }

    // The torch: 0 off, 1 on, 2 automatic. The stand-in camera has none; the mode is kept.
    int torchMode() const { return torchMode_; }
    void setTorchMode(int mode) { torchMode_ = mode; }

    // The codes it looks for: every kind unless told QR codes alone.
    BarcodeKinds barcodeKinds() const { return kinds_; }
    void setBarcodeKinds(BarcodeKinds kinds) { kinds_ = kinds; }

    // Starts and stops capturing; the Camera hands frames to the reader that started last.
    void start();
    void stop();
    bool isRunning() const { return running_; }

    // For the Camera: a frame for this reader.
    void takeFrame(const Frame& frame);
    // Frames decoded and frames dropped while another was being decoded.
    uint64_t decodedFrames() const { return decoded_; }
    uint64_t droppedFrames() const { return dropped_; }

    const std::shared_ptr<ui::ImageView>& previewView();
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void attachParts();
    void didDecode(uint64_t session, std::vector<BarcodeSymbol> symbols, ui::ImagePtr image);

    std::shared_ptr<ui::ImageView> preview_;
    ui::WeakDelegate<BarcodeReaderViewDelegate> delegate_;
    int torchMode_ = 0;
    BarcodeKinds kinds_ = BarcodeKinds::All;
    bool running_ = false;
    bool decoding_ = false;
    uint64_t session_ = 0;  // which start the frame in decoding belongs to
    uint64_t decoded_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace camera
