#include <gtest/gtest.h>

#include <thread>

#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "tests/app/sync/WVSyncFixture.h"

namespace {

class WVSyncManagerTest : public WVSyncFixture {
protected:
    static WVSyncManager& facade() { return WVSyncManager::shareManager(); }
};

TEST_F(WVSyncManagerTest, AnswersEveryHostMemberItselfUntilAHostIsSet) {
    EXPECT_EQ(facade().config(), WVSyncConfig::config());
    auto self = facade().delegate();
    ASSERT_TRUE(self);
    EXPECT_EQ(self.get(), static_cast<WVSyncProtocol*>(&facade()));
    EXPECT_EQ(self->getSyncConfig(), WVSyncConfig::config());
    EXPECT_EQ(self->getDocPath(), "");
    EXPECT_EQ(self->mergeCloudfile(platform::Data::fromString("cloud")), platform::Data{});
    EXPECT_EQ(self->rootNavi(), nullptr);
    // The optional screens fall back to plain ones.
    EXPECT_TRUE(facade().getSyncSignInVC());
    EXPECT_TRUE(facade().getSyncHeaderView());
    EXPECT_TRUE(facade().getSyncUserInfoEditVC());
}

TEST_F(WVSyncManagerTest, OptionalScreensComeFromTheHostWhenItHasThem) {
    facade().setDelegate(syncHost_);
    EXPECT_EQ(facade().delegate(), syncHost_);
    auto fallback = facade().getSyncSignInVC();
    ASSERT_TRUE(fallback);
    syncHost_->signInScreen = platform::ViewController::make<platform::ViewController>();
    EXPECT_EQ(facade().getSyncSignInVC(), syncHost_->signInScreen);
    // A null delegate puts the facade back.
    facade().setDelegate(nullptr);
    EXPECT_EQ(facade().delegate().get(), static_cast<WVSyncProtocol*>(&facade()));
}

// A host whose configuration is its own object.
struct ConfiguringHost : WVSyncProtocol {
    std::shared_ptr<WVSyncConfig> own = std::make_shared<WVSyncConfig>();
    std::shared_ptr<WVSyncConfig> getSyncConfig() override { return own; }
};

TEST_F(WVSyncManagerTest, LoadConfigTakesTheHostsConfigurationAndRunsTheBlockOnTheMainQueue) {
    auto host = std::make_shared<ConfiguringHost>();
    host->own->storagePath = "user_data";
    facade().setDelegate(host);
    int ran = 0;
    facade().loadConfig([&] { ++ran; });
    EXPECT_EQ(ran, 1);  // at once on the main queue
    EXPECT_EQ(facade().config(), host->own);
    facade().loadConfig({});

    bool onMain = false;
    std::thread worker([&] {
        facade().loadConfig([&] {
            ++ran;
            onMain = platform::DispatchQueue::isMain();
        });
    });
    worker.join();
    EXPECT_EQ(ran, 1);
    drain();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(onMain);
}

}  // namespace
