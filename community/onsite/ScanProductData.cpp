#include "community/onsite/ScanProductData.h"

// Holds one process-wide list of product records guarded by one mutex. productArray returns a copy
// taken under the lock, so a reader gets the list as it stood then.
ScanProductData& ScanProductData::sharedInstance() {
    static ScanProductData data;
    return data;
}

nlohmann::json ScanProductData::productArray() const {
    std::lock_guard lock(mutex_);
    return products_;
}

void ScanProductData::addProduct(nlohmann::json product) {
    std::lock_guard lock(mutex_);
    products_.push_back(std::move(product));
}

void ScanProductData::clearData() {
    std::lock_guard lock(mutex_);
    products_ = nlohmann::json::array();
}
