#pragma once

#include <mutex>

#include <nlohmann/json.hpp>

// The products gathered on site for the on-site booking test screen: one instance for the
// process, empty when made. A feature that gathers products on site adds them; none does yet.
class ScanProductData {
public:
    static ScanProductData& sharedInstance();
    ScanProductData(const ScanProductData&) = delete;
    ScanProductData& operator=(const ScanProductData&) = delete;

    nlohmann::json productArray() const;
    // Adds one at the end; the next query asks about it.
    void addProduct(nlohmann::json product);
    void clearData();

private:
    ScanProductData() = default;
    mutable std::mutex mutex_;
    nlohmann::json products_ = nlohmann::json::array();
};
