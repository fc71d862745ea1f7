/*
 * Checks that the toolbar put above a text field's keyboard carries a translated Done button, and
 * that tapping it ends editing. The fixture writes a small string table into a temporary package
 * and makes that the main bundle, so the title comes from known text. Bundle, language handler and
 * keyboard state are global and are reset after the test.
 */
#include "app/Tool/VeskDoneToolbar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "tests/app/Tool/VeskLanguageScope.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/UiDriverFixture.h"

namespace {

// English texts in a package of their own, with "done" translated.
class VeskDoneToolbarTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        std::filesystem::create_directories(package_.path() / "en.lproj");
        platform::FileManager::writeText((package_.path() / "en.lproj" / "Localizable.strings").string(),
                                         "\"done\" = \"Done\";\n");
        // The table must be on disk and the bundle path set before the language is initialised,
        // since the title is looked up through both.
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(package_.path().string());
        RBInternationalHandler::initUserLanguage();
    }
    void TearDown() override {
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        RBInternationalHandler::resetForTesting();
        platform::Bundle::resetForTesting();
        UiDriverFixture::TearDown();
    }

    // Built before SetUp runs, so English is already chosen when the handler initialises.
    VeskLanguageScope language_{"en"};
    testsupport::TempSandbox package_;
};

TEST_F(VeskDoneToolbarTest, TheDoneButtonEndsEditing) {
    auto field = std::make_shared<platform::TextField>(platform::Rect(20, 100, 200, 40));
    root()->addSubview(field);
    setDoneToolBar(*field);
    auto toolbar = std::dynamic_pointer_cast<platform::Toolbar>(field->inputAccessoryView());
    ASSERT_TRUE(toolbar);
    // Stops the test here on a wrong count, before the items are indexed.
    ASSERT_EQ(toolbar->items().size(), 2u);
    EXPECT_TRUE(toolbar->items()[0]->isFlexibleSpace());
    const auto& done = toolbar->items()[1];
    EXPECT_EQ(done->title(), "Done");
    EXPECT_EQ(done->style(), platform::BarButtonItemStyle::Done);
    EXPECT_EQ(done->tintColor(), colorWithHexString("#354AD8"));

    ASSERT_TRUE(field->becomeFirstResponder());
    driver().advance(0.5);
    // The button view is asked for only after layout, once the toolbar is on screen.
    toolbar->layoutIfNeeded();
    auto button = toolbar->buttonForItem(done.get());
    ASSERT_TRUE(button);
    EXPECT_TRUE(driver().tap(button));
    driver().advance(0.5);
    EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
