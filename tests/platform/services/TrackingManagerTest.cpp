/*
 * Checks how permission to track is asked for, answered and kept, and how the advertising
 * identifier follows it. A test sets a status, a scripted answer or a presenter, and then sends
 * requests. Prompts are shown on the main thread while answers come on a background one, so tests
 * keep the main loop running until the answer is in. The status and the identifier survive
 * resetForTesting, which therefore stands for a new launch and not for a new install.
 */
#include "platform/services/TrackingManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

class TrackingManagerTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        TrackingManager::resetForTesting();
    }
    void TearDown() override {
        TrackingManager::resetForTesting();
        MainLoopFixture::TearDown();
    }

    // Requests and waits for the answer, which comes on a background queue.
    TrackingAuthorizationStatus request() {
        // Minus one marks "no answer yet". Both values are atomic because the callback runs on
        // another thread, and the status is written last, so the thread flag is settled once the
        // loop below ends.
        std::atomic<int> status{-1};
        std::atomic<bool> onMain{true};
        TrackingManager::requestTrackingAuthorization([&](TrackingAuthorizationStatus s) {
            onMain = RunLoop::isMainThread();
            status = static_cast<int>(s);
        });
        // Runs the loop instead of blocking, because a prompt needs the main thread before there
        // can be any answer.
        EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return status >= 0; }));
        EXPECT_FALSE(onMain);
        return static_cast<TrackingAuthorizationStatus>(status.load());
    }

    // As a member it is made before SetUp and destroyed after TearDown, so both resets happen
    // inside the sandbox.
    testsupport::CurrentSandbox sandbox;
};

TEST_F(TrackingManagerTest, TheUserIsAskedOnceAndTheAnswerIsKept) {
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), TrackingAuthorizationStatus::NotDetermined);
    TrackingManager::setScriptedAnswer(TrackingAuthorizationStatus::Authorized);
    EXPECT_EQ(request(), TrackingAuthorizationStatus::Authorized);
    // The second request gets the kept answer; the prompt count below stays at 1.
    EXPECT_EQ(request(), TrackingAuthorizationStatus::Authorized);
    EXPECT_EQ(TrackingManager::promptCount(), 1u);

    TrackingManager::resetForTesting();  // a new launch
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), TrackingAuthorizationStatus::Authorized);
}

TEST_F(TrackingManagerTest, TheAdvertisingIdentifierIsZerosUnlessAuthorised) {
    EXPECT_EQ(AdvertisingIdentifierManager::advertisingIdentifierString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(AdvertisingIdentifierManager::isAdvertisingTrackingEnabled());
    // Sets the status directly, without a prompt, and the identifier changes from zeros to a real
    // value at once.
    TrackingManager::setStatus(TrackingAuthorizationStatus::Authorized);
    std::string id = AdvertisingIdentifierManager::advertisingIdentifierString();
    EXPECT_NE(id, "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(AdvertisingIdentifierManager::isAdvertisingTrackingEnabled());
    TrackingManager::resetForTesting();
    EXPECT_EQ(AdvertisingIdentifierManager::advertisingIdentifierString(), id);  // stable for the install
    // Taking the permission away hides the identifier again, although one was already handed out.
    TrackingManager::setStatus(TrackingAuthorizationStatus::Denied);
    EXPECT_EQ(AdvertisingIdentifierManager::advertisingIdentifierString(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(TrackingManagerTest, APromptScreenAnswersAndConcurrentRequestsShareIt) {
    std::function<void(bool)> answer;
    // Keeps the answer function instead of calling it, so the prompt stays open while both
    // requests are waiting.
    TrackingManager::setPresenter([&](std::function<void(bool)> a) {
        EXPECT_TRUE(RunLoop::isMainThread());
        answer = std::move(a);
    });
    std::atomic<int> answers{0};
    for (int i = 0; i < 2; ++i) {
        TrackingManager::requestTrackingAuthorization([&](TrackingAuthorizationStatus s) {
            EXPECT_EQ(s, TrackingAuthorizationStatus::Denied);
            ++answers;
        });
    }
    drain();
    ASSERT_TRUE(answer);
    EXPECT_EQ(TrackingManager::promptCount(), 1u);
    // One refusal settles both requests: each handler gets Denied, and only one prompt was shown.
    answer(false);
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return answers == 2; }));
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), TrackingAuthorizationStatus::Denied);
}

TEST_F(TrackingManagerTest, ARestrictedDeviceShowsNoPrompt) {
    // Restricted already counts as decided, so the request is answered with it and no prompt is
    // shown.
    TrackingManager::setStatus(TrackingAuthorizationStatus::Restricted);
    EXPECT_EQ(request(), TrackingAuthorizationStatus::Restricted);
    EXPECT_EQ(TrackingManager::promptCount(), 0u);
}

TEST_F(TrackingManagerTest, TheScriptedAnswerWaitsForItsLatency) {
    TrackingManager::setScriptedAnswer(TrackingAuthorizationStatus::Authorized, 3);
    std::atomic<bool> answered{false};
    TrackingManager::requestTrackingAuthorization([&](TrackingAuthorizationStatus) { answered = true; });
    // 2.9 is short of the latency of 3, so the status is still undetermined. The next 0.1 reaches
    // it.
    advance(2.9);
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), TrackingAuthorizationStatus::NotDetermined);
    advance(0.1);
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), TrackingAuthorizationStatus::Authorized);
    // The status changes with the clock, but the handler runs in the background and has to be
    // waited for separately.
    EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return answered.load(); }));
}

}  // namespace
