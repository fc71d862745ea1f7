#pragma once
// A list row made by hand, without the catalogue: the English entry is a copy of the entry itself, with the
// popular mark as given, and the body-part text is set in its cache.
#include <memory>
#include <string>

#include "app/Exercise/VeskExerciseListModel.h"
#include "app/data/VeskActionDetailModel.h"

inline VeskExerciseListModelPtr makeExerciseRow(int64_t id, const std::string& name, const std::string& bodyParts = "",
                                                bool hot = false) {
    auto action = std::make_shared<VeskActionDetailModel>();
    action->ID = id;
    action->setName(name);
    auto english = std::make_shared<VeskActionDetailModel>(*action);
    english->customfields = std::make_shared<VeskActionDetailCustomFieldModel>();
    english->customfields->move_popular = hot ? 1 : 0;
    auto model = std::make_shared<VeskExerciseListModel>(action);
    model->setEnDetail(english);
    model->setParts(std::make_shared<const std::string>(bodyParts));
    return model;
}
