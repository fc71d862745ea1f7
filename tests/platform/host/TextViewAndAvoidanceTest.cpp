// The text view (growing with its text, its delegate, the placeholder label, read-only) and the
// keyboard-avoidance manager (scrolling or shifting the field clear of the keyboard, touch outside, the bar).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Both suites below are aliases of this one fixture. The keyboard host, the keyboard manager and
// the pasteboard are shared by the whole process, so they are reset before each test; otherwise a
// distance of 72 or a disabled manager set by one test would carry over into the next.
class KeyboardFixture : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        KeyboardHost::resetForTesting();
        KeyboardManager::resetForTesting();
        Pasteboard::resetForTesting();
    }
    // Undoes SetUp in the opposite order: the shared keyboard state goes first and the base
    // fixture last. The edit menu is shared too, and a test that ends with it open would otherwise
    // leave it up for the next one.
    void TearDown() override {
        KeyboardHost::resetForTesting();
        KeyboardManager::resetForTesting();
        EditMenu::shared().hide();
        UiDriverFixture::TearDown();
    }
    // The keyboard reports its frame in screen coordinates. Converting its origin gives a y that
    // can be compared directly with the rectangles from inWindow.
    double keyboardTopInWindow() const {
        return window()->convertPointFromScreen(KeyboardHost::shared().keyboardFrame().origin).y;
    }
    // The null target asks for window coordinates, so the result takes in any scrolling or
    // shifting of the views above. A view's own frame stays the same when an ancestor moves, and
    // so could not show that a field was lifted.
    static Rect inWindow(const View& v) { return v.convertRectToView(v.bounds(), nullptr); }
};

// ---- Text view ----

class ViewRecorder : public TextViewDelegate {
public:
    // The change is recorded before it is judged, so a refused return still appears in changes,
    // while the changed counter counts only what was really applied.
    bool textViewShouldChangeTextInRange(TextView&, Range range, const std::string& text) override {
        changes.push_back({range, text});
        return text != "\n";  // return ends editing instead, as the app's note screens do
    }
    void textViewDidChange(TextView&) override { ++changed; }
    void textViewDidEndEditing(TextView&) override { ++ended; }
    std::vector<std::pair<Range, std::string>> changes;
    int changed = 0, ended = 0;
};

using TextViewTest = KeyboardFixture;

// The height is first measured with no text at all, so an empty view has to be one line tall
// already. The later heights are compared with that one.
TEST_F(TextViewTest, WithScrollingOffItGrowsWithItsText) {
    auto view = std::make_shared<TextView>(Rect{20, 100, 200, 40});
    view->setScrollEnabled(false);
    view->setTextContainerInset({10, 4, 10, 4});
    view->setLineFragmentPadding(0);
    root()->addSubview(view);
    double oneLine = view->intrinsicContentSize().height;
    double lineHeight = view->font()->lineHeight();
    // The 20 is the top inset of 10 plus the bottom inset of 10.
    EXPECT_NEAR(oneLine, lineHeight + 20, 1.0);

    view->setText("one\ntwo\nthree");
    double threeLines = view->intrinsicContentSize().height;
    // Subtracting the one-line height cancels the insets, so three lines leave exactly two line
    // heights between the two measurements.
    EXPECT_NEAR(threeLines - oneLine, 2 * lineHeight, 1.5);
    EXPECT_EQ(view->contentSize().height, threeLines);
    // A narrower width wraps a long line into more lines.
    view->setText("a fairly long line of text that wraps");
    EXPECT_GT(view->sizeThatFits({60, 0}).height, view->sizeThatFits({400, 0}).height);
    EXPECT_EQ(view->intrinsicContentSizeForWidth(60).height, view->sizeThatFits({60, 0}).height);
    // No padding: the first character starts at the inset.
    EXPECT_EQ(view->caretRectForPosition({0}).minX(), 4);
    // Scrolling on: no intrinsic height.
    view->setScrollEnabled(true);
    EXPECT_EQ(view->intrinsicContentSize().height, View::kNoIntrinsicMetric);
}

// Typed text, a refused return, a paste and a direct setText are run in turn on the same view, so
// the counts add up from step to step.
TEST_F(TextViewTest, EditingGoesThroughTheDelegateAndThePlaceholderFollows) {
    auto view = std::make_shared<TextView>(Rect{20, 100, 200, 80});
    auto delegate = std::make_shared<ViewRecorder>();
    view->setDelegate(delegate);
    view->placeholderLabel()->setText("Notes");
    root()->addSubview(view);
    EXPECT_FALSE(view->placeholderLabel()->isHidden());

    ASSERT_TRUE(driver().tap(view));
    driver().typeText("ab");
    EXPECT_TRUE(view->placeholderLabel()->isHidden());
    // Gives the keyboard time to come up before the picture is kept.
    driver().advance(0.3);
    keepPNG("text-view-keyboard");
    driver().pressKey(Key::Return);
    EXPECT_EQ(view->text(), "ab");
    // The range {2, 0} is the empty range after "ab": position 2, nothing replaced. The delegate
    // was asked about the newline and refused it, so the text is still "ab".
    EXPECT_EQ(delegate->changes.back(), (std::pair<Range, std::string>{{2, 0}, "\n"}));
    EXPECT_EQ(delegate->changed, 1);  // typed text comes as one insertion; the refused return adds none

    // Paste of a long text: one change, the whole text.
    std::string longText(5000, 'x');
    Pasteboard::general().setString(longText);
    EXPECT_TRUE(Responder::sendAction("paste:", nullptr, view.get()));
    EXPECT_EQ(view->text(), "ab" + longText);
    // The count goes from 1 to 2 although 5000 characters arrived, so a paste must not be fed in
    // character by character.
    EXPECT_EQ(delegate->changed, 2);

    driver().pressKey(Key::Backspace);
    // Emptying the text from code has to bring the placeholder back as well, not just deleting it
    // with keys.
    view->setText("");
    EXPECT_FALSE(view->placeholderLabel()->isHidden());
    view->resignFirstResponder();
    EXPECT_EQ(delegate->ended, 1);
}

// The paste makes 41 lines in a view 80 high, so the text cannot fit and the view has to scroll to
// keep the caret visible.
TEST_F(TextViewTest, WithScrollingOnAPastedLongTextKeepsTheCaretInView) {
    auto view = std::make_shared<TextView>(Rect{20, 100, 200, 80});
    root()->addSubview(view);
    view->becomeFirstResponder();
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\n";
    Pasteboard::general().setString(lines + "end");
    Responder::sendAction("paste:", nullptr, view.get());
    Rect caret = view->caretRectForPosition({view->selectedRange().location});
    EXPECT_GT(view->contentOffset().y, 0);
    // The caret rectangle is checked against 0 and the view's height although the content is
    // scrolled, so it is measured in the visible area, with the offset already taken off.
    EXPECT_GE(caret.minY(), 0);
    EXPECT_LE(caret.maxY(), view->bounds().height());
    EXPECT_TRUE(view->clipsToBounds());
    // The caret stands after the last line, so the offset must be the largest one possible:
    // content height less view height.
    EXPECT_NEAR(view->contentOffset().y, view->contentSize().height - view->bounds().height(), 1.0);
}

// The attributes are set before the view takes focus, so becoming first responder must not reset
// them. The style is read back from the first typed character.
TEST_F(TextViewTest, TypedTextTakesTheTypingAttributes) {
    auto view = std::make_shared<TextView>(Rect{20, 100, 200, 80});
    root()->addSubview(view);
    TextAttributes typing;
    typing.paragraphStyle = ParagraphStyle::make();
    typing.paragraphStyle->lineSpacing = 6;
    view->setTypingAttributes(typing);
    view->becomeFirstResponder();
    driver().typeText("hi");
    auto style = view->attributedText().attributesAtIndex(0).paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_EQ(style->lineSpacing, 6);
}

// Being read-only has to hold on each way in: focus is refused, paste is not offered, and the
// keyboard stays down as a result.
TEST_F(TextViewTest, AReadOnlyViewTakesNoFocusAndNoPaste) {
    auto view = std::make_shared<TextView>(Rect{20, 100, 200, 80});
    view->setEditable(false);
    view->setText("fixed");
    root()->addSubview(view);
    EXPECT_FALSE(view->becomeFirstResponder());
    EXPECT_FALSE(view->canPerformAction("paste:", nullptr));
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

// ---- The edit menu's actions ----

class NoMenuField : public TextField {
public:
    using TextField::TextField;
    // Refusing everything acts in two places: the edit menu finds no item to show, and a paste:
    // sent straight to the field is turned down and leaves its text alone.
    bool canPerformAction(std::string_view, Object*) const override { return false; }
};

TEST_F(TextViewTest, TheEditMenuOffersWhatTheInputPerformsAndNothingWhenItRefusesAll) {
    Pasteboard::general().setString("12");
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    root()->addSubview(field);
    field->setText("ab");
    driver().longPress(inWindow(*field).center());
    ASSERT_TRUE(EditMenu::shared().isMenuVisible());
    std::vector<std::string> actions;
    for (const auto& item : EditMenu::shared().items()) actions.push_back(item.action);
    // Nothing is selected, so there is nothing to cut or copy. The pasteboard was filled
    // beforehand, so that there is something to paste.
    EXPECT_EQ(actions, (std::vector<std::string>{"paste:", "selectAll:"}));
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Paste")));
    // The insertion point lies after "ab", so the pasted "12" is appended.
    EXPECT_EQ(field->text(), "ab12");
    EXPECT_FALSE(EditMenu::shared().isMenuVisible());
    field->resignFirstResponder();

    auto locked = std::make_shared<NoMenuField>(Rect{20, 200, 200, 40});
    root()->addSubview(locked);
    driver().longPress(inWindow(*locked).center());
    // Focus shows that the long press did reach the field, so the absent menu comes from the
    // refusal and not from a missed press.
    EXPECT_TRUE(locked->isFirstResponder());
    EXPECT_FALSE(EditMenu::shared().isMenuVisible());
    EXPECT_FALSE(Responder::sendAction("paste:", nullptr, locked.get()));
    EXPECT_EQ(locked->text(), "");
}

// ---- Avoidance ----

using AvoidanceTest = KeyboardFixture;

// The field ends 40 above the bottom of the root, where the keyboard will cover it, and the scroll
// view is the nearest thing that can bring it up.
TEST_F(AvoidanceTest, AnEnabledManagerScrollsTheNearestScrollViewAndPutsItBack) {
    auto scroll = std::make_shared<ScrollView>(root()->bounds());
    scroll->setContentSize({root()->bounds().width(), 1200});
    root()->addSubview(scroll);
    double h = root()->bounds().height();
    auto field = std::make_shared<TextField>(Rect{20, h - 80, 200, 40});
    scroll->addSubview(field);
    KeyboardManager::sharedManager().setKeyboardDistanceFromTextField(72);

    ASSERT_TRUE(driver().tap(field));
    driver().advance(0.3);
    EXPECT_TRUE(KeyboardManager::sharedManager().keyboardShowing());
    // The lower edge of the field stops exactly the set distance of 72 above the keyboard, not
    // merely somewhere clear of it.
    EXPECT_NEAR(inWindow(*field).maxY(), keyboardTopInWindow() - 72, 0.5);
    // The bottom inset has to grow by about the keyboard's height, so that content near the end
    // can still be scrolled above it.
    EXPECT_GE(scroll->contentInset().bottom, KeyboardHost::shared().keyboardFrame().height() - 1);

    // Editing is ended through the manager, which has to know the active field by itself.
    KeyboardManager::sharedManager().resignFirstResponder();
    driver().advance(0.3);
    EXPECT_FALSE(KeyboardManager::sharedManager().keyboardShowing());
    EXPECT_EQ(scroll->contentOffset(), Point());
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
}

// The pager is three pages wide with a field on each of the first two. Putting it back must undo
// only the vertical lift: restoring the whole offset from the first focus would set x to 0 and
// throw away the page change.
TEST_F(AvoidanceTest, PuttingTheScrollViewBackKeepsASidewaysMoveMadeMeanwhile) {
    const double w = root()->bounds().width(), h = root()->bounds().height();
    auto pager = std::make_shared<ScrollView>(root()->bounds());
    pager->setContentSize({3 * w, 1200});
    root()->addSubview(pager);
    auto first = std::make_shared<TextField>(Rect{20, h - 80, 200, 40});
    auto second = std::make_shared<TextField>(Rect{w + 20, h - 80, 200, 40});
    pager->addSubview(first);
    pager->addSubview(second);

    first->becomeFirstResponder();
    driver().advance(0.3);
    ASSERT_GT(pager->contentOffset().y, 0);
    // Moves to the second page but keeps the lifted y, as a sideways swipe would during editing.
    pager->setContentOffset({w, pager->contentOffset().y});
    second->becomeFirstResponder();
    driver().advance(0.3);
    second->resignFirstResponder();
    // The animated page change starts straight after the field resigns, so it overlaps the putting
    // back. It even aims at the y read at that moment, yet the end must be x = 2w and y = 0.
    pager->setContentOffset({2 * w, pager->contentOffset().y}, true);
    driver().advance(0.5);
    EXPECT_EQ(pager->contentOffset(), (Point{2 * w, 0})) << "the page moved to stays, the lift goes";
    EXPECT_EQ(pager->contentInset(), EdgeInsets());
}

TEST_F(AvoidanceTest, WithoutAScrollViewTheRootMovesUpAndBack) {
    double h = root()->bounds().height();
    auto a = std::make_shared<TextField>(Rect{20, h - 60, 200, 40});
    auto b = std::make_shared<TextField>(Rect{20, h - 120, 200, 40});
    root()->addSubview(a);
    root()->addSubview(b);
    Rect rootFrame = root()->frame();

    a->becomeFirstResponder();
    driver().advance(0.3);
    // No distance was set in this test, so the 10 is the manager's default.
    EXPECT_NEAR(inWindow(*a).maxY(), keyboardTopInWindow() - 10, 0.5);
    // Focus moves: measured again from where the root belongs.
    b->becomeFirstResponder();
    driver().advance(0.3);
    // The lower edge of b is 60 above that of a, so it needs 60 less lift and the root has to come
    // back down by that much. Adding to the lift already made would leave b too high.
    EXPECT_NEAR(inWindow(*b).maxY(), keyboardTopInWindow() - 10, 0.5);
    b->resignFirstResponder();
    driver().advance(0.3);
    EXPECT_EQ(root()->frame(), rootFrame);
}

TEST_F(AvoidanceTest, AFieldOnAPresentedScreenMovesItsContainerAndNotTheRoot) {
    // A presented screen's container is a subview of the window beside the root view.
    auto container = std::make_shared<View>(window()->bounds());
    window()->addSubview(container);
    double h = container->bounds().height();
    // The field ends 210 above the container's bottom. With the distance of 72, a keyboard at the
    // bottom more than 138 high calls for a lift.
    auto field = std::make_shared<TextField>(Rect{20, h - 250, 200, 40});
    container->addSubview(field);
    KeyboardManager::sharedManager().setKeyboardDistanceFromTextField(72);
    Rect rootFrame = root()->frame(), containerFrame = container->frame();

    field->becomeFirstResponder();
    driver().advance(0.3);
    EXPECT_NEAR(inWindow(*field).maxY(), keyboardTopInWindow() - 72, 0.5);
    EXPECT_EQ(root()->frame(), rootFrame);
    field->resignFirstResponder();
    driver().advance(0.3);
    EXPECT_EQ(container->frame(), containerFrame);
    // The container hangs on the window and not on the root, so the test takes it off itself.
    container->removeFromSuperview();
}

TEST_F(AvoidanceTest, ADisabledManagerMovesNothing) {
    KeyboardManager::sharedManager().setEnable(false);
    double h = root()->bounds().height();
    auto field = std::make_shared<TextField>(Rect{20, h - 60, 200, 40});
    root()->addSubview(field);
    Rect rootFrame = root()->frame();
    field->becomeFirstResponder();
    driver().advance(0.3);
    EXPECT_EQ(root()->frame(), rootFrame);
    // Disabling stops the moving only; the manager still keeps track of whether the keyboard is
    // up.
    EXPECT_TRUE(KeyboardManager::sharedManager().keyboardShowing());
}

TEST_F(AvoidanceTest, ATouchOutsideResignsWhereAskedButNotOnAControl) {
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto button = Button::buttonWithType(ButtonType::System);
    button->setFrame({20, 200, 100, 40});
    root()->addSubview(field);
    root()->addSubview(button);

    field->becomeFirstResponder();
    // The point (200, 400) lies outside both the field, which ends at y 140, and the button, which
    // ends at y 240.
    driver().tap(Point{200, 400});
    EXPECT_TRUE(field->isFirstResponder());  // off by default

    KeyboardManager::sharedManager().setShouldResignOnTouchOutside(true);
    // Focus is given up and taken again, so that editing begins with the new setting in force.
    field->resignFirstResponder();
    field->becomeFirstResponder();
    driver().tap(button);
    EXPECT_TRUE(field->isFirstResponder());
    driver().tap(Point{200, 400});
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(AvoidanceTest, TheAutoToolbarMovesBetweenFieldsAndEndsEditing) {
    auto a = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto b = std::make_shared<TextField>(Rect{20, 200, 200, 40});
    // The lower field is added first, so the order of the bar must follow the position on screen.
    // By order of adding, a would come last and its first item would be enabled.
    root()->addSubview(b);
    root()->addSubview(a);
    a->becomeFirstResponder();
    driver().advance(0.3);
    auto bar = std::dynamic_pointer_cast<Toolbar>(KeyboardHost::shared().shownAccessoryView());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->items().size(), 4u);
    EXPECT_FALSE(bar->items()[0]->isEnabled());  // nothing above the first field
    // Item 1 moves to the next field down, the counterpart of item 0.
    bar->items()[1]->perform();
    EXPECT_TRUE(b->isFirstResponder());
    driver().advance(0.3);
    // The bar is fetched again after the focus has moved, as the shown accessory may now be
    // another object. Its item 3 ends editing.
    bar = std::dynamic_pointer_cast<Toolbar>(KeyboardHost::shared().shownAccessoryView());
    bar->items()[3]->perform();
    EXPECT_FALSE(b->isFirstResponder());
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

}  // namespace
