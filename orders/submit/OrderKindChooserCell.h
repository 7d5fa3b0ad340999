#pragma once

#include <functional>
#include <memory>

#include "ui/Button.h"
#include "ui/TableViewCell.h"

// The first row of the booker's block: "个人" and "公司", each a button with a check box. The
// kind chosen shows its box ticked and cannot be chosen again; only the other one can.
class OrderKindChooserCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "chooseCell";
    static constexpr int kPersonTag = 100;
    static constexpr int kCompanyTag = 101;
    static constexpr int kCheckBoxTag = 200;

    // `onChoose` hears the button touched (weakly bound by the screen).
    explicit OrderKindChooserCell(std::function<void(ui::Control&)> onChoose);

    // Index 0 (person) or 1 (company): that button disabled with its box ticked, the other
    // enabled with its box empty.
    void changeChooseButtonImageViewWithSelectedTag(int index);

    std::shared_ptr<ui::Button> button(int index);
};
