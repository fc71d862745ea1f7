// The text field through the driver: every change a person makes goes through the delegate with UTF-16
// ranges, focus moves in the platform's order, and the keyboard host shows, moves and hides the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Records the delegate calls in order, and can refuse changes.
class Recorder : public TextFieldDelegate {
public:
    // Several recorders can share one log, which gives the order of calls across fields. Without
    // one the recorder writes to its own list and points into itself, so a copy would keep writing
    // to the original.
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log ? log : &own) {}
    // The comma notes the question before the answer is given, so a refusal is logged as well.
    bool textFieldShouldBeginEditing(TextField& f) override { return note("shouldBegin", f), allowBegin; }
    void textFieldDidBeginEditing(TextField& f) override { note("didBegin", f); }
    bool textFieldShouldEndEditing(TextField& f) override { return note("shouldEnd", f), allowEnd; }
    void textFieldDidEndEditing(TextField& f) override { note("didEnd", f); }
    // Changes go to their own list and not to the log, which keeps typing out of the focus order.
    // The change is kept even when it is refused.
    bool textFieldShouldChangeCharactersInRange(TextField&, Range range, const std::string& s) override {
        changes.push_back({range, s});
        return allowChange;
    }
    bool textFieldShouldReturn(TextField& f) override { return note("shouldReturn", f), true; }

    struct Change {
        Range range;
        std::string text;
    };
    std::vector<Change> changes;
    std::vector<std::string> own;
    bool allowBegin = true, allowEnd = true, allowChange = true;

private:
    // Entries read like "a.didEnd", so fields in a shared log need different identifiers.
    void note(const char* what, TextField& f) { log_->push_back(f.accessibilityIdentifier() + "." + what); }
    std::vector<std::string>* log_;
};

class TextFieldTest : public testsupport::UiDriverFixture {
protected:
    // The keyboard host, its manager and the pasteboard outlive a single test, so each test starts
    // them afresh. The automatic toolbar is off because it would add height to the keyboard
    // frames, and the tests count only the accessory they set themselves.
    void SetUp() override {
        UiDriverFixture::SetUp();
        KeyboardHost::resetForTesting();
        KeyboardManager::resetForTesting();
        KeyboardManager::sharedManager().setEnableAutoToolbar(false);
        Pasteboard::resetForTesting();
    }
    // The keyboard is reset while the fixture still stands, and the fixture's own teardown comes
    // last.
    void TearDown() override {
        KeyboardHost::resetForTesting();
        KeyboardManager::resetForTesting();
        UiDriverFixture::TearDown();
    }
    // Fields are 40 high, so the steps of 100 that the tests use for y keep them from covering
    // each other.
    std::shared_ptr<TextField> addField(const std::string& id, double y = 100) {
        auto f = std::make_shared<TextField>(Rect{20, y, 200, 40});
        f->setAccessibilityIdentifier(id);
        root()->addSubview(f);
        return f;
    }
    // Keyboard notices as "name@y" (the end frame's top).
    std::vector<std::string> keyboardNotices;
    void watchKeyboard() {
        for (const char* name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                 UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
            NotificationCenter::defaultCenter().addObserver(name, nullptr, nullptr, [this](const Notification& n) {
                // Cuts the 10 characters of "UIKeyboard" and the 12 of "Notification". From the 30
                // characters of "UIKeyboardWillShowNotification" the 8 of "WillShow" are left.
                std::string shortName = n.name.substr(10, n.name.size() - 10 - 12);
                double y = n.userInfo[UIKeyboardFrameEndUserInfoKey]["y"].doubleValue();
                // The fraction is dropped here, so the expected values are turned into int as
                // well.
                keyboardNotices.push_back(shortName + "@" + std::to_string(int(y)));
            });
        }
    }
};

// ---- Changes a person makes, through the delegate ----

enum class Act { Type, Backspace, ForwardDelete, Paste, Mark };

struct ChangeCase {
    const char* name;
    const char* text;
    // Location and length in UTF-16 units. Length 0 is a caret, so {2, 0} is the caret after two
    // units.
    Range selection;
    Act act;
    // The text typed, pasted or marked. The two delete keys do not use it.
    const char* argument;
    Range range;        // what the delegate hears
    const char* after;  // the text when the change is accepted
};

// TextFieldTest already is a gtest Test, so only the parameter interface is mixed in.
class TextFieldChanges : public TextFieldTest, public ::testing::WithParamInterface<ChangeCase> {};

// Goes in the way a person's action would: keys and typing through the driver, paste as an action
// sent to the field, and marked text straight into it as an input method would do.
void perform(TestDriver& driver, TextField& field, const ChangeCase& c) {
    switch (c.act) {
        case Act::Type: driver.typeText(c.argument); break;
        case Act::Backspace: driver.pressKey(Key::Backspace); break;
        case Act::ForwardDelete: driver.pressKey(Key::Delete); break;
        case Act::Paste:
            // Has to be on the pasteboard before the action is sent.
            Pasteboard::general().setString(c.argument);
            Responder::sendAction("paste:", nullptr, &field);
            break;
        // The selection counts inside the marked text, so {1, 0} puts the caret after its first
        // unit.
        case Act::Mark: field.setMarkedText(c.argument, {1, 0}); break;
    }
}

TEST_P(TextFieldChanges, GoThroughTheDelegateWithUtf16Ranges) {
    const auto& c = GetParam();
    // Each case runs twice on a new field, once with a delegate that accepts and once with one
    // that refuses.
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        auto field = addField("f");
        auto delegate = std::make_shared<Recorder>();
        delegate->allowChange = accept;
        field->setDelegate(delegate);
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        // Set after focus, so that this selection is the one in force when the change comes.
        field->setSelectedRange(c.selection);
        int changed = 0;
        // Added after the text is set and focus is taken, so only the change itself can count.
        field->addTarget([&](Control&, const Event*) { ++changed; }, kControlEventEditingChanged);

        perform(driver(), *field, c);

        // One act asks once, even when a paste brings three characters. Text set by code has asked
        // nothing, or there would be more than one entry.
        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].range, c.range);
        // A deletion is heard as a replacement with an empty string.
        EXPECT_EQ(delegate->changes[0].text, c.act == Act::Backspace || c.act == Act::ForwardDelete ? "" : c.argument);
        EXPECT_EQ(field->text(), accept ? c.after : c.text);
        // EditingChanged follows an accepted change even when the text stays as it was, as with
        // Backspace in an empty field.
        EXPECT_EQ(changed, accept ? 1 : 0);
        if (!accept) {
            // A refused change must leave the selection alone, or the next key would act in the
            // wrong place.
            EXPECT_EQ(field->selectedRange(), c.selection);
        }
        // The next pass adds another field with the same identifier and frame, so this one has to
        // go first.
        field->removeFromSuperview();
    }
}

// The emoji is two UTF-16 units, so "a😀" ends at 3 and one Backspace there asks for {1, 2}, never
// for half of the pair. In "12.5" the selection {1, 2} is "2.", so typing 9 gives "195".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldChanges,
    ::testing::Values(
        ChangeCase{"TypeAtTheEnd", "12", {2, 0}, Act::Type, "5", {2, 0}, "125"},
        ChangeCase{"TypeOverASelection", "12.5", {1, 2}, Act::Type, "9", {1, 2}, "195"},
        ChangeCase{"TypeAfterAnEmoji", "a😀", {3, 0}, Act::Type, "b", {3, 0}, "a😀b"},
        ChangeCase{"BackspaceTakesAWholeEmoji", "a😀", {3, 0}, Act::Backspace, "", {1, 2}, "a"},
        ChangeCase{"BackspaceOnEmptyStillAsks", "", {0, 0}, Act::Backspace, "", {0, 0}, ""},
        ChangeCase{"BackspaceDeletesTheSelection", "abcd", {1, 2}, Act::Backspace, "", {1, 2}, "ad"},
        ChangeCase{"ForwardDelete", "abc", {0, 0}, Act::ForwardDelete, "", {0, 1}, "bc"},
        ChangeCase{"PasteReplacesTheSelection", "abcd", {1, 2}, Act::Paste, "XYZ", {1, 2}, "aXYZd"},
        ChangeCase{"MarkedTextAtTheCaret", "ab", {1, 0}, Act::Mark, "に", {1, 0}, "aにb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, CompositionReplacesItselfUntilCommitted) {
    auto field = addField("f");
    auto delegate = std::make_shared<Recorder>();
    field->setDelegate(delegate);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setMarkedText("n", {1, 0});
    // Takes the place of the "n" marked before, so the text is one character and not two.
    field->setMarkedText("に", {1, 0});
    // Guards the optional that is dereferenced next.
    ASSERT_TRUE(field->markedTextRange());
    EXPECT_EQ(field->markedTextRange()->range(), (Range{0, 1}));
    EXPECT_EQ(delegate->changes.back().range, (Range{0, 1}));  // the composition so far is replaced
    // Ends the composition and keeps its text, so the "x" typed next goes in after it at {1, 0}
    // and replaces nothing.
    field->unmarkText();
    EXPECT_FALSE(field->markedTextRange());
    driver().typeText("x");
    EXPECT_EQ(field->text(), "にx");
    EXPECT_EQ(delegate->changes.back().range, (Range{1, 0}));
}

TEST_F(TextFieldTest, TextSetByCodeSendsNoEditingChanged) {
    auto field = addField("f");
    int changed = 0;
    field->addTarget([&](Control&, const Event*) { ++changed; }, kControlEventEditingChanged);
    field->setText("80");
    // Replaces the "8" of "80". The caret ends up behind the new text, at 1, and not at the end of
    // the field.
    field->replaceRange(TextRange::of({0, 1}), "9");
    EXPECT_EQ(field->text(), "90");
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(field->selectedRange(), (Range{1, 0}));
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndNeverEntersTheText) {
    auto field = addField("f");
    auto delegate = std::make_shared<Recorder>();
    field->setDelegate(delegate);
    int exits = 0;
    // This listener is what makes Return give up focus, and it is told once.
    field->addTarget([&](Control&, const Event*) { ++exits; }, kControlEventEditingDidEndOnExit);
    field->becomeFirstResponder();
    driver().typeText("ab");
    driver().pressKey(Key::Return);
    EXPECT_EQ(field->text(), "ab");
    // The delegate is asked about Return before the field resigns, so the end of editing is the
    // last entry.
    EXPECT_EQ(delegate->own.back(), "f.didEnd");  // resigned because an action listens to end-on-exit
    EXPECT_EQ(exits, 1);
    // Looked up anywhere in the log, because the calls that end editing come after it.
    EXPECT_NE(std::find(delegate->own.begin(), delegate->own.end(), "f.shouldReturn"), delegate->own.end());
}

TEST_F(TextFieldTest, PositionsCountUtf16Units) {
    auto field = addField("f");
    field->setText("a😀b");
    // One unit for "a", two for the emoji and one for "b".
    EXPECT_EQ(field->endOfDocument().offset, 4u);
    EXPECT_EQ(field->offsetFromPosition(field->beginningOfDocument(), field->endOfDocument()), 4);
    // 1 + 2 = 3, just behind the emoji. The next two would land at 5 and at -1, outside 0 to 4,
    // and give no position.
    EXPECT_EQ(field->positionFromPosition({1}, 2), (TextPosition{3}));
    EXPECT_FALSE(field->positionFromPosition({1}, 4));
    EXPECT_FALSE(field->positionFromPosition({1}, -2));
    // The ends are given in reverse, and the range still runs from 1 to 3.
    auto range = field->textRangeFromPosition({3}, {1});
    ASSERT_TRUE(range);
    EXPECT_EQ(field->textInRange(*range), "😀");
    // 9 lies past the end at 4, so there is no range. It is not cut down to fit.
    EXPECT_FALSE(field->textRangeFromPosition({0}, {9}));
    // The caret moves by whole characters, and the closest position to the caret's rect is that position.
    field->setSelectedRange({1, 0});
    // From 1 the caret jumps to 3, since 2 would be in the middle of the emoji.
    field->pressKey(Key::Right);
    EXPECT_EQ(field->selectedRange(), (Range{3, 0}));
    Rect caret = field->caretRectForPosition({3});
    EXPECT_GT(caret.minX(), field->caretRectForPosition({1}).minX());
    EXPECT_EQ(field->closestPositionToPoint({caret.minX(), caret.midY()}).offset, 3u);
}

// An overridden selection getter is where typing lands.
class CaretAtEndField : public TextField {
public:
    using TextField::TextField;
    // Ignores any selection that was set and reports a caret behind the last UTF-16 unit.
    std::optional<TextRange> selectedTextRange() const override { return TextRange::of({utf16::length(text()), 0}); }
};

TEST_F(TextFieldTest, TypingUsesTheOverriddenSelection) {
    auto field = std::make_shared<CaretAtEndField>(Rect{20, 100, 200, 40});
    root()->addSubview(field);
    field->setText("12");
    field->becomeFirstResponder();
    // Puts the stored caret at the front. If typing used that and not the getter, the text would
    // be "312".
    field->setSelectedRange({0, 0});
    driver().typeText("3");
    EXPECT_EQ(field->text(), "123");
}

// ---- Focus ----

TEST_F(TextFieldTest, FocusMovesInThePlatformsOrderWithOneShowAndNoHide) {
    // Both delegates write to this one log, so it shows how the calls of the two fields
    // interleave.
    std::vector<std::string> log;
    auto a = addField("a", 100), b = addField("b", 200);
    auto da = std::make_shared<Recorder>(&log), db = std::make_shared<Recorder>(&log);
    a->setDelegate(da);
    b->setDelegate(db);
    std::vector<std::string> events;
    for (auto [field, id] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        // The lambdas outlive this pass of the loop, and each takes its own copy of the name.
        std::string name = id;
        field->addTarget([&events, name](Control&, const Event*) { events.push_back(name + ".begin"); },
                         kControlEventEditingDidBegin);
        field->addTarget([&events, name](Control&, const Event*) { events.push_back(name + ".end"); },
                         kControlEventEditingDidEnd);
    }
    int beginNotices = 0;
    NotificationCenter::defaultCenter().addObserver(UITextFieldTextDidBeginEditingNotification, nullptr, nullptr,
                                                    [&](const Notification&) { ++beginNotices; });
    watchKeyboard();

    ASSERT_TRUE(driver().tap(a));
    // Lets the keyboard finish coming up, so that its DidShow is in before focus moves on.
    driver().advance(0.3);
    // Only the delegate log starts again here. The events and keyboard notices keep what the first
    // field caused, which is why "a.begin" is still expected below.
    log.clear();
    b->setKeyboardType(KeyboardType::NumberPad);
    // The toolbar makes the keyboard 44 taller, so the second show has an end frame of its own.
    b->setInputAccessoryView(std::make_shared<Toolbar>());
    ASSERT_TRUE(b->becomeFirstResponder());
    driver().advance(0.3);

    // The new field is asked first, and only then is the old one asked to let go. The old one is
    // done before the new one begins.
    EXPECT_EQ(log, (std::vector<std::string>{"b.shouldBegin", "a.shouldEnd", "a.didEnd", "b.didBegin"}));
    EXPECT_EQ(events, (std::vector<std::string>{"a.begin", "a.end", "b.begin"}));
    EXPECT_EQ(beginNotices, 2);
    int screenHeight = int(screen()->bounds().height());
    int kb = int(screen()->profile().keyboardHeight);
    // On a screen 800 high with a keyboard of 300 the tops would be 500 and then 456. There is no
    // hide between the two, because the keyboard stays up while focus moves.
    EXPECT_EQ(keyboardNotices,
              (std::vector<std::string>{"WillShow@" + std::to_string(screenHeight - kb), "DidShow@" + std::to_string(screenHeight - kb),
                                        "WillShow@" + std::to_string(screenHeight - kb - 44),
                                        "DidShow@" + std::to_string(screenHeight - kb - 44)}));

    keyboardNotices.clear();
    EXPECT_TRUE(root()->endEditing(false));
    driver().advance(0.3);
    EXPECT_FALSE(b->isFirstResponder());
    // A hidden keyboard has its top at the bottom edge of the screen, so the end frame's y is the
    // screen height.
    EXPECT_EQ(keyboardNotices, (std::vector<std::string>{"WillHide@" + std::to_string(screenHeight),
                                                         "DidHide@" + std::to_string(screenHeight)}));
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

TEST_F(TextFieldTest, RefusalsKeepFocusWhereItWas) {
    auto a = addField("a", 100), b = addField("b", 200);
    auto da = std::make_shared<Recorder>(), db = std::make_shared<Recorder>();
    a->setDelegate(da);
    b->setDelegate(db);
    ASSERT_TRUE(a->becomeFirstResponder());
    // The first refusal comes from the field that wants focus, so the one that has it goes on
    // editing.
    db->allowBegin = false;
    EXPECT_FALSE(b->becomeFirstResponder());
    EXPECT_TRUE(a->isEditing());
    // Switched back so that the next refusal can only come from the field being left.
    db->allowBegin = true;
    da->allowEnd = false;
    EXPECT_FALSE(b->becomeFirstResponder());
    EXPECT_TRUE(a->isEditing());
    EXPECT_FALSE(b->isEditing());

    auto hidden = addField("h", 300);
    hidden->setHidden(true);
    // Never added to a view, so it has no window to take focus in.
    auto windowless = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    auto disabled = addField("d", 400);
    disabled->setEnabled(false);
    // The editing field would let go again, so the three refusals that follow are due to the
    // hidden, windowless and disabled fields themselves.
    da->allowEnd = true;
    EXPECT_FALSE(hidden->becomeFirstResponder());
    EXPECT_FALSE(windowless->becomeFirstResponder());
    EXPECT_FALSE(disabled->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
}

TEST_F(TextFieldTest, ForcedEndEditingEndsEvenARefusingFieldAndHidesTheKeyboard) {
    std::vector<std::string> log;
    auto a = addField("a");
    auto d = std::make_shared<Recorder>(&log);
    d->allowEnd = false;
    a->setDelegate(d);
    a->becomeFirstResponder();
    // Asked without force, the delegate's refusal counts and the result is false.
    EXPECT_FALSE(root()->endEditing(false));
    EXPECT_TRUE(a->isEditing());
    // Force goes over the refusal, and the delegate still hears that editing ended.
    EXPECT_TRUE(root()->endEditing(true));
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(log.back(), "a.didEnd");
    // No time has passed since, so the host counts as hidden before any slide down is over.
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

TEST_F(TextFieldTest, RemovingTheEditingFieldEndsEditingAndHidesTheKeyboard) {
    auto a = addField("a");
    std::vector<std::string> log;
    auto d = std::make_shared<Recorder>(&log);
    a->setDelegate(d);
    a->becomeFirstResponder();
    // Works like a forced end: the delegate hears the end of editing and the keyboard goes,
    // although nobody resigned focus.
    a->removeFromSuperview();
    EXPECT_EQ(log.back(), "a.didEnd");
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

// ---- The keyboard host ----

TEST_F(TextFieldTest, ACustomInputViewReplacesTheKeyboardWithTheAccessoryAbove) {
    auto field = addField("f");
    // Its height of 260 is what counts. The 10 in width is not kept for the keyboard frame, which
    // spans the screen.
    auto keypad = std::make_shared<View>(Rect{0, 0, 10, 260});
    auto bar = std::make_shared<Toolbar>();
    field->setInputView(keypad);
    field->setInputAccessoryView(bar);
    ASSERT_TRUE(driver().tap(field));
    // The positions on screen are measured below, so the slide up has to be over.
    driver().advance(0.3);

    auto& host = KeyboardHost::shared();
    EXPECT_EQ(host.shownInputView(), keypad);
    double h = screen()->bounds().height();
    // 260 for the keypad and 44 for the toolbar make 304, measured up from the bottom of the
    // screen.
    EXPECT_EQ(host.keyboardFrame(), (Rect{0, h - 260 - 44, screen()->bounds().width(), 304}));
    Rect keypadOnScreen = keypad->convertRectToView(keypad->bounds(), nullptr);
    Rect barOnScreen = bar->convertRectToView(bar->bounds(), nullptr);
    EXPECT_EQ(keypadOnScreen.minY(), h - 260);
    // The toolbar sits right on top of the keypad, with no gap and no overlap.
    EXPECT_EQ(barOnScreen.maxY(), keypadOnScreen.minY());
    EXPECT_EQ(barOnScreen.width(), screen()->bounds().width());

    // Typing still reaches the field (the keyboard window never becomes key), and taps on the app outside
    // the keyboard reach the app.
    EXPECT_TRUE(window()->isKeyWindow());
    driver().typeText("7");
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(screen()->windowForTouchAt({10, 10}), window());
    // Ten points above the bottom edge lies inside the keypad, so this touch belongs to the
    // keyboard's window.
    EXPECT_EQ(screen()->windowForTouchAt({10, h - 10}), host.keyboardWindow());

    // A new input view by reloadInputViews.
    auto other = std::make_shared<View>(Rect{0, 0, 10, 200});
    field->setInputView(other);
    // Setting another input view while editing needs this call to bring it up. The frame then
    // shrinks to 200 + 44 = 244.
    field->reloadInputViews();
    EXPECT_EQ(host.shownInputView(), other);
    EXPECT_EQ(host.keyboardFrame().height(), 244);
}

TEST_F(TextFieldTest, TheKeyboardWindowStaysAboveSheetsAndPassesActionsToTheTopController) {
    // A sheet in a window of its own over the app.
    auto sheet = Window::make(screen());
    // Above the app's normal level, so the keyboard has to be placed above more than the app's own
    // window.
    sheet->setWindowLevel(Window::kLevelNormal + 10);
    // Shows the window without making it key.
    sheet->setHidden(false);
    auto field = addField("f");
    field->becomeFirstResponder();
    driver().advance(0.3);
    auto windows = screen()->visibleWindows();
    // The list runs from back to front, so the last window is the topmost.
    EXPECT_EQ(windows.back(), KeyboardHost::shared().keyboardWindow());

    // A bare responder that says it is a view controller, which is all that the walk up the chain
    // asks for.
    class Presenter : public Responder {
    public:
        bool isViewController() const override { return true; }
    };
    auto top = std::make_shared<Presenter>();
    KeyboardHost::shared().setTopControllerProvider([top] { return top; });
    auto keypad = std::make_shared<View>(Rect{0, 0, 10, 200});
    field->setInputView(keypad);
    // Brings the keypad into the keyboard's window, which gives it a chain to walk up.
    field->reloadInputViews();
    // The keypad's chain: keypad → container → keyboard root → the top controller.
    std::shared_ptr<Responder> r = keypad;
    while (r && !r->isViewController()) r = r->nextResponder();
    // Without this link at the top, a keypad in a window of its own could not find the app's
    // controllers.
    EXPECT_EQ(r, top);
}

TEST_F(TextFieldTest, TheKeypadPresentsThroughTheTopMostController) {
    auto rootController = ViewController::make<ViewController>();
    setRootViewController(window(), rootController);
    auto sheet = ViewController::make<ViewController>();
    // Presented without animation, and the short advance below lets it settle before it is
    // checked.
    rootController->presentViewController(sheet, false);
    driver().advance(0.1);
    ASSERT_EQ(rootController->presentedViewController(), sheet);
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    sheet->view()->addSubview(field);
    auto keypad = std::make_shared<View>(Rect{0, 0, 10, 200});
    field->setInputView(keypad);
    // No provider is set in this test, so the host has to find the top controller by itself.
    ASSERT_TRUE(field->becomeFirstResponder());
    driver().advance(0.3);

    std::shared_ptr<Responder> r = keypad;
    while (r && !r->isViewController()) r = r->nextResponder();
    // The chain ends at the presented sheet and not at the root controller, which is already
    // presenting. The assert also has to hold before the cast to ViewController below.
    ASSERT_EQ(r, sheet);
    auto picker = ViewController::make<ViewController>();
    std::static_pointer_cast<ViewController>(r)->presentViewController(picker, false);
    driver().advance(0.1);
    EXPECT_EQ(sheet->presentedViewController(), picker);
    // Presenting from the keypad must not cover it, so the keyboard's window is still the last in
    // the list.
    EXPECT_EQ(screen()->visibleWindows().back(), KeyboardHost::shared().keyboardWindow());
}

TEST_F(TextFieldTest, WithTheDrawnKeyboardOffOnlyTheAccessoryComesUp) {
    auto field = addField("f");
    field->setInputAccessoryView(std::make_shared<Toolbar>());
    auto& host = KeyboardHost::shared();
    field->becomeFirstResponder();
    double h = screen()->bounds().height();
    // Read without advancing the clock, so the frame is the final one as soon as focus is taken.
    EXPECT_EQ(host.keyboardFrame().height(), screen()->profile().keyboardHeight + 44);
    // Starts after the first show, so the list holds only what the toggle causes.
    watchKeyboard();
    host.toggleDrawnKeyboard();
    EXPECT_EQ(host.keyboardFrame(), (Rect{0, h - 44, screen()->bounds().width(), 44}));
    // The keyboard shrinks to the toolbar, which is told as a show with a new frame and not as a
    // hide. No time passes, so there is no DidShow yet.
    EXPECT_EQ(keyboardNotices, (std::vector<std::string>{"WillShow@" + std::to_string(int(h - 44))}));
    // A custom input view still shows.
    auto keypad = std::make_shared<View>(Rect{0, 0, 10, 200});
    field->setInputView(keypad);
    field->reloadInputViews();
    // The switch affects only the drawn keyboard: 200 for the keypad and 44 for the toolbar.
    EXPECT_EQ(host.keyboardFrame().height(), 244);
    host.toggleDrawnKeyboard();
    // Without a view of its own the field falls back to the drawn keyboard, which the toggle above
    // has turned on again.
    field->setInputView(nullptr);
    field->reloadInputViews();
    EXPECT_EQ(host.keyboardFrame().height(), screen()->profile().keyboardHeight + 44);
}

TEST_F(TextFieldTest, TheDrawnNumberPadTypesIntoTheField) {
    auto field = addField("f");
    field->setKeyboardType(KeyboardType::NumberPad);
    field->becomeFirstResponder();
    driver().advance(0.3);
    auto pad = KeyboardHost::shared().shownInputView();
    // Guards the pointer used in the lines below.
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->accessibilityIdentifier(), "keyboard.numberpad");
    EXPECT_EQ(pad->bounds().height(), screen()->profile().keyboardHeight);
    // The "5" key is the middle of the second row.
    Rect b = pad->bounds();
    // With four equal rows the second runs from 2/8 to 4/8 of the height, so its middle is at 3/8.
    // On a pad 240 high that is 90, between 60 and 120. The tap needs the point outside the pad's
    // own coordinates, hence the conversion.
    Point five = pad->convertPointToView({b.midX(), b.height() * 3 / 8}, nullptr);
    driver().tap(five);
    EXPECT_EQ(field->text(), "5");
    keepPNG("text-field-number-pad");
}

}  // namespace
