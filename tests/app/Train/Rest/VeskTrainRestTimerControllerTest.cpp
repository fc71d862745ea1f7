// The rest countdown: the count from appearing to closing, five seconds less and more, the app losing focus
// or going away, skip, the recorded choices, what the card announces, and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Rest/VeskTrainRestTimerController.h"
#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVNativeCards.h"
#include "app/remote/WVRemoteManager.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using RestSheet = VeskTrainRestTimerController;

// Takes the place of the app's tracker and keeps the events in order. An event without parameters
// is kept with an empty text, so it can't be told from one sent with "".
struct RestTracker : VeskEventTracker {
    std::vector<std::pair<std::string, std::string>> events;
    void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
        events.emplace_back(std::string(name), params.value_or(""));
    }
};

// Bench press (10030) at position 2 with `sets` sets, the first `done` of them done.
std::shared_ptr<VeskActionModel> exercise(int sets, int done) {
    auto e = std::make_shared<VeskActionModel>();
    // This id and the place below come back in the recorded clicks as "0|2|10030".
    e->actionId = 10030;
    e->orderIndex = 2;
    for (int i = 0; i < sets; ++i) {
        auto set = std::make_shared<VeskActionSetModel>();
        set->reps = 8;
        set->isFinished = i < done;
        e->roundList.push_back(set);
    }
    return e;
}

class VeskRestTimer : public VeskAppUiFixture {
public:
    // Public because the case lambdas are not members of the fixture and need a way to move time
    // on.
    void wait(double seconds) { advance(seconds); }

protected:
    // Stored data and the app's active state are shared by the whole process, so both are reset
    // before the sheet's presenter is put into the window.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        platform::ApplicationLifecycle::shared().resetForTesting();
        VeskEventTracker::install(tracker);
        presenter = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), presenter);
    }
    void TearDown() override {
        // The root goes first and half a second passes, so a dismissal still running can end while
        // the tracker and the lifecycle are in place. The lifecycle is reset after that.
        platform::setRootViewController(window(), nullptr);
        advance(0.5);
        platform::ApplicationLifecycle::shared().resetForTesting();
        VeskEventTracker::install(nullptr);
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Presented and appeared: the first tick has come.
    std::shared_ptr<RestSheet> show(int64_t seconds, std::shared_ptr<VeskActionModel> next = exercise(3, 0),
                                int64_t setIndex = 0) {
        auto sheet = platform::ViewController::make<RestSheet>();
        sheet->setWorkoutId(123);
        // The rest, the next exercise and the closing block are all set before the presentation,
        // because the first tick comes as the sheet appears and a rest of 0 closes it right then.
        sheet->configWithSeconds(seconds, std::move(next), setIndex);
        sheet->setDisappearBlock([this] { ++disappeared; });
        presenter->presentViewController(sheet, true);
        // Long enough for the sheet to appear and take its first tick, and short of a second one,
        // so a rest of 30 stands at 29 when this returns.
        advance(0.3);
        window()->layoutIfNeeded();
        return sheet;
    }
    // Both halves matter: the sheet is gone from its presenter, and the closing block ran exactly
    // once. A second call of the block would make this false.
    bool closed() const { return presenter->presentedViewController() == nullptr && disappeared == 1; }
    std::shared_ptr<RestTracker> tracker = std::make_shared<RestTracker>();
    std::shared_ptr<platform::ViewController> presenter;
    int disappeared = 0;
};

// ---- The count ----

struct RestCountCase {
    const char* name;
    // The seconds handed to the sheet. By the time the case's steps run, the first tick has
    // already taken one off.
    int64_t rest;
    // The steps of the case, run on the sheet after show(). A lambda that does nothing tests the
    // appearing alone.
    std::function<void(VeskRestTimer&, RestSheet&)> run;
    int64_t shown;  // the count once the run is over, or -1 when the sheet has closed
};

class VeskRestTimerCount : public VeskRestTimer, public ::testing::WithParamInterface<RestCountCase> {
protected:
    void run(RestSheet& sheet) { GetParam().run(*this, sheet); }
};

// Runs the steps and then looks at one of two outcomes, closed or still counting. An open sheet is
// given one more second, which must take exactly one off; a second timer left running would take
// two.
TEST_P(VeskRestTimerCount, CountsDownAndClosesOnce) {
    const auto& c = GetParam();
    auto sheet = show(c.rest);
    c.run(*this, *sheet);
    advance(0.5);  // a dismissal under way ends
    // A closed sheet must have stopped its timer as well, or it would go on ticking after the
    // dismissal.
    if (c.shown < 0) {
        EXPECT_TRUE(closed()) << "still showing " << sheet->seconds();
        EXPECT_FALSE(sheet->isCounting());
    } else {
        EXPECT_EQ(disappeared, 0);
        EXPECT_EQ(sheet->seconds(), c.shown);
        EXPECT_EQ(sheet->timeLabel()->text(), VeskDate::minStringWithSecond(c.shown));
        // One timer: the next second takes one off.
        advance(1);
        // The count does not go below 0: a sheet at its zero text closes on this tick and still
        // reads 0.
        EXPECT_EQ(sheet->seconds(), std::max<int64_t>(c.shown - 1, 0));
    }
}

auto& lifecycle() { return platform::ApplicationLifecycle::shared(); }

// Each expected count includes the tick taken on appearing. A rest of 3 shows 2 at once and 0
// after two more seconds; the third second closes the sheet, so the zero text is seen for one
// tick.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskRestTimerCount,
    ::testing::Values(
        RestCountCase{"AppearingTakesTheFirstSecondAtOnce", 30, [](VeskRestTimer&, RestSheet&) {}, 29},
        RestCountCase{"TheZeroTextStaysOneTick", 3, [](VeskRestTimer& t, RestSheet&) { t.wait(2); }, 0},
        RestCountCase{"ClosesOneTickAfterTheZeroText", 3, [](VeskRestTimer& t, RestSheet&) { t.wait(3); }, -1},
        RestCountCase{"NoRestClosesAsItAppears", 0, [](VeskRestTimer&, RestSheet&) {}, -1},
        RestCountCase{"LessAtFiveShowsZeroNext", 6,
                  [](VeskRestTimer& t, RestSheet& s) {
                      // The first tick has left 5. The tap and the next tick together lead to 0,
                      // which still gets its own second on screen.
                      s.reduceAction();
                      t.wait(1);
                  },
                  0},
        RestCountCase{"LessAtFourClosesNext", 5,
                  [](VeskRestTimer& t, RestSheet& s) {
                      // Here the first tick has left 4, less than the five seconds taken away, so
                      // the next tick closes the sheet without a zero text.
                      s.reduceAction();
                      t.wait(1);
                  },
                  -1},
        RestCountCase{"MoreTwiceInOneSecond", 10,
                  [](VeskRestTimer& t, RestSheet& s) {
                      // The first tick has left 9. Two taps and one tick lead to 20, eleven more.
                      // The two taps come with no time between them, so this also shows that they
                      // add up and leave one timer running.
                      s.addAction();
                      s.addAction();
                      t.wait(1);
                  },
                  9 + 11},
        RestCountCase{"BackgroundTakesTheWholeSecondsAway", 31,
                  [](VeskRestTimer& t, RestSheet&) {
                      // 31 has become 30. Of the 12.7 seconds away the 12 whole ones are taken,
                      // leaving 18, and the tick on coming back makes it 17.
                      lifecycle().enterBackground();
                      t.wait(12.7);
                      lifecycle().restore();
                  },
                  17},
        RestCountCase{"BackgroundLongerThanTheRestCloses", 6,
                  [](VeskRestTimer& t, RestSheet&) {
                      lifecycle().enterBackground();
                      // Twenty seconds away are more than the 5 that were left, so the sheet must
                      // close on return and not show a negative count.
                      t.wait(20);
                      lifecycle().restore();
                  },
                  -1},
        RestCountCase{"AnInterruptionWithoutBackgroundResumes", 31,
                  [](VeskRestTimer& t, RestSheet& s) {
                      // Losing focus stops the timer, and the count stays at 30 while it lasts. On
                      // return the 3 whole seconds of the 3.4 are taken, then one tick: 30 - 3 - 1
                      // = 26.
                      lifecycle().resignActive();
                      t.wait(3.4);
                      EXPECT_EQ(s.seconds(), 30);
                      EXPECT_FALSE(s.isCounting());
                      lifecycle().becomeActive();
                  },
                  26},
        RestCountCase{"SkipCloses", 30, [](VeskRestTimer&, RestSheet& s) { s.skipAction(); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Taps, events and the card ----

TEST_F(VeskRestTimer, TheButtonsAreRecordedWithTheNextExerciseAndTheBackdropDoesNothing) {
    auto sheet = show(30);
    // Above the card.
    ASSERT_TRUE(driver().tap(platform::Point{20, 60}));
    // Gives a dismissal time to finish, so a backdrop tap that did close the sheet would be
    // noticed in the next check.
    advance(0.5);
    EXPECT_EQ(presenter->presentedViewController(), sheet);
    ASSERT_TRUE(driver().tap(sheet->reduceButton()));
    ASSERT_TRUE(driver().tap(sheet->addButton()));
    ASSERT_TRUE(driver().tap(sheet->skipButton()));
    advance(0.5);
    EXPECT_TRUE(closed());
    // A custom plan has no code: "0"; then the next exercise's place and id.
    std::vector<std::pair<std::string, std::string>> expected = {{"rest_reduce_click", "0|2|10030"},
                                                                 {"rest_add_click", "0|2|10030"},
                                                                 {"rest_skip_click", "0|2|10030"}};
    // The whole list is compared, so neither showing the sheet nor tapping the backdrop may record
    // an event.
    EXPECT_EQ(tracker->events, expected);
}

struct CardCase {
    const char* name;
    // setIndex counts from 0 and is the set that comes next, so 2 of 4 is announced as the third.
    int sets, done, setIndex;
    const char* count;
    bool image;
};

class VeskRestTimerCard : public VeskRestTimer, public ::testing::WithParamInterface<CardCase> {};

// The image must be there with a height above 0, or be absent and take no height. Checking both
// catches a card that drops the picture but keeps an empty gap.
TEST_P(VeskRestTimerCard, AnnouncesTheNextSet) {
    const auto& c = GetParam();
    auto sheet = show(60, exercise(c.sets, c.done), c.setIndex);
    EXPECT_EQ(sheet->countLabel()->text(), c.count);
    EXPECT_FALSE(sheet->actionNameLabel()->text().empty());
    EXPECT_EQ(sheet->actionImageView()->image() != nullptr, c.image);
    EXPECT_EQ(sheet->actionImageView()->frame().height() > 0, c.image);
}

// Before the first set the card gives the number of sets, with the singular for one; later it
// gives the position, as in "Set 3/4". The expected texts are English, so they depend on the
// language the fixture starts with.
INSTANTIATE_TEST_SUITE_P(Cases, VeskRestTimerCard,
                         ::testing::Values(CardCase{"OneSetNoneDone", 1, 0, 0, "1 Set", true},
                                           CardCase{"FourSetsNoneDone", 4, 0, 0, "4 Sets", true},
                                           CardCase{"ThirdOfFour", 4, 2, 2, "Set 3/4", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pictures ----

struct RestPictureCase {
    // Used for the test's name and the picture's file name, hence underscores, which gtest
    // accepts.
    const char* name;
    const char* profile;
    const char* language;
};

class VeskRestTimerPictures : public VeskRestTimer, public ::testing::WithParamInterface<RestPictureCase> {
protected:
    VeskRestTimerPictures() { useProfile(GetParam().profile); }
};

// Shows the card twice on one presenter, first before any set and then before the third of four,
// and checks that it fits the window's height both times.
TEST_P(VeskRestTimerPictures, FirstAndLaterSet) {
    setAppLanguage(GetParam().language);
    for (bool later : {false, true}) {
        auto sheet = show(90, exercise(4, later ? 2 : 0), later ? 2 : 0);
        advance(0.3);
        auto card = sheet->contentView()->convertRectToView(sheet->contentView()->bounds(), nullptr);
        EXPECT_GE(card.minY(), 0);
        EXPECT_LE(card.maxY(), window()->bounds().height());
        keepPNG(std::string("rest-") + (later ? "later-" : "first-") + GetParam().name);
        // The sheet has to be closed and its dismissal over before the loop presents the next one
        // on the same presenter.
        sheet->skipAction();
        advance(0.5);
        // Back to 0, since closed() expects exactly one disappearance and each round adds its own.
        disappeared = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRestTimerPictures,
                         ::testing::Values(RestPictureCase{"en_wide", "phone-375", "en"},
                                           RestPictureCase{"ar_wide", "phone-375", "ar"},
                                           RestPictureCase{"en_narrow", "phone-320x568", "en"},
                                           RestPictureCase{"ar_narrow", "phone-320x568", "ar"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The ad card ----

// The rest card's placement with the self-promotion source as its whole waterfall.
class VeskRestTimerAd : public VeskRestTimer {
protected:
    // The ad and remote settings are process-wide, so they are cleared before the debug order is
    // set, and again in TearDown before the base fixture goes.
    void SetUp() override {
        VeskRestTimer::SetUp();
        WVAdCommManager::resetForTesting();
        WVRemoteManager::resetForTesting();
        WVAdCommManager::setDebugMode(true);
        WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{"s"}, WVAdTypeNative);
    }
    void TearDown() override {
        WVRemoteManager::resetForTesting();
        WVAdCommManager::resetForTesting();
        VeskRestTimer::TearDown();
    }
    // Has to run before show(), so that the configuration is in place when the sheet asks for its
    // ad. Without an app the list is still there but empty, which is the case of no ad to show.
    static void promote(bool withApp) {
        platform::Array apps;
        if (withApp)
            apps.push_back(platform::Dict{{"app_name", "Planner"}, {"app_des", "Plan your day"}, {"action", "Get"},
                                          {"app_icon", "/nowhere/icon.png"}});
        WVRemoteManager::shareRemoteManger().setRemoteConfigDic(
            std::make_shared<const platform::Dict>(platform::Dict{{"self_ad", apps}}));
    }
};

TEST_F(VeskRestTimerAd, TheSmallCardRisesUnderTheSheet) {
    promote(true);
    auto sheet = show(60);
    // Extra time for the card's rise to end, since the frame and the alpha are checked at their
    // final values.
    advance(0.6);
    auto card = std::dynamic_pointer_cast<RBAdmobNativeInstallSmallCard>(sheet->adView());
    // The plain pointer serves the failure message alone: typeid on the object gives the type of
    // card that really came.
    const auto* shown = sheet->adView().get();
    ASSERT_TRUE(card) << (shown ? typeid(*shown).name() : "no card");
    EXPECT_EQ(card->superview(), sheet->view());
    const auto screen = platform::Screen::main()->bounds();
    // The shorter side counts, so turning the screen leaves the width alone. A side of 375 gives a
    // card of 351, centred with 12 on either side.
    const double width = std::min(screen.width(), screen.height()) - 24;
    EXPECT_DOUBLE_EQ(card->frame().width(), width);
    EXPECT_DOUBLE_EQ(card->frame().midX(), screen.width() / 2);
    // The gap below the card is 49 on a screen with a bottom safe area and 15 on one without.
    EXPECT_DOUBLE_EQ(card->frame().maxY(), screen.height() - (VeskScreen::bottomSafeHeight() > 0 ? 49 : 15));
    EXPECT_DOUBLE_EQ(card->alpha(), 1);
    EXPECT_EQ(card->labTitle->text(), "Planner");
    EXPECT_EQ(card->labTitle->textColor(), platform::Color::whiteColor());
    // The rest card moves up from the middle to make room for the ad: 50 on screens narrower than
    // 375, otherwise 30.
    const double lift = VeskScreen::isWidthLessThan375() ? 50 : 30;
    EXPECT_NEAR(sheet->contentView()->frame().midY(), screen.height() / 2 - lift, 0.5);
}

TEST_F(VeskRestTimerAd, WithoutAnAdTheSheetWorksWithoutACard) {
    promote(false);
    auto sheet = show(60);
    // The manager exists although it has nothing to show, so a missing card means that no ad came,
    // not that none was asked for.
    EXPECT_TRUE(sheet->nativeAdManager());
    EXPECT_EQ(sheet->adView(), nullptr);
    const int64_t before = sheet->seconds();
    advance(1);
    EXPECT_EQ(sheet->seconds(), before - 1) << "the count goes on";
}

}  // namespace
