#pragma once
// VeskReportHistoryView: the report tab's history card: "history" with a "view all" button over a white
// panel that lists the workouts of the latest training day, one VeskReportHistoryItemView each, or an empty
// state that leads to the training tab.
//
// The owner hands it the records with configWithRecords (recordsOfLatestDay picks them from all records on
// any thread) and sets the three callbacks; a row's tap, a row's more button (with the menu anchor in window
// coordinates) and "view all" run them. The rows' subscriptions are replaced with the rows. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskReportHistoryEmptyCoverView.h"
#include "app/Daily/Views/VeskReportHistoryItemView.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskReportHistoryView : public platform::View {
public:
    using Records = std::vector<VeskWorkoutRecordModel>;

    // Of all records, newest first: those that started on the local calendar day of the first one, in their
    // order; none for none. Compares each start (whole seconds) with the day's bounds worked out once.
    static Records recordsOfLatestDay(const Records& records);

    explicit VeskReportHistoryView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportHistoryView"; }

    // Replaces the rows by one per record in this order; the empty state shows for none.
    void configWithRecords(const Records& records);

    std::function<void(const VeskWorkoutRecordModel&)> recordTapedClosure;
    std::function<void(const VeskWorkoutRecordModel&, const platform::Rect&)> recordMenuClosure;
    std::function<void()> seeAllClosure;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& allButton() const { return allButton_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<VeskReportHistoryEmptyCoverView>& coverView() const { return coverView_; }
    const std::vector<VeskReportHistoryItemViewPtr>& cells() const { return cells_; }

private:
    void layout();
    void layoutCover(bool hidden);

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> allButton_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<VeskReportHistoryEmptyCoverView> coverView_;
    std::vector<VeskReportHistoryItemViewPtr> cells_;
    platform::rx::DisposeBag disposeBag_;
    platform::rx::DisposeBag dataDisposeBag_;
    // Held by the actions in place of the card itself: an action that outlives the card finds it gone.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
