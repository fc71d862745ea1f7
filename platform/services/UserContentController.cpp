#include "platform/services/UserContentController.h"

#include <algorithm>
#include <charconv>

#include "platform/foundation/Log.h"

namespace platform {

SecurityOrigin SecurityOrigin::ofURL(const std::string& url) {
    SecurityOrigin origin;
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return origin;
    origin.protocol = url.substr(0, schemeEnd);
    std::transform(origin.protocol.begin(), origin.protocol.end(), origin.protocol.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto rest = url.substr(schemeEnd + 3);
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    auto colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        int64_t port = 0;
        auto digits = authority.substr(colon + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (ec == std::errc() && end == digits.data() + digits.size()) origin.port = port;
        authority = authority.substr(0, colon);
    }
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    origin.host = authority;
    return origin;
}

void UserContentController::addUserScript(UserScript script) { scripts_.push_back(std::move(script)); }

bool UserContentController::addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
    if (!handler) return false;
    if (handlerForName(name)) {
        Log::error("A script message handler named \"" + name + "\" is already added.");
        return false;
    }
    handlers_.emplace_back(name, std::move(handler));
    return true;
}

void UserContentController::removeScriptMessageHandlerForName(const std::string& name) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == name; });
}

std::shared_ptr<ScriptMessageHandler> UserContentController::handlerForName(const std::string& name) const {
    for (const auto& [n, handler] : handlers_) {
        if (n == name) return handler;
    }
    return nullptr;
}

std::vector<std::string> UserContentController::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& entry : handlers_) names.push_back(entry.first);
    return names;
}

bool UserContentController::deliver(const ScriptMessage& message) {
    auto handler = handlerForName(message.name);
    if (!handler) return false;
    auto keep = weak_from_this().lock();
    handler->userContentControllerDidReceiveScriptMessage(*this, message);
    return true;
}

}  // namespace platform
