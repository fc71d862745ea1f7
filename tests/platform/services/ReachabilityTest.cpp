#include "platform/services/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

class ReachabilityTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        Reachability::resetForTesting();
        manager = Reachability::manager();
        manager->setReachabilityStatusChangeBlock([this](ReachabilityStatus s) { seen.push_back(s); });
    }
    void TearDown() override {
        Reachability::resetForTesting();
        MainLoopFixture::TearDown();
    }

    std::shared_ptr<Reachability> manager;
    std::vector<ReachabilityStatus> seen;
};

TEST_F(ReachabilityTest, ReportsTheDesktopsWiFiOnceMonitoringStarts) {
    EXPECT_EQ(manager->networkReachabilityStatus(), ReachabilityStatus::Unknown);
    manager->startMonitoring();
    EXPECT_EQ(manager->networkReachabilityStatus(), ReachabilityStatus::Unknown);  // reported on the main queue
    drain();
    EXPECT_EQ(seen, std::vector{ReachabilityStatus::ReachableViaWiFi});
    EXPECT_TRUE(manager->isReachableViaWiFi());
    EXPECT_TRUE(manager->isReachable());
}

TEST_F(ReachabilityTest, InjectedChangesReachMonitoringManagersOnly) {
    manager->startMonitoring();
    auto idle = Reachability::manager();
    drain();
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);  // no change, no report
    drain();
    Reachability::setNetworkStatus(ReachabilityStatus::ReachableViaWWAN);
    drain();
    EXPECT_EQ(seen, (std::vector{ReachabilityStatus::ReachableViaWiFi, ReachabilityStatus::NotReachable,
                                 ReachabilityStatus::ReachableViaWWAN}));
    EXPECT_TRUE(manager->isReachableViaWWAN());
    EXPECT_EQ(idle->networkReachabilityStatus(), ReachabilityStatus::Unknown);
}

TEST_F(ReachabilityTest, AReportQueuedBeforeStopIsNotDelivered) {
    manager->startMonitoring();
    drain();
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    manager->stopMonitoring();
    drain();
    EXPECT_EQ(seen, std::vector{ReachabilityStatus::ReachableViaWiFi});
    EXPECT_TRUE(Reachability::isOffline());
    manager->startMonitoring();
    drain();
    EXPECT_EQ(seen.back(), ReachabilityStatus::NotReachable);
}

TEST_F(ReachabilityTest, TheSharedManagerIsOne) {
    EXPECT_EQ(Reachability::sharedManager(), Reachability::sharedManager());
    EXPECT_NE(Reachability::sharedManager(), Reachability::manager());
}

}  // namespace
