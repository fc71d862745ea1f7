// The questionnaire's list questions (workout length, extra goals, obstacles, body build, equipment) and their
// option cells, headless on the manual clock: choices by taps, what is stored, the next events, the rows'
// slide-in and the scroll check.
#include <gtest/gtest.h>

#include <functional>

#include "app/Guide/View/VeskBodyBuildView.h"
#include "app/Guide/View/VeskExerciseTimeView.h"
#include "app/Guide/View/VeskExtraGoalView.h"
#include "app/Guide/View/VeskFitnessIssuesView.h"
#include "app/Guide/View/VeskGuideEquipmentView.h"
#include "app/Guide/View/VeskIconTitleCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextLines.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Json.h"
#include "platform/services/Analytics.h"
#include "tests/app/Guide/View/VeskRecordingPager.h"
#include "tests/app/shell/AppShellFixture.h"


namespace {

using DM = VeskDataManager;

// Selects the question under test. From this one value the helpers derive the identifier prefix,
// the analytics event and the page class, and the fixture derives how a row index becomes an index
// path. The parameterised tests store an answer, show the page, tap rows, leave by Next or by
// saveData(), and compare what was stored and sent.
enum class Page { Length, ExtraGoals, Issues, BodyBuild, Equipment };

// Rows are found as prefix + ".row." + index and the button as prefix + ".next", so "guide.length"
// gives "guide.length.row.0". The last return is reached only by a value outside the enum.
const char* prefixOf(Page p) {
    switch (p) {
        case Page::Length: return "guide.length";
        case Page::ExtraGoals: return "guide.exgoal";
        case Page::Issues: return "guide.issue";
        case Page::BodyBuild: return "guide.bpart";
        case Page::Equipment: return "guide.equipment";
    }
    return "";
}

const char* eventOf(Page p) {
    switch (p) {
        case Page::Length: return "guide_long_next";
        case Page::ExtraGoals: return "guide_exgoal_next";
        case Page::Issues: return "guide_issue_next";
        case Page::BodyBuild: return "guide_bpart_next";
        case Page::Equipment: return "guide_equipment_next";
    }
    return "";
}

// Returns the common base type, so the fixture can drive all five pages alike; tests that need a
// page's own members cast it back.
std::shared_ptr<VeskGuideListPageView> makePage(Page p) {
    switch (p) {
        case Page::Length: return VeskGuideListPageView::make<VeskExerciseTimeView>();
        case Page::ExtraGoals: return VeskGuideListPageView::make<VeskExtraGoalView>();
        case Page::Issues: return VeskGuideListPageView::make<VeskFitnessIssuesView>();
        case Page::BodyBuild: return VeskGuideListPageView::make<VeskBodyBuildView>();
        case Page::Equipment: return VeskGuideListPageView::make<VeskGuideEquipmentView>();
    }
    return nullptr;
}

class GuideListPage : public AppShellFixture {
protected:
    const platform::ViewPtr& stage() const { return testsupport::UiDriverFixture::root(); }
    void TearDown() override {
        page_.reset();
        AppShellFixture::TearDown();
    }
    // The page as the pager shows it: below the top bar, the entrance and the slide-ins played out.
    void show(Page p, const std::string& language = "en", bool settle = true) {
        // The direction has to be in force before the page is built and laid out, or the Arabic
        // cases would measure an unmirrored page.
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        kind_ = p;
        page_ = makePage(p);
        // The recording pager is attached before the page goes on stage and counts the next calls
        // in place of a real pager.
        page_->setDelegate(pager_);
        const double top = VeskScreen::statusBarAndNavigationBarHeight();
        // The page takes the height left under the bar, so whether a list fits its screen depends
        // on the device profile in use.
        page_->setFrame({0, top, VeskScreen::width(), VeskScreen::height() - top});
        stage()->addSubview(page_);
        stage()->layoutIfNeeded();
        drain();
        // Tests of the slide-ins pass settle = false and move the clock themselves, starting from
        // the moment the page appears.
        if (settle) advance(1.0);
    }
    // Taps a row (the section's one row on the body-build page), scrolled into view first.
    void tapRow(int64_t index) {
        // The body-build list has one row in each section, so index 3 is row 0 of section 3 there,
        // and row 3 of section 0 on the other pages.
        const auto path = kind_ == Page::BodyBuild ? platform::IndexPath::forRow(0, index) : platform::IndexPath::forRow(index, 0);
        page_->listView()->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::None, false);
        // The scroll is not animated, but the layout pass is still needed to put the row in place
        // before the driver looks for it.
        stage()->layoutIfNeeded();
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(std::string(prefix_()) + ".row." + std::to_string(index))))
            << index;
        drain();
        stage()->layoutIfNeeded();
    }
    // Reports whether the tap landed instead of asserting, so the caller's own ASSERT can end the
    // test.
    bool tapNext() {
        const bool landed = driver().tap(platform::ViewQuery::identifier(std::string(prefix_()) + ".next"));
        drain();
        return landed;
    }
    bool nextEnabled() const { return page_->nextButton()->isEnabled(); }
    static std::string lastParam(const char* event) {
        auto events = platform::Analytics::recordedEvents(event);
        return events.empty() ? "<none>" : events.back().parameters.get("item_id").stringValue();
    }
    // Depends on kind_, which show() sets, so rows and button can be tapped only after show().
    std::string prefix_() const { return prefixOf(kind_); }

    std::shared_ptr<RecordingPager> pager_ = std::make_shared<RecordingPager>();
    std::shared_ptr<VeskGuideListPageView> page_;
    Page kind_ = Page::Length;
};

// ---- Single choice: workout length and equipment ----

struct SingleCase {
    const char* name;
    Page page;
    // 0 means nothing is stored beforehand. Answers count from 1 while rows count from 0, so a
    // choice ending on row 2 is stored as 3.
    int64_t stored;
    std::vector<int64_t> taps;  // row indexes
    bool enabled;               // Next after the taps
    bool goOn;                  // Next (else the pager's save on going back)
    // 0 when no answer is stored at the end.
    int64_t storedAfter;
    // Not looked at when goOn is false, so those cases leave it empty.
    const char* param;          // of the next event, when going on
};

class GuideSingleChoice : public GuideListPage, public ::testing::WithParamInterface<SingleCase> {};

// Any page but Length reads the equipment type, so this is meant for these two pages only.
int64_t storedAnswer(Page p) { return p == Page::Length ? DM::getUserExerciseTime() : DM::getUserEquipmentType(); }

// Both pages allow one choice at most, but differ on a second tap: a workout length stays chosen,
// while a piece of equipment is taken back and Next is disabled again.
TEST_P(GuideSingleChoice, TapsMoveOrTakeBackTheOneChoiceThatIsStored) {
    const SingleCase c = GetParam();
    // With 0 the setter is skipped, so the page opens on a truly unanswered question.
    if (c.stored) {
        if (c.page == Page::Length) {
            DM::setUserExerciseDuration(c.stored);
        } else {
            DM::setUserEquipmentType(c.stored);
        }
    }
    show(c.page);
    EXPECT_EQ(nextEnabled(), c.stored != 0) << "the stored answer preselects its row";
    // EquipmentBackAfterChange shows the order at work: type 2 preselects row 1, the tap on row 1
    // takes it back, and the tap on row 0 chooses type 1, which is then stored.
    for (int64_t row : c.taps) tapRow(row);
    EXPECT_EQ(nextEnabled(), c.enabled);
    if (c.goOn) {
        ASSERT_TRUE(tapNext());
        EXPECT_EQ(lastParam(eventOf(c.page)), c.param);
        EXPECT_EQ(pager_->nexts, 1);
    } else {
        // Stands for going back: the answer is saved without tapping Next.
        page_->saveData();
    }
    EXPECT_EQ(storedAnswer(c.page), c.storedAfter);
}

// Each page is covered for a stored answer left alone, a repeated tap, a move to another row and a
// change saved on going back. Taps {0, 0, 0} on equipment choose, remove and choose again, ending
// on type 1.
INSTANTIATE_TEST_SUITE_P(
    LengthAndEquipment, GuideSingleChoice,
    ::testing::Values(SingleCase{"LengthStoredTwo", Page::Length, 2, {}, true, true, 2, "30"},
                      SingleCase{"LengthSecondTapKeeps", Page::Length, 0, {0, 0}, true, true, 1, "15"},
                      SingleCase{"LengthMoved", Page::Length, 0, {0, 2}, true, true, 3, "60"},
                      SingleCase{"LengthBackAfterChange", Page::Length, 2, {0}, true, false, 1, ""},
                      SingleCase{"LengthBackUnanswered", Page::Length, 0, {}, false, false, 0, ""},
                      SingleCase{"EquipmentStoredTwo", Page::Equipment, 2, {}, true, true, 2, "basic"},
                      SingleCase{"EquipmentSecondTapRemoves", Page::Equipment, 0, {0, 0}, false, false, 0, ""},
                      SingleCase{"EquipmentRemovedAndChosenAgain", Page::Equipment, 0, {0, 0, 0}, true, true, 1, "none"},
                      SingleCase{"EquipmentMoved", Page::Equipment, 0, {0, 2}, true, true, 3, "all"},
                      SingleCase{"EquipmentBackAfterChange", Page::Equipment, 2, {1, 0}, true, false, 1, ""}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.name); });

TEST_F(GuideListPage, GoingOnFromEquipmentStoresTheMatchingFixedSetWithTheType) {
    // From the second round on, the page opens with the previous type preselected. The tap is
    // always on the following row, so it moves the choice and does not take it back.
    for (int64_t row = 0; row < 3; ++row) {
        show(Page::Equipment);
        tapRow(row);
        ASSERT_TRUE(tapNext());
        const int64_t type = row + 1;
        EXPECT_EQ(DM::getUserEquipmentType(), type);
        // Must be read before the setter below writes the fixed set for the type, since the two
        // results are compared.
        const auto ids = DM::getUserSelectEquipmentIds();
        EXPECT_EQ(ids.empty(), type == 1) << "no equipment is the empty selection";
        DM::setUserSelectEquipmentsWithType(type);
        EXPECT_EQ(DM::getUserSelectEquipmentIds(), ids) << "the fixed set of type " << type;
        // Takes the finished page off the stage, so that identifiers in the next round match one
        // page only.
        page_->removeFromSuperview();
    }
}

// ---- Multiple choice: extra goals, obstacles, body build ----

struct MultiCase {
    const char* name;
    Page page;
    // 0 leaves the gender unset.
    int64_t gender;
    // Raw text and not a list, so a case can also hold entries of the wrong kind, such as numbers.
    const char* stored;  // JSON text stored before, or null
    std::vector<int64_t> preselected;  // row indexes shown chosen at once
    std::vector<int64_t> taps;
    bool goOn;
    // Compared as text, so both the order of the entries and their quotes count.
    const char* storedAfter;  // the stored JSON text
    // The event names of the answers joined with underscores in the order chosen: "5", "1", "3"
    // gives sleep_healthier_relive.
    const char* param;
};

class GuideMultipleChoice : public GuideListPage, public ::testing::WithParamInterface<MultiCase> {};

// Does nothing for the single-choice pages, which keep their answer as a number.
void storeList(Page p, const platform::Value& list) {
    if (p == Page::ExtraGoals) DM::setUserExtraGoals(list);
    if (p == Page::Issues) DM::setUserIssues(list);
    if (p == Page::BodyBuild) DM::setUserBodyBuildTypes(list);
}

// Reads the field of the stored user directly, so the text is seen as it was saved. A missing
// field or value gives "". A stored user must exist, as the pointer is not checked.
std::string storedText(Page p) {
    auto user = DM::storedUser();
    const auto& field = p == Page::ExtraGoals ? user->extraGoal : p == Page::Issues ? user->issue : user->bodyBuildPart;
    return field ? field->value.value_or("") : "";
}

// Works out the choice from what the cells show, not from the page's data, so it also proves that
// the cells were configured correctly.
std::vector<int64_t> chosenRows(const VeskGuideListPageView& page) {
    std::vector<int64_t> rows;
    auto& list = *page.listView();
    const bool sections = dynamic_cast<const VeskBodyBuildView*>(&page) != nullptr;
    // Six covers the longest list tapped here, whose last row is 5; an index without a cell is
    // skipped.
    for (int64_t i = 0; i < 6; ++i) {
        auto cell = list.cellForRowAtIndexPath(sections ? platform::IndexPath::forRow(0, i) : platform::IndexPath::forRow(i, 0));
        if (!cell) continue;
        if (auto icon = std::dynamic_pointer_cast<VeskIconTitleCell>(cell)) {
            // An icon cell shows its bgView only when chosen.
            if (!icon->bgView()->isHidden()) rows.push_back(i);
        } else if (auto card = std::dynamic_pointer_cast<VeskBodyBuildCell>(cell)) {
            // A body-build card has no such view to test; any corner colour other than white
            // counts as chosen.
            if (card->cornerView()->backgroundColor() != platform::Color::whiteColor()) rows.push_back(i);
        }
    }
    return rows;
}

TEST_P(GuideMultipleChoice, ChoicesAreKeptInTheOrderMadeAndStoredOnlyWhenThereAreSome) {
    const MultiCase c = GetParam();
    if (c.gender) DM::updateUserGender(c.gender);
    if (c.stored) {
        auto value = platform::Json::arrayFromText(c.stored);
        // Stops on malformed case text before the value is dereferenced.
        ASSERT_TRUE(value);
        storeList(c.page, *value);
    }
    show(c.page);
    // Preselected rows are listed by position, whatever order the stored text has: ["3","1"] gives
    // rows 0 and 2.
    EXPECT_EQ(chosenRows(*page_), c.preselected);
    EXPECT_EQ(nextEnabled(), !c.preselected.empty());
    // A choice taken back and made again moves to the end. Taps 0, 1, 0, 3, 0 give 1, then 1 2,
    // then 2, then 2 4, and finally 2 4 1.
    for (int64_t row : c.taps) tapRow(row);
    if (c.goOn) {
        ASSERT_TRUE(nextEnabled());
        ASSERT_TRUE(tapNext());
        EXPECT_EQ(lastParam(eventOf(c.page)), c.param);
    } else {
        // Saving with nothing chosen leaves the earlier text in place, so removing both of
        // ["3","1"] still ends with ["3","1"].
        page_->saveData();
    }
    EXPECT_EQ(storedText(c.page), c.storedAfter);
}

// Stored answers are taken up in row order and new ones appended, so ["3","1"] plus row 1 becomes
// ["1","3","2"]. Entries the page does not offer are ignored: of "9", "2" and "x" only "2"
// survives going on. Body-build types 1 and 3 are not among those offered to gender 2, so nothing
// is preselected and the text stays. With no gender, type 7 is row 1, and tapping row 4 adds type
// 10.
INSTANTIATE_TEST_SUITE_P(
    GoalsIssuesBodyBuild, GuideMultipleChoice,
    ::testing::Values(
        MultiCase{"GoalsInOrderChosen", Page::ExtraGoals, 0, nullptr, {}, {4, 0, 2}, true, R"(["5","1","3"])",
                  "sleep_healthier_relive"},
        MultiCase{"GoalsStoredThenAppended", Page::ExtraGoals, 0, R"(["3","1"])", {0, 2}, {1}, true,
                  R"(["1","3","2"])", "healthier_relive_exercise"},
        MultiCase{"GoalTakenBackLeavesTheOrder", Page::ExtraGoals, 0, nullptr, {}, {0, 1, 0, 3, 0}, true,
                  R"(["2","4","1"])", "exercise_confidence_healthier"},
        MultiCase{"GoalsAllRemovedStoreNothing", Page::ExtraGoals, 0, R"(["3","1"])", {0, 2}, {0, 2}, false,
                  R"(["3","1"])", ""},
        MultiCase{"GoalsNumbersAreNoAnswer", Page::ExtraGoals, 0, "[2,5]", {}, {}, false, "[2,5]", ""},
        MultiCase{"IssuesInOrderChosen", Page::Issues, 0, nullptr, {}, {5, 1}, true, R"(["6","2"])", "time_guide"},
        MultiCase{"IssuesUnknownTextsIgnored", Page::Issues, 0, R"(["9","2","x"])", {1}, {}, true, R"(["2"])", "guide"},
        MultiCase{"BodyBuildMale", Page::BodyBuild, 1, nullptr, {}, {2, 0}, true, R"(["3","1"])", "arm_breast"},
        MultiCase{"BodyBuildOtherGendersAnswerIgnored", Page::BodyBuild, 2, R"(["1","3"])", {}, {}, false,
                  R"(["1","3"])", ""},
        MultiCase{"BodyBuildUnansweredGender", Page::BodyBuild, 0, R"(["7"])", {1}, {4}, true, R"(["7","10"])",
                  "arm_legs"}),
    [](const ::testing::TestParamInfo<MultiCase>& info) { return std::string(info.param.name); });

struct GenderCase {
    int64_t gender;
    // The five types follow one another, so 6 means types 6 to 10 in rows 0 to 4.
    int64_t firstType;
};

class GuideBodyBuildGender : public GuideListPage, public ::testing::WithParamInterface<GenderCase> {};

TEST_P(GuideBodyBuildGender, OffersTheFiveWishesOfTheGender) {
    if (GetParam().gender) DM::updateUserGender(GetParam().gender);
    show(Page::BodyBuild);
    // The cast holds because makePage() builds this class for Page::BodyBuild.
    auto& page = static_cast<VeskBodyBuildView&>(*page_);
    // Ends the test on a wrong size, since the loop below indexes five entries.
    ASSERT_EQ(page.dataSource().size(), 5u);
    for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(page.dataSource()[static_cast<size_t>(i)].type, GetParam().firstType + i);
    EXPECT_EQ(page.listView()->numberOfSections(), 5);
    EXPECT_DOUBLE_EQ(page.listView()->rectForRowAtIndexPath(platform::IndexPath::forRow(0, 1)).height(), 92);
}

// An unset gender is offered the same types as gender 2.
INSTANTIATE_TEST_SUITE_P(Genders, GuideBodyBuildGender,
                         ::testing::Values(GenderCase{1, 1}, GenderCase{2, 6}, GenderCase{0, 6}));

// ---- Rows' slide-in and the scroll check ----

double shownLeading(const platform::TableViewCell& cell) {
    // Uses the presentation state, because the layer's own position does not show where a running
    // slide-in is. Position is the layer's centre, so half the width is taken off: a 375-wide view
    // with its centre at 562.5 has its left edge at 375, just off screen.
    const auto state = cell.contentView()->layer().presentationState();
    return state.position.x - state.bounds.width() / 2;
}

TEST_F(GuideListPage, EachRowSlidesInOnceStaggeredAndAgainOnlyWhenCutShort) {
    // Without settling, the clock counts from the showing of the page, which the times below rely
    // on.
    show(Page::Length, "en", false);
    auto& list = *page_->listView();
    // Looks the cell up on each call, because a reload may put a different cell in the row.
    auto cell = [&](int64_t row) { return list.cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)); };
    const double width = VeskScreen::width();
    // Rows start after 0.1, 0.2 and 0.3 s and take 0.25 s.
    advance(0.19);
    // At 0.19 s row 0 has been moving for 0.09 s, while row 1 still waits for 0.2 s.
    EXPECT_LT(shownLeading(*cell(0)), width);
    EXPECT_DOUBLE_EQ(shownLeading(*cell(1)), width);
    advance(0.02);
    EXPECT_LT(shownLeading(*cell(1)), width);
    // At 0.21 s row 1 has started and row 2, due at 0.3 s, has not.
    EXPECT_DOUBLE_EQ(shownLeading(*cell(2)), width);
    // The last row's slide-in is cut short; the others run to their end.
    advance(0.1);
    // At 0.31 s the last row has only just begun, so removing its animation ends it unfinished.
    cell(2)->contentView()->layer().removeAllAnimations();
    // Rows 0 and 1 end at 0.35 and 0.45 s, well inside this step, so they count as having slid in
    // before the reload.
    advance(0.5);
    list.reloadData();
    stage()->layoutIfNeeded();
    drain();
    EXPECT_DOUBLE_EQ(shownLeading(*cell(0)), 0) << "a reload shows a row that slid in at once";
    EXPECT_DOUBLE_EQ(shownLeading(*cell(1)), 0);
    EXPECT_DOUBLE_EQ(shownLeading(*cell(2)), width) << "the cut row slides in again";
    // Enough for the longest wait and slide together, 0.3 + 0.25 = 0.55 s.
    advance(0.6);
    EXPECT_DOUBLE_EQ(shownLeading(*cell(2)), 0);
}

TEST_F(GuideListPage, TitleAndNextComeInFromTheTrailingSide) {
    for (const char* language : {"en", "ar"}) {
        show(Page::Issues, language, false);
        // The trailing side is the right in English and the left in Arabic, so the starting shift
        // is plus or minus one screen width.
        const double sign = std::string(language) == "ar" ? -1 : 1;
        // m41 is the horizontal translation of the transform as drawn; the view's frame is not
        // used.
        auto shownShift = [](const platform::View& v) { return v.layer().presentationState().transform.m41; };
        EXPECT_DOUBLE_EQ(shownShift(*page_->titleLabel()), sign * VeskScreen::width()) << language;
        advance(0.31);
        EXPECT_DOUBLE_EQ(shownShift(*page_->titleLabel()), 0) << "the title arrives at 0.3 s";
        // At 0.31 s the title has arrived and the button has not yet left its starting place, so
        // one reading checks both times.
        EXPECT_DOUBLE_EQ(shownShift(*page_->nextButton()), sign * VeskScreen::width()) << "the button starts at 0.35 s";
        advance(0.3);
        EXPECT_DOUBLE_EQ(shownShift(*page_->nextButton()), 0);
        // Clears the stage before the page in the other language is added.
        page_->removeFromSuperview();
    }
}

class GuideListScrolling : public GuideListPage, public ::testing::WithParamInterface<std::pair<const char*, bool>> {
public:
    // The screen profile is chosen in the constructor, which runs before SetUp() builds the shell
    // on it.
    GuideListScrolling() { useProfile(GetParam().first); }
};

TEST_P(GuideListScrolling, TheListScrollsOnlyWhenItsRowsDoNotFit) {
    show(Page::Length, "en", false);
    // Scrolling is on at first and settled by a check that has run by 0.11 s, so the value is read
    // on both sides of it.
    EXPECT_TRUE(page_->listView()->isScrollEnabled()) << "until checked";
    advance(0.11);
    EXPECT_EQ(page_->listView()->isScrollEnabled(), GetParam().second);
}

// The same rows fit the 375-wide phone but not the one 480 high, so only the latter keeps
// scrolling.
INSTANTIATE_TEST_SUITE_P(Screens, GuideListScrolling,
                         ::testing::Values(std::pair{"phone-375", false}, std::pair{"phone-320x480", true}),
                         [](const auto& info) { return std::string(info.param.second ? "Small" : "Tall"); });

// ---- Option cells ----

class GuideOptionCell : public GuideListPage {
protected:
    // Builds a cell outside any table, so its frame is set by hand. It is configured and put on
    // stage before the layout pass, and the views' frames are valid on return. Without an image
    // the emoji is shown.
    std::shared_ptr<VeskIconTitleCell> cell(const std::string& title, bool selected,
                                            std::optional<std::string> image = std::nullopt,
                                            const std::string& emoji = "\U0001F971") {
        auto c = VeskBaseTableViewCell::create<VeskIconTitleCell>(platform::TableViewCellStyle::Default, "c");
        c->setFrame({0, 0, VeskScreen::width(), 100});
        c->configWithEmoji(emoji, title, selected, image);
        stage()->addSubview(c);
        c->layoutIfNeeded();
        return c;
    }
};

struct TitleCase {
    const char* title;
    // Limits for the line count at the full font size.
    size_t minLines, maxLines;
    // False only for the title with a word too wide for the room.
    bool keepsFont;
};

class GuideOptionTitles : public GuideOptionCell, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(GuideOptionTitles, OnlyAWordWiderThanTheRoomShrinksTheTitle) {
    const TitleCase c = GetParam();
    setAppLanguage("en");
    const auto font = veskFontOf(12, 18);
    const auto lines = getSeparatedLinesWith(c.title, font, VeskIconTitleCell::titleRoom()).size();
    // Checks the sample text itself: if fonts or room changed so that a title no longer wrapped as
    // its case assumes, the test would stop here and not report a misleading font size.
    ASSERT_GE(lines, c.minLines);
    ASSERT_LE(lines, c.maxLines);
    auto row = cell(c.title, false);
    if (c.keepsFont) {
        EXPECT_DOUBLE_EQ(row->titleLabel()->font()->pointSize(), font->pointSize());
    } else {
        EXPECT_LT(row->titleLabel()->font()->pointSize(), font->pointSize());
    }
}

// The second title runs to at least three lines and still keeps its font, so the number of lines
// alone does not shrink a title; the third differs by its one long word.
INSTANTIATE_TEST_SUITE_P(
    Lines, GuideOptionTitles,
    ::testing::Values(TitleCase{"Relieve stress and sleep a lot better", 2, 2, true},
                      TitleCase{"Make exercise a habit that you keep going with on every single day of the week", 3, 9,
                                true},
                      TitleCase{"Supercalifragilisticexpialidociousness for everyone who trains at home", 3, 9,
                                false}));

TEST_F(GuideOptionCell, ShowsExactlyOneCardAndTheEmojiOrTheImageInItsPlace) {
    setAppLanguage("en");
    auto chosen = cell("Chosen", true);
    EXPECT_TRUE(chosen->shadowView()->isHidden());
    EXPECT_FALSE(chosen->bgView()->isHidden());
    EXPECT_FALSE(chosen->selectImageView()->isHidden());
    auto plain = cell("Plain", false);
    EXPECT_FALSE(plain->shadowView()->isHidden());
    EXPECT_TRUE(plain->bgView()->isHidden());
    EXPECT_TRUE(plain->selectImageView()->isHidden());
    // The sum is 86: outer gap 10, inner gap 19, emoji 28, and the gaps again below. It is a lower
    // bound because a title of several lines may make the row taller.
    EXPECT_GE(plain->systemLayoutSizeFittingSize({VeskScreen::width(), 0}).height, 10 + 19 + 28 + 19 + 10)
        << "the row's height from its constraints, the emoji at least 28 high";

    // One cell reused: an image hides the emoji, and a row without one hides the image again.
    plain->configWithEmoji("\U0001F971", "With image", false, std::string("icon_general_select_black"));
    EXPECT_TRUE(plain->emojiLabel()->isHidden());
    EXPECT_FALSE(plain->emojiImageView()->isHidden());
    plain->configWithEmoji("", "Empty emoji", false, std::nullopt);
    plain->layoutIfNeeded();
    // An empty emoji still shows its label, because only an image replaces it; its 28-wide place
    // keeps the titles of all rows aligned.
    EXPECT_FALSE(plain->emojiLabel()->isHidden());
    EXPECT_TRUE(plain->emojiImageView()->isHidden());
    EXPECT_DOUBLE_EQ(plain->emojiLabel()->frame().width(), 28);
    // Card margin 25, inset 18, emoji 28 and gap 15 put the title at 86.
    EXPECT_DOUBLE_EQ(plain->titleLabel()->frame().minX(), 25 + 18 + 28 + 15) << "the title still after the place";
}

TEST_F(GuideOptionCell, RightToLeftPutsTheEmojiRightAndTheTickLeft) {
    setAppLanguage("ar");
    // Applied before the cell is built, as in show().
    RBInternationalHandler::applyViewDirection();
    auto row = cell("\u0627\u0644\u0646\u0648\u0645", true);
    // The mirror of the left-to-right place: on a 375-wide screen the emoji ends at 332, and the
    // tick begins at 40.
    EXPECT_DOUBLE_EQ(row->emojiLabel()->frame().maxX(), VeskScreen::width() - 25 - 18);
    EXPECT_DOUBLE_EQ(row->selectImageView()->frame().minX(), 25 + 15);
    EXPECT_EQ(row->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    // The card has the same margin of 25 in both directions; only its contents change sides.
    EXPECT_DOUBLE_EQ(row->shadowView()->frame().minX(), 25);
}

// French on a narrow screen: smaller card titles; a single word wider than its room breaks between characters.
class GuideBodyBuildNarrow : public GuideListPage {
public:
    // Set in the constructor so that the shell starts on the narrow screen.
    GuideBodyBuildNarrow() { useProfile("phone-320x568"); }
};

TEST_F(GuideBodyBuildNarrow, FrenchTitlesAreSmallerAndALongWordBreaksBetweenCharacters) {
    DM::updateUserGender(1);
    show(Page::BodyBuild, "fr");
    auto card = std::dynamic_pointer_cast<VeskBodyBuildCell>(
        page_->listView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
    // Catches both a missing cell and one of another class before the card is used.
    ASSERT_TRUE(card);
    EXPECT_DOUBLE_EQ(card->titleLabel()->font()->pointSize(), veskFontOf(12, 15)->pointSize());
    // Leaves 95 points for the title, too few for the long single word below.
    EXPECT_DOUBLE_EQ(VeskBodyBuildCell::titleRoom(), 320 - 225);
    struct Title {
        const char* text;
        platform::LineBreakMode mode;
    };
    // The first and last titles have the same letters apart from a space, so the width of a single
    // word decides, not the length of the text. One card takes all three in turn, so the second
    // also shows that character wrapping is undone.
    for (const Title& t : {Title{"Abdominauxsculptes", platform::LineBreakMode::CharWrapping},
                           Title{"Bras", platform::LineBreakMode::TruncatingTail},
                           Title{"Abdominaux sculptes", platform::LineBreakMode::TruncatingTail}}) {
        // The model's type only provides a valid model; the title is replaced before the card is
        // configured.
        VeskBodyBuildModel model = VeskBodyBuildModel::initWithType(4);
        model.title = t.text;
        card->configWithModel(model);
        EXPECT_EQ(card->titleLabel()->lineBreakMode(), t.mode) << t.text;
    }
}

// ---- The pages as drawn ----

struct LookCase {
    Page page;
    const char* language;
    // Chosen before the picture is kept; at least one row is needed, as Next must be enabled.
    std::vector<int64_t> taps;
};

class GuideListPageLook : public GuideListPage, public ::testing::WithParamInterface<LookCase> {};

TEST_P(GuideListPageLook, DrawsItsRowsWithTheChoiceMade) {
    const LookCase c = GetParam();
    // Set for every page, though it matters to the body-build list, which offers types by gender.
    DM::updateUserGender(2);
    show(c.page, c.language);
    for (int64_t row : c.taps) tapRow(row);
    // Lets animations started by the taps finish, so that the picture shows the page at rest.
    advance(0.5);
    EXPECT_TRUE(nextEnabled());
    const auto rows = page_->listView()->visibleCells();
    // Without this an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(rows.empty());
    const bool rtl = std::string(c.language) == "ar";
    // The title's left edge is the same in both languages; the obstacles page starts it 5 further
    // left.
    EXPECT_EQ(page_->titleLabel()->frame().minX(), c.page == Page::Issues ? 25 : 30);
    for (auto& row : rows) {
        // Body-build cards are of another class and are passed over here.
        if (auto icon = std::dynamic_pointer_cast<VeskIconTitleCell>(row)) {
            const double emojiX = icon->emojiLabel()->frame().midX(), titleX = icon->titleLabel()->frame().midX();
            // Comparing with rtl covers both directions: the emoji's centre is right of the
            // title's exactly when the language is Arabic.
            EXPECT_EQ(emojiX > titleX, rtl) << "the emoji on the leading side";
        }
    }
    keepPNG(std::string("guide-list-") + prefixOf(c.page) + "-" + c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GuideListPageLook,
    ::testing::Values(LookCase{Page::Length, "en", {1}}, LookCase{Page::Length, "ar", {1}},
                      LookCase{Page::ExtraGoals, "en", {2, 0}}, LookCase{Page::ExtraGoals, "ar", {2, 0}},
                      LookCase{Page::Issues, "en", {1, 5}}, LookCase{Page::Issues, "ar", {1, 5}},
                      LookCase{Page::BodyBuild, "en", {1}}, LookCase{Page::BodyBuild, "ar", {1}},
                      LookCase{Page::Equipment, "en", {2}}, LookCase{Page::Equipment, "ar", {2}}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
        // Test names may not contain a dot, so the part up to it is cut off: "guide.length" in
        // English becomes "length_en".
        std::string name = prefixOf(info.param.page);
        name = name.substr(name.find('.') + 1);
        return name + "_" + info.param.language;
    });

}  // namespace
