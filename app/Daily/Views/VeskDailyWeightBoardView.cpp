/*
 * Fills the board's panel with the current weight, its change over the last 30 days, a log button
 * and the yearly chart. setContent builds the views once, and fillTexts writes the figures both
 * then and on each workoutDataUpdate, which also reloads the chart. The chart reports back through
 * refreshView, which fades it in, and a tap on the button goes on to the board's delegate. The
 * current weight arrives in pounds but the change in kilograms, so the two are converted in
 * opposite directions.
 */
#include "app/Daily/Views/VeskDailyWeightBoardView.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kBoardAccent = "#354AD8";
// Marks a missing change; it is compared for equality, so it has to reach changeText unconverted.
constexpr double kNoChange = -100000;

std::shared_ptr<platform::Label> boardLabel(const platform::FontPtr& font, const platform::Color& color,
                                            const char* id) {
    auto l = std::make_shared<platform::Label>();
    l->setFont(font);
    l->setTextColor(color);
    l->setAccessibilityIdentifier(id);
    return l;
}

}  // namespace

// Takes the change in kilograms and turns it into pounds for unit 0. For example, -1.5 becomes
// -3.307 and gives "▼ -3.3". The test for a missing change comes first, since the multiplication
// would alter the marker.
std::string VeskDailyWeightBoardView::changeText(double c, int64_t weightUnit) {
    if (c == kNoChange) return "--";
    if (weightUnit == 0) c *= VeskChartView::kPoundsPerKilogram;
    const std::string number = platform::format("%.1f", {std::fabs(c)});
    // Tests the rounded text and not the number, so a change of -0.04 kg in unit 1 reads "△ 0.0"
    // and not a loss of zero.
    if (number == "0.0") return platform::format("%@ %@%@", {"△", "", number});
    return platform::format("%@ %@%@", {c >= 0 ? "▲" : "▼", c >= 0 ? "+" : "-", number});
}

void VeskDailyWeightBoardView::initWithFrame() {
    // Runs setContent too, so the content is built at the width of the frame given; only the
    // height changes below.
    VeskDailyBoardView::initWithFrame();
    setTitle(platform::text::capitalized(localizedText("my_weight")));
    auto frame = this->frame();
    // With 27 points above the title and 10 below it, this leaves 318 for the panel, whose chart
    // ends at 130 + 160 = 290.
    frame.size.height = titleLabel()->font()->lineHeight() + 345 + 10;
    setFrame(frame);
}

void VeskDailyWeightBoardView::setContent() {
    const auto& panel = contentView();
    auto* box = static_cast<platform::LayoutItem*>(panel.get());
    // Read once, after the base's layout; the caption's width and the chart's frame are fixed
    // numbers taken from it and don't follow a later resize.
    const double panelWidth = panel->bounds().width();

    captionLabel_ = boardLabel(veskFontOf(10, 14), platform::Color::blackColor(), "weightBoard.caption");
    captionLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                        : platform::TextAlignment::Left);
    panel->addSubview(captionLabel_);
    captionLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(box).offset(27);
        make.leading().equalTo(box).offset(24);
        make.width().equalTo(panelWidth - 48);
        make.height().equalTo(captionLabel_->font()->lineHeight());
    });

    valueLabel_ = boardLabel(veskFontOf(12, 32), colorWithHexString(kBoardAccent), "weightBoard.value");
    panel->addSubview(valueLabel_);
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(captionLabel_->mas_bottom());
        make.leading().equalTo(captionLabel_.get());
        make.height().equalTo(valueLabel_->font()->lineHeight());
    });

    detailLabel_ = boardLabel(veskFontOf(10, 14), platform::Color::blackColor(), "weightBoard.detail");
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setText(localizedText("last_30_days"));
    // Lower than the change label's 1000, so in a tight row this text wraps over more lines before
    // the figure is squeezed.
    detailLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    panel->addSubview(detailLabel_);
    detailLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(valueLabel_->mas_bottom());
        make.leading().equalTo(captionLabel_.get());
    });

    logButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    const std::string logTitle = platform::text::uppercase(localizedText("log"));
    const auto logFont = veskFontOf(13, 16);
    logButton_->setTitle(logTitle, platform::kControlStateNormal);
    logButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    setTitleFont(*logButton_, logFont);
    logButton_->setBackgroundColor(colorWithHexString(kBoardAccent));
    logButton_->layer().setCornerRadius(17.5);
    logButton_->setContentCompressionResistancePriority(1000, platform::LayoutAxis::Horizontal);
    logButton_->setAccessibilityIdentifier("weightBoard.log");
    // The board owns the button and the button keeps this action, so a strong capture would keep
    // the board alive for good. Taking it needs a shared owner, which is why this can't run in the
    // constructor.
    std::weak_ptr<VeskDailyWeightBoardView> weak = platform::sharedFrom(this);
    logButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->logButtonClicked();
        },
        platform::kControlEventTouchUpInside);
    panel->addSubview(logButton_);
    logButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(35);
        // Measured with the same text and font the button shows, plus 48 for the space around it.
        make.width().equalTo(WVWorkoutUtil::getWidthWithTitle(logTitle, logFont) + 48);
        make.centerY().equalTo(valueLabel_.get());
        make.trailing().equalTo(box).offset(-24);
    });

    dataChangeLabel_ = boardLabel(veskFontOf(12, 14), colorWithHexString(kBoardAccent), "weightBoard.change");
    dataChangeLabel_->setTextAlignment(platform::TextAlignment::Right);
    dataChangeLabel_->setAdjustsFontSizeToFitWidth(true);
    dataChangeLabel_->setContentCompressionResistancePriority(1000, platform::LayoutAxis::Horizontal);
    panel->addSubview(dataChangeLabel_);
    dataChangeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(detailLabel_.get());
        make.leading().equalTo(detailLabel_->mas_trailing()).offset(6);
        // Stops the figure short of the button; as the detail label has no trailing edge of its
        // own, this also bounds its width.
        make.trailing().lessThanOrEqualTo(logButton_->mas_leading()).offset(-5);
    });

    // Needs the caption, value and change labels created above.
    fillTexts();

    chartView_ = std::make_shared<VeskChartView>(platform::Rect{18, 130, panelWidth - 36, 160});
    chartView_->setUp();
    // The delegate and the year are set before generateData, which loads that year and calls back
    // into refreshView; chartView_ is already assigned by then.
    chartView_->delegate = std::static_pointer_cast<VeskChartDelegate>(platform::sharedFrom(this));
    chartView_->year = VeskDate::year(platform::Clock::now());
    chartView_->setAlpha(1);
    chartView_->setAccessibilityIdentifier("weightBoard.chart");
    chartView_->generateData();
    panel->addSubview(chartView_);
}

void VeskDailyWeightBoardView::fillTexts() {
    const int64_t unit = VeskDataManager::getUserWeightUnit();
    captionLabel_->setText(
        platform::formatRuntime("%@ (%@)", {localizedText("current"), VeskDataManager::currentWeightUnitStr()}));
    const double pounds = VeskDataManager::getUserWeight();
    // A stored 165 pounds shows as "74.8" for unit 1 and "165.0" otherwise.
    valueLabel_->setText(platform::format("%.1f", {unit == 1 ? pounds / VeskChartView::kPoundsPerKilogram : pounds}));
    dataChangeLabel_->setText(changeText(VeskDataManager::getLast30DayWeightForDaily(), unit));
}

// Call only after setContent has run, since the labels and the chart are used without a null
// check.
void VeskDailyWeightBoardView::workoutDataUpdate() {
    fillTexts();
    chartView_->showDate = platform::Clock::now();
    chartView_->generateData();
    refreshView();
}

void VeskDailyWeightBoardView::refreshView() {
    // Set outside the animation so the chart vanishes at once and then fades in over 0.3 seconds.
    // The block holds the chart itself, so it doesn't depend on the board still existing.
    chartView_->setAlpha(0);
    auto chart = chartView_;
    platform::View::animateWithDuration(0.3, [chart] { chart->setAlpha(1); });
}

void VeskDailyWeightBoardView::logButtonClicked() {
    // Without a live delegate the tap does nothing.
    if (auto d = delegate_.lock()) d->dailyBoardView(*this, *logButton_);
}
