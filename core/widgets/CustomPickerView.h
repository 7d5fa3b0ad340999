#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/widgets/CustomPickerViewDelegate.h"
#include "core/widgets/FatherView.h"
#include "core/widgets/ToolView.h"
#include "ui/PickerView.h"

// A one-column picker of texts under a Cancel/OK bar that slides up from the bottom of its
// screen's view. Screens make it with the frame (0, H - 64, W, 3H/5), add it to their view and
// keep it; it starts hidden. Each non-empty list shows it with row 0 selected and slides it up
// in 0.3 s; OK reports the selected row (to the delegate when one is set, else to the block),
// then OK or Cancel slide it down again, where it stays unhidden just below the visible area.
class CustomPickerView : public FatherView,
                         private ui::PickerViewDataSource,
                         private ui::PickerViewDelegate {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kBarHeight = 40;

    using RowBlock = std::function<void(int row)>;

    explicit CustomPickerView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<CustomPickerView> create(ui::Rect frame) {
        return FatherView::create<CustomPickerView>(frame);
    }

    // The selected row: 0 after creation and after each new list.
    int number() const { return number_; }
    const std::vector<std::string>& yourItems() const { return yourItems_; }

    // Held weakly. While its screen lives it wins over the block.
    CustomPickerViewDelegate* customPickerViewDelegate() const { return delegate_; }
    void setCustomPickerViewDelegate(CustomPickerViewDelegate* delegate) { delegate_ = delegate; }
    // Told the row on OK when no delegate is set; kept for later lists until replaced (here or
    // by a list given with its block).
    const RowBlock& customBlock() const { return customBlock_; }
    void setCustomBlock(RowBlock block) { customBlock_ = std::move(block); }
    // Kept for a screen that sets it; the sheet itself never calls it.
    const RowBlock& pickerViewBlock() const { return pickerViewBlock_; }
    void setPickerViewBlock(RowBlock block) { pickerViewBlock_ = std::move(block); }

    const std::shared_ptr<ToolView>& toolview() const { return toolview_; }
    const std::shared_ptr<ui::PickerView>& pickerview() const { return pickerview_; }

    // An empty list changes nothing. Otherwise: row 0, the new rows, shown and sliding up.
    void setPickerViewDataItems(const std::vector<std::string>& items);
    // Keeps the block (also for an empty list), then setPickerViewDataItems.
    void setPickerViewDataItemsAfterSelectOKButtonBlock(const std::vector<std::string>& items,
                                                        RowBlock block);
    // The bar's buttons: OK reports the row; either then closes the sheet.
    void toolViewButton(ui::Button& button);
    // Slides the sheet down just below the visible area (it is not hidden).
    void hiddenCustomPickerView();

protected:
    void initSubViews() override;

private:
    // PickerViewDataSource, PickerViewDelegate.
    int numberOfComponents(ui::PickerView& picker) override;
    int numberOfRows(ui::PickerView& picker, int component) override;
    std::string titleForRow(ui::PickerView& picker, int row, int component) override;
    void didSelectRow(ui::PickerView& picker, int row, int component) override;

    void slideTo(double y);

    int number_ = 0;
    std::vector<std::string> yourItems_;
    ui::WeakDelegate<CustomPickerViewDelegate> delegate_;
    RowBlock customBlock_;
    RowBlock pickerViewBlock_;
    std::shared_ptr<ToolView> toolview_;
    std::shared_ptr<ui::PickerView> pickerview_;
};
