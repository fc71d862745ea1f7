// The Google and Apple sign-in stand-ins: scripted answers on the main queue, the desktop's account without
// a script, and an Apple identity token that carries the request's nonce.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/services/AppleSignIn.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/ui/ViewController.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// Both sign-in services are reached through shared objects, so scripts, the client id and recorded
// calls would carry over from one test to the next. They are reset on both sides of each test,
// always while the main loop fixture is set up.
class SignInServicesTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        GoogleSignIn::resetForTesting();
        AppleSignIn::resetForTesting();
    }
    void TearDown() override {
        GoogleSignIn::resetForTesting();
        AppleSignIn::resetForTesting();
        MainLoopFixture::TearDown();
    }
};

// The pair one Google callback delivers. Tests hold it in an outer optional, so "no callback yet"
// stays distinct from a callback that carried only a user or only an error.
struct Answer {
    std::optional<GoogleUser> user;
    std::optional<Error> error;
};

TEST_F(SignInServicesTest, GoogleAnswersTheScriptThenTheDesktopAccountAndNeedsAClientId) {
    auto& google = GoogleSignIn::shared();
    auto screen = std::make_shared<ViewController>();
    // Starts one sign-in, moves the clock by the given wait, runs the main queue and returns a
    // copy of what has arrived by then. An empty result means the callback has not run.
    auto signIn = [&](double wait = 0) {
        // An answer later than the wait still arrives: it goes to a place of its own.
        auto answer = std::make_shared<std::optional<Answer>>();
        // The callback holds the shared pointer by value. The scripted answer with a latency of 2
        // comes after this lambda has returned, and a reference to a local would dangle by then.
        google.signInWithPresentingViewController(screen, [answer](const auto& user, const auto& error) {
            *answer = Answer{user, error};
        });
        advance(wait);
        drain();
        return *answer;
    };
    // The reset left no client id, so even an unscripted sign-in ends in an error. The attempt is
    // still recorded and is the first of the four calls counted below.
    EXPECT_EQ(signIn()->error->code, kGoogleSignInErrorNotConfigured) << "no client id";

    google.configureWithClientID("client");
    // The last value is the latency. After 1.9 nothing has come; the further 0.2 makes 2.1, which
    // is past 2, so the answer goes out.
    google.scriptNextSignIn({GoogleSignInAccount{"7", "Gina", "gina@example.com", true}, std::nullopt, 2});
    EXPECT_FALSE(signIn(1.9)) << "the answer waits for its latency";
    advance(0.2);
    // Lets the late answer land before the next script is set, so that it cannot be mixed up with
    // the cancelled sign-in.
    drain();
    google.scriptNextSignIn({std::nullopt, Error(kGoogleSignInErrorDomain, kGoogleSignInErrorCanceled, "")});
    EXPECT_EQ(signIn()->error->code, kGoogleSignInErrorCanceled);

    // Both scripts are used up, so this sign-in falls back to the desktop's account. That account
    // has no picture, and its image address is therefore empty whatever dimension is asked for.
    auto desktop = signIn();
    ASSERT_TRUE(desktop && desktop->user);
    EXPECT_FALSE(desktop->user->hasImage);
    EXPECT_EQ(desktop->user->imageURLWithDimension(150), "");
    // The token has to be readable by the same parser the cloud sign-in offers, and its email
    // claim must agree with the user object.
    auto claims = CloudAuth::identityTokenClaims(desktop->user->idToken);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->get("email").stringValue(), desktop->user->email);
    EXPECT_EQ(google.calls().size(), 4u);
    EXPECT_EQ(google.calls().back().clientID, "client");
}

// Copies each answer, because the delegate methods only receive references.
struct AuthorizationRecorder : AuthorizationControllerDelegate {
    std::optional<Authorization> authorization;
    std::optional<Error> error;
    int answers = 0;
    void authorizationControllerDidCompleteWithAuthorization(AuthorizationController&, const Authorization& a) override {
        authorization = a;
        ++answers;
    }
    void authorizationControllerDidCompleteWithError(AuthorizationController&, const Error& e) override {
        error = e;
        ++answers;
    }
};

TEST_F(SignInServicesTest, AppleAnswersTheDelegateWithATokenCarryingTheRequestsNonce) {
    // Runs one whole request against the given recorder. The local controller stays alive until
    // the drain has delivered the answer, and the caller keeps the recorder alive.
    auto perform = [&](const std::shared_ptr<AuthorizationRecorder>& recorder) {
        auto request = AppleSignIn::createRequest();
        request.requestedScopes = {kAppleIDScopeFullName, kAppleIDScopeEmail};
        request.nonce = "digest-of-the-nonce";
        auto controller = std::make_shared<AuthorizationController>(std::vector<AppleIDRequest>{request});
        controller->setDelegate(recorder);
        controller->performRequests();
        drain();
    };
    // The third part of the name is the nickname, which is why "Ace" is expected in the
    // credential.
    AppleSignIn::shared().scriptNextAuthorization({AppleSignIn::Account{"a-1", "a@example.com", {"A", "B", "Ace"}}});
    auto first = std::make_shared<AuthorizationRecorder>();
    perform(first);
    ASSERT_TRUE(first->authorization && first->authorization->appleIDCredential);
    const auto& credential = *first->authorization->appleIDCredential;
    EXPECT_EQ(credential.fullName.nickname, "Ace");
    ASSERT_TRUE(credential.identityToken);
    // The token is turned into text and parsed; its nonce claim must be the request's value
    // unchanged.
    EXPECT_EQ(CloudAuth::identityTokenClaims(credential.identityToken->toString())->get("nonce").stringValue(),
              "digest-of-the-nonce");

    // Two scripts are queued before either request runs. They are used up in the order they were
    // added: the cancellation first, the other credential kind second.
    AppleSignIn::shared().scriptNextAuthorization(
        {std::nullopt, Error(kAuthorizationErrorDomain, kAuthorizationErrorCanceled, "")});
    AppleSignIn::Script other{AppleSignIn::Account{"a-1", "", {}}};
    // Gives a successful authorization without an Apple ID credential, so success alone does not
    // mean that the credential can be read.
    other.otherCredentialKind = true;
    AppleSignIn::shared().scriptNextAuthorization(other);
    auto cancelled = std::make_shared<AuthorizationRecorder>();
    perform(cancelled);
    EXPECT_EQ(cancelled->error->code, kAuthorizationErrorCanceled);
    auto otherKind = std::make_shared<AuthorizationRecorder>();
    perform(otherKind);
    ASSERT_TRUE(otherKind->authorization);
    EXPECT_FALSE(otherKind->authorization->appleIDCredential);

    // A delegate that is gone hears nothing; the request was still performed.
    {
        // Leaving this block drops the test's references to the recorder and the controller before
        // the queue runs. The drain below then has to cope with a delegate that no longer exists.
        auto gone = std::make_shared<AuthorizationRecorder>();
        auto controller = std::make_shared<AuthorizationController>(std::vector<AppleIDRequest>{AppleIDRequest{}});
        controller->setDelegate(gone);
        controller->performRequests();
    }
    drain();
    // Four requests: the first, the cancelled one, the other kind and the one whose delegate was
    // gone. Entry 0 is the oldest and lists its scopes in the order they were asked for.
    EXPECT_EQ(AppleSignIn::shared().performedRequests().size(), 4u);
    EXPECT_EQ(AppleSignIn::shared().performedRequests()[0].requestedScopes,
              (std::vector<std::string>{"full_name", "email"}));
}

}  // namespace
