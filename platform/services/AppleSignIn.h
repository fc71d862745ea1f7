#pragma once
// AppleSignIn: Sign in with Apple through the system's authentication services. An Apple ID request (the
// scopes asked for and the SHA-256 digest of a nonce) goes to an authorization controller, which tells its
// delegate of an authorization, holding an Apple ID credential (the user, the identity token's bytes, the
// e-mail and the name with its nickname part), or of an error.
//
// The stand-in asks nobody: a test scripts the next answers (an account, one without identity token, another
// kind of credential, or an error, and a latency on the run loop's clock); without a script the desktop's own
// account answers. The identity token carries the request's nonce, as Apple's does. Answers come on the main
// queue, to a delegate held weakly. Thread-safe.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* kAuthorizationErrorDomain = "com.apple.AuthenticationServices.AuthorizationError";
inline constexpr int64_t kAuthorizationErrorUnknown = 1000;
inline constexpr int64_t kAuthorizationErrorCanceled = 1001;
inline constexpr int64_t kAuthorizationErrorFailed = 1004;

inline constexpr const char* kAppleIDScopeFullName = "full_name";
inline constexpr const char* kAppleIDScopeEmail = "email";

struct AppleIDRequest {
    std::vector<std::string> requestedScopes;
    std::string nonce;
};

struct PersonNameComponents {
    std::string givenName;
    std::string familyName;
    std::string nickname;
};

struct AppleIDCredential {
    std::string user;
    std::optional<Data> identityToken;
    std::string email;
    PersonNameComponents fullName;
};

// An answer: an Apple ID credential, or (none) another kind of credential.
struct Authorization {
    std::optional<AppleIDCredential> appleIDCredential;
};

class AuthorizationController;

class AuthorizationControllerDelegate {
public:
    virtual ~AuthorizationControllerDelegate() = default;
    virtual void authorizationControllerDidCompleteWithAuthorization(AuthorizationController& controller,
                                                                    const Authorization& authorization) = 0;
    virtual void authorizationControllerDidCompleteWithError(AuthorizationController& controller,
                                                            const Error& error) = 0;
};

class AuthorizationController : public std::enable_shared_from_this<AuthorizationController> {
public:
    explicit AuthorizationController(std::vector<AppleIDRequest> requests) : requests_(std::move(requests)) {}
    const std::vector<AppleIDRequest>& requests() const { return requests_; }
    void setDelegate(std::weak_ptr<AuthorizationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Asks for the authorization; the delegate hears of it on the main queue (the controller is kept until then).
    void performRequests();

private:
    std::vector<AppleIDRequest> requests_;
    std::weak_ptr<AuthorizationControllerDelegate> delegate_;
};

class AppleSignIn {
public:
    struct Account {
        std::string sub;
        std::string email;
        PersonNameComponents name;
    };
    struct Script {
        std::optional<Account> account;  // none: the error
        std::optional<Error> error = std::nullopt;
        bool withoutIdentityToken = false;
        bool otherCredentialKind = false;
        double latency = 0;
    };

    static AppleSignIn& shared();
    // createRequest of the Apple ID provider.
    static AppleIDRequest createRequest() { return {}; }

    // The stand-in's controls: the next answers in order; the requests performed.
    void scriptNextAuthorization(Script script);
    std::vector<AppleIDRequest> performedRequests() const;
    static void resetForTesting();

private:
    friend class AuthorizationController;
    AppleSignIn();
    Script nextScript(const AppleIDRequest& request);
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
