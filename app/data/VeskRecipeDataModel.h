#pragma once
// The instruction texts of one exercise: one element of the "maindata" array of a language's recipe file.
// The data manager keys the recipe map by `rid`; the exercise detail reads the rest of the element, which
// is kept as it came in `dictionary`.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class VeskRecipeDataModel {
public:
    std::string rid;
    platform::Dict dictionary;

    // Null for a value that is no dictionary.
    static std::shared_ptr<VeskRecipeDataModel> fromJSONObject(const platform::Value& object) {
        if (!object.isDict()) return nullptr;
        auto recipe = std::make_shared<VeskRecipeDataModel>();
        recipe->rid = object["rid"].stringValue();
        recipe->dictionary = *object.asDict();
        return recipe;
    }
};
