/*
 * Exercises the text, file, label and controller helpers, from plain string functions up to ones
 * that need fonts and windows. The string tests compare literal results. The line-breaking tests
 * share a fixture that loads one font and derives box widths from measured text, so they follow
 * that font's metrics. The top-controller rule is tried first on a small fake and then on the
 * platform's controllers, where the main screen is global and has to be reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskLabelHelpers.h"
#include "app/Tool/VeskTextLines.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/AttributedString.h"
#include "tests/app/Tool/VeskAppFonts.h"
#include "tests/support/TempSandbox.h"

namespace {

TEST(VeskNumberText, OneDecimalAtMostAndThousands) {
    // A zero decimal is dropped, so 0.04 rounds to 0.0 and shows as "0".
    EXPECT_EQ(getFloatNumStringWithFloat(12.0), "12");
    EXPECT_EQ(getFloatNumStringWithFloat(12.34), "12.3");
    EXPECT_EQ(getFloatNumStringWithFloat(0.04), "0");
    EXPECT_EQ(getFloatNumStringWithFloat(-2.5), "-2.5");
    // 10000 itself stays plain; the values above it here are divided by 1000 and given a K.
    EXPECT_EQ(getShortNumStringWith(10000.0), "10000");
    EXPECT_EQ(getShortNumStringWith(10050), "10.1K");
    EXPECT_EQ(getShortNumStringWith(12345), "12.3K");
    // 999.999 rounds to 1000.0, and there is no larger unit to move on to.
    EXPECT_EQ(getShortNumStringWith(999999), "1000K");
}

TEST(VeskStringHelpers, Ordinals) {
    // The last digit picks the ending, except that numbers whose last two digits are 11 to 13 take
    // "th". So 101 gives "101st", but 111 and 113 give "111th" and "113th".
    const std::pair<int64_t, const char*> cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                                                     {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},
                                                     {22, "22nd"},   {101, "101st"}, {111, "111th"}, {112, "112th"},
                                                     {113, "113th"}, {0, "0th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ordinalNumberStringWithCardinalNumber(n), text);
}

TEST(VeskStringHelpers, SafeStringAndBlanks) {
    // These two texts are how Objective-C prints nil and NSNull; they count as no value, while a
    // number is turned into its text.
    EXPECT_EQ(safeString(platform::Value(std::string("(null)"))), "");
    EXPECT_EQ(safeString(platform::Value(std::string("<null>"))), "");
    EXPECT_EQ(safeString(platform::Value()), "");
    EXPECT_EQ(safeString(platform::Value(std::string("Squat"))), "Squat");
    EXPECT_EQ(safeString(platform::Value(int64_t{5})), "5");
    EXPECT_TRUE(isEmptyWithoutSpaceCharacter(" \t "));
    // Spaces and tabs count as blank here, but a line break does not.
    EXPECT_FALSE(isEmptyWithoutSpaceCharacter(" \n "));
}

TEST(VeskStringHelpers, EmojiTest) {
    EXPECT_TRUE(isEmoji("\U0001F1E9\U0001F1EA"));  // a flag: one composed character
    EXPECT_FALSE(isEmoji("\u00A9"));
    // A keycap is three code points, a digit, a variation selector and the enclosing mark, yet it
    // counts as one character.
    EXPECT_TRUE(isEmoji("1\uFE0F\u20E3"));
    EXPECT_TRUE(isEmoji("\u2B50"));
    EXPECT_FALSE(isEmoji("\u278B"));
    // isEmoji judges a single character, so longer text and empty text are both refused;
    // containsEmoji looks inside a longer text.
    EXPECT_FALSE(isEmoji("ab"));
    EXPECT_FALSE(isEmoji(""));
    EXPECT_TRUE(containsEmoji("Leg day \U0001F4AA"));
    EXPECT_FALSE(containsEmoji("Leg day"));
}

TEST(VeskStringHelpers, InOrderMatchAndInitials) {
    // The letters must occur in this order, ignoring case, but need not be adjacent. "pbb" fails
    // because no b follows the only p, in "Press".
    EXPECT_TRUE(isContains("Barbell Bench Press", "bbp"));
    EXPECT_FALSE(isContains("Barbell Bench Press", "pbb"));
    // The e and its combining accent stay together as one character.
    EXPECT_EQ(characters("e\u0301x"), (std::vector<std::string>{"e\u0301", "x"}));
    // Two or more words give the first letters of the first two, with their case kept; a single
    // word gives its first two letters. Surrounding and repeated blanks make no empty words.
    EXPECT_EQ(abbreviatedName("  barbell curl \t"), "bc");
    EXPECT_EQ(abbreviatedName(" Row"), "Ro");
    EXPECT_EQ(abbreviatedName("Ab"), "Ab");
    EXPECT_EQ(abbreviatedName("   "), "");
    EXPECT_EQ(abbreviatedName("a  b c"), "ab");
}

TEST(VeskStringHelpers, Base64AndFiles) {
    auto data = platform::Data::fromString("plates");
    std::string text = encodeBase64Data(data);
    EXPECT_EQ(text, "cGxhdGVz");
    EXPECT_EQ(decodeBase64Data(platform::Data::fromString(text)), data);
    // "@" is not in the Base64 alphabet, so the result is empty instead of a partial decode.
    EXPECT_FALSE(decodeBase64Data(platform::Data::fromString("c@xh")));
    EXPECT_EQ(decodeBase64DataStrToImage("cGxhdGVz"), nullptr);  // bytes, but no image

    testsupport::TempSandbox dir;
    auto path = (dir.path() / "note.txt").string();
    EXPECT_TRUE(writeToFilePath("5 × 5", path));
    std::ifstream in(path);
    std::string read((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read, "5 × 5");
    // The same path is written twice, so an existing file must not make the write fail.
    EXPECT_TRUE(writeToFilePath(data, path));
    EXPECT_FALSE(writeToFilePath(data, dir.path().string()));  // a folder stands there
}

class VeskTextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerVeskAppFonts();
        // The font can be found by name only after registration. If it is missing, the fatal
        // assertion below keeps the test body from running with a null font.
        font_ = platform::Font::fontWithName("Montserrat-Regular", 16);
        ASSERT_NE(font_, nullptr);
    }
    // Measures text in the fixture's font, so a test can build a box that holds just the words it
    // wants.
    double widthOf(std::string_view text) const {
        platform::TextAttributes a;
        a.font = font_;
        return platform::AttributedString(text, a).size().width;
    }
    platform::FontPtr font_;
};

TEST_F(VeskTextLinesTest, LinesCoverTheTextAndFitTheWidth) {
    std::string text = "Barbell bench press with a pause";
    // One extra point keeps rounding from pushing "bench" to the next line.
    double width = widthOf("Barbell bench") + 1;
    auto lines = getSeparatedLinesWith(text, font_, width);
    ASSERT_GE(lines.size(), 2u);
    // The space at the break stays at the end of its line, which is why the width check below
    // trims each line first.
    EXPECT_EQ(lines[0], "Barbell bench ");
    std::string joined;
    for (const auto& line : lines) {
        joined += line;
        EXPECT_LE(widthOf(platform::text::trim(line)), width) << line;
    }
    // Joining the lines gives the text back, so no character is lost or added at a break.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(getSeparatedLinesWith("Squat", font_, 1000), (std::vector<std::string>{"Squat"}));
}

TEST_F(VeskTextLinesTest, HyphensOnlyWhereAWordBreaks) {
    EXPECT_EQ(hyphenatedWith("Squat", font_, 1000), "Squat");
    // One long word in a box narrower than it: broken with "-" and a line break.
    std::string word = "Hyperextension";
    // The box holds about "Hyperext", so the word has to be split inside.
    std::string broken = hyphenatedWith(word, font_, widthOf("Hyperext") + 1);
    EXPECT_NE(broken.find("-\n"), std::string::npos) << broken;
    // A hyphen after the last piece would wrongly suggest that more follows.
    EXPECT_FALSE(broken.ends_with("-\n"));
    EXPECT_EQ(platform::text::replacing(broken, "-\n", ""), word);
    // Breaks after a space get none.
    std::string words = "Leg press";
    // "Leg press" does not fit, but the break falls after the space, so the text comes back with
    // neither a hyphen nor a line break.
    EXPECT_EQ(hyphenatedWith(words, font_, widthOf("Leg pre")), "Leg press");
}

// The label fits its height to the lines the text breaks into at the label's width; origin and width stay.
TEST_F(VeskTextLinesTest, LabelFitsItsHeightToTheText) {
    auto parent = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 400});
    std::string text = "Barbell bench press with a pause";
    double width = widthOf("Barbell bench") + 1;
    auto label = labelWithFrame({10, 20, width, 5}, font_, platform::Color::redColor(), 0, parent);
    ASSERT_EQ(label->superview(), parent);
    EXPECT_EQ(label->font(), font_);
    EXPECT_EQ(label->textColor(), platform::Color::redColor());
    EXPECT_EQ(label->numberOfLines(), 0);

    // The expected line count comes from the same line breaker at the same width, so the height
    // check follows the font.
    size_t lines = getSeparatedLinesWith(text, font_, width).size();
    ASSERT_GE(lines, 2u);
    platform::Size fitted = size_fitWitText(*label, text);
    EXPECT_EQ(label->text(), text);
    EXPECT_NEAR(fitted.height, std::ceil(lines * font_->lineHeight()), 1.0);
    // Only the height changes from the starting 5.
    EXPECT_EQ(label->frame(), (platform::Rect{10, 20, width, fitted.height}));

    // The label must shrink again too, from several lines to one.
    platform::Size one = size_fitWitText(*label, "Squat");
    EXPECT_NEAR(one.height, std::ceil(font_->lineHeight()), 1.0);
    EXPECT_EQ(label->frame().height(), one.height);
    // With a null parent the label is still made, just not added to any view.
    EXPECT_EQ(labelWithFrame({}, font_, platform::Color::blackColor(), 1, nullptr)->superview(), nullptr);
}

struct FakeController {
    std::shared_ptr<FakeController> presented;
    std::vector<std::shared_ptr<FakeController>> stack;  // a navigation controller's stack
    std::shared_ptr<FakeController> selected;            // a tab bar controller's selected tab
    bool isTabBar = false;
    bool isNavigation = false;
    std::shared_ptr<FakeController> presentedViewController() const { return presented; }
};

TEST(VeskTopController, FollowsPresentedTabsAndStacks) {
    using Ptr = std::shared_ptr<FakeController>;
    // Each function returns null when the controller is not of its kind, and the navigation one
    // also for an empty stack. Null means there is nothing deeper to follow on that path.
    VeskTopControllerRule<FakeController> rule{
        [](const Ptr& c) { return c->isTabBar ? c->selected : nullptr; },
        [](const Ptr& c) { return c->isNavigation && !c->stack.empty() ? c->stack.back() : nullptr; }};
    auto screen = std::make_shared<FakeController>();
    auto nav = std::make_shared<FakeController>();
    nav->isNavigation = true;
    nav->stack = {std::make_shared<FakeController>(), screen};
    auto tabs = std::make_shared<FakeController>();
    tabs->isTabBar = true;
    tabs->selected = nav;
    // The path runs from the tab bar to its selected navigation controller and on to the last
    // entry of its stack.
    EXPECT_EQ(rule.currentViewControllerFrom(tabs), screen);

    auto sheetTop = std::make_shared<FakeController>();
    auto sheet = std::make_shared<FakeController>();
    sheet->isNavigation = true;
    sheet->stack = {sheetTop};
    tabs->presented = sheet;
    // The tab bar still has its selected tab, so this shows that a presented controller goes
    // before it. The search then continues into the sheet's own stack.
    EXPECT_EQ(rule.currentViewControllerFrom(tabs), sheetTop);
    auto plain = std::make_shared<FakeController>();
    EXPECT_EQ(rule.currentViewControllerFrom(plain), plain);
}

// The same rule over the platform's controllers, from the key window's root.
TEST(VeskTopController, TheKeyWindowsTopScreen) {
    auto screen = std::make_shared<platform::Screen>();
    // The main screen is global state, set here by hand because this test has no fixture.
    platform::Screen::setMain(screen);
    EXPECT_EQ(currentTopViewController(), nullptr);  // no key window yet

    auto first = platform::ViewController::make();
    auto top = platform::ViewController::make();
    auto navigation = platform::NavigationController::make(first);
    navigation->pushViewController(top, false);
    auto other = platform::ViewController::make();
    auto tabs = std::make_shared<platform::TabBarController>();
    tabs->setViewControllers({navigation, other});
    auto window = platform::Window::make(screen);
    platform::setRootViewController(window, tabs);
    // The search starts from the key window, so the window has to become key before a controller
    // can be found.
    window->makeKeyAndVisible();
    EXPECT_EQ(currentTopViewController(), top);
    tabs->setSelectedIndex(1);
    EXPECT_EQ(currentTopViewController(), other);

    auto sheetTop = platform::ViewController::make();
    // The sheet is presented by the tab bar controller, so it covers whichever tab is selected.
    tabs->presentViewController(platform::NavigationController::make(sheetTop), false);
    EXPECT_EQ(currentTopViewController(), sheetTop);
    EXPECT_EQ(currentViewControllerFrom(nullptr), nullptr);
    // The window drops its controllers and the main screen is reset, so neither carries over into
    // other tests.
    platform::setRootViewController(window, nullptr);
    platform::Screen::resetMainForTesting();
}

}  // namespace
