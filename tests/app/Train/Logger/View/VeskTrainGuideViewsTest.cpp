// The logger tutorial's sample views on their own: the tip's width rule and its arrow in both directions and
// reading directions, the menu copy's width and value, the set row's gaps and done look, the header's done
// check and the closing screen's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskTrainGuideCompleteView.h"
#include "app/Train/Logger/View/VeskTrainGuideHeaderView.h"
#include "app/Train/Logger/View/VeskTrainGuideItemView.h"
#include "app/Train/Logger/View/VeskTrainGuideMenuView.h"
#include "app/Train/Logger/View/VeskTrainGuideTipView.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

// Checks the tutorial's sample views one at a time, without the screen that hosts them. The
// fixture resets the data manager around each test and offers two helpers: place pins a view to
// the root and lays it out, and frameIn gives a subview's rectangle in an ancestor's coordinates,
// so that gaps can be measured. The layout tests fill a view first and place it afterwards, since
// its texts decide its sizes; a change made after that needs another layout pass before frames are
// read.
class GuideViewsFixture : public VeskAppUiFixture {
protected:
    // The base fixture goes up first and comes down last, so both resets of the data manager run
    // while it is in place.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
    }
    void TearDown() override {
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Puts the view at the root's top leading corner, as wide as it wants or `width`, and lays it out.
    void place(const ViewPtr& view, std::optional<double> width = std::nullopt) {
        // The view joins the root before its constraints are made, because a constraint between
        // two views needs a common ancestor.
        root()->addSubview(view);
        auto* top = static_cast<LayoutItem*>(root().get());
        // Without a width just the top leading corner is fixed, and the view's own content and
        // constraints decide how large it gets.
        view->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().leading().equalTo(top);
            if (width) make.width().equalTo(*width);
        });
        // Callers read frames as soon as this returns, so the layout is forced here and not left
        // for a later pass.
        root()->layoutIfNeeded();
    }
    // Converts the bounds, which are in the view's own coordinates; passing the frame instead
    // would count the view's origin twice.
    static Rect frameIn(const View& view, const View& ancestor) {
        return view.convertRectToView(view.bounds(), &ancestor);
    }
};

// ---- Tip ----

constexpr const char* kLongTitle = "A title far too long to stand on one line of the tip bubble at all";

// The least width is 0.56 * 375 + 30 = 240. A missing or short title gives 240 and the long one
// stops at maxWidth, 345. When maxWidth is below the least width, as with 200, the least width
// wins and the result is 240 again.
struct TipWidthCase {
    const char* name;
    std::optional<std::string> title;
    double maxWidth;
    // The expected width for a 375-point screen.
    double expected;
};

class TipWidthTest : public GuideViewsFixture, public ::testing::WithParamInterface<TipWidthCase> {};

TEST_P(TipWidthTest, TheBubbleIsTheTitlesWidthBetweenTheScreensShareAndTheMaximum) {
    VeskTrainGuideTipView tip;
    EXPECT_NEAR(tip.widthForViewWithTitle(GetParam().title, GetParam().maxWidth), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Titles, TipWidthTest,
                         ::testing::Values(TipWidthCase{"NoTitle", std::nullopt, 345, 0.56 * 375 + 30},
                                           TipWidthCase{"ShortTitle", std::string("Hi"), 345, 0.56 * 375 + 30},
                                           TipWidthCase{"LongTitleTakesTheMaximum", std::string(kLongTitle), 345, 345},
                                           TipWidthCase{"ANarrowMaximumNeverGoesBelowTheScreensShare",
                                                        std::string(kLongTitle), 200, 0.56 * 375 + 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideViewsFixture, AMidLengthTitleGivesItsOwnWidthPlusTheMargins) {
    VeskTrainGuideTipView tip;
    std::string title = "Find more actions for this exercise";
    double width = tip.widthForViewWithTitle(title, 345);
    // The title has to fall strictly between the two limits, 240 and 345; at either of them its
    // own width would not show in the result.
    EXPECT_GT(width, 0.56 * 375 + 30);
    EXPECT_LT(width, 345);
    tip.showWithIndicatorDirection(0, 20, title, "x", 345);
    // The label is measured after the tip has been shown with this title, so the size belongs to
    // the same text. The bubble is about 31 wider than the text, within 1.5 for rounding.
    Size fit = tip.titleLabel()->intrinsicContentSize();
    EXPECT_NEAR(width, fit.width + 31, 1.5);
}

// Direction 2 puts the arrow below the bubble and 0 puts it above. The language sets the reading
// direction, which is right to left for Arabic.
struct TipShapeCase {
    const char* name;
    const char* language;
    int64_t direction;
    bool titled;
};

class TipShapeTest : public GuideViewsFixture, public ::testing::WithParamInterface<TipShapeCase> {};

TEST_P(TipShapeTest, TheBubbleTakesItsWidthAndTheArrowStandsAtItsOffsetFromTheLeadingEdge) {
    const TipShapeCase& c = GetParam();
    // Set before the tip is built, so that its layout and text alignment are made for the reading
    // direction under test.
    setAppLanguage(c.language);
    auto tip = std::make_shared<VeskTrainGuideTipView>();
    std::optional<std::string> title = c.titled ? std::optional<std::string>("Log a set") : std::nullopt;
    double width = tip->widthForViewWithTitle(title, 345);
    tip->showWithIndicatorDirection(c.direction, 40, title, "Tap a set when you finish it.", 345);
    place(tip);

    Rect bubble = frameIn(*tip->bgView(), *tip);
    Rect arrow = frameIn(*tip->indicatorImageView(), *tip);
    EXPECT_NEAR(bubble.width(), width, 0.5);
    EXPECT_NEAR(tip->bounds().width(), width, 0.5);
    EXPECT_NEAR(arrow.width(), VeskTrainGuideTipView::kArrowWidth, 1e-6);
    // Arrow and bubble meet at one edge without a gap. Below the bubble the arrow runs on to the
    // tip's lower edge; above it the arrow starts at 0 and the bubble begins where the arrow ends.
    if (c.direction == 2) {
        EXPECT_NEAR(arrow.minY(), bubble.maxY(), 0.5);
        EXPECT_NEAR(arrow.maxY(), tip->bounds().height(), 0.5);
    } else {
        EXPECT_NEAR(arrow.minY(), 0, 0.5);
        EXPECT_NEAR(bubble.minY(), arrow.maxY(), 0.5);
    }
    // The offset of 40 counts from the leading edge, which is the right one in Arabic. The
    // untitled tip is 240 wide, so its arrow's right end stands at 200, and 240 - 200 = 40.
    bool rtl = std::string(c.language) == "ar";
    if (rtl)
        EXPECT_NEAR(width - arrow.maxX(), 40, 0.5);
    else
        EXPECT_NEAR(arrow.minX(), 40, 0.5);
    EXPECT_EQ(tip->subTitleLabel()->textAlignment(), rtl ? TextAlignment::Right : TextAlignment::Left);
    // Without a title the subtitle starts 15 below the bubble's top.
    double subtitleTop = frameIn(*tip->subTitleLabel(), *tip->bgView()).minY();
    // With a title the subtitle's place depends on the title's height, so there just a lower bound
    // is checked, twice the untitled margin of 15.
    if (!c.titled)
        EXPECT_NEAR(subtitleTop, 15, 0.5);
    else
        EXPECT_GT(subtitleTop, 30);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TipShapeTest,
                         ::testing::Values(TipShapeCase{"UpLeftToRight", "en", 0, true},
                                           TipShapeCase{"DownLeftToRight", "en", 2, true},
                                           TipShapeCase{"UpRightToLeftUntitled", "ar", 0, false},
                                           TipShapeCase{"DownRightToLeft", "ar", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Menu ----

TEST_F(GuideViewsFixture, TheMenuIsAtLeast160WideAndWiderForLongItems) {
    // Five one-letter items need less than the minimum, so exactly 160 comes back; a single wide
    // item is enough to push the panel past it.
    EXPECT_DOUBLE_EQ(VeskTrainGuideMenuView::panelWidth({"a", "b", "c", "d", "e"}, "60s"), 160);
    std::string wide(40, 'W');
    double width = VeskTrainGuideMenuView::panelWidth({"a", wide, "c", "d", "e"}, "60s");
    EXPECT_GT(width, 160);
    // Index 2 is the rest-timer line. Both calls have the same widest text, so the difference can
    // come only from the value that shares that line.
    std::string restWide(30, 'W');
    // The rest-timer line needs room for its value too.
    EXPECT_GT(VeskTrainGuideMenuView::panelWidth({"a", "b", restWide, "d", "e"}, "60s"),
              VeskTrainGuideMenuView::panelWidth({"a", "b", "c", "d", restWide}, "60s"));
}

TEST_F(GuideViewsFixture, TheMenuShowsItsFiveItemsWithTheRestValueOnTheRestTimerLine) {
    auto menu = std::make_shared<VeskTrainGuideMenuView>();
    place(menu);
    ASSERT_EQ(menu->itemLabels().size(), 5u);
    EXPECT_EQ(menu->itemLabels()[0]->text(), "Add memo");
    EXPECT_EQ(menu->secondLabel()->text(), "Rest timer");
    EXPECT_EQ(menu->valueLabel()->text(), "60s");
    EXPECT_GE(menu->bounds().width(), VeskTrainGuideMenuView::kMinimumPanelWidth);
    Rect rest = frameIn(*menu->secondLabel(), *menu);
    Rect value = frameIn(*menu->valueLabel(), *menu);
    EXPECT_NEAR(value.midY(), rest.midY(), 0.5);
    // The value's trailing edge stands 15 inside the panel, found as the panel's width less the
    // value's right end; the last item keeps the same 15 to the bottom.
    EXPECT_NEAR(menu->bgView()->bounds().width() - frameIn(*menu->valueLabel(), *menu->bgView()).maxX(), 15, 0.5);
    Rect last = frameIn(*menu->itemLabels()[4], *menu->bgView());
    EXPECT_NEAR(menu->bgView()->bounds().height() - last.maxY(), 15, 0.5);
}

// ---- Set row ----

struct RowGapCase {
    // fieldGap stands before each of the two value boxes and labelGap between a value and its
    // caption. That makes 2 * 10 + 2 * 7 = 34 points of gaps on the narrow screen against 2 * 25 +
    // 2 * 13 = 76 on the other.
    const char* profile;
    double fieldGap;
    double labelGap;
};

class RowGapTest : public GuideViewsFixture, public ::testing::WithParamInterface<RowGapCase> {
protected:
    // The profile is chosen in the constructor because gtest runs it before SetUp, so the base
    // fixture already starts with the screen of this case.
    RowGapTest() { useProfile(GetParam().profile); }
};

TEST_P(RowGapTest, NarrowScreensCloseTheGapsBetweenTheFields) {
    auto row = std::make_shared<VeskTrainGuideItemView>();
    row->indexLabel()->setText("1");
    row->weightValueLabel()->setText("20");
    row->repsValueLabel()->setText("5");
    place(row, VeskScreen::width());
    const View& bg = *row->bgView();
    Rect index = frameIn(*row->indexLabel(), bg);
    Rect weight = frameIn(*row->weightValueLabel(), bg);
    Rect unit = frameIn(*row->weightUnitLabel(), bg);
    Rect reps = frameIn(*row->repsValueLabel(), bg);
    Rect repsLabel = frameIn(*row->repsLabel(), bg);
    EXPECT_NEAR(weight.minX() - index.maxX(), GetParam().fieldGap, 0.5);
    EXPECT_NEAR(unit.minX() - weight.maxX(), GetParam().labelGap, 0.5);
    EXPECT_NEAR(reps.minX() - unit.maxX(), GetParam().fieldGap, 0.5);
    EXPECT_NEAR(repsLabel.minX() - reps.maxX(), GetParam().labelGap, 0.5);
    // Widths and gaps add up from the index label to this last caption, so a row too wide for its
    // background shows here. Half a point is left for rounding.
    EXPECT_LE(repsLabel.maxX(), bg.bounds().width() + 0.5);
    EXPECT_EQ(row->repsLabel()->text(), "REPS");
    EXPECT_EQ(row->weightUnitLabel()->text(), "KG");
}

// The profile names contain hyphens, which gtest does not take in a test name, so the name is
// picked by the gap: 10 gives 320, otherwise 375.
INSTANTIATE_TEST_SUITE_P(Screens, RowGapTest,
                         ::testing::Values(RowGapCase{"phone-320x568", 10, 7}, RowGapCase{"phone-375", 25, 13}),
                         [](const auto& info) { return std::string(info.param.fieldGap == 10 ? "320" : "375"); });

TEST_F(GuideViewsFixture, ADoneRowTurnsGreenWithWhiteTextsAndTurnsBackWhenNotDone) {
    VeskTrainGuideItemView row;
    auto grey = colorWithHexString("#ACACAE").withAlphaComponent(0.2);
    // Run on a new row and again after it was done and undone, so a colour that the done look
    // changes and does not put back is found.
    auto expectNotDone = [&] {
        EXPECT_FALSE(row.selectButton()->isSelected());
        EXPECT_EQ(row.bgView()->backgroundColor(), colorWithHexString("#F4F4F4"));
        EXPECT_EQ(row.weightValueLabel()->textColor(), Color::blackColor().withAlphaComponent(0.3));
        EXPECT_EQ(row.repsValueLabel()->textColor(), Color::blackColor().withAlphaComponent(0.3));
        EXPECT_EQ(row.weightValueLabel()->backgroundColor(), grey);
        EXPECT_EQ(row.repsValueLabel()->backgroundColor(), grey);
        EXPECT_EQ(row.indexLabel()->textColor(), Color::blackColor());
        EXPECT_EQ(row.repsLabel()->textColor(), Color::blackColor());
    };
    expectNotDone();
    row.changeStateWithIsSelected(true);
    EXPECT_TRUE(row.selectButton()->isSelected());
    EXPECT_EQ(row.bgView()->backgroundColor(), colorWithHexString("#388E3C"));
    auto faint = Color::whiteColor().withAlphaComponent(0.2);
    EXPECT_EQ(row.weightValueLabel()->backgroundColor(), faint);
    EXPECT_EQ(row.repsValueLabel()->backgroundColor(), faint);
    // All five texts turn plain white, the two values included, which are black at 0.3 alpha while
    // the row is not done.
    for (const auto& label :
         {row.indexLabel(), row.weightValueLabel(), row.weightUnitLabel(), row.repsValueLabel(), row.repsLabel()})
        EXPECT_EQ(label->textColor(), Color::whiteColor());
    row.changeStateWithIsSelected(false);
    expectNotDone();
}

// ---- Header and closing screen ----

TEST_F(GuideViewsFixture, TheHeadersDoneCheckSlidesTheCountAsideAndGoesAgain) {
    auto header = std::make_shared<VeskTrainGuideHeaderView>();
    header->countLabel()->setText("5/5 done");
    place(header, 375);
    EXPECT_NEAR(header->bounds().height(), VeskTrainGuideHeaderView::kHeight, 0.5);
    // Taken while the check is still closed; the count's later positions are measured against it.
    double countStart = header->countLabel()->frame().minX();
    header->changeIsFinished(true);
    advance(0.25);
    // Moving the clock on is not enough for the frames read next, so the root is laid out again.
    // The count moves 20 in all, 5 more than the check's width of 15.
    root()->layoutIfNeeded();
    EXPECT_NEAR(header->signImageView()->bounds().width(), 15, 0.5);
    EXPECT_NEAR(header->countLabel()->frame().minX() - countStart, 20, 0.5);
    header->changeIsFinished(false);
    advance(0.25);
    root()->layoutIfNeeded();
    EXPECT_NEAR(header->signImageView()->bounds().width(), 0, 0.5);
    EXPECT_NEAR(header->countLabel()->frame().minX(), countStart, 0.5);
}

TEST_F(GuideViewsFixture, TheClosingScreensButtonsRunTheirBlocksAndNothingWithoutOne) {
    auto screen = std::make_shared<VeskTrainGuideCompleteView>();
    root()->addSubview(screen);
    auto* top = static_cast<LayoutItem*>(root().get());
    screen->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(top); });
    root()->layoutIfNeeded();
    // With no block set the tap still has to land on the button and pass without effect.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.go")));  // no block yet
    advance(1.1);                                                        // past the button's repeat guard
    int goes = 0, agains = 0;
    // The blocks hold references to the local counters, so they must not run after this test has
    // returned.
    screen->setGoBlock([&] { ++goes; });
    screen->setAgainBlock([&] { ++agains; });
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.go")));
    // Tapped straight after the other button with no wait between, so the repeat guard of one must
    // not hold back the other.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.again")));
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(agains, 1);
}

}  // namespace
