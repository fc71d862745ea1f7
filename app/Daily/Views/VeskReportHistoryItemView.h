#pragma once
// VeskReportHistoryItemView: the row of one finished workout, shared by the report tab's history card and the
// workout history list: the workout's name with a more button, then three columns (start time over its
// date, duration, volume) split by pixel lines.
//
// A host creates the row, fills it with configWithRecord and listens to the row's own touch-up-inside (the
// whole row is a control) and to moreButton()'s; the row opens nothing itself. menuAnchor gives the square
// the record menu is anchored to. Showing a record can write it: a volume not yet kept for the user's unit is
// worked out, stored in the record's field of that unit and the record saved, so record() is the row's
// current copy. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportHistoryItemView : public platform::Control {
public:
    // A value above its title; it takes no touches, so they reach the row.
    class VeskReportHistoryValueView : public platform::View {
    public:
        VeskReportHistoryValueView();
        std::string className() const override { return "VeskReportHistoryValueView"; }
        const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
        const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    private:
        std::shared_ptr<platform::Label> valueLabel_;
        std::shared_ptr<platform::Label> titleLabel_;
    };
    using ValueViewPtr = std::shared_ptr<VeskReportHistoryValueView>;

    explicit VeskReportHistoryItemView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportHistoryItemView"; }

    // Shows the record: name, start time over "MMM dd" (or "yyyy MMM dd" before this year) in English, the
    // duration, and the volume in the user's unit (hidden with its line when 0).
    void configWithRecord(const VeskWorkoutRecordModel& record);
    const VeskWorkoutRecordModel& record() const { return record_; }

    // The volume text of a value in the user's unit: "1234.5 kg", "12.3K kg", in right to left "kg 1234.5".
    static std::string volumeText(double volume, const std::string& unit, bool rightToLeft);

    // The record menu's anchor beside the more button, in window coordinates: with the row's frame in the
    // window (x, y, width w) and a = screen width / 375, the square of side 18a at left w − 15 − 18a, top
    // y + 18. None while the row lies in no window.
    std::optional<platform::Rect> menuAnchor() const;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<platform::View>& leftLine() const { return leftLine_; }
    const std::shared_ptr<platform::View>& rightLine() const { return rightLine_; }
    const ValueViewPtr& dateView() const { return dateView_; }
    const ValueViewPtr& durationView() const { return durationView_; }
    const ValueViewPtr& weightView() const { return weightView_; }

private:
    void layout();
    // The volume in the user's unit: the kept one, else worked out, kept in the record and saved.
    double volumeOfRecord();

    VeskWorkoutRecordModel record_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> moreButton_;
    std::shared_ptr<platform::View> leftLine_;
    std::shared_ptr<platform::View> rightLine_;
    ValueViewPtr dateView_;
    ValueViewPtr durationView_;
    ValueViewPtr weightView_;
};
using VeskReportHistoryItemViewPtr = std::shared_ptr<VeskReportHistoryItemView>;
