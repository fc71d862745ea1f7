#include "platform/ui/CyclePagerView.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The linear transform layout: one line of items, the first and last centred at the ends of the content.
class CyclePagerTransformLayout : public CollectionViewLayout {
public:
    explicit CyclePagerTransformLayout(CyclePagerView* pager) : pager_(pager) {}

    Size collectionViewContentSize() const override {
        auto* cv = collectionView();
        int64_t n = pager_->itemCount();
        if (!cv || n == 0) return {};
        return {cv->bounds().width() + static_cast<double>(n - 1) * pager_->step(), cv->bounds().height()};
    }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override {
        std::vector<CollectionViewLayoutAttributes> out;
        for (int64_t i = 0; i < pager_->itemCount(); ++i) {
            auto a = attributes(i);
            if (a.frame.intersects(rect)) out.push_back(a);
        }
        return out;
    }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const override {
        if (indexPath.row < 0 || indexPath.row >= pager_->itemCount()) return std::nullopt;
        return attributes(indexPath.row);
    }
    bool shouldInvalidateLayoutForBoundsChange(const Rect&) const override { return true; }
    Point targetContentOffsetForProposedContentOffset(Point proposed, Point) const override {
        int64_t index = pager_->centredIndexAt(proposed.x);
        return {static_cast<double>(std::max<int64_t>(index, 0)) * pager_->step(), proposed.y};
    }

private:
    CollectionViewLayoutAttributes attributes(int64_t index) const {
        const auto& l = pager_->layout_;
        auto* cv = collectionView();
        double width = cv ? cv->bounds().width() : 0;
        double height = cv ? cv->bounds().height() : 0;
        double centreX = width / 2 + static_cast<double>(index) * pager_->step();
        double y = l.itemVerticalCenter ? (height - l.itemSize.height) / 2 : 0;
        auto a = CollectionViewLayoutAttributes::forCell(
            IndexPath::forRow(index, 0),
            Rect(centreX - l.itemSize.width / 2, y, l.itemSize.width, l.itemSize.height));
        double shownCentre = (cv ? cv->contentOffset().x : 0) + width / 2;
        double ratio = pager_->step() > 0 ? std::min(1.0, std::abs(centreX - shownCentre) / pager_->step()) : 0;
        double scale = 1 - (1 - l.minimumScale) * ratio;
        a.transform = AffineTransform::makeScale(scale, scale);
        a.alpha = 1 - (1 - l.minimumAlpha) * ratio;
        return a;
    }

    CyclePagerView* pager_;
};

// The collection view's data source and delegate, handing everything to the pager.
class CyclePagerBridge : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit CyclePagerBridge(CyclePagerView* pager) : pager_(pager) {}
    int64_t numberOfItemsInSection(CollectionView&, int64_t) override { return pager_->itemCount(); }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override {
        auto source = pager_->dataSource_.lock();
        return source ? source->cellForPagerView(*pager_, indexPath.row) : nullptr;
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView& cv, const IndexPath& indexPath) override {
        auto cell = cv.cellForItemAtIndexPath(indexPath);
        auto delegate = pager_->delegate_.lock();
        if (cell && delegate) delegate->didSelectedItemCell(*pager_, *cell, indexPath.row);
    }
    void scrollViewDidScroll(ScrollView&) override { pager_->didScroll(); }

private:
    CyclePagerView* pager_;
};

CyclePagerView::CyclePagerView(const Rect& frame) : View(frame) {
    bridge_ = std::make_shared<CyclePagerBridge>(this);
    collectionView_ = std::make_shared<CollectionView>(bounds(), std::make_shared<CyclePagerTransformLayout>(this));
    collectionView_->setSemanticContentAttribute(SemanticContentAttribute::ForceLeftToRight);
    collectionView_->setBackgroundColor(Color::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setDecelerationRate(ScrollView::kDecelerationRateFast);
    collectionView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    collectionView_->setDataSource(bridge_);
    collectionView_->setDelegate(bridge_);
    addSubview(collectionView_);
}

CyclePagerView::~CyclePagerView() = default;

int64_t CyclePagerView::itemCount() const {
    auto source = dataSource_.lock();
    return source ? source->numberOfItemsInPagerView(const_cast<CyclePagerView&>(*this)) : 0;
}

int64_t CyclePagerView::centredIndexAt(double offsetX) const {
    int64_t n = itemCount();
    if (n == 0 || step() <= 0) return -1;
    return std::clamp<int64_t>(static_cast<int64_t>(std::lround(offsetX / step())), 0, n - 1);
}

std::shared_ptr<CollectionViewCell> CyclePagerView::dequeueReusableCell(const std::string& identifier, int64_t index) {
    return collectionView_->dequeueReusableCellWithReuseIdentifier(identifier, IndexPath::forRow(index, 0));
}

void CyclePagerView::reloadData() {
    if (auto source = dataSource_.lock()) layout_ = source->layoutForPagerView(*this);
    collectionView_->collectionViewLayout()->invalidateLayout();
    collectionView_->reloadData();
    int64_t n = itemCount();
    if (n == 0) {
        current_ = -1;
    } else if (current_ < 0 || current_ >= n) {
        current_ = std::clamp<int64_t>(current_, 0, n - 1);
        scrollToItemAtIndex(current_, false);
    }
}

std::shared_ptr<CollectionViewCell> CyclePagerView::curIndexCell() const {
    if (current_ < 0) return nullptr;
    return collectionView_->cellForItemAtIndexPath(IndexPath::forRow(current_, 0));
}

void CyclePagerView::scrollToItemAtIndex(int64_t index, bool animated) {
    int64_t n = itemCount();
    if (n == 0) return;
    index = std::clamp<int64_t>(index, 0, n - 1);
    collectionView_->setContentOffset(Point(static_cast<double>(index) * step(), 0), animated);
    if (!animated) didScroll();
}

void CyclePagerView::didScroll() {
    int64_t index = centredIndexAt(collectionView_->contentOffset().x);
    auto delegate = delegate_.lock();
    if (index != current_) {
        int64_t from = current_;
        current_ = index;
        if (delegate && index >= 0) delegate->didScrollFromIndex(*this, from, index);
    }
    if (delegate) delegate->pagerViewDidScroll(*this);
}

void CyclePagerView::layoutSubviews() {
    View::layoutSubviews();
    collectionView_->setFrame(bounds());
}

}  // namespace platform
