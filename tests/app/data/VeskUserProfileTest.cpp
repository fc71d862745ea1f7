#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

namespace fs = std::filesystem;
using DM = VeskDataManager;

class VeskUserProfileTest : public VeskDataFixture {
protected:
    void SetUp() override {
        writeEmptyProfile();
        platform::Clock::install(clock_);
    }
    void TearDown() override { platform::Clock::install(nullptr); }

    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }
    static int64_t rows() { return db().count<VeskUserDataModel>(); }
    static platform::Dict jsonOf(const VeskUserDataModel& user) { return platform::ObjectMapper::toDict(user); }
    static VeskUserDataModel stored() {
        auto row = db().searchSingle<VeskUserDataModel>("rowid=1");
        EXPECT_TRUE(row);
        return row ? *row : VeskUserDataModel{};
    }
    // Stores a row made from a JSON form.
    static void storeJson(const platform::Dict& json) {
        auto user = platform::ObjectMapper::fromDict<VeskUserDataModel>(json);
        ASSERT_TRUE(DM::updateUseInfo(user));
    }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

TEST_F(VeskUserProfileTest, AnEmptyTableReadsThePackagedProfileAndStaysEmpty) {
    auto first = DM::getUser();
    auto second = DM::getUser();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(rows(), 0);

    // Every field has its object but the five whose setters make one.
    const std::set<std::string> madeBySetters = {"benchmarkInfo", "equipmentsInfo", "fistGuideSettingsInfo",
                                                 "firstWeek", "soundMuteInfo"};
    platform::Dict json = jsonOf(*first);
    for (const auto& f : VeskUserDataModel::fields().fields()) {
        if (!f.inJson || madeBySetters.count(f.key)) continue;
        ASSERT_TRUE(json.find(f.key)) << f.key;
        const platform::Value& object = json[f.key];
        if (object.isDict()) {
            EXPECT_EQ(object["updateTime"], 0) << f.key;
        }
    }

    // The questionnaire's "no answer" starting points; kilograms and centimetres.
    EXPECT_EQ(DM::getUserSelectGoal(), -1);
    EXPECT_EQ(DM::getUserGender(), 0);
    EXPECT_FALSE(DM::hasGuideComplete());
    EXPECT_TRUE(DM::isNewUser());
    EXPECT_TRUE(DM::getUserIsUsingDefaultEquipment());
    EXPECT_EQ(DM::getUserWeightUnit(), 1);
    EXPECT_EQ(DM::getUserHeightUnit(), 0u);
    EXPECT_EQ(DM::getGlobalRestSeconds(), 60);
    EXPECT_EQ(DM::getFirstDayOfWeek(), 1);
    EXPECT_TRUE(DM::getUserSoundEffect());
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty());
    EXPECT_TRUE(DM::getUserExtraGoals().isNull());
    EXPECT_EQ(rows(), 0);
}

// ---- Every setter: one row, found by "rowid=1", and only its own fields stamped.

struct SetterCase {
    const char* name;
    std::function<void()> set;
    // The JSON keys whose objects change; their update time becomes now.
    std::set<std::string> changed;
};

class VeskUserProfileSetterTest : public VeskUserProfileTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(VeskUserProfileSetterTest, WritesOneRowAndStampsOnlyItsFields) {
    const SetterCase& c = GetParam();
    // Twice: the first save creates the row, the second replaces it.
    for (int round = 0; round < 2; ++round) {
        clock_->advance(60);
        platform::Dict before = jsonOf(*DM::getUser());
        c.set();
        ASSERT_EQ(rows(), 1);
        platform::Dict after = jsonOf(stored());
        EXPECT_EQ(*DM::getUser(), stored());
        for (const auto& [key, value] : after) {
            if (c.changed.count(key)) {
                EXPECT_EQ(value["updateTime"], clock_->wallNowMs()) << key;
            } else {
                EXPECT_EQ(value, before[key]) << key;
            }
        }
        for (const auto& key : c.changed) EXPECT_TRUE(after.find(key)) << key;
    }
}

const platform::Array kList{1, 3};

INSTANTIATE_TEST_SUITE_P(
    Setters, VeskUserProfileSetterTest,
    ::testing::Values(
        SetterCase{"genderAnswered", [] { DM::setHasGuiderUserGender(); }, {"hasGuideGenderInfo"}},
        SetterCase{"guideComplete", [] { DM::setHasGuideComplete(); }, {"hasGuideCompleteInfo"}},
        SetterCase{"loggerGuide", [] { DM::setHasShowLoggerGuide(); }, {"hasShowLoggerGuideInfo"}},
        SetterCase{"newUser", [] { DM::setIsNewUser(false); }, {"isNewUserInfo"}},
        SetterCase{"goal", [] { DM::setUserSelectGoal(2); }, {"userGuideGoalInfo"}},
        SetterCase{"benchmark", [] { DM::setUserSelectBenchmark(1); }, {"benchmarkInfo"}},
        SetterCase{"liftWeight", [] { DM::setUserLiftWeigth(135.5); }, {"liftingWeightInfo"}},
        SetterCase{"liftReps", [] { DM::setUserLiftReps(5); }, {"repsInOnSetInfo"}},
        SetterCase{"targetWeight", [] { DM::setUserTargetWeight(150); }, {"weightGoalInfo"}},
        SetterCase{"height", [] { DM::setUserHeight(181.5); }, {"heightInfo"}},
        SetterCase{"bodyParts",
                   [] { DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(4)}); },
                   {"userGuidePartListInfo"}},
        SetterCase{"equipmentType", [] { DM::setUserEquipmentType(2); }, {"equipmentType"}},
        SetterCase{
            "defaultEquipment", [] { DM::setUserUserEquipmentWithIsDefault(false); }, {"isDefaultEquipmentsInfo"}},
        SetterCase{"settingTime", [] { DM::setUserUpdateSettingTime(1700000000000); }, {"updateSettingTimeInfo"}},
        SetterCase{"firstGuide", [] { DM::saveFirstGuideSetting(); }, {"fistGuideSettingsInfo"}},
        SetterCase{"currentBodyFat", [] { DM::setUserCurrentBodyFat(3); }, {"currentBodyFat"}},
        SetterCase{"targetBodyFat", [] { DM::setUserTargetBodyFat(2); }, {"targetBodyFat"}},
        SetterCase{"name", [] { DM::setUserName("Ada"); }, {"name"}},
        SetterCase{"age", [] { DM::setUserAge(31); }, {"age"}},
        SetterCase{"duration", [] { DM::setUserExerciseDuration(2); }, {"exerciseDuration"}},
        SetterCase{"frequence", [] { DM::setUserExerciseFrequence(4); }, {"frequence"}},
        SetterCase{"extraGoals", [] { DM::setUserExtraGoals(kList); }, {"extraGoal"}},
        SetterCase{"issues", [] { DM::setUserIssues(kList); }, {"issue"}},
        SetterCase{"bodyBuild", [] { DM::setUserBodyBuildTypes(kList); }, {"bodyBuildPart"}},
        SetterCase{"restEnabled", [] { DM::setGlobalRestTimeEnable(true); }, {"overAllRestTimeEnableInfo"}},
        SetterCase{"restSeconds", [] { DM::setGlobalRestSeconds(90); }, {"overAllRestTimeInfo"}},
        SetterCase{"firstDay", [] { DM::setFirstDayOfWeek(2); }, {"firstWeek"}},
        SetterCase{"sound", [] { DM::setUserSoundEffect(false); }, {"soundMuteInfo"}},
        SetterCase{"weightUnit", [] { DM::setUserWeightUnit(0); }, {"weightUnit", "heightUnit"}},
        SetterCase{"heightUnit", [] { DM::setUserHeightUnit(3); }, {"weightUnit", "heightUnit"}},
        // The packaged profile has no birth-date object (the field is outside the JSON form): the row is
        // saved unchanged.
        SetterCase{"birthDate", [] { DM::setUserBirthDate("1990-01-01"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskUserProfileTest, SettersStoreTheirValues) {
    DM::setUserSelectGoal(2);
    DM::setUserSelectBenchmark(2);
    DM::setUserLiftReps(8);
    DM::setUserName("Ada");
    DM::setUserAge(31);
    DM::setGlobalRestTimeEnable(true);
    DM::setGlobalRestSeconds(90);
    DM::setUserUpdateSettingTime(1700000000123);
    DM::setIsNewUser(false);
    EXPECT_EQ(DM::getUserSelectGoal(), 2);
    EXPECT_EQ(DM::getUserSelectBenchmark(), 2);
    EXPECT_EQ(DM::getUserLiftReps(), 8);
    EXPECT_EQ(DM::getUserName(), "Ada");
    EXPECT_EQ(DM::getUserAge(), 31);
    EXPECT_TRUE(DM::isGlobalRestTimeEnable());
    EXPECT_EQ(DM::getGlobalRestSeconds(), 90);
    EXPECT_EQ(DM::getUserUpdateSettingTime(), 1700000000123);
    EXPECT_FALSE(DM::isNewUser());

    VeskUserBenchmarkInfoModel kept{1, 42};
    DM::updateUserSelectBenchmark(kept);
    EXPECT_EQ(stored().benchmarkInfo, kept);
}

TEST_F(VeskUserProfileTest, UnitsArePairedBothWays) {
    struct Case {
        std::function<void()> set;
        int64_t weightUnit;
        uint64_t heightUnit;
    };
    const Case cases[] = {
        {[] { DM::setUserWeightUnit(0); }, 0, 3}, {[] { DM::setUserWeightUnit(1); }, 1, 0},
        {[] { DM::setUserHeightUnit(3); }, 0, 3}, {[] { DM::setUserHeightUnit(0); }, 1, 0},
        {[] { DM::setUserWeightUnit(7); }, 7, 3},
    };
    for (const auto& c : cases) {
        clock_->advance(1);
        c.set();
        EXPECT_EQ(DM::getUserWeightUnit(), c.weightUnit);
        EXPECT_EQ(DM::getUserHeightUnit(), c.heightUnit);
        auto row = stored();
        ASSERT_TRUE(row.weightUnit && row.heightUnit);
        EXPECT_EQ(row.weightUnit->updateTime, clock_->wallNowMs());
        EXPECT_EQ(row.heightUnit->updateTime, row.weightUnit->updateTime);
    }
}

TEST_F(VeskUserProfileTest, GenderReadsZeroUntilAnswered) {
    platform::Dict json = jsonOf(*DM::getUser());
    json.set("genderInfo", platform::Dict{{"value", 1}, {"updateTime", 5}});
    storeJson(json);
    EXPECT_EQ(DM::getUserGender(), 0);
    EXPECT_EQ(DM::defaultHeight(), 0);
    EXPECT_EQ(DM::defaultWeight(), 0);

    // 0 is the gender read now: nothing changes.
    DM::updateUserGender(0);
    EXPECT_EQ(stored().genderInfo->updateTime, 5);

    // Answering 1 stores it and the answered flag in the same save.
    DM::updateUserGender(1);
    auto row = stored();
    EXPECT_EQ(row.genderInfo->value, 1);
    EXPECT_TRUE(row.hasGuideGenderInfo->value);
    EXPECT_EQ(row.genderInfo->updateTime, clock_->wallNowMs());
    EXPECT_EQ(row.hasGuideGenderInfo->updateTime, clock_->wallNowMs());
    EXPECT_EQ(DM::getUserGender(), 1);
    EXPECT_EQ(DM::defaultHeight(), 175);
    EXPECT_EQ(DM::defaultWeight(), 165);
    EXPECT_EQ(row.defaultHeight(), 175);
    EXPECT_EQ(row.defaultWeight(), 75);

    // Answered once, a change stamps the gender only.
    clock_->advance(10);
    DM::updateUserGender(2);
    row = stored();
    EXPECT_EQ(row.genderInfo->updateTime, clock_->wallNowMs());
    EXPECT_LT(row.hasGuideGenderInfo->updateTime, clock_->wallNowMs());
    EXPECT_EQ(DM::defaultHeight(), 165);
    EXPECT_EQ(DM::defaultWeight(), 143);
}

TEST_F(VeskUserProfileTest, GenderChoiceBeforeAnyRowCreatesItOnlyWhenItChanges) {
    DM::updateUserGender(0);
    EXPECT_EQ(rows(), 0);
    platform::Dict before = jsonOf(*DM::getUser());
    DM::updateUserGender(2);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(DM::getUserGender(), 2);
    EXPECT_TRUE(DM::hasGuideUserGender());
    // Only the gender and its answered flag changed.
    platform::Dict after = jsonOf(stored());
    after.set("genderInfo", before["genderInfo"]);
    after.set("hasGuideGenderInfo", before["hasGuideGenderInfo"]);
    EXPECT_EQ(after, before);
}

TEST_F(VeskUserProfileTest, MissingFieldObjectsReadAsTheirDefaults) {
    VeskUserDataModel bare;
    ASSERT_TRUE(DM::updateUseInfo(bare));
    EXPECT_EQ(DM::getUserGender(), 0);
    EXPECT_EQ(DM::getUserSelectGoal(), 0);
    EXPECT_EQ(DM::getUserWeightUnit(), 0);  // pounds
    EXPECT_EQ(DM::getUserHeightUnit(), 0u);
    EXPECT_EQ(DM::getUserLiftWeight(), 0);
    EXPECT_EQ(DM::getUserName(), "");
    EXPECT_FALSE(DM::hasGuideComplete());
    EXPECT_TRUE(DM::getUserSoundEffect());
    EXPECT_EQ(DM::getFirstDayOfWeek(), 1);
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty());
    EXPECT_TRUE(DM::getUserIssues().isNull());
    EXPECT_EQ(DM::getUserFirstSelectGender(), 2);
    EXPECT_EQ(DM::getUserFirstSelectRM(), 0);

    // In place: nothing to change. Created when missing: the object is made. New object: always put in.
    DM::setUserSelectGoal(2);
    DM::setUserWeightUnit(1);
    DM::setHasGuideComplete();
    DM::setFirstDayOfWeek(7);
    DM::setUserSoundEffect(true);
    DM::setUserSelectBenchmark(2);
    auto row = stored();
    EXPECT_FALSE(row.userGuideGoalInfo);
    EXPECT_FALSE(row.weightUnit);
    EXPECT_FALSE(row.heightUnit);
    EXPECT_FALSE(row.hasGuideCompleteInfo);
    ASSERT_TRUE(row.firstWeek && row.soundMuteInfo && row.benchmarkInfo);
    EXPECT_EQ(DM::getFirstDayOfWeek(), 7);
    EXPECT_FALSE(row.soundMuteInfo->value);
    EXPECT_EQ(DM::getUserSelectBenchmark(), 2);
    EXPECT_EQ(rows(), 1);
}

TEST_F(VeskUserProfileTest, RowsWithoutRowOneReadAsNoUser) {
    VeskUserDataModel other;
    other.rowid = 5;
    ASSERT_TRUE(db().save(other));
    EXPECT_EQ(DM::getUser(), nullptr);
    EXPECT_EQ(DM::getUserWeightUnit(), 0);
    EXPECT_TRUE(DM::getUserSoundEffect());
    DM::setUserSoundEffect(false);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(DM::getUserSoundEffect());
}

TEST_F(VeskUserProfileTest, AModelReadBeforeTheRowExistedReplacesRowOne) {
    auto early = DM::getUser();
    DM::setUserName("Ada");
    early->age->value = 40;
    ASSERT_TRUE(DM::updateUseInfo(*early));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(DM::getUserAge(), 40);
}

TEST_F(VeskUserProfileTest, FirstDayOfWeekReadsBelowTwoAsSunday) {
    EXPECT_EQ(DM::getFirstDayOfWeek(), 1);  // absent in the packaged profile
    const std::pair<int64_t, int64_t> cases[] = {{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {7, 7}};
    for (auto [stored, read] : cases) {
        DM::setFirstDayOfWeek(stored);
        EXPECT_EQ(DM::getFirstDayOfWeek(), read) << stored;
    }
}

TEST_F(VeskUserProfileTest, SoundIsStoredInverted) {
    DM::setUserSoundEffect(false);
    EXPECT_TRUE(stored().soundMuteInfo->value);
    EXPECT_FALSE(DM::getUserSoundEffect());
    DM::setUserSoundEffect(true);
    EXPECT_FALSE(stored().soundMuteInfo->value);
    EXPECT_TRUE(DM::getUserSoundEffect());
}

TEST_F(VeskUserProfileTest, WeightsAndHeightReadThroughSinglePrecision) {
    DM::setUserLiftWeigth(66.1386786555);
    DM::setUserTargetWeight(150.3);
    DM::setUserHeight(180.34);
    EXPECT_EQ(stored().liftingWeightInfo->value.doubleValue(), 66.1386786555);  // stored whole
    EXPECT_EQ(DM::getUserLiftWeight(), static_cast<double>(66.1386786555f));
    EXPECT_NE(DM::getUserLiftWeight(), 66.1386786555);
    EXPECT_EQ(DM::getUserTargetWeight(), static_cast<double>(150.3f));
    EXPECT_EQ(DM::getUserHeight(), static_cast<double>(180.34f));
}

TEST_F(VeskUserProfileTest, TheQuestionnaireSnapshotKeepsGoalGenderAndOneRepMax) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(2);
    DM::setUserLiftWeigth(100);
    DM::setUserLiftReps(5);
    DM::saveFirstGuideSetting();
    // Later answers do not change the snapshot.
    DM::setUserSelectGoal(0);
    DM::updateUserGender(2);

    auto snapshot = stored().firstGuideSettingsInfo;
    ASSERT_TRUE(snapshot);
    auto text = platform::Json::dictFromText(snapshot->value.value_or(""));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->keys(), (std::vector<std::string>{"goal", "isMan", "rm"}));
    EXPECT_EQ(DM::getUserFirstSelectGoal(), 2);
    EXPECT_EQ(DM::getUserFirstSelectGender(), 1);
    EXPECT_DOUBLE_EQ(DM::getUserFirstSelectRM(), 100.0 * 5 / 30 + 100);
    EXPECT_EQ(DM::getRMWithLiftWeight(135, 1), 135);
    EXPECT_EQ(DM::getRMWithLiftWeight(135, 10), 180);
    EXPECT_EQ(DM::getRMWithLiftWeight(100, 0), 100);
}

TEST_F(VeskUserProfileTest, BodyPartsAreKeptAsTheirNumbersInOrder) {
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(20), VeskUserBodyPartModel::initWithPart(3),
                                VeskUserBodyPartModel::initWithPart(7)});
    EXPECT_EQ(stored().userGuidePartListInfo->value, "20,3,7");
    DM::updateUserGender(1);
    auto parts = DM::getUserSelectBodyParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].part, 20);
    EXPECT_EQ(parts[1].part, 3);
    EXPECT_EQ(parts[2].workoutType, 110);  // leg, read with the stored gender
    EXPECT_EQ(parts[1].backIconName, "img_man_back");

    // Unchecked numbers are kept as they come.
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(42)});
    ASSERT_EQ(DM::getUserSelectBodyParts().size(), 1u);
    EXPECT_EQ(DM::getUserSelectBodyParts()[0].partProperty, -10);
    DM::setUserSelectBodyParts({});
    EXPECT_EQ(stored().userGuidePartListInfo->value, "");
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty());
}

TEST_F(VeskUserProfileTest, QuestionnaireListsAreJsonText) {
    DM::setUserExtraGoals(platform::Array{2, 5});
    EXPECT_EQ(stored().extraGoal->value, "[2,5]");
    EXPECT_EQ(DM::getUserExtraGoals(), (platform::Array{2, 5}));

    // What is no JSON list or object is refused and the field kept.
    DM::setUserExtraGoals(platform::Value(3));
    DM::setUserExtraGoals(platform::Value(platform::Data::fromString("x")));
    EXPECT_EQ(DM::getUserExtraGoals(), (platform::Array{2, 5}));

    platform::Dict json = jsonOf(stored());
    json.set("issue", platform::Dict{{"value", "[1,"}, {"updateTime", 0}});
    storeJson(json);
    EXPECT_TRUE(DM::getUserIssues().isNull());
    EXPECT_TRUE(DM::getUserBodyBuildTypes().isNull());  // ""
}

TEST_F(VeskUserProfileTest, TheJsonFormRenamesTheSnapshotAndLeavesOutTheBirthDate) {
    DM::updateUserGender(1);
    DM::saveFirstGuideSetting();
    // A row that has a birth date (from an older store) keeps it in the table, never in the JSON form.
    auto user = *DM::getUser();
    user.birthDate = VeskUserDataValueStringModel{"1990-01-01", 7};
    ASSERT_TRUE(DM::updateUseInfo(user));
    EXPECT_EQ(DM::getUserBirthDate(), "1990-01-01");

    platform::Dict json = jsonOf(stored());
    EXPECT_TRUE(json.find("fistGuideSettingsInfo"));
    EXPECT_FALSE(json.find("firstGuideSettingsInfo"));
    EXPECT_FALSE(json.find("birthDate"));

    auto back = platform::ObjectMapper::fromJsonText<VeskUserDataModel>(platform::Json::toText(json));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->firstGuideSettingsInfo, stored().firstGuideSettingsInfo);
    EXPECT_FALSE(back->birthDate);
    back->birthDate = user.birthDate;
    back->rowid = 1;
    EXPECT_EQ(*back, stored());
}

TEST_F(VeskUserProfileTest, EveryKindOfValueSurvivesTheStore) {
    VeskUserDataModel user = *DM::getUser();
    user.heightInfo->value = 181.25;
    user.overAllRestTimeInfo->value = 90;
    user.name->value.reset();
    user.heightUnit->value = 3;
    user.userGuideGoalInfo->value = -1;
    user.firstWeek = VeskUserDataValueNumberModel{3, 7};
    user.weightInfos = {{1705276800000, 1705309200000, 165.5}, {1705363200000, 1705395600000, 164}};
    user.recentExerciseList = {{10015, 1705309200000}, {10112, 1705300000000}};
    ASSERT_TRUE(DM::updateUseInfo(user));
    VeskUserDataModel back = stored();
    EXPECT_EQ(back, user);
    EXPECT_TRUE(back.heightInfo->value.isDouble());
    EXPECT_TRUE(back.overAllRestTimeInfo->value.isInteger());
    EXPECT_TRUE(back.name);
    EXPECT_FALSE(back.name->value);
    EXPECT_FALSE(back.benchmarkInfo);
}

TEST_F(VeskUserProfileTest, AMissingOrBrokenPackagedProfileGivesNoUser) {
    auto sink = platform::MemoryLogSink::attach();
    for (const char* content : {"", "{\"genderInfo\": "}) {
        fs::remove(bundle() / "user_info_empty.json");
        if (*content) {
            ASSERT_TRUE(platform::FileManager::writeText((bundle() / "user_info_empty.json").string(), content));
        }
        EXPECT_EQ(DM::getUser(), nullptr);
        EXPECT_EQ(DM::getUserWeightUnit(), 0);
        DM::setUserName("Ada");
        EXPECT_EQ(rows(), 0);
    }
    sink->detach();
    EXPECT_TRUE(sink->contains("empty profile", platform::LogLevel::Error));
}

#ifndef NDEBUG
TEST_F(VeskUserProfileTest, SettersOffTheMainThreadAreCaught) {
    EXPECT_DEATH(std::thread([] { DM::setUserName("Ada"); }).join(), "main thread");
}
#endif

}  // namespace
