/*
 * Drives a single plate weight row through the callback of its own keypad and checks what the row
 * does with each key. The fixture puts a row into the root view and counts its editing-changed
 * events, so a test can tell an edit from a refused key. A table of key cases covers the text
 * rules. The other tests cover the tint of an emptied field, the title and next key that follow
 * the role, the hide key, and the layout in both reading directions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/PlateCalculator/VeskPlateWeightItemView.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/reactive/Subjects.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Key = VeskInputKeyboardShowModel;
using PlateRow = VeskPlateWeightItemView;

class PlateWeightRowFixture : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        row_ = std::make_shared<PlateRow>(platform::Rect{0, 100, VeskScreen::width(), 36});
        root()->addSubview(row_);
        // Counts editing-changed events only. The lambda captures this, so TearDown disposes of
        // the subscription before it lets go of the row.
        events_ = platform::rx::controlEvent(row_->tf(), platform::kControlEventEditingChanged)
                      .subscribe([this](platform::rx::Unit) { ++sent_; });
    }
    void TearDown() override {
        events_.dispose();
        row_.reset();
        VeskAppUiFixture::TearDown();
    }
    // A key as the keypad hands it over.
    void press(const Key& key) { row_->inputBoard()->clickBlock()(key); }

    std::shared_ptr<PlateRow> row_;
    platform::rx::Disposable events_;
    int sent_ = 0;
};

struct PlateKeyCase {
    const char* name;
    const char* before;
    // Location and length of the text to type over. When it is empty, the test leaves the
    // selection as setText left it.
    std::optional<platform::Range> selection;
    int64_t type;
    const char* value;
    const char* after;
    bool sent;
};

class PlateWeightKeys : public PlateWeightRowFixture, public ::testing::WithParamInterface<PlateKeyCase> {};

TEST_P(PlateWeightKeys, AKeyEditsTheFieldByTheRowsRules) {
    const auto& c = GetParam();
    row_->tf()->setText(c.before);
    // Has to follow setText, because the range refers to positions in the new text.
    if (c.selection) row_->tf()->setSelectedRange(*c.selection);
    press(Key(c.type, c.value));
    EXPECT_EQ(row_->tf()->text(), c.after);
    // The count covers the setText above as well: a refused key on "1234" expects 0, so setting
    // the text from code must not send the event.
    EXPECT_EQ(sent_, c.sent ? 1 : 0) << "a key that changes the text sends editing-changed, a refused one nothing";
}

constexpr int64_t D = Key::kDigit, Z = Key::kDoubleZero, P = Key::kPoint, X = Key::kDelete;

// A whole number holds at most four characters, so "123" takes only one zero of a double zero and
// becomes "1230". An empty field takes "00" as a single "0". After a point, a digit key may add
// one decimal, yet a double zero still turns "1.5" into "1.50". Selected text is removed before
// the limit is applied: "1234" with Range{2, 2} leaves "12", so a 5 fits and gives "125".
INSTANTIATE_TEST_SUITE_P(
    Keys, PlateWeightKeys,
    ::testing::Values(PlateKeyCase{"EmptyDigit", "", std::nullopt, D, "7", "7", true},
                      PlateKeyCase{"EmptyDoubleZero", "", std::nullopt, Z, "00", "0", true},
                      PlateKeyCase{"EmptyPoint", "", std::nullopt, P, ".", "", false},
                      PlateKeyCase{"EmptyDelete", "", std::nullopt, X, "", "", false},
                      PlateKeyCase{"ZeroThenDigit", "0", std::nullopt, D, "5", "05", true},
                      PlateKeyCase{"ZeroThenDoubleZero", "0", std::nullopt, Z, "00", "000", true},
                      PlateKeyCase{"TwoDigitsDoubleZero", "12", std::nullopt, Z, "00", "1200", true},
                      PlateKeyCase{"ThreeDigitsDoubleZero", "123", std::nullopt, Z, "00", "1230", true},
                      PlateKeyCase{"FourRefuseDigit", "1234", std::nullopt, D, "5", "1234", false},
                      PlateKeyCase{"FourRefuseDoubleZero", "1234", std::nullopt, Z, "00", "1234", false},
                      PlateKeyCase{"FourRefusePoint", "1234", std::nullopt, P, ".", "1234", false},
                      PlateKeyCase{"PointTakesOneDigit", "1.", std::nullopt, D, "5", "1.5", true},
                      PlateKeyCase{"OneDecimalAtMost", "1.5", std::nullopt, D, "5", "1.5", false},
                      PlateKeyCase{"DecimalDoubleZero", "1.5", std::nullopt, Z, "00", "1.50", true},
                      PlateKeyCase{"ZeroPointRefusesZero", "0.", std::nullopt, D, "0", "0.", false},
                      PlateKeyCase{"ZeroPointTakesFive", "0.", std::nullopt, D, "5", "0.5", true},
                      PlateKeyCase{"ThreeThenPoint", "123", std::nullopt, P, ".", "123.", true},
                      PlateKeyCase{"SecondPointRefused", "1.5", std::nullopt, P, ".", "1.5", false},
                      PlateKeyCase{"DeleteLast", "12", std::nullopt, X, "", "1", true},
                      PlateKeyCase{"SelectionTypedOver", "1234", platform::Range{2, 2}, D, "5", "125", true},
                      PlateKeyCase{"MiddleSelectionTypedOver", "1234", platform::Range{1, 2}, D, "5", "145", true},
                      PlateKeyCase{"SelectionTypedOverByDoubleZero", "1234", platform::Range{0, 4}, Z, "00", "0", true},
                      PlateKeyCase{"PlateKeyIgnored", "12", std::nullopt, Key::kPlate, "", "12", false},
                      PlateKeyCase{"EffortKeyIgnored", "12", std::nullopt, Key::kRPE, "", "12", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateWeightRowFixture, AnEmptiedFieldIsTintedAsMissingAndTypingRestoresIt) {
    const auto grey = colorWithHexString("#EEEEEE");
    // Grey is expected before any key is pressed, so the tint belongs to a field emptied by a key
    // and not to a new row.
    EXPECT_EQ(row_->tf()->backgroundColor(), grey);
    row_->tf()->setText("5");
    press(Key(Key::kDelete, ""));
    EXPECT_EQ(row_->tf()->text(), "");
    EXPECT_EQ(row_->tf()->backgroundColor(), colorWithHexString("#C84040").withAlphaComponent(0.2));
    press(Key(Key::kDigit, "3"));
    EXPECT_EQ(row_->tf()->backgroundColor(), grey);
}

TEST_F(PlateWeightRowFixture, TheKeypadIsTheFieldsOwnAndTheRoleSetsTitleAndNextKey) {
    auto board = row_->inputBoard();
    // The press helper goes through inputBoard(), so this identity ties the key tests to the
    // keypad the field really shows.
    EXPECT_EQ(row_->tf()->inputView(), board);
    EXPECT_TRUE(board->isTopRectCorner());
    EXPECT_EQ(board->frame().size.height, VeskInputKeyboardView::heightForView());
    EXPECT_FALSE(board->doubleZeroBtn()->isHidden());
    EXPECT_TRUE(board->plateButton()->isHidden());
    EXPECT_TRUE(board->rpeButton()->isHidden());
    EXPECT_FALSE(board->pointButton()->isHidden());
    EXPECT_EQ(row_->intrinsicContentSize(), (platform::Size{VeskScreen::width(), 36}));

    // The relay hands its current value to a new subscriber, so the role arrives without a further
    // send. The labels are read after drain().
    platform::rx::BehaviorRelay<PlateCalculatorWeightType> role(PlateCalculatorWeightType::target);
    auto binding = platform::rx::bindTo(role.asObservable(), PlateRow::weightType(row_));
    drain();
    EXPECT_EQ(row_->nameLabel()->text(), "Target weight");
    EXPECT_EQ(board->nextButton()->titleForState(platform::kControlStateNormal).value_or(""), localizedText("km_next"));

    // This row is never added to the root view; title and key text must follow the role without
    // that. Its relay is a temporary that nobody can send to later, so bar is the one role it
    // gets.
    auto bar = std::make_shared<PlateRow>();
    auto barBinding = platform::rx::bindTo(
        platform::rx::BehaviorRelay<PlateCalculatorWeightType>(PlateCalculatorWeightType::bar).asObservable(),
        PlateRow::weightType(bar));
    drain();
    EXPECT_EQ(bar->nameLabel()->text(), "Bar weight");
    EXPECT_EQ(bar->inputBoard()->nextButton()->titleForState(platform::kControlStateNormal).value_or(""), localizedText("done"));

    int nexts = 0;
    // Captures a local by reference, so no Next key may reach row_ once this test body has ended.
    row_->nextClosure = [&] { ++nexts; };
    press(Key(Key::kNext, ""));
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(sent_, 0);
    binding.dispose();
    barBinding.dispose();
}

TEST_F(PlateWeightRowFixture, TheHideKeyClosesTheKeypadAndKeepsTheText) {
    row_->tf()->setText("60");
    // Asserted first, since otherwise the check after the hide key would pass on a field that
    // never had focus.
    ASSERT_TRUE(row_->tf()->becomeFirstResponder());
    press(Key(Key::kHide, ""));
    EXPECT_FALSE(row_->tf()->isFirstResponder());
    EXPECT_EQ(row_->tf()->text(), "60");
    EXPECT_EQ(sent_, 0);
}

TEST_F(PlateWeightRowFixture, TheRowLaysOutTitleFieldAndUnit) {
    row_->applyWeightType(PlateCalculatorWeightType::target);
    row_->tf()->setText("102.5");
    root()->layoutIfNeeded();
    const auto field = row_->tf()->frame();
    const auto unit = row_->unitLabel()->frame();
    EXPECT_EQ(field.size.width, 60);
    EXPECT_EQ(field.size.height, 36);
    // Positions chain from the right edge. On a screen 375 wide the unit ends at 338; if it were
    // 20 wide, the field would end at 312 and start at 252.
    EXPECT_DOUBLE_EQ(unit.origin.x + unit.size.width, VeskScreen::width() - 37);
    EXPECT_DOUBLE_EQ(field.origin.x + field.size.width, unit.origin.x - 6);
    EXPECT_EQ(row_->nameLabel()->frame().origin.x, 20);
    EXPECT_GT(row_->nameLabel()->frame().size.width, 50) << row_->nameLabel()->text();
    keepPNG("plate-weight-row-en");
}

TEST_F(PlateWeightRowFixture, RightToLeftMirrorsTheRow) {
    setAppLanguage("ar");
    // The fixture's row was built before the language changed, so a second one is made under it,
    // at 200 against 100.
    auto row = std::make_shared<PlateRow>(platform::Rect{0, 200, VeskScreen::width(), 36});
    root()->addSubview(row);
    row->applyWeightType(PlateCalculatorWeightType::bar);
    row->tf()->setText("20");
    root()->layoutIfNeeded();
    const auto field = row->tf()->frame();
    const auto unit = row->unitLabel()->frame();
    const auto title = row->nameLabel()->frame();
    // The same distances as in the left-to-right test, measured from the opposite edges: 37 to the
    // unit, 6 between unit and field, 20 beside the title.
    EXPECT_DOUBLE_EQ(unit.origin.x, 37);
    EXPECT_DOUBLE_EQ(field.origin.x, unit.origin.x + unit.size.width + 6);
    EXPECT_DOUBLE_EQ(title.origin.x + title.size.width, VeskScreen::width() - 20);
    keepPNG("plate-weight-row-ar");
}

}  // namespace
