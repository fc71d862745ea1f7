/*
 * Checks that the lookup finds the focused text field in the key window, that resigning through it
 * clears the focus, and that both calls cope with nothing being focused.
 */
#include <gtest/gtest.h>

#include "app/shell/VeskFirstResponder.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiDriverFixture.h"

namespace {

class VeskFirstResponder : public testsupport::UiDriverFixture {};

TEST_F(VeskFirstResponder, IsTheKeyWindowsAndResignsOnRequest) {
    EXPECT_FALSE(currentFirstResponder());
    currentFirstResponderResignFirstResponder();  // nothing to resign

    auto field = std::make_shared<platform::TextField>(platform::Rect{20, 100, 200, 40});
    // The field joins the window before it asks for focus, because the lookup goes through the key
    // window.
    root()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(currentFirstResponder(), field);
    currentFirstResponderResignFirstResponder();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(currentFirstResponder());
}

}  // namespace
