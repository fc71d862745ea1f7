// The app-wide defaults of lists, cells, mirrored collection layouts, inset labels and the touch highlight.
#include <memory>
#include <vector>

#include "app/Tool/KMTouchViewNew.h"
#include "app/Tool/VeskBaseLabel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "platform/graphics/Font.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "tests/app/Tool/VeskAppFonts.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

class SmallViewsTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        // Registered after the base fixture is ready, so the views in each test can find the app's
        // fonts.
        registerVeskAppFonts();
    }
};

TEST_F(SmallViewsTest, ListsHaveNoSeparatorsAndNoRoomAboveSectionHeaders) {
    VeskBaseTableView table({0, 0, 375, 600});
    EXPECT_EQ(table.separatorStyle(), TableViewCellSeparatorStyle::None);
    EXPECT_EQ(table.sectionHeaderTopPadding(), 0);
}

class ProbeCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    // The base class sets up its part first, then the cell adds its own label. The title stays
    // null until this runs, which is what the test below relies on.
    void setContentUI() override {
        VeskBaseTableViewCell::setContentUI();
        title = std::make_shared<Label>();
        contentView()->addSubview(title);
    }
    std::shared_ptr<Label> title;
};

TEST_F(SmallViewsTest, ACellIsMadeInTwoStepsSoItsOwnViewsAreBuilt) {
    // A virtual call from a base constructor would not reach ProbeCell's override. So create makes
    // the cell first, and setContentUI runs once the object is complete.
    auto cell = VeskBaseTableViewCell::create<ProbeCell>(TableViewCellStyle::Default, "probe");
    ASSERT_TRUE(cell->title);
    EXPECT_EQ(cell->title->superview(), cell->contentView());
    EXPECT_EQ(cell->reuseIdentifier(), "probe");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
}

TEST_F(SmallViewsTest, AnInsetLabelsNaturalSizeIncludesItsInsetsOnlyWithText) {
    auto font = Font::systemFontOfSize(17);
    // A plain label with the same font and text gives the size without insets, so no font
    // measurement is written into the test.
    Label plain;
    plain.setFont(font);
    plain.setText("Bench");
    VeskBaseLabel label;
    label.setFont(font);
    label.setTextInsets({5, 10, 5, 10});
    Rect bounds{0, 0, 200, 40};
    label.setText("Bench");
    Size s = plain.intrinsicContentSize();
    // The insets add 10 + 10 to the width and 5 + 5 to the height: text of 50 × 20 gives a label
    // of 70 × 30.
    EXPECT_EQ(label.intrinsicContentSize(), (Size{s.width + 20, s.height + 10}));
    Rect text = plain.textRectForBounds(bounds, 1);
    // The rectangle grows outwards from the plain one, so its origin moves left by 10 and up by 5.
    EXPECT_EQ(label.textRectForBounds(bounds, 1),
              (Rect{text.minX() - 10, text.minY() - 5, text.width() + 20, text.height() + 10}));
    label.setText("");
    // With empty text the insets drop out and the rectangle matches a plain label's.
    EXPECT_EQ(label.textRectForBounds(bounds, 1), Label().textRectForBounds(bounds, 1));
}

struct ThreeItems : CollectionViewDataSource {
    int64_t numberOfItemsInSection(CollectionView&, int64_t) override { return 3; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        return cv.dequeueReusableCellWithReuseIdentifier("cell", ip);
    }
};

TEST_F(SmallViewsTest, TheMirroringLayoutPutsTheFirstItemAtTheRightInRightToLeft) {
    auto source = std::make_shared<ThreeItems>();
    for (bool rtl : {false, true}) {
        auto flow = std::make_shared<VeskCollectionViewFlowLayout>();
        flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
        // Three items take 120 of the 300 points, so they all fit on screen and the first and last
        // both have a cell to compare.
        flow->setItemSize({40, 40});
        auto cv = std::make_shared<CollectionView>(Rect(0, 0, 300, 40), flow);
        cv->setSemanticContentAttribute(rtl ? SemanticContentAttribute::ForceRightToLeft
                                            : SemanticContentAttribute::ForceLeftToRight);
        // The data source dequeues cells by this identifier, so the class is registered before
        // layout asks for any.
        cv->registerClass<CollectionViewCell>("cell");
        cv->setDataSource(source);
        root()->addSubview(cv);
        cv->layoutIfNeeded();
        auto first = cv->cellForItemAtIndexPath({0, 0}), last = cv->cellForItemAtIndexPath({0, 2});
        ASSERT_TRUE(first && last);
        // The first item must lie right of the last one exactly when the direction is right to
        // left.
        EXPECT_EQ(first->frame().minX() > last->frame().minX(), rtl) << "rtl " << rtl;
        cv->removeFromSuperview();
    }
}

struct TapCounter : KMTouchViewNewDelegate {
    void viewTap(KMTouchViewNew&) override { ++taps; }
    int taps = 0;
};

TEST_F(SmallViewsTest, AQuickTapReportsOnceAndLeavesTheCoverClear) {
    auto view = std::make_shared<KMTouchViewNew>(Rect{20, 100, 200, 60});
    auto cover = std::make_shared<View>(view->bounds());
    cover->setBackgroundColor(Color::white(0, 0.1));
    cover->setAlpha(0);
    cover->setUserInteractionEnabled(false);
    view->addSubview(cover);
    view->setCoverView(cover);
    auto counter = std::make_shared<TapCounter>();
    view->setDelegate(counter);
    root()->addSubview(view);
    EXPECT_TRUE(driver().tap(view));
    EXPECT_EQ(counter->taps, 1);
    // A full second lets the highlight run out and would reveal a late second report.
    advance(1);
    EXPECT_EQ(counter->taps, 1);
    // Both the view's own alpha and the value on screen must be back at 0.
    EXPECT_EQ(cover->alpha(), 0);
    EXPECT_EQ(cover->layer().presentationState().opacity, 0);
}

TEST_F(SmallViewsTest, TheCoverFadesInWhileATouchIsHeldAndOutWhenItEnds) {
    auto view = std::make_shared<KMTouchViewNew>(Rect{20, 100, 200, 60});
    auto cover = std::make_shared<View>(view->bounds());
    cover->setAlpha(0);
    view->addSubview(cover);
    view->setCoverView(cover);
    root()->addSubview(view);
    // The touch handlers are called directly, which lets the test hold the touch for as long as it
    // likes.
    view->touchesBegan({}, nullptr);
    advance(0.05);
    double midway = cover->layer().presentationState().opacity;
    EXPECT_GT(midway, 0.2);
    EXPECT_LT(midway, 1);
    // The fade-in is partway at 0.05 seconds and complete by 0.11.
    advance(0.06);
    EXPECT_EQ(cover->layer().presentationState().opacity, 1);
    view->touchesEnded({}, nullptr);
    // The fade-out is slower: still visible after 0.1 seconds and gone by 0.21.
    advance(0.1);
    EXPECT_GT(cover->layer().presentationState().opacity, 0);
    advance(0.11);
    EXPECT_EQ(cover->layer().presentationState().opacity, 0);
}

}  // namespace
