#include "platform/services/CloudAuth.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/Reachability.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

std::string googleToken(const std::string& sub, const std::string& email = "lifter@example.com") {
    return CloudAuth::makeIdentityToken(Dict{{"sub", Value(sub)}, {"email", Value(email)}, {"name", Value("Lifter")}});
}

std::string appleToken(const std::string& sub, const std::string& nonceHash) {
    return CloudAuth::makeIdentityToken(Dict{{"sub", Value(sub)}, {"nonce", Value(nonceHash)}});
}

class CloudAuthTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        newSandbox();
        Reachability::resetForTesting();
        CloudAuth::resetForTesting();
    }
    void TearDown() override {
        CloudAuth::resetForTesting();
        Reachability::resetForTesting();
        sandbox_.reset();
        MainLoopFixture::TearDown();
    }

    struct Answer {
        std::optional<CloudUser> user;
        std::optional<Error> error;
        bool onMain = false;
    };
    // Starts a sign-in; the answer fills in when the main queue delivers it.
    std::shared_ptr<std::optional<Answer>> signIn(const CloudAuthCredential& credential) {
        auto answer = std::make_shared<std::optional<Answer>>();
        CloudAuth::auth().signInWithCredential(credential,
                                               [answer](const std::optional<CloudUser>& u, const std::optional<Error>& e) {
                                                   *answer = Answer{u, e, DispatchQueue::isMain()};
                                               });
        return answer;
    }
    Answer signInNow(const CloudAuthCredential& credential) {
        auto answer = signIn(credential);
        drain();
        EXPECT_TRUE(answer->has_value());
        return answer->value_or(Answer{});
    }

    // Another device: the old sandbox goes first, since its end clears the current one.
    void newSandbox() {
        sandbox_.reset();
        sandbox_ = std::make_unique<testsupport::CurrentSandbox>();
    }

    std::unique_ptr<testsupport::CurrentSandbox> sandbox_;
};

TEST_F(CloudAuthTest, GoogleSignInGivesAStableUserPerAccount) {
    Answer first = signInNow(CloudAuth::googleCredential(googleToken("g-1"), "access"));
    ASSERT_TRUE(first.user) << (first.error ? first.error->description() : "");
    EXPECT_TRUE(first.onMain);
    EXPECT_FALSE(first.user->uid.empty());
    EXPECT_EQ(first.user->email, "lifter@example.com");
    EXPECT_EQ(first.user->displayName, "Lifter");
    ASSERT_TRUE(CloudAuth::auth().currentUser());
    EXPECT_EQ(CloudAuth::auth().currentUser()->uid, first.user->uid);

    EXPECT_TRUE(CloudAuth::auth().signOut());
    EXPECT_FALSE(CloudAuth::auth().currentUser());

    // Another sandbox (a second device) signing in the same account meets the same user id.
    newSandbox();
    Answer again = signInNow(CloudAuth::googleCredential(googleToken("g-1", "other@example.com"), "access2"));
    ASSERT_TRUE(again.user);
    EXPECT_EQ(again.user->uid, first.user->uid);

    Answer other = signInNow(CloudAuth::googleCredential(googleToken("g-2"), "access"));
    ASSERT_TRUE(other.user);
    EXPECT_NE(other.user->uid, first.user->uid);
    EXPECT_EQ(CloudAuth::auth().currentUser()->uid, other.user->uid);
}

TEST_F(CloudAuthTest, AppleCredentialWithItsNonceSignsIn) {
    Answer answer =
        signInNow(CloudAuth::oauthCredential(kAppleAuthProviderID, appleToken("a-1", Crypto::sha256Hex("raw")), "raw"));
    ASSERT_TRUE(answer.user) << (answer.error ? answer.error->description() : "");
    EXPECT_EQ(answer.user->providerID, kAppleAuthProviderID);
    // The same account at another provider is another user.
    Answer google = signInNow(CloudAuth::googleCredential(googleToken("a-1"), "access"));
    ASSERT_TRUE(google.user);
    EXPECT_NE(google.user->uid, answer.user->uid);
}

struct RefusedCase {
    const char* name;
    CloudAuthCredential credential;
    int64_t code;
};

class CloudAuthRefusalTest : public CloudAuthTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CloudAuthRefusalTest, RefusesAndLeavesTheUserSignedInBefore) {
    Answer before = signInNow(CloudAuth::googleCredential(googleToken("keep"), "access"));
    ASSERT_TRUE(before.user);
    Answer answer = signInNow(GetParam().credential);
    EXPECT_FALSE(answer.user);
    ASSERT_TRUE(answer.error);
    EXPECT_TRUE(answer.error->is(kCloudAuthErrorDomain, GetParam().code)) << answer.error->description();
    ASSERT_TRUE(CloudAuth::auth().currentUser());
    EXPECT_EQ(CloudAuth::auth().currentUser()->uid, before.user->uid);
}

INSTANTIATE_TEST_SUITE_P(
    Credentials, CloudAuthRefusalTest,
    ::testing::Values(
        RefusedCase{"AppleNonceOfAnotherRequest",
                    CloudAuth::oauthCredential(kAppleAuthProviderID, appleToken("a", Crypto::sha256Hex("one")), "two"),
                    kCloudAuthErrorInvalidCredential},
        RefusedCase{"AppleRawNonceItselfInTheToken",
                    CloudAuth::oauthCredential(kAppleAuthProviderID, appleToken("a", "raw"), "raw"),
                    kCloudAuthErrorInvalidCredential},
        RefusedCase{"AppleWithoutNonce",
                    CloudAuth::oauthCredential(kAppleAuthProviderID, appleToken("a", Crypto::sha256Hex("")), ""),
                    kCloudAuthErrorMissingNonce},
        RefusedCase{"GoogleWithoutAccessToken", CloudAuth::googleCredential(googleToken("g"), ""),
                    kCloudAuthErrorInvalidCredential},
        RefusedCase{"NoToken", CloudAuth::googleCredential("not a token", "access"), kCloudAuthErrorInvalidCredential},
        RefusedCase{"TokenWithoutAccount",
                    CloudAuth::googleCredential(CloudAuth::makeIdentityToken(Dict{{"email", Value("x@y")}}), "access"),
                    kCloudAuthErrorInvalidCredential},
        RefusedCase{"ExpiredToken",
                    CloudAuth::googleCredential(
                        CloudAuth::makeIdentityToken(Dict{{"sub", Value("g")}, {"exp", Value(int64_t{1000})}}), "access"),
                    kCloudAuthErrorInvalidCredential},
        RefusedCase{"UnknownProvider", CloudAuth::oauthCredential("example.com", googleToken("g"), "raw"),
                    kCloudAuthErrorInvalidCredential}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(CloudAuthTest, SignedInUserSurvivesARestartOfTheSandboxOnly) {
    Answer answer = signInNow(CloudAuth::googleCredential(googleToken("g-1"), "access"));
    ASSERT_TRUE(answer.user);
    CloudAuth::resetForTesting();  // the next launch reads the stored user
    auto user = CloudAuth::auth().currentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->uid, answer.user->uid);
    EXPECT_EQ(user->email, "lifter@example.com");

    newSandbox();
    EXPECT_FALSE(CloudAuth::auth().currentUser());

    // A sign-out is kept as well.
    newSandbox();
    ASSERT_TRUE(signInNow(CloudAuth::googleCredential(googleToken("g-1"), "access")).user);
    EXPECT_TRUE(CloudAuth::auth().signOut());
    CloudAuth::resetForTesting();
    EXPECT_FALSE(CloudAuth::auth().currentUser());
}

TEST_F(CloudAuthTest, ScriptedFailureAndLatencyArriveOnTheManualClock) {
    CloudAuth::auth().scriptNextSignIn({Error(kCloudAuthErrorDomain, kCloudAuthErrorInternal, "down"), 2.0});
    auto failed = signIn(CloudAuth::googleCredential(googleToken("g"), "access"));
    advance(1.5);
    EXPECT_FALSE(failed->has_value());
    advance(0.5);
    ASSERT_TRUE(failed->has_value());
    EXPECT_TRUE((*failed)->onMain);
    ASSERT_TRUE((*failed)->error);
    EXPECT_EQ((*failed)->error->code, kCloudAuthErrorInternal);
    EXPECT_FALSE(CloudAuth::auth().currentUser());

    // The user is there when the late answer arrives, not before.
    CloudAuth::auth().setSignInLatency(1.0);
    auto late = signIn(CloudAuth::googleCredential(googleToken("g"), "access"));
    advance(0.5);
    EXPECT_FALSE(CloudAuth::auth().currentUser());
    advance(0.5);
    ASSERT_TRUE(late->has_value());
    EXPECT_TRUE((*late)->user);
    EXPECT_TRUE(CloudAuth::auth().currentUser());

    CloudAuth::auth().setSignInLatency(0);
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    Answer offline = signInNow(CloudAuth::googleCredential(googleToken("g"), "access"));
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, kCloudAuthErrorNetwork);

    CloudAuth::auth().scriptNextSignOutError(Error(kCloudAuthErrorDomain, kCloudAuthErrorInternal, "keychain"));
    std::optional<Error> error;
    EXPECT_FALSE(CloudAuth::auth().signOut(&error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(CloudAuth::auth().currentUser());

    auto calls = CloudAuth::auth().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_FALSE(calls[0].succeeded);
    EXPECT_TRUE(calls[1].succeeded);
    EXPECT_EQ(calls[1].providerID, kGoogleAuthProviderID);
    EXPECT_EQ(calls[3].kind, CloudAuth::Call::Kind::SignOut);
}

}  // namespace
