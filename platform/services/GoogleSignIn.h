#pragma once
// GoogleSignIn: signing in with a Google account from a screen (the platform's Google sign-in library). It is
// configured with the app's client id; a sign-in answers a user (its id, ID token, access token, name,
// e-mail, and the picture's address at a size when the account has one) or an error, whose code is
// kGoogleSignInErrorCanceled when the person cancels.
//
// The stand-in asks nobody: a test scripts the next answers (an account or an error, and a latency on the run
// loop's clock); without a script the desktop's own account signs in. Answers come on the main queue. A
// sign-in without a client id or without a screen to present from fails with kGoogleSignInErrorNotConfigured.
// Every call is recorded. Thread-safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Error.h"

namespace platform {

class ViewController;

inline constexpr const char* kGoogleSignInErrorDomain = "com.google.GIDSignIn";
inline constexpr int64_t kGoogleSignInErrorUnknown = -1;
inline constexpr int64_t kGoogleSignInErrorNotConfigured = -2;
inline constexpr int64_t kGoogleSignInErrorCanceled = -5;

// An account the stand-in signs in: the user id and the ID token follow from sub.
struct GoogleSignInAccount {
    std::string sub;
    std::string name;
    std::string email;
    bool hasImage = false;
};

struct GoogleUser {
    std::string userID;
    std::string idToken;
    std::string accessToken;
    std::string name;
    std::string email;
    bool hasImage = false;
    // The picture's address at the dimension in points; "" without a picture.
    std::string imageURLWithDimension(int64_t dimension) const;
};

class GoogleSignIn {
public:
    using Completion = std::function<void(const std::optional<GoogleUser>&, const std::optional<Error>&)>;
    struct Script {
        std::optional<GoogleSignInAccount> account;  // none: the error
        std::optional<Error> error = std::nullopt;
        double latency = 0;
    };
    struct Call {
        enum class Kind { SignIn, SignOut } kind = Kind::SignIn;
        std::string clientID;
    };

    static GoogleSignIn& shared();

    void configureWithClientID(std::string clientID);
    std::string clientID() const;
    // Signs in, presented from the screen.
    void signInWithPresentingViewController(const std::shared_ptr<ViewController>& presenter, Completion completion);
    void signOut();

    // The stand-in's controls: the next answers in order; the calls made.
    void scriptNextSignIn(Script script);
    std::vector<Call> calls() const;
    static void resetForTesting();

private:
    GoogleSignIn();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
