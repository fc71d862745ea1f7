#include "platform/services/DocumentSync.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/foundation/FileManager.h"
#include "platform/services/CloudStorage.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

struct DocumentSync::State {
    mutable std::mutex mutex;
    std::string container;
    bool available = true;
    int failingReads = 0;
    double latency = 0;
    std::weak_ptr<DocumentSyncDelegate> delegate;
    std::vector<Call> calls;

    // The document's file; none for a name or container that is not a plain file name.
    std::optional<std::string> fileOf(const std::string& name) const {
        if (!FileManager::isSafePathComponent(container) || !FileManager::isSafePathComponent(name)) return std::nullopt;
        return (std::filesystem::path(CloudStorage::folder()) / "documents" / container / name).string();
    }
};

namespace {

Error failure(int64_t code, const std::string& text) { return Error(kDocumentSyncErrorDomain, code, text); }

}  // namespace

DocumentSync::DocumentSync() : state_(std::make_shared<State>()) {}

DocumentSync& DocumentSync::shared() {
    static DocumentSync* instance = new DocumentSync;
    return *instance;
}

void DocumentSync::resetForTesting() {
    auto& s = *shared().state_;
    std::lock_guard lock(s.mutex);
    s.container.clear();
    s.available = true;
    s.failingReads = 0;
    s.latency = 0;
    s.delegate.reset();
    s.calls.clear();
}

void DocumentSync::setupiCloudDocumentSyncWithUbiquityContainer(const std::string& container) {
    std::lock_guard lock(state_->mutex);
    state_->container = container;
}

bool DocumentSync::checkCloudAvailability() const {
    std::lock_guard lock(state_->mutex);
    return state_->available && !state_->container.empty();
}

void DocumentSync::retrieveCloudDocumentWithName(const std::string& name, ReadCompletion completion) {
    Data content;
    std::optional<Error> error;
    double latency = 0;
    {
        std::lock_guard lock(state_->mutex);
        latency = state_->latency;
        auto file = state_->fileOf(name);
        if (!state_->available || state_->container.empty()) {
            error = failure(kDocumentSyncErrorUnavailable, "iCloud is not available");
        } else if (!file) {
            error = failure(kDocumentSyncErrorInvalidName, "\"" + name + "\" is no document name");
        } else if (state_->failingReads > 0) {
            --state_->failingReads;
            error = failure(kDocumentSyncErrorReadFailed, "the document could not be read");
        } else if (FileManager::isFile(*file)) {
            std::string why;
            auto read = FileManager::readData(*file, &why);
            if (read) content = std::move(*read);
            else error = failure(kDocumentSyncErrorReadFailed, why);
        }
        state_->calls.push_back({Operation::Read, name, !error});
    }
    detail::deliverOnMain(latency, [completion = std::move(completion), content = std::move(content), error] {
        if (completion) completion(content, error);
    });
}

void DocumentSync::saveAndCloseDocumentWithName(const std::string& name, const Data& content,
                                                SaveCompletion completion) {
    bool saved = false;
    double latency = 0;
    std::weak_ptr<DocumentSyncDelegate> delegate;
    {
        std::lock_guard lock(state_->mutex);
        latency = state_->latency;
        delegate = state_->delegate;
        auto file = state_->fileOf(name);
        if (state_->available && file) saved = FileManager::writeData(*file, content);
        state_->calls.push_back({Operation::Save, name, saved});
    }
    detail::deliverOnMain(latency, [completion = std::move(completion), saved, delegate, name] {
        if (saved) {
            if (auto d = delegate.lock()) d->documentSyncDidChangeDocument(name);
        }
        if (completion) completion(saved);
    });
}

std::vector<std::string> DocumentSync::listCloudFiles() {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    if (FileManager::isSafePathComponent(state_->container)) {
        const auto folder = std::filesystem::path(CloudStorage::folder()) / "documents" / state_->container;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
    }
    state_->calls.push_back({Operation::List, "", true});
    return names;
}

std::optional<Date> DocumentSync::fileModifiedDate(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    auto file = state_->fileOf(name);
    if (!file || !FileManager::isFile(*file)) return std::nullopt;
    return FileManager::modificationDate(*file);
}

void DocumentSync::setDelegate(std::weak_ptr<DocumentSyncDelegate> delegate) {
    std::lock_guard lock(state_->mutex);
    state_->delegate = std::move(delegate);
}

void DocumentSync::setAvailable(bool available) {
    std::lock_guard lock(state_->mutex);
    state_->available = available;
}

void DocumentSync::failNextReads(int count) {
    std::lock_guard lock(state_->mutex);
    state_->failingReads = std::max(0, count);
}

void DocumentSync::setLatency(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->latency = seconds;
}

std::vector<DocumentSync::Call> DocumentSync::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

}  // namespace platform
