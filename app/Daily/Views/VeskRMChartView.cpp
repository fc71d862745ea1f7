/*
 * Shows a series of points as bars over a hand-drawn grid, with a pill that leads back to the
 * highest point when it is scrolled out of sight. setAllWork computes the axis and index map at
 * once, then queues rebuild on the main queue, which makes a new pill and a new bar view. drawRect
 * and the bar view both take their range from axis_. visiblePathsAfterScroll compares the visible
 * indexes with the best one and shows, turns or hides the pill; tapping it calls gotoBestRecord.
 */
#include "app/Daily/Views/VeskRMChartView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The bar chart's place in the card and the grid it stands on.
constexpr double kChartLeading = 35;
// Also the y position of the top grid line in drawRect, so bars and grid move together when it
// changes.
constexpr double kChartTop = 65;
constexpr double kChartTrailing = 12;
// The pill.
constexpr double kPillHeight = 25;
constexpr double kPillBottom = 10;
constexpr double kArrowSize = 10;
constexpr double kArrowInset = 12.5;
// Arrow inset 12.5, arrow 10 and a gap of 5 make 27.5; keep it in step when one of them changes.
constexpr double kTextInsetBesideArrow = 27.5;
constexpr double kTextInsetWithoutArrow = 12.5;
const char* const kPillGrey = "#CCCCCC";

}  // namespace

VeskRMChartView::Axis VeskRMChartView::axisFor(const std::vector<VeskChartRecordModelPtr>& points, int32_t tickCount) {
    Axis axis;
    for (size_t i = 0; i < points.size(); ++i) {
        const float y = points[i] ? points[i]->yValue() : 0.0f;
        axis.yMaxValue = std::max(axis.yMaxValue, y);
        axis.yMinValue = std::min(axis.yMinValue, y);
        // Later ties win: with 100 as the maximum at index 1, another 100 at index 2 moves
        // maxIndex to 2. A null point counts as 0 and still takes up its index.
        if (axis.yMaxValue == y) axis.maxIndex = static_cast<int64_t>(i);
    }
    // Adds a quarter of headroom and goes to a multiple of 5 above it: 102 gives 127.5, cut to 25
    // steps of 5, plus 5, so 130. A maximum of 0 becomes 100 so that a series of zeros still has a
    // range.
    axis.yMaxValue = axis.yMaxValue == 0.0f
                         ? 100.0f
                         : static_cast<float>(static_cast<int64_t>(axis.yMaxValue * 1.25f / 5.0f)) * 5.0f + 5.0f;
    // tickCount has to be above 0, as it divides the range.
    axis.ySpace = (axis.yMaxValue - axis.yMinValue) / static_cast<float>(tickCount);
    for (int32_t k = 0; k <= tickCount; ++k) {
        const float tick = axis.yMinValue + static_cast<float>(k) * axis.ySpace;
        // Yields tickCount + 1 labels from the bottom up, with fractions cut off: 0 to 130 in 4
        // steps gives 0, 32, 65, 97 and 130.
        axis.yTickArr.push_back(platform::format("%ld", {static_cast<int64_t>(tick)}));
    }
    return axis;
}

VeskRMChartView::VeskRMChartView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(colorWithHexString("#F2F2F4"));
    VeskAppearance::setCornerRadius(*this, 5);
    setClipsToBounds(true);
    axis_ = axisFor({}, yTickCount_);
}

// Null when the index lies outside the data or the point there is null; callers have to allow for
// both.
VeskChartRecordModelPtr VeskRMChartView::bestModel() const {
    if (axis_.maxIndex < 0 || axis_.maxIndex >= static_cast<int64_t>(dataArr_.size())) return nullptr;
    return dataArr_[static_cast<size_t>(axis_.maxIndex)];
}

void VeskRMChartView::setAllWork(std::vector<VeskChartRecordModelPtr> points) {
    allWork_ = std::move(points);
    dataArr_ = allWork_;
    axis_ = axisFor(dataArr_, yTickCount_);
    indexOf_.clear();
    // Keyed by address, so a lookup matches the same object, not an equal one; dataArr_ keeps the
    // points alive while their addresses serve as keys. For an object listed twice, emplace keeps
    // the first index.
    for (size_t i = 0; i < dataArr_.size(); ++i) indexOf_.emplace(dataArr_[i].get(), static_cast<int64_t>(i));
    std::weak_ptr<VeskRMChartView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        if (auto card = weak.lock()) card->rebuild();
    });
}

void VeskRMChartView::rebuild() {
    setNeedsDisplay();
    // The pill is made before the bar view, so a report of visible bars from the new view finds
    // the new pill and its constraints.
    makeSearchBestControl();
    makeDataView();
}

void VeskRMChartView::makeDataView() {
    if (dataView_) dataView_->removeFromSuperview();
    // The top edge sits on the top grid line and the bottom edge 20 points below the lowest one,
    // before drawRect's rounding.
    const double height = yTickCount_ * ymarkSpace_ + 20;
    dataView_ = std::make_shared<WVNormalBarChatView>(
        platform::Rect(kChartLeading, kChartTop, bounds().width() - kChartLeading - kChartTrailing, height));
    dataView_->setDelegate(std::static_pointer_cast<WVNormalBarChatViewDelegate>(platform::sharedFrom(this)));
    // Goes to the bottom of the stack, since the pill is already in place and would otherwise be
    // covered.
    insertSubviewAt(dataView_, 0);
    VeskFrame::setLeading(*dataView_, kChartLeading);
    dataView_->setBackgroundColor(platform::Color::clearColor());
    dataView_->setMaxModel(bestModel());
    dataView_->setMaxValue(axis_.yMaxValue);
    dataView_->setMinValue(axis_.yMinValue);
    dataView_->setDataSource(dataArr_);
}

void VeskRMChartView::makeSearchBestControl() {
    if (searchBestControl_) searchBestControl_->removeFromSuperview();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const platform::Color grey = colorWithHexString(kPillGrey);
    auto pill = std::make_shared<platform::Control>();
    searchBestControl_ = pill;
    pill->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*pill, kPillHeight / 2);
    VeskAppearance::setBorderWidth(*pill, 1);
    VeskAppearance::setBorderColor(*pill, grey);
    pill->setHidden(true);
    pill->setAccessibilityIdentifier("chart.best");
    std::weak_ptr<VeskRMChartView> weak = platform::weakFrom(this);
    pill->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto card = weak.lock()) card->gotoBestRecord();
        },
        platform::kControlEventTouchUpInside);
    addSubview(pill);
    auto* card = static_cast<platform::LayoutItem*>(this);
    pill->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(kPillHeight);
        make.centerX().equalTo(card);
        make.bottom().equalTo(card).offset(-kPillBottom);
    });

    auto arrow = imageNamed("icon_record_arrow");
    // Both arrows come from one icon, turned as the reading direction requires; a missing icon
    // stays null and isn't transformed.
    arrow_prev_ = std::make_shared<platform::ImageView>(arrow && rtl ? arrow->flippedHorizontally() : arrow);
    arrow_next_ = std::make_shared<platform::ImageView>(arrow && !rtl ? arrow->rotatedByOrientationCode(1) : arrow);
    contentLabel_ = std::make_shared<platform::Label>();
    dateLabel_ = std::make_shared<platform::Label>();
    auto separator = std::make_shared<platform::View>();
    separator->setBackgroundColor(grey);
    for (const auto& label : {contentLabel_, dateLabel_}) {
        label->setFont(veskFontOf(12, 10));
        label->setTextColor(platform::Color::blackColor());
    }
    contentLabel_->setAccessibilityIdentifier("chart.best.value");
    dateLabel_->setAccessibilityIdentifier("chart.best.date");
    pill->addSubview(arrow_prev_);
    pill->addSubview(contentLabel_);
    pill->addSubview(separator);
    pill->addSubview(dateLabel_);
    pill->addSubview(arrow_next_);
    auto* box = static_cast<platform::LayoutItem*>(pill.get());
    arrow_prev_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(box).offset(kArrowInset);
        make.centerY().equalTo(box);
        // pointPill later edits this width and the three other stored constraints. No width is set
        // on the pill itself, which takes it from the chain of insets, texts and separator.
        prevWidth_ = make.width().equalTo(kArrowSize).handle();
        make.height().equalTo(kArrowSize);
    });
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        contentLeading_ = make.leading().equalTo(box).offset(kTextInsetBesideArrow).handle();
        make.centerY().equalTo(box);
    });
    separator->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(contentLabel_->mas_trailing()).offset(5);
        make.centerY().equalTo(contentLabel_.get());
        make.width().equalTo(0.5);
        make.height().equalTo(12);
    });
    dateLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(separator->mas_trailing()).offset(5);
        dateTrailing_ = make.trailing().equalTo(box).offset(-kTextInsetBesideArrow).handle();
        make.centerY().equalTo(separator.get());
    });
    arrow_next_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(box).offset(-kArrowInset);
        make.centerY().equalTo(box);
        nextWidth_ = make.width().equalTo(kArrowSize).handle();
        make.height().equalTo(kArrowSize);
    });

    const auto best = bestModel();
    // Texts stay empty without a best point, and visiblePathsAfterScroll keeps the pill hidden in
    // that case.
    if (!best) return;
    contentLabel_->setText(platform::format("🏅%@:%.1f %@", {localizedText("best"), static_cast<double>(best->yValue()),
                                                            VeskDataManager::currentWeightUnitStr()}));
    auto day = VeskDate::keyDateWithString(best->xValue(), "yyyyMMdd");
    dateLabel_->setText(day ? VeskDate::stringWithFormat(*day, "yyyy-MM-dd") : std::string());
}

// Collapses the arrow that isn't needed to zero width and shifts the text inset to match. The
// insets add up to 40 either way (12.5 + 27.5), so the pill keeps its width when it turns. The
// constraints don't exist until makeSearchBestControl has run.
void VeskRMChartView::pointPill(bool towardNewer) {
    prevWidth_->offset(towardNewer ? 0 : kArrowSize);
    nextWidth_->offset(towardNewer ? kArrowSize : 0);
    contentLeading_->offset(towardNewer ? kTextInsetWithoutArrow : kTextInsetBesideArrow);
    dateTrailing_->offset(-(towardNewer ? kTextInsetBesideArrow : kTextInsetWithoutArrow));
}

void VeskRMChartView::visiblePathsAfterScroll(const std::vector<platform::IndexPath>& paths) {
    if (!searchBestControl_ || !dataView_) return;
    int64_t largest = -1;
    int64_t smallest = 999999;
    for (const auto& path : paths) {
        const auto point = dataView_->recordModelWith(path);
        auto found = point ? indexOf_.find(point.get()) : indexOf_.end();
        // Between setAllWork and the queued rebuild, the old bar view can still report points that
        // are no longer in the map; those are skipped.
        if (found == indexOf_.end()) continue;
        largest = std::max(largest, found->second);
        smallest = std::min(smallest, found->second);
    }
    // Higher indexes count as newer. With bars 2 to 5 visible, a best index of 7 points the pill
    // to newer, 1 to older, and 4 hides it.
    const int64_t best = axis_.maxIndex;
    if (paths.empty() || !bestModel()) {
        searchBestControl_->setHidden(true);
    } else if (best > largest) {
        searchBestControl_->setHidden(false);
        pointPill(true);
    } else if (best < smallest) {
        searchBestControl_->setHidden(false);
        pointPill(false);
    } else {
        searchBestControl_->setHidden(true);
    }
}

void VeskRMChartView::gotoBestRecord() {
    if (dataView_) dataView_->scrollToModel(bestModel(), true);
}

void VeskRMChartView::drawRect(platform::Painter& painter, const platform::Rect&) {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const double width = bounds().width();
    const auto font = veskFontOf(10, 12);
    auto centred = platform::ParagraphStyle::make();
    centred->alignment = platform::TextAlignment::Center;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = platform::Color::blackColor();
    attributes.paragraphStyle = centred;
    for (int32_t k = 0; k <= yTickCount_; ++k) {
        const double y = static_cast<int64_t>(kChartTop + ymarkSpace_ * static_cast<float>(yTickCount_ - k));
        painter.save();
        platform::Path line;
        line.moveTo({rtl ? 15.0 : 40.0, y});
        line.lineTo({rtl ? width - 40.0 : width - 15.0, y});
        painter.setLineWidth(0.2);
        painter.setLineCap(platform::LineCap::Round);
        painter.setStrokeColor(platform::Color::blackColor().withAlphaComponent(0.5));
        painter.setLineDash(0, {3, 3});
        painter.strokePath(line);
        painter.restore();

        if (static_cast<size_t>(k) >= axis_.yTickArr.size()) continue;
        const platform::AttributedString text(axis_.yTickArr[static_cast<size_t>(k)], attributes);
        const double height = text.boundingRect({100, 20}, platform::kStringDrawingUsesLineFragmentOrigin |
                                                               platform::kStringDrawingUsesFontLeading |
                                                               platform::kStringDrawingTruncatesLastVisibleLine)
                                  .height();
        // Centred in its 30-point box; a value wider than the box (volumes run into the tens of thousands)
        // stays on one line, centred on the box, rather than breaking inside it.
        const double boxCenter = (rtl ? width - 40 : 10) + 15;
        // Left to right, the box runs from 10 to 40 with its centre at 25, so a text 36 points
        // wide starts at 7. Starting half the text height above y centres it on its grid line.
        const double textWidth = text.size().width;
        text.drawAtPoint(painter, {boxCenter - textWidth / 2, y - height / 2});
    }
}
