#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AccountScreenFixture.h"
#include "member/centre/MemberCentreScreens.h"
#include "ui/ControllerRegistry.h"

// A screen of another subsystem that the member centre opens by name, standing in for it.
class NamedStandIn : public ui::ViewController {
public:
    explicit NamedStandIn(std::string name) : registeredAs(std::move(name)) {}
    const std::string registeredAs;
};

// The member centre's screens against the fake gateway, a member signed in (the account
// screens' record) and stand-ins under every name the member centre opens (the state guard
// starts the registry empty).
class MemberScreenFixture : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        if (!registersStandIns()) return;
        for (const char* name : MemberCentreScreens::kAll) {
            ui::ControllerRegistry::shared().registerController(
                name, [name] { return std::make_shared<NamedStandIn>(name); });
        }
    }
    // A test of what happens when nobody registered the screens answers false.
    virtual bool registersStandIns() const { return true; }

    static nlohmann::json member(const std::string& id, const std::string& myself,
                                 const std::string& level, const std::string& name = "") {
        return {{"member_id", id},
                {"member_name", name.empty() ? "成员" + id : name},
                {"phone", "13900000000"},
                {"email", id + "@quorin.cn"},
                {"member_level", level},
                {"is_myself", myself},
                {"identity_card_no", nullptr},
                {"identity_card_type", "ID_CARD"}};
    }

    // The "current_page" of every members list request so far ("" for a first page).
    std::vector<std::string> listPagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : gateway.requestsFor("QN_APP_MEMBER_INFO")) {
            pages.push_back(request.json.value("current_page", ""));
        }
        return pages;
    }

    std::string topName() const {
        auto stand = std::dynamic_pointer_cast<NamedStandIn>(topScreen());
        return stand ? stand->registeredAs : topScreen()->className();
    }
};
