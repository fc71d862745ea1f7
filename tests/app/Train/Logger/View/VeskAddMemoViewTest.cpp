// The memo strip: the 300-unit limit with its toast, the entry written at every key, the heights the card
// sizes it by, clearing, and the display of a stored memo; pictures folded and unfolded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Logger/View/VeskAddMemoView.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// Puts a strip on the root view with its own entry and records both ways in which it tells its
// height: the block fills heights_ and the notification fills notified_.
class VeskMemoStrip : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        // These objects are shared between tests, so they are reset before and after each one. A
        // showToast flag left over from another test would otherwise decide the checks on the
        // limit.
        VeskWorkoutLibApi::resetForTesting();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        platform::KeyboardManager::sharedManager().setEnable(false);
        platform::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
        setAppLanguage("en");
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskAddMemoView::kMemoTextFiledChangedHeightNotifi,
            [this](const platform::Notification& notice) { notified_.push_back(notice.userInfo["height"].doubleValue()); });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        root()->removeAllSubviews();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        VeskWorkoutLibApi::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // A strip as the card makes it, with the entry's memo.
    std::shared_ptr<VeskAddMemoView> makeStrip(const std::string& memo = "") {
        // Each strip gets a new entry, and entry_ refers to that of the latest strip. An empty
        // memo leaves the entry's field at its default.
        entry_ = std::make_shared<VeskActionModel>();
        if (!memo.empty()) entry_->memoContentStr = memo;
        auto strip = std::make_shared<VeskAddMemoView>(platform::Rect(0, 120, VeskScreen::width(), 38));
        root()->addSubview(strip);
        // Set before the memo and the entry, so heights told while those are applied are recorded
        // too. Tests therefore read heights_.back() and not a fixed position.
        strip->setMemoViewHeightChangedBlock([this](double h) { heights_.push_back(h); });
        strip->setMemoContentStr(memo);
        strip->setActionModel(entry_);
        strip->layoutIfNeeded();
        return strip;
    }
    void edit(VeskAddMemoView& strip) {
        strip.tapClick();
        // Half a second of test time lets the start of editing finish before text is typed.
        advance(0.5);
    }
    std::shared_ptr<platform::ToastView> toast() const { return platform::ToastView::find(window()); }
    static std::string toastText(const std::shared_ptr<platform::ToastView>& toast) {
        // A missing toast and a missing label both give an empty string, so a comparison with the
        // expected text fails without dereferencing null.
        auto label = toast ? std::dynamic_pointer_cast<platform::Label>(toast->viewWithAccessibilityIdentifier("toast.text"))
                           : nullptr;
        return label ? label->text() : "";
    }

    std::shared_ptr<VeskActionModel> entry_;
    std::vector<double> heights_;
    std::vector<double> notified_;
    platform::NotificationToken token_;
};

// The hint runs from just inside the text's leading edge to 15 short of the trailing side, in either direction,
// and placing it breaks no constraint.
TEST_F(VeskMemoStrip, TheHintSpansFromTheTextsLeadingEdgeToTheTrailingMarginInEitherDirection) {
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        // Attached before the strip is made, so constraint messages from its first layout are
        // caught.
        auto log = platform::MemoryLogSink::attach();
        auto strip = makeStrip();
        log->detach();
        EXPECT_FALSE(log->contains("Unable to simultaneously satisfy constraints")) << language;
        const double width = strip->contentView()->bounds().width();
        const platform::Rect hint = strip->placeHolderLab()->frame();
        // The hint starts 13 + 5 = 18 from the leading edge and stops 15 before the trailing one.
        // A content width of 375 leaves 375 - 33 = 342. For Arabic the leading distance is
        // measured from the right.
        EXPECT_NEAR(hint.width(), width - 13 - 5 - 15, 0.5) << language;
        EXPECT_NEAR(std::string(language) == "ar" ? width - hint.maxX() : hint.minX(), 13 + 5, 0.5) << language;
        root()->removeAllSubviews();
    }
}

TEST_F(VeskMemoStrip, PastingThreeHundredAndFiftyLettersKeepsThreeHundredAndWarnsOnce) {
    auto strip = makeStrip();
    edit(*strip);
    // One insertion passes the limit by 50, so the text has to be cut to its first 300 letters and
    // not refused as a whole. The entry must receive the cut text.
    strip->textView()->insertText(std::string(350, 'a'));
    EXPECT_EQ(strip->textView()->text(), std::string(300, 'a'));
    EXPECT_EQ(entry_->memoContentStr, std::string(300, 'a'));
    EXPECT_TRUE(VeskWorkoutLibApi::share().showToast());
    // The flag is read right after the insertion, the toast's wording a tenth of a second later.
    advance(0.1);
    EXPECT_EQ(toastText(toast()), "A memo can hold up to 300 characters");
}

TEST_F(VeskMemoStrip, TheThreeHundredthCharacterFitsAndTheNextIsTakenBackWithAToast) {
    auto strip = makeStrip();
    edit(*strip);
    // Starts one unit under the limit: "c" makes 300 and stays without a warning, then "d" would
    // make 301 and is taken back, leaving "c" as the last letter.
    strip->textView()->insertText(std::string(299, 'b'));
    ASSERT_TRUE(driver().typeText("c"));
    EXPECT_EQ(platform::utf16::length(strip->textView()->text()), 300u);
    EXPECT_FALSE(VeskWorkoutLibApi::share().showToast());
    ASSERT_TRUE(driver().typeText("d"));
    EXPECT_EQ(strip->textView()->text(), std::string(299, 'b') + "c");
    EXPECT_EQ(entry_->memoContentStr, strip->textView()->text());
    EXPECT_TRUE(VeskWorkoutLibApi::share().showToast());
}

TEST_F(VeskMemoStrip, AnEmojiAcrossTheLimitIsRemovedWhole) {
    auto strip = makeStrip();
    edit(*strip);
    strip->textView()->insertText(std::string(299, 'e'));
    // 299 + 2 = 301 units. Cutting at 300 would keep half of a surrogate pair, so the whole emoji
    // has to go and the text returns to 299 units.
    ASSERT_TRUE(driver().typeText("\xF0\x9F\x92\xAA"));  // two UTF-16 units
    EXPECT_EQ(strip->textView()->text(), std::string(299, 'e'));
    EXPECT_TRUE(VeskWorkoutLibApi::share().showToast());
}

TEST_F(VeskMemoStrip, EveryKeyWritesTheEntryAndTellsTheLogger) {
    auto strip = makeStrip();
    edit(*strip);
    EXPECT_TRUE(entry_->isEditingMemo);
    ASSERT_TRUE(driver().typeText("G"));
    ASSERT_TRUE(driver().typeText("o"));
    EXPECT_EQ(entry_->memoContentStr, "Go");
    // One notification for each of the two keys; tapping to edit sends none.
    ASSERT_EQ(notified_.size(), 2u);
    EXPECT_GE(notified_.back(), 38);
    EXPECT_FALSE(strip->clearBtn()->isHidden());
    EXPECT_TRUE(strip->placeHolderLab()->isHidden());
}

TEST_F(VeskMemoStrip, ClearThenDoneLeavesAnEmptyMemoThirtyEightHigh) {
    auto strip = makeStrip("Old memo");
    edit(*strip);
    EXPECT_EQ(strip->textView()->text(), "Old memo");
    strip->clearBtnClick();
    // Clearing changes the display and the told height at once, but not the entry. The entry's
    // memo is written when the field gives up first responder below, which also ends the editing
    // state.
    EXPECT_EQ(heights_.back(), 38);
    EXPECT_EQ(entry_->memoContentStr, "Old memo") << "kept until the field's text is written";
    EXPECT_FALSE(strip->placeHolderLab()->isHidden());
    strip->textView()->resignFirstResponder();
    EXPECT_EQ(entry_->memoContentStr, "");
    EXPECT_EQ(entry_->memoViewTotalHeight, 38);
    EXPECT_FALSE(strip->isEditing());
    EXPECT_FALSE(entry_->isEditingMemo);
}

TEST_F(VeskMemoStrip, AOneLineMemoIsItsTextPlusEighteenButNeverUnderThirtyEight) {
    auto strip = makeStrip();
    edit(*strip);
    ASSERT_TRUE(driver().typeText("Slow on the way down"));
    strip->textView()->resignFirstResponder();
    const double e = strip->memoLab()->expandHeight();
    // The text height plus 18, with 38 as the floor: a text 17 high gives 35 and so 38, one 24
    // high gives 42. A short memo has nothing to fold, so the folded total is the same number.
    EXPECT_EQ(entry_->memoViewTotalHeight, std::max(38.0, e + 18));
    EXPECT_EQ(entry_->memoViewFoldTotalHeight, std::max(38.0, e + 18));
    EXPECT_FALSE(entry_->memoContentIsMoreThanThreeLines);
    EXPECT_EQ(heights_.back(), entry_->memoViewTotalHeight);
    // After editing, the label takes the place of the text view.
    EXPECT_FALSE(strip->memoLab()->isHidden());
    EXPECT_TRUE(strip->textView()->isHidden());
}

TEST_F(VeskMemoStrip, ALongStoredMemoShowsFoldedAndTheControlUnfoldsIt) {
    // Six lines of text, well over the three that a folded memo shows.
    const std::string memo = "Keep the elbows in.\nPause at the bottom.\nDrive through the heels.\n"
                             "Breathe out on the way up.\nRest two minutes.\nAdd weight next week.";
    auto strip = makeStrip(memo);
    EXPECT_TRUE(strip->textView()->isHidden());
    EXPECT_FALSE(strip->memoLab()->isHidden());
    ASSERT_TRUE(strip->memoLab()->isGreaterThanThreeLines());
    strip->memoLab()->expandBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    const double f = strip->memoLab()->foldHeight(), e = strip->memoLab()->expandHeight();
    // A long memo adds 38 where a short one adds 18, since the control's row takes another 20. A
    // folded text 60 high therefore makes a strip of 98.
    EXPECT_EQ(heights_.back(), e + 38);
    EXPECT_TRUE(entry_->isExpandMemoContentLab);
    EXPECT_EQ(entry_->memoViewFoldTotalHeight, f + 38);
    // The second tap goes back to the folded height. The entry follows the state both ways through
    // isExpandMemoContentLab.
    strip->memoLab()->expandBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_EQ(heights_.back(), f + 38);
    EXPECT_FALSE(entry_->isExpandMemoContentLab);
}

// One run of the picture test: a screen profile and a language.
struct MemoPicture {
    const char* profile;
    const char* language;
};

class VeskMemoPictures : public VeskMemoStrip, public ::testing::WithParamInterface<MemoPicture> {
protected:
    // The profile is chosen in the constructor because the test framework runs it before SetUp,
    // where the base fixture prepares the app.
    VeskMemoPictures() { useProfile(GetParam().profile); }
};

TEST_P(VeskMemoPictures, FoldedUnfoldedAndEmpty) {
    // Replaces the English that SetUp chose; it has to come before the strips are made.
    setAppLanguage(GetParam().language);
    const bool ar = std::string(GetParam().language) == "ar";
    // Both texts have five lines, so the fold control appears in either language.
    const std::string memo =
        ar ? "حافظ على المرفقين قريبين.\nتوقف في الأسفل.\nادفع بالكعبين.\nازفر عند الصعود.\nاسترح دقيقتين."
           : "Keep the elbows in.\nPause at the bottom.\nDrive through the heels.\nBreathe out on the way up.\n"
             "Rest two minutes.";
    auto strip = makeStrip(memo);
    // Gives names such as memo-folded-en-320, so the runs don't overwrite each other's pictures.
    const std::string suffix =
        std::string(GetParam().language) + "-" + std::to_string(static_cast<int>(VeskScreen::width()));
    // A second strip without a memo, placed lower on the same screen so that the pictures show the
    // hint as well. Its entry is separate from entry_.
    auto empty = std::make_shared<VeskAddMemoView>(platform::Rect(0, 420, VeskScreen::width(), 38));
    root()->addSubview(empty);
    empty->setMemoContentStr("");
    empty->setActionModel(std::make_shared<VeskActionModel>());
    // Sized as the card sizes it: the folded height, then the unfolded one.
    auto size = [&](double textHeight) {
        // The strip tells its height but the owner has to apply it, so the test sets the frame
        // itself: the text plus 38 for margins and the control's row.
        strip->setFrame(platform::Rect(0, 120, VeskScreen::width(), textHeight + 38));
        root()->layoutIfNeeded();
    };
    size(strip->memoLab()->foldHeight());
    keepPNG("memo-folded-" + suffix);
    // The tap switches the labels first; then the frame grows to the unfolded height, and 0.3
    // seconds let the animation end before the picture is taken.
    strip->memoLab()->expandBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    size(strip->memoLab()->expandHeight());
    advance(0.3);
    keepPNG("memo-unfolded-" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskMemoPictures,
                         ::testing::Values(MemoPicture{"phone-375", "en"}, MemoPicture{"phone-375", "ar"},
                                           MemoPicture{"phone-320x568", "en"}, MemoPicture{"phone-320x568", "ar"}),
                         [](const auto& info) {
                             // Names become en375 or ar320. The framework accepts letters, digits
                             // and underscores in them, so the profile with its hyphen can't be
                             // used directly.
                             return std::string(info.param.language) +
                                    (std::string(info.param.profile) == "phone-375" ? "375" : "320");
                         });

}  // namespace
