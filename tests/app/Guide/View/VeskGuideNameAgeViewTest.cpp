// The name and age questions, headless on the manual clock with the drawn keyboard: the name's limit, its
// centring and storing, the age's filter, clamp and bands, and the Next buttons riding the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "app/Guide/VeskGuideView.h"
#include "app/Guide/View/VeskGuideAgeView.h"
#include "app/Guide/View/VeskGuideNameView.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/services/Analytics.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "tests/app/Guide/View/VeskRecordingPager.h"
#include "tests/app/shell/AppShellFixture.h"


namespace {

using DM = VeskDataManager;

// Fixture shared by both questions. show() builds a page, hands it the recording pager as
// delegate, lays it out at full screen size and keeps it in page_ so that TearDown can take it off
// the stage. The keyboard host and manager are shared by the whole process, so both are reset
// before and after each test; otherwise focus or a visible keyboard could carry over into the next
// one.
class TypedQuestion : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        // Off for pages shown on their own. TypedQuestionsInThePager turns it on again, which
        // works only because it does so after this SetUp has run.
        platform::KeyboardManager::sharedManager().setEnable(false);
        setAppLanguage("en");
    }
    void TearDown() override {
        // The page leaves the stage before the keyboard singletons are reset and before the base
        // fixture takes the stage down.
        if (page_) page_->removeFromSuperview();
        page_.reset();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        AppShellFixture::TearDown();
    }
    // Replaces an earlier page, so one test may call it more than once. It doesn't call
    // activeInput(), so each test decides when the field is to take focus, and the button can
    // still be seen at rest. Stored values that a page should show must be set before this call.
    template <class T>
    std::shared_ptr<T> show() {
        if (page_) page_->removeFromSuperview();
        auto page = T::make();
        page->setDelegate(pager_);
        page->setFrame({0, 0, VeskScreen::width(), VeskScreen::height()});
        stage()->addSubview(page);
        stage()->layoutIfNeeded();
        page_ = page;
        drain();
        advance(0.2);
        return page;
    }
    // Drains on both sides of the clock step: first the work already queued, then whatever the
    // step itself queued. The layout pass comes last, so frames read afterwards are up to date.
    void settle(double seconds = 0.3) {
        drain();
        advance(seconds);
        drain();
        stage()->layoutIfNeeded();
    }
    const platform::ViewPtr& stage() const { return testsupport::UiDriverFixture::root(); }
    // Read afresh on each call. It can be compared with a page's own frames because show() puts
    // the page at the origin.
    double keyboardTop() const { return platform::KeyboardHost::shared().keyboardFrame().minY(); }

    // Its nexts counter shows whether a page asked to go on. TypedQuestionsInThePager declares a
    // pager_ of its own that hides this one.
    std::shared_ptr<RecordingPager> pager_ = std::make_shared<RecordingPager>();
    platform::ViewPtr page_;
};

// ---- Name

class NameQuestion : public TypedQuestion {
protected:
    // The name takes focus 0.3 s after activeInput(), so settling for 0.4 s guarantees that text
    // typed by the driver reaches the field.
    std::shared_ptr<VeskGuideNameView> open() {
        auto page = show<VeskGuideNameView>();
        page->activeInput();
        settle(0.4);
        return page;
    }
    static platform::TextField& field(VeskGuideNameView& page) { return *page.inputTF()->textField(); }
};

// The typed text goes in with a single call and then, unless empty, with a second one; kept is the
// whole text expected after both.
struct LimitCase {
    const char* name;
    std::string typed;  // at once, as a paste
    std::string then;   // typed after
    std::string kept;
};

// Needed because std::string's fill constructor repeats a single byte, while an emoji or an
// accented letter takes several in UTF-8. An n of 0 gives an empty string.
std::string times(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

class NameLimit : public NameQuestion, public ::testing::WithParamInterface<LimitCase> {};

// Covers two ways past the limit: one insertion that is too long keeps its first twenty
// characters, and a field that is already full drops what comes after. Next stays enabled because
// the cut leaves text in place.
TEST_P(NameLimit, KeepsTheFirstTwentyCharacters) {
    const LimitCase c = GetParam();
    auto page = open();
    driver().typeText(c.typed);
    if (!c.then.empty()) driver().typeText(c.then);
    EXPECT_EQ(field(*page).text(), c.kept);
    EXPECT_TRUE(page->nextButton()->isEnabled());
}

// The limit counts characters as a reader sees them, not bytes or code points. Twenty emoji are 80
// bytes in UTF-8 and all fit. Twenty-one pairs of "e" and a combining accent are 42 code points;
// the first 20 pairs stay, and no letter loses its accent.
INSTANTIATE_TEST_SUITE_P(
    Table, NameLimit,
    ::testing::Values(LimitCase{"TheTwentyFirstTyped", std::string(20, 'a'), "b", std::string(20, 'a')},
                      LimitCase{"ThirtyPasted", "abcdefghijklmnopqrstuvwxyz0123", "", "abcdefghijklmnopqrst"},
                      LimitCase{"TwentyEmojiFit", times("\U0001F600", 20), "", times("\U0001F600", 20)},
                      LimitCase{"TheTwentyFirstEmojiIsCut", times("\U0001F600", 20), "\U0001F601",
                                times("\U0001F600", 20)},
                      LimitCase{"CombiningAccentsCountOnce", times("e\u0301", 21), "", times("e\u0301", 20)}),
    [](const auto& info) { return std::string(info.param.name); });

// Cutting marked text would disturb an input method in the middle of a word, so the limit waits.
// Here 19 letters and the marked "ka" make 21. The commit alone doesn't shorten them; typing "x"
// makes 22, and the cut to 20 leaves the 19 letters and "k".
TEST_F(NameQuestion, AComposingInputMethodIsLeftAloneUntilItCommits) {
    auto page = open();
    driver().typeText(std::string(19, 'a'));
    // The range puts the caret behind both marked letters with nothing selected.
    field(*page).setMarkedText("ka", {2, 0});
    drain();
    EXPECT_EQ(field(*page).text(), std::string(19, 'a') + "ka") << "21 characters while composing";
    field(*page).unmarkText();
    driver().typeText("x");
    EXPECT_EQ(field(*page).text(), std::string(19, 'a') + "k") << "the next change after the commit cuts it";
}

// The name isn't trimmed: three spaces are enough to enable Next and are stored as typed.
TEST_F(NameQuestion, SpacesCountAndAnEmptyNameDisablesNext) {
    auto page = open();
    EXPECT_FALSE(page->nextButton()->isEnabled()) << "no stored name";
    driver().typeText("   ");
    EXPECT_TRUE(page->nextButton()->isEnabled());
    ASSERT_TRUE(driver().tap(page->nextButton()));
    drain();
    EXPECT_EQ(DM::getUserName(), "   ");
    EXPECT_EQ(pager_->nexts, 1);
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_name_next").size(), 1u);
    EXPECT_TRUE(field(*page).isFirstResponder()) << "the keyboard stays";

    // One deletion for each space, so the button is updated through the field's normal editing
    // path.
    for (int i = 0; i < 3; ++i) field(*page).deleteBackward();
    drain();
    EXPECT_FALSE(page->nextButton()->isEnabled());
    // Called directly because the disabled button can no longer save. An empty name overwrites the
    // stored one, whereas an empty age leaves the stored age alone.
    page->saveData();
    EXPECT_EQ(DM::getUserName(), "");
}

// Centring moves only the field's left edge; the right edge stays at the area's. With an area from
// 40 to 340 and a text 60 wide, the field would start at 40 + 150 - 30 = 160, which puts the text
// in the middle while leaving room to type on.
TEST_F(NameQuestion, AShortNameIsCentredAndALongOneStartsAtTheLeftEdge) {
    DM::setUserName("Ann");
    auto page = show<VeskGuideNameView>();
    settle(0.2);
    const auto area = page->inputBgView()->frame();
    // Measured with the same height and font size as the expected layout; the half point of
    // tolerance below absorbs rounding.
    const double w = textAutoWidthWithHeight("Ann", page->inputTF()->frame().height(), veskFontOf(13, 40));
    EXPECT_NEAR(page->inputTF()->frame().minX(), area.minX() + area.width() / 2 - w / 2, 0.5);
    EXPECT_DOUBLE_EQ(page->inputTF()->frame().maxX(), area.maxX());
    EXPECT_DOUBLE_EQ(page->inputTF()->frame().midY(), area.midY());
    EXPECT_DOUBLE_EQ(page->lineView()->frame().minY(), area.maxY());
    EXPECT_TRUE(page->nextButton()->isEnabled()) << "the stored name";

    // Eighteen characters are within the limit but too wide for the centring sum, which would
    // start left of the area, so the start is held at the area's edge. The layout pass is what
    // applies the new width.
    field(*page).setText("Maximiliane Sophie");
    stage()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(page->inputTF()->frame().minX(), area.minX());
}

// Return gives up focus without asking the pager for the next page; only the Next button does
// that.
TEST_F(NameQuestion, TheReturnKeyOnlyClosesTheKeyboard) {
    auto page = open();
    driver().typeText("Ann");
    ASSERT_TRUE(driver().pressKey(platform::Key::Return));
    drain();
    EXPECT_FALSE(field(*page).isFirstResponder());
    EXPECT_EQ(pager_->nexts, 0);
}

// Samples both sides of the focus delay: 0.25 s after activeInput() the field is still idle, and
// at 0.35 s it has focus. The time that show() advances comes before activeInput() and doesn't
// count.
TEST_F(NameQuestion, ARebuiltPageShowsTheSavedNameAndFocusesAfter0_3s) {
    DM::setUserName("Lea");
    auto page = show<VeskGuideNameView>();
    EXPECT_EQ(field(*page).text(), "Lea");
    page->activeInput();
    settle(0.25);
    EXPECT_FALSE(field(*page).isFirstResponder());
    settle(0.1);
    EXPECT_TRUE(field(*page).isFirstResponder());
    EXPECT_TRUE(platform::KeyboardHost::shared().isVisible());
}

// ---- Keyboard, both pages

TEST_F(TypedQuestion, TheNextButtonsRideFifteenAboveTheKeyboard) {
    // The button's bottom edge while no keyboard is up: 15 above the bottom safe area.
    const double safe = VeskScreen::height() - 15 - VeskScreen::bottomSafeHeight();
    for (int which = 0; which < 2; ++which) {
        // Holds the button of whichever page this round shows, so the checks below are written
        // once for both. In the failure messages, 0 is the name and 1 the age.
        std::shared_ptr<platform::Button> next;
        if (which == 0) {
            auto name = show<VeskGuideNameView>();
            next = name->nextButton();
            name->activeInput();
        } else {
            auto age = show<VeskGuideAgeView>();
            next = age->nextButton();
            age->activeInput();
        }
        // activeInput() has been called but the clock hasn't moved since, so the button must still
        // be at rest.
        EXPECT_DOUBLE_EQ(next->frame().maxY(), safe);
        // Long enough for the delayed focus and for the keyboard to finish coming up.
        settle(0.7);
        ASSERT_TRUE(platform::KeyboardHost::shared().isVisible());
        EXPECT_DOUBLE_EQ(next->frame().maxY(), keyboardTop() - 15) << which;
        // A layout pass sets the frames anew, so the page has to take the keyboard into account
        // there too, or the button would drop back behind it.
        stage()->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(next->frame().maxY(), keyboardTop() - 15) << "a layout pass keeps it there";

        // Posted without the frame and duration that normally come with this notification. The
        // page must cope with their absence and leave the button where it is.
        platform::NotificationCenter::defaultCenter().post(platform::UIKeyboardWillChangeFrameNotification);
        settle();
        EXPECT_DOUBLE_EQ(next->frame().maxY(), keyboardTop() - 15) << "a notice without its information";

        // Closes the keyboard without going through the page, so the button has to come down by
        // following the keyboard itself.
        platform::KeyboardManager::sharedManager().resignFirstResponder();
        settle(0.5);
        EXPECT_DOUBLE_EQ(next->frame().maxY(), safe) << which;
    }
}

// ---- Age

class AgeQuestion : public TypedQuestion {
protected:
    std::shared_ptr<VeskGuideAgeView> open() {
        auto page = show<VeskGuideAgeView>();
        page->activeInput();
        settle();
        return page;
    }
};

// Each entry of typed is one insertion, except "\b", which stands for one deletion. The text and
// next members are checked before saving.
struct AgeCase {
    const char* name;
    std::vector<std::string> typed;
    std::string text;
    bool next;
    int64_t stored;  // after saveData; 30 was stored before
};

class AgeInput : public AgeQuestion, public ::testing::WithParamInterface<AgeCase> {};

// Typing goes through the filter and the clamp piece by piece, so how the input is split matters:
// "0" twice ends as 10, but "00" in one piece ends as 1.
TEST_P(AgeInput, IsFilteredAndKeptBetweenOneAndNinetyNine) {
    const AgeCase c = GetParam();
    // Gives the field "30" to start with, which the two deletions below remove. It also makes a
    // skipped save visible, since the stored age then stays at 30.
    DM::setUserAge(30);
    auto page = open();
    auto& field = *page->inputTF();
    field.deleteBackward();
    field.deleteBackward();
    for (const auto& piece : c.typed) {
        // A deletion has to go through the field itself; typed as text it would be just another
        // character for the filter.
        if (piece == "\b") field.deleteBackward();
        else driver().typeText(piece);
    }
    drain();
    EXPECT_EQ(field.text(), c.text);
    EXPECT_EQ(page->nextButton()->isEnabled(), c.next);
    page->saveData();
    EXPECT_EQ(DM::getUserAge(), c.stored);
}

// Traced: "0" is raised to "1", so a second "0" is added to that and gives "10". "150" is lowered
// to "99". "007" reads as 7, which is in range, so the text stays as typed. "2x" is refused whole
// because of its letter, and the "4" stays. An emptied field disables Next and saves nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AgeInput,
    ::testing::Values(AgeCase{"Zero", {"0"}, "1", true, 1}, AgeCase{"OneHundredFifty", {"150"}, "99", true, 99},
                      AgeCase{"TwoZeros", {"0", "0"}, "10", true, 10}, AgeCase{"ZeroZeroPasted", {"00"}, "1", true, 1},
                      AgeCase{"LeadingZerosStay", {"007"}, "007", true, 7},
                      AgeCase{"LettersRefused", {"4", "a", "2x", "\u00e9"}, "4", true, 4},
                      AgeCase{"ADeletionEmptying", {"4", "\b"}, "", false, 30},
                      AgeCase{"APastedRange", {"1-2"}, "1-2", true, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the ages on both sides of each border: 17 and 18, 25 and 26, 40 and 41, 60 and 61. An age
// of 0 has no band and gives an empty string.
TEST(AgeBand, FollowsTheStoredAge) {
    const std::pair<int64_t, const char*> cases[] = {{17, "child"},  {18, "teen"},   {25, "teen"},
                                                     {26, "adult"},  {40, "adult"},  {41, "middle"},
                                                     {60, "middle"}, {61, "elder"},  {0, ""}};
    for (auto [age, band] : cases) EXPECT_EQ(VeskGuideAgeView::ageBand(age), band) << age;
}

// No age is stored, so the field starts empty and "41" is the whole text; 41 is also the lowest
// age in its band. Unlike the name's Next, this one gives up focus.
TEST_F(AgeQuestion, NextClosesThePadStoresAndSendsTheBand) {
    auto page = open();
    driver().typeText("41");
    ASSERT_TRUE(driver().tap(page->nextButton()));
    drain();
    EXPECT_FALSE(page->inputTF()->isFirstResponder());
    EXPECT_EQ(DM::getUserAge(), 41);
    const auto events = platform::Analytics::recordedEvents("guide_age_next");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.get("item_id").stringValue(), "middle");
    EXPECT_EQ(pager_->nexts, 1);
}

// The percent signs would be altered or read as arguments if the name ever became part of a format
// string; it has to appear in the question unchanged.
TEST_F(AgeQuestion, TheQuestionCarriesTheStoredNameAsText) {
    DM::setUserName("%@ Lea %d");
    auto page = show<VeskGuideAgeView>();
    EXPECT_NE(page->titleLabel()->text().find("%@ Lea %d"), std::string::npos) << page->titleLabel()->text();
    // The field keeps two lower bounds at once: at least 160 from the top and at least 10 below
    // the title, so a question that wraps onto more lines because of a long name can't run into
    // it.
    EXPECT_GE(page->inputTF()->frame().minY(), 160);
    EXPECT_GE(page->inputTF()->frame().minY(), page->titleLabel()->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(page->lineView()->frame().minY(), page->inputTF()->frame().maxY() + 16);
}

}  // namespace

// ---- In the questionnaire

namespace {

// Runs both questions in the real VeskGuideView instead of the recorder. Pages 0 to 4 are replaced
// with blank views, and SetUp steps past them, so each test starts on the name at page 5. Pages
// are built by the pager here, so show() and page_ go unused.
class TypedQuestionsInThePager : public TypedQuestion {
protected:
    void SetUp() override {
        TypedQuestion::SetUp();
        // As the questionnaire's screen sets the keyboard manager.
        platform::KeyboardManager::sharedManager().setEnable(true);
        platform::KeyboardManager::sharedManager().setShouldResignOnTouchOutside(true);
        // Set before the pager is made, so the blank pages are in place whenever it builds one.
        for (int64_t t : {0, 1, 2, 3, 4})
            VeskGuideView::setPageMaker(t, [](VeskGuideView&) { return std::make_shared<platform::View>(); });
        pager_ = VeskGuideView::make();
        pager_->setFrame(stage()->bounds());
        stage()->addSubview(pager_);
        stage()->layoutIfNeeded();
        settle();
        // Five steps lead from page 0 to page 5, each given 0.5 s to finish before the next
        // begins.
        for (int i = 0; i < 5; ++i) {
            pager_->next();
            settle(0.5);
        }
    }
    void TearDown() override {
        // The page makers are static and would otherwise still supply blank pages to later tests,
        // so they are reset once the pager is gone.
        pager_->removeFromSuperview();
        pager_.reset();
        VeskGuideView::resetPageMakers();
        TypedQuestion::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the test, so callers check the resulting
    // page themselves.
    void tap(const char* id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        settle(0.6);
    }
    std::shared_ptr<VeskGuideView> pager_;
};

// Follows saving and focus in both directions: Next and back() each store the page being left, and
// the page that is reached takes the focus.
TEST_F(TypedQuestionsInThePager, TheNameAndAgeGoOnToTheHeightAndComeBack) {
    ASSERT_EQ(pager_->currentPage(), 5);
    driver().typeText("Amira");
    tap("guide.name.next");
    ASSERT_EQ(pager_->currentPage(), 6);
    // The cast gives null if page 6 holds another type, so the check after it must stop the test
    // before the pointer is used.
    auto age = std::dynamic_pointer_cast<VeskGuideAgeView>(pager_->pageView(6));
    ASSERT_TRUE(age);
    EXPECT_NE(age->titleLabel()->text().find("Amira"), std::string::npos);
    EXPECT_TRUE(age->inputTF()->isFirstResponder());
    driver().typeText("29");
    tap("guide.age.next");
    EXPECT_EQ(pager_->currentPage(), 7) << "the age's Next takes the tap";
    EXPECT_EQ(DM::getUserAge(), 29);

    pager_->back();
    settle(0.6);
    EXPECT_TRUE(age->inputTF()->isFirstResponder()) << "leaving the height focuses the age";
    // Turns "29" into "2". Since Next isn't pressed afterwards, the 2 found in the store can only
    // come from leaving the page.
    age->inputTF()->deleteBackward();
    drain();
    pager_->back();
    settle(0.6);
    EXPECT_EQ(DM::getUserAge(), 2) << "leaving the age saves it";
    auto name = std::dynamic_pointer_cast<VeskGuideNameView>(pager_->pageView(5));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->inputTF()->textField()->isFirstResponder()) << "and focuses the name";
    // Goes in at the end of the stored "Amira" and makes "Amirah", again without pressing Next.
    driver().typeText("h");
    pager_->back();
    settle(0.6);
    EXPECT_EQ(DM::getUserName(), "Amirah") << "leaving the name saves it";
    // Page 4 is a blank view with nothing to focus, so the keyboard must be gone.
    EXPECT_FALSE(platform::KeyboardHost::shared().isVisible());

    pager_->next();
    settle(0.6);
    tap("guide.name.next");
    // Fetched again because the pointer from before may belong to a page built with the old name.
    age = std::dynamic_pointer_cast<VeskGuideAgeView>(pager_->pageView(6));
    EXPECT_NE(age->titleLabel()->text().find("Amirah"), std::string::npos) << "the question rebuilt";
}

}  // namespace
