#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "meetings/market/ShowWebActionDelegate.h"
#include "ui/Button.h"
#include "ui/TableViewCell.h"

// A row with one button titled with a fixed web address (the "search_site_url" setting),
// reported to its delegate (not owned). No screen shows it yet.
class ServiceDetailFootTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kAddressSetting = "search_site_url";

    // Make rows with create(): the button reaches the row through a weak callback, which needs
    // the row held by a shared_ptr.
    ServiceDetailFootTableViewCell();
    static std::shared_ptr<ServiceDetailFootTableViewCell> create();

    ui::WeakDelegate<ShowWebActionDelegate> showWebDelegate;
    std::shared_ptr<ui::Button> webButton;

    // Titles the button with the fixed address, whatever the record.
    void setDataWithDictionary(const nlohmann::json& record);
    void buttonAction();
    // The fixed address; empty when the settings have none.
    static std::string fixedAddress();
};
