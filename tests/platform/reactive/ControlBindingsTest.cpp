// Controls as streams and binders into views: every tap, a field's text and a switch's value as a person
// changes them, binders applied on the main thread in order, and the two-way text binding around an input
// method's composition.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/reactive/Binders.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

class ControlBindingsTest : public testsupport::UiDriverFixture {};

TEST_F(ControlBindingsTest, EveryTapPassesUntilTheSubscriptionIsDisposed) {
    auto button = std::make_shared<Button>(Rect(20, 100, 120, 44));
    button->setTitle("Go", kControlStateNormal);
    root()->addSubview(button);
    int taps = 0;
    auto subscription = rx::tap(button).subscribe([&](const rx::Unit&) { ++taps; });
    // This sends the event directly, without a touch, and counts as the first tap. The driver's
    // real tap further down is the second.
    button->sendActionsForControlEvents(kControlEventTouchUpInside);
    advance(1.5);  // past the button's own repeat guard
    EXPECT_TRUE(driver().tap(button));
    button->sendActionsForControlEvents(kControlEventTouchDown);  // another event
    EXPECT_EQ(taps, 2);
    subscription.dispose();
    // Disposing takes the action off the button itself and does not just silence the callback, so
    // repeated binding leaves no dead actions behind.
    EXPECT_EQ(button->numberOfActions(kControlEventTouchUpInside), 0u);
    button->sendActionsForControlEvents(kControlEventTouchUpInside);
    EXPECT_EQ(taps, 2);
}

TEST_F(ControlBindingsTest, TakeOneOfAControlEventRemovesItsActionFromInsideTheSending) {
    auto control = std::make_shared<Control>(Rect(0, 0, 10, 10));
    int seen = 0;
    // take(1) finishes inside the callback, so the action is removed while the control is still
    // sending. The control's sending therefore has to cope with its list of actions changing under
    // it.
    rx::controlEvent(control, kControlEventValueChanged).take(1).subscribe([&](const rx::Unit&) { ++seen; });
    control->sendActionsForControlEvents(kControlEventValueChanged);
    control->sendActionsForControlEvents(kControlEventValueChanged);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(control->numberOfActions(kControlEventValueChanged), 0u);
}

TEST_F(ControlBindingsTest, ASwitchGivesItsValueOnBindingThenEachChangeAPersonMakes) {
    auto toggle = std::make_shared<Switch>(Rect(20, 100, 51, 31));
    toggle->setOn(true);
    root()->addSubview(toggle);
    std::vector<bool> seen;
    rx::DisposeBag bag;
    // The first value, true, comes at the moment of subscribing, so an observer needs no separate
    // read of the switch. The tap then adds false.
    rx::isOn(toggle).subscribe([&](bool on) { seen.push_back(on); }).disposed(bag);
    EXPECT_TRUE(driver().tap(toggle));
    toggle->setOn(true);  // by code: no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ControlBindingsTest, AFieldGivesItsTextThenEachEditButNotTextSetByCode) {
    auto field = std::make_shared<TextField>(Rect(20, 100, 200, 40));
    field->setText("a");
    root()->addSubview(field);
    std::vector<std::string> seen;
    rx::DisposeBag bag;
    rx::text(field).subscribe([&](const std::string& t) { seen.push_back(t); }).disposed(bag);
    // The edits below stand for typing, so the test stops here if the field cannot take the focus.
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("b");
    field->setText("code");
    // Setting "code" gave no event, but the field's text did change. The deletion therefore
    // reports "cod", the whole text after the edit, and not something built from the last reported
    // "ab".
    field->deleteBackward();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "cod"}));
}

TEST_F(ControlBindingsTest, BindersApplyOnMainInTheOrderValuesCameAndLeaveAGoneViewAlone) {
    auto label = std::make_shared<Label>();
    rx::PublishSubject<std::string> texts;
    rx::bindTo(texts.asObservable(), rx::textBinder(label));
    texts.onNext("now");
    EXPECT_EQ(label->text(), "now");  // on main: at once
    // Values sent off the main thread are queued for it. The join makes sure both are sent before
    // the label is read, and the label stays at "now" until the queue is drained.
    std::thread([&] {
        texts.onNext("one");
        texts.onNext("two");
    }).join();
    EXPECT_EQ(label->text(), "now");
    drain();
    // Both queued values are applied in the order they were sent, so the later one is what
    // remains.
    EXPECT_EQ(label->text(), "two");

    auto view = std::make_shared<View>();
    rx::PublishSubject<bool> hidden;
    rx::bindTo(hidden.asObservable(), rx::hiddenBinder(view));
    hidden.onNext(true);
    EXPECT_TRUE(view->isHidden());
    // This drops the test's own reference to the view. No expectation follows: getting through the
    // next send without a crash is the check.
    view.reset();
    hidden.onNext(false);  // nothing to apply to
}

TEST_F(ControlBindingsTest, ControlStateBindersSetSelectedEnabledAndOn) {
    auto toggle = std::make_shared<Switch>();
    rx::BehaviorRelay<bool> flag(true);
    // A relay gives its current value on subscription, so each of the three bindings sets its
    // state at once, before any accept.
    rx::bindTo(flag.asObservable(), rx::selectedBinder(toggle));
    // This binding is inverted, so a binder that wrote to the wrong property would show up: true
    // gives selected and on, but disabled.
    rx::bindTo(flag.asObservable().map([](bool b) { return !b; }), rx::enabledBinder(toggle));
    rx::bindTo(flag.asObservable(), rx::isOnBinder(toggle));
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isOn());
    flag.accept(false);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ControlBindingsTest, TwoWayTextKeepsFieldAndRelayInStepAndSkipsTheComposition) {
    auto field = std::make_shared<TextField>(Rect(20, 100, 200, 40));
    root()->addSubview(field);
    rx::BehaviorRelay<std::string> weight("20");
    std::vector<std::string> accepted;
    // skip(1) drops the "20" that the relay replays on subscribing, so the list holds only the
    // changes made after this point.
    weight.asObservable().skip(1).subscribe([&](const std::string& v) { accepted.push_back(v); });
    // At binding the relay wins: the field takes "20", and the relay does not take the field's
    // empty text.
    auto binding = rx::bindTwoWay(field, weight);
    EXPECT_EQ(field->text(), "20");

    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("5");
    EXPECT_EQ(weight.value(), "205");
    field->setMarkedText("x", Range{1, 0});  // composing: the relay keeps the text without it
    EXPECT_EQ(field->text(), "205x");
    EXPECT_EQ(weight.value(), "205");
    EXPECT_TRUE(field->markedTextRange().has_value());  // and the composition is not cut off
    // Ending the composition keeps "x" as ordinary text but sends nothing by itself: "205x" is
    // missing from the accepted list. The next insertion carries it along as "205x0".
    field->unmarkText();
    field->insertText("0");
    EXPECT_EQ(weight.value(), "205x0");

    weight.accept("7.5");
    EXPECT_EQ(field->text(), "7.5");
    EXPECT_EQ(accepted, (std::vector<std::string>{"205", "205x0", "7.5"}));  // no echo of the relay's own value

    // Disposal cuts both directions. The field ignores "1" and keeps "7.5", so typing 9 makes
    // "7.59", while the relay stays at "1".
    binding.dispose();
    weight.accept("1");
    field->insertText("9");
    EXPECT_EQ(field->text(), "7.59");
    EXPECT_EQ(weight.value(), "1");
}

}  // namespace
