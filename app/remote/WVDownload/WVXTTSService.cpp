/*
 * Installs the packaged voices, downloads the selected voice's base package and phrase files, and
 * remembers the chosen voice per app language in user defaults. Set-up runs from copying folders
 * through setupTTSConfig to prepareTTSForLanguage; a finished package is unzipped on a global
 * queue, booked by finishBaseDownload on the main queue, then reported through updateBaseProgress,
 * which leads to storing the choice and posting kProgressNotification. A voice is named by app
 * language plus index, and that name selects its server folder. The fields are shared under
 * mutex_, which the getters take themselves, so they must be called before a method locks it.
 */
#include "app/remote/WVDownload/WVXTTSService.h"

#include <algorithm>

#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HttpClient.h"

namespace {

using platform::FileManager;

bool inList(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// folder/name, or "" when there is no folder (nothing is ever written at the root).
std::string under(const std::string& folder, const std::string& name) {
    // A missing host therefore gives "" all the way down: no language folder, no common folder, no
    // key path. Callers treat "" as having no place to read or write. Otherwise "/a/" and "/a"
    // with "b" both give "/a/b".
    if (folder.empty()) return "";
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Creates the folder when it is absent. False means that the path is empty or that the folder
// could not be made, so nothing may be written there.
bool haveFolder(const std::string& path) {
    return !path.empty() && (FileManager::isDirectory(path) || FileManager::createDirectory(path));
}

// The code before the first "_" of a voice language.
std::string languagePart(const std::string& voiceLanguage) { return voiceLanguage.substr(0, voiceLanguage.find('_')); }

// A folder holding at least one entry that is not hidden.
bool holdsFiles(const std::string& folder) {
    // A folder that is missing or cannot be listed counts as holding nothing, so its package is
    // taken as not yet installed.
    if (folder.empty() || !FileManager::isDirectory(folder)) return false;
    auto names = FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{});
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty() && n[0] != '.'; });
}

platform::UserDefaults& ttsDefaults() { return platform::UserDefaults::standardUserDefaults(); }

// The dictionary is the caller's own, empty when the key is absent. A change lasts only once
// setObject writes the whole dictionary back, as the setters below do.
platform::Dict storedDict(const char* key) { return ttsDefaults().dictionaryForKey(key).value_or(platform::Dict{}); }

// What the dictionary of key holds for language; null when nothing.
platform::Value storedEntry(const char* key, const std::string& language) { return storedDict(key).get(language); }

}  // namespace

// The instance is never deleted, which keeps the plain this captured by download and queue blocks
// valid however late they run.
WVXTTSService& WVXTTSService::service() {
    static WVXTTSService* instance = new WVXTTSService();
    return *instance;
}

// Clears the fields only. Voice choices in user defaults and files on disk stay, and running tasks
// are dropped from the list without being cancelled.
void WVXTTSService::resetForTesting() {
    auto& s = service();
    std::lock_guard lock(s.mutex_);
    s.downloadDelegate_.reset();
    s.ttsDelegate_.reset();
    s.mLanguage_.clear();
    s.downloadingLanguages_.clear();
    s.downloadingTasks_.clear();
    s.downloadStatus_ = 0;
    s.downloadDict_.clear();
    s.defaultTTSIndex_ = s.currentTTSIndex_ = s.currentSelectTTSIndex_ = s.currentDownloadTTSIndex_ = 0;
    s.siriIndex_ = s.changeToPre_ = 0;
    s.currentPlayTestLangStr_.clear();
    s.totalPercent_ = s.previousBaseProgress_ = s.previousTipProgress_ = 0;
}

// ---- Delegates and state ----

std::shared_ptr<WVDownloadProtocol> WVXTTSService::wv_downloadDelegate() const {
    // The host is held weakly. The pointer returned keeps it alive while the caller uses it and is
    // null once the host is gone, so each caller tests it.
    std::lock_guard lock(mutex_);
    return downloadDelegate_.lock();
}

void WVXTTSService::setWv_downloadDelegate(std::weak_ptr<WVDownloadProtocol> delegate) {
    std::lock_guard lock(mutex_);
    downloadDelegate_ = std::move(delegate);
}

std::shared_ptr<WVXTTSServiceDelegate> WVXTTSService::wv_ttsDelegate() const {
    std::lock_guard lock(mutex_);
    return ttsDelegate_.lock();
}

void WVXTTSService::setWv_ttsDelegate(std::weak_ptr<WVXTTSServiceDelegate> delegate) {
    std::lock_guard lock(mutex_);
    ttsDelegate_ = std::move(delegate);
}

std::string WVXTTSService::mLanguage() {
    std::lock_guard lock(mutex_);
    // The rewrite happens on reading, not in setMLanguage, so code needing the language must come
    // through here rather than use the field. "zh" is the form that convertLanguageName knows.
    if (mLanguage_ == "zh-Hans") mLanguage_ = "zh";
    return mLanguage_;
}

void WVXTTSService::setMLanguage(std::string language) {
    std::lock_guard lock(mutex_);
    mLanguage_ = std::move(language);
}

std::vector<std::string> WVXTTSService::downloadingLanguageArray() const {
    // A copy is returned, so a caller can walk it without holding mutex_ while downloads come and
    // go.
    std::lock_guard lock(mutex_);
    return downloadingLanguages_;
}

std::vector<std::shared_ptr<platform::HttpTask>> WVXTTSService::downloadingTaskArray() const {
    std::lock_guard lock(mutex_);
    return downloadingTasks_;
}

int64_t WVXTTSService::downloadStatus() const {
    std::lock_guard lock(mutex_);
    return downloadStatus_;
}

// Returns the live shared object, not a snapshot: later progress updates change the same one. Null
// when no progress is recorded for the voice.
std::shared_ptr<WVTTSDownloadObject> WVXTTSService::downloadObject(const std::string& voiceLanguage) const {
    std::lock_guard lock(mutex_);
    auto it = downloadDict_.find(voiceLanguage);
    return it == downloadDict_.end() ? nullptr : it->second;
}

// Each generated call locks for itself, so a getter followed by a setter is two steps, between
// which another thread may write.
#define VESK_TTS_FIELD(getter, setter, field)                 \
    int64_t WVXTTSService::getter() const {                   \
        std::lock_guard lock(mutex_);                         \
        return field;                                         \
    }                                                         \
    void WVXTTSService::setter(int64_t value) {               \
        std::lock_guard lock(mutex_);                         \
        field = value;                                        \
    }
VESK_TTS_FIELD(currentTTSIndex, setCurrentTTSIndex, currentTTSIndex_)
VESK_TTS_FIELD(currentSelectTTSIndex, setCurrentSelectTTSIndex, currentSelectTTSIndex_)
VESK_TTS_FIELD(currentDownloadTTSIndex, setCurrentDownloadTTSIndex, currentDownloadTTSIndex_)
VESK_TTS_FIELD(changeToPre, setChangeToPre, changeToPre_)
#undef VESK_TTS_FIELD

int64_t WVXTTSService::defaultTTSIndex() const {
    std::lock_guard lock(mutex_);
    return defaultTTSIndex_;
}

int64_t WVXTTSService::siriIndex() const {
    std::lock_guard lock(mutex_);
    return siriIndex_;
}

std::string WVXTTSService::currentPlayTestLangStr() const {
    std::lock_guard lock(mutex_);
    return currentPlayTestLangStr_;
}

void WVXTTSService::setCurrentPlayTestLangStr(std::string language) {
    std::lock_guard lock(mutex_);
    currentPlayTestLangStr_ = std::move(language);
}

// Gives "" without a core delegate or a user language. langDict has no such key, so the voice
// selection methods then treat the language as having no selectable voices.
std::string WVXTTSService::appLanguage() const {
    auto core = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    return core ? core->appUserLanguage().value_or("") : "";
}

std::vector<std::string> WVXTTSService::localLanguages() const {
    auto host = wv_downloadDelegate();
    return host ? host->localTTSLanguage() : std::vector<std::string>{};
}

// ---- Folders ----

std::string WVXTTSService::workPath() const {
    auto host = wv_downloadDelegate();
    return host ? host->ttsWorkPath() : "";
}

std::string WVXTTSService::getLanguageWorkPath() const {
    auto host = wv_downloadDelegate();
    return host ? host->languageWorkPath() : "";
}

std::string WVXTTSService::commonPath() const { return under(getLanguageWorkPath(), "common"); }

std::string WVXTTSService::actionPath() const { return under(getLanguageWorkPath(), "action"); }

// Builds the path from mLanguage() and the index, whereas getLanguageWorkPath takes the host's
// current folder. With "pt", index 2 gives <workPath>/pt_2 and index 0 gives <workPath>/pt.
std::string WVXTTSService::getLanguageWorkPathWithLanguageIndex(int64_t index) {
    std::string language = mLanguage();
    if (!FileManager::isSafePathComponent(language)) return "";
    return under(workPath(), index == 0 ? language : language + "_" + std::to_string(index));
}

std::string WVXTTSService::commonPathWithIndex(int64_t index) {
    return under(getLanguageWorkPathWithLanguageIndex(index), "common");
}

namespace {

// A relative path whose every component is a plain token.
bool isPlainRelativePath(const std::string& path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // For the last component slash is npos, and npos - start still exceeds what is left, so
        // substr runs to the end. "a/b" is checked as "a", then "b"; one refused component refuses
        // the whole path.
        if (!FileManager::isSafePathComponent(path.substr(start, slash - start))) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

// The key may hold sub-folders, such as "x/y", but cannot climb out of the common folder. A
// refused key gives "", which callers must take as no file.
std::string WVXTTSService::getKeyPath(const std::string& key) const {
    return isPlainRelativePath(key) ? under(commonPath(), key) : "";
}

std::string WVXTTSService::getKeyPath(const std::string& key, int64_t languageIndex) {
    return isPlainRelativePath(key) ? under(commonPathWithIndex(languageIndex), key) : "";
}

// ---- Set-up ----

void WVXTTSService::setupTTS() {
    // The order matters: the packaged voices are in place before the indexes are chosen, and the
    // indexes before setCurrentLanguage, because the voice it prepares falls back on
    // defaultTTSIndex_ when no choice is stored.
    auto tts = wv_ttsDelegate();
    setupWithPath(tts ? tts->rtsPath() : "", [this] {
        setupTTSConfig();
        setCurrentLanguage(appLanguage());
    });
}

void WVXTTSService::setupWithPath(const std::string& packagedPath, std::function<void()> completion) {
    // With the root and "en_1" both present there is nothing to copy, and completion runs at once
    // on the calling thread. In the other case it comes later, on the main queue.
    std::string work = workPath();
    if (!work.empty() && FileManager::isDirectory(work) && FileManager::isDirectory(under(work, "en_1"))) {
        if (completion) completion();
        return;
    }
    platform::DispatchQueue::global().async([work, packagedPath, completion] {
        if (!work.empty()) {
            if (!packagedPath.empty() && FileManager::isDirectory(packagedPath)) {
                // An older install lacks the voice added later: that one first, then everything when nothing
                // is installed yet.
                std::string packagedVoice = under(packagedPath, "en_1");
                if (FileManager::isDirectory(work) && !FileManager::exists(under(work, "en_1")) &&
                    FileManager::isDirectory(packagedVoice)) {
                    FileManager::copyItem(packagedVoice, under(work, "en_1"));
                }
                if (!FileManager::exists(work)) {
                    // The parent of "/x/tts" is "/x", which is created first as the place for the
                    // copy. A path without a slash yields itself as parent, since substr with npos
                    // takes it whole, and the test below skips it.
                    std::string parent = work.substr(0, work.find_last_of('/'));
                    if (!parent.empty() && parent != work) FileManager::createDirectory(parent);
                    std::string error;
                    if (!FileManager::copyItem(packagedPath, work, &error)) {
                        platform::Log::info("WVXTTSService: packaged voices not installed: " + error);
                    }
                }
            }
            // A root folder is made even when nothing was packaged or the copy failed, so that
            // set-up goes on and voices can be downloaded into it.
            if (!FileManager::exists(work)) FileManager::createDirectory(work);
        }
        // sync waits for the block to finish, which is why capturing completion by reference is
        // valid here.
        platform::DispatchQueue::main().sync([&] {
            if (completion) completion();
        });
    });
}

void WVXTTSService::setupTTSConfig() {
    std::string language = appLanguage();
    auto tts = wv_ttsDelegate();
    bool newUser = tts && tts->isNewUser();
    std::optional<int64_t> stored;
    // Read before mutex_ is taken. An absent choice leaves stored empty, while a stored 0 is a
    // real choice of the first voice.
    if (platform::Value v = storedEntry(kSelectKey, language); !v.isNull()) stored = v.integerValue();

    std::lock_guard lock(mutex_);
    // Matches the position of the kSiriName row in langDict for "es" (3), "pt" (4) and the
    // three-row languages such as "de" (2).
    siriIndex_ = language == "es" ? 3 : language == "pt" ? 4 : 2;
    downloadStatus_ = 0;
    changeToPre_ = 0;
    int64_t defaultIndex = 0;
    int64_t startIndex = 0;
    // For a new user without a stored choice, "de" gives default 1 and start 2, so the current
    // index is 2 while the selected and downloading ones are 1. "es" gives 3 and 2, "en" gives 1
    // throughout. For other users all of them are 0.
    if (newUser) {
        defaultIndex = language == "es" ? 2 : 1;
        startIndex = language == "en" ? 1 : siriIndex_;
    }
    defaultTTSIndex_ = defaultIndex;
    currentDownloadTTSIndex_ = defaultIndex;
    // A stored choice overrides the current and selected index, but the default and the download
    // index keep the values worked out above.
    if (stored) {
        currentTTSIndex_ = *stored;
        currentSelectTTSIndex_ = *stored;
    } else {
        currentTTSIndex_ = language == "en" ? defaultIndex : startIndex;
        currentSelectTTSIndex_ = defaultIndex;
    }
}

// Makes the host's voice folders, then starts the base package if it is absent. The argument only
// sets mLanguage; where voices are selectable, the voice prepared follows appLanguage() and the
// stored index instead.
void WVXTTSService::setCurrentLanguage(const std::string& language) {
    setMLanguage(language);
    for (const auto& folder : {commonPath(), actionPath()}) haveFolder(folder);
    prepareTTSForLanguage();
}

// Removes the voice files of all languages but leaves the fields and stored choices alone. As
// "en_1" is gone too, the next setupWithPath takes the copying route again.
void WVXTTSService::clear() {
    std::string work = workPath();
    if (!work.empty() && FileManager::exists(work)) FileManager::removeItem(work);
}

// ---- Base packages ----

bool WVXTTSService::isBaseTTSReady() {
    // Voices shipped with the app are ready without a look at the disk. Any other voice is ready
    // once its common folder holds a visible file, so the contents are not compared with a list.
    if (inList(localLanguages(), getLanguage())) return true;
    return holdsFiles(commonPath());
}

bool WVXTTSService::isBaseTTSReadyWithIndex(int64_t index) {
    if (!isSupportTTSSelect()) return false;
    // The first two English voices count as ready without a folder check. "en" with index 2 or 3
    // still needs files in its common folder.
    if ((index == 0 || index == 1) && mLanguage().starts_with("en")) return true;
    return holdsFiles(commonPathWithIndex(index));
}

bool WVXTTSService::ttsAllReady() {
    auto table = langDict().find(mLanguage());
    if (table == langDict().end()) return false;
    // The last row is the system voice, which has no package, so it is left out: "fr" has three
    // rows and indexes 0 and 1 are checked. Writing i + 1 rather than size - 1 avoids wrapping on
    // an empty row list.
    for (size_t i = 0; i + 1 < table->second.size(); ++i) {
        if (!isBaseTTSReadyWithIndex(static_cast<int64_t>(i))) return false;
    }
    return true;
}

// Empties the books under the lock and cancels afterwards, so a completion that runs inside
// cancel() can take mutex_ in finishBaseDownload without a deadlock. That completion then finds
// its voice gone and leaves the count alone.
void WVXTTSService::cancelTTSDownload() {
    std::vector<std::shared_ptr<platform::HttpTask>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(downloadingTasks_);
        downloadingLanguages_.clear();
        downloadDict_.clear();
        downloadStatus_ = 0;
    }
    for (const auto& task : tasks) {
        if (task) task->cancel();
    }
}

void WVXTTSService::downloadBaseTTS() { prepareTTSForLanguage(); }

void WVXTTSService::prepareTTSForLanguage() {
    {
        std::lock_guard lock(mutex_);
        totalPercent_ = previousBaseProgress_ = previousTipProgress_ = 0;
    }
    std::string language = getLanguage();
    // Reporting 1 stores the selection and notifies observers without a download. If the voice
    // already stands at 1 in downloadDict_, the report changes nothing and no notification
    // follows.
    if (isBaseTTSReady()) {
        updateBaseProgress(1, language);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A voice already in the list is left to the download that put it there.
        if (inList(downloadingLanguages_, language)) return;
    }
    auto tts = wv_ttsDelegate();
    std::string packageName = tts ? tts->basePackageName() : "";
    std::string work = getLanguageWorkPath();
    std::string common = commonPath();
    // Both strings go into the address, and packageName into the local target as well, so each
    // must be a single plain component. A refusal is logged but not reported to observers, and
    // nothing has been booked yet.
    if (!tts || work.empty() || !FileManager::isSafePathComponent(language) ||
        !FileManager::isSafePathComponent(packageName)) {
        platform::Log::info("WVXTTSService: no base package for \"" + language + "\"");
        return;
    }
    // For voice "pt_2" this gives <front url>/woman/pt_BR/<packageName>.
    std::string url = tts->basePackageFrontUrl() + "/" + convertLanguageName(language) + "/" + packageName;
    std::string target = under(work, packageName);
    {
        std::lock_guard lock(mutex_);
        // The list and the count move together: each voice added raises downloadStatus_ by one,
        // and each way out below has to take both back.
        downloadingLanguages_.push_back(language);
        ++downloadStatus_;
    }
    updateBaseProgress(0, language);
    if (WVWorkoutLibCoreManager::share().networkStatus() == WVNetReachability::kStatusNotReachable ||
        !haveFolder(work)) {
        std::lock_guard lock(mutex_);
        // No completion will come on this path, so the booking is undone here. The count drops
        // only if the voice was still listed, because cancelTTSDownload may have emptied the list
        // and zeroed the count in between.
        if (std::erase(downloadingLanguages_, language) > 0) --downloadStatus_;
        return;
    }
    platform::HttpClient client;
    client.setTimeoutInterval(kTimeout);
    client.setProgressQueue(platform::DispatchQueue::main());
    platform::HttpRequest request(url);
    request.timeoutInterval = kTimeout;
    auto task = client.downloadTask(
        request, [target](const std::string&, const platform::HttpResponse&) { return target; },
        [this, language, target, common](const platform::HttpDownloadResult& result) {
            if (!result.succeeded()) {
                platform::Log::info("WVXTTSService: base package of \"" + language +
                                    "\" failed: " + result.error->description());
                finishBaseDownload(language, result.task, false);
                return;
            }
            // result is only lent for this call, so the task is copied out for the blocks that run
            // later. Unzipping is slow and goes to a global queue; the bookkeeping returns to the
            // main queue.
            auto task = result.task;
            platform::DispatchQueue::global().async([this, language, target, common, task] {
                std::string error;
                // The folder must exist before unzip is tried, and kBasePackageLimits bounds what
                // the archive may unpack. When the folder cannot be made, unzip is skipped and
                // error stays empty.
                bool unpacked = haveFolder(common) && platform::ZipArchive::unzip(target, common, kBasePackageLimits, &error);
                // The archive goes whether or not it unpacked, since readiness is judged by the
                // files in the common folder and not by the package.
                FileManager::removeItem(target);
                if (!unpacked) platform::Log::info("WVXTTSService: base package of \"" + language + "\" refused: " + error);
                platform::DispatchQueue::main().async(
                    [this, language, task, unpacked] { finishBaseDownload(language, task, unpacked); });
            });
        },
        [this, language](const platform::HttpProgress& progress) {
            double fraction = progress.fractionCompleted();
            // A complete transfer is not reported as 1 here, because 1 means a usable voice and
            // the archive still has to be unzipped. finishBaseDownload sends the 1.
            if (fraction < 1) updateBaseProgress(fraction, language);
        });
    std::lock_guard lock(mutex_);
    // The transfer may be over by the time this line runs. A completed task is not listed, as its
    // finishBaseDownload, which takes tasks off the list, may already have passed.
    if (task && task->state() != platform::HttpTask::State::Completed) downloadingTasks_.push_back(task);
}

void WVXTTSService::finishBaseDownload(const std::string& voiceLanguage, const std::shared_ptr<platform::HttpTask>& task,
                                       bool unpacked) {
    {
        std::lock_guard lock(mutex_);
        std::erase(downloadingTasks_, task);
        // A download cancelled meanwhile was already taken off the books.
        auto it = std::find(downloadingLanguages_.begin(), downloadingLanguages_.end(), voiceLanguage);
        if (it != downloadingLanguages_.end()) {
            downloadingLanguages_.erase(it);
            // The test keeps the count from going below zero if it was reset while the voice was
            // still listed.
            if (downloadStatus_ > 0) --downloadStatus_;
        }
        // Dropping the object lets a later download of this voice start again from 0, since
        // updateBaseProgress ignores fractions below the recorded one.
        downloadDict_.erase(voiceLanguage);
    }
    // Comes last and outside the lock: the report takes mutex_ itself and, at 1, leads to
    // setTTSVoiceIndex, which looks in the list that this voice has just left.
    updateBaseProgress(unpacked ? 1 : 0, voiceLanguage);
}

// ---- Progress ----

namespace {

// The kept object of a voice language, or a new one (kept only once it changes).
std::shared_ptr<WVTTSDownloadObject> objectOf(std::map<std::string, std::shared_ptr<WVTTSDownloadObject>>& dict,
                                              const std::string& voiceLanguage) {
    // The caller must hold mutex_, because dict is the shared downloadDict_. A new object is not
    // in the map until the caller puts it there.
    auto it = dict.find(voiceLanguage);
    return it != dict.end() ? it->second : std::make_shared<WVTTSDownloadObject>();
}

}  // namespace

void WVXTTSService::updateBaseProgress(double fraction, const std::string& voiceLanguage) {
    if (!isSupportTTSSelect()) return;
    {
        std::lock_guard lock(mutex_);
        auto object = objectOf(downloadDict_, voiceLanguage);
        // Progress only grows: a late report of an earlier fraction changes nothing.
        if (fraction <= object->baseProgress) return;
        // Only the difference is added, at half weight. With tips at 0.5, a base going from 0.4 to
        // 0.6 moves the total from 0.45 to 0.55.
        object->totalProgress += (fraction - object->baseProgress) * 0.5;
        object->baseProgress = fraction;
        object->langStr = voiceLanguage;
        downloadDict_[voiceLanguage] = object;
    }
    // Called after the lock is released, since it reads through locking getters and runs
    // observers, who may call back into the service.
    updateProgressWithLanguage(voiceLanguage);
}

// Unlike the base fraction, this one may also fall: going from 0.5 to 0.2 lowers the total by
// 0.15. The change is only recorded; observers hear of it when updateProgressWithLanguage next
// posts.
void WVXTTSService::updateTipProgress(double fraction, const std::string& voiceLanguage) {
    if (!isSupportTTSSelect()) return;
    std::lock_guard lock(mutex_);
    auto object = objectOf(downloadDict_, voiceLanguage);
    if (fraction == object->tipProgress) return;
    object->totalProgress += (fraction - object->tipProgress) * 0.5;
    object->tipProgress = fraction;
    object->langStr = voiceLanguage;
    downloadDict_[voiceLanguage] = object;
}

void WVXTTSService::updateProgressWithLanguage(const std::string& voiceLanguage) {
    std::string language = appLanguage();
    if (!isSupportTTSSelect(language)) return;
    std::shared_ptr<WVTTSDownloadObject> object = downloadObject(voiceLanguage);
    // An empty object stands in when nothing is recorded, so observers receive an object with zero
    // progress rather than null.
    if (!object) object = std::make_shared<WVTTSDownloadObject>();
    int64_t selected = currentSelectTTSIndex();
    int64_t pre = changeToPre();
    // The selected voice becomes the stored one only once its base package is complete, and only
    // while changeToPre is 0 or 2. With other values the notification still goes out but the
    // stored choice stays.
    if (object->baseProgress >= 1 && (pre == 0 || pre == 2)) {
        platform::Log::info("WVXTTSService: base package of \"" + voiceLanguage + "\" is ready");
        setTTSVoiceIndex(selected, language);
        auto table = langDict().find(languagePart(voiceLanguage));
        // The row comes from the selected index and the table from the voice: "fr_1" with index 1
        // stores "Louis". The bounds are checked because the index may come from user defaults or
        // a setter, neither of which limits it.
        if (table != langDict().end() && selected >= 0 && static_cast<size_t>(selected) < table->second.size()) {
            setTTSVoiceName(table->second[static_cast<size_t>(selected)].name, language);
        }
    }
    platform::NotificationCenter::defaultCenter().post(kProgressNotification, object);
}

void WVXTTSService::resetProgress() {
    // Fetched before locking, as getLanguage and downloadObject take mutex_ themselves. With the
    // fraction back at 0, the next base report above 0 counts as new and is posted again.
    auto object = downloadObject(getLanguage());
    std::lock_guard lock(mutex_);
    if (object) object->baseProgress = 0;
}

// ---- Phrases ----

std::vector<std::string> WVXTTSService::allNames() const {
    std::vector<std::string> names;
    auto base = WVWorkoutLibCoreManager::share().wv_workoutBaseDelegate();
    auto actions = base ? base->actionDic() : std::nullopt;
    // dict points into actions, so actions has to stay alive until the loop ends. Without a
    // delegate or a dictionary the answer is an empty list.
    const platform::Dict* dict = actions ? actions->asDict() : nullptr;
    if (!dict) return names;
    for (const auto& [id, exercise] : *dict) {
        const platform::Value& name = exercise["name"];
        if (name.isString()) names.push_back(name.stringValue());
    }
    return names;
}

std::vector<std::string> WVXTTSService::allTips() const {
    std::vector<std::string> tips;
    auto base = WVWorkoutLibCoreManager::share().wv_workoutBaseDelegate();
    auto actions = base ? base->actionDic() : std::nullopt;
    const platform::Dict* dict = actions ? actions->asDict() : nullptr;
    if (!dict) return tips;
    for (const auto& [id, exercise] : *dict) {
        const platform::Array* lines = exercise["tips"].asArray();
        if (!lines) continue;
        for (const auto& line : *lines) {
            const platform::Value& text = line["text"];
            // A tip shared by several exercises is kept once, at its first place, which saves
            // fetching the same file again. allNames does not remove duplicates.
            if (text.isString() && !inList(tips, text.stringValue())) tips.push_back(text.stringValue());
        }
    }
    return tips;
}

std::vector<std::string> WVXTTSService::getKindUnavailableValues(const std::string& kind,
                                                                 const std::vector<std::string>& values) {
    auto host = wv_downloadDelegate();
    // An empty answer does not prove that the files exist: it also comes when there is no host, or
    // when the system voice is selected and no files are needed.
    if (!host || selectSiri()) return {};
    return WVDownloadManager::missingValues(*host, kind, values);
}

namespace {

std::vector<std::string> namesAndTips(const WVXTTSService& service) {
    std::vector<std::string> all = service.allNames();
    for (auto& tip : service.allTips()) all.push_back(std::move(tip));
    return all;
}

}  // namespace

bool WVXTTSService::isActionTTSReady() { return getMissingTips().empty(); }

std::vector<std::string> WVXTTSService::getMissingTips() {
    // Voices shipped with the app have no missing phrases by definition, so the disk is not
    // consulted.
    if (inList(localLanguages(), getLanguage())) return {};
    return WVDownloadManager::sharedManager().getMissingActionTTS(namesAndTips(*this));
}

bool WVXTTSService::isActionTTSReady(const std::vector<std::string>& values) const {
    return WVDownloadManager::sharedManager().isActionTTSReady(values);
}

std::vector<std::string> WVXTTSService::getMissingActionTTS(const std::vector<std::string>& values) const {
    return WVDownloadManager::sharedManager().getMissingActionTTS(values);
}

void WVXTTSService::downloadAllActionTTS() {
    downloadValues(getMissingTips(), "action", [](bool, size_t done, size_t total) {
        // Reached only if every file arrived, because done counts successes. With nothing missing,
        // the callback does not run at all.
        if (done == total) platform::Log::info("Tips download Finished");
    });
}

void WVXTTSService::downloadValues(const std::vector<std::string>& values, const std::string& kind,
                                   ValuesProgress progress) {
    std::string voice = getLanguage();
    // Files are stored in the host's current language folder but fetched for getLanguage(), so the
    // host must mean the same voice, or the phrases end up under another one.
    std::string folder = under(getLanguageWorkPath(), kind);
    if (!FileManager::isSafePathComponent(kind) || !FileManager::isSafePathComponent(voice) || !haveFolder(folder)) {
        platform::Log::info("WVXTTSService: no folder for the \"" + kind + "\" files of \"" + voice + "\"");
        return;
    }
    struct Count {
        std::mutex mutex;
        size_t done = 0;
    };
    // Shared by the completions, which run after this method has returned; the last of them to go
    // frees it.
    auto count = std::make_shared<Count>();
    size_t total = values.size();
    // An English voice has no other voice to fall back on.
    std::string englishFolder = languagePart(voice) == "en" ? "" : under(workPath(), "en/" + kind);
    // For "en_3" the address ends in /tts/man/en_BR/, and the md5 name of the phrase follows.
    std::string server = WVDownloadManager::serverUrl("/tts") + "/" + convertLanguageName(voice) + "/";
    for (const auto& value : values) {
        // The phrase is hashed exactly as given. Callers pass text already cleaned by the host,
        // otherwise the name differs from the one the presence tests look for.
        std::string name = platform::Crypto::md5Hex(value);
        WVDownloadManager::VoiceFileRequest request;
        request.url = server + name;
        request.destination = under(folder, name);
        // For an English voice the folder is "", so under gives "" here as well and there is
        // nothing to copy from. For "de_1" and kind "action" it is <workPath>/en/action/<name>.
        request.englishCopy = under(englishFolder, name);
        WVDownloadManager::downloadVoiceFile(request, [count, total, progress](bool ok) {
            // Failures are neither counted nor reported. If one of five files fails, the last
            // report is 4 of 5 and allDone never becomes true, so a caller must not wait for it.
            if (!ok) return;
            size_t done;
            {
                std::lock_guard lock(count->mutex);
                done = ++count->done;
            }
            // Called with the count unlocked, so the callback may take its time or start further
            // downloads.
            if (progress) progress(done == total, done, total);
        });
    }
}

// ---- Languages and voices ----

const std::map<std::string, std::vector<WVXTTSService::Voice>>& WVXTTSService::langDict() {
    // A row's position is the voice index kept in user defaults and used as the suffix of folder
    // names: row 2 of "pt" is "pt_2". Moving or inserting rows would change the voice of existing
    // users. The kSiriName row must stay last, as ttsAllReady skips the last row.
    static const std::map<std::string, std::vector<Voice>> table{
        {"en",
         {{"Emma", "🇺🇸English (US)"},
          {"James", "🇺🇸English (US)"},
          {"Olivia", "🇬🇧English (British)"},
          {"Harry", "🇬🇧English (British)"},
          {kSiriName, ""}}},
        {"de", {{"Hanna", "🇩🇪Germany"}, {"Lukas", "🇩🇪Germany"}, {kSiriName, ""}}},
        {"ru", {{"Anna", "🇷🇺Pусский"}, {"Ivan", "🇷🇺Pусский"}, {kSiriName, ""}}},
        {"es",
         {{"Lucia", "🇲🇽Español(Mexicano)"}, {"Carmen", "🇪🇸Español"}, {"Pablo", "🇪🇸Español"}, {kSiriName, ""}}},
        {"fr", {{"Camille", "🇫🇷Français"}, {"Louis", "🇫🇷Français"}, {kSiriName, ""}}},
        {"pt",
         {{"Beatriz", "🇵🇹Portuguese"},
          {"Tiago", "🇵🇹Portuguese"},
          {"Ana", "🇧🇷Portuguese(Brazil)"},
          {"Rafael", "🇧🇷Portuguese(Brazil)"},
          {kSiriName, ""}}},
        {"it", {{"Giulia", "🇮🇹Italiano"}, {"Marco", "🇮🇹Italiano"}, {kSiriName, ""}}},
    };
    return table;
}

bool WVXTTSService::isSupportTTSSelect(const std::string& appLanguage) { return langDict().contains(appLanguage); }

bool WVXTTSService::ttsIsMale(const std::string& voiceLanguage) {
    // These nine codes are also the ones that convertLanguageName maps to "man/" folders, so a new
    // male voice has to be added in both places.
    static const std::vector<std::string> male{"en_1", "en_3", "fr_1", "ru_1", "es_2",
                                               "de_1", "it_1", "pt_1", "pt_3"};
    return inList(male, voiceLanguage);
}

const std::vector<std::string>& WVXTTSService::supportedLanguages() {
    // Mixes app languages with voice codes. Chinese stands here as "zh-Hans", the app language
    // that isNewTTS asks about, whereas the folder table uses the "zh" that mLanguage() returns.
    static const std::vector<std::string> languages{
        "en",   "fr",   "ru",   "es",   "ja",   "de",   "it",   "pt",   "zh-Hans", "tr",   "pl",   "nl",   "ko",
        "ar",   "en_1", "en_2", "en_3", "de_1", "ru_1", "es_1", "es_2", "fr_1",    "pt_1", "pt_2", "pt_3", "it_1"};
    return languages;
}

std::string WVXTTSService::convertLanguageName(const std::string& voiceLanguage) {
    static const std::map<std::string, std::string> folders{
        {"de_1", "man/de"},    {"en_1", "man/en"},      {"en_3", "man/en_BR"}, {"es_2", "man/es"},
        {"pt_1", "man/pt"},    {"pt_3", "man/pt_BR"},   {"ru_1", "man/ru"},    {"it_1", "man/it"},
        {"fr_1", "man/fr"},    {"en_2", "woman/en_BR"}, {"es", "woman/es_MX"}, {"es_1", "woman/es"},
        {"pt_2", "woman/pt_BR"}, {"zh", "woman/zh_CN"},
    };
    // Codes outside the table use their own name under "woman/", so "ja" gives "woman/ja". In the
    // table "_BR" means British for English voices and Brazilian for Portuguese ones.
    auto it = folders.find(voiceLanguage);
    return it != folders.end() ? it->second : "woman/" + voiceLanguage;
}

bool WVXTTSService::isNewTTS() const { return isLanguageSupport(appLanguage()); }

bool WVXTTSService::isLanguageSupport(const std::string& language) { return inList(supportedLanguages(), language); }

bool WVXTTSService::isLanguageHasTips(const std::string& language) { return language != "es"; }

std::string WVXTTSService::getLanguage() { return getTTSVoiceStringLanguage(); }

std::string WVXTTSService::getTTSVoiceStringLanguage() {
    // The stored index decides, or the default index when none is stored: app language "de" with a
    // stored 1 gives "de_1".
    return getTTSVoiceStringLanguageWithIndex(getTTSVoiceIndexWithLanguage(appLanguage()));
}

std::string WVXTTSService::getTTSVoiceStringLanguageWithIndex(int64_t index) {
    std::string language = appLanguage();
    // Languages without selectable voices ignore the index and use mLanguage(), which must have
    // been set by then. For the others the index is not checked against langDict.
    if (!isSupportTTSSelect(language)) return mLanguage();
    return index == 0 ? language : language + "_" + std::to_string(index);
}

void WVXTTSService::setTTSVoiceIndex(int64_t index, const std::string& language) {
    if (!isSupportTTSSelect()) return;
    // The default voice is not stored while its package is still on its way.
    if (index == defaultTTSIndex() && !isBaseTTSReadyWithIndex(index) &&
        inList(downloadingLanguageArray(), getTTSVoiceStringLanguageWithIndex(index))) {
        return;
    }
    // The whole dictionary is read, changed in one entry and written back, which keeps the choices
    // made for other app languages.
    platform::Dict stored = storedDict(kSelectKey);
    stored.set(language, platform::Value(index));
    ttsDefaults().setObject(kSelectKey, platform::Value(std::move(stored)));
}

int64_t WVXTTSService::getTTSVoiceIndexWithLanguage(const std::string& language) const {
    if (platform::Value v = storedEntry(kSelectKey, language); !v.isNull()) return v.integerValue();
    // The default is worked out by setupTTSConfig for the app language of that moment, so it has
    // to run again after the language changes.
    return defaultTTSIndex();
}

void WVXTTSService::setTTSVoiceName(const std::string& name, const std::string& language) {
    // An empty name is not stored, matching getTTSVoiceName, which treats an empty entry as no
    // choice.
    if (name.empty() || !isSupportTTSSelect()) return;
    platform::Dict stored = storedDict(kNameKey);
    stored.set(language, platform::Value(name));
    ttsDefaults().setObject(kNameKey, platform::Value(std::move(stored)));
    ttsDefaults().synchronize();
}

void WVXTTSService::setTTSVoiceName(const std::string& name) { setTTSVoiceName(name, appLanguage()); }

std::string WVXTTSService::getTTSVoiceName() const {
    std::string language = appLanguage();
    platform::Value stored = storedEntry(kNameKey, language);
    if (stored.isString() && !stored.stringValue().empty()) return stored.stringValue();
    // Without a stored name English gets its first voice, "Emma", and other languages the system
    // voice. Such a language therefore counts as selectSiri until a voice name is stored, normally
    // when its package is complete.
    return language == "en" ? langDict().at("en").front().name : kSiriName;
}

bool WVXTTSService::useSiri() const {
    std::string language = appLanguage();
    if (!isSupportTTSSelect(language) || language == "en") return false;
    // Looks only at whether an index is stored, whereas selectSiri goes by the stored name. After
    // the system voice has been stored as an explicit choice, this answers false and selectSiri
    // true.
    return !storedDict(kSelectKey).contains(language);
}

bool WVXTTSService::selectSiri() const {
    std::string language = appLanguage();
    // These languages are always spoken by the system voice, whatever is stored. The prefix test
    // also takes in regional forms such as "id-ID".
    if (language.starts_with("id") || language == "zh-Hant") return true;
    if (!isSupportTTSSelect(language)) return false;
    return getTTSVoiceName() == kSiriName;
}

void WVXTTSService::setTTSSelectFirstFlag(const std::string& language) {
    platform::Dict stored = storedDict(kFirstSelectKey);
    stored.set(language, platform::Value(true));
    ttsDefaults().setObject(kFirstSelectKey, platform::Value(std::move(stored)));
    ttsDefaults().synchronize();
}

bool WVXTTSService::getTTSSelectFirstFlag(const std::string& language) const {
    return storedEntry(kFirstSelectKey, language).boolValue();
}

namespace {

std::string withFileNames(const std::vector<std::string>& phrases) {
    std::string lines;
    // One line per phrase, in the form <md5> = <phrase>. The hash equals the file name
    // downloadValues uses for the same text, so a log line can be matched to a file.
    for (const auto& phrase : phrases) lines += platform::Crypto::md5Hex(phrase) + " = " + phrase + "\n";
    return lines;
}

void logNamesAndTips(const std::vector<std::string>& names, const std::vector<std::string>& tips) {
    platform::Log::info("NAMES: \n" + withFileNames(names) + "\n");
    platform::Log::info("TIPS: \n" + withFileNames(tips) + "\n");
}

}  // namespace

void WVXTTSService::logAllValues() const { logNamesAndTips(allNames(), allTips()); }

void WVXTTSService::logAllUnavailableValues() {
    // Names and tips are filtered separately to keep the two headings of the log, unlike
    // getMissingTips, which checks them as one list.
    logNamesAndTips(getMissingActionTTS(allNames()), getMissingActionTTS(allTips()));
}
