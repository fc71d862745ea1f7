// The focus-area question and the two body-fat questions, headless on the manual clock: the choosing rules
// of the part buttons and what lights up, what each type stores and sends, where the carousel opens for the
// stored answers in either reading direction, the pictures beside the centre, and a tap that centres another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Guide/View/VeskGuideBodyFatView.h"
#include "app/Guide/View/VeskGuideCell.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/services/Analytics.h"
#include "tests/app/shell/AppShellFixture.h"


namespace {

using DM = VeskDataManager;

// Serves both page families, since the body-fat pages and the focus page are handed the same
// object as delegate. It only counts, so a test can tell one step forward from none or two.
class RecordingFocusPager : public VeskGuideProtocol, public VeskSelectFocusPartViewDelegate {
public:
    bool respondsToNext() const override { return true; }
    void next() override { ++nexts; }
    int nexts = 0;
};

std::string sentParameter(const char* event) {
    auto sent = platform::Analytics::recordedEvents(event);
    if (sent.empty()) return "<none>";
    auto value = sent.back().parameters.get("item_id");
    return value.stringValue();
}

// Keeps the order of the stored records, because the tests check the order of the choice as well
// as its members.
std::vector<int64_t> storedParts() {
    std::vector<int64_t> parts;
    for (const auto& record : DM::getUserSelectBodyParts()) parts.push_back(record.part);
    return parts;
}

class GuidePages : public AppShellFixture {
protected:
    // The page leaves the shared root view before the base fixture tears down, and the fixture's
    // own reference goes with it.
    void TearDown() override {
        if (page_) page_->removeFromSuperview();
        page_.reset();
        AppShellFixture::TearDown();
    }
    // Replaces any page placed earlier, so one test can show several in turn. The language must
    // already be in force when the page is made, which is why it plays no part here.
    void place(const platform::ViewPtr& page, const std::string& language) {
        if (page_) page_->removeFromSuperview();
        page_ = page;
        testsupport::UiDriverFixture::root()->addSubview(page_);
        // 375 wide and 812 - 88 = 724 high; the width is the limit the drawing test measures the
        // buttons against.
        page_->setFrame({0, 0, 375, 812 - 88});
        window()->layoutIfNeeded();
        drain();
        // Lets the opening layout and animations run out on the manual clock before a test reads
        // frames or taps.
        advance(1.5);
        (void)language;
    }
    // The direction is applied after the language, as it follows from it. Both show() helpers call
    // this before making the page.
    static void setLanguage(const std::string& language) {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
    }
    // A failed ASSERT leaves this helper but not the calling test, so the id is printed to show
    // which tap went wrong. The drain runs work the tap has queued before the caller checks
    // anything.
    void tap(const std::string& id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        drain();
    }

    // Owned by the fixture, so the delegate lives as long as the page it is given to.
    std::shared_ptr<RecordingFocusPager> pager_ = std::make_shared<RecordingFocusPager>();
    platform::ViewPtr page_;
};

// ---- Focus areas

class GuideFocus : public GuidePages {
protected:
    // Type 0 is the question in the guide, type 1 the same page opened from the profile. Delegate
    // and type are set before the page enters the window.
    std::shared_ptr<VeskSelectFocusPartView> show(uint64_t type = 0, const std::string& language = "en") {
        setLanguage(language);
        auto page = VeskSelectFocusPartView::make();
        page->setDelegate(pager_);
        page->configWithType(type);
        place(page, language);
        return page;
    }
    // An overlay's tag is 100 plus its part. Neighbouring overlays of one part count once: visible
    // tags 103, 103, 101 give {3, 1}. Equal parts that are not adjacent would be listed twice.
    static std::vector<int64_t> litParts(const VeskSelectFocusPartView& page) {
        std::vector<int64_t> lit;
        for (const auto& overlay : page.partImageViews())
            if (!overlay->isHidden() && (lit.empty() || lit.back() != overlay->tag() - 100)) lit.push_back(overlay->tag() - 100);
        return lit;
    }
    // Follows the order of the buttons on the page, not the order of the taps; the tags carry the
    // same offset of 100 as the overlays.
    static std::vector<int64_t> selectedButtons(const VeskSelectFocusPartView& page) {
        std::vector<int64_t> chosen;
        for (const auto& button : page.btns())
            if (button->isSelected()) chosen.push_back(button->tag() - 100);
        return chosen;
    }
};

// One sequence of taps on a fresh page with nothing stored, and the state it must end in.
struct FocusCase {
    const char* name;
    std::vector<int64_t> taps;
    // In the order of choosing, which is also the order that gets stored.
    std::vector<int64_t> chosen;
    std::vector<int64_t> lit;  // overlays shown, by part in drawing order
    bool nextEnabled;
};

class GuideFocusRules : public GuideFocus, public ::testing::WithParamInterface<FocusCase> {};

// Part 8 is the full body. Choosing it clears the single parts, and choosing a single part clears
// it.
TEST_P(GuideFocusRules, FullBodyExcludesTheRestBothWays) {
    const FocusCase c = GetParam();
    DM::updateUserGender(1);
    auto page = show();
    for (int64_t part : c.taps) tap("guide.area.part." + std::to_string(part));
    EXPECT_EQ(page->selectedParts(), c.chosen);
    std::vector<int64_t> inRowOrder;
    // The buttons stand in the order 3, 2, 1, 4 to 8, so the expected choice is re-sorted before
    // it is compared with them: {5, 3, 7} becomes {3, 5, 7}.
    for (int64_t p : {3, 2, 1, 4, 5, 6, 7, 8})
        if (std::find(c.chosen.begin(), c.chosen.end(), p) != c.chosen.end()) inRowOrder.push_back(p);
    EXPECT_EQ(selectedButtons(*page), inRowOrder) << "only the chosen buttons";
    EXPECT_EQ(litParts(*page), c.lit);
    EXPECT_EQ(page->nextButton()->isEnabled(), c.nextEnabled);
}

// After 1, 3, 8 just 8 is chosen, yet the overlays of parts 1 to 7 all light up, as the full body
// has none of its own. Tapping 4 twice takes it back, which leaves nothing chosen and Next
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Taps, GuideFocusRules,
    ::testing::Values(FocusCase{"FullBodyAfterArmAndBack", {1, 3, 8}, {8}, {3, 2, 1, 4, 5, 6, 7}, true},
                      FocusCase{"ArmAfterFullBody", {8, 1}, {1}, {1}, true},
                      FocusCase{"TheOnlyPartAgain", {4, 4}, {}, {}, false},
                      FocusCase{"ChosenInOrder", {5, 3, 7}, {5, 3, 7}, {3, 5, 7}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored as 1, 3 but restored as 3, 1, because the page picks its choice up button by button. A
// part tapped later goes to the end, so 4 makes it 3, 1, 4, and the event names the parts in that
// same order.
TEST_F(GuideFocus, AStoredChoiceComesBackInRowOrderAndNextStoresTheNewOrder) {
    DM::updateUserGender(2);
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(1), VeskUserBodyPartModel::initWithPart(3)});
    auto page = show();
    EXPECT_EQ(page->selectedParts(), (std::vector<int64_t>{3, 1}));
    EXPECT_TRUE(page->nextButton()->isEnabled());
    tap("guide.area.part.4");
    tap("guide.area.next");
    EXPECT_EQ(storedParts(), (std::vector<int64_t>{3, 1, 4}));
    EXPECT_EQ(sentParameter("guide_area_next"), "back_arm_chest");
    EXPECT_EQ(pager_->nexts, 1);
    // Next records the test event too, beside the one named after the page.
    EXPECT_FALSE(platform::Analytics::recordedEvents(VeskEventTracker::kTestEventName).empty());
}

// The profile event joins the codes from before and after with a bar. The old code has to be taken
// before the new choice is stored, or both halves would read the same.
TEST_F(GuideFocus, TheProfileTypeSendsTheOldAndTheNewCode) {
    DM::updateUserGender(1);
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(4)});
    auto page = show(1);
    EXPECT_TRUE(page->titleLabel()->isHidden());
    EXPECT_EQ(page->nextButton()->titleForState(platform::kControlStateNormal).value_or(""), localizedText("save"));
    // The first tap takes back the stored 4, and the next two choose 1 and 3, so the old and new
    // choices have nothing in common.
    for (int64_t part : {4, 1, 3}) tap("guide.area.part." + std::to_string(part));
    tap("guide.area.next");
    EXPECT_EQ(sentParameter("profile_area_save"), "chest|arm_back");
    EXPECT_EQ(storedParts(), (std::vector<int64_t>{1, 3}));
    // The guide's own event must stay unsent from the profile, or a profile edit would count as a
    // step of the guide.
    EXPECT_EQ(sentParameter("guide_area_next"), "<none>");
}

// The drawings depend on the stored gender while the choice does not, so missing pictures must not
// block the page.
TEST_F(GuideFocus, WithoutAGenderTheDrawingsAreEmptyAndTheButtonsWork) {
    auto page = show();
    EXPECT_FALSE(page->positiveImageView()->image());
    EXPECT_FALSE(page->backImageView()->image());
    tap("guide.area.part.2");
    EXPECT_EQ(page->selectedParts(), (std::vector<int64_t>{2}));
    EXPECT_TRUE(page->nextButton()->isEnabled());
}

// Storing depends on there being a delegate, but the event does not: it goes out with the tapped
// part while the data stays untouched.
TEST_F(GuideFocus, WithoutADelegateNextStoresNothing) {
    DM::updateUserGender(1);
    auto page = show();
    page->setDelegate({});
    tap("guide.area.part.6");
    tap("guide.area.next");
    EXPECT_TRUE(storedParts().empty());
    EXPECT_EQ(sentParameter("guide_area_next"), "butt");
}

// One cell is configured three times, as a reused cell would be. Each call must remove the
// previous page first, and an index without a page, such as 5, leaves the cell empty.
TEST_F(GuideFocus, TheCellHostsTheGenderOrTheFocusPage) {
    auto cell = std::make_shared<VeskGuideCell>();
    cell->configWithIndex(1);
    ASSERT_EQ(cell->contentView()->subviews().size(), 1u);
    EXPECT_EQ(cell->contentView()->subviews()[0]->className(), "VeskSelectFocusPartView");
    cell->configWithIndex(0);
    ASSERT_EQ(cell->contentView()->subviews().size(), 1u);
    EXPECT_EQ(cell->contentView()->subviews()[0]->className(), "VeskGuideGenderView");
    cell->configWithIndex(5);
    EXPECT_TRUE(cell->contentView()->subviews().empty());
}

TEST_F(GuideFocus, DrawsInEnglishAndArabic) {
    for (const char* language : {"en", "ar"}) {
        DM::updateUserGender(2);
        auto page = show(0, language);
        tap("guide.area.part.1");
        tap("guide.area.part.5");
        // Converting to a null view gives window coordinates. Both edges are checked because the
        // row runs from opposite sides in the two languages.
        const auto last = page->btns().back()->convertRectToView(page->btns().back()->bounds(), nullptr);
        EXPECT_GE(last.minX(), 0);
        EXPECT_LE(last.maxX(), 375);
        keepPNG(std::string("guide-focus-") + language);
    }
}

// ---- Body fat

class GuideBodyFat : public GuidePages {
protected:
    // The language comes first because the order of the ranges is fixed by the reading direction
    // when the page is built.
    std::shared_ptr<VeskGuideBodyFatView> show(bool target, const std::string& language = "en") {
        setLanguage(language);
        std::shared_ptr<VeskGuideBodyFatView> page;
        if (target) page = VeskTargetBodyFatView::make();
        else page = VeskCurrentBodyFatView::make();
        page->setDelegate(pager_);
        place(page, language);
        return page;
    }
    // Uses at(), so an index outside the ranges throws instead of reading past the end.
    static const VeskGuideBodyFatOptionModel& centred(const VeskGuideBodyFatView& page) {
        return page.dataSource().at(static_cast<size_t>(page.currentIndex()));
    }
    // Null when the collection has no cell to give for that index or the cell is of another class,
    // so callers assert before using it.
    static std::shared_ptr<VeskGuideBodyFatCell> cellAt(const VeskGuideBodyFatView& page, int64_t index) {
        return std::dynamic_pointer_cast<VeskGuideBodyFatCell>(
            page.contentView()->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forRow(index, 0)));
    }
};

// What is stored before the page opens, where 0 means the value is left unset, and the range it
// must open on.
struct FocusOpenCase {
    const char* name;
    bool target;
    int64_t gender;
    int64_t current;  // stored, 0 for none
    int64_t storedTarget;
    const char* language;
    const char* range;
    // Position in the carousel, not the range's number: range r sits at r - 1 in English and at 7
    // - r in Arabic. Range 5 is therefore index 4 or index 2.
    int64_t index;
};

class GuideBodyFatOpen : public GuideBodyFat, public ::testing::WithParamInterface<FocusOpenCase> {};

TEST_P(GuideBodyFatOpen, OpensOnTheStoredOrDerivedRange) {
    const FocusOpenCase c = GetParam();
    if (c.gender) DM::updateUserGender(c.gender);
    if (c.current) DM::setUserCurrentBodyFat(c.current);
    if (c.storedTarget) DM::setUserTargetBodyFat(c.storedTarget);
    auto page = show(c.target, c.language);
    // Label, page and carousel each keep or show the position, so all three are checked against
    // one expectation.
    EXPECT_EQ(page->rangeLabel()->text(), c.range);
    EXPECT_EQ(page->currentIndex(), c.index);
    EXPECT_EQ(page->contentView()->curIndex(), c.index);
    const bool rtl = std::string(c.language) == "ar";
    EXPECT_EQ(page->dataSource().front().type, rtl ? 7 : 1) << "range 1 at the reading start";
    // The prefix is 20 characters long. With no gender stored the page falls back to the second
    // picture set.
    EXPECT_EQ(centred(*page).imageName.substr(0, 20), c.gender == 1 ? "img_guide_bodytypem_" : "img_guide_bodytypef_");
    auto cell = cellAt(*page, c.index);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imageView()->layer().borderColor(), colorWithHexString("#354AD8"));
    // The centred cell lies above its neighbours, which have 900, so its picture covers theirs
    // where they overlap.
    EXPECT_EQ(cell->layer().zPosition(), 1000);
}

// Without a usable current value, 9 included, the page opens on range 5. An unset target is one
// below the current range, so 4 gives 3, but never below 1, so 1 stays 1. A stored target wins: 6
// alone would lead to 5, but the stored 1 is used.
INSTANTIATE_TEST_SUITE_P(
    Stored, GuideBodyFatOpen,
    ::testing::Values(FocusOpenCase{"FirstRunMan", false, 1, 0, 0, "en", "25-29%", 4},
                      FocusOpenCase{"FirstRunWoman", false, 2, 0, 0, "en", "25-29%", 4},
                      FocusOpenCase{"StoredCurrent", false, 0, 2, 0, "en", "10-14%", 1},
                      FocusOpenCase{"OutOfRangeCurrent", false, 1, 9, 0, "en", "25-29%", 4},
                      FocusOpenCase{"TargetBelowCurrentFour", true, 1, 4, 0, "en", "15-19%", 2},
                      FocusOpenCase{"TargetOfCurrentOne", true, 1, 1, 0, "en", "5-9%", 0},
                      FocusOpenCase{"TargetWithNothing", true, 1, 0, 0, "en", "5-9%", 0},
                      FocusOpenCase{"StoredTargetWins", true, 1, 6, 1, "en", "5-9%", 0},
                      FocusOpenCase{"FirstRunRightToLeft", false, 1, 0, 0, "ar", "25-29%", 2},
                      FocusOpenCase{"StoredTargetRightToLeft", true, 2, 6, 1, "ar", "5-9%", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideBodyFat, TheNeighboursLeanTowardTheCentreAndADifferentTapCentresItsPicture) {
    DM::updateUserGender(1);
    auto page = show(false);
    // The page opens on index 4, so 3 and 5 are the two neighbours. The left picture is moved 16
    // to the right and the right one 16 to the left.
    for (auto [index, offset] : {std::pair{3, 16.0}, std::pair{5, -16.0}}) {
        auto cell = cellAt(*page, index);
        ASSERT_TRUE(cell) << index;
        EXPECT_DOUBLE_EQ(cell->imageView()->frame().minX(), offset) << index;
        EXPECT_EQ(cell->layer().zPosition(), 900) << index;
        EXPECT_EQ(cell->imageView()->layer().borderColor(), colorWithHexString("#DCDCDE")) << index;
    }

    auto right = cellAt(*page, 5);
    ASSERT_TRUE(right);
    ASSERT_TRUE(driver().tap(right));
    drain();
    EXPECT_FALSE(page->contentView()->isUserInteractionEnabled()) << "no touches while it scrolls";
    // Touches come back within 0.35 s; the further 0.5 s below lets the carousel settle before the
    // index is read.
    advance(0.35);
    drain();
    EXPECT_TRUE(page->contentView()->isUserInteractionEnabled());
    advance(0.5);
    EXPECT_EQ(page->currentIndex(), 5);
    EXPECT_EQ(page->rangeLabel()->text(), "30-39%");
    // Index 4 has turned from the centre into the left neighbour, so its picture must take the
    // lean of one.
    EXPECT_DOUBLE_EQ(cellAt(*page, 4)->imageView()->frame().minX(), 16);

    // Saves without Next being tapped: index 5 in English is range 6.
    page->saveData();
    EXPECT_EQ(DM::getUserCurrentBodyFat(), 6) << "the pager's save on going back";
}

// The event carries the upper bound of the range, so 25-29% is sent as 29%, while the stored value
// is the range number 5.
TEST_F(GuideBodyFat, NextStoresTheCentredRangeAndSendsItsSign) {
    DM::updateUserGender(1);
    show(false);
    tap("guide.cfat.next");
    EXPECT_EQ(DM::getUserCurrentBodyFat(), 5);
    EXPECT_EQ(sentParameter("guide_cfat_next"), "29%");
    EXPECT_EQ(pager_->nexts, 1);
    // Relies on the 5 stored just above: with no target set, this page opens one lower, on range
    // 4, and sends 24%.
    show(true);
    tap("guide.dfat.next");
    EXPECT_EQ(DM::getUserTargetBodyFat(), 4);
    EXPECT_EQ(sentParameter("guide_dfat_next"), "24%");
}

TEST_F(GuideBodyFat, DrawsBothPagesInEnglishAndArabic) {
    for (const char* language : {"en", "ar"}) {
        DM::updateUserGender(2);
        auto page = show(false, language);
        // The text must end above Next in both languages. The target page is only kept as a
        // picture.
        EXPECT_LE(page->bodyFatLabel()->convertRectToView(page->bodyFatLabel()->bounds(), nullptr).maxY(),
                  page->nextButton()->frame().minY());
        keepPNG(std::string("guide-current-body-fat-") + language);
        show(true, language);
        keepPNG(std::string("guide-target-body-fat-") + language);
    }
}

}  // namespace
