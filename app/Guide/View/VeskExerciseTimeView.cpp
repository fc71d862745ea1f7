/*
 * Supplies the workout-length options to the icon and title list and tracks the chosen one. The
 * choice is held twice, as isSelected in a row's model for drawing and as currentSelectIndex_ for
 * saving and reporting, and loadData and chooseRow keep the two in step.
 */
#include "app/Guide/View/VeskExerciseTimeView.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"

VeskExerciseTimeTypeModel VeskExerciseTimeTypeModel::initWithType(VeskExerciseTimeType type) {
    VeskExerciseTimeTypeModel model;
    model.type = type;
    switch (type) {
        case VeskExerciseTimeType15Minutes:
            model.emoji = "\u23F3";
            model.title = platform::formatRuntime(localizedText("training_length"), {std::string("15")});
            model.dataSign = "15";
            break;
        case VeskExerciseTimeType30Minutes:
            model.emoji = "\u231A\uFE0F";
            model.title = platform::formatRuntime(localizedText("training_length"), {std::string("30")});
            model.dataSign = "30";
            break;
        case VeskExerciseTimeTypeAboutOneHour:
            model.emoji = "\U0001F559";
            model.title = localizedText("vesk_about_one_hour");
            model.dataSign = "60";
            break;
        default:
            break;
    }
    return model;
}

VeskExerciseTimeView::VeskExerciseTimeView()
    : VeskIconTitleListView("guide.length", "vesk_how_long_usually_workouts_last", 30, {0.1, 0.1}, 0) {}

// Starts from an empty state, so it can run again without doubling the rows. A stored value
// outside 1 to 3 selects nothing and leaves the next button disabled.
void VeskExerciseTimeView::loadData() {
    dataSource_.clear();
    currentSelectIndex_.reset();
    const int64_t stored = VeskDataManager::getUserExerciseTime();
    for (VeskExerciseTimeType t = 1; t <= 3; ++t) {
        auto model = VeskExerciseTimeTypeModel::initWithType(t);
        if (t == stored) {
            model.isSelected = true;
            // The size before the push is the row this model will get: type 2 lands in row 1.
            currentSelectIndex_ = static_cast<int64_t>(dataSource_.size());
        }
        dataSource_.push_back(std::move(model));
    }
    reloadList();
    setNextEnabled(currentSelectIndex_.has_value());
}

// The row is not checked, so it must be below rowCount().
VeskIconTitleListView::RowLook VeskExerciseTimeView::rowLook(int64_t row) const {
    const auto& m = dataSource_[static_cast<size_t>(row)];
    return {m.emoji, m.title, m.isSelected, std::nullopt};
}

void VeskExerciseTimeView::chooseRow(int64_t row) {
    // An empty index differs from any row, so the first choice also enters here.
    if (currentSelectIndex_ != row) {
        if (currentSelectIndex_) dataSource_[static_cast<size_t>(*currentSelectIndex_)].isSelected = false;
        dataSource_[static_cast<size_t>(row)].isSelected = true;
        // The flags must be changed before the reload, since rowLook draws from them and not from
        // currentSelectIndex_.
        reloadList();
        currentSelectIndex_ = row;
    }
    setNextEnabled(true);
}

// Passes on the type, not the row: row 0 gives 1. With no choice nothing is written.
void VeskExerciseTimeView::saveData() {
    if (currentSelectIndex_ && *currentSelectIndex_ < rowCount())
        VeskDataManager::setUserExerciseDuration(dataSource_[static_cast<size_t>(*currentSelectIndex_)].type);
}

// Row 2 gives "60"; with nothing chosen the text is empty.
std::string VeskExerciseTimeView::nextEventParam() const {
    return currentSelectIndex_ ? dataSource_[static_cast<size_t>(*currentSelectIndex_)].dataSign : std::string();
}
