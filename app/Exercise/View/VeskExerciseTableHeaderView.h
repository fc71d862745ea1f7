#pragma once
// The section header of the exercise list: the group's title, 32 points high.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class VeskExerciseTableHeaderView : public platform::TableViewHeaderFooterView {
public:
    explicit VeskExerciseTableHeaderView(std::string reuseIdentifier = "");
    std::string className() const override { return "VeskExerciseTableHeaderView"; }

    static double heightForView() { return 32; }
    // The title as it is (no change of case).
    void configWith(const std::optional<std::string>& title);

    const std::shared_ptr<platform::Label>& nameLabel();

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> nameLabel_;
    bool layingOutContent_ = false;
};
