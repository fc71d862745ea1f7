#pragma once
// WVStarRateConfig: what the host hands the star-rating library for one showing: where feedback mail goes,
// the app's store page (opened when the in-app review prompt is not there) and the app's name for the mail
// subject. The app makes a fresh one per showing; share() is the library's own instance for hosts that
// keep one.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class WVStarRateConfig : public platform::Object {
public:
    std::string className() const override { return "WVStarRateConfig"; }

    // One instance made on first use, kept for the process.
    static const std::shared_ptr<WVStarRateConfig>& share();
    // The app's Documents folder.
    static std::string getDocPath();

    std::string email;
    std::string storeUrl;
    std::string appName;
};
