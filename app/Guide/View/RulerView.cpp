#include "app/Guide/View/RulerView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/Numbers.h"

namespace {

constexpr const char* kRulerCellId = "rulerCollectionViewCellIdentifier";

double roundHalfAway(double v) { return platform::numbers::roundHalfAwayFromZero(v); }

platform::Color bytes(int r, int g, int b) { return *platform::Color::fromBytes(r, g, b); }

}  // namespace

// ---- Record ----

RulerConfig RulerConfig::defaultConfig() {
    RulerConfig c;
    c.shortScaleLength = 17.5;
    c.longScaleLength = 25;
    c.scaleWidth = 2;
    c.shortScaleColor = bytes(218, 224, 237);
    c.longScaleColor = bytes(218, 224, 237);
    c.shortScaleStart = 25;
    c.longScaleStart = 25;
    c.distanceBetweenScale = 8;
    c.numberDirection = 1;
    c.rulerRadixType = 0;
    c.distanceFromScaleToNumber = 35;
    c.pointSize = {4, 40};
    c.pointColor = bytes(32, 198, 186);
    c.pointStart = 20;
    c.numberFont = platform::Font::systemFontOfSize(11);
    c.numberColor = bytes(97, 114, 114);
    return c;
}

// ---- Layout ----

void RulerLayout::setSpacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    invalidateLayout();
}

void RulerLayout::setItemSize(platform::Size size) {
    if (size.width == itemSize_.width && size.height == itemSize_.height) return;
    itemSize_ = size;
    invalidateLayout();
}

void RulerLayout::setScrollDirection(int64_t direction) {
    if (direction == scrollDirection_) return;
    scrollDirection_ = direction;
    invalidateLayout();
}

double RulerLayout::pitch() const { return (horizontal() ? itemSize_.width : itemSize_.height) + spacing_; }

platform::Rect RulerLayout::frameOfItem(int64_t index) const {
    const platform::Size view = collectionView() ? collectionView()->bounds().size : platform::Size{};
    const double along = static_cast<double>(index) * pitch();
    if (horizontal()) return {along, (view.height - itemSize_.height) / 2, itemSize_.width, itemSize_.height};
    return {(view.width - itemSize_.width) / 2, along, itemSize_.width, itemSize_.height};
}

platform::Size RulerLayout::collectionViewContentSize() const {
    const platform::Size view = collectionView() ? collectionView()->bounds().size : platform::Size{};
    const double length = actualLength > 0 ? static_cast<double>(actualLength) * pitch() - spacing_ : 0;
    return horizontal() ? platform::Size{length, view.height} : platform::Size{view.width, length};
}

std::vector<platform::CollectionViewLayoutAttributes> RulerLayout::layoutAttributesForElementsInRect(
    const platform::Rect& rect) const {
    std::vector<platform::CollectionViewLayoutAttributes> items;
    const double p = pitch();
    if (actualLength <= 0 || p <= 0) return items;
    const double start = horizontal() ? rect.minX() : rect.minY();
    const double end = horizontal() ? rect.maxX() : rect.maxY();
    const auto first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(start / p)));
    const auto last = std::min<int64_t>(actualLength - 1, static_cast<int64_t>(std::floor(end / p)));
    for (int64_t i = first; i <= last; ++i) {
        const platform::Rect frame = frameOfItem(i);
        if (frame.intersects(rect)) items.push_back(platform::CollectionViewLayoutAttributes::forCell({0, i}, frame));
    }
    return items;
}

bool RulerLayout::shouldInvalidateLayoutForBoundsChange(const platform::Rect&) const { return true; }

platform::Point RulerLayout::targetContentOffsetForProposedContentOffset(platform::Point proposed,
                                                                         platform::Point) const {
    auto* view = collectionView();
    if (!view) return proposed;
    const platform::Size size = view->bounds().size;
    if (horizontal()) {
        const double centre = proposed.x + size.width / 2;
        std::optional<double> best;
        for (const auto& item : layoutAttributesForElementsInRect({proposed.x, proposed.y, size.width, size.height})) {
            const double d = item.frame.midX() - centre;
            if (!best || std::fabs(d) < std::fabs(*best)) best = d;
        }
        if (best) proposed.x += *best;
        return proposed;
    }
    const double n = static_cast<double>(actualLength);
    if (actualLength < 2) return proposed;
    const double u = (n * pitch() - spacing_ - size.height / 2) / (n - 1);
    const double top = view->contentInset().top;
    proposed.y = u * roundHalfAway((proposed.y + size.height / 2 - top) / u) - top;
    return proposed;
}

// ---- Cell ----

RulerCollectionViewCell::RulerCollectionViewCell() : platform::CollectionViewCell(platform::Rect()) {
    ruleImageView_ = std::make_shared<platform::View>();
    contentView()->addSubview(ruleImageView_);
    textLayer_ = platform::TextLayer::make();
    textLayer_->setContentsScale(VeskScreen::scale());
    textLayer_->setAlignmentMode(platform::TextLayer::AlignmentMode::Center);
    contentView()->layer().addSublayer(textLayer_);
}

void RulerCollectionViewCell::configure() {
    if (!rulerConfig) return;
    const RulerConfig& c = *rulerConfig;
    const int64_t period = c.period();
    const bool isLong = index_value % period == 0;
    const bool upright = c.isUpright();
    const double start = isLong ? c.longScaleStart : c.shortScaleStart;
    const double length = isLong ? c.longScaleLength : c.shortScaleLength;

    platform::Transaction::Scope noActions(true);
    if (isLong) {
        const int64_t shown = c.isDecimal ? index_value / period : index_value;
        const std::string widest(std::to_string(std::max<int64_t>(c.max, 0)).size(), '9');
        const platform::Size box{textAutoWidthWithHeight(widest, std::numeric_limits<double>::max(), c.numberFont) + 1,
                                 textAutoHeightWithWidth(widest, std::numeric_limits<double>::max(), c.numberFont) + 1};
        const double farEnd = c.longScaleStart + c.longScaleLength + c.distanceFromScaleToNumber;
        const double mid = c.scaleWidth / 2;
        platform::Rect frame;
        switch (c.numberDirection) {
            case 0: frame = {mid - box.width / 2, c.longScaleStart - c.distanceFromScaleToNumber - box.height, box.width, box.height}; break;
            case 1: frame = {mid - box.width / 2, farEnd, box.width, box.height}; break;
            case 2: frame = {c.longScaleStart - c.distanceFromScaleToNumber - box.width, mid - box.height / 2, box.width, box.height}; break;
            default: frame = {farEnd, mid - box.height / 2, box.width, box.height}; break;
        }
        textLayer_->setFrame(frame);
        textLayer_->setFont(c.numberFont);
        if (c.numberFont) textLayer_->setFontSize(c.numberFont->pointSize());
        textLayer_->setForegroundColor(c.numberColor);
        textLayer_->setString(std::to_string(shown));
    } else {
        textLayer_->setString("");
    }
    ruleImageView_->setFrame(upright ? platform::Rect{start, 0, length, c.scaleWidth}
                                     : platform::Rect{0, start, c.scaleWidth, length});
    ruleImageView_->layer().setCornerRadius(c.scaleWidth / 2);
    ruleImageView_->setBackgroundColor(isLong ? c.longScaleColor : c.shortScaleColor);
}

// ---- Ruler ----

RulerView::RulerView(const platform::Rect& frame) : platform::View(frame) {}

RulerView::~RulerView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

std::shared_ptr<RulerView> RulerView::make(const platform::Rect& frame) {
    auto ruler = std::make_shared<RulerView>(frame);
    platform::NotificationCenter::defaultCenter().addObserver<RulerView>(
        ruler, "heightUnitChanged", nullptr, [](RulerView& self, const platform::Notification&) { self.stopScroll(); });
    return ruler;
}

void RulerView::willMoveToSuperview(platform::View* newSuperview) {
    platform::View::willMoveToSuperview(newSuperview);
    if (newSuperview) layoutViews();
}

double RulerView::uprightStep() const {
    const RulerConfig& c = *rulerConfig;
    const double n = static_cast<double>(indexArray_.size());
    const double p = c.scaleWidth + c.distanceBetweenScale;
    return n > 1 ? (n * p - c.distanceBetweenScale - bounds().height() / 2) / (n - 1) : 0;
}

void RulerView::layoutViews() {
    const RulerConfig& c = *rulerConfig;
    const double w = bounds().width(), h = bounds().height();
    const bool upright = c.isUpright();

    // 1. The fades at both ends, made anew on every pass.
    if (startGradientLayer_) startGradientLayer_->removeFromSuperlayer();
    if (endGradientLayer_) endGradientLayer_->removeFromSuperlayer();
    startGradientLayer_.reset();
    endGradientLayer_.reset();

    // 2. The layout.
    if (!rulerLayout_) rulerLayout_ = std::make_shared<RulerLayout>();
    rulerLayout_->setSpacing(c.distanceBetweenScale);
    rulerLayout_->setScrollDirection(upright ? 0 : 1);
    rulerLayout_->setItemSize(upright ? platform::Size{w, c.scaleWidth} : platform::Size{c.scaleWidth, h});

    // 3. The collection view.
    if (!rulerCollectionView_) {
        rulerCollectionView_ = std::make_shared<platform::CollectionView>(bounds(), rulerLayout_);
        rulerCollectionView_->setDataSource(
            std::static_pointer_cast<platform::CollectionViewDataSource>(platform::sharedFrom(this)));
        rulerCollectionView_->setDelegate(
            std::static_pointer_cast<platform::CollectionViewDelegate>(platform::sharedFrom(this)));
        rulerCollectionView_->setShowsHorizontalScrollIndicator(false);
        rulerCollectionView_->setShowsVerticalScrollIndicator(false);
        rulerCollectionView_->setBackgroundColor(platform::Color::clearColor());
        addSubview(rulerCollectionView_);
    }

    // 4. The tick list.
    if (c.max != 0 && c.min < c.max && (c.rulerRadixType == 0 || c.rulerRadixType == 1)) {
        indexArray_.clear();
        const int64_t n = c.max - c.min + 1;
        rulerLayout_->actualLength = n;
        indexArray_.reserve(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) indexArray_.push_back({i, c.reverse ? c.max - i : c.min + i});
        rulerLayout_->invalidateLayout();
    }

    // 5. Insets and cells.
    rulerCollectionView_->setContentInset(upright ? platform::EdgeInsets{h / 4, 0, h / 4, 0}
                                                  : platform::EdgeInsets{0, w / 2, 0, w / 2});
    rulerCollectionView_->setBounces(false);
    rulerCollectionView_->registerCellClass([] { return std::make_shared<RulerCollectionViewCell>(); }, kRulerCellId);

    // 6. The indicator.
    if (!indicatorView_) {
        indicatorView_ = std::make_shared<platform::View>();
        addSubview(indicatorView_);
    }
    placeIndicator();
    indicatorView_->setBackgroundColor(c.pointColor);
    indicatorView_->layer().setCornerRadius(c.pointSize.width / 2);

    if (c.useGradient) {
        const auto white = platform::Color::whiteColor();
        auto fade = [&](double a, double b, bool opaqueFirst) {
            auto layer = platform::GradientLayer::make();
            layer->setFrame(bounds());
            layer->setColors(opaqueFirst ? std::vector{white, white.withAlphaComponent(0)}
                                         : std::vector{white.withAlphaComponent(0), white});
            layer->setLocations({a, b});
            layer->setStartPoint({0, 0});
            layer->setEndPoint(c.gradientDirection == 1 ? platform::Point{0, 1} : platform::Point{1, 0});
            this->layer().addSublayer(layer);
            return layer;
        };
        startGradientLayer_ = fade(0, 0.2, true);
        endGradientLayer_ = fade(0.8, 1, false);
    }

    // 7. The start position; 8. reports on from here.
    if (indexArray_.empty()) return;
    const double p = c.scaleWidth + c.distanceBetweenScale;
    const double v = std::clamp<double>(c.defaultNumber, static_cast<double>(c.min), static_cast<double>(c.max));
    const double a = c.reverse ? static_cast<double>(c.max) - v : v - static_cast<double>(c.min);
    activeDelegate_ = true;
    if (upright) {
        rulerCollectionView_->setContentOffset({0, a * uprightStep() - h / 4});
    } else {
        // The content rests on whole points: the indicator takes up the rest, so that it lines up with the tick.
        const double offset = a * p - w / 2 + c.scaleWidth / 2;
        auto frame = indicatorView_->frame();
        frame.origin.x += offset - roundHalfAway(offset);
        indicatorView_->setFrame(frame);
        rulerCollectionView_->setContentOffset({roundHalfAway(offset), 0});
    }
    scrollViewDidScroll(*rulerCollectionView_);
}

void RulerView::placeIndicator() {
    const RulerConfig& c = *rulerConfig;
    if (c.isUpright()) {
        indicatorView_->setFrame({c.pointStart, bounds().height() / 4 + 1, c.pointSize.height, c.pointSize.width});
    } else {
        indicatorView_->setFrame({(bounds().width() - c.pointSize.width) / 2, c.pointStart, c.pointSize.width,
                                  c.pointSize.height});
    }
}

void RulerView::reloadDatas() {
    layoutViews();
    if (rulerCollectionView_) rulerCollectionView_->reloadData();
}

void RulerView::stopScroll() {
    if (rulerCollectionView_) rulerCollectionView_->setContentOffset(rulerCollectionView_->contentOffset(), false);
}

int64_t RulerView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(indexArray_.size());
}

std::shared_ptr<platform::CollectionViewCell> RulerView::cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                                const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<RulerCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kRulerCellId, indexPath));
    const auto& tick = indexArray_[static_cast<size_t>(indexPath.row)];
    cell->rulerConfig = rulerConfig;
    cell->index = tick.index;
    cell->index_value = tick.value;
    cell->configure();
    return cell;
}

void RulerView::scrollViewWillBeginDragging(platform::ScrollView&) {
    if (!rulerConfig->isUpright() && indicatorView_) placeIndicator();
}

void RulerView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (!activeDelegate_ || indexArray_.empty()) return;
    const RulerConfig& c = *rulerConfig;
    const double w = bounds().width(), h = bounds().height();
    const auto offset = scrollView.contentOffset();
    const auto last = static_cast<int64_t>(indexArray_.size()) - 1;
    int64_t position = 0;
    double indicatorPos = 0;
    if (c.isUpright()) {
        const double length = static_cast<double>(indexArray_.size()) * (c.scaleWidth + c.distanceBetweenScale) -
                              c.distanceBetweenScale - h / 2;
        const double f = length > 0 ? (offset.y + h / 4) / length : 0;
        indicatorView_->setCenter({indicatorView_->center().x, f * (h / 2 - c.scaleWidth) + h / 4 + c.scaleWidth / 2});
        position = static_cast<int64_t>(roundHalfAway(f * static_cast<double>(last)));
        indicatorPos = indicatorView_->frame().maxY();
    } else {
        position = static_cast<int64_t>(roundHalfAway((offset.x + w / 2) / (c.scaleWidth + c.distanceBetweenScale)));
        indicatorPos = indicatorView_->frame().maxX();
    }
    selectIndex_ = position;
    if (position < 0 || position > last) return;
    const int64_t value = indexArray_[static_cast<size_t>(position)].value;
    if (value < c.min || value > c.max) return;
    if (auto d = delegate_.lock()) d->rulerSelectValue(value, indicatorPos);
}
