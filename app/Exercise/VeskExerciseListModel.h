#pragma once
// One row of every exercise list (the exercises tab, the add and replace chooser): a catalogue exercise of
// the app language, with the texts and flags that the rows show and that search and filtering compare. The
// language-independent facts (id, body areas, equipment, popularity) come from the English entry of the same
// exercise; only the name and the looked-up display texts follow the app language.
//
// Rows are shared by identity: the same object stands for the exercise in every group of one list and in the
// chooser's selection, so lists hold them by shared_ptr and compare pointers.
//
// The chooser filters on a background queue, so the getters run off the main thread as well. The two caches
// (the English entry and the body-part text) are each built in a local value and published whole: a reader
// sees none or all, and a second computation of the same value is harmless.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskPublishedValue.h"

class VeskExerciseListModel {
public:
    using Action = std::shared_ptr<const VeskActionDetailModel>;

    VeskExerciseListModel() = default;
    explicit VeskExerciseListModel(Action action) : action_(std::move(action)) {}
    VeskExerciseListModel(const VeskExerciseListModel&) = delete;
    VeskExerciseListModel& operator=(const VeskExerciseListModel&) = delete;

    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }

    // The English entry of the exercise, asked of the data manager on first use; a missing one is not
    // remembered, so the next access asks again.
    Action enDetail() const;
    void setEnDetail(Action enDetail) { enDetail_.store(std::move(enDetail)); }

    bool isSelected() const { return isSelected_.load(); }
    void setIsSelected(bool selected) { isSelected_.store(selected); }
    bool isBeReplacing() const { return isBeReplacing_.load(); }
    void setIsBeReplacing(bool replacing) { isBeReplacing_.store(replacing); }

    // The cache of bodyParts (none until first built).
    std::shared_ptr<const std::string> parts() const { return parts_.load(); }
    void setParts(std::shared_ptr<const std::string> parts) { parts_.store(std::move(parts)); }

    // The exercise name in the app language ("" without an action).
    std::string name() const;
    // The English entry's id; 0 without one.
    int64_t exerciseId() const;
    // The main body areas (custom exercise) or major muscles, each capitalised word by word, joined by ", ";
    // cached (an empty text too).
    std::string bodyParts() const;
    // The body-area numbers of the English entry, as texts.
    std::vector<std::string> workPart() const;
    // Their display names, capitalised word by word, joined by ", "; computed on every call.
    std::string workPartStr() const;
    std::vector<std::string> mainEquipment() const;
    std::vector<std::string> helpEquipment() const;
    // The display names of the main equipment (custom exercise) or of all equipment, unknown ids left out,
    // joined by ", "; computed on every call.
    std::string equipmentStr() const;
    // The English entry lists no main equipment (false without an English entry).
    bool isSelfWeight() const;
    // The English entry's move_popular is 1.
    bool isHot() const;

    // Joins the non-empty texts with ", ".
    static std::string joinedTexts(const std::vector<std::string>& texts);

private:
    Action action_;
    mutable VeskPublishedValue<VeskActionDetailModel> enDetail_;
    mutable VeskPublishedValue<std::string> parts_;
    std::atomic<bool> isSelected_{false};
    std::atomic<bool> isBeReplacing_{false};
};

using VeskExerciseListModelPtr = std::shared_ptr<VeskExerciseListModel>;
