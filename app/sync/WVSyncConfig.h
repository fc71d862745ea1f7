#pragma once
// WVSyncConfig: the sync library's configuration and account state.
//
// The nine names (archive and object names, iCloud container, help address, Google client id, storage
// folders) are set by the host's getSyncConfig and kept only in memory. The account state lives in the user
// defaults, every write followed by synchronize:
//   "LoginType" / "lastLoginType"  0 signed out, 1 Apple, 2 iCloud, 3 Google; the last non-zero type ever stored
//   "accountName", "cacheNickName", "nickName", "email", "avatarURL", "avatarStr"  texts; none is stored as ""
//   "syncDate"  account key ("iCloud" for type 2, else the cloud user's id) → date of the last successful sync
// Every text getter answers "" for an absent or empty value.
//
// config() and shareInstance() answer the one shared object; a plain instance reads and writes the same
// defaults. Callable from any thread, except the status toast (main queue).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

inline constexpr const char* kSyncDateChangedNotification = "syncDateChanaged";

// The names the host sets.
struct WVSyncNames {
    std::string cloudDataFileName;
    std::string cloudDataBackupFileName;
    std::string firebaseDataFileName;
    std::string iCloudContainerId;
    std::string iCloudBackupFileName;
    std::string iCloudHelpUrl;
    std::string GoogleClientID;
    std::string storagePath;
    std::string customExerciseHeaderImagesStoragePath;
};

class WVSyncConfig : public platform::Object, public WVSyncNames {
public:
    // Login types.
    static constexpr uint64_t kLoginNone = 0;
    static constexpr uint64_t kLoginApple = 1;
    static constexpr uint64_t kLoginICloud = 2;
    static constexpr uint64_t kLoginGoogle = 3;
    // Sync states the status toast shows.
    static constexpr int64_t kSyncStateSucceeded = 2;
    static constexpr int64_t kSyncStateFailed = 3;

    static const std::shared_ptr<WVSyncConfig>& config();
    static const std::shared_ptr<WVSyncConfig>& shareInstance() { return config(); }
    std::string className() const override { return "WVSyncConfig"; }

    // ---- Login type ----
    // A non-zero type is also kept as the last login type.
    void setLoginType(uint64_t type);
    // The stored type; when none is stored, stores 0 and answers 0.
    int64_t getLoginType();
    int64_t getLastLoginType() const;
    // YES for iCloud; otherwise YES only while signed in (type not 0) and the cloud account has a user.
    bool isLoginNow();

    // ---- Account texts ----
    void setAccountName(const std::optional<std::string>& name);
    std::string getAccountName() const;
    void setCacheUserNickName(const std::optional<std::string>& name);
    std::string getCacheUserNickName() const;
    void setUserNickName(const std::optional<std::string>& name);
    std::string getUserNickName() const;
    void setUserEmail(const std::optional<std::string>& email);
    std::string getUserEmail() const;
    void setUserAvatarURL(const std::optional<std::string>& url);
    std::string getUserAvatarURL() const;
    void setUserLocalAvatarStr(const std::optional<std::string>& base64);
    std::string getUserLocalAvatarStr() const;

    // ---- Last sync ----
    // Records a successful sync of the account and posts kSyncDateChangedNotification; nothing without a date
    // or with an empty key.
    void setSyncDate(const std::optional<platform::Date>& date, const std::optional<std::string>& key);
    // "Today 09:05", "Yesterday 18:30" or the medium date with the short time, in the app language; none when
    // not signed in or when the account has no sync recorded.
    std::optional<std::string> getSyncDate();

    // The toast after a sync: success (state 2) or failure (state 3), through the host, on the top screen; any
    // other state drops the backup banner in for 1.5 seconds.
    void showAlertViewForLoginAndSyncState(int64_t state);
    // The emoji when the system version is at least "12.0" (numerically), else "".
    static std::string getEmojiText(std::string_view emoji);

    // Forgets the names the host set (tests).
    static void resetForTesting();
};
