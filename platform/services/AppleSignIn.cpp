#include "platform/services/AppleSignIn.h"

#include <deque>
#include <mutex>

#include "platform/services/CloudAuth.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

struct AppleSignIn::State {
    mutable std::mutex mutex;
    std::deque<Script> scripts;
    std::vector<AppleIDRequest> performed;
};

AppleSignIn::AppleSignIn() : state_(std::make_shared<State>()) {}

AppleSignIn& AppleSignIn::shared() {
    static AppleSignIn* instance = new AppleSignIn;
    return *instance;
}

void AppleSignIn::resetForTesting() {
    auto& s = *shared().state_;
    std::lock_guard lock(s.mutex);
    s.scripts.clear();
    s.performed.clear();
}

void AppleSignIn::scriptNextAuthorization(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->scripts.push_back(std::move(script));
}

std::vector<AppleIDRequest> AppleSignIn::performedRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->performed;
}

AppleSignIn::Script AppleSignIn::nextScript(const AppleIDRequest& request) {
    std::lock_guard lock(state_->mutex);
    state_->performed.push_back(request);
    if (state_->scripts.empty()) return Script{Account{"desktop", "desktop@vesk.example", {"Desktop", "Person", ""}}};
    Script script = state_->scripts.front();
    state_->scripts.pop_front();
    return script;
}

void AuthorizationController::performRequests() {
    const AppleIDRequest request = requests_.empty() ? AppleIDRequest{} : requests_.front();
    const AppleSignIn::Script script = AppleSignIn::shared().nextScript(request);
    std::optional<Error> error = script.error;
    Authorization authorization;
    if (!error && script.account && !script.otherCredentialKind) {
        const auto& a = *script.account;
        AppleIDCredential credential{"apple-" + a.sub, std::nullopt, a.email, a.name};
        if (!script.withoutIdentityToken) {
            credential.identityToken = Data::fromString(CloudAuth::makeIdentityToken(
                Dict{{"sub", Value(a.sub)}, {"email", Value(a.email)}, {"nonce", Value(request.nonce)}}));
        }
        authorization.appleIDCredential = std::move(credential);
    } else if (!error && !script.account) {
        error = Error(kAuthorizationErrorDomain, kAuthorizationErrorUnknown, "no account");
    }
    detail::deliverOnMain(script.latency, [self = shared_from_this(), authorization, error] {
        auto delegate = self->delegate_.lock();
        if (!delegate) return;
        if (error) delegate->authorizationControllerDidCompleteWithError(*self, *error);
        else delegate->authorizationControllerDidCompleteWithAuthorization(*self, authorization);
    });
}

}  // namespace platform
