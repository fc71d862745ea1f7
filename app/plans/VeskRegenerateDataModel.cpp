/*
 * Turns a plan id into the ordered list of search terms for that plan. Setting the id is the entry
 * point: it stores the id, has termsOf build the terms from fixed tags, and then numbers them by
 * position. The builder functions all end in the four-argument form, which reads the stored id to
 * decide needEqual, so the id has to be in place before any term is built.
 */
#include "app/plans/VeskRegenerateDataModel.h"

void VeskRegenerateDataModel::setWorkoutId(int64_t workoutId) {
    // Stored before the terms are built, because the builders read this member. Were it set
    // afterwards, a new object given 104 would build its terms with needEqual false throughout.
    workoutId_ = workoutId;
    // An id out of range is kept but the list is not touched: a new object stays without one, and
    // an object that had terms still holds them.
    if (workoutId < 101 || workoutId > 113) return;
    setTermList(termsOf(workoutId));
    // The builders leave index at 0, so the numbering happens here. In plan 102 it is all that
    // tells the two equal terms at positions 1 and 2 apart.
    for (size_t i = 0; i < termList_->size(); ++i) (*termList_)[i].index = static_cast<int64_t>(i);
}

const std::vector<VeskSearchTerm>& VeskRegenerateDataModel::termListOrEmpty() const {
    // A static empty list lets the function return a reference even when nothing is set. A
    // reference to the real list holds only until the list is set again.
    static const std::vector<VeskSearchTerm> none;
    return termList_ ? *termList_ : none;
}

VeskSearchTerm VeskRegenerateDataModel::getDataWithMuscleTags(Tags muscleTags, Tags typeTags, Tags bodyPart,
                                                              int64_t index) const {
    VeskSearchTerm term;
    term.muscle_tag = std::move(muscleTags);
    term.type_tag = std::move(typeTags);
    term.work_part = std::move(bodyPart);
    // The index argument serves this test alone and is not stored in the term. On plan 104, index
    // 2 gives true and index 3 gives false; on other plans the result is false whatever the index.
    term.needEqual = index != 3 && workoutId_ == 104;
    return term;
}

VeskSearchTerm VeskRegenerateDataModel::getDataWithMuscleTags(Tags muscleTags) const {
    return getDataWithMuscleTags(std::move(muscleTags), {}, {}, 0);
}
VeskSearchTerm VeskRegenerateDataModel::getDataWithMuscleTags(Tags muscleTags, Tags typeTags) const {
    return getDataWithMuscleTags(std::move(muscleTags), std::move(typeTags), {}, 0);
}
VeskSearchTerm VeskRegenerateDataModel::getDataWithTypeTags(Tags typeTags) const {
    return getDataWithMuscleTags({}, std::move(typeTags), {}, 0);
}
VeskSearchTerm VeskRegenerateDataModel::getDataWithTypeTags(Tags typeTags, Tags bodyPart) const {
    return getDataWithMuscleTags({}, std::move(typeTags), std::move(bodyPart), 0);
}
VeskSearchTerm VeskRegenerateDataModel::getDataWithBodyPart(Tags bodyPart) const {
    return getDataWithMuscleTags({}, {}, std::move(bodyPart), 0);
}

// The argument must equal the stored id, since needEqual comes from the member and not from this
// parameter. The order of the terms in a list matters, as it becomes their index.
std::vector<VeskSearchTerm> VeskRegenerateDataModel::termsOf(int64_t workoutId) const {
    auto muscle = [this](Tags tags) { return getDataWithMuscleTags(std::move(tags)); };
    auto type = [this](Tags tags) { return getDataWithTypeTags(std::move(tags)); };
    auto part = [this](Tags parts) { return getDataWithBodyPart(std::move(parts)); };
    switch (workoutId) {
        case 101:  // full body
            return {part({"8"}), type({"20", "19", "12"}), part({"4"}), type({"41", "25", "24"}), part({"3"}),
                    part({"2"}), part({"5"})};
        case 102:  // chest
            return {getDataWithMuscleTags({"12"}, {}, {"4"}, 0), muscle({"13"}), muscle({"13"}), muscle({"14"}),
                    type({"34"})};
        case 103:  // back
            return {type({"38"}), type({"31", "30", "32", "48"}), type({"12"}), type({"3"}), type({"44", "40", "37"})};
        case 104: {  // abs: every term by the full form with its position
            const std::vector<Tags> tags = {{"11"}, {"11", "9"}, {"9"}, {"8"}, {"10", "9"}, {"10"}};
            std::vector<VeskSearchTerm> terms;
            // Position 3, the term with tag 8, gets needEqual false and the other five get true.
            // The short forms pass index 0 and would make all six true.
            for (size_t i = 0; i < tags.size(); ++i)
                terms.push_back(getDataWithMuscleTags(tags[i], {}, {}, static_cast<int64_t>(i)));
            return terms;
        }
        case 105:  // arm
            return {muscle({"19"}), muscle({"20"}), muscle({"19"}), muscle({"20"}), muscle({"19"}), muscle({"20"})};
        case 106:  // shoulders
            return {muscle({"25"}), muscle({"26"}), muscle({"27"}), getDataWithMuscleTags({"26"}, {}, {"2"}, 3),
                    type({"37", "16"})};
        case 107:  // upper body
            return {part({"4"}), type({"38", "12", "36", "13"}), part({"2"}), type({"32", "31", "30", "48"}),
                    type({"5", "15", "18", "35", "47"}), type({"33", "42", "14", "34"})};
        case 108:  // v-taper
            return {type({"31", "30", "32", "48"}), type({"39"}), type({"31", "30", "32", "48"}),
                    type({"44", "40", "22"}), type({"38"}), type({"44", "40", "22"})};
        case 109:  // butt
            return {type({"20"}), type({"12"}), type({"20"}), type({"12"}), getDataWithMuscleTags({"5"}, {"19"}),
                    muscle({"7"})};
        case 110:  // lower body (male)
            return {type({"41", "23"}), type({"20", "19"}), type({"25", "24"}), type({"12"}), muscle({"6"}),
                    muscle({"7"}), muscle({"4"})};
        case 111:  // lower body (female)
            return {type({"25", "24"}), type({"20"}), type({"12"}), type({"41"}), type({"20", "19"}), muscle({"6"}),
                    muscle({"7"})};
        default:  // 112 and 113, five by five
            // An empty list, not an unset one: termList() holds a value for these two plans.
            return {};
    }
}
