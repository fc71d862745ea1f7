// Controls driven by touches: events and targets, inner controls, controls under a dragging scroller and a
// superview's tap; the button's repeat guard, looks per state and geometry.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Names the events a control sent, in order.
struct EventLog {
    // Grows until a test clears it, so one log can cover several touches.
    std::vector<std::string> names;
    // Adds one target per event, so each entry names the event that was sent. The targets hold a
    // pointer to this log, which therefore must not move or go away while the control can still
    // send.
    void watch(Control& control) {
        static const std::vector<std::pair<uint64_t, std::string>> events = {
            {kControlEventTouchDown, "down"},           {kControlEventTouchDragExit, "exit"},
            {kControlEventTouchDragEnter, "enter"},     {kControlEventTouchUpInside, "up-inside"},
            {kControlEventTouchUpOutside, "up-outside"}, {kControlEventTouchCancel, "cancel"},
            {kControlEventValueChanged, "value"},
        };
        // The name is copied into the lambda by an initialiser because C++17 does not let a lambda
        // capture a structured binding directly.
        for (const auto& [event, name] : events)
            control.addTarget([this, name = name](Control&, const Event*) { names.push_back(name); }, event);
    }
    size_t count(const std::string& name) const { return size_t(std::count(names.begin(), names.end(), name)); }
};

using Names = std::vector<std::string>;

// Adds two helpers to the driver fixture: one puts a view on the stage, the other drags from a
// view's centre. Time moves through the fixture's driver and advance, so the tests need no real
// waiting.
class ControlTest : public testsupport::UiDriverFixture {
protected:
    // Returns the pointer with its own type, so a test can create, place and keep a Switch or a
    // Button in one line. The frame is in the coordinates of the parent, which is the root unless
    // another is given.
    template <class C>
    std::shared_ptr<C> place(std::shared_ptr<C> view, const Rect& frame, View* in = nullptr) {
        view->setFrame(frame);
        (in ? in : root().get())->addSubview(view);
        return view;
    }
    // The touch goes down at the centre of the view and lifts at the given point.
    void press(const View& view, Point to, double seconds = 0.2) { driver().drag(TestDriver::centerOf(view), to, seconds); }
};


}  // namespace

TEST_F(ControlTest, ATapSendsDownAndUpInsideToEveryTargetInOrder) {
    auto control = place(std::make_shared<Control>(), {20, 100, 100, 44});
    EventLog log;
    log.watch(*control);
    std::vector<std::string> order;
    control->addTarget([&](Control&, const Event*) { order.push_back("first"); }, kControlEventTouchUpInside);
    control->addTarget([&](Control&, const Event*) { order.push_back("second"); }, kControlEventTouchUpInside);
    struct Owner {
        std::vector<std::string>* order;
        void tapped(Control&) { order->push_back("member"); }
    };
    // The Owner is built first and then copied in, as make_shared initialises with parentheses and
    // Owner has no constructor of its own.
    auto owner = std::make_shared<Owner>(Owner{&order});
    // Registering a member does not keep its owner alive, which the reset further down relies on.
    control->addTarget(owner, &Owner::tapped, kControlEventTouchUpInside);

    EXPECT_TRUE(driver().tap(control));
    EXPECT_EQ(log.names, (Names{"down", "up-inside"}));
    EXPECT_EQ(order, (Names{"first", "second", "member"}));
    EXPECT_FALSE(control->isHighlighted());

    // A target that is gone is skipped; a removed one too; code sends the actions of an event.
    owner.reset();
    order.clear();
    control->sendActionsForControlEvents(kControlEventTouchUpInside);
    EXPECT_EQ(order, (Names{"first", "second"}));
    // A null target stands for all targets of the event, so the log's own up-inside entry goes
    // too. Its targets for other events stay, which is why the value event below is still
    // recorded.
    control->removeTarget(nullptr, kControlEventTouchUpInside);
    EXPECT_EQ(control->numberOfActions(kControlEventTouchUpInside), 0u);
    control->sendActionsForControlEvents(kControlEventValueChanged);
    EXPECT_EQ(log.names.back(), "value");
}

TEST_F(ControlTest, DraggingOutAndBackTracksHighlightAndTheLiftSide) {
    auto control = place(std::make_shared<Control>(), {20, 100, 100, 44});
    EventLog log;
    log.watch(*control);
    // Starts as true so that the false expected later can come only from the exit handler. It
    // shows that the highlight is already off when the exit event is sent.
    bool highlightedOutside = true;
    control->addTarget([&](Control& c, const Event*) { highlightedOutside = c.isHighlighted(); },
                       kControlEventTouchDragExit);
    press(*control, {70, 400});  // far outside the margin
    EXPECT_EQ(log.names.front(), "down");
    EXPECT_EQ(log.count("exit"), 1u);
    EXPECT_FALSE(highlightedOutside);
    EXPECT_EQ(log.names.back(), "up-outside");
    EXPECT_EQ(log.count("up-inside"), 0u);
    // Within the margin a touch still counts as inside.
    log.names.clear();
    // The lower edge is at 100 + 44 = 144, and the lift is 5 points short of the margin's end
    // below it.
    press(*control, {70, 100 + 44 + Control::kTrackingMargin - 5});
    EXPECT_EQ(log.names.back(), "up-inside");
}

TEST_F(ControlTest, AnInnerSwitchKeepsItsTouchFromTheRow) {
    auto row = place(std::make_shared<Control>(), {0, 100, 375, 56});
    auto title = place(std::make_shared<View>(), {16, 0, 200, 56}, row.get());
    title->setUserInteractionEnabled(true);  // passes its touches on to the row
    auto toggle = place(std::make_shared<Switch>(), {300, 12, 51, 31}, row.get());
    EventLog rowLog, switchLog;
    rowLog.watch(*row);
    switchLog.watch(*toggle);

    // The switch lies inside the row, yet the row must record nothing, not even a touch down.
    EXPECT_TRUE(driver().tap(toggle));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(switchLog.count("value"), 1u);
    EXPECT_TRUE(rowLog.names.empty());
    // The same row does react when the touch lands on its plain title, so the empty log above is
    // due to the switch and not to a dead row.
    driver().tap(title);
    EXPECT_EQ(rowLog.names, (Names{"down", "up-inside"}));
}

TEST_F(ControlTest, AControlUnderADraggingScrollerFiresOnlyWhenNoDragBegan) {
    auto scroller = place(std::make_shared<View>(), {0, 0, 375, 600});
    scroller->addGestureRecognizer(std::make_shared<PanGestureRecognizer>());
    auto cellButton = place(Button::buttonWithType(ButtonType::Custom), {20, 200, 200, 60}, scroller.get());
    // Exempts the button from the repeat guard, because the press below follows the tap at once
    // and would otherwise fall within the interval.
    cellButton->setIsIgnore(true);
    EventLog log;
    log.watch(*cellButton);
    driver().tap(cellButton);
    EXPECT_EQ(log.names, (Names{"down", "up-inside"}));
    log.names.clear();
    // Moves from the button's centre at y 230 up to 120, far enough for the pan to begin. The
    // control's touch then ends in a cancel, with no up event of either kind.
    press(*cellButton, {120, 120});
    EXPECT_EQ(log.names, (Names{"down", "cancel"}));
}

TEST_F(ControlTest, ASuperviewsSingleTapLeavesTheButtonItsTap) {
    int outside = 0;
    root()->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++outside; }));
    auto button = place(Button::buttonWithType(ButtonType::System), {20, 200, 100, 44});
    EventLog log;
    log.watch(*button);
    driver().tap(button);
    EXPECT_EQ(log.count("up-inside"), 1u);
    // The recogniser on the root must stay silent for a touch that the button handles.
    EXPECT_EQ(outside, 0);
    // A tap on an empty part of the root shows that the recogniser does work.
    driver().tap(Point{300, 600});
    EXPECT_EQ(outside, 1);
}

TEST_F(ControlTest, ADisabledControlTakesNoTouchesAndPassesThemBelow) {
    auto below = place(std::make_shared<Control>(), {0, 100, 375, 100});
    auto control = place(std::make_shared<Control>(), {20, 120, 100, 44});
    EventLog belowLog, log;
    belowLog.watch(*below);
    log.watch(*control);
    control->setEnabled(false);
    // Compares the whole state value, so no other state bit may be set beside the disabled one.
    EXPECT_EQ(control->state(), uint32_t(kControlStateDisabled));
    // The centre of the disabled control, 20 + 50 and 120 + 22, which also lies over the control
    // below it.
    driver().tap(Point{70, 142});
    EXPECT_TRUE(log.names.empty());
    EXPECT_EQ(belowLog.count("up-inside"), 1u);
}

// ---- The repeat guard ----

struct GuardCase {
    // Becomes the suffix of the test's name, so it must be unique and made of characters that are
    // valid there.
    const char* name;
    double interval;  // 0: left unset
    // True exempts the button from the guard, whatever the interval.
    bool ignore;
    // True uses a class derived from Button, to which the guard does not apply by default.
    bool subclass;
    // Seconds that pass between the two taps.
    double gap;
    // Up-inside actions expected from both taps together: 1 when the second is dropped, 2 when it
    // gets through.
    size_t actions;
};

class GuardTest : public ControlTest, public ::testing::WithParamInterface<GuardCase> {};

// Taps twice with a pause between and counts the actions. The first tap gets through in all the
// cases, so the count tells what became of the second.
TEST_P(GuardTest, RepeatedTapsInsideTheIntervalAreDropped) {
    // Adds nothing to Button; its different type alone is what the case tests.
    class OwnButton : public Button {
    public:
        using Button::Button;
    };
    const GuardCase& c = GetParam();
    ButtonPtr button = c.subclass ? std::make_shared<OwnButton>() : std::make_shared<Button>();
    place(button, {20, 200, 100, 44});
    // Skipped for 0, so that the button falls back to its own default of one second.
    if (c.interval > 0) button->setTimeInterval(c.interval);
    button->setIsIgnore(c.ignore);
    size_t actions = 0;
    button->addTarget([&](Control&, const Event*) { ++actions; }, kControlEventTouchUpInside);
    driver().tap(button);
    advance(c.gap);
    driver().tap(button);
    EXPECT_EQ(actions, c.actions);
}

INSTANTIATE_TEST_SUITE_P(Taps, GuardTest,
                         ::testing::Values(GuardCase{"HalfASecond", 0, false, false, 0.5, 1},
                                           GuardCase{"PastTheSecond", 0, false, false, 1.1, 2},
                                           GuardCase{"OwnInterval", 2, false, false, 1.5, 1},
                                           GuardCase{"OwnIntervalPassed", 2, false, false, 2.1, 2},
                                           GuardCase{"Exempt", 0, true, false, 0.1, 2},
                                           GuardCase{"Subclass", 0, false, true, 0.1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The guard closes the button to further taps, but must not cut off the rest of the tap that
// started it: the second up-inside target still gets its action.
TEST_F(ControlTest, EveryTargetOfTheTapThatOpensTheGuardGetsItsAction) {
    auto button = place(std::make_shared<Button>(), {20, 200, 100, 44});
    std::vector<std::string> got;
    button->addTarget([&](Control&, const Event*) { got.push_back("down"); }, kControlEventTouchDown);
    button->addTarget([&](Control&, const Event*) { got.push_back("a"); }, kControlEventTouchUpInside);
    button->addTarget([&](Control&, const Event*) { got.push_back("b"); }, kControlEventTouchUpInside);
    driver().tap(button);
    EXPECT_EQ(got, (Names{"down", "a", "b"}));
    EXPECT_TRUE(button->isIgnoreEvent());
    EXPECT_EQ(button->timeInterval(), 1);  // unset counts as a second, and is stored
    driver().tap(button);
    // The repeated tap adds nothing at all; even its touch down is dropped.
    EXPECT_EQ(got.size(), 3u);
    // Once the stored second has passed, the button accepts events again.
    advance(1);
    EXPECT_FALSE(button->isIgnoreEvent());
}

// ---- Looks and geometry ----

TEST_F(ControlTest, LooksFollowTheStateWithFallbacks) {
    auto button = place(Button::buttonWithType(ButtonType::Custom), {20, 200, 120, 44});
    button->setTitle("Save", kControlStateNormal);
    button->setTitle("Saving", kControlStateHighlighted);
    button->setTitle("Saved", kControlStateSelected);
    button->setTitleColor(uitest::hex("#354AD8"), kControlStateNormal);
    button->setTitleColor(uitest::hex("#999999"), kControlStateDisabled);
    EXPECT_EQ(button->titleLabel()->text(), "Save");
    EXPECT_EQ(button->accessibilityLabel(), "Save");
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "Saving");
    button->setSelected(true);  // highlighted and selected: the selected look
    EXPECT_EQ(button->currentTitle(), "Saved");
    // No colour was set for the highlighted or selected state, so the normal one is used.
    EXPECT_EQ(button->currentTitleColor(), uitest::hex("#354AD8"));
    button->setHighlighted(false);
    button->setSelected(false);
    button->setEnabled(false);
    // The disabled state has a colour but no title. Each property falls back on its own, so the
    // normal title appears in the disabled colour.
    EXPECT_EQ(button->titleLabel()->text(), "Save");
    EXPECT_EQ(button->titleLabel()->textColor(), uitest::hex("#999999"));

    // A custom button darkens its image while pressed, unless it has a pressed image of its own.
    button->setEnabled(true);
    // White makes the darkening measurable: undimmed, the red channel would be 255, well above the
    // limit of 200 checked below.
    button->setImage(uitest::square({20, 20}, uitest::hex("#FFFFFF")), kControlStateNormal);
    button->setHighlighted(true);
    EXPECT_TRUE(button->imageView()->isDimmed());
    root()->layoutIfNeeded();
    // The sampled point has to be in stage coordinates, so the centre is converted out of the
    // image view's own.
    Point c = button->imageView()->convertPointToView(button->imageView()->bounds().center(), nullptr);
    EXPECT_LT(colorAt(c).r, 200);
    // Set while the button is still highlighted, so the dimming must end at once and not at the
    // next press.
    button->setImage(uitest::square({20, 20}, uitest::hex("#FF0000")), kControlStateHighlighted);
    EXPECT_FALSE(button->imageView()->isDimmed());
}

struct InsetCase {
    // The answer that the mirroring hook gives during the case.
    bool rightToLeft;
    EdgeInsets given;
    // What the getters return after the setters ran; left and right are swapped when mirrored.
    EdgeInsets stored;
};

class InsetTest : public ControlTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(InsetTest, InsetSettersMirrorInRightToLeft) {
    bool rtl = GetParam().rightToLeft;
    // The hook must be in place before the insets are set, because the setters do the mirroring.
    Button::setEdgeInsetsMirroring([rtl] { return rtl; });
    auto button = std::make_shared<Button>();
    button->setContentEdgeInsets(GetParam().given);
    button->setTitleEdgeInsets(GetParam().given);
    button->setImageEdgeInsets(GetParam().given);
    EXPECT_EQ(button->contentEdgeInsets(), GetParam().stored);
    EXPECT_EQ(button->titleEdgeInsets(), GetParam().stored);
    EXPECT_EQ(button->imageEdgeInsets(), GetParam().stored);
    // The hook is shared by all buttons, so it is cleared to keep later tests unmirrored. The
    // checks above do not end the test when they fail, so this line is still reached.
    Button::setEdgeInsetsMirroring(nullptr);
}

// Insets run top, left, bottom, right: a left of 10 and a right of 0 become 0 and 10. Equal sides
// look the same either way, and without mirroring the values are stored as given.
INSTANTIATE_TEST_SUITE_P(Directions, InsetTest,
                         ::testing::Values(InsetCase{true, {1, 10, 2, 0}, {1, 0, 2, 10}},
                                           InsetCase{true, {1, 10, 2, 10}, {1, 10, 2, 10}},
                                           InsetCase{false, {1, 10, 2, 0}, {1, 10, 2, 0}}));

TEST_F(ControlTest, ImageAndTitleSitSideBySideMovedByTheirInsets) {
    auto button = place(Button::buttonWithType(ButtonType::Custom), {0, 200, 200, 60});
    button->setImage(uitest::square({20, 20}, uitest::hex("#354AD8")), kControlStateNormal);
    button->setTitle("Go", kControlStateNormal);
    button->setContentEdgeInsets({5, 10, 5, 10});
    root()->layoutIfNeeded();
    // A practically unlimited size gives the title's natural width, so the expectations do not
    // depend on the font's measurements.
    Size title = button->titleLabel()->sizeThatFits({1e7, 1e7});
    // The content is 200 - 10 - 10 = 180 wide, and image and title are centred in it as one group.
    // With a title 24 wide, 136 is left over and the group starts at 10 + 68 = 78.
    double start = 10 + (180 - (20 + title.width)) / 2;
    // Vertically the content runs from 5 to 55, so a 20 point image is centred at y 20.
    EXPECT_EQ(button->imageView()->frame(), Rect(start, 20, 20, 20));
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), start + 20);
    EXPECT_EQ(button->intrinsicContentSize(), Size(20 + title.width + 20, std::max(20.0, title.height) + 10));

    // Insets shift a centred element by half their difference; right-to-left puts the title first.
    button->setImageEdgeInsets({0, 0, 0, 8});
    button->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), start);
    // The image now follows the title, and its right inset of 8 moves it by (0 - 8) / 2 = -4.
    EXPECT_DOUBLE_EQ(button->imageView()->frame().minX(), start + title.width - 4);

    // sizeToFit takes the intrinsic size.
    button->sizeToFit();
    EXPECT_EQ(button->frame().size, button->intrinsicContentSize());
}

TEST_F(ControlTest, ASubclassPlacesItsImageAndTitleItself) {
    // The sign button: image above the title.
    class SignButton : public Button {
    public:
        using Button::Button;
        // Centred across the top of the content. Without insets the content is 80 by 60, so x is
        // 40 - 12 = 28.
        Rect imageRectForContentRect(const Rect& r) const override { return {r.midX() - 12, r.minY(), 24, 24}; }
        // A strip 20 high along the bottom, over the full width: y is 60 - 20 = 40.
        Rect titleRectForContentRect(const Rect& r) const override { return {r.minX(), r.maxY() - 20, r.width(), 20}; }
    };
    auto button = place(std::make_shared<SignButton>(), {0, 200, 80, 60});
    button->setImage(uitest::square({24, 24}, uitest::hex("#354AD8")), kControlStateNormal);
    button->setTitle("Sign", kControlStateNormal);
    root()->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), Rect(28, 0, 24, 24));
    EXPECT_EQ(button->titleLabel()->frame(), Rect(0, 40, 80, 20));
}
