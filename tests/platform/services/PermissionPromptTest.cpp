// The camera and photo-library permissions: asked once, answered on a background queue, kept in the sandbox.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PhotoLibrary.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// One permission, seen through its service's own calls; statuses as the platform numbers them.
struct Permission {
    const char* name;
    std::function<int()> status;
    std::function<void(std::function<void(bool granted)>)> request;
    std::function<void(int answer, double latency)> script;
    std::function<void(int)> setStatus;
    std::function<size_t()> prompts;
    std::function<void()> reset;
};

const Permission kCamera{
    "camera",
    [] { return static_cast<int>(CaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)); },
    [](std::function<void(bool)> done) { CaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, done); },
    [](int a, double l) { CaptureDevice::setScriptedCameraAnswer(static_cast<AuthorizationStatus>(a), l); },
    [](int s) { CaptureDevice::setCameraAuthorizationStatus(static_cast<AuthorizationStatus>(s)); },
    [] { return CaptureDevice::cameraPromptCount(); },
    [] { CaptureDevice::resetForTesting(); },
};

const Permission kPhotos{
    "photos",
    [] { return static_cast<int>(PhotoLibrary::authorizationStatus()); },
    [](std::function<void(bool)> done) {
        PhotoLibrary::requestAuthorization([done](PhotoAuthorizationStatus s) {
            done(s == PhotoAuthorizationStatus::Authorized);
        });
    },
    [](int a, double l) { PhotoLibrary::setScriptedAnswer(static_cast<PhotoAuthorizationStatus>(a), l); },
    [](int s) { PhotoLibrary::setAuthorizationStatus(static_cast<PhotoAuthorizationStatus>(s)); },
    [] { return PhotoLibrary::promptCount(); },
    [] { PhotoLibrary::resetForTesting(); },
};

class PermissionTest : public testsupport::MainLoopFixture, public ::testing::WithParamInterface<Permission> {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        GetParam().reset();
    }
    void TearDown() override {
        GetParam().reset();
        MainLoopFixture::TearDown();
    }

    // Requests and waits for the answer; it must come off the main thread.
    bool request() {
        std::atomic<int> granted{-1};
        std::atomic<bool> onMain{true};
        GetParam().request([&](bool g) {
            onMain = RunLoop::isMainThread();
            granted = g ? 1 : 0;
        });
        EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return granted >= 0; }));
        EXPECT_FALSE(onMain);
        return granted == 1;
    }

    testsupport::CurrentSandbox sandbox;
};

TEST_P(PermissionTest, TheUserIsAskedOnceAndTheAnswerIsKeptBetweenLaunches) {
    const auto& p = GetParam();
    EXPECT_EQ(p.status(), 0);
    p.script(3, 0);
    EXPECT_TRUE(request());
    EXPECT_TRUE(request());
    EXPECT_EQ(p.prompts(), 1u);
    p.reset();  // a new launch
    EXPECT_EQ(p.status(), 3);
}

TEST_P(PermissionTest, ARefusedOrRestrictedPermissionAnswersAtOnceWithoutAPrompt) {
    const auto& p = GetParam();
    for (int status : {1, 2}) {
        p.setStatus(status);
        EXPECT_FALSE(request());
        EXPECT_EQ(p.status(), status);
    }
    EXPECT_EQ(p.prompts(), 0u);
}

TEST_P(PermissionTest, TheAnswerWaitsForTheUserAndConcurrentRequestsShareThePrompt) {
    const auto& p = GetParam();
    p.script(2, 5);
    std::atomic<int> answers{0};
    for (int i = 0; i < 2; ++i) {
        p.request([&](bool granted) {
            EXPECT_FALSE(granted);
            ++answers;
        });
    }
    advance(4.9);
    EXPECT_EQ(p.status(), 0);
    advance(0.1);
    EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return answers == 2; }));
    EXPECT_EQ(p.status(), 2);
    EXPECT_EQ(p.prompts(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Services, PermissionTest, ::testing::Values(kCamera, kPhotos),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
