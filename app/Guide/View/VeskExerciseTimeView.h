#pragma once
// The question of how long a workout usually lasts: three options, one of which can be chosen (a chosen row
// tapped again stays chosen). Stored as the option's number when the user goes on or back, and only once one
// is chosen; the next event "guide_long_next" carries "15", "30" or "60".
#include <optional>
#include <string>
#include <vector>

#include "app/Guide/View/VeskIconTitleListView.h"

// 1 about 15 minutes, 2 about 30 minutes, 3 about one hour.
using VeskExerciseTimeType = int64_t;
inline constexpr VeskExerciseTimeType VeskExerciseTimeType15Minutes = 1;
inline constexpr VeskExerciseTimeType VeskExerciseTimeType30Minutes = 2;
inline constexpr VeskExerciseTimeType VeskExerciseTimeTypeAboutOneHour = 3;

class VeskExerciseTimeTypeModel {
public:
    bool isSelected = false;
    std::string emoji;
    std::string title;
    VeskExerciseTimeType type = 0;
    bool isFinishAnimate = false;
    std::string dataSign;

    // Another type leaves the emoji, title and sign empty.
    static VeskExerciseTimeTypeModel initWithType(VeskExerciseTimeType type);
};

class VeskExerciseTimeView : public VeskIconTitleListView {
public:
    VeskExerciseTimeView();
    std::string className() const override { return "VeskExerciseTimeView"; }

    void saveData() override;

    const std::vector<VeskExerciseTimeTypeModel>& dataSource() const { return dataSource_; }
    std::optional<int64_t> currentSelectIndex() const { return currentSelectIndex_; }

protected:
    void loadData() override;
    std::string nextEventName() const override { return "guide_long_next"; }
    std::string nextEventParam() const override;
    int64_t rowCount() const override { return static_cast<int64_t>(dataSource_.size()); }
    RowLook rowLook(int64_t row) const override;
    bool& rowSlidIn(int64_t row) override { return dataSource_[static_cast<size_t>(row)].isFinishAnimate; }
    void chooseRow(int64_t row) override;

private:
    std::vector<VeskExerciseTimeTypeModel> dataSource_;
    std::optional<int64_t> currentSelectIndex_;
};
