/*
 * Shows three equal columns of totals over a chart, fed by values pushed into relays. The relay
 * subscriptions made in the constructor move to the main queue before they touch a view, then
 * write a text into its column, or hand the workouts to the chart and open or collapse it. layout
 * runs before the subscriptions, so the chart already has its superview and constraints when the
 * first list arrives. A tap on a column runs the one closure the owner may set.
 */
#include "app/Daily/Views/VeskReportTotalResultView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskReportTotalResultView::VeskReportTotalResultView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      bgView_(std::make_shared<platform::View>()),
      workoutTotalView_(std::make_shared<VeskReportTotalResultItemView>()),
      durationTotalView_(std::make_shared<VeskReportTotalResultItemView>()),
      weightTotalView_(std::make_shared<VeskReportTotalResultItemView>()),
      leftLine_(std::make_shared<platform::View>()),
      rightLine_(std::make_shared<platform::View>()),
      chartView_(std::make_shared<VeskTrainTimesChartView>()) {
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(localizedText("totals"));
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 12);
    // Cuts the content at the rounded corners, along with whatever a chart collapsed to height 0
    // would draw below the panel.
    bgView_->setClipsToBounds(true);
    workoutTotalView_->titleLabel()->setText(localizedText("workouts"));
    durationTotalView_->titleLabel()->setText(localizedText("time_duration") + " (" + localizedText("min") + ")");
    showVolumeTitle();
    workoutTotalView_->setAccessibilityIdentifier("report.total.workouts");
    durationTotalView_->setAccessibilityIdentifier("report.total.duration");
    weightTotalView_->setAccessibilityIdentifier("report.total.volume");
    for (const auto& line : {leftLine_, rightLine_})
        line->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.2));
    layout();

    std::weak_ptr<const int> alive = life_;
    // Binds one relay to one column. The column is captured as a raw pointer, which holds because
    // the card owns it and the token is checked before the pointer is used.
    auto bindText = [&](const platform::rx::BehaviorRelay<std::string>& relay, VeskReportTotalResultItemView* column,
                        bool volume) {
        relay.asObservable()
            .observeOnMain()
            .subscribe([this, alive, column, volume](const std::string& text) {
                if (!alive.lock()) return;
                column->valueLabel()->setText(text);
                // The unit may have changed along with the number, so the title is put together
                // again with each volume text.
                if (volume) showVolumeTitle();
            })
            .disposed(disposeBag_);
    };
    bindText(totalCount, workoutTotalView_.get(), false);
    bindText(duration, durationTotalView_.get(), false);
    bindText(weight, weightTotalView_.get(), true);
    workouts.asObservable()
        .observeOnMain()
        .subscribe([this, alive](const std::vector<VeskWorkoutRecordModel>& records) {
            if (!alive.lock()) return;
            chartView_->workouts.accept(records);
            // An empty list closes the chart and the next one with workouts opens it again.
            layoutChart(records.empty());
        })
        .disposed(disposeBag_);
    for (const auto& column : {workoutTotalView_, durationTotalView_, weightTotalView_}) {
        platform::rx::controlEvent(column, platform::kControlEventTouchUpInside)
            .subscribe([this, alive](platform::rx::Unit) {
                // The closure is looked up at the tap, so the owner may set or replace it after
                // construction; without one the tap does nothing.
                if (alive.lock() && tapClosure) tapClosure();
            })
            .disposed(disposeBag_);
    }
}

// Reads the unit at the moment of the call, giving for example "(kg)" after the word, so a change
// of unit shows with the next call.
void VeskReportTotalResultView::showVolumeTitle() {
    weightTotalView_->titleLabel()->setText(localizedText("vesk_volume") + " (" +
                                            VeskDataManager::currentWeightUnitStr() + ")");
}

void VeskReportTotalResultView::layout() {
    addSubview(titleLabel_);
    addSubview(bgView_);
    for (const platform::ViewPtr& view : std::initializer_list<platform::ViewPtr>{
             workoutTotalView_, leftLine_, durationTotalView_, rightLine_, weightTotalView_, chartView_})
        bgView_->addSubview(view);
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    const double pixel = 1 / VeskScreen::scale();
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(18);
        make.trailing().equalTo(self).offset(-18);
        make.height().equalTo(44);
    });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.leading().trailing().bottom().equalTo(self);
    });
    // Just the top is tied, so the height has to come from the column's own content. The three
    // width ties form a ring that makes the columns equal: at a width of 375 and a scale of 2,
    // (375 − 9 − 1) / 3 is about 121.7.
    workoutTotalView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel);
        make.leading().equalTo(panel).offset(9);
        make.width().equalTo(durationTotalView_.get());
    });
    leftLine_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The one link along the row that may give way: in a panel narrower than the margin of 9
        // plus the two lines, such as one of width 0, the required ties could not all hold.
        make.leading().equalTo(workoutTotalView_->mas_trailing()).priority(900);
        make.width().equalTo(pixel);
        make.height().equalTo(40);
        make.centerY().equalTo(workoutTotalView_.get());
    });
    durationTotalView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel);
        make.leading().equalTo(leftLine_->mas_trailing());
        make.width().equalTo(weightTotalView_.get());
    });
    rightLine_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(durationTotalView_->mas_trailing());
        make.centerY().size().equalTo(leftLine_.get());
    });
    weightTotalView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel);
        make.leading().equalTo(rightLine_->mas_trailing());
        make.trailing().equalTo(panel);
        make.width().equalTo(workoutTotalView_.get());
    });
    // Full height until the workouts subscription delivers a list.
    layoutChart(false);
}

// Remakes the constraints because height and bottom margin both depend on the state. The bottom
// tie lets the content size the panel: column height + heightForView() + 20 with workouts, the
// column height alone without any.
void VeskReportTotalResultView::layoutChart(bool empty) {
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    chartView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(workoutTotalView_->mas_bottom());
        make.leading().trailing().equalTo(panel);
        make.height().equalTo(empty ? 0.0 : VeskTrainTimesChartView::heightForView());
        make.bottom().equalTo(panel).offset(empty ? 0 : -20);
    });
}
