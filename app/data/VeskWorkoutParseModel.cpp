#include "app/data/VeskWorkoutParseModel.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"

const platform::FieldTable<VeskWorkoutParseModel>& VeskWorkoutParseModel::fields() {
    using M = VeskWorkoutParseModel;
    static const auto table = platform::FieldTable<M>{{"name", &M::name}, {"exercise", &M::exercise}};
    return table;
}

std::string VeskWorkoutParseModel::dataTextWithExercises(const Exercises& exercises, int64_t name) {
    VeskWorkoutParseModel element;
    element.name = name;
    element.exercise = exercises;
    return platform::ObjectMapper::toJsonText(std::vector<VeskWorkoutParseModel>{element});
}

VeskWorkoutParseModel::Exercises VeskWorkoutParseModel::exercisesWithDataText(std::string_view data) {
    if (data.empty()) return {};
    auto parsed = platform::Json::arrayFromText(data);
    if (!parsed || parsed->empty()) return {};
    auto first = platform::ObjectMapper::fromValue<VeskWorkoutParseModel>(parsed->front());
    return first ? std::move(first->exercise) : Exercises{};
}
