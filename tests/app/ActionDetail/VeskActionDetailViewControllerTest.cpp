// An exercise's detail sheet headless on the manual clock: what each source code opens with (first page,
// strip, pager, card height, the one event), right to left, the tabs against swipes, the backdrop, the
// chooser's add and replace callbacks against the dismissal, and its instructions page over the app's
// package: the languages, the each-side line, custom exercises, the media's room and the video event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/ActionDetail/VeskActionExplainController.h"
#include "app/ActionDetail/View/VeskActionDesTranslateView.h"
#include "app/ActionDetail/View/VeskActionImv.h"
#include "app/ActionDetail/View/VeskInstructionCategoryView.h"
#include "app/ActionDetail/View/VeskInstructionTabView.h"
#include "app/ActionDetail/View/VeskInstructionTextViews.h"
#include "app/Exercise/Custom/VeskCustomActionInstructionView.h"
#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextSearch.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Sheet = VeskActionDetailViewController;
constexpr int64_t kBench = 10030;

// Looks the entry up in the app's current language, so a test that changes the language has to do
// so before calling this.
std::shared_ptr<VeskActionDetailModel> catalogue(int64_t id) {
    return VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id));
}

// Presents the sheet over the logger fixture's navigation stack and reads back what the tests
// compare: the page events sent, the selected tab, the pager's offset and the callbacks that ran.
class VeskActionDetailSheet : public VeskLoggerFixture {
protected:
    // The records page reads on the global queue: inline, so that no read outlives the test's store.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
    }
    // The base is torn down while the queue is still inline, so work it sets off there cannot slip
    // to another thread. The switch is static and would otherwise carry over into later tests, so
    // it is put back last.
    void TearDown() override {
        VeskLoggerFixture::TearDown();
        platform::DispatchQueue::setInlineForTesting(false);
    }
    // The sheet of the bench press for a source (none: the opener sets no code), presented over the stack.
    std::shared_ptr<Sheet> present(std::optional<uint64_t> source, bool canAddOrReplace = false,
                                   std::shared_ptr<VeskActionDetailModel> action = nullptr, int64_t reps = 0) {
        auto sheet = platform::ViewController::make<Sheet>();
        // Without an action the bench press is used, which is why the expected events carry the id
        // 10030.
        sheet->setAction(action ? std::move(action) : catalogue(kBench));
        // No source leaves the property untouched instead of writing 0, so the sheet's own default
        // is what gets tested.
        if (source) sheet->setPageSoureType(*source);
        sheet->setIsCanAddOrReplace(canAddOrReplace);
        sheet->setActionReps(reps);
        // The sheet owns this block, so it captures the sheet weakly; a strong pointer would keep
        // the sheet alive through its own callback. Each run is recorded with whether the sheet
        // was still up at that moment.
        sheet->addBlock = [this, weak = std::weak_ptr<Sheet>(sheet)] { ran.emplace_back("add", stillPresented(weak)); };
        sheet->replaceBlock = [this, weak = std::weak_ptr<Sheet>(sheet)] {
            ran.emplace_back("replace", stillPresented(weak));
        };
        navigation_->presentViewController(sheet, true);
        // The presentation is animated; the second on the manual clock lets it finish before a
        // test reads frames or taps.
        settle(1);
        return sheet;
    }
    // True while the sheet is up and also during its dismissal, false once it has gone or been
    // freed. A false recorded next to a callback therefore means that it ran after the sheet had
    // left.
    static bool stillPresented(const std::weak_ptr<Sheet>& weak) {
        auto sheet = weak.lock();
        return sheet && (sheet->isPresented() || sheet->isBeingDismissed());
    }
    // Keeps the two page events in the order they were sent, each as its name, a space and its
    // parameters, and skips whatever else the tracker recorded.
    std::vector<std::string> showEvents() const {
        std::vector<std::string> shown;
        for (const auto& [name, params] : tracker_->events) {
            if (name == "instruction_show" || name == "records_show") shown.push_back(name + " " + params);
        }
        return shown;
    }
    // Returns 0 for the instructions and 1 for the records, whichever side they lie on. It also
    // checks that exactly one of the two buttons is selected, so a strip with both or neither
    // fails here.
    static int64_t selectedTab(const Sheet& sheet) {
        const auto& tabs = *sheet.tabView();
        EXPECT_NE(tabs.instructionBtn()->isSelected(), tabs.recordBtn()->isSelected());
        return tabs.recordBtn()->isSelected() ? 1 : 0;
    }
    static double offset(const Sheet& sheet) { return sheet.scrollView()->contentOffset().x; }

    // The add and replace callbacks that ran, and whether the sheet was still up then.
    std::vector<std::pair<std::string, bool>> ran;
};

// ---- The source codes

struct SourceCase {
    const char* name;
    // nullopt and 0 are separate cases: the first never sets the code, and both are expected to
    // open alike.
    std::optional<uint64_t> source;
    // 0 for the instructions and 1 for the records. It serves both as the tab and as the number of
    // widths scrolled, which agree only in left-to-right languages.
    int64_t firstPage;
    // Whether the records can be reached: the pager scrolls and the tab strip has its height. The
    // two chooser sources have neither.
    bool paged;
    // The points left free above the card, taken from the screen's height: 44, or 88 for the
    // chooser's sheets.
    double barsOff;
    // The one page event expected at opening, as the name, then the exercise's id and the source's
    // word joined by a bar.
    const char* event;
};

class VeskActionDetailSources : public VeskActionDetailSheet, public ::testing::WithParamInterface<SourceCase> {};

// Run once per source code, left to right, checking the state at rest after the presentation with
// nothing tapped or dragged.
TEST_P(VeskActionDetailSources, OpenAsTheirCodeSays) {
    const auto& c = GetParam();
    auto sheet = present(c.source);
    const double width = VeskScreen::width();
    // Page 1 lies one screen width along, so RecordDetail opens at an offset of one width and the
    // other cases at 0.
    EXPECT_DOUBLE_EQ(offset(*sheet), c.firstPage * width);
    EXPECT_EQ(selectedTab(*sheet), c.firstPage);
    EXPECT_EQ(sheet->scrollView()->isScrollEnabled(), c.paged);
    EXPECT_FALSE(sheet->scrollView()->bounces());
    EXPECT_TRUE(sheet->scrollView()->isPagingEnabled());
    // Where the records are out of reach the strip is squeezed to no height instead of leaving a
    // gap; the next check has the pager start right at its lower edge.
    EXPECT_NEAR(sheet->tabView()->frame().height(), c.paged ? VeskInstructionTabView::kNaturalHeight : 0, 0.01);
    EXPECT_NEAR(sheet->scrollView()->frame().minY(), sheet->tabView()->frame().maxY(), 0.01);
    const auto card = sheet->containerView()->frame();
    EXPECT_NEAR(card.height(), VeskScreen::height() - c.barsOff, 0.01);
    EXPECT_NEAR(card.maxY(), VeskScreen::height(), 0.01) << "the card rests on the bottom";
    EXPECT_NEAR(sheet->bgView()->alpha(), 0.5, 0.01);
    // The two pages sit side by side, the instructions first.
    EXPECT_NEAR(sheet->instructionVC()->view()->frame().minX(), 0, 0.01);
    EXPECT_NEAR(sheet->recordVC()->view()->frame().minX(), width, 0.01);
    // Both child pages must carry the sheet's code, since they are compared with the sheet and not
    // with the case. That also covers the case which sets none.
    EXPECT_EQ(sheet->recordVC()->pageSoureType(), sheet->pageSoureType());
    EXPECT_EQ(sheet->instructionVC()->pageSoureType(), sheet->pageSoureType());
    // Comparing the whole list also fails when a second page event is sent or when the page out of
    // view reports itself.
    ASSERT_EQ(showEvents(), std::vector<std::string>{c.event}) << "one event at opening";
}

// The last argument turns each case's name into the test's suffix, so names have to be unique and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Codes, VeskActionDetailSources,
    ::testing::Values(SourceCase{"WorkoutDetail", 0, 0, true, 44, "instruction_show 10030|training"},
                      SourceCase{"SupersetPageSetsNone", std::nullopt, 0, true, 44, "instruction_show 10030|training"},
                      SourceCase{"Logger", 1, 0, true, 44, "instruction_show 10030|log"},
                      SourceCase{"ChooserAdding", 2, 0, false, 88, "instruction_show 10030|select"},
                      SourceCase{"ChooserReplacing", 3, 0, false, 88, "instruction_show 10030|select"},
                      SourceCase{"ExercisesTab", 4, 0, true, 44, "instruction_show 10030|list"},
                      SourceCase{"RecordDetail", 5, 1, true, 44, "records_show 10030|hs"},
                      SourceCase{"PlanEditor", 6, 0, true, 44, "instruction_show 10030|edit"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Right to left

TEST_F(VeskActionDetailSheet, InRightToLeftTheInstructionsLieOnTheRightAndTheStripIsMirrored) {
    setAppLanguage("ar");
    const double width = VeskScreen::width();
    auto sheet = present(0);
    // The instructions are still the first tab but lie on the right-hand page, so the offset is
    // one width while the selected tab is 0.
    EXPECT_DOUBLE_EQ(offset(*sheet), width) << "opens on the instructions, on the right";
    EXPECT_EQ(selectedTab(*sheet), 0);
    EXPECT_NEAR(sheet->instructionVC()->view()->frame().minX(), width, 0.01);
    EXPECT_NEAR(sheet->recordVC()->view()->frame().minX(), 0, 0.01);
    keepPNG("action-detail-instructions-ar");
    // Scrolled by hand: the strip reads 1 − the rounded page, halves away from zero.
    sheet->scrollView()->setContentOffset({width * 0.5, 0});
    EXPECT_EQ(selectedTab(*sheet), 0) << "0.5 rounds to page 1";
    sheet->scrollView()->setContentOffset({width * 0.49, 0});
    // 0.49 rounds to page 0, and 1 − 0 selects the records.
    EXPECT_EQ(selectedTab(*sheet), 1);
    // Moving the pager by hand changed the tab but sent nothing; the single event is the one from
    // opening.
    EXPECT_EQ(showEvents().size(), 1u);
}

TEST_F(VeskActionDetailSheet, InRightToLeftARecordDetailOpensOnTheLeftPage) {
    setAppLanguage("ar");
    auto sheet = present(5);
    // The mirror image of the left-to-right case: the records are the left page, so tab 1 goes
    // with an offset of 0.
    EXPECT_DOUBLE_EQ(offset(*sheet), 0);
    EXPECT_EQ(selectedTab(*sheet), 1);
    EXPECT_EQ(showEvents(), std::vector<std::string>{"records_show 10030|hs"});
}

// ---- Tabs and swipes

TEST_F(VeskActionDetailSheet, OnlyATapOnTheOtherTabScrollsAndTellsSwipesMoveTheStripSilently) {
    auto sheet = present(0);
    const double width = VeskScreen::width();
    // The instructions are already selected, so neither the offset nor the count of events may
    // change.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detailTabs.instructions")));
    settle(0.5);
    EXPECT_DOUBLE_EQ(offset(*sheet), 0) << "the selected tab does nothing";
    EXPECT_EQ(showEvents().size(), 1u);

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detailTabs.records")));
    settle(0.5);
    EXPECT_DOUBLE_EQ(offset(*sheet), width);
    EXPECT_EQ(selectedTab(*sheet), 1) << "the strip follows the pager";
    // The tap adds a second event with the same source word as the opening one.
    EXPECT_EQ(showEvents(), (std::vector<std::string>{"instruction_show 10030|training", "records_show 10030|training"}));
    keepPNG("action-detail-records");

    // A swipe back to the instructions and on to the records again: the strip follows, nothing is sent.
    driver().drag({100, 500}, {350, 500}, 0.3);
    settle(1);
    EXPECT_DOUBLE_EQ(offset(*sheet), 0);
    EXPECT_EQ(selectedTab(*sheet), 0);
    driver().drag({350, 500}, {50, 500}, 0.3);
    settle(1);
    EXPECT_DOUBLE_EQ(offset(*sheet), width);
    EXPECT_EQ(selectedTab(*sheet), 1);
    // Both swipes changed the page and the tab, yet the count is still that of the opening and the
    // one tap.
    EXPECT_EQ(showEvents().size(), 2u);
}

TEST_F(VeskActionDetailSheet, TheChoosersSheetCannotBeSwipedToTheRecords) {
    auto sheet = present(2, true);
    // The same drag takes the pager to the records in the test above, so a sheet that stays put
    // shows that its scrolling is off.
    driver().drag({350, 500}, {50, 500}, 0.3);
    settle(1);
    EXPECT_DOUBLE_EQ(offset(*sheet), 0);
}

TEST_F(VeskActionDetailSheet, TheBackdropAndTheRecordsPagesDoneCloseTheSheet) {
    auto sheet = present(0);
    // The card of this source starts 44 points from the top, so a tap at y 20 lands on the
    // backdrop above it.
    ASSERT_TRUE(driver().tap(platform::Point{187, 20}));
    settle(1);
    EXPECT_FALSE(sheet->isPresented());

    // Source 5 opens on the records, which puts that page's own Done button on screen without any
    // scrolling.
    sheet = present(5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("records.done")));
    settle(1);
    EXPECT_FALSE(sheet->isPresented());
    // Neither way of closing may run the add or replace callback.
    EXPECT_TRUE(ran.empty());
}

// ---- The chooser's action

struct ActionCase {
    const char* name;
    uint64_t source;
    // The permission alone is not enough: the action buttons also need one of the two chooser
    // sources, 2 or 3.
    bool canAddOrReplace;
    // The accessibility identifier of the button the test taps, twice.
    const char* tap;
    // The title the action button holds even while its bar is hidden: it follows the source, so
    // the case without permission still expects ADD, and source 0 expects none.
    const char* actionTitle;
    // The callback that runs once, after the dismissal; none.
    const char* runs;
};

class VeskActionDetailChooser : public VeskActionDetailSheet, public ::testing::WithParamInterface<ActionCase> {};

// Checks which buttons the instructions page offers, then taps one and follows the dismissal in
// two steps of the clock, the first short enough to fall within the animation.
TEST_P(VeskActionDetailChooser, RunsItsCallbackOnlyOnceTheSheetHasGone) {
    const auto& c = GetParam();
    auto sheet = present(c.source, c.canAddOrReplace);
    const auto& page = *sheet->instructionVC();
    // The Done button and the pair of action buttons exclude each other. Source 2 without
    // permission and source 0 with it both leave just Done.
    const bool pair = c.canAddOrReplace && (c.source == 2 || c.source == 3);
    EXPECT_EQ(page.doneButton()->isHidden(), pair);
    EXPECT_EQ(page.bottomActionView()->isHidden(), !pair);
    EXPECT_EQ(page.actionBtn()->titleForState(platform::kControlStateNormal).value_or(""), c.actionTitle);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(c.tap)));
    // A second tap while the sheet leaves changes nothing.
    driver().tap(platform::ViewQuery::identifier(c.tap));
    // Only a tenth of a second, so the dismissal is still under way when the next line looks for
    // callbacks.
    advance(0.1);
    EXPECT_TRUE(ran.empty()) << "nothing runs while the sheet is still leaving";
    settle(1);
    EXPECT_FALSE(sheet->isPresented());
    if (c.runs) {
        // Exactly one entry, so the second tap did not run it again; the false says that the sheet
        // was already gone.
        EXPECT_EQ(ran, (std::vector<std::pair<std::string, bool>>{{c.runs, false}}));
    } else {
        EXPECT_TRUE(ran.empty());
    }
}

// The first two cases run a callback each. The other three close the sheet in the remaining ways,
// and their nullptr asks for no callback at all.
INSTANTIATE_TEST_SUITE_P(
    Chooser, VeskActionDetailChooser,
    ::testing::Values(ActionCase{"Add", 2, true, "explain.action", "ADD", "add"},
                      ActionCase{"Replace", 3, true, "explain.action", "REPLACE", "replace"},
                      ActionCase{"CloseRunsNothing", 3, true, "explain.close", "REPLACE", nullptr},
                      ActionCase{"NotAllowedShowsOnlyDone", 2, false, "explain.done", "ADD", nullptr},
                      ActionCase{"DoneOutsideTheChooser", 0, true, "explain.done", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The instructions page

constexpr int64_t kConcentrationCurl = 10083;  // counted per side
constexpr int64_t kClamshell = 10498;          // no cover
constexpr int64_t kPushUp = 10015;             // bodyweight
// Serves as the stored row's id and, in the page cases, as the sign that the row has to be stored
// first.
constexpr int64_t kCustomId = 1700000000;

using Page = VeskActionExplainController;

// The preparation and the execution steps of an entry's introduction.
std::pair<std::string, std::vector<std::string>> instructionsOf(const VeskActionDetailModel& action) {
    // A blank line parts the paragraphs: "A\n\nB\nC" gives "A" as the preparation and "B", "C" as
    // the steps. With a single paragraph front and back are the same one, so it is returned as
    // both. The split has to give at least one part.
    const auto paragraphs = platform::text::split(action.introduce(), "\n\n");
    return {paragraphs.front(), platform::text::split(paragraphs.back(), "\n")};
}

// One opening of the page: language, source, exercise and repetitions, with the checks as a
// function, because what matters differs from case to case.
struct PageCase {
    const char* name;
    const char* language;
    uint64_t source;
    int64_t actionId;
    int64_t reps;
    std::function<void(const Page&)> check;
};

// Opens the sheet without the right to add or replace and hands its instructions page to the
// case's own checks.
class VeskActionExplainPage : public VeskActionDetailSheet, public ::testing::WithParamInterface<PageCase> {
protected:
    // One of the user's own exercises: a bench only (a helper) as its equipment, the legs as its body part.
    static void storeCustomExercise() {
        VeskCustomExerciseModel row;
        row.ID = kCustomId;
        row.exerciseName = "wall press";
        row.bodyPart = "7";
        row.equipment = "35";
        // An ASSERT needs a function returning void and leaves only that function, so a failed
        // save is reported while the test itself goes on.
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(row));
        // Drops what the data manager has cached, so that the lookup which follows can find the
        // new row.
        VeskDataManager::clearCache();
    }
};

TEST_P(VeskActionExplainPage, ShowsTheExercise) {
    const auto& c = GetParam();
    // The language comes before the custom row and the lookup, because the entry's texts depend on
    // it.
    if (std::string(c.language) != "en") setAppLanguage(c.language);
    if (c.actionId == kCustomId) storeCustomExercise();
    auto sheet = present(c.source, false, catalogue(c.actionId), c.reps);
    // Settles the layout, as many of the checks compare frames.
    sheet->view()->layoutIfNeeded();
    // An ASSERT inside the check ends the check alone, so the picture is still kept when one
    // fails.
    c.check(*sheet->instructionVC());
    keepPNG(std::string("action-detail-page-") + c.name);
}

// A view that was never made counts as not shown, just like a hidden one, so the cases need not
// know which of the two the page does.
bool shown(const platform::ViewPtr& view) { return view && !view->isHidden(); }

// The cases go through the languages, then the sources with the repetitions line, then covers,
// equipment and custom exercises. Neighbouring cases often differ in one input, which ties the
// difference on the page to that input.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskActionExplainPage,
    ::testing::Values(
        PageCase{"FrenchReadsItsOwnInstructionsWithoutTheBox", "fr", 0, kBench, 0, [](const Page& p) {
                     EXPECT_FALSE(p.isNeedTranslate());
                     EXPECT_FALSE(shown(p.translateView()));
                     const auto french = instructionsOf(*catalogue(kBench));
                     auto english = VeskDataManager::sharedInstance().getEnActionDetailModelWithID("10030");
                     // Guards the next check: if the French entry had the English text, matching
                     // it would prove nothing.
                     ASSERT_NE(french.first, instructionsOf(*english).first);
                     EXPECT_EQ(p.preparationView()->contentLabel()->text(), french.first);
                     // With no translation box between them, the preparation sits 20 points under
                     // the line view.
                     EXPECT_NEAR(p.preparationView()->frame().minY() - p.lineView()->frame().maxY(), 20, 0.01);
                 }},
        PageCase{"JapaneseGetsTheBoxTheEnglishInstructionsAndItsOwnName", "ja", 0, kBench, 0, [](const Page& p) {
                     EXPECT_TRUE(p.isNeedTranslate());
                     EXPECT_TRUE(shown(p.translateView()));
                     EXPECT_EQ(p.translateView()->actionId, kBench);
                     // Here p.action() is the English entry the page switched to, whereas
                     // catalogue(kBench) is still the Japanese one; the name label must take its
                     // text from the latter.
                     const auto english = instructionsOf(*p.action());
                     EXPECT_EQ(p.action()->name(),
                               VeskDataManager::sharedInstance().getEnActionDetailModelWithID("10030")->name())
                         << "the English entry";
                     EXPECT_EQ(p.nameLabel()->text(), catalogue(kBench)->name());
                     EXPECT_NE(p.nameLabel()->text(), p.action()->name());
                     EXPECT_EQ(p.preparationView()->contentLabel()->text(), english.first);
                     // The box is given the same English steps that the page shows, already split
                     // into lines.
                     EXPECT_EQ(p.translateView()->enExecutions, english.second);
                     EXPECT_NEAR(p.preparationView()->frame().minY() - p.translateView()->frame().maxY(), 18, 0.01);
                 }},
        PageCase{"ArabicAlignsItsLabelsRight", "ar", 0, kBench, 0, [](const Page& p) {
                     // Arabic gets the translation box as Japanese does, and in addition has its
                     // labels aligned right.
                     EXPECT_TRUE(shown(p.translateView()));
                     EXPECT_EQ(p.nameLabel()->textAlignment(), platform::TextAlignment::Right);
                     EXPECT_EQ(p.areaView()->titleLabel()->textAlignment(), platform::TextAlignment::Right);
                 }},
        PageCase{"TheLoggerShowsTheRepetitionsOfEachSide", "en", 1, kConcentrationCurl, 12, [](const Page& p) {
                     // The 12 is the case's repetitions, and the words about sides come from an
                     // exercise counted per side.
                     EXPECT_EQ(p.repsLabel()->text(), "12 each side");
                     EXPECT_NEAR(p.repsLabel()->frame().minY() - p.nameLabel()->frame().maxY(), 5, 0.01);
                 }},
        PageCase{"TheExercisesTabShowsNoRepetitions", "en", 4, kConcentrationCurl, 12, [](const Page& p) {
                     // Same exercise and same 12 repetitions as the case above, so the empty line
                     // is due to source 4 alone.
                     EXPECT_EQ(p.repsLabel()->text(), "");
                     EXPECT_FALSE(shown(p.customInstructionView()));
                 }},
        PageCase{"AnExerciseWithACoverGetsItsBox", "en", 0, kBench, 0, [](const Page& p) {
                     EXPECT_TRUE(shown(p.actionImv()));
                     EXPECT_FALSE(shown(p.nameImageView()));
                     EXPECT_NEAR(p.actionImv()->frame().height(), 220, 0.01);
                     // That is 240 points lower than in the case without a cover, where the name
                     // starts at 20; the cover's box takes up 220 of them.
                     EXPECT_NEAR(p.nameLabel()->frame().minY(), 260, 0.01);
                     EXPECT_EQ(p.areaView()->titleLabel()->text(), "FOCUS AREA");
                     EXPECT_EQ(p.areaView()->contentLabel()->text(), catalogue(kBench)->muscleText());
                     EXPECT_EQ(p.equipmentView()->contentLabel()->text(), catalogue(kBench)->equipmentText());
                     EXPECT_TRUE(shown(p.executionView()) && shown(p.tipsView()) && shown(p.preparationView()));
                     EXPECT_TRUE(shown(p.doneButton()));
                 }},
        PageCase{"AnExerciseWithoutACoverMovesTheNameUp", "en", 0, kClamshell, 0, [](const Page& p) {
                     // The cover's view stays in the layout with no height, and the name moves up
                     // to take its room.
                     EXPECT_NEAR(p.actionImv()->frame().height(), 0, 0.01);
                     EXPECT_NEAR(p.nameLabel()->frame().minY(), 20, 0.01);
                 }},
        PageCase{"ABodyweightExerciseReadsBodyweight", "en", 0, kPushUp, 0, [](const Page& p) {
                     EXPECT_EQ(p.equipmentView()->contentLabel()->text(), "Bodyweight");
                 }},
        PageCase{"ACustomExerciseFromTheLoggerShowsItsInitials", "en", 1, kCustomId, 8, [](const Page& p) {
                     EXPECT_FALSE(shown(p.customInstructionView()));
                     EXPECT_FALSE(shown(p.actionImv()));
                     ASSERT_TRUE(shown(p.nameImageView()));
                     // The image is checked before its size is read through it.
                     ASSERT_TRUE(p.nameImageView()->image());
                     EXPECT_NEAR(p.nameImageView()->image()->size().width, 90, 0.01);
                     EXPECT_NEAR(p.nameLabel()->frame().minY() - p.nameImageView()->frame().maxY(), 40, 0.01);
                     EXPECT_FALSE(p.isNeedTranslate());
                     EXPECT_FALSE(shown(p.translateView()));
                     // The stored row has no introduction and no tips, so the three text sections
                     // have nothing to show.
                     EXPECT_FALSE(shown(p.preparationView()) || shown(p.executionView()) || shown(p.tipsView()));
                     EXPECT_EQ(p.equipmentView()->contentLabel()->text(), "Bodyweight") << "a bench is a helper";
                 }},
        PageCase{"ACustomExerciseFromTheExercisesTabIsItsEditableCard", "en", 4, kCustomId, 0, [](const Page& p) {
                     ASSERT_TRUE(shown(p.customInstructionView()));
                     // The card covers the whole page, so none of the usual instructions are
                     // visible around it.
                     EXPECT_EQ(p.customInstructionView()->frame(), p.viewIfLoaded()->bounds());
                     ASSERT_TRUE(p.customInstructionView()->exercise());
                     EXPECT_EQ(p.customInstructionView()->exercise()->ID, kCustomId);
                     EXPECT_FALSE(shown(p.actionImv()));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskActionDetailSheet, AnIntroductionOfOneParagraphIsBothPreparationAndSteps) {
    auto action = catalogue(kBench);
    // A single line break does not part paragraphs, so this text counts as one and has two steps.
    action->setIntroduce("Lie back.\nPress up.");
    action->tips.clear();
    auto sheet = present(0, false, action);
    const auto& page = *sheet->instructionVC();
    EXPECT_EQ(page.preparationView()->contentLabel()->text(), "Lie back.\nPress up.");
    EXPECT_TRUE(shown(page.executionView()));
    // A list built from the same two steps gives the number of subviews to expect, so the test
    // does not depend on how many views a step is made of.
    VeskInstructionTextListView twoSteps;
    twoSteps.configWithTitle("", {"Lie back.", "Press up."}, false);
    EXPECT_EQ(page.executionView()->containerView()->subviews().size(), twoSteps.containerView()->subviews().size());
    // The tips were emptied above, and an empty list hides its section.
    EXPECT_FALSE(shown(page.tipsView()));
}

TEST_F(VeskActionDetailSheet, TheVideoButtonTellsTheExerciseAndTheSource) {
    auto sheet = present(1);
    // A missing block ends the test here instead of being called on the next line.
    ASSERT_TRUE(sheet->instructionVC()->actionImv()->videoClickBlock);
    // Runs the block directly in place of a tap, so the test covers the event and not the button's
    // place on the page.
    sheet->instructionVC()->actionImv()->videoClickBlock();
    size_t clicks = 0;
    for (const auto& [name, params] : tracker_->events) {
        // The opening has already sent its own page event, so the loop passes over other names and
        // counts this one.
        if (name != "exepreview_click_video") continue;
        ++clicks;
        EXPECT_EQ(params, "10030|log");
    }
    EXPECT_EQ(clicks, 1u);
}

}  // namespace
