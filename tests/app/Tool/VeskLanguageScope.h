#pragma once
// The app language for one test: a fresh sandbox whose user defaults hold the language code, so that the
// direction helpers (RBInternationalHandler::isNeedRTL) read it. "ar" reads right to left.
#include <string>

#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/CurrentSandbox.h"

class VeskLanguageScope {
public:
    explicit VeskLanguageScope(const std::string& code = "en") {
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        set(code);
    }
    ~VeskLanguageScope() { platform::UserDefaults::resetStandardForTesting(); }
    VeskLanguageScope(const VeskLanguageScope&) = delete;
    VeskLanguageScope& operator=(const VeskLanguageScope&) = delete;

    static void set(const std::string& code) {
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", code);
    }

private:
    testsupport::CurrentSandbox sandbox_;
};
