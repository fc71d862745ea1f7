#pragma once
// A network's start-up class: starts the network's SDK with the consent flag in that SDK's own form. Start-up
// classes are made by name from the class registry (each network registers its own under its exact name), so a
// network whose classes are not in the app is simply not started.
#include <functional>
#include <string>

#include "platform/foundation/Object.h"

class WVAdConfigDelegate : public platform::Object {
public:
    std::string className() const override { return "WVAdConfigDelegate"; }

    virtual void initAdsSDKConfig(bool consent) { (void)consent; }
    // The same, calling the block once the SDK reports it started (the SDKs that start on a request).
    virtual void initAdsSDKConfigWithCompletionHandler(bool consent, std::function<void()> completion) {
        (void)consent, (void)completion;
    }
};
