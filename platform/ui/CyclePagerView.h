#pragma once
// CyclePagerView: a horizontal pager of items over a collection view (a cycling pager, used here without
// wrap-around). Items of itemSize stand itemSpacing apart in a line, the current one centred; with the linear
// transform an item shrinks to minimumScale and fades to minimumAlpha as it moves one item away from the
// centre. Drags come to rest with an item centred. The delegate hears when the centred index changes, every
// scroll movement, and taps. The pager always lays out left to right (its collection view is forced to):
// a right-to-left caller reverses its items.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"

namespace platform {

class CyclePagerView;

struct CyclePagerViewLayout {
    Size itemSize;
    double itemSpacing = 0;
    double minimumScale = 0.75;
    double minimumAlpha = 0.6;
    // Items at the top when false (centred horizontally only).
    bool itemVerticalCenter = false;
};

class CyclePagerViewDataSource {
public:
    virtual ~CyclePagerViewDataSource() = default;
    virtual int64_t numberOfItemsInPagerView(CyclePagerView& pagerView) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForPagerView(CyclePagerView& pagerView, int64_t index) = 0;
    virtual CyclePagerViewLayout layoutForPagerView(CyclePagerView& pagerView) = 0;
};

class CyclePagerViewDelegate {
public:
    virtual ~CyclePagerViewDelegate() = default;
    virtual void didScrollFromIndex(CyclePagerView& pagerView, int64_t fromIndex, int64_t toIndex) {
        (void)pagerView, (void)fromIndex, (void)toIndex;
    }
    virtual void pagerViewDidScroll(CyclePagerView& pagerView) { (void)pagerView; }
    virtual void didSelectedItemCell(CyclePagerView& pagerView, CollectionViewCell& cell, int64_t index) {
        (void)pagerView, (void)cell, (void)index;
    }
};

class CyclePagerView : public View {
public:
    explicit CyclePagerView(const Rect& frame = Rect());
    ~CyclePagerView() override;
    std::string className() const override { return "CyclePagerView"; }

    void setDataSource(std::weak_ptr<CyclePagerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<CyclePagerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    template <class T>
    void registerClass(const std::string& identifier) {
        collectionView_->registerClass<T>(identifier);
    }
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, int64_t index);
    void reloadData();

    // The centred index (-1 with no items), and its cell while it is on screen.
    int64_t curIndex() const { return current_; }
    std::shared_ptr<CollectionViewCell> curIndexCell() const;
    void scrollToItemAtIndex(int64_t index, bool animated);

    const std::shared_ptr<CollectionView>& collectionView() const { return collectionView_; }
    const CyclePagerViewLayout& layout() const { return layout_; }

    void layoutSubviews() override;

private:
    friend class CyclePagerBridge;
    friend class CyclePagerTransformLayout;
    int64_t itemCount() const;
    double step() const { return layout_.itemSize.width + layout_.itemSpacing; }
    int64_t centredIndexAt(double offsetX) const;
    void didScroll();

    std::shared_ptr<CollectionView> collectionView_;
    std::shared_ptr<class CyclePagerBridge> bridge_;
    std::weak_ptr<CyclePagerViewDataSource> dataSource_;
    std::weak_ptr<CyclePagerViewDelegate> delegate_;
    CyclePagerViewLayout layout_;
    int64_t current_ = -1;
};

}  // namespace platform
