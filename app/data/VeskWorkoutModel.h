#pragma once
// A workout plan: one row of table "workout". Built-in plans have ids 101 to 113; custom plans the creation
// time in milliseconds. The exercises are stored as the plan data JSON in `data`; `exercises()` is their
// parsed form, read from `data` on first use.
//
// A plan is edited in place by the screens that hold it (std::shared_ptr); copying it (the copy constructor
// or copy()) copies every field and gives new copies of its entries and their sets.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskActionModel.h"
#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

class VeskWorkoutModel : public platform::Object, public VeskSpareFields {
public:
    using Exercises = std::vector<std::shared_ptr<VeskActionModel>>;

    int64_t workoutId = 0;
    // Kept in the row and every copy; always 0.
    int64_t day = 0;
    int64_t updateTime = 0;
    int64_t orderTime = 0;
    bool isDeleted = false;
    int64_t orderIndex = 0;
    int64_t color = 0;
    // The plan data JSON; "" for a new custom plan.
    std::string data;
    bool editedByUser = false;
    int64_t regeneratedTime = 0;

    VeskWorkoutModel() = default;
    explicit VeskWorkoutModel(int64_t workoutId) : workoutId(workoutId) {}
    VeskWorkoutModel(const VeskWorkoutModel& other);
    VeskWorkoutModel& operator=(const VeskWorkoutModel& other);
    VeskWorkoutModel(VeskWorkoutModel&&) = default;
    VeskWorkoutModel& operator=(VeskWorkoutModel&&) = default;

    static std::shared_ptr<VeskWorkoutModel> initWithWorkoutId(int64_t workoutId);
    std::string className() const override { return "VeskWorkoutModel"; }

    // The stored columns and the JSON form (orderIndex as "index"); `name` and `exercises` are neither.
    static const platform::FieldTable<VeskWorkoutModel>& fields();
    static const platform::ModelTable<VeskWorkoutModel>& dbTable();
    // Insert or replace the row with this workoutId; deleting removes the row itself (plans are normally
    // soft-deleted with veskMarkDeleted and saved).
    bool saveToDB();
    bool deleteToDB();

    // The string-table key of a built-in plan's title; "" outside 101–113.
    std::string name() const;
    bool isInside() const;

    // The text to display: a built-in plan's localized title (plans 112 and 113 with " · A" and " · B"),
    // else the stored title.
    std::string showTitle() const;
    // The body-part picture of plans 101–111 ("full_part_m" … "lower_part_f"); "", resp. null, for the two
    // five-by-five plans and custom plans.
    std::string iconImageName() const;
    platform::Image::Ptr getIconImage() const;
    // The stored title; a built-in plan whose title is empty first takes its showTitle and keeps it.
    const std::optional<std::string>& title() const;
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

    // The entries: parsed from `data` on first use and kept; an empty or unreadable `data` gives none.
    const Exercises& exercises() const;
    // Replaces the list only; `data` is left as it is (writers set both, see setExercisesAndData).
    void setExercises(Exercises exercises);
    // Writes the list into `data` as the plan data JSON and keeps it as `exercises`.
    void setExercisesAndData(Exercises exercises);

    int64_t finishedSetCount() const;
    int64_t totalSetCount() const;
    // 0 when no set is finished (also with no sets), 1 when some are, 2 when all are.
    int64_t finishStatus() const;
    bool isAllActionFinished() const;

    // The dictionary form that keeps the unfinished workout.
    platform::Dict toDictionary() const;
    static std::shared_ptr<VeskWorkoutModel> initWithDic(const platform::Value& dic);

    std::shared_ptr<VeskWorkoutModel> copy() const { return std::make_shared<VeskWorkoutModel>(*this); }
    bool isEqual(const platform::Object& other) const override;
    size_t hash() const;

    static constexpr VeskSpareFields::Range kSpareRange{1, 1};

private:
    mutable std::optional<std::string> title_;
    mutable std::optional<Exercises> exercises_;
};
