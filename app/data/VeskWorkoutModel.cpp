#include "app/data/VeskWorkoutModel.h"

#include <functional>

#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskModelValues.h"
#include "app/data/VeskWorkoutParseModel.h"

namespace {

VeskWorkoutModel::Exercises copies(const VeskWorkoutModel::Exercises& list) {
    VeskWorkoutModel::Exercises out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(e->copy());
    return out;
}

}  // namespace

VeskWorkoutModel::VeskWorkoutModel(const VeskWorkoutModel& other)
    : platform::Object(other),
      VeskSpareFields(other),
      workoutId(other.workoutId),
      day(other.day),
      updateTime(other.updateTime),
      orderTime(other.orderTime),
      isDeleted(other.isDeleted),
      orderIndex(other.orderIndex),
      color(other.color),
      data(other.data),
      editedByUser(other.editedByUser),
      regeneratedTime(other.regeneratedTime),
      title_(other.title_),
      exercises_(copies(other.exercises())) {}

VeskWorkoutModel& VeskWorkoutModel::operator=(const VeskWorkoutModel& other) {
    if (this != &other) *this = VeskWorkoutModel(other);
    return *this;
}

std::shared_ptr<VeskWorkoutModel> VeskWorkoutModel::initWithWorkoutId(int64_t workoutId) {
    return std::make_shared<VeskWorkoutModel>(workoutId);
}

const platform::FieldTable<VeskWorkoutModel>& VeskWorkoutModel::fields() {
    using M = VeskWorkoutModel;
    static const auto table =
        platform::FieldTable<M>{
            {"workoutId", &M::workoutId},
            {"day", &M::day},
            {"title", [](const M& m) { return m.title(); },
             [](M& m, std::optional<std::string> t) { m.title_ = std::move(t); }},
            {"updateTime", &M::updateTime},
            {"orderTime", &M::orderTime},
            {"isDeleted", &M::isDeleted},
            {"orderIndex", &M::orderIndex},
            {"color", &M::color},
            {"data", &M::data},
            {"editedByUser", &M::editedByUser},
            {"regeneratedTime", &M::regeneratedTime},
        }
            .append(VeskSpareFields::fieldEntries<M>(kSpareRange))
            .jsonKey("orderIndex", "index");
    return table;
}

const platform::ModelTable<VeskWorkoutModel>& VeskWorkoutModel::dbTable() {
    static const auto table = fields().modelTable("workout", "workoutId");
    return table;
}

bool VeskWorkoutModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskWorkoutModel::deleteToDB() { return VeskDataManager::sharedInstance().globalHelper().remove(*this); }

std::string VeskWorkoutModel::name() const {
    static const char* const kNames[] = {
        "full_body_workout",  "vesk_chest_workout", "back_workout",    "abs_workout",  "arm_workout",
        "shoulders_workout",  "upper_body_workout", "v_taper_workout", "butt_workout", "lower_body_workout",
        "lower_body_workout", "strong_5x5",         "strong_5x5"};
    if (workoutId < 101 || workoutId > 113) return "";
    return kNames[workoutId - 101];
}

std::string VeskWorkoutModel::showTitle() const {
    if (!isInside()) return title_.value_or("");
    std::string text = localizedText(name());
    if (workoutId == 112) return text + " · A";
    if (workoutId == 113) return text + " · B";
    return text;
}

std::string VeskWorkoutModel::iconImageName() const {
    static const char* const kIcons[] = {"full_part_m",     "chest_part_m", "back_part_m",   "abs_part_m",
                                         "arm_part_m",      "shoulder_part_m", "upper_part_m", "vtaper_part_m",
                                         "butt_part_m",     "lower_part_m", "lower_part_f"};
    if (workoutId < 101 || workoutId > 111) return "";
    return kIcons[workoutId - 101];
}

platform::Image::Ptr VeskWorkoutModel::getIconImage() const {
    std::string name = iconImageName();
    return name.empty() ? nullptr : imageNamed(name);
}

const std::optional<std::string>& VeskWorkoutModel::title() const {
    if (isInside() && (!title_ || title_->empty())) title_ = showTitle();
    return title_;
}

bool VeskWorkoutModel::isInside() const { return VeskDataManager::isInsideWorkoutWithWorkoutType(workoutId); }

const VeskWorkoutModel::Exercises& VeskWorkoutModel::exercises() const {
    if (!exercises_) exercises_ = VeskWorkoutParseModel::exercisesWithDataText(data);
    return *exercises_;
}

void VeskWorkoutModel::setExercises(Exercises exercises) { exercises_ = std::move(exercises); }

void VeskWorkoutModel::setExercisesAndData(Exercises exercises) {
    data = VeskWorkoutParseModel::dataTextWithExercises(exercises);
    exercises_ = std::move(exercises);
}

int64_t VeskWorkoutModel::finishedSetCount() const {
    int64_t n = 0;
    for (const auto& e : exercises()) n += e->finishedSetCount();
    return n;
}

int64_t VeskWorkoutModel::totalSetCount() const {
    int64_t n = 0;
    for (const auto& e : exercises()) n += static_cast<int64_t>(e->roundList.size());
    return n;
}

int64_t VeskWorkoutModel::finishStatus() const {
    int64_t finished = finishedSetCount();
    if (finished == 0) return 0;
    return finished == totalSetCount() ? 2 : 1;
}

bool VeskWorkoutModel::isAllActionFinished() const {
    for (const auto& e : exercises()) {
        if (!e->isAllSetFinished()) return false;
    }
    return true;
}

platform::Dict VeskWorkoutModel::toDictionary() const {
    platform::Array entries;
    for (const auto& e : exercises()) entries.emplace_back(e->toDictionary());
    platform::Dict d;
    d.set("workoutId", workoutId);
    d.set("day", day);
    veskPutText(d, "title", title());
    d.set("updateTime", updateTime);
    d.set("orderTime", orderTime);
    d.set("isDeleted", isDeleted);
    d.set("orderIndex", orderIndex);
    d.set("color", color);
    d.set("data", data);
    d.set("editedByUser", editedByUser);
    d.set("regeneratedTime", regeneratedTime);
    d.set("exercises", std::move(entries));
    writeTo(d, kSpareRange);
    return d;
}

std::shared_ptr<VeskWorkoutModel> VeskWorkoutModel::initWithDic(const platform::Value& dic) {
    if (!dic.isDict()) return nullptr;
    auto plan = std::make_shared<VeskWorkoutModel>();
    plan->workoutId = dic["workoutId"].integerValue();
    plan->day = dic["day"].integerValue();
    plan->title_ = veskOptionalText(dic["title"]);
    plan->updateTime = dic["updateTime"].integerValue();
    plan->orderTime = dic["orderTime"].integerValue();
    plan->isDeleted = dic["isDeleted"].boolValue();
    plan->orderIndex = dic["orderIndex"].integerValue();
    plan->color = dic["color"].integerValue();
    plan->data = veskOptionalText(dic["data"]).value_or("");
    plan->editedByUser = dic["editedByUser"].boolValue();
    plan->regeneratedTime = dic["regeneratedTime"].integerValue();
    if (const platform::Array* list = dic["exercises"].asArray()) {
        Exercises entries;
        for (const auto& e : *list) {
            if (auto entry = VeskActionModel::initWithDic(e)) entries.push_back(std::move(entry));
        }
        plan->exercises_ = std::move(entries);
    }
    plan->readFrom(veskDictOf(dic), kSpareRange);
    return plan;
}

bool VeskWorkoutModel::isEqual(const platform::Object& other) const {
    auto o = dynamic_cast<const VeskWorkoutModel*>(&other);
    if (!o) return platform::same(*this, other);
    if (workoutId != o->workoutId || day != o->day || title() != o->title() || updateTime != o->updateTime ||
        orderTime != o->orderTime || isDeleted != o->isDeleted || orderIndex != o->orderIndex || color != o->color ||
        data != o->data || editedByUser != o->editedByUser || regeneratedTime != o->regeneratedTime ||
        static_cast<const VeskSpareFields&>(*this) != static_cast<const VeskSpareFields&>(*o)) {
        return false;
    }
    const auto& mine = exercises();
    const auto& theirs = o->exercises();
    if (mine.size() != theirs.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!mine[i]->isEqual(*theirs[i])) return false;
    }
    return true;
}

size_t VeskWorkoutModel::hash() const {
    std::hash<std::string> text;
    size_t h = static_cast<size_t>(workoutId) ^ static_cast<size_t>(day) ^ text(title().value_or("")) ^
               static_cast<size_t>(updateTime) ^ static_cast<size_t>(orderTime) ^ static_cast<size_t>(isDeleted) ^
               static_cast<size_t>(orderIndex) ^ static_cast<size_t>(color) ^ text(data) ^
               static_cast<size_t>(editedByUser) ^ static_cast<size_t>(regeneratedTime);
    for (const auto& e : exercises()) h ^= e->hash();
    for (int n = 1; n <= 5; ++n) h ^= static_cast<size_t>(longBak(n)) ^ text(stringBak(n).value_or(""));
    return h;
}
