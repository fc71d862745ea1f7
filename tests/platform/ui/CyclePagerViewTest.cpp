// The pager: the current item centred at full size, its neighbours one step away at 0.75 and 0.6 opacity
// (half a step: half way), the index changes told as it scrolls, taps told with their index, and left to
// right even in a right-to-left app.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CyclePagerView.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

class Pages : public CyclePagerViewDataSource, public CyclePagerViewDelegate {
public:
    int64_t numberOfItemsInPagerView(CyclePagerView&) override { return 5; }
    std::shared_ptr<CollectionViewCell> cellForPagerView(CyclePagerView& pager, int64_t index) override {
        auto cell = pager.dequeueReusableCell("page", index);
        cell->setTag(100 + index);
        return cell;
    }
    CyclePagerViewLayout layoutForPagerView(CyclePagerView&) override {
        CyclePagerViewLayout layout;
        layout.itemSize = Size(200, 156);
        layout.itemSpacing = 10;
        return layout;
    }
    void didScrollFromIndex(CyclePagerView&, int64_t from, int64_t to) override { changes.push_back({from, to}); }
    void didSelectedItemCell(CyclePagerView&, CollectionViewCell&, int64_t index) override { taps.push_back(index); }
    std::vector<std::pair<int64_t, int64_t>> changes;
    std::vector<int64_t> taps;
};

class CyclePagerViewTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        pager_ = std::make_shared<CyclePagerView>(Rect(0, 200, 375, 160));
        pager_->registerClass<CollectionViewCell>("page");
        pager_->setDataSource(pages_);
        pager_->setDelegate(pages_);
        root()->addSubview(pager_);
        pager_->reloadData();
        root()->layoutIfNeeded();
    }
    std::optional<CollectionViewLayoutAttributes> item(int64_t index) {
        return pager_->collectionView()->layoutAttributesForItemAtIndexPath(IndexPath::forRow(index, 0));
    }
    std::shared_ptr<Pages> pages_ = std::make_shared<Pages>();
    std::shared_ptr<CyclePagerView> pager_;
};

TEST_F(CyclePagerViewTest, TheCurrentItemIsCentredAndItsNeighboursShrinkAndFade) {
    EXPECT_EQ(pager_->curIndex(), 0);
    pager_->scrollToItemAtIndex(2, false);
    root()->layoutIfNeeded();
    EXPECT_EQ(pager_->curIndex(), 2);
    auto centre = item(2);
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->frame.midX() - pager_->collectionView()->contentOffset().x, 375 / 2.0);
    EXPECT_DOUBLE_EQ(centre->transform.a, 1);
    EXPECT_DOUBLE_EQ(centre->alpha, 1);
    for (int64_t side : {1, 3, 4}) {
        EXPECT_DOUBLE_EQ(item(side)->transform.a, 0.75) << side;
        EXPECT_DOUBLE_EQ(item(side)->alpha, 0.6) << side;
    }
    pager_->collectionView()->setContentOffset(Point(2.5 * 210, 0));
    EXPECT_DOUBLE_EQ(item(2)->transform.a, 0.875);
    EXPECT_DOUBLE_EQ(item(3)->alpha, 0.8);
    EXPECT_EQ(pages_->changes.back(), (std::pair<int64_t, int64_t>{2, 3}));  // the nearer one is current
    EXPECT_EQ(pager_->curIndexCell()->tag(), 103);
}

TEST_F(CyclePagerViewTest, NoWrapAroundAndTapsAreToldWithTheirIndex) {
    pager_->scrollToItemAtIndex(9, false);
    EXPECT_EQ(pager_->curIndex(), 4);
    pager_->scrollToItemAtIndex(-3, false);
    EXPECT_EQ(pager_->curIndex(), 0);
    root()->layoutIfNeeded();
    EXPECT_TRUE(driver().tap(Point(340, 260)));  // the next item, shrunk, at the right edge
    EXPECT_EQ(pages_->taps, (std::vector<int64_t>{1}));
}

TEST_F(CyclePagerViewTest, ItLaysOutLeftToRightInARightToLeftApp) {
    View::setDefaultSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    auto pager = std::make_shared<CyclePagerView>(Rect(0, 200, 375, 160));
    View::setDefaultSemanticContentAttribute(SemanticContentAttribute::Unspecified);
    EXPECT_FALSE(pager->collectionView()->isRightToLeft());
}

}  // namespace
