#pragma once

#include <memory>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// A row of the change-of-password screen: a framed secure field with its icon, both from the
// layout file. The return key only closes the keyboard.
class ChangePasswordCell : public LayoutTableViewCell, public ui::TextFieldDelegate {
public:
    static constexpr const char* kLayoutName = "ChangePasswordCell";

    ChangePasswordCell();
    static std::shared_ptr<ChangePasswordCell> load();

    std::shared_ptr<ui::TextField> changeTextFiled;
    std::shared_ptr<ui::ImageView> cellImageView;

    bool shouldReturn(ui::TextField& field) override;

protected:
    void awakeFromLayout() override;
};
