/*
 * Holds the member's record behind a mutex and tells weakly held observers, on the main thread,
 * each time it changes. Being signed in needs both the gateway client's token and this record, so
 * logout clears both. Every setUserInfo ends in notifyObservers, which moves itself to the main
 * thread when called elsewhere. A refetch stores the new record only when the answer passes the
 * status check and carries a result object.
 */
#include "core/login/QNLoginStatus.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"

// A function-local static is built on the first call, and C++ makes that construction run once
// even when threads race.
QNLoginStatus& QNLoginStatus::sharedInstance() {
    static QNLoginStatus instance;
    return instance;
}

// A held token with no record, as between the exchange's token step and its record step, still
// counts as signed out.
bool QNLoginStatus::isLoggedIn() const {
    return QNRequestManager::sharedManager().accessToken().has_value() && userInfo().has_value();
}

void QNLoginStatus::logout() {
    // The token goes first, so by the time setUserInfo notifies, isLoggedIn already answers false.
    QNRequestManager::sharedManager().setAccessToken(std::nullopt);
    setUserInfo(std::nullopt);
}

std::optional<nlohmann::json> QNLoginStatus::userInfo() const {
    // Returned by value, so a caller's copy stays whole while another thread replaces the record.
    std::lock_guard lock(mutex_);
    return userInfo_;
}

void QNLoginStatus::setUserInfo(std::optional<nlohmann::json> record) {
    {
        // The scope ends the lock before notifying, because notifyObservers takes the same
        // non-recursive mutex and would deadlock inside it.
        std::lock_guard lock(mutex_);
        userInfo_ = std::move(record);
    }
    notifyObservers();
}

void QNLoginStatus::addObserver(QNLoginStatusObserver* observer) {
    std::lock_guard lock(mutex_);
    // Entries whose observer has gone are pruned on every add, so the list does not keep growing.
    std::erase_if(observers_, [](const auto& held) { return !held.get(); });
    observers_.emplace_back(observer);
}

void QNLoginStatus::notifyObservers() {
    // Off the main thread it posts itself to the main loop and returns, so observers are only ever
    // called there.
    if (!foundation::RunLoop::main().isMainThread()) {
        foundation::dispatchMain([this] { notifyObservers(); });
        return;
    }
    std::vector<std::shared_ptr<QNLoginStatusObserver>> alive;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(observers_, [](const auto& held) { return !held.get(); });
        for (const auto& held : observers_) {
            // Each weak entry becomes a strong hold, so an observer cannot be destroyed while it
            // is being called.
            if (auto observer = held.lock()) alive.push_back(std::move(observer));
        }
    }
    // Told outside the lock: an observer reads the state again, and may add another.
    for (const auto& observer : alive) observer->loginStatusDidChange();
}

std::string QNLoginStatus::userInfoText(const char* key) const {
    auto record = userInfo();
    // One copy of the record is read, so a field comes from a single state even if the record is
    // replaced meanwhile.
    return record ? foundation::Json::labelText(*record, key) : std::string();
}

void QNLoginStatus::updateUserInfoUpdateSuccessBlock(std::function<void(bool)> done) {
    // The wrapper lets a null done be passed.
    auto report = [done](bool replaced) {
        if (done) done(replaced);
    };
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_USER_INFO", nlohmann::json::object(),
        [this, report](const RequestOperation&, QNRequestManager::Answer answer) {
            // A failed envelope or a missing result object reports false and leaves the old record
            // in place.
            if (!ResponseHelper::isResponseStatusYes(answer)) return report(false);
            const nlohmann::json* record = ResponseHelper::getResultDict(answer);
            if (!record) return report(false);
            // Storing the record notifies observers, so shown screens update even when done is
            // null.
            setUserInfo(*record);
            foundation::log("Get User info Success");
            report(true);
        },
        [report](const RequestOperation*, const foundation::Error& error) {
            foundation::log("Get User info error: {}", error.reason);
            MessageAlert::show("Get User info Failed");
            report(false);
        });
}
