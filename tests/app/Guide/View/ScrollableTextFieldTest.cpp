// The scrolling text field, headless on the manual clock: how selection moves are reported, how the text
// area grows, and how the scroll view keeps the caret in view and within the text.
#include <gtest/gtest.h>

#include <string>

#include "app/Guide/View/ScrollableTextField.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using Type = TextRangeChangedType;

struct MoveCase {
    const char* name;
    size_t a, b, d, g;
    Type type;
};

class SelectionMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SelectionMoves, AreClassifiedByTheEndThatMoved) {
    const MoveCase c = GetParam();
    EXPECT_EQ(InnerTextField::classify({{c.a}, {c.b}}, {{c.d}, {c.g}}), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectionMoves,
    ::testing::Values(MoveCase{"EndForward", 2, 4, 2, 6, Type::rightAndForward},
                      MoveCase{"EndBack", 2, 6, 2, 4, Type::rightAndBack},
                      MoveCase{"StartBack", 4, 6, 1, 6, Type::leftAndBack},
                      MoveCase{"StartForward", 1, 6, 4, 6, Type::leftAndForward},
                      MoveCase{"CaretForward", 3, 3, 5, 5, Type::rightAndForward},
                      MoveCase{"CaretBack", 5, 5, 3, 3, Type::leftAndBack},
                      MoveCase{"BothEndsOfASelection", 2, 4, 3, 6, Type::none},
                      MoveCase{"CaretToSelection", 3, 3, 1, 5, Type::none},
                      MoveCase{"Nothing", 3, 5, 3, 5, Type::none},
                      MoveCase{"SelectAllFromTheEnd", 8, 8, 0, 8, Type::leftAndBack}),
    [](const auto& info) { return std::string(info.param.name); });

class ScrollingField : public testsupport::UiDriverFixture {
protected:
    static constexpr double kWidth = 200;

    void SetUp() override {
        testsupport::UiDriverFixture::SetUp();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        platform::KeyboardManager::sharedManager().setEnable(false);
        component_ = ScrollableTextField::make();
        component_->setFrame({80, 200, kWidth, 46});
        field().setFont(veskFontOf(13, 40));
        root()->addSubview(component_);
        root()->layoutIfNeeded();
    }
    void TearDown() override {
        component_.reset();
        root()->removeAllSubviews();
        platform::KeyboardHost::resetForTesting();
        platform::KeyboardManager::resetForTesting();
        testsupport::UiDriverFixture::TearDown();
    }
    InnerTextField& field() const { return static_cast<InnerTextField&>(*component_->textField()); }
    platform::ScrollView& scroll() const { return *component_->scrollView(); }
    double offset() const { return scroll().contentOffset().x; }
    double widthOf(const std::string& text) const { return field().textWidth(text); }
    void edit() {
        ASSERT_TRUE(field().becomeFirstResponder());
        drain();
    }

    std::shared_ptr<ScrollableTextField> component_;
};

TEST_F(ScrollingField, StartsThreeScreensWideAndKeepsAShortTextStill) {
    EXPECT_DOUBLE_EQ(scroll().contentSize().width, 3 * 375);
    EXPECT_DOUBLE_EQ(scroll().contentSize().height, 0);
    EXPECT_DOUBLE_EQ(field().frame().width(), 3 * 375);
    edit();
    driver().typeText("Ann");
    EXPECT_DOUBLE_EQ(offset(), 0);
    driver().drag({250, 220}, {120, 220});
    advance(0.5);
    EXPECT_DOUBLE_EQ(offset(), 0) << "a text narrower than the field never scrolls";
}

TEST_F(ScrollingField, TypingPastTheEdgeKeepsTheCaretThreePointsInside) {
    edit();
    const std::string text = "Maximiliane";
    driver().typeText(text);
    ASSERT_GT(widthOf(text), kWidth);
    EXPECT_DOUBLE_EQ(offset(), widthOf(text) - kWidth + 3);
    EXPECT_LE(offset(), widthOf(text) - kWidth + 6) << "within the scroll limit";
}

TEST_F(ScrollingField, ACaretNearAnEdgeIsBroughtFifteenPointsInsideIn0_1s) {
    edit();
    const std::string text = "Maximiliane Sophie";
    driver().typeText(text);
    const double end = offset();
    // A caret moved back to the last position left of 15 points inside the visible part.
    size_t p = text.size();
    while (p > 0 && widthOf(text.substr(0, p)) >= end + 15) --p;
    const double x = widthOf(text.substr(0, p));
    field().setSelectedTextRange(platform::TextRange{{p}, {p}});
    drain();
    advance(0.1);
    drain();
    EXPECT_DOUBLE_EQ(offset(), std::max(0.0, x - 15));

    field().setSelectedTextRange(platform::TextRange{{0}, {0}});
    drain();
    advance(0.1);
    EXPECT_DOUBLE_EQ(offset(), 0) << "never before the start";

    field().setSelectedTextRange(platform::TextRange{{text.size()}, {text.size()}});
    drain();
    advance(0.1);
    EXPECT_DOUBLE_EQ(offset(), widthOf(text) - kWidth + 6) << "15 inside, held by the limit past the end";
}

TEST_F(ScrollingField, ATapWhileEditingPlacesTheCaretAndOtherwiseStartsEditing) {
    field().setText("Ann");
    ASSERT_TRUE(driver().tap(platform::Point{80 + 2, 223}));
    drain();
    EXPECT_TRUE(field().isFirstResponder());
    ASSERT_TRUE(driver().tap(platform::Point{80 + 2, 223}));
    drain();
    EXPECT_EQ(field().selectedRange().location, 0u) << "the closest position to the tap";
}

TEST_F(ScrollingField, APasteWiderThanTheContentGrowsItInOneStepAndDeletingKeepsTheWidth) {
    edit();
    const std::string text(40, 'W');
    ASSERT_GT(widthOf(text), 3 * 375);
    driver().typeText(text);
    EXPECT_DOUBLE_EQ(scroll().contentSize().width, widthOf(text) + 375);
    EXPECT_DOUBLE_EQ(field().frame().width(), widthOf(text) + 375);
    const double grown = scroll().contentSize().width;

    for (size_t i = 0; i < text.size() - 2; ++i) field().deleteBackward();
    drain();
    EXPECT_EQ(field().text(), "WW");
    EXPECT_DOUBLE_EQ(offset(), 0);
    EXPECT_DOUBLE_EQ(scroll().contentSize().width, grown) << "never shrinks";
}

TEST_F(ScrollingField, TextSetInCodeRunsTheGrowthAndTheOwnersTarget) {
    int changes = 0;
    field().addTarget([&](platform::Control&, const platform::Event*) { ++changes; },
                      platform::kControlEventEditingChanged);
    const std::string text(40, 'W');
    field().setText(text);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(scroll().contentSize().width, widthOf(text) + 375);
}

TEST_F(ScrollingField, SelectAllFromTheEndReportsTheStartAtZero) {
    field().setText("Maximiliane Sophie");
    std::vector<std::pair<Type, double>> reports;
    field().selectedTextRangeChangedBlock = [&](Type type, double x) { reports.emplace_back(type, x); };
    field().setSelectedTextRange(platform::TextRange{{0}, {18}});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, Type::leftAndBack);
    EXPECT_DOUBLE_EQ(reports[0].second, 0);
    field().setSelectedTextRange(platform::TextRange{{2}, {9}});
    EXPECT_EQ(reports.size(), 1u) << "both ends moved: nothing reported";
}

}  // namespace
