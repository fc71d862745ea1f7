#include "app/data/VeskActionModel.h"

#include <algorithm>
#include <functional>

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskModelValues.h"

namespace {

bool holdsValues(const VeskActionSetModel& set, int64_t setType) {
    bool weighted = setType == VeskActionSetType::kWeightAndReps || setType == VeskActionSetType::kWeightAndTime;
    return set.reps > 0 && (!weighted || set.weight() > 0);
}

}  // namespace

void VeskActionModel::setSupersetId(std::optional<std::string> supersetId) {
    supersetId_ = std::move(supersetId);
    inSuperset = supersetId_ && !supersetId_->empty();
}

void VeskActionModel::setSupersetInsideIndex(int64_t index) {
    supersetInsideIndex_ = index;
    isSupersetHead = index == 0 && inSuperset;
    isSupersetFoot = index + 1 == supersetActionCount_ && inSuperset;
}

void VeskActionModel::setSupersetActionCount(int64_t count) {
    supersetActionCount_ = count;
    isSupersetFoot = count == supersetInsideIndex_ + 1 && inSuperset;
}

void VeskActionModel::removeFromSuperset() {
    setSupersetId(std::nullopt);
    setSupersetInsideIndex(0);
    setSupersetActionCount(0);
}

int64_t VeskActionModel::finishedSetCount() const {
    int64_t n = 0;
    for (const auto& set : roundList) n += set->isFinished ? 1 : 0;
    return n;
}

bool VeskActionModel::isAllSetFinished() const { return finishedSetCount() == static_cast<int64_t>(roundList.size()); }

bool VeskActionModel::isAllSetUnFinished() const { return finishedSetCount() == 0; }

int64_t VeskActionModel::firstUnFinishedSetAtIndex() const {
    auto found = std::find_if(roundList.begin(), roundList.end(), [](const auto& set) { return !set->isFinished; });
    return found == roundList.end() ? 0 : found - roundList.begin();
}

int64_t VeskActionModel::lastFinishedSetAtIndex() const {
    for (size_t i = roundList.size(); i-- > 0;) {
        if (roundList[i]->isFinished) return static_cast<int64_t>(i);
    }
    return 0;
}

bool VeskActionModel::isSetValueAvailableAtIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(roundList.size())) return false;
    return holdsValues(*roundList[static_cast<size_t>(index)], actionSetType());
}

bool VeskActionModel::isAllSetValueAvailable() const {
    if (roundList.empty()) return true;
    int64_t setType = actionSetType();
    return std::all_of(roundList.begin(), roundList.end(), [&](const auto& set) { return holdsValues(*set, setType); });
}

void VeskActionModel::setAllSetToBeFinished() {
    for (auto& set : roundList) set->isFinished = true;
}

void VeskActionModel::setAllSetToBeUnFinished() {
    for (auto& set : roundList) set->isFinished = false;
}

bool VeskActionModel::isAllRepsSame() const {
    return std::all_of(roundList.begin(), roundList.end(),
                       [&](const auto& set) { return set->reps == roundList.front()->reps; });
}

bool VeskActionModel::isAllWeightSame() const {
    return std::all_of(roundList.begin(), roundList.end(),
                       [&](const auto& set) { return set->weight() == roundList.front()->weight(); });
}

bool VeskActionModel::isAllWeightDefault() const {
    return std::all_of(roundList.begin(), roundList.end(), [](const auto& set) { return set->isDefaultWeight(); });
}

bool VeskActionModel::isAllRepsDefault() const {
    return std::all_of(roundList.begin(), roundList.end(), [&](const auto& set) {
        return VeskDataManager::getIsDefaultReps(set->reps, actionId, workoutId);
    });
}

bool VeskActionModel::isAllTimeDefault() const {
    return std::all_of(roundList.begin(), roundList.end(), [&](const auto& set) {
        return VeskDataManager::getIsDefaultDuration(set->reps, actionId, workoutId);
    });
}

int64_t VeskActionModel::actionSetType() const { return VeskActionSetType::withActionId(actionId); }

const platform::FieldTable<VeskActionModel>& VeskActionModel::fields() {
    using M = VeskActionModel;
    // Reading follows this order, so the superset id's setter runs after the stored flags were read.
    static const auto table =
        platform::FieldTable<M>{
            {"actionId", &M::actionId},
            {"unit", &M::unit},
            {"orderIndex", &M::orderIndex},
            {"roundList", &M::roundList},
            {"inSuperset", &M::inSuperset},
            {"isSupersetHead", &M::isSupersetHead},
            {"supersetInsideIndex", [](const M& m) { return m.supersetInsideIndex_; },
             [](M& m, int64_t v) { m.setSupersetInsideIndex(v); }},
            {"supersetId", [](const M& m) { return m.supersetId_; },
             [](M& m, std::optional<std::string> v) { m.setSupersetId(std::move(v)); }},
            {"supersetActionCount", [](const M& m) { return m.supersetActionCount_; },
             [](M& m, int64_t v) { m.setSupersetActionCount(v); }},
            {"isSupersetFoot", &M::isSupersetFoot},
            {"workoutId", &M::workoutId},
            {"isOpening", &M::isOpening},
            {"isFocus", &M::isFocus},
            {"lastEditIndex", &M::lastEditIndex},
            {"originalIndex", &M::originalIndex},
            {"replacedActionId", &M::replacedActionId},
            {"replaceOriginalIndex", &M::replaceOriginalIndex},
            {"isAddedMemo", &M::isAddedMemo},
            {"memoContentStr", &M::memoContentStr},
            {"memoViewTotalHeight", &M::memoViewTotalHeight},
            {"memoViewFoldTotalHeight", &M::memoViewFoldTotalHeight},
            {"memoContentIsMoreThanThreeLines", &M::memoContentIsMoreThanThreeLines},
            {"isExpandMemoContentLab", &M::isExpandMemoContentLab},
            {"isEditingMemo", &M::isEditingMemo},
        }
            .jsonKey("orderIndex", "index")
            .jsonIgnore({"isOpening", "isFocus", "workoutId", "lastEditIndex", "replacedActionId", "originalIndex",
                         "replaceOriginalIndex", "supersetInsideIndex", "supersetActionCount", "isSupersetFoot"});
    return table;
}

platform::Dict VeskActionModel::toDictionary() const {
    platform::Array sets;
    for (const auto& set : roundList) sets.emplace_back(set->toDictionary());
    platform::Dict d;
    d.set("actionId", actionId);
    d.set("unit", unit);
    d.set("orderIndex", orderIndex);
    d.set("isOpening", isOpening);
    veskPutText(d, "lastEditIndex", lastEditIndex);
    d.set("replacedActionId", replacedActionId);
    d.set("originalIndex", originalIndex);
    d.set("replaceOriginalIndex", replaceOriginalIndex);
    d.set("isAddedMemo", isAddedMemo);
    d.set("memoContentIsMoreThanThreeLines", memoContentIsMoreThanThreeLines);
    d.set("isEditingMemo", isEditingMemo);
    veskPutText(d, "memoContentStr", memoContentStr);
    d.set("memoViewTotalHeight", memoViewTotalHeight);
    d.set("memoViewFoldTotalHeight", memoViewFoldTotalHeight);
    d.set("roundList", std::move(sets));
    if (supersetId_) d.set("supersetIndex", *supersetId_);
    d.set("supersetInsideIndex", supersetInsideIndex_);
    d.set("supersetActionCount", supersetActionCount_);
    return d;
}

std::shared_ptr<VeskActionModel> VeskActionModel::initWithDic(const platform::Value& dic) {
    if (!dic.isDict()) return nullptr;
    auto entry = std::make_shared<VeskActionModel>();
    entry->actionId = dic["actionId"].integerValue();
    entry->unit = veskOptionalText(dic["unit"]).value_or("");
    entry->orderIndex = dic["orderIndex"].integerValue();
    entry->isOpening = dic["isOpening"].boolValue();
    entry->lastEditIndex = veskOptionalText(dic["lastEditIndex"]);
    entry->replacedActionId = dic["replacedActionId"].integerValue();
    entry->originalIndex = dic["originalIndex"].integerValue();
    entry->replaceOriginalIndex = dic["replaceOriginalIndex"].integerValue();
    entry->isAddedMemo = dic["isAddedMemo"].boolValue();
    entry->memoContentIsMoreThanThreeLines = dic["memoContentIsMoreThanThreeLines"].boolValue();
    entry->isEditingMemo = dic["isEditingMemo"].boolValue();
    entry->memoContentStr = veskOptionalText(dic["memoContentStr"]).value_or("");
    entry->memoViewTotalHeight = dic["memoViewTotalHeight"].floatValue();
    entry->memoViewFoldTotalHeight = dic["memoViewFoldTotalHeight"].floatValue();
    for (const auto& set : veskArrayOf(dic["roundList"])) {
        if (auto s = VeskActionSetModel::initWithDic(set)) entry->roundList.push_back(std::move(s));
    }
    entry->setSupersetId(veskOptionalText(dic["supersetIndex"]));
    entry->setSupersetInsideIndex(dic["supersetInsideIndex"].integerValue());
    entry->setSupersetActionCount(dic["supersetActionCount"].integerValue());
    return entry;
}

std::shared_ptr<VeskActionModel> VeskActionModel::copy() const {
    auto entry = std::make_shared<VeskActionModel>();
    entry->actionId = actionId;
    entry->unit = unit;
    entry->orderIndex = orderIndex;
    for (const auto& set : roundList) entry->roundList.push_back(set->copy());
    entry->isOpening = isOpening;
    entry->workoutId = workoutId;
    entry->originalIndex = originalIndex;
    entry->replacedActionId = replacedActionId;
    entry->replaceOriginalIndex = replaceOriginalIndex;
    entry->isAddedMemo = isAddedMemo;
    entry->memoContentStr = memoContentStr;
    entry->memoViewTotalHeight = memoViewTotalHeight;
    entry->memoViewFoldTotalHeight = memoViewFoldTotalHeight;
    entry->memoContentIsMoreThanThreeLines = memoContentIsMoreThanThreeLines;
    entry->isExpandMemoContentLab = isExpandMemoContentLab;
    entry->isEditingMemo = isEditingMemo;
    entry->setSupersetId(supersetId_);
    entry->setSupersetInsideIndex(supersetInsideIndex_);
    entry->setSupersetActionCount(supersetActionCount_);
    entry->inSuperset = inSuperset;
    entry->isSupersetHead = isSupersetHead;
    entry->isSupersetFoot = isSupersetFoot;
    return entry;
}

bool VeskActionModel::isEqual(const platform::Object& other) const {
    auto o = dynamic_cast<const VeskActionModel*>(&other);
    if (!o) return platform::same(*this, other);
    if (unit != o->unit || supersetId_ != o->supersetId_ || actionId != o->actionId || orderIndex != o->orderIndex ||
        supersetInsideIndex_ != o->supersetInsideIndex_ || supersetActionCount_ != o->supersetActionCount_ ||
        roundList.size() != o->roundList.size()) {
        return false;
    }
    for (size_t i = 0; i < roundList.size(); ++i) {
        if (!roundList[i]->isEqual(*o->roundList[i])) return false;
    }
    return true;
}

size_t VeskActionModel::hash() const {
    size_t h = static_cast<size_t>(actionId) ^ static_cast<size_t>(orderIndex) ^ std::hash<std::string>()(unit);
    for (const auto& set : roundList) h ^= set->hash();
    if (supersetId_) h ^= std::hash<std::string>()(*supersetId_);
    return h ^ static_cast<size_t>(supersetInsideIndex_) ^ static_cast<size_t>(supersetActionCount_);
}
