/*
 * Answers sign-in requests from a queue of scripted outcomes, falling back to one built-in account
 * when the queue is empty. A sign-in records itself and picks its outcome under the state's mutex,
 * then builds the user or the error from its own copy once the lock is released, and hands the
 * result over for delivery on the main queue. The client id and the scripts are read at the moment
 * of the call, so both have to be set before the sign-in they are meant for.
 */
#include "platform/services/GoogleSignIn.h"

#include <deque>
#include <mutex>

#include "platform/services/CloudAuth.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

const GoogleSignInAccount& desktopAccount() {
    static const GoogleSignInAccount account{"desktop", "Desktop Person", "desktop@vesk.example", false};
    return account;
}

}  // namespace

std::string GoogleUser::imageURLWithDimension(int64_t dimension) const {
    // An account without a picture gives "" at any dimension. With one, user id "google-desktop"
    // and dimension 96 give an address ending in "google-desktop?sz=96".
    if (!hasImage) return "";
    return "https://accounts.example/photo/" + userID + "?sz=" + std::to_string(dimension);
}

struct GoogleSignIn::State {
    mutable std::mutex mutex;
    std::string clientID;
    std::deque<Script> scripts;
    std::vector<Call> calls;
};

GoogleSignIn::GoogleSignIn() : state_(std::make_shared<State>()) {}

GoogleSignIn& GoogleSignIn::shared() {
    // Created on first use and never deleted, so it still exists while other statics are being
    // destroyed.
    static GoogleSignIn* instance = new GoogleSignIn;
    return *instance;
}

void GoogleSignIn::resetForTesting() {
    // The state is emptied in place. A sign-in answer already on its way carries its own copies
    // and is not withdrawn.
    auto& s = *shared().state_;
    std::lock_guard lock(s.mutex);
    s.clientID.clear();
    s.scripts.clear();
    s.calls.clear();
}

void GoogleSignIn::configureWithClientID(std::string clientID) {
    std::lock_guard lock(state_->mutex);
    state_->clientID = std::move(clientID);
}

std::string GoogleSignIn::clientID() const {
    std::lock_guard lock(state_->mutex);
    return state_->clientID;
}

void GoogleSignIn::signInWithPresentingViewController(const std::shared_ptr<ViewController>& presenter,
                                                     Completion completion) {
    Script script{desktopAccount()};
    {
        std::lock_guard lock(state_->mutex);
        state_->calls.push_back({Call::Kind::SignIn, state_->clientID});
        if (!state_->scripts.empty()) {
            script = state_->scripts.front();
            state_->scripts.pop_front();
        }
        // Checked after a script has been taken, so a sign-in that fails here still uses up the
        // front one: with two queued, one is left for the next call.
        if (state_->clientID.empty() || !presenter) {
            script = Script{std::nullopt,
                            Error(kGoogleSignInErrorDomain, kGoogleSignInErrorNotConfigured, "no client id or screen"),
                            0};
        }
    }
    std::optional<GoogleUser> user;
    std::optional<Error> error = script.error;
    // A scripted error wins over a scripted account, so the completion gets one or the other and
    // never both. A sub of "desktop" becomes user id "google-desktop" and access token
    // "access-desktop".
    if (script.account && !error) {
        const auto& a = *script.account;
        user = GoogleUser{"google-" + a.sub,
                          CloudAuth::makeIdentityToken(Dict{{"sub", Value(a.sub)}, {"email", Value(a.email)},
                                                            {"name", Value(a.name)}}),
                          "access-" + a.sub,
                          a.name,
                          a.email,
                          a.hasImage};
    } else if (!error) {
        // A script with neither account nor error would leave the completion with nothing to go
        // on, so it becomes an unknown error.
        error = Error(kGoogleSignInErrorDomain, kGoogleSignInErrorUnknown, "no account");
    }
    detail::deliverOnMain(script.latency, [completion = std::move(completion), user, error] {
        if (completion) completion(user, error);
    });
}

void GoogleSignIn::signOut() {
    std::lock_guard lock(state_->mutex);
    // Only the record changes: the client id stays configured, and the next sign-in needs no new
    // setup.
    state_->calls.push_back({Call::Kind::SignOut, state_->clientID});
}

void GoogleSignIn::scriptNextSignIn(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->scripts.push_back(std::move(script));
}

std::vector<GoogleSignIn::Call> GoogleSignIn::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

}  // namespace platform
