/*
 * Checks which covers, videos and voice files of exercises are on the device, and fetches the
 * others from the resource server. The host delegate supplies folders, language and gender, so
 * without a host the checks mostly answer no and single downloads fail. Set calls first turn their
 * entries into distinct ids, then share one counter among the callbacks of the single downloads.
 * Voice files are named by the md5 of their phrase, so checking and downloading must hash the same
 * text. One mutex guards the delegate and the set of running ids, and a semaphore lets ordered
 * video downloads through one at a time.
 */
#include "app/remote/WVDownload/WVDownloadManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "app/data/VeskFileManager.h"
#include "app/remote/WVDownload/WVXTTSService.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Semaphore.h"
#include "platform/services/HttpClient.h"

namespace {

using platform::FileManager;

// The server's answer for a phrase it has no file for in the asked language.
constexpr int64_t kMissingPhraseCode = -13010;
// The same answer as this server gives it: the phrase's address is not found.
constexpr int64_t kNotFoundStatus = 404;

std::string join(const std::string& folder, const std::string& name) {
    // An empty folder gives a relative name rather than a path at the root. "a" and "a/" joined
    // with "b" both give "a/b".
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool ensureFolder(const std::string& path) {
    return FileManager::isDirectory(path) || FileManager::createDirectory(path);
}

// Used for results known without a download. Going through the main queue means the caller's
// completion does not run inside the method that was called, and arrives on the same queue as a
// download's.
void answer(const WVDownloadManager::Complete& complete, bool ok) {
    if (!complete) return;
    platform::DispatchQueue::main().async([complete, ok] { complete(ok); });
}

platform::HttpClient newClient() {
    platform::HttpClient client;
    client.setTimeoutInterval(WVDownloadManager::kTimeout);
    return client;
}

// One GET of url into destination; the completion has the result on the main queue.
void download(const std::string& url, const std::string& destination,
              std::function<void(const platform::HttpDownloadResult&)> completion) {
    platform::HttpRequest request(url);
    request.timeoutInterval = WVDownloadManager::kTimeout;
    newClient().downloadTask(
        request, [destination](const std::string&, const platform::HttpResponse&) { return destination; },
        std::move(completion));
}

// The server's own code in the error's user info wins over the transport's code: with -13010 there
// and 404 as the error's code, the result is -13010. A missing or non-numeric entry falls back to
// the error's code.
int64_t errorCode(const platform::Error& error) {
    const platform::Value* code = error.userInfo.find("ResponseErrorCode");
    return code && code->isNumber() ? code->integerValue() : error.code;
}

bool containsItem(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The counters of one set call, shared by its callbacks.
struct SetCounter {
    std::mutex mutex;
    size_t done = 0;
    size_t total = 0;
    WVDownloadManager::Progress progress;

    // Adds one when ok, and reports done / total (1 once all are done).
    void finish(bool ok) {
        double fraction;
        {
            std::lock_guard lock(mutex);
            if (ok) ++done;
            // The >= also covers a total of 0, which would otherwise divide by zero. With four
            // items and one failure the last report is 0.75: a failed item repeats the current
            // fraction and 1 is not reached.
            fraction = done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
        }
        // Called after the lock is released, so a slow callback, or one that leads back into
        // finish, does not hold up or deadlock the counter.
        if (progress) progress(fraction);
    }
};

}  // namespace

WVDownloadManager& WVDownloadManager::sharedManager() {
    // Created once and not deleted, so the blocks that capture this in the ordered download stay
    // valid however late they run.
    static WVDownloadManager* manager = new WVDownloadManager();
    return *manager;
}

// The semaphore starts at 1: the first video of an ordered download enters at once, and each later
// one waits for a signal. It is a member, so all ordered sets share the same single turn.
WVDownloadManager::WVDownloadManager()
    : queue_(platform::DispatchQueue::create(kQueueLabel, platform::DispatchQueue::Kind::Concurrent)),
      turn_(std::make_shared<platform::Semaphore>(1)) {}

std::shared_ptr<WVDownloadProtocol> WVDownloadManager::wv_downloadDelegate() const {
    std::lock_guard lock(mutex_);
    // The manager does not keep the host alive. The returned shared pointer does so while a method
    // uses it, and is null once the host is gone, so each caller has to test it.
    return delegate_.lock();
}

void WVDownloadManager::setWv_downloadDelegate(std::weak_ptr<WVDownloadProtocol> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::set<std::string> WVDownloadManager::currentDownloadingActionIds() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock. Only downloadImvOrderedSet records ids here; videos
    // started by downloadImv directly or by downloadImvSet do not appear.
    return downloading_;
}

void WVDownloadManager::loadConfig(std::function<void()> block) {
    if (block) platform::DispatchQueue::main().async(std::move(block));
}

std::string WVDownloadManager::imvPath() const {
    auto host = wv_downloadDelegate();
    std::string gender = host ? host->genderPath() : "";
    std::string root = join(VeskFileManager::libraryPath(), "cacheImv");
    // Downloads are kept apart by gender, in a subfolder of "cacheImv". With no host, or a gender
    // that cannot serve as one path component, the root folder itself is used. The result changes
    // when the host's gender changes, so downloads take it once and keep it for their callbacks.
    return isPlainToken(gender) ? join(root, gender) : root;
}

// Ids become file names and parts of addresses. The cover and video methods ask here before they
// build a path from one, and treat a refused id as not present or as a failed download.
bool WVDownloadManager::isPlainToken(const std::string& id) { return FileManager::isSafePathComponent(id); }

// The path is appended as it stands, so it has to begin with a slash.
std::string WVDownloadManager::serverUrl(const std::string& path) { return VeskFileManager::resourceHost() + path; }

bool WVDownloadManager::fileExistsAtPath(const std::string& path) { return FileManager::isFile(path); }

// Gives the distinct, non-empty ids in the order of the entries, which the ordered download relies
// on. An entry the base delegate cannot convert is dropped; a converted one may be a dictionary
// holding "actionId" or the id itself. Without that delegate the list is empty, and the set
// methods then start nothing and do not call their progress.
std::vector<std::string> WVDownloadManager::convertIds(const platform::Array& actions) const {
    std::vector<std::string> ids;
    auto base = WVWorkoutLibCoreManager::share().wv_workoutBaseDelegate();
    if (!base) return ids;
    for (const auto& action : actions) {
        auto converted = base->convertAction(action);
        if (!converted) continue;
        std::string id = converted->isDict() ? (*converted)["actionId"].stringValue() : converted->stringValue();
        if (!id.empty() && !containsItem(ids, id)) ids.push_back(id);
    }
    return ids;
}

// ---- Covers ----

bool WVDownloadManager::haveCoverForActionId(const std::string& id) const {
    auto host = wv_downloadDelegate();
    if (!host || !isPlainToken(id)) return false;
    std::string res = host->getResPath();
    std::string gender = host->genderPath();
    if (!fileExistsAtPath(res + "/" + gender + "/images/b/" + id + "_cover")) return false;
    return WVWorkoutLibCoreManager::share().isSelectVideoLivePerson() ||
           fileExistsAtPath(res + "/" + gender + "/images/h/" + id + "_cover");
}

bool WVDownloadManager::haveCoverForActionId(const std::string& id, bool isDark) const {
    auto& core = WVWorkoutLibCoreManager::share();
    bool live = core.isSelectVideoLivePerson();
    if (isDark) {
        auto coreHost = core.wv_coreDelegate();
        bool supportsDark = coreHost && coreHost->isSupportDarkMode().value_or(false);
        // No dark cover is needed here, so it counts as present before the host or the id is
        // looked at.
        if (live || !supportsDark) return true;
    }
    auto host = wv_downloadDelegate();
    if (!host || !isPlainToken(id)) return false;
    std::string kind = isDark ? "h" : "b";
    if (fileExistsAtPath(host->getResPath() + "/" + host->genderPath() + "/images/" + kind + "/" + id + "_cover")) {
        return true;
    }
    std::string media = imvPath();
    // For downloaded covers the asked kind makes no difference: "b" must be there, and "h" too
    // unless live-person videos are selected. The file is named by the bare id, without the
    // "_cover" ending of the resource folder, which matches where downloadCoverWithId stores it.
    return fileExistsAtPath(join(media, "b/" + id)) && (live || fileExistsAtPath(join(media, "h/" + id)));
}

void WVDownloadManager::downloadCoverWithId(const std::string& id, const std::string& type,
                                            const std::string& gender, Complete complete) {
    if (!isPlainToken(id)) {
        answer(complete, false);
        return;
    }
    // Shared by the callbacks of up to two downloads, and kept alive by them after the method
    // returns. A cover that is already present starts as done, so with only the dark one missing a
    // single success completes the call.
    struct State {
        std::mutex mutex;
        bool whiteDone = false;
        bool blackDone = false;
        bool answered = false;
    };
    auto state = std::make_shared<State>();
    state->whiteDone = haveCoverForActionId(id, false);
    state->blackDone = haveCoverForActionId(id, true) || WVWorkoutLibCoreManager::share().isSelectVideoLivePerson();
    if (state->whiteDone && state->blackDone) {
        answer(complete, true);
        return;
    }
    // One answer per call: YES once both covers are there, NO at the first failure.
    auto finished = [state, complete](bool white, bool ok) {
        std::optional<bool> result;
        {
            std::lock_guard lock(state->mutex);
            // After a first failure the other download still runs and stores its file, but its
            // result no longer reaches the caller.
            if (state->answered) return;
            if (!ok) {
                result = false;
            } else {
                (white ? state->whiteDone : state->blackDone) = true;
                if (state->whiteDone && state->blackDone) result = true;
            }
            if (result) state->answered = true;
        }
        // The answer is decided under the lock and given outside it, so the caller's code never
        // runs while the state is locked.
        if (result && complete) complete(*result);
    };
    std::string media = imvPath();
    struct Cover {
        bool white;
        const char* folder;
        // The server and the device name the kinds differently: "white" is stored in "b" and
        // "black" in "h".
        const char* serverKind;
    };
    std::vector<Cover> pending;
    if (!state->whiteDone) pending.push_back({true, "b", "white"});
    if (!state->blackDone) pending.push_back({false, "h", "black"});
    for (const auto& cover : pending) {
        std::string folder = join(media, cover.folder);
        if (!ensureFolder(folder)) {
            // The failure takes the same route as a download's result, on a later turn of the main
            // queue. The wrapper ignores the value answer passes and reports this cover as failed;
            // the loop then goes on to the other one.
            answer([finished, white = cover.white](bool) { finished(white, false); }, false);
            continue;
        }
        std::string url = serverUrl("/" + type + "/" + gender + "/images/" + cover.serverKind + "/" + id + "_cover");
        download(url, join(folder, id), [finished, white = cover.white](const platform::HttpDownloadResult& r) {
            finished(white, r.succeeded());
        });
    }
}

// Takes the server folders for type and gender from the host, according to the video type the user
// has selected, and leaves the rest to the longer form.
void WVDownloadManager::downloadCoverWithId(const std::string& id, Complete complete) {
    auto host = wv_downloadDelegate();
    int64_t type = WVWorkoutLibCoreManager::share().getUserSelectVideoType();
    std::string typeFolder = host ? host->imvTypeStrWithType(type) : "";
    std::string genderFolder = host ? host->imvGenderStrWithType(type) : "";
    downloadCoverWithId(id, typeFolder, genderFolder, std::move(complete));
}

// Starts all covers at once. Each id reports once to the shared counter, whether its cover was
// present, fetched or failed, so progress is called as many times as there are distinct ids.
void WVDownloadManager::downloadCoverWithIdSet(const platform::Array& actions, Progress progress) {
    auto ids = convertIds(actions);
    auto counter = std::make_shared<SetCounter>();
    counter->total = ids.size();
    counter->progress = std::move(progress);
    for (const auto& id : ids) {
        downloadCoverWithId(id, [counter](bool ok) { counter->finish(ok); });
    }
}

// ---- Videos ----

std::optional<std::string> WVDownloadManager::imvServerPath(const std::string& format, const std::string& id) const {
    auto host = wv_downloadDelegate();
    if (!host || !isPlainToken(id)) return std::nullopt;
    return host->getResPath() + "/" + host->childVideoPath() + "/" + id + format;
}

bool WVDownloadManager::haveImvForActionId(const std::string& id) const {
    auto packaged = imvServerPath("_video", id);
    if (!packaged) return false;
    return fileExistsAtPath(*packaged) || fileExistsAtPath(join(imvPath(), id + ".mp4"));
}

bool WVDownloadManager::haveImvLowForActionId(const std::string& id) const {
    auto packaged = imvServerPath("_video_low", id);
    if (!packaged) return false;
    // A downloaded "<id>.mp4" satisfies this check as well as the one for the normal video; only
    // the file in the resource folder differs.
    return fileExistsAtPath(*packaged) || fileExistsAtPath(join(imvPath(), id + ".mp4"));
}

// Reads "actionId" straight from the entries, without the conversion the set methods use. An empty
// list counts as ready.
bool WVDownloadManager::ImvReadyForExercise(const platform::Array& entries) const {
    return std::all_of(entries.begin(), entries.end(),
                       [this](const platform::Value& e) { return haveImvForActionId(e["actionId"].stringValue()); });
}

std::vector<std::string> WVDownloadManager::getMissingImv(const platform::Array& actions) const {
    std::vector<std::string> missing;
    for (const auto& id : convertIds(actions)) {
        if (!haveImvForActionId(id)) missing.push_back(id);
    }
    return missing;
}

std::vector<std::string> WVDownloadManager::getMissingImvWithLow(const platform::Array& actions) const {
    std::vector<std::string> missing;
    for (const auto& id : convertIds(actions)) {
        if (!haveImvLowForActionId(id)) missing.push_back(id);
    }
    return missing;
}

void WVDownloadManager::downloadImv(const std::string& id, Complete complete) {
    auto host = wv_downloadDelegate();
    if (!host || !isPlainToken(id)) {
        answer(complete, false);
        return;
    }
    auto& core = WVWorkoutLibCoreManager::share();
    if (core.networkStatus() == WVNetReachability::kStatusNotReachable) {
        // Being offline is only logged. The request still goes out, so a failure reaches the
        // caller through the completion like any other.
        platform::Log::info("WVDownloadManager: no network, downloading " + id + " anyway");
    }
    std::string media = imvPath();
    if (!ensureFolder(media)) {
        answer(complete, false);
        return;
    }
    int64_t type = core.getUserSelectVideoType();
    std::string url =
        serverUrl("/" + host->imvTypeStrWithType(type) + "/" + host->imvGenderStrWithType(type) + "/videos/" + id + "_video");
    // The raw file is stored under the bare id. The presence checks look for "<id>.mp4", so a file
    // that has arrived but is not yet decoded does not count as a video.
    std::string downloaded = join(media, id);
    download(url, downloaded, [media, id, downloaded, complete](const platform::HttpDownloadResult& result) {
        if (!result.succeeded()) {
            platform::Log::info("Error Code:" + std::to_string(errorCode(*result.error)));
            if (complete) complete(false);
            return;
        }
        auto data = FileManager::readData(downloaded);
        bool ok = data.has_value();
        if (ok) {
            // The server keeps the leading block inverted.
            size_t n = std::min(kInvertedPrefix, data->bytes.size());
            // Flipping the bits again restores them: 0x0F from the server becomes 0xF0. Only the
            // first kInvertedPrefix bytes are changed, or the whole file when it is shorter.
            for (size_t i = 0; i < n; ++i) data->bytes[i] = static_cast<uint8_t>(~data->bytes[i]);
            std::string low = join(media, id + "_low.mp4");
            if (FileManager::exists(low)) FileManager::removeItem(low);
            ok = FileManager::writeData(join(media, id + ".mp4"), *data);
        }
        // The raw copy goes whether or not the decoded one could be written, so after a failed
        // write the next attempt starts from a new download.
        FileManager::removeItem(downloaded);
        if (complete) complete(ok);
    });
}

// Runs the missing videos in parallel. Those already there are counted during the call itself, on
// the caller's thread, while downloads report later on the main queue: with two of four present,
// 0.25 and 0.5 can arrive before the method returns.
void WVDownloadManager::downloadImvSet(const platform::Array& actions, Progress progress) {
    auto ids = convertIds(actions);
    auto counter = std::make_shared<SetCounter>();
    counter->total = ids.size();
    counter->progress = std::move(progress);
    for (const auto& id : ids) {
        if (haveImvForActionId(id)) {
            counter->finish(true);
        } else {
            downloadImv(id, [counter](bool ok) { counter->finish(ok); });
        }
    }
}

void WVDownloadManager::downloadImvArr(const platform::Array& actions) { downloadImvSet(actions, [](double) {}); }

void WVDownloadManager::downloadImvOrderedSet(const platform::Array& actions, Progress progress) {
    auto ids = convertIds(actions);
    auto counter = std::make_shared<SetCounter>();
    counter->total = ids.size();
    counter->progress = std::move(progress);
    auto turn = turn_;
    // One block walks the set in its order: blocks of a concurrent queue would race for the turn and could
    // start the videos in any order. One video at a time: the turn passes on when this one's download has ended.
    queue_->async([this, ids, counter, turn] {
        for (const auto& id : ids) {
            // Blocks this worker until the previous video has ended. That end is signalled from a
            // completion on the main queue, so this loop must not run there: it would wait for a
            // signal that could not arrive.
            turn->wait();
            // Checked only after the turn is gained, because another ordered set may have fetched
            // the same video in the meantime. This path starts no download, so it has to pass the
            // turn on itself, and its progress is reported on the worker queue.
            if (haveImvForActionId(id)) {
                turn->signal();
                counter->finish(true);
                continue;
            }
            {
                // The lock ends before downloadImv starts, since that method takes the same mutex
                // to read the delegate.
                std::lock_guard lock(mutex_);
                downloading_.insert(id);
            }
            // Every path through downloadImv has to call this completion, early failures included.
            // A path that skipped it would leave the id marked as running and stop all later
            // ordered downloads at the wait.
            downloadImv(id, [this, id, counter, turn](bool ok) {
                {
                    std::lock_guard lock(mutex_);
                    downloading_.erase(id);
                }
                turn->signal();
                counter->finish(ok);
            });
        }
    });
}

// ---- Voice files ----

std::vector<std::string> WVDownloadManager::getNewTTSLanguage() {
    return {"en",   "de",   "es",   "fr",   "it",   "ja",   "pt",   "ru",   "zh",
            "zh-Hans", "tr", "pl",  "nl",   "ko",   "ar",   "en_1", "en_2", "en_3",
            "de_1", "ru_1", "es_1", "es_2", "fr_1", "pt_1", "pt_2", "pt_3", "it_1"};
}

bool WVDownloadManager::needNewTTS() const {
    auto host = wv_downloadDelegate();
    // The host's language string must match an entry exactly, variant included: "en_1" is listed
    // in its own right and is not derived from "en".
    return host && containsItem(getNewTTSLanguage(), host->languageStr());
}

std::string WVDownloadManager::ttsName(const std::string& phrase, bool clean) const {
    auto host = wv_downloadDelegate();
    // The filter changes the text and with it the md5 name, so a file stored under the unfiltered
    // phrase is not found by the filtered name when the two texts differ.
    return platform::Crypto::md5Hex(clean && host ? host->filterSpecialText(phrase) : phrase);
}

void WVDownloadManager::downloadVoiceFile(const VoiceFileRequest& request, Complete complete) {
    download(request.url, request.destination, [request, complete](const platform::HttpDownloadResult& result) {
        if (result.succeeded()) {
            if (request.postFileDown) {
                // Posted only for a file that really came from the server, and before the
                // completion runs. The shipped and English cases below succeed without it.
                platform::NotificationCenter::defaultCenter().post(WVDownloadManager::kFileDownNotification);
            }
            if (complete) complete(true);
            return;
        }
        int64_t code = errorCode(*result.error);
        platform::Log::info("WVDownloadManager: voice file " + request.url + " failed: " + result.error->description());
        // The phrase ships with the app.
        if (request.shipped) {
            // Counts as success though nothing was written to the destination. This comes before
            // the English fallback, so a shipped language is not given an English copy.
            if (complete) complete(true);
            return;
        }
        // A phrase the language lacks is spoken from its English file when there is one.
        bool ok = false;
        if ((code == kMissingPhraseCode || code == kNotFoundStatus) && !request.englishCopy.empty() &&
            FileManager::isFile(request.englishCopy)) {
            // The destination is cleared first so that the copy lands on a free path. The copy
            // keeps the md5 name of the asked phrase, so later lookups find it like a downloaded
            // file.
            if (FileManager::exists(request.destination)) FileManager::removeItem(request.destination);
            ok = FileManager::copyItem(request.englishCopy, request.destination);
            if (ok) platform::Log::info("WVDownloadManager: took the English file for " + request.destination);
        }
        if (complete) complete(ok);
    });
}

namespace {

// Downloads the voice file of one md5 name into <languageWorkPath>/"action".
void downloadTTSNamed(const std::shared_ptr<WVDownloadProtocol>& host, const std::string& name,
                      WVDownloadManager::Complete complete) {
    std::string work = host ? host->languageWorkPath() : "";
    // Without a voice folder there is nowhere to store the file.
    if (!host || work.empty() || !FileManager::isSafePathComponent(name)) {
        answer(complete, false);
        return;
    }
    std::string language = host->languageStr();
    std::string folder = join(work, "action");
    if (!ensureFolder(folder)) {
        answer(complete, false);
        return;
    }
    WVDownloadManager::VoiceFileRequest request;
    request.url = WVDownloadManager::serverUrl("/tts/" + host->convertedLanguage(language) + "/" + name);
    request.destination = join(folder, name);
    std::string englishRoot = host->ttsWorkPath();
    // With no root folder the English path stays empty, which switches the fallback in
    // downloadVoiceFile off.
    if (!englishRoot.empty()) request.englishCopy = join(englishRoot, "en/action/" + name);
    // The variant is cut off before the lookup: "en_1" is looked up as "en". A code without an
    // underscore, such as "zh-Hans", stays whole.
    request.shipped = containsItem(host->localTTSLanguage(), language.substr(0, language.find('_')));
    request.postFileDown = true;
    WVDownloadManager::downloadVoiceFile(request, std::move(complete));
}

}  // namespace

// Hashes the phrase exactly as given, so a caller that wants the filtered text has to pass it
// already filtered, as getMissingActionTTS returns it.
void WVDownloadManager::downloadTTS(const std::string& phrase, Complete complete) {
    downloadTTSNamed(wv_downloadDelegate(), platform::Crypto::md5Hex(phrase), std::move(complete));
}

// Fetches the names that are missing and reports after each success. With five distinct names and
// two present, the reports are (false, 3, 5), (false, 4, 5) and (true, 5, 5). A failed name makes
// no report, so if one fails the last report is (false, 4, 5) and true is never given.
void WVDownloadManager::downWithNameSet(const std::vector<std::string>& names, NameProgress progress) {
    std::vector<std::string> unique;
    for (const auto& n : names) {
        if (!containsItem(unique, n)) unique.push_back(n);
    }
    struct State {
        std::mutex mutex;
        size_t done = 0;
        size_t total = 0;
    };
    auto state = std::make_shared<State>();
    state->total = unique.size();
    std::vector<std::string> pending;
    for (const auto& n : unique) {
        if (haveTTSForName(n)) {
            // No lock is needed yet: downloads start only after this loop, so no callback can
            // touch the count.
            ++state->done;
        } else {
            pending.push_back(n);
        }
    }
    if (pending.empty()) {
        // Reported at once, on the caller's thread. An empty list also ends here, as (true, 0, 0).
        if (progress) progress(true, state->total, state->total);
        return;
    }
    auto host = wv_downloadDelegate();
    for (const auto& name : pending) {
        downloadTTSNamed(host, name, [state, progress](bool ok) {
            if (!ok) return;
            size_t done;
            {
                std::lock_guard lock(state->mutex);
                // Each callback keeps the count it produced itself. Reading the shared count again
                // after the lock could let two callbacks both see the total and report completion
                // twice.
                done = ++state->done;
            }
            if (progress) progress(done == state->total, done, state->total);
        });
    }
}

bool WVDownloadManager::haveTTSForName(const std::string& name) const {
    auto host = wv_downloadDelegate();
    if (!host || !FileManager::isSafePathComponent(name)) return false;
    // Looks below ttsDefaultPath, while downloadTTSNamed stores below languageWorkPath. A
    // downloaded name counts here only when the host gives the same folder for both.
    return fileExistsAtPath(host->ttsDefaultPath() + "/action/" + name);
}

std::vector<std::string> WVDownloadManager::getKindUnavailableValues(const std::string& kind,
                                                                     const std::vector<std::string>& values) const {
    auto host = wv_downloadDelegate();
    // An empty result means nothing is missing. That is also the answer without a host or when
    // Siri speaks, so isActionTTSReady is true in both cases.
    if (!host || host->useSiri()) return {};
    return missingValues(*host, kind, values);
}

// Lists the folder once and compares md5 names against it. If there is no voice folder, the kind
// is unusable or the folder cannot be read, the list stays empty and every value counts as
// missing.
std::vector<std::string> WVDownloadManager::missingValues(WVDownloadProtocol& host, const std::string& kind,
                                                          const std::vector<std::string>& values) {
    std::vector<std::string> listed;
    std::string work = host.languageWorkPath();
    if (!work.empty() && FileManager::isSafePathComponent(kind)) {
        listed = FileManager::contentsOfDirectory(join(work, kind)).value_or(listed);
    }
    std::vector<std::string> missing;
    for (const auto& value : values) {
        std::string cleaned = host.filterSpecialText(value);
        // The filtered text is returned, not the original, because its md5 is the name that was
        // looked for. Passing it to downloadTTS gives the same name.
        if (!containsItem(listed, platform::Crypto::md5Hex(cleaned))) missing.push_back(cleaned);
    }
    return missing;
}

std::vector<std::string> WVDownloadManager::getMissingActionTTS(const std::vector<std::string>& values) const {
    return getKindUnavailableValues("action", values);
}

bool WVDownloadManager::isActionTTSReady(const std::vector<std::string>& values) const {
    return getMissingActionTTS(values).empty();
}

namespace {

// The md5 names of an exercise's name and of the "text" of each entry of its lines.
std::vector<std::string> voiceNames(const platform::Value& exercise, const char* linesKey, bool logMissingName) {
    std::vector<std::string> names;
    const platform::Value& name = exercise["name"];
    if (name.isNull() && logMissingName) platform::Log::info("WVDownloadManager: exercise without a name");
    // The exercise's name always takes one place, even when it is null, so the result is never
    // empty. Lines that are absent or not an array add nothing.
    names.push_back(platform::Crypto::md5Hex(name.stringValue()));
    if (const auto* lines = exercise[linesKey].asArray()) {
        for (const auto& line : *lines) names.push_back(platform::Crypto::md5Hex(line["text"].stringValue()));
    }
    return names;
}

}  // namespace

// Looks the exercise up in the base delegate's dictionary and fetches its voice files only,
// without cover or video. An unknown id or a missing dictionary ends it silently.
void WVDownloadManager::downloadAction(const std::string& id) {
    auto base = WVWorkoutLibCoreManager::share().wv_workoutBaseDelegate();
    auto actions = base ? base->actionDic() : std::nullopt;
    if (!actions) return;
    const platform::Value& exercise = (*actions)[id];
    if (!exercise.isDict()) return;
    downWithNameSet(voiceNames(exercise, "tips", false), [](bool, size_t, size_t) {});
}

// ---- Whole exercises ----

void WVDownloadManager::downloadAllResourceWithActionId(const platform::Array& models) {
    downloadCoverWithIdSet(models, [](double) {});
    downloadImvArr(models);
    if (!needNewTTS()) return;
    std::vector<std::string> names;
    for (const auto& model : models) {
        for (auto& n : voiceNames(model, "coaches", false)) names.push_back(std::move(n));
    }
    downWithNameSet(names, [](bool, size_t, size_t) {});
}

// Gives the share of files present, from 0 to 1, counting each video and each voice name once;
// covers are left out. With 3 of 4 videos and 2 of 6 voice files the result is 5 / 10 = 0.5, or 3
// / 4 = 0.75 when voices do not count.
double WVDownloadManager::percent(const platform::Array& entries, const char* linesKey) const {
    std::vector<std::string> ids;
    for (const auto& e : entries) {
        std::string id = e["actionId"].stringValue();
        if (!containsItem(ids, id)) ids.push_back(id);
    }
    size_t present = static_cast<size_t>(
        std::count_if(ids.begin(), ids.end(), [this](const std::string& id) { return haveImvForActionId(id); }));
    auto host = wv_downloadDelegate();
    // The voice language of the voice service decides whether its phrases ship with the app.
    bool shipped = host && containsItem(host->localTTSLanguage(), WVXTTSService::service().getLanguage());
    // With nothing to count the share is 1, so an empty list reads as complete and nothing is
    // divided by zero.
    auto ratio = [](size_t have, size_t all) { return all == 0 ? 1.0 : static_cast<double>(have) / static_cast<double>(all); };
    // Voice files do not count when they ship with the app or when the language does not use the
    // new files.
    if (shipped || !needNewTTS()) return ratio(present, ids.size());
    std::vector<std::string> names;
    for (const auto& e : entries) {
        for (auto& n : voiceNames(e, linesKey, true)) {
            if (!containsItem(names, n)) names.push_back(std::move(n));
        }
    }
    size_t voiced = static_cast<size_t>(
        std::count_if(names.begin(), names.end(), [this](const std::string& n) { return haveTTSForName(n); }));
    return ratio(present + voiced, names.size() + ids.size());
}

// The two public forms differ only in where an entry keeps its spoken lines: "tips" here, as in
// downloadAction, and "coaches" for models, as in downloadAllResourceWithActionId. The wrong key
// would find no lines and count only the names.
double WVDownloadManager::checkPercent(const platform::Array& entries) const { return percent(entries, "tips"); }

double WVDownloadManager::checkPercentWithActionModels(const platform::Array& models) const {
    return percent(models, "coaches");
}
