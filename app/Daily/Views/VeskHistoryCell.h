#pragma once
// VeskHistoryCell: one row of the workout history, the workout-record row (VeskReportHistoryItemView) on a
// piece of its week's white card. Every row is white to its edges except the last of a week, whose card
// piece shows its rounded bottom corners.
//
// config binds the record to the row through a one-value stream delivered on the main queue and replaces
// the dispose bag first, so a reused cell never shows or reports its previous record. A tap on the row runs
// recordTapedClosure with the record; a tap on its more button runs recordMenuClosure with the record and
// the menu's anchor in window coordinates. Both handlers hold the cell weakly; the list sets the two
// callbacks after config. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "app/Daily/Views/VeskReportHistoryItemView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/ImageView.h"

class VeskHistoryCell : public VeskBaseTableViewCell {
public:
    using TapClosure = std::function<void(const VeskWorkoutRecordModel&)>;
    using MenuClosure = std::function<void(const VeskWorkoutRecordModel&, const platform::Rect&)>;

    explicit VeskHistoryCell(std::string reuseIdentifier = "VeskHistoryCell")
        : VeskBaseTableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    std::string className() const override { return "VeskHistoryCell"; }

    void setContentUI() override;
    void config(const VeskWorkoutRecordModel& record, bool isLast);

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<VeskReportHistoryItemView>& dataView() const { return dataView_; }

    TapClosure recordTapedClosure;
    MenuClosure recordMenuClosure;

private:
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VeskReportHistoryItemView> dataView_;
    platform::rx::DisposeBag disposeBag_;
};
