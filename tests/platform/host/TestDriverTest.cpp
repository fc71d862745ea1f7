/*
 * Sends made-up touches, text, keys, wheel turns and window events into a view tree and checks
 * what comes out at the other end. The views under test go below the fixture's root and record
 * what reaches them, so a test acts through driver() and then reads the records. Views added later
 * lie on top, which decides who gets a touch when frames overlap. Time moves only as the driver
 * advances it, so times and step counts can be compared exactly. The last part sets the shared
 * life cycle to a known state, raises one window event and compares the notices in order.
 */
#include "platform/host/TestDriver.h"

#include <gtest/gtest.h>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Window.h"
#include "tests/platform/host/HostTestViews.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using hosttest::TextSink;
using hosttest::TouchRecorder;
using platform::Key;
using platform::Point;
using platform::Rect;
using platform::TouchPhase;
using platform::ViewQuery;

class Driver : public testsupport::UiDriverFixture {
protected:
    // The frame is in the root's coordinates, while the records are in the view's own. A press at
    // (10, 110) on a view at y 100 is recorded as (10, 10).
    std::shared_ptr<TouchRecorder> addRecorder(const Rect& frame, const std::string& id = "", const std::string& text = "") {
        auto view = std::make_shared<TouchRecorder>(frame);
        view->setAccessibilityIdentifier(id);
        view->setAccessibilityLabel(text);
        root()->addSubview(view);
        return view;
    }
};

TEST_F(Driver, FindsViewsByIdentifierTagClassAndText) {
    auto card = addRecorder({10, 100, 100, 50}, "card", "Start workout");
    card->setTag(7289);
    auto sink = std::make_shared<TextSink>(Rect{0, 300, 50, 50});
    root()->addSubview(sink);

    EXPECT_EQ(driver().find(ViewQuery::identifier("card")), card);
    EXPECT_EQ(driver().byTag(7289), card);
    EXPECT_EQ(driver().byText("Start workout"), card);
    EXPECT_EQ(driver().byClass("UIView"), root());
    EXPECT_EQ(driver().byId("missing"), nullptr);
    // find and the by... shortcuts give null when nothing matches, while require throws, for tests
    // that cannot go on without the view.
    EXPECT_THROW(driver().require(ViewQuery::identifier("missing")), std::runtime_error);
}

TEST_F(Driver, AVisibleMatchWinsOverAHiddenOneAndTheFrontWindowOverTheBack) {
    // Added first, so a search that ignored visibility would come to this one before the shown
    // one.
    auto hidden = addRecorder({0, 100, 50, 50}, "", "Done");
    hidden->setHidden(true);
    auto shown = addRecorder({0, 200, 50, 50}, "", "Done");
    EXPECT_EQ(driver().byText("Done"), shown);

    auto alert = platform::Window::make(screen());
    // The alert level puts this window in front of the app's window, so its match is expected
    // although the one below is visible too.
    alert->setWindowLevel(platform::Window::kLevelAlert);
    auto front = std::make_shared<TouchRecorder>(Rect{0, 0, 50, 50});
    front->setAccessibilityLabel("Done");
    alert->addSubview(front);
    alert->makeKeyAndVisible();
    EXPECT_EQ(driver().byText("Done"), front);

    shown->setHidden(true);
    // Hiding the window is enough to hide the view in it, whose own flag stays untouched.
    alert->setHidden(true);
    EXPECT_EQ(driver().byText("Done"), hidden) << "with nothing visible the hidden match is still found";
}

TEST_F(Driver, TapsAViewByIdentifierAndByTextAtItsCentre) {
    auto card = addRecorder({20, 100, 100, 40}, "card", "Start");
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("card")));
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Start")));
    // Two taps, each with a Began and an Ended.
    ASSERT_EQ(card->records.size(), 4u);
    EXPECT_EQ(card->records[0].phase, TouchPhase::Began);
    // The middle of a 100 by 40 view in its own coordinates, which is (70, 120) in the root.
    EXPECT_EQ(card->records[0].location, Point(50, 20));
    EXPECT_EQ(card->records[1].phase, TouchPhase::Ended);
    EXPECT_EQ(card->records[1].time, card->records[0].time) << "a tap takes no time";
    EXPECT_EQ(card->records[2].tapCount, 2) << "a second tap at once counts as a double tap";
}

TEST_F(Driver, ATapOnACoveredViewReachesTheViewOnTopAndSaysSo) {
    auto below = addRecorder({0, 100, 100, 100}, "below");
    // Has the same frame and is added later, so it takes any touch meant for the view below. The
    // touch is still delivered, and the false result tells that it went elsewhere.
    auto cover = addRecorder({0, 100, 100, 100}, "cover");
    EXPECT_FALSE(driver().tap(ViewQuery::identifier("below")));
    EXPECT_TRUE(below->records.empty());
    EXPECT_EQ(cover->records.size(), 2u);

    auto button = addRecorder({0, 300, 100, 40});
    auto label = std::make_shared<platform::View>(Rect{10, 10, 80, 20});
    label->setAccessibilityLabel("Save");
    // A label that takes no touches lets the hit fall through to the button around it. The tap
    // aims at the label's centre, and it counts as a hit because the receiver contains the label.
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    EXPECT_TRUE(driver().tap(ViewQuery::withText("Save"))) << "the button takes the touch for its label";
    EXPECT_EQ(button->records.size(), 2u);
}

TEST_F(Driver, ADragSendsBeganMovedAndEndedAlongTheWayAsTimePasses) {
    auto pad = addRecorder({0, 100, 300, 300});
    double start = platform::Clock::monotonicNow();
    driver().drag({10, 110}, {110, 310}, 0.25);
    auto& r = pad->records;
    // Guards the front, back and second-to-last records read below.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front().phase, TouchPhase::Began);
    EXPECT_EQ(r.front().location, Point(10, 10));
    EXPECT_EQ(r.back().phase, TouchPhase::Ended);
    EXPECT_EQ(r.back().location, Point(110, 210));
    // 0.25 s at 60 steps a second makes 15 moves, and Began and Ended bring it to 17.
    EXPECT_EQ(r.size(), 17u) << "15 steps of 1/60 s between press and release";
    // Leaves out the first and last records, which are the press and the release. Each move has to
    // be further along and later than the record before it.
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        EXPECT_EQ(r[i].phase, TouchPhase::Moved);
        EXPECT_GT(r[i].location.x, r[i - 1].location.x);
        EXPECT_GT(r[i].time, r[i - 1].time);
    }
    // The last move is already at the end point, so the release itself adds no distance: 310 - 100
    // = 210.
    EXPECT_NEAR(r[r.size() - 2].location.y, 210, 1e-9);
    EXPECT_NEAR(platform::Clock::monotonicNow() - start, 0.25, 1e-9);
}

TEST_F(Driver, ALongPressHoldsTheTouchForItsTime) {
    auto button = addRecorder({0, 100, 100, 100}, "hold");
    ASSERT_TRUE(driver().longPress(ViewQuery::identifier("hold"), 1.5));
    // A finger held still sends no moves, so there is just the press and the release.
    ASSERT_EQ(button->records.size(), 2u);
    EXPECT_DOUBLE_EQ(button->records[1].time - button->records[0].time, 1.5);
}

TEST_F(Driver, TextAndKeysGoToTheFirstResponder) {
    auto sink = std::make_shared<TextSink>(Rect{0, 100, 100, 40});
    root()->addSubview(sink);
    EXPECT_FALSE(driver().typeText("lost")) << "nothing takes text without a first responder";
    ASSERT_TRUE(sink->becomeFirstResponder());

    EXPECT_TRUE(driver().typeText("5x5"));
    EXPECT_TRUE(driver().pressKey(Key::Backspace));
    EXPECT_TRUE(driver().pressKey(Key::Return));
    EXPECT_TRUE(driver().pressKey(Key::Left));
    EXPECT_FALSE(driver().pressKey(Key::Escape)) << "the responder did not handle it";
    // "5x5" loses its last character to Backspace, and Return arrives as an inserted newline.
    // "lost" is missing because it was typed before anything had focus.
    EXPECT_EQ(sink->text, "5x\n");
    // Backspace and Return reach the sink as text edits, so only the other two keys show up as
    // keys.
    EXPECT_EQ(sink->keys, (std::vector<Key>{Key::Left, Key::Escape}));

    EXPECT_TRUE(driver().input().setMarkedText("ni", {0, 2}));
    EXPECT_EQ(sink->marked, "ni");
}

TEST_F(Driver, TheWheelScrollsTheNearestViewUnderThePointerThatTakesIt) {
    struct Scroller : platform::View, platform::WheelInput {
        using View::View;
        // Takes every delta it is given, so the first Scroller above the pointer ends the search.
        void scrollWheel(Point delta) override { moved.push_back(delta); }
        std::vector<Point> moved;
    };
    auto scroller = std::make_shared<Scroller>(Rect{0, 100, 375, 300});
    auto row = addRecorder({0, 0, 375, 44});
    // The helper has put the row under the root, and it is moved into the scroller so that the
    // wheel has to climb one level.
    row->removeFromSuperview();
    scroller->addSubview(row);
    root()->addSubview(scroller);
    // On screen the row covers y 100 to 144, so it is the view hit. It takes no wheel input, and
    // the turn goes on to its parent.
    EXPECT_TRUE(driver().input().wheel({10, 110}, {0, 40}));
    EXPECT_EQ(scroller->moved, std::vector<Point>{Point(0, 40)});
    EXPECT_FALSE(driver().input().wheel({10, 600}, {0, 40})) << "nothing under the pointer scrolls";
}

TEST_F(Driver, FocusLossCancelsTheTouchInProgress) {
    auto pad = addRecorder({0, 100, 100, 100});
    // Pressed and not released, so that a touch is under way when the focus goes.
    ASSERT_TRUE(driver().input().pointerDown({50, 150}));
    driver().raise(platform::HostEvent::FocusLost);
    ASSERT_EQ(pad->records.size(), 2u);
    EXPECT_EQ(pad->records[1].phase, TouchPhase::Cancelled);
    EXPECT_FALSE(driver().input().isPointerDown());
    // The cancel has already ended the press, so the late release must not produce an Ended after
    // the Cancelled.
    driver().input().pointerUp({50, 150});
    EXPECT_EQ(pad->records.size(), 2u) << "the released mouse ends nothing";
}

// ---- Life cycle ----

struct LifecycleCase {
    platform::HostEvent event;
    platform::ApplicationState from;
    // Compared as a whole list, so both the order and any extra notice matter.
    std::vector<std::string> notices;
    platform::ApplicationState to;
};

// The fixture already is a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class DriverLifecycle : public testsupport::UiDriverFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(DriverLifecycle, WindowEventsRaiseTheirLifeCycleNotices) {
    const auto& c = GetParam();
    auto& life = platform::ApplicationLifecycle::shared();
    // The life cycle is shared and keeps the state of the case before. It is reset before the
    // observers are added, so the reset cannot show up among the notices.
    life.resetForTesting(c.from);
    std::vector<std::string> seen;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationToken> tokens;
    for (const char* name : {platform::UIApplicationWillResignActiveNotification, platform::UIApplicationDidBecomeActiveNotification,
                             platform::UIApplicationDidEnterBackgroundNotification,
                             platform::UIApplicationWillEnterForegroundNotification,
                             platform::UIApplicationWillTerminateNotification})
        tokens.push_back(center.addObserver(name, [&seen](const platform::Notification& n) { seen.push_back(n.name); }));
    driver().raise(c.event);
    EXPECT_EQ(seen, c.notices);
    EXPECT_EQ(life.state(), c.to);
}

using platform::ApplicationState;
using platform::HostEvent;
// Minimising an active app passes through two notices, and restoring goes straight on to active.
// Closing does all that minimising does and then adds the termination notice, so its final state
// is still Background.
INSTANTIATE_TEST_SUITE_P(
    Events, DriverLifecycle,
    ::testing::Values(
        LifecycleCase{HostEvent::FocusLost, ApplicationState::Active, {"UIApplicationWillResignActiveNotification"},
                      ApplicationState::Inactive},
        LifecycleCase{HostEvent::FocusGained, ApplicationState::Inactive, {"UIApplicationDidBecomeActiveNotification"},
                      ApplicationState::Active},
        LifecycleCase{HostEvent::Minimised, ApplicationState::Active,
                      {"UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification"},
                      ApplicationState::Background},
        LifecycleCase{HostEvent::Restored, ApplicationState::Background,
                      {"UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification"},
                      ApplicationState::Active},
        LifecycleCase{HostEvent::Closed, ApplicationState::Active,
                      {"UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
                       "UIApplicationWillTerminateNotification"},
                      ApplicationState::Background}));

}  // namespace
