#include "app/data/VeskRecipeDataModel.h"

#include "platform/foundation/TextSearch.h"

namespace {

constexpr const char* kParagraphSeparator = "\\n\\n";
constexpr const char* kLineSeparator = "\\n";

}  // namespace

std::shared_ptr<VeskRecipeDataModel> VeskRecipeDataModel::fromJSONObject(const platform::Value& object) {
    if (!object.isDict()) return nullptr;
    auto recipe = std::make_shared<VeskRecipeDataModel>();
    recipe->rid = object["rid"].stringValue();
    if (object["intro"].isString()) recipe->intro = object["intro"].stringValue();
    recipe->dictionary = *object.asDict();
    return recipe;
}

std::optional<VeskRecipeDataModel::Texts> VeskRecipeDataModel::needText() const {
    std::lock_guard lock(mutex_);
    if (!split_ && intro) {
        needText_ = platform::text::split(*intro, kParagraphSeparator);
        split_ = true;
    }
    return needText_;
}

void VeskRecipeDataModel::setNeedText(std::optional<Texts> paragraphs) {
    std::lock_guard lock(mutex_);
    needText_ = std::move(paragraphs);
    split_ = true;
}

std::optional<std::string> VeskRecipeDataModel::getPreparation() const {
    auto paragraphs = needText();
    if (!paragraphs || paragraphs->empty()) return std::nullopt;
    return paragraphs->front();
}

std::optional<VeskRecipeDataModel::Texts> VeskRecipeDataModel::getExecutions() const {
    auto paragraphs = needText();
    if (!paragraphs || paragraphs->size() < 2) return std::nullopt;
    return platform::text::split((*paragraphs)[1], kLineSeparator);
}

std::optional<VeskRecipeDataModel::Texts> VeskRecipeDataModel::getTips() const {
    auto paragraphs = needText();
    if (!paragraphs || paragraphs->empty()) return std::nullopt;
    return platform::text::split(paragraphs->back(), kLineSeparator);
}
