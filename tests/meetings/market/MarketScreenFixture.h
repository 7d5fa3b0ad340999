/*
 * Sets up the services marketplace against the fake gateway on top of the meetings fixture, whose
 * SetUp runs first. SetUp registers answers for the city list, both code tables, the vendor list
 * and the vendor detail. The vendor answer is worked out per request by vendorsFor, which narrows
 * three fixed vendors by whatever catalog, city and filter keys the request body carries. open
 * pushes a ServiceViewController and keeps it in market, which shownVendors, showsEmptyPicture,
 * panelOpen and overlaysGone all read, so a test must set market before calling them. services and
 * vendorRequests read the gateway's recorded requests back in the order they came.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MeetingsScreenFixture.h"
#include "meetings/market/ServiceViewController.h"
#include "ui/ProgressHUD.h"

// The services marketplace against the fake gateway: three cities, two categories, two
// filters, and vendors that each city, category and filter narrows.
class MarketScreenFixture : public MeetingsScreenFixture {
protected:
    using json = nlohmann::json;
    using Reply = testsupport::Reply;
    using RecordedRequest = testsupport::RecordedRequest;

    void SetUp() override {
        MeetingsScreenFixture::SetUp();
        // The city list always succeeds with three cities unless a test registers another answer
        // for the same service.
        gateway.onService("QN_APP_SITE_SERVICE", Reply::envelope(cities()));
        answerCodeTables(categories(), filters());
        // The reply is built from each request's body, so a choice on screen gets the list a
        // narrowing gateway would give; city_id 310000, for example, keeps V2 and V3.
        gateway.onService("QN_APP_SERVICE_VENDOR", [](const RecordedRequest& request) {
            return Reply::envelope(vendorsFor(request.json));
        });
        // The detail succeeds with an empty object, which leaves the record the detail was opened
        // with unchanged and raises no alert.
        gateway.onService("QN_APP_SERVICE_VENDOR_DETAIL", Reply::envelope(json::object()));
    }

    static json cities() {
        return json::array({{{"city_id", "110000"}, {"city_code", "BJ"}, {"city_name", "北京"}},
                            {{"city_id", "310000"}, {"city_code", "SH"}, {"city_name", "上海"}},
                            {{"city_id", "440300"}, {"city_code", "SZ"}, {"city_name", "深圳"}}});
    }
    static json categories() {
        return json::array({{{"dic_code", "LEGAL"}, {"dic_desc", "法律服务"}},
                            {{"dic_code", "IT"}, {"dic_desc", "IT服务"}}});
    }
    static json filters() {
        return json::array({{{"dic_code", "DISCOUNT"}, {"dic_desc", "会员优惠"}},
                            {{"dic_code", "ONLINE_PAY"}, {"dic_desc", "支持在线支付"}}});
    }
    // name is json rather than a string so tests can pass nullptr; the picture and outside link
    // start null, and both flags are stored exactly as given, so odd values like "y" reach the
    // screen.
    static json vendor(const std::string& id, json name, const std::string& catalog,
                       const std::string& city, const char* payment, const char* member) {
        return {{"navigation_id", id},
                {"navigation_name", name},
                {"vendor_img_path", nullptr},
                {"services_catalog", catalog},
                {"city", city},
                {"bussiness_content", "业务"},
                {"navigation_member_services_summary", "概要"},
                {"navigation_member_services_content", "介绍"},
                {"navigation_member_link_outside", nullptr},
                {"payment_flag", payment},
                {"member_flag", member}};
    }
    // V1 is LEGAL in 110000 with both flags Y, V2 is IT in 310000 with both N, V3 is LEGAL in
    // 310000 paying online but not a member.
    static json allVendors() {
        return json::array({vendor("V1", "明德律师", "LEGAL", "110000", "Y", "Y"),
                            vendor("V2", "云帆IT", "IT", "310000", "N", "N"),
                            vendor("V3", "创业法律诊所", "LEGAL", "310000", "Y", "N")});
    }
    // The vendors a request's keys keep, as the gateway narrows them.
    static json vendorsFor(const json& request) {
        json rows = json::array();
        for (const json& v : allVendors()) {
            // An absent key narrows nothing; a present one must equal the vendor's field exactly.
            if (request.contains("services_catalog") &&
                request["services_catalog"] != v["services_catalog"])
                continue;
            if (request.contains("city_id") && request["city_id"] != v["city"]) continue;
            // Any filter value other than DISCOUNT is taken as online payment: DISCOUNT keeps
            // member_flag Y (V1 only), anything else keeps payment_flag Y (V1 and V3).
            if (request.contains("services_filter") &&
                !(request["services_filter"] == "DISCOUNT" ? v["member_flag"] == "Y"
                                                           : v["payment_flag"] == "Y"))
                continue;
            rows.push_back(v);
        }
        return rows;
    }
    // Both code tables come from one service: dic_kind SERVICES_CATALOG gets the catalog reply,
    // and any other kind, or none at all, gets the choose reply. Taking Reply lets tests answer
    // one table with a failure or null results.
    void answerCodeTables(Reply catalog, Reply choose) {
        gateway.onService("QN_APP_SET_VALUE", [catalog, choose](const RecordedRequest& request) {
            return request.json.value("dic_kind", "") == "SERVICES_CATALOG" ? catalog : choose;
        });
    }
    // Wraps plain lists in the success envelope for the common case.
    void answerCodeTables(const json& catalog, const json& choose) {
        answerCodeTables(Reply::envelope(catalog), Reply::envelope(choose));
    }

    // Keeps the pushed controller in market, which every reading helper below dereferences.
    std::shared_ptr<ServiceViewController> open() {
        market = push(std::make_shared<ServiceViewController>());
        return market;
    }
    // The service code of each recorded request, in the order the gateway received them.
    std::vector<std::string> services() const {
        std::vector<std::string> codes;
        for (auto& r : gateway.requests()) codes.push_back(r.serviceCode());
        return codes;
    }
    std::vector<json> vendorRequests() const {
        std::vector<json> bodies;
        for (auto& r : gateway.requestsFor("QN_APP_SERVICE_VENDOR")) bodies.push_back(r.json);
        return bodies;
    }
    // The names of the vendors the list shows, in order.
    std::vector<std::string> shownVendors() const {
        std::vector<std::string> names;
        // Names come from the controller's query data, not the table cells; a name that is not a
        // string, such as null, reads as empty.
        for (const json& v : market->query().dataSource()) {
            names.push_back(
                v["navigation_name"].is_string() ? v["navigation_name"].get<std::string>() : "");
        }
        // Also checks that the table shows exactly as many rows as the query holds.
        EXPECT_EQ(market->myTable->numberOfRows(0), static_cast<int>(names.size()));
        return names;
    }
    bool showsEmptyPicture() const {
        // The picture counts as shown whenever it is the table's background, even with rows drawn
        // over it.
        return market->myTable->backgroundView() == market->myBGImageView;
    }
    // The drop-down panel counts as open while its backdrop's alpha is above 0.5.
    bool panelOpen() const { return market->bgImageView->alpha() > 0.5; }
    // True once no progress overlay is left on the market's view.
    bool overlaysGone() const { return ui::ProgressHUD::allFor(*market->view()).empty(); }

    std::shared_ptr<ServiceViewController> market;
};
