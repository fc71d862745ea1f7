#pragma once
// One exercise entry of a plan or of a workout in progress: which catalogue exercise, its sets, its place in
// a superset, its memo and the logger's editing state.
//
// Entries are shared and edited in place by the logger and the plan editor, so they are held by
// std::shared_ptr; copy() makes a new one (with copies of its sets). same() tells one entry from another,
// isEqual() compares their values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskActionSetModel.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class VeskActionModel : public platform::Object {
public:
    int64_t actionId = 0;
    // The catalogue entry's unit; "s" marks a timed exercise.
    std::string unit;
    int64_t orderIndex = 0;
    std::vector<std::shared_ptr<VeskActionSetModel>> roundList;
    // Derived from the superset id, position and count by their setters.
    bool inSuperset = false;
    bool isSupersetHead = false;
    bool isSupersetFoot = false;
    int64_t workoutId = 0;
    bool isOpening = false;
    bool isFocus = false;
    std::optional<std::string> lastEditIndex;
    int64_t originalIndex = 0;
    int64_t replacedActionId = 0;
    int64_t replaceOriginalIndex = 0;
    bool isAddedMemo = false;
    std::optional<std::string> memoContentStr;
    double memoViewTotalHeight = 0;
    double memoViewFoldTotalHeight = 0;
    bool memoContentIsMoreThanThreeLines = false;
    bool isExpandMemoContentLab = false;
    bool isEditingMemo = false;

    std::string className() const override { return "VeskActionModel"; }

    // ---- Superset membership; every writer goes through these, in the order id, position, count.
    const std::optional<std::string>& supersetId() const { return supersetId_; }
    int64_t supersetInsideIndex() const { return supersetInsideIndex_; }
    int64_t supersetActionCount() const { return supersetActionCount_; }
    void setSupersetId(std::optional<std::string> supersetId);
    void setSupersetInsideIndex(int64_t index);
    void setSupersetActionCount(int64_t count);
    void removeFromSuperset();

    // ---- Sets, over roundList in order
    int64_t finishedSetCount() const;
    // YES when every set is finished, resp. none is (both YES with no sets).
    bool isAllSetFinished() const;
    bool isAllSetUnFinished() const;
    // The first unfinished set; 0 when all are finished or there are none.
    int64_t firstUnFinishedSetAtIndex() const;
    // The last finished set; 0 when none is.
    int64_t lastFinishedSetAtIndex() const;
    // The set holds what its set type needs: weight and reps above 0 for the weighted types (0 and 1), reps
    // (or seconds) above 0 for the others. NO past the end.
    bool isSetValueAvailableAtIndex(int64_t index) const;
    bool isAllSetValueAvailable() const;
    void setAllSetToBeFinished();
    void setAllSetToBeUnFinished();
    // Every set holds the first set's reps (time), resp. exactly its weight; YES with no sets.
    bool isAllRepsSame() const;
    bool isAllTimeSame() const { return isAllRepsSame(); }
    bool isAllWeightSame() const;
    // Every set still holds its default weight (YES with no sets).
    bool isAllWeightDefault() const;
    // Every set holds the plan's default repetitions, resp. seconds, for the current goal (YES with no sets).
    bool isAllRepsDefault() const;
    bool isAllTimeDefault() const;
    // The exercise's set type from its English catalogue entry (VeskActionSetType): repetitions only when the
    // English catalogue does not hold the exercise.
    int64_t actionSetType() const;

    // ---- Forms
    // The plan data JSON form: the logger's working fields and the superset position are left out, and
    // orderIndex is "index".
    static const platform::FieldTable<VeskActionModel>& fields();
    // The dictionary form of the unfinished workout (the superset id under "supersetIndex").
    platform::Dict toDictionary() const;
    // Null when dic is no dictionary.
    static std::shared_ptr<VeskActionModel> initWithDic(const platform::Value& dic);

    // A new entry with copies of the sets; focus and the last edited set are not carried.
    std::shared_ptr<VeskActionModel> copy() const;
    // Unit, superset id (absent equals only absent), exercise, position, superset position and count, and
    // the sets element by element.
    bool isEqual(const platform::Object& other) const override;
    size_t hash() const;

private:
    std::optional<std::string> supersetId_;
    int64_t supersetInsideIndex_ = 0;
    int64_t supersetActionCount_ = 0;
};
