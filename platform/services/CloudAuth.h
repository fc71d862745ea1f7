#pragma once
// CloudAuth: the cloud account service (its shared object), through which a person signs in with a Google or
// an Apple account; the cloud storage (CloudStorage.h) keeps each account's files under its user id.
//
// Credentials carry the identity token a provider's sign-in gave: three Base64url parts "header.claims.signature"
// whose middle part is a JSON object of claims ("sub" the account at the provider, "email", "name", for Apple
// "nonce", optionally "exp" in seconds since 1970). makeIdentityToken() builds one, as the providers'
// stand-ins do. The service checks what the real one checks before it signs anybody in:
// - the token reads as claims with a non-empty "sub", and has not expired;
// - a Google credential carries an access token;
// - an Apple credential carries a raw nonce whose SHA-256 (lower-case hex) is the token's "nonce".
// A refused credential answers kCloudAuthErrorInvalidCredential (a missing nonce kCloudAuthErrorMissingNonce);
// without a network (Reachability) a sign-in fails with kCloudAuthErrorNetwork.
//
// The user id is the same for the same provider account on every device (derived from the provider and
// "sub"), so two sandboxes that sign in one account reach one storage folder. The signed-in user is kept in
// the sandbox (Library/Services/CloudAuth.json) and survives a restart. Completions come on the main queue,
// after the scripted latency on the run loop's clock. Thread-safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* kCloudAuthErrorDomain = "CloudAuthErrorDomain";
inline constexpr int64_t kCloudAuthErrorInvalidCredential = 17004;
inline constexpr int64_t kCloudAuthErrorNetwork = 17020;
inline constexpr int64_t kCloudAuthErrorMissingNonce = 17094;
inline constexpr int64_t kCloudAuthErrorInternal = 17999;

inline constexpr const char* kGoogleAuthProviderID = "google.com";
inline constexpr const char* kAppleAuthProviderID = "apple.com";

struct CloudUser {
    std::string uid;
    std::string email;
    std::string displayName;
    std::string providerID;
};

struct CloudAuthCredential {
    std::string providerID;
    std::string idToken;
    std::string accessToken;
    std::string rawNonce;
};

class CloudAuth {
public:
    using SignInCompletion = std::function<void(const std::optional<CloudUser>&, const std::optional<Error>&)>;

    struct SignInScript {
        std::optional<Error> error = std::nullopt;  // none: the credential is checked as usual
        double latency = 0;
    };
    struct Call {
        enum class Kind { SignIn, SignOut } kind = Kind::SignIn;
        std::string providerID;  // sign-ins only
        bool succeeded = false;
    };

    static CloudAuth& auth();

    // The signed-in user; none when nobody is signed in.
    std::optional<CloudUser> currentUser() const;
    // Checks the credential and, when it passes, signs its account in (replacing a user signed in before).
    void signInWithCredential(const CloudAuthCredential& credential, SignInCompletion completion);
    // True when nobody is signed in afterwards; false (with the error) when the sign-out was scripted to fail.
    bool signOut(std::optional<Error>* error = nullptr);

    // credentialWithIDToken:accessToken:
    static CloudAuthCredential googleCredential(std::string idToken, std::string accessToken);
    // credentialWithProviderID:IDToken:rawNonce:
    static CloudAuthCredential oauthCredential(std::string providerID, std::string idToken, std::string rawNonce);

    // An identity token holding the claims (unsigned: the stand-in's providers have no keys).
    static std::string makeIdentityToken(const Dict& claims);
    // The claims of a token; none when it is no token.
    static std::optional<Dict> identityTokenClaims(const std::string& token);

    // The stand-in's controls: the outcome of the next sign-ins, the latency of the others, a failing sign-out.
    void scriptNextSignIn(SignInScript script);
    void setSignInLatency(double seconds);
    void scriptNextSignOutError(Error error);
    std::vector<Call> calls() const;

    // Forgets what is held in memory; the next use reads the current sandbox's stored user again, as a launch.
    static void resetForTesting();

private:
    CloudAuth();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
