#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/login/QNLoginStatusObserver.h"

// The sign-in state. Signed in means the gateway client holds a token and this holds the
// member's user info record; a cold start is signed out. Readable from any thread.
//
// Whoever shows the sign-in (the settings' sign-out row, the member centre) observes it: every
// sign-in, sign-out and new record is told to each observer still alive, on the main thread.
class QNLoginStatus {
public:
    static QNLoginStatus& sharedInstance();
    QNLoginStatus(const QNLoginStatus&) = delete;
    QNLoginStatus& operator=(const QNLoginStatus&) = delete;

    bool isLoggedIn() const;
    // Clears the token and the record; tells the gateway nothing.
    void logout();
    // Fetches the record again; reports true when it was replaced. The old record stays on
    // every failure.
    void updateUserInfoUpdateSuccessBlock(std::function<void(bool)> done);

    std::optional<nlohmann::json> userInfo() const;
    void setUserInfo(std::optional<nlohmann::json> record);
    // Reads one field of the record as the text a label shows ("" when signed out or missing).
    std::string userInfoText(const char* key) const;

    // Held weakly: an observer that goes is forgotten, and needs no removing.
    void addObserver(QNLoginStatusObserver* observer);

private:
    QNLoginStatus() = default;
    void notifyObservers();

    mutable std::mutex mutex_;
    std::optional<nlohmann::json> userInfo_;
    std::vector<ui::WeakDelegate<QNLoginStatusObserver>> observers_;
};
