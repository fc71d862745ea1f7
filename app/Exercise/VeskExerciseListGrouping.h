#pragma once
// How the exercise list groups the rows it is given (already filtered and sorted by name):
//
// 1. The recent group, always first and always present: the given rows whose exercise is among the user's
//    recent exercises, newest first (rows of one id keep their order).
// 2. With a keyword, one search group ordered by strength of the match: rows whose name contains the
//    keyword, then rows whose other texts contain it or whose texts hold its characters in order, then the
//    rest; each of the first two split into the fixed popular ids (sorted by id), the popular-marked rows and
//    the others.
// 3. Without a keyword, one group per index letter, sorted by UTF-16 units, and "#" last (always present):
//    a letter gives its upper case; a Chinese ideograph its pinyin initial in English and Chinese (app
//    languages 1, 6, 7) and "#" elsewhere; anything else "#". Rows without a name are in no index group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseGroupModel.h"

using VeskExerciseGroups = std::vector<std::shared_ptr<VeskExerciseGroupModel>>;

struct VeskExerciseGroupingContext {
    // The recent exercise ids, newest first.
    std::vector<int64_t> recentIds;
    // The fixed popular ids, as decimal texts.
    std::vector<std::string> hotIds;
    int64_t appLanguage = 1;
    std::string recentTitle;
    std::string searchTitle;

    // From the data manager, the app language and the string tables.
    static VeskExerciseGroupingContext current();
};

VeskExerciseGroups groupExercises(const std::vector<VeskExerciseListModelPtr>& models, const std::string& keywords,
                                  const VeskExerciseGroupingContext& context);

// The index letter of a name under that grouping ("" for an empty name).
std::string exerciseIndexLetter(const std::string& name, int64_t appLanguage);
