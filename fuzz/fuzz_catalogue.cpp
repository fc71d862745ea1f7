// The catalogue, the recipes and the downloaded index map: JSON arrays whose elements become models. Every
// element decodes without a crash, and a model's dictionary form decodes to the same model again.
#include <string>

#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskActionMappingModel.h"
#include "app/data/VeskRecipeDataModel.h"
#include "fuzz/FuzzTarget.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"

namespace {

template <class Model>
void decodesToAFixedPoint(const platform::Value& element) {
    using platform::ObjectMapper;
    auto model = ObjectMapper::fromValue<Model>(element);
    if (!model) return;
    platform::Dict once = ObjectMapper::toDict(*model);
    auto again = ObjectMapper::fromDict<Model>(once);
    VESK_FUZZ_CHECK(platform::describe(ObjectMapper::toDict(again)) == platform::describe(once));
}

}  // namespace

VESK_FUZZ_TARGET(catalogue) {
    auto value = platform::Json::parse(vesk::fuzz::text(data, size));
    if (!value) return 0;
    const platform::Array* list = value->asArray();
    if (!list) {
        if (const platform::Value* inner = value->asDict() ? value->asDict()->find("maindata") : nullptr) {
            list = inner->asArray();
        }
    }
    if (!list) return 0;
    for (const auto& element : *list) {
        decodesToAFixedPoint<VeskActionDetailModel>(element);
        decodesToAFixedPoint<VeskActionMappingModel>(element);
        auto recipe = VeskRecipeDataModel::fromJSONObject(element);
        VESK_FUZZ_CHECK((recipe != nullptr) == element.isDict());
        if (recipe) VESK_FUZZ_CHECK(recipe->rid == element["rid"].stringValue());
    }
    return 0;
}
