#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The names of the product classes (QN_APP_PRODUCT_LARGE_CLASS and _SMALL_CLASS), kept for the
// life of the process: the booking form fills it, the workplace rows of booking and order
// submission name a workplace's class with it. It only grows. One instance; main thread only.
class AppProductLargeAndSmallClass {
public:
    static AppProductLargeAndSmallClass& shareInstance();
    AppProductLargeAndSmallClass(const AppProductLargeAndSmallClass&) = delete;
    AppProductLargeAndSmallClass& operator=(const AppProductLargeAndSmallClass&) = delete;

    // Adds every {"code", "name"} of `rows` (an equal code takes the later name); other entries
    // stay. Rows without a usable code or name are passed over.
    void setShareDictionaryWithResult(const nlohmann::json& rows);
    std::optional<std::string> getObjectByKey(const std::string& code) const;

    const std::map<std::string, std::string>& shareMDictionary() const { return names_; }

    // Back to the state of a cold start (tests).
    void reset() { names_.clear(); }

private:
    AppProductLargeAndSmallClass() = default;
    std::map<std::string, std::string> names_;
};
