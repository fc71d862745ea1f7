// The user row and its values, one operation per field.
//
// Getters read an in-memory copy of the stored row, without a query per call. The copy is replaced by every
// save through updateUseInfo and is good while the store has run no other write since (any other write, a
// dropped table, a rolled-back transaction or a restore makes the next read ask the database again), so a
// value read right after a save or a restore is the stored one. Setters are a read-modify-write
// of the whole row without a lock; keeping them all on the main thread is what keeps two changes from
// overwriting each other.
#include <cassert>
#include <string>
#include <vector>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskUserProfileTables.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextSearch.h"

namespace {

using M = VeskUserDataModel;
using Number = std::optional<VeskUserDataValueNumberModel>;
using Text = std::optional<VeskUserDataValueStringModel>;

// The packaged empty profile, parsed afresh on every call.
std::shared_ptr<M> packagedEmptyUser() {
    // Each step runs only if the one before gave a result, so a missing path, an unreadable file
    // and bad JSON all end in the one check below. The parser's message is filled only in the last
    // case, which is why the log adds it conditionally.
    auto path = platform::Bundle::main()->pathForResource("user_info_empty", "json");
    std::optional<std::string> text = path ? platform::FileManager::readText(*path) : std::nullopt;
    std::string error;
    auto dict = text ? platform::Json::dictFromText(*text, &error) : std::nullopt;
    if (!dict) {
        platform::Log::error("VeskDataManager: no usable empty profile at " + path.value_or("(none in the package)") +
                             (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    // The model is handed out fresh and is not kept as the stored copy. Until a first save creates
    // the row, each read parses the packaged file again.
    return std::make_shared<M>(platform::ObjectMapper::fromDict<M>(*dict));
}

// fn of the row, or fallback when there is none.
template <class F, class R = std::invoke_result_t<F, const M&>>
R read(F&& fn, R fallback = R{}) {
    // The local shared pointer keeps the row alive while fn runs, even if another thread replaces
    // the stored copy meanwhile. The fallback is used only when there is no row at all; a row that
    // lacks one field is handled inside fn.
    auto user = VeskDataManager::storedUser();
    return user ? fn(*user) : fallback;
}

// A missing object and a stored false give the same answer, so callers cannot tell "never written"
// from "no".
template <class X>
bool flag(const std::optional<X>& field) {
    return field && field->value;
}
// Missing reads as 0, the same as a stored 0.
int64_t integer(const Number& field) { return field ? field->value.integerValue() : 0; }
// A stored double read back through single precision.
double single(const Number& field) { return field ? static_cast<double>(field->value.floatValue()) : 0; }
// Two levels can be absent, the field's object and the text within it; both read as "".
std::string text(const Text& field) { return field && field->value ? *field->value : std::string(); }
// The parsed JSON text of a list; null when empty or not JSON.
platform::Value json(const Text& field) {
    // Absent and empty text return before parsing, so they yield the same null value as text that
    // does not parse.
    if (!field || !field->value || field->value->empty()) return {};
    auto parsed = platform::Json::parse(*field->value);
    return parsed ? *parsed : platform::Value();
}
// The gender value counts only once the guide flag is true. A row with value 1 and the flag still
// false reads as 0, unanswered, and everything built on this (default height and weight, body part
// models) sees 0 as well.
int64_t answeredGender(const M& u) { return flag(u.hasGuideGenderInfo) && u.genderInfo ? u.genderInfo->value : 0; }

using vesk_data::now;

// Only an assert: a build with NDEBUG drops the check, so callers have to keep to the main thread
// themselves.
void assertMainThread() {
    assert(platform::RunLoop::isMainThread() && "profile values are written on the main thread");
}

// The three setter shapes. Each reads the row, lets change edit it and saves it; with no row, nothing.
template <class Change>
void change(Change&& edit) {
    assertMainThread();
    // getUser hands out a private copy, so readers keep seeing the old values until updateUseInfo
    // publishes the edited row. The save follows even when edit changed nothing.
    auto user = VeskDataManager::getUser();
    if (!user) return;
    edit(*user);
    VeskDataManager::updateUseInfo(*user);
}

// In place: the field's object takes the value and now; a row without the object is saved unchanged.
template <class X, class V>
void setInPlace(std::optional<X> M::*field, V value) {
    // The value can be moved inside the lambda because change runs it at most once, before this
    // call returns. Capturing by reference is fine for the same reason.
    change([&](M& u) {
        if (auto& object = u.*field) {
            object->value = std::move(value);
            object->updateTime = now();
        }
    });
}

// Created when missing: as in place, after making the object when the row has none.
template <class X, class V>
void setCreatingWhenMissing(std::optional<X> M::*field, V value) {
    change([&](M& u) {
        // The reference is to the optional itself, so emplace fills the row's own field and the
        // two assignments below land in it.
        auto& object = u.*field;
        if (!object) object.emplace();
        object->value = std::move(value);
        object->updateTime = now();
    });
}

// New object: replaces the field's object by the one given.
template <class X>
void setNewObject(std::optional<X> M::*field, X object) {
    // Works on a row that has no such object yet, unlike setInPlace. No time is stamped here: the
    // given object brings its own updateTime.
    change([&](M& u) { u.*field = std::move(object); });
}

// Stores a list as JSON text that the json reader above turns back into a value. The text is made
// before the row is touched, so a value that cannot be written costs no save and leaves the
// earlier answer. A row without the field's object stays without it, since the write goes through
// setInPlace.
void setJsonText(Text M::*field, const platform::Value& list, const char* what) {
    auto text = platform::Json::isValidObject(list) ? platform::Json::write(list) : std::nullopt;
    if (!text) {
        platform::Log::error(std::string("VeskDataManager: ") + what + " is no JSON list or object; kept as it was");
        return;
    }
    setInPlace(field, std::optional<std::string>(std::move(*text)));
}

// "13,71": numbers joined by ",", no trailing comma; "" for none.
template <class List, class NumberOf>
std::string joined(const List& list, NumberOf number) {
    std::string out;
    for (const auto& item : list) {
        // An empty out marks the first item, because a written number is never empty text. For 13
        // and 71, out grows from "13" to "13," to "13,71".
        if (!out.empty()) out += ",";
        out += std::to_string(number(item));
    }
    return out;
}

// The pieces of a joined text; none for "".
std::vector<int64_t> pieces(const std::string& joinedText) {
    std::vector<int64_t> out;
    // Returning before the split keeps empty text from turning into a piece that would be read as
    // a number. This is what makes a saved empty list come back empty.
    if (joinedText.empty()) return out;
    for (const auto& piece : platform::text::split(joinedText, ","))
        out.push_back(platform::numbers::integerValue(piece));
    return out;
}

}  // namespace

// ---- The row

std::shared_ptr<const VeskUserDataModel> VeskDataManager::storedUser() {
    // Answers from the copy when it is current, otherwise from row 1 of the database, otherwise
    // from the packaged profile. The result is const and shared between readers; code that wants
    // to edit takes getUser instead.
    VeskDataManager& m = sharedInstance();
    platform::Database& db = m.globalHelper();
    // Read before the row: a write that slips in between leaves the copy marked as older than it is.
    const uint64_t writes = db.writeCount();
    {
        // The lock covers only the look at the copy and its count. It must be released before
        // setStoredUser below, which takes the same mutex.
        std::lock_guard lock(m.userMutex_);
        // Both conditions matter: a failed save stores a null copy together with the current
        // count, and that must not be returned as the row.
        if (m.user_ && m.userWrites_ == writes) return m.user_;
    }
    if (auto row = db.searchSingle<M>("rowid=1")) {
        auto user = std::make_shared<const M>(std::move(*row));
        setStoredUser(user, writes);
        return user;
    }
    // Row 1 was not read although the table holds rows. Null makes getters use their fallbacks and
    // setters do nothing, whereas the empty profile would let the next setter save blank values
    // over the user's data.
    if (db.count<M>() > 0) return nullptr;
    // Reached only with no rows counted. The first setter then edits this profile and saves it as
    // row 1, so the objects it contains decide which fields the in-place setters can write.
    return packagedEmptyUser();
}

// The copy and the write count it belongs to change under one lock, so a reader never pairs a new
// row with an old count or the reverse.
void VeskDataManager::setStoredUser(std::shared_ptr<const VeskUserDataModel> user, uint64_t writes) {
    VeskDataManager& m = sharedInstance();
    std::lock_guard lock(m.userMutex_);
    m.user_ = std::move(user);
    m.userWrites_ = writes;
}

// Returns a separate model that the caller may edit freely; the shared copy stays as it was.
// Nothing is stored until the model goes through updateUseInfo. Null when storedUser has no row to
// give.
std::shared_ptr<VeskUserDataModel> VeskDataManager::getUser() {
    auto stored = storedUser();
    return stored ? std::make_shared<M>(*stored) : nullptr;
}

bool VeskDataManager::updateUseInfo(VeskUserDataModel& user) {
    // Always row 1: a model read before the row existed (row id 0) must replace the row, not add a second one
    // that no read would ever find.
    user.rowid = 1;
    platform::Database& db = sharedInstance().globalHelper();
    bool saved = db.save(user);
    // A failed save leaves the stored row unknown: the next read asks the database.
    setStoredUser(saved ? std::make_shared<const M>(user) : nullptr, db.writeCount());
    return saved;
}

double VeskDataManager::defaultHeight() {
    // The gender is 0 until the question is answered, and the result is then 0 too: no default
    // rather than a guess.
    int64_t gender = getUserGender();
    return gender == 1 ? 175 : gender == 2 ? 165 : 0;
}

double VeskDataManager::defaultWeight() {
    int64_t gender = getUserGender();
    return gender == 1 ? 165 : gender == 2 ? 143 : 0;
}

// ---- Profile and questionnaire answers

bool dropUserProfileTables() {
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    // All tables go in one transaction, and the && chain stops at the first drop that fails, so
    // its false reaches the transaction as the result. The in-memory row needs no reset here,
    // because the drops count as writes and the next read asks the database.
    const bool dropped = db.transaction([&db] {
        return db.dropTable<VeskUserDataModel>() && db.dropTable<VeskUserGenderInfoModel>() &&
               db.dropTable<VeskUserDataValueBoolModel>() && db.dropTable<VeskUserDataValueNumberModel>() &&
               db.dropTable<VeskUserGoalInfoModel>() && db.dropTable<VeskUserEquipmentsInfoModel>() &&
               db.dropTable<VeskFirstGuideSettingInfoModel>() && db.dropTable<VeskFirstGuideSettingInfoItemModel>() &&
               db.dropTable<VeskUserWeightInfosModel>() && db.dropTable<VeskUserGuidePartListInfoModel>() &&
               db.dropTable<VeskUserWeightUnitModel>() && db.dropTable<VeskUserHeightUnitModel>() &&
               db.dropTable<VeskUserBenchmarkInfoModel>() && db.dropTable<VeskUserDataValueStringModel>() &&
               db.dropTable<VeskRecentExerciseModel>();
    });
    if (!dropped) platform::Log::error("VeskDataManager: the profile tables could not be dropped: " +
                                       platform::Database::lastError());
    return dropped;
}

// The raw stored value is not returned while the guide flag is false.
int64_t VeskDataManager::getUserGender() { return read(answeredGender); }

void VeskDataManager::updateUserGender(int64_t gender) {
    assertMainThread();
    auto user = getUser();
    // Compares with the answered gender, not the raw value. With 1 stored and the flag false, the
    // answered gender is 0, so choosing 1 still saves and sets the flag; choosing 1 again
    // afterwards returns without a write.
    if (!user || gender == answeredGender(*user)) return;
    // One stamp for both fields, so the value and its flag carry the same time when they change
    // together.
    int64_t stamp = now();
    if (user->genderInfo) {
        user->genderInfo->value = gender;
        user->genderInfo->updateTime = stamp;
    }
    // Touched only on the change from false to true. A flag that is already set keeps the time of
    // the first answer when the gender is changed later.
    if (!flag(user->hasGuideGenderInfo) && user->hasGuideGenderInfo) {
        user->hasGuideGenderInfo->value = true;
        user->hasGuideGenderInfo->updateTime = stamp;
    }
    updateUseInfo(*user);
}

bool VeskDataManager::hasGuideUserGender() {
    return read([](const M& u) { return flag(u.hasGuideGenderInfo); });
}
// Sets the flag alone. From then on getUserGender returns whatever value genderInfo already holds.
void VeskDataManager::setHasGuiderUserGender() { setInPlace(&M::hasGuideGenderInfo, true); }

bool VeskDataManager::hasGuideComplete() {
    return read([](const M& u) { return flag(u.hasGuideCompleteInfo); });
}
void VeskDataManager::setHasGuideComplete() { setInPlace(&M::hasGuideCompleteInfo, true); }

bool VeskDataManager::hasShowLoggerGuide() {
    return read([](const M& u) { return flag(u.hasShowLoggerGuideInfo); });
}
void VeskDataManager::setHasShowLoggerGuide() { setInPlace(&M::hasShowLoggerGuideInfo, true); }

bool VeskDataManager::isNewUser() {
    return read([](const M& u) { return flag(u.isNewUserInfo); });
}
void VeskDataManager::setIsNewUser(bool isNewUser) { setInPlace(&M::isNewUserInfo, isNewUser); }

int64_t VeskDataManager::getUserSelectGoal() {
    return read([](const M& u) { return u.userGuideGoalInfo ? u.userGuideGoalInfo->value : int64_t{0}; });
}
void VeskDataManager::setUserSelectGoal(int64_t goal) { setInPlace(&M::userGuideGoalInfo, goal); }

int64_t VeskDataManager::getUserSelectBenchmark() {
    return read([](const M& u) { return u.benchmarkInfo ? u.benchmarkInfo->value : int64_t{0}; });
}
void VeskDataManager::setUserSelectBenchmark(int64_t benchmark) {
    // Builds a complete object stamped with the current time, so the choice is kept even when the
    // row has no benchmark object, unlike the goal above.
    updateUserSelectBenchmark(VeskUserBenchmarkInfoModel{benchmark, now()});
}
// Keeps the updateTime that comes with the given object instead of stamping the current time.
void VeskDataManager::updateUserSelectBenchmark(const VeskUserBenchmarkInfoModel& benchmark) {
    setNewObject(&M::benchmarkInfo, benchmark);
}

double VeskDataManager::getUserLiftWeight() {
    // The trip through single precision shows in the digits: 132.3 comes back as about 132.300003.
    // Compare such values with a tolerance, not with ==.
    return read([](const M& u) { return single(u.liftingWeightInfo); });
}
void VeskDataManager::setUserLiftWeigth(double pounds) { setInPlace(&M::liftingWeightInfo, platform::Value(pounds)); }

int64_t VeskDataManager::getUserLiftReps() {
    return read([](const M& u) { return integer(u.repsInOnSetInfo); });
}
void VeskDataManager::setUserLiftReps(int64_t reps) { setInPlace(&M::repsInOnSetInfo, platform::Value(reps)); }

double VeskDataManager::getUserTargetWeight() {
    return read([](const M& u) { return single(u.weightGoalInfo); });
}
void VeskDataManager::setUserTargetWeight(double pounds) { setInPlace(&M::weightGoalInfo, platform::Value(pounds)); }

double VeskDataManager::getUserHeight() {
    return read([](const M& u) { return single(u.heightInfo); });
}
void VeskDataManager::setUserHeight(double centimetres) { setInPlace(&M::heightInfo, platform::Value(centimetres)); }

std::vector<VeskUserBodyPartModel> VeskDataManager::getUserSelectBodyParts() {
    return read([](const M& u) {
        std::vector<VeskUserBodyPartModel> parts;
        // The row stores part numbers only. The gender is applied on each read, so the same stored
        // "13,71" gives models for the new gender after it changes, and for 0 before it is
        // answered.
        int64_t gender = answeredGender(u);
        std::string stored = u.userGuidePartListInfo ? u.userGuidePartListInfo->value.value_or("") : "";
        for (int64_t part : pieces(stored)) parts.push_back(VeskUserBodyPartModel::initWithPart(part, gender));
        return parts;
    });
}
void VeskDataManager::setUserSelectBodyParts(const std::vector<VeskUserBodyPartModel>& parts) {
    // An empty selection is stored as "", which reads back as no parts.
    setInPlace(&M::userGuidePartListInfo,
               std::optional<std::string>(joined(parts, [](const VeskUserBodyPartModel& p) { return p.part; })));
}

int64_t VeskDataManager::getUserEquipmentType() {
    return read([](const M& u) { return integer(u.equipmentType); });
}
void VeskDataManager::setUserEquipmentType(int64_t type) { setInPlace(&M::equipmentType, platform::Value(type)); }

std::vector<VeskEquipmentModel> VeskDataManager::getUserSelectEquipments() {
    std::string stored = read([](const M& u) { return u.equipmentsInfo ? u.equipmentsInfo->value.value_or("") : ""; });
    std::vector<VeskEquipmentModel> chosen;
    // Returns before the equipment list is loaded, which nothing chosen would need.
    if (stored.empty()) return chosen;
    auto all = getAllEquipments();
    for (int64_t id : pieces(stored)) {
        for (const auto& item : all) {
            // The result follows the order of the stored ids, not of the full list. A stored id
            // without a matching item is left out silently.
            if (item.itemid == id) chosen.push_back(item);
        }
    }
    return chosen;
}
void VeskDataManager::setUserSelectEquipments(const std::vector<VeskEquipmentModel>& items) {
    // Only the item ids reach the row; the other item data is looked up again by
    // getUserSelectEquipments.
    updateUserSelectEquipment(
        VeskUserEquipmentsInfoModel{now(), joined(items, [](const VeskEquipmentModel& e) { return e.itemid; })});
}
void VeskDataManager::updateUserSelectEquipment(const VeskUserEquipmentsInfoModel& equipments) {
    setNewObject(&M::equipmentsInfo, equipments);
}
void VeskDataManager::setUserSelectEquipmentsWithType(int64_t type) {
    // 3 takes the full list and 2 the basic one. Any other type gives no ids, and the empty
    // selection is still saved, so it clears an earlier choice. The equipmentType field is not
    // changed here.
    std::vector<std::string> ids = type == 3 ? getFullEquipmentIds() : type == 2 ? getBasicEquipmentIds()
                                                                                 : std::vector<std::string>{};
    std::vector<VeskEquipmentModel> items(ids.size());
    // Only itemid is filled in, which is enough because the setter below reads nothing else from
    // these models.
    for (size_t i = 0; i < ids.size(); ++i) items[i].itemid = platform::numbers::integerValue(ids[i]);
    setUserSelectEquipments(items);
}
std::vector<std::string> VeskDataManager::getUserSelectEquipmentIds() {
    std::vector<std::string> ids;
    // Goes through the matched items rather than the stored text, so ids that no longer match an
    // item are missing here too.
    for (const auto& item : getUserSelectEquipments()) ids.push_back(std::to_string(item.itemid));
    return ids;
}

bool VeskDataManager::getUserIsUsingDefaultEquipment() {
    return read([](const M& u) { return flag(u.isDefaultEquipmentsInfo); });
}
void VeskDataManager::setUserUserEquipmentWithIsDefault(bool isDefault) {
    setInPlace(&M::isDefaultEquipmentsInfo, isDefault);
}

int64_t VeskDataManager::getUserUpdateSettingTime() {
    return read([](const M& u) { return integer(u.updateSettingTimeInfo); });
}
void VeskDataManager::setUserUpdateSettingTime(int64_t milliseconds) {
    // The given time becomes the value, while the object's own updateTime is stamped with the
    // moment of the call.
    setInPlace(&M::updateSettingTimeInfo, platform::Value(milliseconds));
}

void VeskDataManager::saveFirstGuideSetting() {
    // Copies the current answers into one JSON text, so later changes of goal, gender or lift do
    // not alter what the getUserFirstSelect methods return. The answers must therefore be saved
    // before this call, and a second call replaces the snapshot.
    change([](M& u) {
        VeskFirstGuideSettingInfoItemModel item;
        item.goal = u.userGuideGoalInfo ? u.userGuideGoalInfo->value : 0;
        // Uses the raw gender value without asking for the guide flag. Anything other than 1, a
        // missing value included, gives false.
        item.isMan = u.genderInfo && u.genderInfo->value == 1;
        // A missing weight or repetition count goes into the calculation as 0.
        item.rm = getRMWithLiftWeight(single(u.liftingWeightInfo), static_cast<double>(integer(u.repsInOnSetInfo)));
        VeskFirstGuideSettingInfoModel snapshot;
        snapshot.updateTime = now();
        snapshot.value = platform::ObjectMapper::toJsonText(item);
        u.firstGuideSettingsInfo = std::move(snapshot);
    });
}

namespace {
std::optional<VeskFirstGuideSettingInfoItemModel> snapshotOf(const M& u) {
    // Empty both when no snapshot was saved and when the saved one yields no model.
    return u.firstGuideSettingsInfo ? u.firstGuideSettingsInfo->valueModel() : std::nullopt;
}
}  // namespace

int64_t VeskDataManager::getUserFirstSelectGender() {
    return read([](const M& u) {
        auto item = snapshotOf(u);
        // A row without a snapshot gives 2, the same as a snapshot with isMan false. With no row
        // at all, the fallback of read gives 0.
        return item && item->isMan ? int64_t{1} : int64_t{2};
    });
}
double VeskDataManager::getUserFirstSelectRM() {
    return read([](const M& u) {
        auto item = snapshotOf(u);
        return item ? item->rm : 0.0;
    });
}
int64_t VeskDataManager::getUserFirstSelectGoal() {
    return read([](const M& u) {
        auto item = snapshotOf(u);
        return item ? item->goal : int64_t{0};
    });
}

std::string VeskDataManager::getUserBirthDate() {
    return read([](const M& u) { return text(u.birthDate); });
}
void VeskDataManager::setUserBirthDate(const std::string& birthDate) {
    // The text is stored as given, with no check of its format.
    setInPlace(&M::birthDate, std::optional<std::string>(birthDate));
}

int64_t VeskDataManager::getUserCurrentBodyFat() {
    return read([](const M& u) { return integer(u.currentBodyFat); });
}
void VeskDataManager::setUserCurrentBodyFat(int64_t answer) { setInPlace(&M::currentBodyFat, platform::Value(answer)); }

int64_t VeskDataManager::getUserTargetBodyFat() {
    return read([](const M& u) { return integer(u.targetBodyFat); });
}
void VeskDataManager::setUserTargetBodyFat(int64_t answer) { setInPlace(&M::targetBodyFat, platform::Value(answer)); }

std::string VeskDataManager::getUserName() {
    return read([](const M& u) { return text(u.name); });
}
void VeskDataManager::setUserName(const std::string& name) { setInPlace(&M::name, std::optional<std::string>(name)); }

int64_t VeskDataManager::getUserAge() {
    return read([](const M& u) { return integer(u.age); });
}
void VeskDataManager::setUserAge(int64_t age) { setInPlace(&M::age, platform::Value(age)); }

int64_t VeskDataManager::getUserExerciseTime() {
    return read([](const M& u) { return integer(u.exerciseDuration); });
}
void VeskDataManager::setUserExerciseDuration(int64_t answer) {
    setInPlace(&M::exerciseDuration, platform::Value(answer));
}

int64_t VeskDataManager::getUserExerciseFrequence() {
    return read([](const M& u) { return integer(u.frequence); });
}
void VeskDataManager::setUserExerciseFrequence(int64_t answer) { setInPlace(&M::frequence, platform::Value(answer)); }

platform::Value VeskDataManager::getUserExtraGoals() {
    // Parsed from the stored text on each call, so a caller that needs the list several times
    // should keep the result.
    return read([](const M& u) { return json(u.extraGoal); });
}
void VeskDataManager::setUserExtraGoals(const platform::Value& goals) {
    setJsonText(&M::extraGoal, goals, "extraGoal");
}

platform::Value VeskDataManager::getUserIssues() {
    return read([](const M& u) { return json(u.issue); });
}
void VeskDataManager::setUserIssues(const platform::Value& issues) { setJsonText(&M::issue, issues, "issue"); }

platform::Value VeskDataManager::getUserBodyBuildTypes() {
    return read([](const M& u) { return json(u.bodyBuildPart); });
}
void VeskDataManager::setUserBodyBuildTypes(const platform::Value& types) {
    setJsonText(&M::bodyBuildPart, types, "bodyBuildPart");
}

// ---- Settings

bool VeskDataManager::isGlobalRestTimeEnable() {
    return read([](const M& u) { return flag(u.overAllRestTimeEnableInfo); });
}
void VeskDataManager::setGlobalRestTimeEnable(bool enabled) { setInPlace(&M::overAllRestTimeEnableInfo, enabled); }

int64_t VeskDataManager::getGlobalRestSeconds() {
    return read([](const M& u) { return integer(u.overAllRestTimeInfo); });
}
void VeskDataManager::setGlobalRestSeconds(int64_t seconds) {
    setInPlace(&M::overAllRestTimeInfo, platform::Value(seconds));
}

int64_t VeskDataManager::getFirstDayOfWeek() {
    int64_t stored = read([](const M& u) { return integer(u.firstWeek); });
    // Missing reads as 0 and becomes 1, as does any stored value below 2; 2 and above are returned
    // unchanged, so 7 stays 7.
    return stored < 2 ? 1 : stored;
}
void VeskDataManager::setFirstDayOfWeek(int64_t weekday) {
    setCreatingWhenMissing(&M::firstWeek, platform::Value(weekday));
}

bool VeskDataManager::getUserSoundEffect() {
    // The row stores mute, the opposite of what is returned. A missing field or row therefore
    // means sound on.
    return !read([](const M& u) { return flag(u.soundMuteInfo); });
}
// The value is inverted to match the getter. Creating the object matters: on a row without it an
// in-place write would be lost, and sound could not be turned off.
void VeskDataManager::setUserSoundEffect(bool on) { setCreatingWhenMissing(&M::soundMuteInfo, !on); }

int64_t VeskDataManager::getUserWeightUnit() {
    return read([](const M& u) { return u.weightUnit ? u.weightUnit->value : int64_t{0}; });
}
void VeskDataManager::setUserWeightUnit(int64_t unit) {
    change([unit](M& u) {
        int64_t stamp = now();
        if (u.weightUnit) {
            u.weightUnit->value = unit;
            u.weightUnit->updateTime = stamp;
        }
        if (u.heightUnit) {
            // The height unit follows the weight unit: 1 pairs with 0, any other value with 3.
            // Both change in one save with one stamp, so no reader sees a mixed pair.
            u.heightUnit->value = unit == 1 ? 0 : 3;
            u.heightUnit->updateTime = stamp;
        }
    });
}

uint64_t VeskDataManager::getUserHeightUnit() {
    return read([](const M& u) { return u.heightUnit ? u.heightUnit->value : uint64_t{0}; });
}
// Goes through the weight unit so that the pair stays matched; this also changes the weight unit.
// 0 sets weight 1 and height 0, while any other value sets weight 0 and height 3, so passing 2
// reads back as 3.
void VeskDataManager::setUserHeightUnit(uint64_t unit) { setUserWeightUnit(unit == 0 ? 1 : 0); }
