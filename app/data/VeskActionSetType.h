#pragma once
// The set type of an exercise: which values its sets hold. The logger, the plan editor, the records and the
// statistics choose their columns, keypad, validity tests and one-repetition-maximum arithmetic by it.
//
// One rule decides it, from the exercise's English catalogue entry. Both the catalogue entry
// (VeskActionDetailModel::actionSetType) and the exercise entry of a plan (VeskActionModel::actionSetType)
// ask this class, so an exercise that the English catalogue lacks has the same type everywhere: repetitions
// only.
#include <cstdint>
#include <optional>
#include <string>

class VeskActionDetailModel;

class VeskActionSetType {
public:
    static constexpr int64_t kWeightAndReps = 0;
    static constexpr int64_t kWeightAndTime = 1;
    static constexpr int64_t kRepsOnly = 2;
    static constexpr int64_t kTimeOnly = 3;

    // What the rule reads besides the entry.
    class Sources {
    public:
        virtual ~Sources() = default;
        // The kind of an equipment item: 1 main equipment, 2 helper equipment, 0 the bodyweight item; none for
        // an id the equipment list does not hold.
        virtual std::optional<int64_t> equipmentItemType(int64_t itemId) const = 0;
        // The one-repetition-maximum ratio of an exercise type tag for the user; 0 for "" or an unknown tag.
        virtual double rmRatioWithActionTypeTag(const std::string& typeTag) const = 0;
    };
    // The data manager's equipment list and ratio table.
    static const Sources& dataManagerSources();

    // The set type of the exercise whose English entry is given (null when the English catalogue has none):
    // - a custom exercise: weight and repetitions when one of its main equipment ids is main equipment and
    //   none of them is bodyweight ("-1"), else repetitions only;
    // - a packaged one: without main equipment or without a ratio for its type tag it is unweighted
    //   (time only when its unit is "s", else repetitions only); otherwise weight and time, or weight and
    //   repetitions.
    static int64_t withEnglishEntry(const VeskActionDetailModel* english, const Sources& sources);
    static int64_t withEnglishEntry(const VeskActionDetailModel* english) {
        return withEnglishEntry(english, dataManagerSources());
    }
    // The set type of an exercise id, from the data manager's English catalogue.
    static int64_t withActionId(int64_t actionId);
};
