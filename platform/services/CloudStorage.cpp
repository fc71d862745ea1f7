/*
 * Keeps cloud objects as plain files in a local folder, with the data under "objects" and a JSON
 * file for each object under "metadata". Every operation on a reference passes its work to
 * State::run(), which applies scripts, checks the path, does the file work under one mutex and
 * counts the call as in flight. The work is therefore finished before the operation returns; only
 * the answer waits for the latency. The answer goes to the main queue wrapped by
 * inFlightCompletion(), which takes the call off the count again, so each run() needs exactly one
 * such completion.
 */
#include "platform/services/CloudStorage.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

// An empty part comes from a doubled or trailing slash, as in "a//b" or "a/". The parts "." and
// ".." would make a path name a file other than the one it spells, even one outside the objects
// folder.
bool isPlainPart(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        if (c == '\\' || c == '\0') return false;
    }
    return true;
}

Error notFound(const std::string& path) {
    return Error(kCloudStorageErrorDomain, kCloudStorageErrorObjectNotFound, "Object " + path + " does not exist.",
                 Dict{{"object", Value(path)}});
}

Error invalidPath(const std::string& path) {
    return Error(kCloudStorageErrorDomain, kCloudStorageErrorInvalidArgument,
                 "The object path \"" + path + "\" is not valid.");
}

Error unknown(const std::string& text) {
    return Error(kCloudStorageErrorDomain, kCloudStorageErrorUnknown, "An unknown error occurred: " + text);
}

// Joining a path that starts with a slash would discard the root altogether, so object paths have
// to be relative; child() sees to that.
std::string objectFile(const std::string& root, const std::string& path) {
    return (std::filesystem::path(root) / "objects" / path).string();
}

// The separate tree keeps these files from clashing with objects: the metadata of "a" is
// "metadata/a.json", while an object named "a.json" lies under "objects".
std::string metadataFile(const std::string& root, const std::string& path) {
    return (std::filesystem::path(root) / "metadata" / (path + ".json")).string();
}

// Worked out afresh at each use, so the default folder follows a change of the current sandbox.
std::string sandboxFolder() {
    return (std::filesystem::path(Sandbox::current()->libraryPath()) / "Services" / "CloudStorage").string();
}

std::string lastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<CloudStorageMetadata> readMetadata(const std::string& root, const std::string& path) {
    // The object file alone decides whether an object exists; a metadata file left without one
    // counts for nothing.
    auto size = FileManager::fileSize(objectFile(root, path));
    if (!size) return std::nullopt;
    CloudStorageMetadata metadata;
    metadata.path = path;
    metadata.name = lastPart(path);
    metadata.size = static_cast<int64_t>(*size);
    // The file's own date is the fallback for an object whose metadata file is missing, unreadable
    // or without "updatedMs"; such an object still gets its name, size and path.
    metadata.updated = FileManager::modificationDate(objectFile(root, path)).value_or(Date{});
    if (auto text = FileManager::readText(metadataFile(root, path))) {
        if (auto stored = Json::dictFromText(*text)) {
            metadata.contentType = stored->get("contentType").stringValue();
            if (const Dict* custom = stored->get("customMetadata").asDict()) {
                for (const auto& [key, value] : *custom) {
                    // Custom metadata is text only, so values of another type are passed over.
                    if (const std::string* s = value.asString()) metadata.customMetadata[key] = *s;
                }
            }
            const Value& updated = stored->get("updatedMs");
            if (updated.isNumber()) metadata.updated = Date::fromMilliseconds(updated.integerValue());
        }
    }
    return metadata;
}

// Writes an object and its metadata; the error when either cannot be written.
std::optional<Error> writeObject(const std::string& root, const std::string& path, const Data& data,
                                 const std::optional<CloudStorageMetadata>& given) {
    std::string error;
    // Built from nothing on each upload: an upload without metadata does not take over the content
    // type or custom values of the object it replaces.
    Dict stored;
    Dict custom;
    if (given) {
        for (const auto& [key, value] : given->customMetadata) custom.set(key, value);
        stored.set("contentType", given->contentType);
    }
    stored.set("customMetadata", custom);
    stored.set("updatedMs", Clock::nowMs());
    if (!FileManager::writeData(objectFile(root, path), data, &error)) return unknown(error);
    if (!FileManager::writeText(metadataFile(root, path), Json::toText(Value(stored), {.pretty = true, .sortedKeys = true}),
                                &error)) {
        return unknown(error);
    }
    return std::nullopt;
}

}  // namespace

struct CloudStorage::State {
    mutable std::mutex mutex;
    std::string folder;
    std::deque<Script> scripts;
    double latency = 0;
    std::vector<Call> calls;
    size_t inFlight = 0;
    size_t peakInFlight = 0;

    // The outcome of one call: the scripted error or the work's, and the latency; the call is recorded.
    // The work runs under the lock, so calls from several threads change the folder one at a time.
    template <typename Work>
    std::pair<std::optional<Error>, double> run(Operation operation, const CloudStorageReference& ref, Work work) {
        std::lock_guard lock(mutex);
        double delay = latency;
        std::optional<Error> error;
        if (!scripts.empty()) {
            delay = scripts.front().latency;
            error = scripts.front().error;
            scripts.pop_front();
        }
        if (!error && (!ref.isValid() || ref.fullPath().empty())) error = invalidPath(ref.fullPath());
        // The work runs with the mutex held, so it must not call methods that lock it, such as
        // CloudStorage::folder(); that is why the root is worked out here and passed in. A
        // scripted error or an invalid path skips the work and leaves the files untouched.
        if (!error) error = work(folder.empty() ? sandboxFolder() : folder);
        calls.push_back({operation, ref.fullPath(), !error});
        // Failed calls count as in flight too, since their answers are also delivered later. With
        // two calls pending, a third raises the count to 3 and the peak with it; the peak does not
        // fall when answers arrive.
        peakInFlight = std::max(peakInFlight, ++inFlight);
        return {error, delay};
    }
};

CloudStorage::CloudStorage() : state_(std::make_shared<State>()) {}

CloudStorage& CloudStorage::storage() {
    static CloudStorage* instance = new CloudStorage;
    return *instance;
}

void CloudStorage::setFolder(std::string folder) {
    auto& s = *storage().state_;
    std::lock_guard lock(s.mutex);
    // Made absolute now, so a later change of the working directory does not move the storage. An
    // empty text stays empty, as it stands for the sandbox's folder.
    s.folder = folder.empty() ? folder : std::filesystem::absolute(folder).string();
}

std::string CloudStorage::folder() {
    std::string chosen;
    {
        auto& s = *storage().state_;
        std::lock_guard lock(s.mutex);
        chosen = s.folder;
    }
    // Runs after the mutex is released; only the chosen folder needs the lock.
    return chosen.empty() ? sandboxFolder() : chosen;
}

void CloudStorage::resetForTesting() {
    auto& s = *storage().state_;
    std::lock_guard lock(s.mutex);
    s.folder.clear();
    s.scripts.clear();
    s.latency = 0;
    s.calls.clear();
    // Answers still pending from before the reset will arrive later and find the count at 0, which
    // inFlightCompletion() allows for.
    s.inFlight = 0;
    s.peakInFlight = 0;
}

void CloudStorage::scriptNextCall(Script script) {
    std::lock_guard lock(state_->mutex);
    // One queue serves all operations: the next call takes the front script, whatever it does and
    // whichever object it names.
    state_->scripts.push_back(std::move(script));
}

void CloudStorage::scriptObjectNotFound(double latency) {
    // The path is filled in by the call that takes the script.
    scriptNextCall({Error(kCloudStorageErrorDomain, kCloudStorageErrorObjectNotFound, "Object does not exist."),
                    latency});
}

void CloudStorage::setLatency(double seconds) {
    std::lock_guard lock(state_->mutex);
    // Applies to calls that find no script waiting; a script brings its own latency.
    state_->latency = seconds;
}

std::vector<CloudStorage::Call> CloudStorage::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

size_t CloudStorage::inFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->inFlight;
}

size_t CloudStorage::peakInFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->peakInFlight;
}

std::function<void()> CloudStorage::inFlightCompletion(std::function<void()> completion) {
    // Owns a share of the state, so the count can still be lowered whenever the answer comes.
    return [state = state_, completion = std::move(completion)] {
        {
            std::lock_guard lock(state->mutex);
            // After a reset the count may already be 0, and lowering an unsigned 0 would wrap
            // around to a huge number.
            if (state->inFlight > 0) --state->inFlight;
        }
        // Called with the mutex free and the count already lowered, so a completion can start the
        // next call without a deadlock. Calls chained in this way keep the peak at 1. The function
        // must not be empty; the callers pass lambdas that test the user's own completion inside.
        completion();
    };
}

std::string CloudStorageReference::name() const { return lastPart(path_); }

CloudStorageReference CloudStorageReference::child(std::string_view path) const {
    // Validity is inherited: a child of an invalid reference stays invalid however good its own
    // path is. Nothing is reported here; run() answers with the invalid path error once the
    // reference is used.
    bool valid = valid_ && !path.empty() && path.front() != '/';
    if (valid) {
        for (const auto& part : text::split(path, "/")) valid = valid && isPlainPart(part);
    }
    // At the root no slash is put in front. Below it, "photos" and "2024/x.jpg" give
    // "photos/2024/x.jpg". An invalid path is joined as well, so that the error can name it.
    std::string joined = path_.empty() ? std::string(path) : path_ + "/" + std::string(path);
    return CloudStorageReference(std::move(joined), valid);
}

void CloudStorageReference::writeToFile(const std::string& localPath, FileCompletion completion) const {
    auto [error, latency] = CloudStorage::storage().state_->run(CloudStorage::Operation::Write, *this, [&](const std::string& root) {
        std::optional<Error> failure;
        // The object is read in full before the local file is touched, so a missing object leaves
        // an existing local file as it was.
        auto data = FileManager::readData(objectFile(root, path_));
        if (!data) return std::optional<Error>(notFound(path_));
        std::string reason;
        if (!FileManager::writeData(localPath, *data, &reason)) failure = unknown(reason);
        return failure;
    });
    std::optional<std::string> written;
    if (!error) written = localPath;
    // The error is captured as "error = error" because a lambda cannot portably capture a
    // structured binding by name.
    detail::deliverOnMain(latency, CloudStorage::storage().inFlightCompletion([completion = std::move(completion), written, error = error] {
        if (completion) completion(written, error);
    }));
}

void CloudStorageReference::putData(const Data& data, const std::optional<CloudStorageMetadata>& metadata,
                                    MetadataCompletion completion) const {
    std::optional<CloudStorageMetadata> answer;
    auto [error, latency] = CloudStorage::storage().state_->run(CloudStorage::Operation::PutData, *this, [&](const std::string& root) {
        auto failure = writeObject(root, path_, data, metadata);
        // Read back from the files, so the answer holds the size and time actually stored rather
        // than the caller's values. It stays empty when the work fails or is skipped.
        if (!failure) answer = readMetadata(root, path_);
        return failure;
    });
    detail::deliverOnMain(latency, CloudStorage::storage().inFlightCompletion([completion = std::move(completion), answer, error = error] {
        if (completion) completion(answer, error);
    }));
}

void CloudStorageReference::putFile(const std::string& localPath, const std::optional<CloudStorageMetadata>& metadata,
                                    MetadataCompletion completion) const {
    std::optional<CloudStorageMetadata> answer;
    auto [error, latency] = CloudStorage::storage().state_->run(CloudStorage::Operation::PutFile, *this, [&](const std::string& root) {
        std::string reason;
        // The local file is read before anything is written, so an unreadable one leaves the
        // stored object unchanged. Since this happens during the call, the caller may change or
        // delete the file as soon as putFile() returns.
        auto data = FileManager::readData(localPath, &reason);
        if (!data) return std::optional<Error>(unknown("cannot read " + localPath + ": " + reason));
        auto failure = writeObject(root, path_, *data, metadata);
        if (!failure) answer = readMetadata(root, path_);
        return failure;
    });
    detail::deliverOnMain(latency, CloudStorage::storage().inFlightCompletion([completion = std::move(completion), answer, error = error] {
        if (completion) completion(answer, error);
    }));
}

void CloudStorageReference::metadata(MetadataCompletion completion) const {
    std::optional<CloudStorageMetadata> answer;
    auto [error, latency] = CloudStorage::storage().state_->run(CloudStorage::Operation::Metadata, *this, [&](const std::string& root) {
        answer = readMetadata(root, path_);
        return answer ? std::nullopt : std::optional<Error>(notFound(path_));
    });
    if (error) answer.reset();
    detail::deliverOnMain(latency, CloudStorage::storage().inFlightCompletion([completion = std::move(completion), answer, error = error] {
        if (completion) completion(answer, error);
    }));
}

void CloudStorageReference::deleteObject(Completion completion) const {
    auto [error, latency] = CloudStorage::storage().state_->run(CloudStorage::Operation::Delete, *this, [&](const std::string& root) {
        std::string file = objectFile(root, path_);
        // Only a file counts as an object: with "photos/a.jpg" stored, deleting "photos" answers
        // not found instead of removing the folder.
        if (!FileManager::isFile(file)) return std::optional<Error>(notFound(path_));
        std::string reason;
        if (!FileManager::removeItem(file, &reason)) return std::optional<Error>(unknown(reason));
        // The result is ignored on purpose, as an object may have no metadata file, and without
        // the object file a leftover one is not read.
        FileManager::removeItem(metadataFile(root, path_));
        return std::optional<Error>();
    });
    detail::deliverOnMain(latency, CloudStorage::storage().inFlightCompletion([completion = std::move(completion), error = error] {
        if (completion) completion(error);
    }));
}

}  // namespace platform
