/*
 * Keeps the account state in the user defaults and turns it into what the screens show. The
 * account texts go through storeText and storedText, while the login type and the sync dates have
 * their own paths. The login type steers the rest: isLoginNow builds on it, and getSyncDate uses
 * both to pick the account whose date it reads. Signing out also reaches into the engine, whose
 * current user id is cleared. Toasts go out through the WVSyncManager delegate.
 */
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskTopController.h"
#include "app/sync/RBAutoBackupDoneView.h"
#include "app/sync/WVSyncManager.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CloudAuth.h"

namespace {

constexpr const char* kLoginTypeKey = "LoginType";
constexpr const char* kLastLoginTypeKey = "lastLoginType";
constexpr const char* kAccountNameKey = "accountName";
constexpr const char* kCacheNickNameKey = "cacheNickName";
constexpr const char* kNickNameKey = "nickName";
constexpr const char* kEmailKey = "email";
constexpr const char* kAvatarURLKey = "avatarURL";
constexpr const char* kAvatarStrKey = "avatarStr";
constexpr const char* kSyncDateKey = "syncDate";
// getSyncDate looks up the iCloud date under this key, so it must equal the key the engine passes
// to setSyncDate after an iCloud sync.
constexpr const char* kICloudAccountKey = "iCloud";

// The winking and the neutral face.
constexpr const char* kWinkingFace = "\U0001F609";
constexpr const char* kNeutralFace = "\U0001F610";

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

void storeText(const char* key, const std::optional<std::string>& text) {
    defaults().setObject(key, platform::Value(platform::text::orEmpty(text)));
    defaults().synchronize();
}

std::string storedText(const char* key) { return defaults().stringForKey(key).value_or(""); }

}  // namespace

const std::shared_ptr<WVSyncConfig>& WVSyncConfig::config() {
    static const std::shared_ptr<WVSyncConfig> shared = std::make_shared<WVSyncConfig>();
    return shared;
}

// Assigns only the WVSyncNames part of the shared object; the account state in the user defaults
// stays as it is.
void WVSyncConfig::resetForTesting() { static_cast<WVSyncNames&>(*config()) = WVSyncNames{}; }

void WVSyncConfig::setLoginType(uint64_t type) {
    auto& d = defaults();
    // Signing out skips this line, so the last type survives it: Apple followed by a sign-out
    // leaves "LoginType" 0 and "lastLoginType" 1.
    if (type != kLoginNone) d.setInteger(kLastLoginTypeKey, static_cast<int64_t>(type));
    if (type == kLoginNone) WVSyncHandeler::shareHandeler().setCurrentUserID("");
    d.setInteger(kLoginTypeKey, static_cast<int64_t>(type));
    d.synchronize();
}

int64_t WVSyncConfig::getLoginType() {
    // hasKey tells a missing type from a stored 0. The first read therefore writes, and through
    // setLoginType it also clears the engine's user id.
    if (!defaults().hasKey(kLoginTypeKey)) {
        setLoginType(kLoginNone);
        return 0;
    }
    return defaults().integerForKey(kLoginTypeKey);
}

int64_t WVSyncConfig::getLastLoginType() const { return defaults().integerForKey(kLastLoginTypeKey); }

bool WVSyncConfig::isLoginNow() {
    int64_t type = getLoginType();
    // An iCloud login has no need of a user in CloudAuth, so it must be answered before that test;
    // otherwise it would count as signed out.
    if (type == static_cast<int64_t>(kLoginICloud)) return true;
    return type != 0 && platform::CloudAuth::auth().currentUser().has_value();
}

void WVSyncConfig::setAccountName(const std::optional<std::string>& name) { storeText(kAccountNameKey, name); }
std::string WVSyncConfig::getAccountName() const { return storedText(kAccountNameKey); }
void WVSyncConfig::setCacheUserNickName(const std::optional<std::string>& name) { storeText(kCacheNickNameKey, name); }
std::string WVSyncConfig::getCacheUserNickName() const { return storedText(kCacheNickNameKey); }
void WVSyncConfig::setUserNickName(const std::optional<std::string>& name) { storeText(kNickNameKey, name); }
std::string WVSyncConfig::getUserNickName() const { return storedText(kNickNameKey); }
void WVSyncConfig::setUserEmail(const std::optional<std::string>& email) { storeText(kEmailKey, email); }
std::string WVSyncConfig::getUserEmail() const { return storedText(kEmailKey); }
void WVSyncConfig::setUserAvatarURL(const std::optional<std::string>& url) { storeText(kAvatarURLKey, url); }
std::string WVSyncConfig::getUserAvatarURL() const { return storedText(kAvatarURLKey); }
void WVSyncConfig::setUserLocalAvatarStr(const std::optional<std::string>& base64) { storeText(kAvatarStrKey, base64); }
std::string WVSyncConfig::getUserLocalAvatarStr() const { return storedText(kAvatarStrKey); }

void WVSyncConfig::setSyncDate(const std::optional<platform::Date>& date, const std::optional<std::string>& key) {
    std::string account = platform::text::orEmpty(key);
    if (!date || account.empty()) return;
    // A plain date kept by an earlier version, or anything else, gives way to a new dictionary.
    platform::Dict dates = defaults().dictionaryForKey(kSyncDateKey).value_or(platform::Dict{});
    // Only this account's entry changes. The dates of other accounts were read with the dictionary
    // and are written back as they were.
    dates.set(account, platform::Value(*date));
    defaults().setObject(kSyncDateKey, platform::Value(std::move(dates)));
    defaults().synchronize();
    // Posted after the store, so an observer that asks for the sync date at once reads the new
    // one.
    platform::NotificationCenter::defaultCenter().post(kSyncDateChangedNotification);
}

// Picks the account key from the login type, reads the date kept for it and then formats that
// date. Each of the first two steps can come up empty, and the answer is then none.
std::optional<std::string> WVSyncConfig::getSyncDate() {
    platform::Value stored = defaults().objectForKey(kSyncDateKey);
    if (!isLoginNow() || stored.isNull()) return std::nullopt;
    std::string account;
    if (getLoginType() == static_cast<int64_t>(kLoginICloud)) {
        account = kICloudAccountKey;
    } else if (auto user = platform::CloudAuth::auth().currentUser()) {
        account = user->uid;
    }
    std::optional<platform::Date> date;
    // A plain date names no account, so it counts for whichever one is signed in. A dictionary
    // answers only with the account's own entry.
    if (const platform::Date* plain = stored.asDate()) {
        date = *plain;
    } else if (const platform::Dict* dates = stored.asDict()) {
        if (const platform::Date* entry = dates->get(account).asDate()) date = *entry;
    }
    if (!date) return std::nullopt;

    platform::DateFormatter formatter;
    formatter.setLocale(VeskDate::appLanguageLocale());
    // For these two days a localized word stands in for the date, so the formatter adds only the
    // time. On any other day it writes both.
    const char* day = VeskDate::isToday(*date) ? "today" : VeskDate::isYesterday(*date) ? "yesterday" : nullptr;
    if (day) {
        formatter.setDateStyle(platform::DateFormatter::Style::None);
        formatter.setTimeStyle(platform::DateFormatter::Style::Short);
        return WVSyncTool::wv_syncLocalized(day) + " " + formatter.stringFromDate(*date);
    }
    formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    formatter.setTimeStyle(platform::DateFormatter::Style::Short);
    return formatter.stringFromDate(*date);
}

void WVSyncConfig::showAlertViewForLoginAndSyncState(int64_t state) {
    if (state != kSyncStateSucceeded && state != kSyncStateFailed) {
        // Other states drop the backup banner in; the engine passes only the two above.
        auto banner = RBAutoBackupDoneView::initWithNib();
        if (!banner) return;
        banner->showType = state;
        banner->showInterval = 1.5F;
        banner->show();
        return;
    }
    std::string text = WVSyncTool::wv_syncLocalized("drive_sync_successful") + getEmojiText(kWinkingFace);
    if (state == kSyncStateFailed) {
        // Here the face is a format argument, while the success text has it appended, so the
        // translation of "toast_network_error" decides where the face stands.
        text =
            platform::formatRuntime(WVSyncTool::wv_syncLocalized("toast_network_error"), {getEmojiText(kNeutralFace)});
    }
    // The toast has its own numbering: state 2 becomes type 0 and state 3 becomes type 1.
    WVSyncManager::shareManager().delegate()->showToastWithType(text, state == kSyncStateSucceeded ? 0 : 1,
                                                                currentTopViewController());
}

std::string WVSyncConfig::getEmojiText(std::string_view emoji) {
    // The comparison must be numeric: "9.3" ranks below "12.0" here, whereas a plain string
    // comparison would put it above.
    bool supported = platform::text::compareNumeric(platform::Device::current().systemVersion(), "12.0") >= 0;
    return supported ? std::string(emoji) : std::string();
}
