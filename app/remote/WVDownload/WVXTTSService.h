#pragma once
// The in-house library's voice-pack service: spoken exercise names and coaching tips. It keeps the voice
// material per language and voice under the host's working folder, fetches a voice language's base package
// (a zip, unpacked into its "common" folder) and the missing per-phrase files, tracks and posts the download
// progress per voice language ("ttsDownloadProgress" with its WVTTSDownloadObject), remembers the chosen voice
// per app language and decides when the system voice ("Siri") speaks instead of files.
//
// A voice language is a language code, or a code and a voice index joined by "_" ("pt_2"); index 0 is the
// plain code. Voices can be chosen for the app languages of langDict; every other language has one voice.
//
// What it asks: folders, the languages packaged with the app and the phrase cleaning of its download
// delegate (WVDownloadProtocol); the base packages' address and name, the packaged voice folder and whether
// the user is new of its voice delegate; the app language of the core host; the exercises' names and tips of
// the core library's base delegate. Both delegates are held weakly; without them nothing is downloaded.
//
// Names from outside become paths only as plain tokens ([A-Za-z0-9._-], not "." or ".."): a language, the
// package name or a kind folder that is not one is refused; phrase files are named by the md5 hex of the
// phrase. An empty host folder gives no path, so nothing is written at the file system's root. Base packages
// are unpacked within kBasePackageLimits; an archive that is refused (or damaged) counts as a failed download.
//
// Threads: calls may come from any thread. Download bookkeeping and progress run on the main queue; the
// packaged voices are copied and base packages unpacked on the global queue.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/remote/WVDownload/WVDownloadProtocol.h"
#include "app/remote/WVDownload/WVTTSDownloadObject.h"
#include "platform/foundation/ZipArchive.h"

namespace platform {
class HttpTask;
}

// What the voice service asks of its host besides folders.
class WVXTTSServiceDelegate {
public:
    virtual ~WVXTTSServiceDelegate() = default;
    // The folder of the voices packaged with the app.
    virtual std::string rtsPath() = 0;
    // The address the voice languages' package folders hang from, and the package's file name in each.
    virtual std::string basePackageFrontUrl() = 0;
    virtual std::string basePackageName() = 0;
    virtual bool isNewUser() = 0;
};

class WVXTTSService {
public:
    using ValuesProgress = std::function<void(bool allDone, size_t done, size_t total)>;

    struct Voice {
        std::string name;
        std::string loc;
    };

    static constexpr double kTimeout = 30;
    static constexpr const char* kProgressNotification = "ttsDownloadProgress";
    // User defaults: app language → chosen voice index; app language → chosen voice name; language → YES once
    // the voice was first chosen.
    static constexpr const char* kSelectKey = "ttsSelect";
    static constexpr const char* kNameKey = "ttsNameDict";
    static constexpr const char* kFirstSelectKey = "ttsFirstSelectFlag";
    static constexpr const char* kSiriName = "Siri";
    // A base package holds a language's short clips.
    static constexpr platform::ZipArchive::Limits kBasePackageLimits{uint64_t(32) << 20, uint64_t(256) << 20, 20000};

    static WVXTTSService& service();

    // ---- Delegates (not retained) ----
    std::shared_ptr<WVDownloadProtocol> wv_downloadDelegate() const;
    void setWv_downloadDelegate(std::weak_ptr<WVDownloadProtocol> delegate);
    std::shared_ptr<WVXTTSServiceDelegate> wv_ttsDelegate() const;
    void setWv_ttsDelegate(std::weak_ptr<WVXTTSServiceDelegate> delegate);

    // ---- State ----
    // The language of the current voice work; a stored "zh-Hans" reads (and is kept) as "zh".
    std::string mLanguage();
    void setMLanguage(std::string language);
    // Voice languages whose base package is downloading, the running downloads and how many there are.
    std::vector<std::string> downloadingLanguageArray() const;
    std::vector<std::shared_ptr<platform::HttpTask>> downloadingTaskArray() const;
    int64_t downloadStatus() const;
    // The progress of a voice language (downloadDict); null when none is kept.
    std::shared_ptr<WVTTSDownloadObject> downloadObject(const std::string& voiceLanguage) const;
    // Voice indexes into the app language's voice table.
    int64_t defaultTTSIndex() const;
    int64_t currentTTSIndex() const;
    void setCurrentTTSIndex(int64_t index);
    int64_t currentSelectTTSIndex() const;
    void setCurrentSelectTTSIndex(int64_t index);
    int64_t currentDownloadTTSIndex() const;
    void setCurrentDownloadTTSIndex(int64_t index);
    int64_t siriIndex() const;
    // 0 after set-up; a finished base package stores the selected voice while it is 0 or 2.
    int64_t changeToPre() const;
    void setChangeToPre(int64_t value);
    std::string currentPlayTestLangStr() const;
    void setCurrentPlayTestLangStr(std::string language);

    // ---- Set-up ----
    // Installs the voice delegate's packaged voices, then configures the voices and takes the app language.
    void setupTTS();
    // The packaged voices into workPath unless workPath and its "en_1" are already there (then the completion
    // runs at once): on the global queue, then the completion on the main queue, waited for.
    void setupWithPath(const std::string& packagedPath, std::function<void()> completion);
    // The voice indexes for the app language, the user (new or not) and the stored choice.
    void setupTTSConfig();
    // Takes the language, creates its common and action folders and prepares its base package.
    void setCurrentLanguage(const std::string& language);
    // Deletes workPath and everything in it.
    void clear();

    // ---- Base packages ----
    // Reports progress 1 when the voice language's package is there; else downloads it (once at a time per
    // voice language, not without network) and unpacks it into commonPath.
    void prepareTTSForLanguage();
    void downloadBaseTTS();
    bool isBaseTTSReady();
    bool isBaseTTSReadyWithIndex(int64_t index);
    // Every voice of mLanguage's table but the system voice is ready.
    bool ttsAllReady();
    void cancelTTSDownload();

    // ---- Progress (kept only for app languages with a voice choice) ----
    // A larger base fraction than the kept one is stored and its increase added, halved, to the total; then the
    // object is posted (and a finished package stores the selected voice).
    void updateBaseProgress(double fraction, const std::string& voiceLanguage);
    // Stores the tip fraction and adds its change, halved, to the total; posts nothing.
    void updateTipProgress(double fraction, const std::string& voiceLanguage);
    void updateProgressWithLanguage(const std::string& voiceLanguage);
    // Base progress 0 for getLanguage.
    void resetProgress();

    // ---- Phrases ----
    // The exercises' names and their tips' distinct texts, from the core library's base delegate.
    std::vector<std::string> allNames() const;
    std::vector<std::string> allTips() const;
    // The cleaned phrases without a file in <languageWorkPath>/<kind>; none while the system voice is chosen.
    std::vector<std::string> getKindUnavailableValues(const std::string& kind, const std::vector<std::string>& values);
    // Names and tips: all there (or none missing) for a language packaged with the app, else as the download
    // manager finds them.
    bool isActionTTSReady();
    std::vector<std::string> getMissingTips();
    bool isActionTTSReady(const std::vector<std::string>& values) const;
    std::vector<std::string> getMissingActionTTS(const std::vector<std::string>& values) const;
    void downloadAllActionTTS();
    // Each phrase's file into <languageWorkPath>/<kind>; after each one that came (or was copied from the
    // English voice) progress gets (done == count, done, count). A failed one is not counted.
    void downloadValues(const std::vector<std::string>& values, const std::string& kind, ValuesProgress progress);

    // ---- Languages and voices ----
    std::string getLanguage();
    std::string getTTSVoiceStringLanguage();
    std::string getTTSVoiceStringLanguageWithIndex(int64_t index);
    // The core host's app language ("" without one).
    std::string appLanguage() const;
    static bool isSupportTTSSelect(const std::string& appLanguage);
    bool isSupportTTSSelect() const { return isSupportTTSSelect(appLanguage()); }
    static const std::map<std::string, std::vector<Voice>>& langDict();
    static bool ttsIsMale(const std::string& voiceLanguage);
    static const std::vector<std::string>& supportedLanguages();
    // The server folder of a voice language ("man/en_BR", "woman/es_MX" …).
    static std::string convertLanguageName(const std::string& voiceLanguage);
    bool isNewTTS() const;
    static bool isLanguageSupport(const std::string& language);
    static bool isLanguageHasTips(const std::string& language);

    void setTTSVoiceIndex(int64_t index, const std::string& language);
    int64_t getTTSVoiceIndexWithLanguage(const std::string& language) const;
    void setTTSVoiceName(const std::string& name, const std::string& language);
    void setTTSVoiceName(const std::string& name);
    std::string getTTSVoiceName() const;
    bool useSiri() const;
    bool selectSiri() const;
    void setTTSSelectFirstFlag(const std::string& language);
    bool getTTSSelectFirstFlag(const std::string& language) const;

    // Every name and tip (or only the missing ones) with its file name, to the log.
    void logAllValues() const;
    void logAllUnavailableValues();

    // ---- Folders ("" where the host gives none or a name is no plain token) ----
    std::string workPath() const;
    std::string getLanguageWorkPath() const;
    std::string commonPath() const;
    std::string actionPath() const;
    std::string getLanguageWorkPathWithLanguageIndex(int64_t index);
    std::string commonPathWithIndex(int64_t index);
    // A file of the common folder; the key is a relative path of plain tokens.
    std::string getKeyPath(const std::string& key) const;
    std::string getKeyPath(const std::string& key, int64_t languageIndex);

    // Forgets the delegates and every field.
    static void resetForTesting();

private:
    WVXTTSService() = default;
    std::vector<std::string> localLanguages() const;
    void finishBaseDownload(const std::string& voiceLanguage, const std::shared_ptr<platform::HttpTask>& task,
                            bool unpacked);

    mutable std::recursive_mutex mutex_;
    std::weak_ptr<WVDownloadProtocol> downloadDelegate_;
    std::weak_ptr<WVXTTSServiceDelegate> ttsDelegate_;
    std::string mLanguage_;
    std::vector<std::string> downloadingLanguages_;
    std::vector<std::shared_ptr<platform::HttpTask>> downloadingTasks_;
    int64_t downloadStatus_ = 0;
    std::map<std::string, std::shared_ptr<WVTTSDownloadObject>> downloadDict_;
    int64_t defaultTTSIndex_ = 0;
    int64_t currentTTSIndex_ = 0;
    int64_t currentSelectTTSIndex_ = 0;
    int64_t currentDownloadTTSIndex_ = 0;
    int64_t siriIndex_ = 0;
    int64_t changeToPre_ = 0;
    std::string currentPlayTestLangStr_;
    // Reset when a language is prepared.
    double totalPercent_ = 0;
    double previousBaseProgress_ = 0;
    double previousTipProgress_ = 0;
};
