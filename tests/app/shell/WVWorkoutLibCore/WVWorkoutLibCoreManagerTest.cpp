/*
 * Checks what the shared workout manager reports about the network, the chosen video type and its
 * host. The network tests set the device's status on the platform's reachability class and then
 * drain the main queue, because the manager's number moves when the queued report runs. The video
 * type tests write through the manager or straight into the user defaults and read the choice
 * back. The host tests change or release the fixture's host_ and look at what the manager still
 * answers.
 */
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "tests/app/shell/WVWorkoutLibCore/WVWorkoutLibCoreFixture.h"

namespace {

using platform::ReachabilityStatus;

class WVWorkoutLibCoreManagerTest : public WVWorkoutLibCoreFixture {};

struct NetworkCase {
    ReachabilityStatus device;
    int64_t status;
};

class WVNetworkStatusTest : public WVWorkoutLibCoreFixture, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(WVNetworkStatusTest, FollowsTheDeviceOnceTheMonitorReported) {
    platform::Reachability::setNetworkStatus(GetParam().device);
    // The monitor's first report comes through the main queue.
    EXPECT_EQ(manager().networkStatus(), 0);
    // The Unknown row expects 0 on both sides of this drain; the other rows show the step itself,
    // for example WiFi going from 0 to 2.
    drain();
    EXPECT_EQ(manager().networkStatus(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Statuses, WVNetworkStatusTest,
                         ::testing::Values(NetworkCase{ReachabilityStatus::NotReachable, 1},
                                           NetworkCase{ReachabilityStatus::ReachableViaWiFi, 2},
                                           NetworkCase{ReachabilityStatus::ReachableViaWWAN, 3},
                                           NetworkCase{ReachabilityStatus::Unknown, 0}));

TEST_F(WVWorkoutLibCoreManagerTest, NetworkStatusChangesWithTheDevice) {
    // Delivers the starting status first, 2 for WiFi, so the numbers that follow are changes and
    // not the first report.
    drain();
    ASSERT_EQ(manager().networkStatus(), 2);
    platform::Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    drain();
    EXPECT_EQ(manager().networkStatus(), 1);
    platform::Reachability::setNetworkStatus(ReachabilityStatus::ReachableViaWWAN);
    drain();
    EXPECT_EQ(manager().networkStatus(), 3);
    EXPECT_EQ(manager().reachability()->netWorkingManager(), platform::Reachability::sharedManager());
}

TEST_F(WVWorkoutLibCoreManagerTest, TheReachabilityHandlerDoesNotKeepItsMonitor) {
    auto monitor = std::make_shared<WVNetReachability>();
    monitor->observeNetWorking();
    std::weak_ptr<WVNetReachability> held = monitor;
    // If the handler registered by observeNetWorking held a strong reference, the monitor would
    // outlive this reset and the weak pointer would not expire.
    monitor.reset();
    EXPECT_TRUE(held.expired());
    // A report for the monitor that is gone finds nothing to update.
    platform::Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    // No expectation follows: the test passes when delivering the report without its monitor does
    // no harm.
    drain();
}

struct VideoTypeCase {
    // Empty leaves the default unwritten, so that row reads the answer for a missing key: type 0,
    // no live person.
    std::optional<int64_t> stored;
    int64_t type;
    bool livePerson;
};

class WVVideoTypeTest : public WVWorkoutLibCoreFixture, public ::testing::WithParamInterface<VideoTypeCase> {};

TEST_P(WVVideoTypeTest, ReadsTheStoredChoice) {
    if (GetParam().stored) manager().setUserSelectVideoType(*GetParam().stored);
    EXPECT_EQ(manager().getUserSelectVideoType(), GetParam().type);
    EXPECT_EQ(manager().isSelectVideoLivePerson(), GetParam().livePerson);
}

// Types 1 and 2 count as live person. 3 and 4 are stored and read back just the same but do not.
INSTANTIATE_TEST_SUITE_P(Types, WVVideoTypeTest,
                         ::testing::Values(VideoTypeCase{std::nullopt, 0, false}, VideoTypeCase{1, 1, true},
                                           VideoTypeCase{2, 2, true}, VideoTypeCase{3, 3, false},
                                           VideoTypeCase{4, 4, false}));

TEST_F(WVWorkoutLibCoreManagerTest, TheVideoTypeIsKeptInTheUserDefaults) {
    manager().setUserSelectVideoType(2);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey("kUserVideoType"), 2);
    // Written as text and past the manager, so reading 3 shows that the getter converts the stored
    // value and does not answer from a remembered 2.
    platform::UserDefaults::standardUserDefaults().setObject("kUserVideoType", platform::Value("3"));
    EXPECT_EQ(manager().getUserSelectVideoType(), 3);
}

TEST_F(WVWorkoutLibCoreManagerTest, ConfigIsAlwaysTheHostsAnswer) {
    host_->config = WVWorkoutLibCoreConfig::config();
    auto other = std::make_shared<WVWorkoutLibCoreConfig>();
    // The host already answers with the shared config, so a different object handed to the manager
    // must not show up in config().
    manager().setConfig(other);
    EXPECT_EQ(manager().config(), WVWorkoutLibCoreConfig::config());

    host_->config = nullptr;  // a host that leaves the look to the libraries
    EXPECT_EQ(manager().config(), nullptr);
}

TEST_F(WVWorkoutLibCoreManagerTest, TheHostIsNotRetained) {
    EXPECT_EQ(manager().wv_coreDelegate(), host_);
    host_->config = WVWorkoutLibCoreConfig::config();
    // Drops the fixture's own reference. The delegate turning null shows the manager adds none,
    // and the config set a line earlier goes with the host.
    host_.reset();
    EXPECT_EQ(manager().wv_coreDelegate(), nullptr);
    EXPECT_EQ(manager().config(), nullptr);
    EXPECT_EQ(manager().wv_workoutBaseDelegate(), nullptr);
}

}  // namespace
