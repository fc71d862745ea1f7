/*
 * Checks the small script language that drives the app's screen, first its parsing and then its
 * running. A text is parsed into steps that carry a line number and arguments, and run carries
 * them out against the fixture's driver, handing each shot's name to a callback. A bad step makes
 * parse fail, while a step that finds no target, or comes at the wrong moment, fails only in run;
 * both report the line. Time passes on a manual clock, so the tests can compare durations exactly.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/host/Tour.h"
#include "tests/platform/host/HostTestViews.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using platform::Tour;

// One refused script and the whole message expected for it. The message is compared in full, so a
// change of its wording has to be made here too.
struct BadTour {
    const char* text;
    const char* error;
};

class TourParsing : public ::testing::TestWithParam<BadTour> {};

TEST_P(TourParsing, AMalformedStepIsRefusedWithItsLine) {
    std::string error;
    EXPECT_FALSE(Tour::parse(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Steps, TourParsing,
                         ::testing::Values(BadTour{"jump id:a", "line 1: unknown step 'jump'"},
                                           BadTour{"# start\n\ntap", "line 3: tap: wrong number of values"},
                                           BadTour{"tap here", "line 1: not a target: here"},
                                           BadTour{"tap text:\"Start", "line 1: unclosed quote"},
                                           BadTour{"tap tag:12x", "line 1: not a target: tag:12x"},
                                           BadTour{"longpress 1,2 -1", "line 1: not a duration: -1"},
                                           BadTour{"drag id:a", "line 1: drag: wrong number of values"},
                                           BadTour{"key enter", "line 1: unknown key: enter"},
                                           BadTour{"raise sleep", "line 1: unknown event: sleep"},
                                           BadTour{"shot ../out", "line 1: not a shot name: ../out"},
                                           BadTour{"expect 3,4", "line 1: not a view: 3,4"},
                                           BadTour{"await id:a soon", "line 1: not a duration: soon"},
                                           BadTour{"type", "line 1: type needs a text"},
                                           BadTour{"move here", "line 1: not a target: here"},
                                           BadTour{"lift 1,2", "line 1: lift: wrong number of values"}));

// Indentation and the carriage return are dropped, and the quotes go once they have held the
// spaces together. Only one space is taken off after type, so "type  two words " yields " two
// words " with its inner and trailing spaces kept.
TEST(TourText, QuotesKeepSpacesAndTypeTakesTheRestOfTheLine) {
    std::string error;
    auto tour = Tour::parse("  tap text:\"Start workout\"\r\ntype  two words \ndrag 1,2 id:x 0.5\n", &error);
    ASSERT_TRUE(tour) << error;
    ASSERT_EQ(tour->steps().size(), 3u);
    EXPECT_EQ(tour->steps()[0].arguments, std::vector<std::string>{"text:Start workout"});
    EXPECT_EQ(tour->steps()[1].arguments, std::vector<std::string>{" two words "});
    EXPECT_EQ(tour->steps()[2].line, 3);
    EXPECT_EQ(tour->steps()[2].arguments.size(), 3u);
}

class TourRun : public testsupport::UiDriverFixture {};

TEST_F(TourRun, StepsDriveTheScreenAndShotsAreTakenByName) {
    auto field = std::make_shared<hosttest::TextSink>(platform::Rect{0, 100, 200, 40});
    field->setAccessibilityLabel("Name");
    root()->addSubview(field);
    // The type and key steps go to whatever has focus, so the field must have it before the tour
    // runs.
    ASSERT_TRUE(field->becomeFirstResponder());
    std::string error;
    auto tour =
        Tour::parse("expect text:Name\ntype Bench\nkey backspace\nwait 2.5\nraise focus-lost\nshot done\n", &error);
    ASSERT_TRUE(tour) << error;
    std::vector<std::string> shots;
    double start = platform::Clock::monotonicNow();
    ASSERT_TRUE(tour->run(
        driver(),
        [&](const std::string& name, std::string*) {
            shots.push_back(name);
            return true;
        },
        &error))
        << error;
    // "Bench" is typed and the backspace takes off its last letter.
    EXPECT_EQ(field->text, "Benc");
    // Only the wait moves the clock; the other steps of this tour take no time on it.
    EXPECT_DOUBLE_EQ(platform::Clock::monotonicNow() - start, 2.5);
    EXPECT_EQ(platform::ApplicationLifecycle::shared().state(), platform::ApplicationState::Inactive);
    EXPECT_EQ(shots, std::vector<std::string>{"done"});
}

TEST_F(TourRun, AFailingStepStopsTheTourAndNamesItsLine) {
    std::string error;
    auto tour = Tour::parse("wait 1\ntap id:missing\nwait 5\n", &error);
    ASSERT_TRUE(tour);
    double start = platform::Clock::monotonicNow();
    // The tour has no shot step, so no callback is needed.
    EXPECT_FALSE(tour->run(driver(), nullptr, &error));
    EXPECT_EQ(error, "line 2 (tap): no view matches id:missing");
    // The clock stands at 1 and not at 6, which shows that the second wait was not reached.
    EXPECT_DOUBLE_EQ(platform::Clock::monotonicNow() - start, 1) << "the steps after the failure do not run";

    auto cover = std::make_shared<platform::View>(platform::Rect{0, 100, 100, 100});
    cover->setAccessibilityIdentifier("under");
    root()->addSubview(cover);
    // The second view has the same frame and is added later, so it lies on top and would receive
    // the touch. The step must fail rather than tap the wrong view.
    root()->addSubview(std::make_shared<platform::View>(platform::Rect{0, 100, 100, 100}));
    auto covered = Tour::parse("tap id:under\n", &error);
    EXPECT_FALSE(covered->run(driver(), nullptr, &error));
    EXPECT_EQ(error, "line 1 (tap): another view covers id:under");

    // No view has focus here, so the typed text has nowhere to go and the step fails instead of
    // dropping it.
    auto typing = Tour::parse("type lost\n", &error);
    EXPECT_FALSE(typing->run(driver(), nullptr, &error));
    EXPECT_EQ(error, "line 1 (type): nothing takes the typed text");
}

TEST_F(TourRun, AHeldFingerStaysDownAcrossStepsUntilLifted) {
    auto pad = std::make_shared<hosttest::TouchRecorder>(platform::Rect{0, 100, 300, 100});
    root()->addSubview(pad);
    std::string error;
    // The shots are used as probes: the callback notes how many touches the pad has received at
    // that point of the tour.
    auto tour = Tour::parse("press 10,150\nwait 0.5\nshot held\nmove 110,150 0.5\nshot moved\nlift\n", &error);
    ASSERT_TRUE(tour) << error;
    std::vector<size_t> seen;
    ASSERT_TRUE(tour->run(
        driver(),
        [&](const std::string&, std::string*) {
            seen.push_back(pad->records.size());
            return true;
        },
        &error))
        << error;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 1u) << "only the press has arrived at the first shot";
    EXPECT_GT(seen[1], seen[0]) << "the moves have arrived at the second, the finger still down";
    ASSERT_FALSE(pad->records.empty());
    EXPECT_EQ(pad->records.front().phase, platform::TouchPhase::Began);
    EXPECT_EQ(pad->records.back().phase, platform::TouchPhase::Ended);
    // The lift names no place, so the finger goes up where the move left it, at x = 110.
    EXPECT_DOUBLE_EQ(pad->records.back().location.x, 110);
    // The wait of 0.5 and the move of 0.5 lie between the press and the lift, giving 1.0.
    EXPECT_NEAR(pad->records.back().time - pad->records.front().time, 1.0, 1e-9);
    EXPECT_FALSE(driver().isHolding());

    // Both scripts are well formed, so parse accepts them; only run can tell that no press came
    // before.
    for (const char* alone : {"lift\n", "move 1,2\n"}) {
        auto bad = Tour::parse(alone, &error);
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->run(driver(), nullptr, &error));
        EXPECT_NE(error.find("no finger is down"), std::string::npos) << alone;
    }
}

// A view that lays itself out by a callback, to build layouts that settle only over several passes.
struct LaidOut : platform::View {
    using platform::View::View;
    // Called after the base class has laid out, on every pass, so a callback that should act once
    // has to guard itself.
    std::function<void()> onLayout;
    void layoutSubviews() override {
        platform::View::layoutSubviews();
        if (onLayout) onLayout();
    }
};

TEST_F(TourRun, ATapLandsWhereTheSettledLayoutPutsItsTarget) {
    // The holder grows to take in its button only on the pass after the one in which a list beside it learnt
    // its height, as a sheet sized by its list does; a frame follows each such pass before anyone can touch.
    auto holder = std::make_shared<LaidOut>(platform::Rect{0, 100, 200, 10});
    // The button covers y 50 to 90 inside a holder only 10 high, so at first it lies wholly
    // outside and a touch there misses it. Once the holder is 100 high the button is within it.
    auto button = std::make_shared<hosttest::TouchRecorder>(platform::Rect{0, 50, 200, 40});
    button->setAccessibilityIdentifier("late");
    holder->addSubview(button);
    auto list = std::make_shared<LaidOut>(platform::Rect{0, 300, 10, 10});
    bool measured = false;
    list->onLayout = [&] {
        // The flag lets the first pass alone change the layout. Without it each pass of the list
        // would mark the holder again.
        if (measured) return;
        measured = true;
        holder->onLayout = [&] { holder->setFrame({0, 100, 200, 100}); };
        holder->setNeedsLayout();
    };
    root()->addSubview(holder);
    root()->addSubview(list);
    list->setNeedsLayout();
    std::string error;
    auto tour = Tour::parse("tap id:late\n", &error);
    ASSERT_TRUE(tour) << error;
    EXPECT_TRUE(tour->run(driver(), nullptr, &error)) << error;
    EXPECT_FALSE(button->records.empty()) << "the tap reached the button inside its grown holder";
}

TEST_F(TourRun, AwaitRunsTheMainQueueUntilWorkOfAnotherThreadShowsAView) {
    // The worker only queues the block; the view is built and added when the main queue runs,
    // which await has to bring about while it waits.
    std::thread worker([this] {
        platform::DispatchQueue::main().async([this] {
            auto done = std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
            done->setAccessibilityIdentifier("done");
            root()->addSubview(done);
        });
    });
    std::string error;
    auto tour = Tour::parse("await id:done 5\n", &error);
    ASSERT_TRUE(tour) << error;
    double start = platform::Clock::monotonicNow();
    EXPECT_TRUE(tour->run(driver(), nullptr, &error)) << error;
    worker.join();
    // The limit of 5 is not counted on the manual clock, which would never reach it while await
    // waits for another thread.
    EXPECT_DOUBLE_EQ(platform::Clock::monotonicNow() - start, 0) << "the manual clock stands still";

    // The short limit keeps the failing case quick, since this wait really has to run out.
    auto never = Tour::parse("await id:never 0.05\n", &error);
    EXPECT_FALSE(never->run(driver(), nullptr, &error));
    EXPECT_EQ(error, "line 1 (await): no visible view matches id:never in time");
}

TEST_F(TourRun, RaiseKillEndsTheProcessAtOnce) {
    std::string error;
    auto tour = Tour::parse("raise kill\nshot never\n", &error);
    ASSERT_TRUE(tour) << error;
    // The fast style forks the child from the running test without starting the binary again, so
    // the child goes on with the tour already parsed.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The shot after the kill is the check: if the process lived on, the callback would raise
    // shots to 1 and the child would exit with that code instead of dying by the signal.
    EXPECT_EXIT(
        {
            int shots = 0;
            tour->run(
                driver(), [&](const std::string&, std::string*) { return ++shots > 0; }, &error);
            std::exit(shots);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

}  // namespace
