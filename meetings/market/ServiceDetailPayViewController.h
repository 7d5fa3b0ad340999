#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/widgets/ParentController.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// The page on which a member types an amount to pay a vendor. It takes digits and points only
// and checks the text on the pay button; a valid amount leads nowhere yet, so nothing is sent.
class ServiceDetailPayViewController : public ParentController, private ui::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "支付金额";

    void addPayView();
    void payButtonAction();

    // The amount the last pay tap accepted, in cents (none before one, or for a text with more
    // than two places).
    std::optional<int64_t> acceptedCents() const { return acceptedCents_; }

    std::shared_ptr<ui::TextField> payTextField;
    std::shared_ptr<ui::Button> payButton;

protected:
    void viewDidLoad() override;

private:
    bool shouldChangeCharactersInRange(ui::TextField&, ui::TextRange,
                                       const std::string& replacement) override;
    bool shouldReturn(ui::TextField& field) override;

    std::optional<int64_t> acceptedCents_;
};
