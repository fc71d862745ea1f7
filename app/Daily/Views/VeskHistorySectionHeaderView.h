#pragma once
// VeskHistorySectionHeaderView: the header of one week of the workout history, the rounded top of the
// week's white card: the date range over the year on the leading side, the number of workouts over the word
// "workout" or "workouts" on the trailing side, and a hairline at the bottom. Its height follows from its
// content: 20 + week line + 3 + year line + 16. The top corners are rounded by 12 at every layout pass.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class VeskHistorySectionHeaderView : public platform::TableViewHeaderFooterView {
public:
    explicit VeskHistorySectionHeaderView(const std::string& reuseIdentifier = "VeskHistorySectionHeaderView");
    std::string className() const override { return "VeskHistorySectionHeaderView"; }

    // Week text, year text (none: empty), the count and the unit text (none: empty).
    void config(const std::string& week, const std::optional<std::string>& year, int64_t count,
                const std::optional<std::string>& unit);

    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& weekLabel() const { return weekLabel_; }
    const std::shared_ptr<platform::Label>& yearLabel() const { return yearLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::Label>& workoutLabel() const { return workoutLabel_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }

private:
    void setupSubviews();

    std::shared_ptr<platform::Label> weekLabel_;
    std::shared_ptr<platform::Label> yearLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Label> workoutLabel_;
    std::shared_ptr<platform::View> lineView_;
};
