/*
 * Declares the two contact rows of a manager's page. initSubViews builds each row through makeRow,
 * which returns the row's button and hands back its icon and value views through the reference
 * parameters. setDataWithDictionary then writes the record's values into those views.
 */
#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The manager's telephone (tag 1) and e-mail (tag 2) as two rows that report a tap through
// `buttonBlock`.
class MainFloorManagerDetailButton : public FatherView {
public:
    // The tags let a handler of buttonBlock tell the rows apart; the detail controller acts only
    // on kTelephone.
    enum Tag { kTelephone = 1, kEmail = 2 };

    using FatherView::FatherView;

    void setDataWithDictionary(const nlohmann::json& record);
    void buttonAction(ui::Control& button);

    // Set by the owner after creation; the detail controller points it at its own buttonAction.
    std::function<void(ui::Control&)> buttonBlock;
    std::shared_ptr<ui::Button> telePhoneButton;
    std::shared_ptr<ui::Button> emailButton;
    std::shared_ptr<ui::ImageView> telePhoneImageView;
    std::shared_ptr<ui::ImageView> emailImageView;
    std::shared_ptr<ui::Label> telePhoneLable;
    std::shared_ptr<ui::Label> emailLable;

protected:
    void initSubViews() override;

private:
    std::shared_ptr<ui::Button> makeRow(double y, int tag, const char* icon, const char* caption,
                                        std::shared_ptr<ui::ImageView>& iconView,
                                        std::shared_ptr<ui::Label>& value);
};
