#pragma once
// A headless screen with the simulated ad network reset and its full-screen ads shown in windows of their own
// (closed again after each test).
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "tests/support/UiDriverFixture.h"

namespace testsupport {

// A native load answered with neither an ad nor an error.
inline platform::AdScript nativeWithoutAdScript() {
    platform::AdScript s;
    s.nativeWithoutAd = true;
    return s;
}

// A load that fails with this code of the network's domain.
inline platform::AdScript failingScript(int64_t code) {
    platform::AdScript s;
    s.loadError = platform::Error(platform::kAdErrorDomain, code, "Scripted failure.");
    return s;
}

// Writes down a full-screen ad's content events, in order, as "impression", "click", "willPresent",
// "failToPresent:<code>", "willDismiss", "didDismiss".
struct FullScreenEventLog : platform::FullScreenContentDelegate {
    std::vector<std::string> events;
    void adDidRecordImpression(platform::FullScreenAd&) override { events.push_back("impression"); }
    void adDidRecordClick(platform::FullScreenAd&) override { events.push_back("click"); }
    void adWillPresentFullScreenContent(platform::FullScreenAd&) override { events.push_back("willPresent"); }
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& e) override {
        events.push_back("failToPresent:" + std::to_string(e.code));
    }
    void adWillDismissFullScreenContent(platform::FullScreenAd&) override { events.push_back("willDismiss"); }
    void adDidDismissFullScreenContent(platform::FullScreenAd&) override { events.push_back("didDismiss"); }
};

class AdUiFixture : public UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        platform::AdNetwork::resetForTesting();
        platform::Reachability::resetForTesting();
        platform::FullScreenAdView::install();
    }
    void TearDown() override {
        platform::ServiceWindow::dismissAllForTesting();
        platform::AdNetwork::resetForTesting();
        UiDriverFixture::TearDown();
    }
};

}  // namespace testsupport
