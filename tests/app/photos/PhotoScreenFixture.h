#pragma once
// A headless window whose root screen (Host) presents the photo screens: background work runs inline, the
// stand-in cameras and photo library start afresh with both permissions granted, and settle() lets
// animations and queued work finish and lays the window out.
#include <memory>

#include "app/Tool/Gallery/KMImageManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

template <class Host>
class PhotoScreenFixture : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
        resetServices();
        platform::CaptureDevice::setCameraAuthorizationStatus(platform::AuthorizationStatus::Authorized);
        platform::PhotoLibrary::setAuthorizationStatus(platform::PhotoAuthorizationStatus::Authorized);
        host_ = std::make_shared<Host>();
        platform::setRootViewController(window(), host_);
        drain();
    }
    void TearDown() override {
        platform::setRootViewController(window(), nullptr);
        host_.reset();
        resetServices();
        platform::DispatchQueue::setInlineForTesting(false);
        VeskAppUiFixture::TearDown();
    }
    void settle(double seconds = 0.5) {
        advance(seconds);
        drain();
        advance(0.1);
        drain();
        window()->layoutIfNeeded();
    }

    std::shared_ptr<Host> host_;

private:
    static void resetServices() {
        platform::CaptureDevice::resetForTesting();
        platform::PhotoLibrary::resetForTesting();
        KMImageManager::deallocManager();
    }
};
