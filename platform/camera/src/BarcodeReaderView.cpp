/*
 * Turns camera frames into a live preview and decoded codes. start registers the view with
 * Camera::shared, which then calls takeFrame; takeFrame shows each frame and, if no decode is
 * running, sends a copy to the background queue, whose result comes back on the main run loop in
 * didDecode. decoding_ keeps at most one frame in decoding, and session_, raised on every start
 * and stop, lets didDecode drop results from an earlier capture.
 */
#include "camera/BarcodeReaderView.h"

#include <utility>

#include "camera/BarcodeDecoder.h"
#include "camera/Camera.h"
#include "foundation/BackgroundQueue.h"
#include "foundation/RunLoop.h"
#include "ui/LayoutProperty.h"
#include "ui/WeakCallback.h"

namespace camera {

BarcodeReaderView::BarcodeReaderView() : BarcodeReaderView(ui::Rect{}) {}

BarcodeReaderView::BarcodeReaderView(ui::Rect frame) : ui::View(frame) {
    // Black is what shows while stopped, once stop has cleared the preview's image.
    setBackgroundColor(ui::Color::black());
    setClipsToBounds(true);
}

BarcodeReaderView::~BarcodeReaderView() {
    Camera::shared().detach(*this);
}

ui::LayoutType BarcodeReaderView::layoutType() {
    using namespace ui::LayoutProperty;
    return {
        .name = "BarcodeReaderView",
        .base = "View",
        .maker = [] { return ui::View::make<BarcodeReaderView>(); },
        .properties = {
            {"torchMode", property<BarcodeReaderView>(kInteger, "0 (off), 1 (on) or 2 (automatic)",
                                                      [](BarcodeReaderView& v, long long mode) {
                                                          v.setTorchMode(static_cast<int>(mode));
                                                      })},
            {"barcodeKinds",
             choiceProperty<BarcodeReaderView, BarcodeKinds>(
                 {{"all", BarcodeKinds::All}, {"qrcode", BarcodeKinds::QrCodeOnly}},
                 [](BarcodeReaderView& v, BarcodeKinds kinds) { v.setBarcodeKinds(kinds); })},
        }};
}

ui::ViewDescription BarcodeReaderView::describe() const {
    return {.kind = ui::ViewKind::Image,
            .imageName = running_ ? "camera" : "camera off",
            .inside = ui::ViewDescription::Inside::Walk,
            .tap = ui::tapOfCaption(*this)};
}

const std::shared_ptr<ui::ImageView>& BarcodeReaderView::previewView() {
    attachParts();
    return preview_;
}

// Makes the preview only once, whichever of previewView, layoutSubviews or didMoveToSuperview
// comes first. Aspect fill crops a frame of another shape to fill the view, and the preview takes
// no touches, so taps reach the reader view.
void BarcodeReaderView::attachParts() {
    if (preview_) return;
    preview_ = std::make_shared<ui::ImageView>(bounds());
    preview_->setContentMode(ui::ContentMode::AspectFill);
    preview_->setUserInteractionEnabled(false);
    addSubview(preview_);
}

void BarcodeReaderView::layoutSubviews() {
    attachParts();
    preview_->setFrame({0, 0, bounds().width(), bounds().height()});
}

void BarcodeReaderView::didMoveToSuperview() {
    attachParts();
    View::didMoveToSuperview();
}

void BarcodeReaderView::start() {
    if (running_) return;
    running_ = true;
    // A decode still running from an earlier capture now carries an older session and reports
    // nothing.
    ++session_;
    Camera::shared().attach(std::static_pointer_cast<BarcodeReaderView>(shared_from_this()));
}

void BarcodeReaderView::stop() {
    if (!running_) return;
    running_ = false;
    ++session_;
    // decoding_ is left as it is, so after a quick restart new frames count as dropped until the
    // earlier decode returns.
    previewView()->setImage(nullptr);
    Camera::shared().detach(*this);
}

void BarcodeReaderView::takeFrame(const Frame& frame) {
    if (!running_ || !frame.isValid()) return;
    auto image = ui::Image::fromBitmap(frame.toBitmap());
    previewView()->setImage(image);
    if (decoding_) {
        ++dropped_;
        return;
    }
    decoding_ = true;
    // A weak reference, so the queued work does not keep the view alive.
    std::weak_ptr<BarcodeReaderView> weak =
        std::static_pointer_cast<BarcodeReaderView>(shared_from_this());
    uint64_t session = session_;
    // Session and kinds are copied now, so a later change of kinds only affects the next decoded
    // frame.
    BarcodeKinds kinds = kinds_;
    auto done = ui::weakCallback(weak, &BarcodeReaderView::didDecode);
    // The frame is copied into the task, so the caller's frame may go away at once.
    foundation::BackgroundQueue::shared().async([frame, image, session, kinds, done]() mutable {
        // One scanner of each kind per thread of the queue: zbar's scanner is not to be shared.
        thread_local BarcodeDecoder everyKind(BarcodeKinds::All);
        thread_local BarcodeDecoder qrCodes(BarcodeKinds::QrCodeOnly);
        auto symbols = (kinds == BarcodeKinds::QrCodeOnly ? qrCodes : everyKind).decode(frame);
        // Posted to the main run loop, so didDecode and the delegate always run on the main
        // thread.
        foundation::RunLoop::main().post(
            [done, session, symbols = std::move(symbols), image]() mutable {
                done(session, std::move(symbols), image);
            });
    });
}

void BarcodeReaderView::didDecode(uint64_t session, std::vector<BarcodeSymbol> symbols,
                                  ui::ImagePtr image) {
    // Cleared even for a stale result, so the next frame gets decoded; decoded_ counts stale
    // frames too.
    decoding_ = false;
    ++decoded_;
    // A frame of an earlier start, or one decoded after the reader stopped, reports nothing.
    if (!running_ || session != session_ || symbols.empty() || !delegate_) return;
    // Keeps the view alive through the delegate call, which may drop the last reference to it.
    auto keep = shared_from_this();
    delegate_->readerViewDidReadSymbols(*this, symbols, image);
}

}  // namespace camera
