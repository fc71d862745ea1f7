#include "platform/services/URLOpener.h"

#include <map>
#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextCase.h"

namespace platform {

namespace {

struct OpenerState {
    std::mutex mutex;
    std::map<std::string, bool> schemes;
    std::vector<std::string> opened;

    void reset() {
        schemes = {{"http", true}, {"https", true}, {"mailto", true}, {"itms-apps", true}, {"app-settings", true}};
        opened.clear();
    }
};

OpenerState& state() {
    static auto* s = [] {
        auto* o = new OpenerState;
        o->reset();
        return o;
    }();
    return *s;
}

// The scheme before ":", lower case; empty when the text has none (or it is not a scheme's characters).
std::string schemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
    }
    return text::lowercase(url.substr(0, colon));
}

}  // namespace

bool URLOpener::canOpenURL(std::string_view url) {
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.schemes.find(scheme);
    return it != s.schemes.end() && it->second;
}

void URLOpener::openURL(const std::string& url, std::function<void(bool)> completion) {
    bool success = canOpenURL(url);
    if (success) {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.opened.push_back(url);
    }
    if (completion) DispatchQueue::main().async([completion, success] { completion(success); });
}

std::vector<std::string> URLOpener::openedURLs() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.opened;
}

void URLOpener::setCanOpenScheme(const std::string& scheme, bool canOpen) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.schemes[text::lowercase(scheme)] = canOpen;
}

void URLOpener::resetForTesting() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.reset();
}

}  // namespace platform
