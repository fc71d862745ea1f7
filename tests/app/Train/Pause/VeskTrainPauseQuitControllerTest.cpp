// The pause and quit sheets: their rows by sheet, the recorded choice with its place and exercise, the
// delegate's call one main-queue turn after the tap with the sheet still shown, close then cancel after the
// dismissal, the content's place on narrow and wide screens, and pictures.
#include <gtest/gtest.h>

#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Pause/VeskTrainPauseQuitActionCell.h"
#include "app/Train/Pause/VeskTrainPauseQuitController.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// Keeps name and parameters of every tracked event in order. Missing parameters are stored as an
// empty string, so a test cannot tell them from empty ones.
struct Tracker : VeskEventTracker {
    std::vector<std::pair<std::string, std::string>> events;
    void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
        events.emplace_back(std::string(name), params.value_or(""));
    }
};

// Writes each choice as "action/page", so "4/1" is action 4 on sheet type 1, and puts cancel into
// the same list so that their order shows. The onCall hook runs for choices and not for cancel.
struct Delegate : VeskTrainPauseQuitControllerDelegate {
    std::vector<std::string> calls;
    std::function<void()> onCall;
    void selectActionType(int64_t actionType, int64_t pageType) override {
        calls.push_back(std::to_string(actionType) + "/" + std::to_string(pageType));
        if (onCall) onCall();
    }
    void cancel() override { calls.push_back("cancel"); }
};

// Presents the real sheet over an empty controller, with a recording tracker and delegate in place
// of the app's own.
class VeskPauseQuitSheet : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        VeskEventTracker::install(tracker);
        presenter = std::make_shared<platform::ViewController>();
        // The sheet needs a controller in the window to be presented from, so an empty one becomes
        // the root.
        platform::setRootViewController(window(), presenter);
    }
    void TearDown() override {
        // The root controller is released while the window still exists, and the tracker is
        // removed so that later tests do not write into this one's list.
        platform::setRootViewController(window(), nullptr);
        VeskEventTracker::install(nullptr);
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Type 0 is the pause sheet and 1 the quit sheet. The exercise id and index are strings that
    // come back inside the tracked parameters. Everything is set before presenting, and half a
    // second then lets the transition finish.
    std::shared_ptr<VeskTrainPauseQuitController> show(int64_t type, const char* id = "12", const char* index = "0") {
        auto sheet = platform::ViewController::make<VeskTrainPauseQuitController>();
        sheet->setType(type);
        sheet->setDelegate(delegate);
        sheet->setActionId(id);
        sheet->setActionIndex(index);
        presenter->presentViewController(sheet, true);
        advance(0.5);
        // The list takes its content's height once its rows were measured.
        window()->layoutIfNeeded();
        window()->layoutIfNeeded();
        return sheet;
    }
    std::shared_ptr<Tracker> tracker = std::make_shared<Tracker>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<platform::ViewController> presenter;
};

TEST_F(VeskPauseQuitSheet, AwayIsRecordedAndHandedOnOnTheNextTurn) {
    auto sheet = show(0);
    EXPECT_EQ(sheet->types(), (std::vector<int64_t>{0, 1, 2, 3}));
    ASSERT_TRUE(platform::ViewQuery::identifier("pauseQuit.away_for_a_while")
                    .matches(*sheet->listView()->cellForRowAtIndexPath({0, 0})));
    // Called directly and not through a tap, so the main queue has no chance to run in between.
    // The event must be there at once, while the delegate hears of the choice only after drain().
    sheet->actionDidselectAtIndex(0);
    // The parameters are the row's place counted from 1, the exercise's index and the exercise's
    // id. Row 0 with the default arguments gives "1|0|12".
    EXPECT_EQ(tracker->events, (std::vector<std::pair<std::string, std::string>>{{"pause_choice_click", "1|0|12"}}));
    EXPECT_TRUE(delegate->calls.empty());
    drain();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"0/0"}));
}

TEST_F(VeskPauseQuitSheet, FinishAndSaveArrivesWithTheSheetStillShown) {
    auto sheet = show(1, "57", "2");
    // The quit sheet starts with action 4 and shares 2 and 3 with the pause sheet, so an action's
    // number and its row differ here.
    EXPECT_EQ(sheet->types(), (std::vector<int64_t>{4, 2, 3}));
    bool shownAtCall = false;
    // Samples the sheet inside the delegate's call, because looking afterwards could not show
    // whether it was still up when the call came.
    delegate->onCall = [&] { shownAtCall = sheet->isPresented(); };
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("pauseQuit.finish_and_save")));
    drain();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"4/1"}));
    EXPECT_TRUE(shownAtCall);
    // The first number is 1 although the action is 4: the place in the list is tracked, not the
    // action. The quit sheet also uses an event name of its own.
    EXPECT_EQ(tracker->events.back(), (std::pair<std::string, std::string>{"quit_choice_click", "1|2|57"}));
    // Resume on the quit sheet is its third row.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("pauseQuit.resume")));
    // The sheet is still up because this delegate does not dismiss it, so another row can be
    // tapped on the same one. Resume is action 3 and also third, hence "3|2|57".
    EXPECT_EQ(tracker->events.back().second, "3|2|57");
}

// The cell is made on its own and given action 2 for both sheet types. On the pause sheet the
// subtitle has to be empty as well as hidden.
TEST_F(VeskPauseQuitSheet, TheQuitRowExplainsItselfOnTheQuitSheetOnly) {
    for (int64_t type : {0, 1}) {
        auto cell = VeskBaseTableViewCell::create<VeskTrainPauseQuitActionCell>();
        cell->configWithActionType(2, type);
        EXPECT_EQ(cell->titleLabel()->text(), "QUIT");
        EXPECT_EQ(cell->subTitleLabel()->isHidden(), type == 0);
        EXPECT_EQ(cell->subTitleLabel()->text(), type == 1 ? "Leave without saving this workout" : "");
    }
}

TEST_F(VeskPauseQuitSheet, CloseDismissesAndThenCancels) {
    auto sheet = show(0);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("pauseQuit.close")));
    // The tap starts the dismissal without telling the delegate; cancel arrives within the half
    // second that follows. Closing is not a choice, so no event is tracked either.
    EXPECT_TRUE(delegate->calls.empty());
    advance(0.5);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(sheet->isPresented());
    EXPECT_TRUE(tracker->events.empty());
}

struct SheetScreen {
    const char* profile;
    const char* language;
};

class VeskPauseQuitSheetScreens : public VeskPauseQuitSheet, public ::testing::WithParamInterface<SheetScreen> {
protected:
    // Runs before SetUp, so the window is made after the screen profile has been picked.
    VeskPauseQuitSheetScreens() { useProfile(GetParam().profile); }
};

TEST_P(VeskPauseQuitSheetScreens, NarrowScreensCentreTheContentAndPictures) {
    setAppLanguage(GetParam().language);
    for (int64_t type : {0, 1}) {
        auto sheet = show(type);
        auto content = sheet->contentView()->convertRectToView(sheet->contentView()->bounds(), nullptr);
        // The content ends exactly where the list ends, and the list is as high as its rows, so
        // nothing has to scroll and no empty space is left below.
        EXPECT_NEAR(content.height(), sheet->listView()->frame().maxY(), 0.5);
        EXPECT_NEAR(sheet->listView()->frame().height(), sheet->listView()->contentSize().height, 0.5);
        // Below a width of 375 the content is centred on the screen; from 375 up it hangs below
        // the close button, at 60 points scaled by the screen's aspect.
        if (VeskScreen::isWidthLessThan375()) {
            EXPECT_NEAR(content.midY(), VeskScreen::height() / 2, 0.5);
        } else {
            auto close = sheet->cancelButton()->convertRectToView(sheet->cancelButton()->bounds(), nullptr);
            EXPECT_NEAR(content.minY(), close.maxY() + 60 * VeskScreen::aspect375(), 0.5);
        }
        keepPNG(std::string("pause-quit-") + (type == 0 ? "pause-" : "quit-") + GetParam().language + "-" +
                GetParam().profile);
        // The presenter is reused for the second sheet type, so the first sheet has to be gone
        // before the loop goes round.
        sheet->dismissViewControllerAnimated(false);
        advance(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskPauseQuitSheetScreens,
                         ::testing::Values(SheetScreen{"phone-375", "en"}, SheetScreen{"phone-375", "ar"},
                                           SheetScreen{"phone-320x568", "en"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.language) + "_" + info.param.profile;
                             // Profile names contain dashes, which GoogleTest does not accept in a
                             // test name, so "phone-320x568" becomes "en_phone_320x568".
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
