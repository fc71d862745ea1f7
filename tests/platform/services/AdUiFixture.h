#pragma once
// A headless screen with the simulated ad network reset and its full-screen ads shown in windows of their own
// (closed again after each test).
#include "platform/services/AdNetwork.h"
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
