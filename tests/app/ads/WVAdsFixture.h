#pragma once
// The ad library under test: the remote-settings fixture with the packaged ad-unit and ad-class tables of
// the build's app bundle copied into its package, a first window on the main screen (where the volume view
// goes), and a fresh audio session, device volume, class registry entries and init manager.
#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "platform/ui/Window.h"
#include "tests/app/remote/WVRemoteFixture.h"

class WVAdsFixture : public WVRemoteFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static WVAdCommManager& hub() { return WVAdCommManager::shareAdManger(); }
    // Registers a class by name for this test; removed again at the end.
    template <class T>
    void registerClass(const std::string& name);

    std::shared_ptr<platform::Window> window_;
    std::vector<std::string> registered_;
};

#include "platform/foundation/ClassRegistry.h"

template <class T>
void WVAdsFixture::registerClass(const std::string& name) {
    platform::ClassRegistry::shared().add<T>(name);
    registered_.push_back(name);
}
