#pragma once
// The in-house library's download service: exercise covers, demonstration videos and per-phrase voice files
// from the resource server into Library/"cacheImv"/<genderPath> and the host's voice folders, and what of an
// exercise's media and voice is present.
//
// Layout under the media folder: "b"/<id> light cover, "h"/<id> dark cover, <id>".mp4" video (an older
// <id>"_low.mp4" goes when the full video is stored). Voice files are <languageWorkPath>/"action"/<md5 of the
// cleaned phrase>. Exercise ids become path components only as plain tokens ([A-Za-z0-9._-], not "." or
// ".."); any other id is refused (a download fails, a presence test answers NO).
//
// Exercise references are converted through the core library's base delegate; the user's video type and
// whether it is live-person come from the core manager.
//
// Threads: completions and progress come on the main queue, except the ordered set's, which may come on
// its queue "WVDownloadQueueActions". Calls may come from any thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/remote/WVDownload/WVDownloadProtocol.h"
#include "platform/foundation/Value.h"

namespace platform {
class DispatchQueue;
class Semaphore;
}  // namespace platform

class WVDownloadManager {
public:
    using Complete = std::function<void(bool)>;
    using Progress = std::function<void(double)>;
    using NameProgress = std::function<void(bool allDone, size_t done, size_t total)>;

    static constexpr double kTimeout = 30;
    static constexpr const char* kFileDownNotification = "fileDown";
    static constexpr const char* kQueueLabel = "WVDownloadQueueActions";
    // Bytes at the start of a served video that the server keeps inverted.
    static constexpr size_t kInvertedPrefix = 64;

    static WVDownloadManager& sharedManager();

    // The host; not retained.
    std::shared_ptr<WVDownloadProtocol> wv_downloadDelegate() const;
    void setWv_downloadDelegate(std::weak_ptr<WVDownloadProtocol> delegate);
    bool noReal() const { return noReal_; }
    void setNoReal(bool value) { noReal_ = value; }
    // Ids whose video is downloading through downloadImvOrderedSet.
    std::set<std::string> currentDownloadingActionIds() const;

    // Runs the block once on the main queue.
    void loadConfig(std::function<void()> block);

    // Library/"cacheImv"/<genderPath>.
    std::string imvPath() const;
    static bool isPlainToken(const std::string& id);

    // ---- Covers ----
    void downloadCoverWithId(const std::string& id, const std::string& type, const std::string& gender,
                             Complete complete);
    void downloadCoverWithId(const std::string& id, Complete complete);
    void downloadCoverWithIdSet(const platform::Array& actions, Progress progress);
    bool haveCoverForActionId(const std::string& id) const;
    bool haveCoverForActionId(const std::string& id, bool isDark) const;

    // ---- Videos ----
    void downloadImv(const std::string& id, Complete complete);
    void downloadImvSet(const platform::Array& actions, Progress progress);
    void downloadImvArr(const platform::Array& actions);
    void downloadImvOrderedSet(const platform::Array& actions, Progress progress);
    bool haveImvForActionId(const std::string& id) const;
    bool haveImvLowForActionId(const std::string& id) const;
    // Every entry's "actionId" has its video.
    bool ImvReadyForExercise(const platform::Array& entries) const;
    std::vector<std::string> getMissingImv(const platform::Array& actions) const;
    std::vector<std::string> getMissingImvWithLow(const platform::Array& actions) const;

    // ---- Voice files ----
    static std::vector<std::string> getNewTTSLanguage();
    bool needNewTTS() const;
    // The file name of a phrase: md5 hex of the phrase, cleaned by the host first when clean is set.
    std::string ttsName(const std::string& phrase, bool clean) const;
    void downloadTTS(const std::string& phrase, Complete complete);
    // One voice file into destination (its folder must exist); the completion comes on the main queue.
    // When it fails, a phrase whose language ships with the app (shipped) still answers YES, and a phrase the
    // server lacks in this language (its missing-phrase code, or 404) is copied from englishCopy when that
    // file exists; any other failure answers NO.
    struct VoiceFileRequest {
        std::string url;
        std::string destination;
        std::string englishCopy;
        bool shipped = false;
        // Posts kFileDownNotification when the file came.
        bool postFileDown = false;
    };
    static void downloadVoiceFile(const VoiceFileRequest& request, Complete complete);
    void downWithNameSet(const std::vector<std::string>& names, NameProgress progress);
    bool haveTTSForName(const std::string& name) const;
    std::vector<std::string> getKindUnavailableValues(const std::string& kind,
                                                      const std::vector<std::string>& values) const;
    // The phrases of values, cleaned by the host, without a file in the host's <languageWorkPath>/<kind>,
    // whatever the voice settings.
    static std::vector<std::string> missingValues(WVDownloadProtocol& host, const std::string& kind,
                                                  const std::vector<std::string>& values);
    std::vector<std::string> getMissingActionTTS(const std::vector<std::string>& values) const;
    bool isActionTTSReady(const std::vector<std::string>& values) const;
    void downloadAction(const std::string& id);

    // ---- Whole exercises ----
    // Models: dictionaries with "actionId", "name" and "coaches" (dictionaries with "text").
    void downloadAllResourceWithActionId(const platform::Array& models);
    // Entries with "actionId" (and "name", "tips" with "text" for the voice part).
    double checkPercent(const platform::Array& entries) const;
    double checkPercentWithActionModels(const platform::Array& models) const;

    static bool fileExistsAtPath(const std::string& path);

    // The server address of a path.
    static std::string serverUrl(const std::string& path);

private:
    WVDownloadManager();
    std::vector<std::string> convertIds(const platform::Array& actions) const;
    std::optional<std::string> imvServerPath(const std::string& format, const std::string& id) const;
    double percent(const platform::Array& entries, const char* linesKey) const;

    mutable std::mutex mutex_;
    std::weak_ptr<WVDownloadProtocol> delegate_;
    std::set<std::string> downloading_;
    bool noReal_ = false;
    std::shared_ptr<platform::DispatchQueue> queue_;
    std::shared_ptr<platform::Semaphore> turn_;
};
