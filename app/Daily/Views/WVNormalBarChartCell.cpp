/*
 * Draws one chart bar from one record point. The constructor builds the view tree, awakeFromNib
 * gives it fonts and colours, setModel turns the point into texts, visibility, a bar height and a
 * callout width, and layoutSubviews turns those numbers and the two centre offsets into frames.
 * Methods that change a number therefore ask for a new layout instead of moving views themselves.
 * The axis ends have to be set before setModel, since the bar height is worked out there and not
 * during layout.
 */
#include "app/Daily/Views/WVNormalBarChartCell.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ViewFactory.h"

namespace {

// The bar's base below the cell's vertical centre.
constexpr double kBaseBelowCenter = 80.5;
constexpr double kIndexLabelWidth = 30;
constexpr double kIndexLabelHeight = 15;
constexpr double kValueLabelHeight = 16;
// The callout: a rounded block over a pointer whose tip stands 2 above the bar.
constexpr double kCalloutBlockHeight = 32;
constexpr double kPointerSize = 12;
// Half a point less than the block's height, so the pointer image overlaps the block and no seam
// shows between them: the image starts at 31.5 and its tip lies at 31.5 + 8 = 39.5 within the
// callout.
constexpr double kPointerTop = kCalloutBlockHeight - 0.5;
constexpr double kPointerTipOverBar = 2;
constexpr double kPointerTip = 8;  // the tip's depth in the turned pointer image
constexpr double kCalloutHeight = kPointerTop + kPointerSize;
constexpr double kTitleTop = 4;
constexpr double kTitleHeight = 10;
constexpr double kValueTop = 14;
constexpr double kUnitGap = 2;
constexpr double kValueFontSize = 13;
constexpr double kValueFontStep = 0.05;

const char* const kCalloutColor = "#1C1C1E";


}  // namespace

void WVNormalBarChartCell::registerNib() {
    if (platform::ViewFactory::has(kNibName)) return;
    platform::ViewFactory::registerView(kNibName, [] { return std::make_shared<WVNormalBarChartCell>(); });
}

WVNormalBarChartCell::WVNormalBarChartCell() {
    const auto& content = contentView();
    bottomView_ = std::make_shared<platform::View>();
    label_ = std::make_shared<platform::Label>();
    indexLabel_ = std::make_shared<platform::Label>();
    iconView_ = std::make_shared<platform::View>();
    iconBgView_ = std::make_shared<platform::View>();
    bestLabel_ = std::make_shared<platform::Label>();
    valueLabel_ = std::make_shared<platform::Label>();
    unitLabel_ = std::make_shared<platform::Label>();
    arrowImv_ = std::make_shared<platform::ImageView>();
    // The order is the drawing order: iconView_ comes last, so the callout lies over the bar and
    // both labels.
    for (const auto& part : {bottomView_, std::static_pointer_cast<platform::View>(label_),
                             std::static_pointer_cast<platform::View>(indexLabel_), iconView_}) {
        content->addSubview(part);
    }
    iconView_->addSubview(iconBgView_);
    iconView_->addSubview(arrowImv_);
    iconBgView_->addSubview(bestLabel_);
    iconBgView_->addSubview(valueLabel_);
    iconBgView_->addSubview(unitLabel_);
    bottomView_->setAccessibilityIdentifier("chart.bar");
    label_->setAccessibilityIdentifier("chart.bar.value");
    indexLabel_->setAccessibilityIdentifier("chart.bar.day");
    iconView_->setAccessibilityIdentifier("chart.bar.callout");
}

void WVNormalBarChartCell::awakeFromNib() {
    // On the best bar the callout is 35 points wide or more and starts 41.5 points above the bar's
    // top, so it can reach outside the cell; clipping at either level would cut it off.
    setClipsToBounds(false);
    contentView()->setClipsToBounds(false);
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());

    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setTextColor(platform::Color::blackColor());
    label_->setTextAlignment(platform::TextAlignment::Center);
    // The value and the callout stay hidden until setModel gets a selected point.
    label_->setHidden(true);
    iconView_->setHidden(true);

    indexLabel_->setBackgroundColor(platform::Color::clearColor());
    indexLabel_->setFont(veskFontOf(10, 12));
    indexLabel_->setTextColor(platform::Color::blackColor());
    indexLabel_->setTextAlignment(platform::TextAlignment::Center);

    if (auto pointer = imageNamed("icon_record_point")) arrowImv_->setImage(pointer->rotatedByOrientationCode(1));
    iconBgView_->setBackgroundColor(colorWithHexString(kCalloutColor));
    VeskAppearance::setCornerRadius(*iconBgView_, 7);
    for (const auto& [text, style, size] : {std::tuple{bestLabel_, 13, 8.0}, std::tuple{valueLabel_, 12, 13.0},
                                            std::tuple{unitLabel_, 13, 9.0}}) {
        text->setFont(veskFontOf(style, size));
        text->setTextColor(platform::Color::whiteColor());
    }
    bestLabel_->setTextAlignment(platform::TextAlignment::Center);
}

double WVNormalBarChartCell::barHeight(double value, double minValue, double maxValue) {
    // An axis without extent would divide by zero below. Otherwise the height is linear: on an
    // axis from 20 to 100 a value of 60 gives 40 / 80 × 140 = 70.
    if (value <= 0 || maxValue == minValue) return 0;
    return (value - minValue) / (maxValue - minValue) * kFullBarHeight;
}

std::string WVNormalBarChartCell::titleForDataType(int64_t dataType) {
    static const char* const keys[] = {"best_1_rm", "max_weight", "max_volume"};
    // Keeps the lookup inside the three keys.
    if (dataType < 0 || dataType > 2) return {};
    return platform::text::uppercase(localizedText(keys[dataType]));
}

double WVNormalBarChartCell::bestViewWidthFor(const VeskChartRecordModel& model) {
    const auto titleFont = veskFontOf(13, 8);
    const auto valueFont = veskFontOf(12, 13);
    const std::string value = getFloatNumStringWithFloat(model.yValue()) + VeskDataManager::currentWeightUnitStr();
    const double title = textAutoWidthWithHeight(titleForDataType(model.dataType), titleFont->lineHeight(), titleFont);
    // With a title 40 wide and a value with unit 52 wide, the callout becomes 52 + 35 = 87 wide.
    return std::max(title, textAutoWidthWithHeight(value, valueFont->lineHeight(), valueFont)) + 26 + 9;
}

void WVNormalBarChartCell::setModel(VeskChartRecordModelPtr model) {
    model_ = std::move(model);
    // A null model is stored, but the views keep what they last showed.
    if (!model_) return;
    const auto& point = *model_;
    bottomViewHeight_ = barHeight(point.yValue(), minValue, maxValue);
    const std::string text = getShortNumStringWith(point.yValue());
    // The two flags exclude each other: a selected point shows its plain value or the callout,
    // depending on isBest, and an unselected point shows neither.
    const bool showsValue = point.isSelect && !point.isBest;
    const bool showsCallout = point.isSelect && point.isBest;
    // The value label is fitted, and holds its text, only while it shows: a long chart lays out a new value
    // at every bar it scrolls in.
    if (showsValue) fitValueLabel(text);
    else label_->setFont(veskFontOf(12, kValueFontSize));
    label_->setText(showsValue ? text : std::string());
    fitIndexLabel(point.xShow());
    indexLabel_->setText(point.xShow());
    // The callout's texts are measured only where it can show: on the best bar.
    bestLabel_->setText(point.isBest ? titleForDataType(point.dataType) : std::string());
    valueLabel_->setText(point.isBest ? text : std::string());
    unitLabel_->setText(point.isBest ? VeskDataManager::currentWeightUnitStr() : std::string());
    // Kept for layoutSubviews, which has no access to the measured texts; 0 on ordinary bars,
    // whose callout is hidden.
    calloutWidth_ = point.isBest ? bestViewWidthFor(point) : 0;
    label_->setHidden(!showsValue);
    iconView_->setHidden(!showsCallout);
    bottomView_->setBackgroundColor(point.isSelect ? colorWithHexString("#404ECA")
                                                   : colorWithHexString("#354AD8").withAlphaComponent(0.6));
    setNeedsLayout();
}

void WVNormalBarChartCell::fitValueLabel(const std::string& text) {
    const auto face = veskFontOf(12, kValueFontSize);
    auto font = face->fontWithSize(kValueFontSize);
    for (int k = 1; textAutoWidthWithHeight(text, kValueLabelHeight, font) > kValueLabelWidth; ++k) {
        // Worked out from k instead of by repeated subtraction, so rounding errors do not add up:
        // 12.95 for k = 1, 12.90 for k = 2.
        const double size = kValueFontSize - kValueFontStep * k;
        // Ends the search before the size reaches zero, for a text that fits at no size; the last
        // font tried is then used.
        if (size <= kValueFontStep) break;
        font = face->fontWithSize(size);
    }
    label_->setFont(font);
}

void WVNormalBarChartCell::fitIndexLabel(const std::string& text) {
    // A day wider than the label is shrunk here, in quarter points, rather than by the label at every draw: a
    // label that fits its text searches through many sizes, and a long chart shows a new day at every bar.
    auto font = veskFontOf(10, 12);
    const double height = font->lineHeight();
    for (double size = font->pointSize(); size > 1 && textAutoWidthWithHeight(text, height, font) > kIndexLabelWidth;) {
        // Takes the size down to the quarter grid: 12 becomes 47 / 4 = 11.75, and an uneven 11.9
        // becomes 46 / 4 = 11.5. The loop ends at 1 point at the latest.
        size = std::floor(size * 4 - 1) / 4;
        font = font->fontWithSize(size);
    }
    indexLabel_->setFont(font);
}

void WVNormalBarChartCell::setBestViewCenterX(double offset) {
    // The chart sets the offset at each scroll step, so an unchanged value must not cost another
    // layout.
    if (bestViewCenterX_ == offset) return;
    bestViewCenterX_ = offset;
    setNeedsLayout();
}

void WVNormalBarChartCell::setIndicatorCenterX(double offset) {
    if (indicatorCenterX_ == offset) return;
    indicatorCenterX_ = offset;
    setNeedsLayout();
}

void WVNormalBarChartCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const platform::Rect box = contentView()->bounds();
    const double centerX = box.width() / 2;
    const double base = box.height() / 2 + kBaseBelowCenter;
    // With the base at 179, a bar 70 high has its top at 109; its value label then spans 90 to
    // 106, and the callout starts at 67.5 with the pointer's tip at 107, 2 above the bar.
    const double barTop = base - bottomViewHeight_;
    bottomView_->setFrame({0, barTop, box.width(), bottomViewHeight_});
    indexLabel_->setFrame({centerX - kIndexLabelWidth / 2, base + 2, kIndexLabelWidth, kIndexLabelHeight});
    label_->setFrame({centerX - kValueLabelWidth / 2, barTop - 3 - kValueLabelHeight, kValueLabelWidth,
                      kValueLabelHeight});

    const double width = calloutWidth_;
    const double top = barTop - kPointerTipOverBar - kPointerTip - kPointerTop;
    iconView_->setFrame({centerX + bestViewCenterX_ - width / 2, top, width, kCalloutHeight});
    iconBgView_->setFrame({0, 0, width, kCalloutBlockHeight});
    // In cell coordinates the pointer's centre is centerX + bestViewCenterX_ + indicatorCenterX_,
    // so opposite offsets leave it over the bar while the block moves sideways.
    arrowImv_->setFrame({width / 2 + indicatorCenterX_ - kPointerSize / 2, kPointerTop, kPointerSize, kPointerSize});
    bestLabel_->setFrame({0, kTitleTop, width, kTitleHeight});
    const platform::Size value = valueLabel_->intrinsicContentSize();
    const platform::Size unit = unitLabel_->intrinsicContentSize();
    // Centres value, gap and unit as one row: in a callout 87 wide, a value of 30 and a unit of 12
    // make 44, so the row starts at 21.5.
    const double rowLeft = (width - (value.width + kUnitGap + unit.width)) / 2;
    valueLabel_->setFrame({rowLeft, kValueTop, value.width, value.height});
    // The unit's lower edge sits 2 above the value's, which brings the smaller text near the same
    // baseline.
    unitLabel_->setFrame({rowLeft + value.width + kUnitGap, kValueTop + value.height - 2 - unit.height, unit.width,
                          unit.height});
}
