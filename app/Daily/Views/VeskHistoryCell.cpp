/*
 * Lays a workout row over a stretchable card image and ties the row to one record at a time.
 * setContentUI builds the views that config relies on, so it has to run before config. config then
 * swaps the subscriptions held in the dispose bag. The tap handlers read the closures at tap time,
 * so closures assigned after config still take effect.
 */
#include "app/Daily/Views/VeskHistoryCell.h"

#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "platform/reactive/Binder.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskHistoryCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    if (auto background = backgroundView()) background->setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(std::nullopt);

    auto image = VeskImage::vesk_imageWithColor(platform::Color::whiteColor(), {VeskScreen::width(), 50},
                                     platform::kCornerBottomLeft | platform::kCornerBottomRight, 12);
    // The fixed 16-point edges at the left, bottom and right contain the 12-point corners, so
    // stretching to the row's size leaves their curve undistorted.
    if (image) image = image->resizable(platform::EdgeInsets(0, 16, 16, 16), platform::ImageResizingMode::Stretch);
    bgImageView_ = std::make_shared<platform::ImageView>(image);
    dataView_ = std::make_shared<VeskReportHistoryItemView>();
    dataView_->setAccessibilityIdentifier("history.row");
    dataView_->moreButton()->setAccessibilityIdentifier("history.more");
    contentView()->addSubview(bgImageView_);
    contentView()->addSubview(dataView_);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    bgImageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
    dataView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
}

void VeskHistoryCell::config(const VeskWorkoutRecordModel& record, bool isLast) {
    // White behind the image fills its see-through corners in the rows before the last; clear lets
    // the last row's rounding show.
    bgImageView_->setBackgroundColor(isLast ? platform::Color::clearColor() : platform::Color::whiteColor());
    disposeBag_ = platform::rx::DisposeBag();

    platform::rx::Binder<VeskWorkoutRecordModel> binding(
        dataView_, [](VeskReportHistoryItemView& row, const VeskWorkoutRecordModel& shown) { row.configWithRecord(shown); });
    platform::rx::bindTo(platform::rx::Observable<VeskWorkoutRecordModel>::just(record).observeOnMain(), binding)
        .disposed(disposeBag_);

    // The cell owns the bag and the bag owns the subscriptions, so a strong capture here would
    // keep the cell alive in a cycle.
    std::weak_ptr<VeskHistoryCell> weak = platform::weakFrom(this);
    platform::rx::controlEvent(dataView_, platform::kControlEventTouchUpInside)
        .subscribe([weak, record](const platform::rx::Unit&) {
            auto cell = weak.lock();
            if (cell && cell->recordTapedClosure) cell->recordTapedClosure(record);
        })
        .disposed(disposeBag_);
    platform::rx::controlEvent(dataView_->moreButton(), platform::kControlEventTouchUpInside)
        .subscribe([weak, record](const platform::rx::Unit&) {
            auto cell = weak.lock();
            if (!cell || !cell->recordMenuClosure) return;
            // A missing anchor becomes an empty rectangle, so the menu closure still runs.
            cell->recordMenuClosure(record, cell->dataView_->menuAnchor().value_or(platform::Rect()));
        })
        .disposed(disposeBag_);
}
