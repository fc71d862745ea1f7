// The instruction texts as a numbered list and a paragraph, and the exercise note against the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionDetail/View/VeskActionDesTranslateView.h"
#include "app/ActionDetail/View/VeskInstructionInputView.h"
#include "app/ActionDetail/View/VeskInstructionTextViews.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyInput.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using platform::ConstraintMaker;
using Texts = std::vector<std::string>;

// Gives each test an empty note store and helpers that host a view on the root, read its labels
// and fetch the stored notes. The store is reset on both sides of a test, because sharedInstance()
// would otherwise carry rows from one test to the next.
class VeskInstructionViews : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
    }
    void TearDown() override {
        // The views leave the root before the store is reset, so no hosted note field remains over
        // a store that has been emptied under it.
        root()->removeAllSubviews();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Placed as the instruction page places it: across the screen, at y, its height from its content.
    template <class V>
    std::shared_ptr<V> host(std::shared_ptr<V> view, double y) {
        // The view has to be in the hierarchy before it is constrained, since its constraints
        // refer to the root as their common ancestor.
        root()->addSubview(view);
        auto* top = static_cast<platform::LayoutItem*>(root().get());
        view->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(*top).offset(y);
            // No bottom or height is set here; a view that did not size itself from its content
            // would end up without a defined height.
            make.left().right().equalTo(*top);
        });
        root()->layoutIfNeeded();
        return view;
    }
    static std::vector<std::string> labelTexts(const platform::View& container) {
        std::vector<std::string> texts;
        for (const auto& view : container.subviews()) {
            // Only direct subviews that are labels count, in subview order, which is how the
            // number and text of an entry come out side by side.
            if (auto label = std::dynamic_pointer_cast<platform::Label>(view)) texts.push_back(label->text());
        }
        return texts;
    }
    std::vector<VeskExerciseNoteModel> notes() {
        // The search has no filter, so the size of the result is the number of rows for all
        // exercises, and a stray second row would show.
        return VeskDataManager::sharedInstance().globalHelper().search<VeskExerciseNoteModel>();
    }
    // Each call builds a new view for the same exercise id, so calling it a second time stands for
    // reopening the page.
    std::shared_ptr<VeskInstructionInputView> noteField() {
        auto field = host(std::make_shared<VeskInstructionInputView>(), 300);
        field->configWithActionId(10015);
        // Configuring may bring in a stored note, so the layout is run again before a test reads
        // frames.
        root()->layoutIfNeeded();
        return field;
    }
};

TEST(VeskInstructionList, CleaningDropsEmptyTextsAndOneFinalLineFeed) {
    // Emptiness is tested before the line feed is cut: "" is dropped, "b\n" becomes "b", "c\n\n"
    // keeps one of its two line feeds, and "\n" becomes an empty text that stays in the list.
    EXPECT_EQ(VeskInstructionTextListView::cleanedTexts({"a", "", "b\n", "c\n\n", "\n"}),
              (Texts{"a", "b", "c\n", ""}));
    EXPECT_TRUE(VeskInstructionTextListView::cleanedTexts({}).empty());
}

TEST_F(VeskInstructionViews, TheListNumbersItsEntriesAndRebuildsThemEachTime) {
    auto list = host(std::make_shared<VeskInstructionTextListView>(), 100);
    // The empty middle text is dropped before numbering, so "Press up" gets 2 and not 3, and also
    // loses its final line feed.
    list->configWithTitle("Steps", {"Lie back", "", "Press up\n"}, false);
    root()->layoutIfNeeded();
    EXPECT_EQ(labelTexts(*list->containerView()), (Texts{"1", "Lie back", "2", "Press up"}));
    // Each text is as tall as its text measured at the screen width less the margins, plus one.
    auto second = std::dynamic_pointer_cast<platform::Label>(list->containerView()->subviews()[3]);
    // The limit of 10000 leaves the height practically free, so the width alone decides how the
    // text wraps.
    const double measured = second->sizeThatFits({VeskScreen::width() - 71.5, 10000}).height;
    EXPECT_NEAR(second->frame().size.height, measured + 1, 1);
    EXPECT_EQ(second->textAlignment(), platform::TextAlignment::Left);

    // The same view is configured again: the four labels of the first call must be gone, or they
    // would appear beside the new "1" and "Brace".
    list->configWithTitle("Tips", {"Brace"}, true);
    root()->layoutIfNeeded();
    EXPECT_EQ(labelTexts(*list->containerView()), (Texts{"1", "Brace"}));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(list->containerView()->subviews()[1])->textAlignment(),
              platform::TextAlignment::Right);
    list->configWithTitle("Tips", {}, false);
    EXPECT_TRUE(list->containerView()->subviews().empty());
}

// The headings follow the app's direction; paragraph and entries follow the flag of their texts.
TEST_F(VeskInstructionViews, HeadingsFollowTheAppAndTextsTheirFlag) {
    for (const char* code : {"en", "ar"}) {
        setAppLanguage(code);
        const bool rtl = std::string(code) == "ar";
        auto preparation = host(std::make_shared<VeskInstructionPreparationView>(), 100);
        // The flag is set against the app's direction on purpose. In English the heading is left
        // and the paragraph right, in Arabic the reverse, so a paragraph that followed the app
        // instead of its flag would fail.
        preparation->configWithTitle("Preparation", "Lie back", !rtl);
        auto list = host(std::make_shared<VeskInstructionTextListView>(), 300);
        list->configWithTitle("Steps", {"Press"}, false);
        const auto heading = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
        EXPECT_EQ(preparation->titleLabel()->textAlignment(), heading) << code;
        EXPECT_EQ(list->titleLabel()->textAlignment(), heading) << code;
        EXPECT_EQ(preparation->contentLabel()->textAlignment(),
                  rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
        // The next pass builds its views after the language changes, so those of this pass are
        // removed first.
        root()->removeAllSubviews();
    }
}

TEST_F(VeskInstructionViews, TheFirstNoteIsStoredWithItsTimeAndShownWhenReopened) {
    auto field = noteField();
    EXPECT_FALSE(field->placeHolderLabel()->isHidden());
    ASSERT_TRUE(driver().tap(field->inputTV()));
    ASSERT_TRUE(driver().typeText("abc"));
    EXPECT_TRUE(field->placeHolderLabel()->isHidden());
    EXPECT_TRUE(notes().empty()) << "nothing is stored while typing";
    // Return ends the editing, and that is the moment the note is written.
    ASSERT_TRUE(driver().pressKey(platform::Key::Return));
    EXPECT_FALSE(field->inputTV()->isFirstResponder());
    // The time is read after the note was stored and must match it exactly below, which relies on
    // the test clock standing still between the two.
    const int64_t stored = platform::Clock::nowMs();
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].exerciseId, 10015);
    EXPECT_EQ(notes()[0].note, "abc");
    EXPECT_EQ(notes()[0].updateTime, stored);

    // Reopened: the note shows; entering and leaving it unchanged writes nothing.
    root()->removeAllSubviews();
    // The clock moves on so that an unwanted rewrite of the same text would show as a different
    // updateTime.
    advance(60);
    auto again = noteField();
    EXPECT_EQ(again->inputTV()->text(), "abc");
    EXPECT_TRUE(again->placeHolderLabel()->isHidden());
    ASSERT_TRUE(driver().tap(again->imageBgView()));
    EXPECT_TRUE(again->inputTV()->isFirstResponder()) << "the pencil starts editing";
    again->inputTV()->resignFirstResponder();
    EXPECT_EQ(notes()[0].updateTime, stored);

    // Cleared: the empty text is stored with a new time and the placeholder is back.
    ASSERT_TRUE(driver().tap(again->inputTV()));
    // Three presses remove the three letters of "abc" that the reopened field loaded.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver().pressKey(platform::Key::Backspace));
    again->inputTV()->resignFirstResponder();
    // Still one row: a changed note updates the row of its exercise instead of adding another.
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].note, "");
    EXPECT_EQ(notes()[0].updateTime, platform::Clock::nowMs());
    EXPECT_GT(notes()[0].updateTime, stored);
    EXPECT_FALSE(again->placeHolderLabel()->isHidden());
}

TEST_F(VeskInstructionViews, AnEmptyNoteLeftEmptyWritesNoRow) {
    auto field = noteField();
    ASSERT_TRUE(driver().tap(field->inputTV()));
    ASSERT_TRUE(driver().pressKey(platform::Key::Return));
    EXPECT_TRUE(field->inputTV()->text().empty());
    // An empty text is stored when it replaces a note, as in the test above, but leaving a field
    // that had no note must not create a row.
    EXPECT_TRUE(notes().empty());
}

TEST_F(VeskInstructionViews, TheNoteGrowsWithItsLines) {
    auto field = noteField();
    // The height of the empty field is the baseline for the growth measured below.
    const double oneLine = field->frame().size.height;
    EXPECT_GE(oneLine, VeskInstructionInputView::kLeastTextHeight);
    ASSERT_TRUE(driver().tap(field->inputTV()));
    ASSERT_TRUE(driver().typeText("Keep the elbows tucked and pause at the bottom of every repetition before pressing"));
    root()->layoutIfNeeded();
    // A margin of 15 points keeps small rounding differences from passing as growth; the long
    // sentence has to wrap onto further lines.
    EXPECT_GT(field->frame().size.height, oneLine + 15);
    // The height the view reports must be the one its text view really has, so that whoever lays
    // out by textHeight() gets the right space.
    EXPECT_EQ(field->textHeight(), field->inputTV()->frame().size.height);
    EXPECT_EQ(field->inputTV()->contentOffset().y, 0) << "the field never scrolls inside itself";
}

// The page's text parts as the instruction page stacks them, in English and in Arabic.
class VeskInstructionPictures : public VeskInstructionViews, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskInstructionPictures, PreparationStepsTranslationAndNote) {
    setAppLanguage(GetParam());
    const bool ar = std::string(GetParam()) == "ar";
    auto translate = host(std::make_shared<VeskActionDesTranslateView>(), 60);
    auto* top = static_cast<platform::LayoutItem*>(root().get());
    // host() pinned the view to both screen edges. Remaking drops those constraints, where adding
    // the 15 point insets would conflict with them, and so the top has to be given again.
    translate->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*top).offset(60);
        make.left().equalTo(*top).offset(15);
        make.right().equalTo(*top).offset(-15);
    });
    auto preparation = host(std::make_shared<VeskInstructionPreparationView>(), 190);
    preparation->configWithTitle(ar ? "التحضير" : "Preparation",
                                 ar ? "استلق على المقعد وقدماك ثابتتان على الأرض." : "Lie back on the bench, feet flat on the floor.",
                                 ar);
    auto steps = host(std::make_shared<VeskInstructionTextListView>(), 300);
    steps->configWithTitle(ar ? "التنفيذ" : "Execution",
                           ar ? Texts{"أنزل البار إلى منتصف الصدر.", "ادفعه للأعلى حتى تستقيم الذراعان."}
                              : Texts{"Lower the bar to the middle of the chest.", "Press it up until the arms are straight, "
                                      "keeping the shoulder blades together."},
                           ar);
    auto note = host(std::make_shared<VeskInstructionInputView>(), 520);
    note->configWithActionId(10015);
    root()->layoutIfNeeded();
    EXPECT_GT(steps->frame().size.height, 100);
    EXPECT_GT(translate->frame().size.height, 60);
    // The first picture must be taken before the button is triggered, as it shows the untranslated
    // state. The language code in the name keeps the two runs from writing the same picture.
    keepPNG(std::string("instruction-texts-") + GetParam());
    // The touch-up event is sent to the button directly, without a tap through the driver, so this
    // step does not depend on where the button lies on the screen.
    translate->translateBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    root()->layoutIfNeeded();
    keepPNG(std::string("instruction-translated-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskInstructionPictures, ::testing::Values("en", "ar"));

}  // namespace
