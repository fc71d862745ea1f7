#pragma once
// One entry of the popup menu: a numbered item type whose title comes from that type's string key, an
// optional short text on the trailing side of the row (the caller sets it), and type 19, the separator line.
//
//   0 replace, 1 rest timer, 2 remove exercise, 3 reduce sets, 4 restart, 5 save as new workout, 6 delete,
//   7 reset to default, 8 rename, 9 continue, 10 this week, 11 this month, 12 this year, 13 totals,
//   14 add memo, 15 delete memo, 16 create superset, 17 add to superset, 18 remove from superset,
//   19 separator.
#include <cstdint>
#include <optional>
#include <string>

class VeskMenuModel {
public:
    static constexpr int64_t kReplace = 0;
    static constexpr int64_t kRestTimer = 1;
    static constexpr int64_t kRemoveExercise = 2;
    static constexpr int64_t kReduceSets = 3;
    static constexpr int64_t kRestart = 4;
    static constexpr int64_t kSaveAsNewWorkout = 5;
    static constexpr int64_t kDelete = 6;
    static constexpr int64_t kResetToDefault = 7;
    static constexpr int64_t kRename = 8;
    static constexpr int64_t kContinue = 9;
    static constexpr int64_t kThisWeek = 10;
    static constexpr int64_t kThisMonth = 11;
    static constexpr int64_t kThisYear = 12;
    static constexpr int64_t kTotals = 13;
    static constexpr int64_t kAddMemo = 14;
    static constexpr int64_t kDeleteMemo = 15;
    static constexpr int64_t kCreateSuperset = 16;
    static constexpr int64_t kAddToSuperset = 17;
    static constexpr int64_t kRemoveFromSuperset = 18;
    static constexpr int64_t kSeparator = 19;

    VeskMenuModel() = default;
    // initWithType: the title in the app language; types 16–18 fill their format with the text of
    // "superset_gpt". No title for the separator or a type outside 0–19.
    explicit VeskMenuModel(int64_t type);

    int64_t type = 0;
    std::optional<std::string> title;
    std::optional<std::string> subTitle;

    bool isSeparator() const { return type == kSeparator; }
};
