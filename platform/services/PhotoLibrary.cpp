#include "platform/services/PhotoLibrary.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/detail/PermissionPrompt.h"

namespace platform {

namespace {

struct LibraryState {
    std::mutex mutex;
    std::string folder;
    std::vector<std::weak_ptr<PhotoLibraryChangeObserver>> observers;
    std::map<std::string, CloudDownloadScript> cloud;
};

LibraryState& libraryState() {
    static auto* s = new LibraryState;
    return *s;
}

detail::PermissionPrompt& permission() {
    static auto* p = new detail::PermissionPrompt("PhotoAuthorization", 3, 2, 4);
    return *p;
}

}  // namespace

PhotoLibrary& PhotoLibrary::sharedPhotoLibrary() {
    static auto* library = new PhotoLibrary;
    return *library;
}

PhotoAuthorizationStatus PhotoLibrary::authorizationStatus() {
    return static_cast<PhotoAuthorizationStatus>(permission().status());
}

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorizationStatus)> handler) {
    permission().request([handler](int64_t status) {
        if (handler) handler(static_cast<PhotoAuthorizationStatus>(status));
    });
}

bool PhotoLibrary::canRead() {
    auto status = authorizationStatus();
    return status == PhotoAuthorizationStatus::Authorized || status == PhotoAuthorizationStatus::Limited;
}

void PhotoLibrary::registerChangeObserver(const std::shared_ptr<PhotoLibraryChangeObserver>& observer) {
    if (!observer) return;
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    s.observers.push_back(observer);
}

void PhotoLibrary::unregisterChangeObserver(const PhotoLibraryChangeObserver* observer) {
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.observers, [observer](const auto& weak) {
        auto o = weak.lock();
        return !o || o.get() == observer;
    });
}

void PhotoLibrary::notifyChanged(PhotoLibraryChange change) {
    std::vector<std::weak_ptr<PhotoLibraryChangeObserver>> observers;
    {
        auto& s = libraryState();
        std::lock_guard lock(s.mutex);
        observers = s.observers;
    }
    for (auto& weak : observers) {
        DispatchQueue::global().async([weak, change] {
            if (auto o = weak.lock()) o->photoLibraryDidChange(change);
        });
    }
}

std::string PhotoLibrary::folder() {
    auto& s = libraryState();
    {
        std::lock_guard lock(s.mutex);
        if (!s.folder.empty()) return s.folder;
    }
    return Sandbox::current()->root() + "/PhotoLibrary";
}

void PhotoLibrary::setFolder(std::string path) {
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(path);
}

void PhotoLibrary::setPromptPresenter(std::function<void(std::function<void(bool)>)> presenter) {
    permission().setPresenter(std::move(presenter));
}

void PhotoLibrary::setScriptedAnswer(PhotoAuthorizationStatus answer, double latency) {
    permission().setScriptedAnswer(static_cast<int64_t>(answer), latency);
}

void PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus status) {
    permission().setStatus(static_cast<int64_t>(status));
}

size_t PhotoLibrary::promptCount() { return permission().promptCount(); }

void PhotoLibrary::setInCloud(const std::string& filename, std::optional<CloudDownloadScript> script) {
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    if (script) {
        s.cloud[filename] = *script;
    } else {
        s.cloud.erase(filename);
    }
}

std::optional<CloudDownloadScript> PhotoLibrary::cloudScript(const std::string& filename) {
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    auto it = s.cloud.find(filename);
    if (it == s.cloud.end()) return std::nullopt;
    return it->second;
}

void PhotoLibrary::resetForTesting() {
    permission().resetForTesting();
    auto& s = libraryState();
    std::lock_guard lock(s.mutex);
    s.folder.clear();
    s.observers.clear();
    s.cloud.clear();
}

}  // namespace platform
