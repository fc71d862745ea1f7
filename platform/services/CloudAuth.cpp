/*
 * Signs accounts in and out against checks made in memory, and keeps the current user in a state
 * file of the sandbox. A sign-in decides its outcome at once under the state's mutex, from a
 * scripted error, the network state or the credential's claims, in that order. The user is stored
 * only when the delayed answer arrives on the main queue, just before the completion runs. Methods
 * that read or change the user call load() first, so that a changed sandbox is noticed.
 */
#include "platform/services/CloudAuth.h"

#include <deque>
#include <mutex>
#include <variant>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextSearch.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceStateFile.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

// Swaps the two characters that differ in the URL alphabet and drops the padding, which
// fromBase64Url() works out again from the length.
std::string base64Url(std::string_view bytes) {
    std::string text = Base64::encode(bytes);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '=') continue;
        out.push_back(c == '+' ? '-' : c == '/' ? '_' : c);
    }
    return out;
}

// Restores the standard alphabet and pads to a multiple of four before the strict decoding: "-_8"
// becomes "+/8=". Text that does not decode gives none.
std::optional<std::string> fromBase64Url(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    while (standard.size() % 4 != 0) standard.push_back('=');
    auto data = Base64::decode(standard, Base64::Decoding::Strict);
    if (!data) return std::nullopt;
    return data->toString();
}

// The keys must match those userFromStored() reads, or a stored user is lost at the next load.
Dict userDict(const CloudUser& user) {
    Dict d;
    d.set("uid", user.uid);
    d.set("email", user.email);
    d.set("displayName", user.displayName);
    d.set("providerID", user.providerID);
    return d;
}

std::optional<CloudUser> userFromStored(const Value& stored) {
    const Dict* d = stored.asDict();
    if (!d) return std::nullopt;
    CloudUser user{d->get("uid").stringValue(), d->get("email").stringValue(), d->get("displayName").stringValue(),
                   d->get("providerID").stringValue()};
    // A record without a user id counts as nobody signed in.
    if (user.uid.empty()) return std::nullopt;
    return user;
}

Error refused(int64_t code, std::string text) { return Error(kCloudAuthErrorDomain, code, std::move(text)); }

// The user a credential signs in, or why it is refused.
std::variant<CloudUser, Error> check(const CloudAuthCredential& credential) {
    auto claims = CloudAuth::identityTokenClaims(credential.idToken);
    if (!claims || claims->get("sub").stringValue().empty()) {
        return refused(kCloudAuthErrorInvalidCredential, "The supplied auth credential is malformed or has expired.");
    }
    const Value& expiry = claims->get("exp");
    // "exp" is in seconds and the clock in milliseconds: an "exp" of 1000 is compared as 1000000.
    // A token without a numeric "exp" does not expire here.
    if (expiry.isNumber() && expiry.doubleValue() * 1000.0 < static_cast<double>(Clock::nowMs())) {
        return refused(kCloudAuthErrorInvalidCredential, "The supplied auth credential is malformed or has expired.");
    }
    if (credential.providerID == kGoogleAuthProviderID) {
        if (credential.accessToken.empty()) {
            return refused(kCloudAuthErrorInvalidCredential, "The Google credential has no access token.");
        }
    } else if (credential.providerID == kAppleAuthProviderID) {
        if (credential.rawNonce.empty()) {
            return refused(kCloudAuthErrorMissingNonce, "A nonce must be given with an Apple identity token.");
        }
        // The token carries the hash while the credential carries the raw nonce, so the raw one is
        // hashed before comparing. A token without a "nonce" claim fails here too.
        if (claims->get("nonce").stringValue() != Crypto::sha256Hex(credential.rawNonce)) {
            return refused(kCloudAuthErrorInvalidCredential,
                           "The nonce of the identity token does not match the given nonce.");
        }
    } else {
        return refused(kCloudAuthErrorInvalidCredential, "The provider \"" + credential.providerID + "\" is unknown.");
    }
    std::string sub = claims->get("sub").stringValue();
    // As long as the service's user ids, and the same for one account wherever it signs in.
    CloudUser user;
    // The line break keeps provider and account apart in the hashed text. Changing this text or
    // the length gives every account a new id and so cuts it off from whatever is kept under the
    // old one.
    user.uid = Crypto::sha256Hex(credential.providerID + "\n" + sub).substr(0, 28);
    user.email = claims->get("email").stringValue();
    user.displayName = claims->get("name").stringValue();
    user.providerID = credential.providerID;
    return user;
}

}  // namespace

struct CloudAuth::State {
    mutable std::mutex mutex;
    ServiceStateFile file{"CloudAuth"};
    std::optional<CloudUser> user;
    std::deque<SignInScript> scripts;
    double latency = 0;
    std::optional<Error> signOutError;
    std::vector<Call> calls;

    // Caller holds the mutex.
    void load() {
        // The user in memory is replaced only when the file hands back a stored state; otherwise
        // it stays as it is.
        if (auto stored = file.loadIfSandboxChanged()) user = userFromStored(stored->get("currentUser"));
    }
    void save() const {
        Dict state;
        // With nobody signed in the state is written without this key, which load() reads back as
        // no user.
        if (user) state.set("currentUser", userDict(*user));
        file.write(state);
    }
};

CloudAuth::CloudAuth() : state_(std::make_shared<State>()) {}

CloudAuth& CloudAuth::auth() {
    // Never deleted, so the shared object stays usable while other statics are destroyed at exit.
    static CloudAuth* instance = new CloudAuth;
    return *instance;
}

void CloudAuth::resetForTesting() {
    auto& s = *auth().state_;
    std::lock_guard lock(s.mutex);
    s.file.forget();
    s.user.reset();
    s.scripts.clear();
    s.latency = 0;
    s.signOutError.reset();
    s.calls.clear();
}

std::optional<CloudUser> CloudAuth::currentUser() const {
    std::lock_guard lock(state_->mutex);
    state_->load();
    return state_->user;
}

void CloudAuth::signInWithCredential(const CloudAuthCredential& credential, SignInCompletion completion) {
    std::optional<CloudUser> user;
    std::optional<Error> error;
    double latency = 0;
    {
        std::lock_guard lock(state_->mutex);
        auto& s = *state_;
        s.load();
        latency = s.latency;
        // Each sign-in uses up one script, whose latency replaces the general one even when it is
        // 0. A script without an error changes only the latency: the network and the credential
        // are still checked.
        if (!s.scripts.empty()) {
            latency = s.scripts.front().latency;
            error = s.scripts.front().error;
            s.scripts.pop_front();
        }
        if (!error && Reachability::isOffline()) {
            error = refused(kCloudAuthErrorNetwork, "Network error (such as timeout, interrupted connection or "
                                                    "unreachable host) has occurred.");
        }
        if (!error) {
            auto checked = check(credential);
            if (auto* refusal = std::get_if<Error>(&checked)) {
                error = *refusal;
            } else {
                user = std::get<CloudUser>(checked);
            }
        }
        // Recorded when the call is made, so calls() can list a successful sign-in before
        // currentUser() returns its user.
        s.calls.push_back({Call::Kind::SignIn, credential.providerID, !error});
    }
    // The account is signed in when the answer arrives, as the service sets its current user right before it.
    std::weak_ptr<State> weak = state_;
    detail::deliverOnMain(latency, [weak, user, error, completion = std::move(completion)] {
        // A refused sign-in has no user and skips this block, so whoever was signed in before
        // stays signed in.
        if (auto s = weak.lock(); s && user) {
            std::lock_guard lock(s->mutex);
            s->load();
            s->user = user;
            s->save();
        }
        // Runs after the lock is released, because a completion may well call currentUser() or
        // signOut(), which take the same non-recursive mutex.
        if (completion) completion(user, error);
    });
}

bool CloudAuth::signOut(std::optional<Error>* error) {
    std::lock_guard lock(state_->mutex);
    auto& s = *state_;
    s.load();
    // A scripted error is used up by one call and leaves the user signed in, so a second signOut()
    // goes through.
    if (s.signOutError) {
        if (error) *error = s.signOutError;
        s.signOutError.reset();
        s.calls.push_back({Call::Kind::SignOut, "", false});
        return false;
    }
    s.user.reset();
    s.save();
    s.calls.push_back({Call::Kind::SignOut, "", true});
    if (error) error->reset();
    return true;
}

CloudAuthCredential CloudAuth::googleCredential(std::string idToken, std::string accessToken) {
    return {kGoogleAuthProviderID, std::move(idToken), std::move(accessToken), ""};
}

// Leaves the access token empty, so check() refuses a credential built here with the Google
// provider id; googleCredential() is the way to make one.
CloudAuthCredential CloudAuth::oauthCredential(std::string providerID, std::string idToken, std::string rawNonce) {
    return {std::move(providerID), std::move(idToken), "", std::move(rawNonce)};
}

std::string CloudAuth::makeIdentityToken(const Dict& claims) {
    // The final dot leaves an empty signature part, which identityTokenClaims() needs to count
    // three parts.
    return base64Url(R"({"alg":"none","typ":"JWT"})") + "." + base64Url(Json::toText(Value(claims))) + ".";
}

std::optional<Dict> CloudAuth::identityTokenClaims(const std::string& token) {
    auto parts = text::split(token, ".");
    if (parts.size() != 3) return std::nullopt;
    auto payload = fromBase64Url(parts[1]);
    if (!payload) return std::nullopt;
    return Json::dictFromText(*payload);
}

void CloudAuth::scriptNextSignIn(SignInScript script) {
    std::lock_guard lock(state_->mutex);
    // Scripts queue up and are taken in the order given, one for each sign-in.
    state_->scripts.push_back(std::move(script));
}

void CloudAuth::setSignInLatency(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->latency = seconds;
}

void CloudAuth::scriptNextSignOutError(Error error) {
    std::lock_guard lock(state_->mutex);
    // There is a single slot: a second error set before the next sign-out replaces the first.
    state_->signOutError = std::move(error);
}

std::vector<CloudAuth::Call> CloudAuth::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

}  // namespace platform
