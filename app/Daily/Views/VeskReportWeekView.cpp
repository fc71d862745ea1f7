/*
 * Works out the current week's figures from workout records and shows them as a row of days over
 * two numbers. The static functions share weekBounds and touch no view, so they can run before or
 * apart from a card. The constructor builds the day views and bands in layout, then fills them
 * with the unmarked week; later configWeekDays calls only recolour days and show or hide bands.
 * Day i and band i are matched by index throughout, band i lying between days i and i + 1.
 */
#include "app/Daily/Views/VeskReportWeekView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr size_t kDays = 7;

// The starts of the current week's seven days and of the day after them.
std::vector<platform::Date> weekBounds() {
    // Has to come before startDateOfWeek, which depends on the first weekday held by VeskDate.
    VeskDate::setFirstWeekDayNum(VeskDataManager::getFirstDayOfWeek());
    const platform::Date start = VeskDate::startDateOfWeek(platform::Clock::now());
    std::vector<platform::Date> bounds;
    // Runs to i == kDays on purpose: the eighth date is the exclusive end of the seventh day.
    // Stepping by calendar days rather than adding 86400 seconds leaves days of 23 or 25 hours to
    // the date helper.
    for (size_t i = 0; i <= kDays; ++i) bounds.push_back(VeskDate::dateByAddingDays(start, static_cast<int64_t>(i)));
    return bounds;
}

}  // namespace

std::vector<VeskReportWeekDayDataModel> VeskReportWeekView::currentWeekDays() {
    const auto bounds = weekBounds();
    std::vector<VeskReportWeekDayDataModel> days(kDays);
    for (size_t i = 0; i < kDays; ++i) days[i].date = bounds[i];
    return days;
}

// Makes one pass over the records, in any order. A workout belongs wholly to the day it started
// on, so one running past midnight adds its full duration to the earlier day. With no records the
// days stay unmarked and both sums are 0.
VeskReportWeekView::WeekFigures VeskReportWeekView::weekFigures(const std::vector<VeskWorkoutRecordModel>& records) {
    const auto bounds = weekBounds();
    WeekFigures figures;
    figures.days.resize(kDays);
    for (size_t i = 0; i < kDays; ++i) figures.days[i].date = bounds[i];
    const platform::Date today = VeskDate::dateAtStartOfDay(platform::Clock::now());
    const double todayStart = today.secondsSince1970;
    const double todayEnd = VeskDate::dateByAddingDays(today, 1).secondsSince1970;
    int64_t weekMs = 0;
    int64_t todayMs = 0;
    for (const auto& record : records) {
        // Integer division drops the milliseconds before the comparison with bounds in seconds:
        // 1999 becomes 1.
        const auto start = static_cast<double>(record.startTime / 1000);
        // The week is half-open: a start exactly on the first bound counts, one on the last bound
        // belongs to the next week.
        if (start < bounds.front().secondsSince1970 || start >= bounds.back().secondsSince1970) continue;
        weekMs += record.duration;
        for (size_t i = 0; i < kDays; ++i) {
            // Bounds ascend and the start is already known to be inside the week, so the first
            // later bound ends its day. A start between bounds[2] and bounds[3] fails for i = 0
            // and 1 and marks day 2. Several workouts on one day just set the same flag again.
            if (start < bounds[i + 1].secondsSince1970) {
                figures.days[i].isRecordExsit = true;
                break;
            }
        }
        if (start >= todayStart && start < todayEnd) todayMs += record.duration;
    }
    // Milliseconds are summed first and cut to whole seconds once, so the fractions of single
    // records are not lost: 100,500 ms gives 100 s, about 1.67 minutes, shown as "2".
    const float todayMinutes = static_cast<float>(todayMs / 1000) / 60.0f;
    figures.todayText = platform::format("%.0f", {static_cast<double>(todayMinutes)});
    // Divides by seven even when the week has only begun, so days still to come count as zero. For
    // example, 6,300,000 ms is 105 minutes, an average of 15.
    figures.averageText = getFloatNumStringWithFloat(static_cast<double>(weekMs / 1000) / 60.0 / 7.0);
    return figures;
}

VeskReportWeekView::VeskReportWeekView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      bgView_(std::make_shared<platform::View>()),
      weekDaysView_(std::make_shared<platform::Control>()),
      todayDuration_(std::make_shared<VeskReportWeekDataView>()),
      lineView_(std::make_shared<platform::View>()),
      weekAvarageDuration_(std::make_shared<VeskReportWeekDataView>()) {
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(platform::text::capitalized(localizedText("this_week")));
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 12);
    weekDaysView_->setAccessibilityIdentifier("report.week.days");
    const std::string minutes = " (" + localizedText("min") + ")";
    todayDuration_->titleLabel()->setText(localizedText("today") + minutes);
    weekAvarageDuration_->titleLabel()->setText(localizedText("weekly_average") + minutes);
    todayDuration_->valueLabel()->setAccessibilityIdentifier("report.week.today");
    weekAvarageDuration_->valueLabel()->setAccessibilityIdentifier("report.week.average");
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.2));
    layout();

    // The handler captures a raw this, so it first checks this weak token. life_ is the last
    // member declared and thus the first destroyed, which makes lock() fail before the other
    // members go.
    std::weak_ptr<const int> alive = life_;
    platform::rx::controlEvent(weekDaysView_, platform::kControlEventTouchUpInside)
        .subscribe([this, alive](platform::rx::Unit) {
            if (alive.lock() && tapClosure) tapClosure();
        })
        .disposed(constDisposeBag_);
    // Must follow layout(), because configWeekDays indexes the day views and bands created there.
    configWeekDays(currentWeekDays());
}

void VeskReportWeekView::layout() {
    addSubview(titleLabel_);
    addSubview(bgView_);
    bgView_->addSubview(weekDaysView_);
    bgView_->addSubview(todayDuration_);
    bgView_->addSubview(lineView_);
    bgView_->addSubview(weekAvarageDuration_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    auto* row = static_cast<platform::LayoutItem*>(weekDaysView_.get());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(27);
        make.leading().equalTo(self).offset(18);
        make.trailing().equalTo(self).offset(-18);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.left().right().bottom().equalTo(self);
    });
    weekDaysView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel);
        make.leading().equalTo(panel).offset(10);
        make.trailing().equalTo(panel).offset(-10);
    });

    const bool rtl = RBInternationalHandler::isNeedRTL();
    for (size_t i = 0; i < kDays; ++i) {
        auto day = std::make_shared<VeskReportWeekDayView>();
        weekDaysView_->addSubview(day);
        // Taken before the new day is pushed, so it is the previous day, or null for the first
        // one.
        VeskReportWeekDayView* before = weekdayViews_.empty() ? nullptr : weekdayViews_.back().get();
        day->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(row);
            make.width().equalTo(row).multipliedBy(1.0 / kDays);
            if (before) {
                make.leading().equalTo(before->mas_trailing());
            } else {
                make.leading().equalTo(row);
                // One day is enough to give the row its height, as all days share the same fonts
                // and spacing.
                make.bottom().equalTo(row);
            }
        });
        weekdayViews_.push_back(day);
        // The first day has no neighbour before it, so seven days make six bands.
        if (!before) continue;
        // The band of the pair runs behind both circles, from one day's centre to the other's.
        auto band = std::make_shared<platform::View>();
        band->setBackgroundColor(colorWithHexString("#354AD8").withAlphaComponent(0.5));
        band->setUserInteractionEnabled(false);
        band->setHidden(true);
        // Index 0 puts the band beneath the day views already in the row, so the circles cover its
        // ends.
        weekDaysView_->insertSubviewAt(band, 0);
        // Days are chained by leading and trailing and so run right to left in RTL, while the band
        // uses fixed left and right edges. The pair is swapped there to keep the band's width
        // positive.
        VeskReportWeekDayView* left = rtl ? day.get() : before;
        VeskReportWeekDayView* right = rtl ? before : day.get();
        band->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(left->mas_centerX());
            make.right().equalTo(right->mas_centerX());
            make.height().equalTo(30);
            make.bottom().equalTo(day.get());
        });
        weekdayBgViews_.push_back(band);
    }

    todayDuration_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(weekDaysView_->mas_bottom());
        make.leading().equalTo(panel).offset(24);
        // With the line centred in the panel and the same 24 margins on both sides, the two
        // figures get equal widths.
        make.trailing().equalTo(lineView_->mas_leading()).offset(-24);
        make.bottom().equalTo(panel);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(panel);
        make.centerY().equalTo(todayDuration_.get());
        // One physical pixel: at a scale of 3 this is a third of a point.
        make.width().equalTo(1 / VeskScreen::scale());
        make.height().equalTo(40);
    });
    weekAvarageDuration_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(todayDuration_.get());
        make.leading().equalTo(lineView_->mas_trailing()).offset(24);
        make.trailing().equalTo(panel).offset(-24);
        make.bottom().equalTo(panel);
    });
}

void VeskReportWeekView::configWeekDays(const std::vector<VeskReportWeekDayDataModel>& models) {
    disposeBag_ = platform::rx::DisposeBag();
    // Extra models are ignored, and a shorter list leaves the remaining days and bands as they
    // were.
    const size_t count = std::min(models.size(), kDays);
    for (size_t i = 0; i < count; ++i) {
        weekdayViews_[i]->configWithModel(models[i]);
        // The last shown day has no following neighbour to join. If days 2, 3 and 4 are marked,
        // bands 2 and 3 appear and read as one strip.
        if (i + 1 < count) weekdayBgViews_[i]->setHidden(!(models[i].isRecordExsit && models[i + 1].isRecordExsit));
    }
}

void VeskReportWeekView::setTodayDurationText(const std::string& text) { todayDuration_->valueLabel()->setText(text); }

void VeskReportWeekView::setWeekAverageText(const std::string& text) {
    weekAvarageDuration_->valueLabel()->setText(text);
}
