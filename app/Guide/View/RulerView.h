#pragma once
// A scrolling ruler from which the user picks a whole tick value: lying flat with a fixed indicator at its
// centre, or upright with an indicator that travels from a quarter to three quarters of its height while
// the ticks scroll. It knows no units: the pages give it a range of integer tick values and convert.
//
// RulerConfig is its look and range. RulerLayout places one item per tick (i × pitch along the scroll axis)
// and settles a released drag on a tick; only the ticks in view exist as RulerCollectionViewCell, each with
// its tick and, every 10 or 12 values, a label (the value, or the value over the period).
//
// The layout pass (on moving to a superview, and from reloadDatas) builds the tick list (when max ≠ 0 and
// min < max), sets the insets (W/2 on a flat ruler, H/4 on an upright one), places the indicator, scrolls to
// defaultNumber (clamped into the range) and from then on reports the value under the indicator to the
// delegate after every change of the offset, for values within the range. "heightUnitChanged" stops any
// deceleration where the ruler is. The ruler is not mirrored in right to left.
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/TextLayer.h"
#include "platform/ui/View.h"

class RulerConfig {
public:
    double shortScaleLength = 0;
    double longScaleLength = 0;
    double scaleWidth = 0;
    platform::Color shortScaleColor = platform::Color::clearColor();
    platform::Color longScaleColor = platform::Color::clearColor();
    double shortScaleStart = 0;
    double longScaleStart = 0;
    double distanceBetweenScale = 0;
    // 0 flat with labels above the ticks, 1 flat with labels below, 2 upright with labels left, 3 upright
    // with labels right.
    int64_t numberDirection = 0;
    // 0 a label every 10 ticks, 1 every 12; anything else builds no ticks.
    int64_t rulerRadixType = 0;
    double distanceFromScaleToNumber = 0;
    platform::Size pointSize;
    platform::Color pointColor = platform::Color::clearColor();
    double pointStart = 0;
    platform::FontPtr numberFont;
    platform::Color numberColor = platform::Color::clearColor();
    int64_t max = 0;
    int64_t min = 0;
    double defaultNumber = 0;
    bool isDecimal = false;
    bool useGradient = false;
    // 0 fades the left and right ends, 1 the top and bottom.
    int64_t gradientDirection = 0;
    // The first tick carries max.
    bool reverse = false;

    static RulerConfig defaultConfig();
    bool isUpright() const { return numberDirection == 2 || numberDirection == 3; }
    // 12 for rulerRadixType 1, else 10.
    int64_t period() const { return rulerRadixType == 1 ? 12 : 10; }
};

class RulerViewDelegate {
public:
    virtual ~RulerViewDelegate() = default;
    virtual void rulerSelectValue(int64_t value, double indicatorPos) = 0;
};

class RulerLayout : public platform::CollectionViewLayout {
public:
    std::string className() const override { return "RulerLayout"; }

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    platform::Size itemSize() const { return itemSize_; }
    void setItemSize(platform::Size size);
    // 1 horizontal, 0 vertical.
    int64_t scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(int64_t direction);
    int64_t actualLength = 0;

    // The distance from one tick to the next along the scroll axis.
    double pitch() const;
    platform::Rect frameOfItem(int64_t index) const;

    platform::Size collectionViewContentSize() const override;
    std::vector<platform::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const platform::Rect& rect) const override;
    bool shouldInvalidateLayoutForBoundsChange(const platform::Rect& newBounds) const override;
    platform::Point targetContentOffsetForProposedContentOffset(platform::Point proposed,
                                                                platform::Point velocity) const override;

private:
    bool horizontal() const { return scrollDirection_ == 1; }
    double spacing_ = 0;
    platform::Size itemSize_{280, 400};
    int64_t scrollDirection_ = 1;
};

class RulerCollectionViewCell : public platform::CollectionViewCell {
public:
    RulerCollectionViewCell();
    std::string className() const override { return "RulerCollectionViewCell"; }

    std::shared_ptr<const RulerConfig> rulerConfig;
    int64_t index = 0;
    int64_t index_value = 0;
    const platform::ViewPtr& ruleImageView() const { return ruleImageView_; }
    const std::shared_ptr<platform::TextLayer>& textLayer() const { return textLayer_; }

    // Lays the tick and its label out for index_value.
    void configure();

private:
    platform::ViewPtr ruleImageView_;
    std::shared_ptr<platform::TextLayer> textLayer_;
};

class RulerView : public platform::View,
                  public platform::CollectionViewDataSource,
                  public platform::CollectionViewDelegate {
public:
    struct Tick {
        int64_t index;
        int64_t value;
    };

    explicit RulerView(const platform::Rect& frame);
    ~RulerView() override;
    std::string className() const override { return "RulerView"; }
    // Builds the ruler with the default record, observing "heightUnitChanged".
    static std::shared_ptr<RulerView> make(const platform::Rect& frame);

    std::shared_ptr<RulerConfig> rulerConfig = std::make_shared<RulerConfig>(RulerConfig::defaultConfig());
    void setDelegate(std::weak_ptr<RulerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutViews();
    // The layout pass, then the cells reloaded.
    void reloadDatas();
    // Stops a deceleration where the ruler is.
    void stopScroll();

    const std::shared_ptr<RulerLayout>& rulerLayout() const { return rulerLayout_; }
    const std::shared_ptr<platform::CollectionView>& rulerCollectionView() const { return rulerCollectionView_; }
    const platform::ViewPtr& indicatorView() const { return indicatorView_; }
    const std::vector<Tick>& indexArray() const { return indexArray_; }
    int64_t selectIndex() const { return selectIndex_; }
    bool activeDelegate() const { return activeDelegate_; }

    void willMoveToSuperview(platform::View* newSuperview) override;

    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

private:
    void placeIndicator();
    double uprightStep() const;

    std::weak_ptr<RulerViewDelegate> delegate_;
    std::shared_ptr<RulerLayout> rulerLayout_;
    std::shared_ptr<platform::CollectionView> rulerCollectionView_;
    platform::ViewPtr indicatorView_;
    std::shared_ptr<platform::GradientLayer> startGradientLayer_, endGradientLayer_;
    std::vector<Tick> indexArray_;
    int64_t selectIndex_ = 0;
    bool activeDelegate_ = false;
    platform::NotificationToken unitToken_;
};
