#pragma once
// A driven headless screen with the app's package (the built bundle: images, fonts, string tables), its own
// sandbox and user defaults, animations on the clock, and the app language chosen by the test.
#include <string>

#include "tests/platform/ui/AnimatedDriverFixture.h"
#include "tests/support/CurrentSandbox.h"

class VeskAppUiFixture : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the app language code, loads its texts and forces the layout direction it reads in.
    static void setAppLanguage(const std::string& code);

private:
    testsupport::CurrentSandbox sandbox_;
};
