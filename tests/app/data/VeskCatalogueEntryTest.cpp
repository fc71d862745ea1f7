/*
 * Checks how exercises from the packaged catalogue and from the user's own table become one kind
 * of entry, and what that entry reports about its sets, equipment, muscles and name. The fixture
 * writes the catalogue, equipment, ratio and string files plus four custom rows, and the tests
 * read them back through the data manager. An entry names its equipment by id only; texts and set
 * type come from looking up the other tables, so a missing item or ratio changes the answer.
 * Further tests cover text escapes, the muscle and body part lists, and the equipment list with
 * its built-in bodyweight item and the user's selection.
 */
#include <gtest/gtest.h>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Tool/VeskSpecialText.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/data/VeskMuscleModels.h"
#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/MemoryLogSink.h"
#include "tests/app/data/VeskDataFixture.h"


namespace {

using DM = VeskDataManager;

// The name key is "equipment_" plus the given key, so a string table has to use the same form for
// the item to show a proper name.
platform::Dict item(int64_t id, int64_t type, const std::string& key) {
    return platform::Dict{{"itemid", id}, {"itemvalue", key}, {"itemtype", type}, {"namekey", "equipment_" + key}};
}

// Equipment ids are passed as texts such as "24", whereas item() stores them as numbers. Every
// entry gets muscle 6 in both muscle lists, and the muscle text test depends on that repeat.
platform::Dict catalogueEntry(int64_t id, const std::string& name, const std::string& unit, platform::Array main,
                     const std::string& typeTag, platform::Array help = {}) {
    return platform::Dict{{"id", id},
                          {"name", name},
                          {"unit", unit},
                          {"levelid", "2"},
                          {"mainqicai", std::move(main)},
                          {"helpqicai", std::move(help)},
                          {"customfields", platform::Dict{{"type_tag", typeTag},
                                                          {"muscle_major", platform::Array{6}},
                                                          {"muscle_minor", platform::Array{3, 6}}}}};
}

// A catalogue with every kind of exercise, barbell (24) and dumbbell (13) as main equipment, a band (71) as
// helper equipment, and a ratio for type 5 only; the user is a man.
class VeskCatalogueEntryTest : public VeskDataFixture {
protected:
    // The files are in place before the manager is asked for anything. Gender is set after the
    // empty profile is written, because the ratios below are kept per gender. Type 9, used by
    // entry 20004, has no ratio row.
    void SetUp() override {
        writePackage({{"en",
                       {catalogueEntry(20001, "Plank", "s", {}, "5"), catalogueEntry(20002, "Weighted plank", "s", {"24"}, "5"),
                        catalogueEntry(20003, "Bench press", "", {"24"}, "5"), catalogueEntry(20004, "Band walk", "", {"24"}, "9"),
                        catalogueEntry(20005, "Farmer\\'s \\\"carry\\\"", "", {"24", "13"}, "5", {"13", "71", "999"})}}});
        writeEquipments({item(24, 1, "barbell"), item(13, 1, "dumbbell"), item(71, 2, "band"), item(26, 1, "rack")});
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}},
                    {platform::Dict{{"actionTypeTag", 5}, {"maleRatio", 0.8}, {"femaleRatio", 0.7}}});
        writeStrings("en", {{"equipment_barbell", "Barbell"},
                            {"equipment_dumbbell", "Dumbbell"},
                            {"equipment_band", "Band"},
                            {"bodyweight", "Bodyweight"},
                            {"chest", "chest"},
                            {"triceps", "TRICEPS"},
                            {"arm", "arm"}});
        setAppLanguage("en");
        writeEmptyProfile();
        DM::updateUserGender(1);
        // Bodyweight alone, barbell with bodyweight, barbell alone and a helper item alone. Ids 1
        // to 4 stay clear of the catalogue's 20001 onwards, so get() can find both kinds by id.
        // The first pair spells out its type and the others take it over.
        for (auto [id, equipment] : {std::pair{1, "-1"}, {2, "24,-1"}, {3, "24"}, {4, "71"}}) {
            VeskCustomExerciseModel custom;
            custom.ID = id;
            custom.exerciseName = "Custom";
            custom.equipment = equipment;
            custom.bodyPart = "4,1";
            ASSERT_TRUE(DM::sharedInstance().globalHelper().save(custom));
        }
    }
    // After a failed lookup the caller still gets a blank entry, so its arrow does not follow a
    // null pointer and the remaining checks can report.
    static std::shared_ptr<VeskActionDetailModel> get(int64_t id) {
        auto e = DM::sharedInstance().getActionDetailModelWithID(std::to_string(id));
        EXPECT_TRUE(e) << id;
        return e ? e : std::make_shared<VeskActionDetailModel>();
    }
};

struct CatalogueSetTypeCase {
    const char* name;
    int64_t id;
    int64_t expected;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class VeskCatalogueSetType : public VeskCatalogueEntryTest, public ::testing::WithParamInterface<CatalogueSetTypeCase> {};

// The rule through the real equipment list and ratio table.
TEST_P(VeskCatalogueSetType, ComesFromTheEquipmentListAndTheRatioTable) {
    // Two things decide: whether the entry is timed (unit "s") and whether it carries a weight. In
    // the catalogue a weight needs main equipment and a ratio for the type, so 20004 has a barbell
    // but counts repetitions only. Custom entry 2 loses its weight through the "-1" beside the
    // barbell, entry 4 because a band is only a helper item.
    EXPECT_EQ(get(GetParam().id)->actionSetType(), GetParam().expected);
}

// The case name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, and it has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskCatalogueSetType,
    ::testing::Values(CatalogueSetTypeCase{"TimedWithoutEquipment", 20001, VeskActionSetType::kTimeOnly},
                      CatalogueSetTypeCase{"TimedBarbell", 20002, VeskActionSetType::kWeightAndTime},
                      CatalogueSetTypeCase{"Barbell", 20003, VeskActionSetType::kWeightAndReps},
                      CatalogueSetTypeCase{"TypeWithoutRatio", 20004, VeskActionSetType::kRepsOnly},
                      CatalogueSetTypeCase{"CustomBodyweight", 1, VeskActionSetType::kRepsOnly},
                      CatalogueSetTypeCase{"CustomBarbellAndBodyweight", 2, VeskActionSetType::kRepsOnly},
                      CatalogueSetTypeCase{"CustomBarbell", 3, VeskActionSetType::kWeightAndReps},
                      CatalogueSetTypeCase{"CustomHelperOnly", 4, VeskActionSetType::kRepsOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskCatalogueEntryTest, WithoutAnAnsweredGenderNoTypeHasAWeight) {
    // Dropping the table undoes the gender that SetUp stored.
    ASSERT_TRUE(DM::sharedInstance().globalHelper().dropTable("user"));  // back to the packaged empty profile
    ASSERT_EQ(DM::getUserGender(), 0);
    // With gender 0 the ratio is 0 even for type 5, which has a row. Both barbell entries then
    // lose the weight half of their set type: 20003 falls back to repetitions, 20002 to time.
    EXPECT_EQ(DM::rmRatioWithActionTypeTag("5"), 0);
    EXPECT_EQ(get(20003)->actionSetType(), VeskActionSetType::kRepsOnly);
    EXPECT_EQ(get(20002)->actionSetType(), VeskActionSetType::kTimeOnly);
}

TEST_F(VeskCatalogueEntryTest, EquipmentFlagsComeFromTheEnglishEntry) {
    // An entry counts as self-weight when it has no main equipment; isTimesCount is true for the
    // entry whose unit is "s".
    EXPECT_TRUE(get(20001)->isSelfWeight());
    EXPECT_TRUE(get(20001)->isTimesCount());
    EXPECT_FALSE(get(20003)->isSelfWeight());
    EXPECT_FALSE(get(20003)->isTimesCount());
    EXPECT_TRUE(get(20003)->isContainBarBell());
    EXPECT_FALSE(get(20001)->isContainBarBell());
    EXPECT_TRUE(get(1)->isSelfWeight());  // "-1" leaves the custom entry without main equipment

    // An id that no catalogue holds gives no error: the entry reads as self-weight, counted in
    // repetitions, with empty texts. A true isSelfWeight() is therefore no proof that the exercise
    // exists.
    VeskActionDetailModel unknown;
    unknown.ID = 99999;
    EXPECT_TRUE(unknown.isSelfWeight());
    EXPECT_FALSE(unknown.isTimesCount());
    EXPECT_EQ(unknown.actionSetType(), VeskActionSetType::kRepsOnly);
    EXPECT_EQ(unknown.equipmentText(), "");
    EXPECT_EQ(unknown.muscleText(), "");
}

TEST_F(VeskCatalogueEntryTest, EquipmentTextListsMainThenNewHelperItemsAndSkipsUnknownIds) {
    // Main items 24 and 13 come first. Of the helpers, 13 is already listed, 71 is added and 999
    // has no item.
    EXPECT_EQ(get(20005)->equipmentText(), "Barbell, Dumbbell, Band");
    // The given order is kept, and "-1" resolves to the built-in bodyweight item.
    EXPECT_EQ(VeskActionDetailModel::equipmentShowTextWithIds({"999", "71", "-1"}), "Band, Bodyweight");
    EXPECT_EQ(VeskActionDetailModel::equipmentShowTextWithIds({"999"}), "");
}

// Primary [6] and secondary [3, 6]: the repeated chest is dropped, names capitalised.
TEST_F(VeskCatalogueEntryTest, MuscleTextDropsASecondaryMuscleAlreadyPrimary) {
    auto bench = get(20003);
    EXPECT_EQ(bench->muscleMajorNames(), (std::vector<std::string>{"Chest"}));
    // The list itself keeps the repeated Chest; only the joined text below drops it. Capitalising
    // also lowers the other letters, turning the table's "TRICEPS" into "Triceps".
    EXPECT_EQ(bench->muscleMinorNames(), (std::vector<std::string>{"Triceps", "Chest"}));
    EXPECT_EQ(bench->muscleText(), "Chest, Triceps");
}

TEST_F(VeskCatalogueEntryTest, CustomMuscleTextNamesTheBodyPartsAsTheyAre) {
    // The table's "chest" stays in lower case here, while a catalogue entry shows it as "Chest".
    EXPECT_EQ(get(3)->muscleText(), "chest, arm");
}

TEST_F(VeskCatalogueEntryTest, NameAndIntroductionAreFilteredAlsoInTheKeyValueForm) {
    auto farmer = get(20005);
    EXPECT_EQ(farmer->name(), "Farmer's \"carry\"");
    // The key-value form has its escapes turned back as well, so code that reads the map directly
    // sees the same name as code that goes through the entry.
    const auto& stored = DM::sharedInstance().actionDataMap()->at("20005");
    EXPECT_EQ(stored.get("name").stringValue(), "Farmer's \"carry\"");
}

TEST_F(VeskCatalogueEntryTest, ACopyCarriesEveryPropertyAndSharesItsCustomFields) {
    auto original = get(20003);
    auto copy = original->copy();
    EXPECT_EQ(copy->levelid, "2");
    EXPECT_EQ(copy->unit, original->unit);
    EXPECT_EQ(copy->mainqicai, original->mainqicai);
    EXPECT_EQ(copy->customfields, original->customfields);
    // The name belongs to each object alone, so renaming the copy must not reach the original.
    copy->setName("Other");
    EXPECT_EQ(original->name(), "Bench press");
}

TEST_F(VeskCatalogueEntryTest, ACustomExerciseEntryHoldsItsOwnFieldsOnly) {
    VeskCustomExerciseModel custom;
    custom.ID = 7;
    custom.exerciseName = "Sled";
    custom.equipment = "24,13";
    custom.bodyPart = "7,6";
    // Called on a row that was never saved, so the conversion works from the object's own fields
    // and needs no stored record.
    auto catalogueEntry = custom.toStandardActionDetailModel();
    EXPECT_EQ(catalogueEntry->ID, 7);
    EXPECT_EQ(catalogueEntry->name(), "Sled");
    EXPECT_EQ(catalogueEntry->mainqicai, (std::vector<std::string>{"24", "13"}));
    EXPECT_TRUE(catalogueEntry->helpqicai.empty());
    EXPECT_TRUE(catalogueEntry->isCustom);
    ASSERT_TRUE(catalogueEntry->customfields);
    // The one bodyPart text fills both lists, and its ids stay texts. A catalogue entry holds
    // numbers in muscle_major, so code reading that field has to accept both.
    EXPECT_EQ(catalogueEntry->customfields->work_part, (platform::Array{"7", "6"}));
    EXPECT_EQ(catalogueEntry->customfields->muscle_major, (platform::Array{"7", "6"}));
    EXPECT_EQ(catalogueEntry->unit, "");
    EXPECT_FALSE(catalogueEntry->playspeeds);

    // The bodyweight id is not carried over as equipment; an empty list is what marks the entry as
    // self-weight.
    custom.equipment = "-1";
    EXPECT_TRUE(custom.toStandardActionDetailModel()->mainqicai.empty());
}

// ---- Texts

struct FilterCase {
    const char* name;
    std::string in;
    std::string out;
};

class VeskSpecialTextFilter : public ::testing::TestWithParam<FilterCase> {};

// A backslash goes only when it starts a known escape; the one before a space in the plain case
// stays. With two backslashes and an apostrophe, the second backslash pairs with the apostrophe
// and the first is left, and the result is not scanned again for the same escape.
TEST_P(VeskSpecialTextFilter, TurnsEscapesBack) { EXPECT_EQ(filterSpecialText(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Cases, VeskSpecialTextFilter,
                         ::testing::Values(FilterCase{"Apostrophe", "It\\'s", "It's"},
                                           FilterCase{"Quote", "\\\"Go\\\"", "\"Go\""},
                                           FilterCase{"LineBreak", "one\\ntwo", "one\ntwo"},
                                           FilterCase{"RightQuote", "rock\\\u2019n", "rock\u2019n"},
                                           // One pass per escape, in order: "\\'" leaves "\'".
                                           FilterCase{"EscapedBackslash", "\\\\'", "\\'"},
                                           FilterCase{"Plain", "Deadlift \\ row", "Deadlift \\ row"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VeskMuscleModels, TheTwoListsDifferFromId13On) {
    // Id 12 means the same muscle in both lists, but 13 does not, and neck is 17 in one and 15 in
    // the other. An id has to be read with the list it came from.
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(12).name, VeskMuscleMinorModel::initWithMuscleId(12).name);
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(13).name, "lower_back");
    EXPECT_EQ(VeskMuscleMinorModel::initWithMuscleId(13).name, "abductors");
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(17).name, "neck");
    EXPECT_EQ(VeskMuscleMinorModel::initWithMuscleId(15).name, "neck");
    // One past the end of the minor list, as 18 is for the major one. Ids out of range, 0
    // included, give an empty name instead of an error.
    EXPECT_EQ(VeskMuscleMinorModel::initWithMuscleId(16).name, "");
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(18).name, "");
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(0).name, "");
    EXPECT_EQ(VeskMuscleMajorModel::initWithMuscleId(0).showName(), "");
}

TEST(VeskBodyPartModel, Keys) {
    EXPECT_EQ(VeskBodyPartModel::initWithPart(5).name(), "core");
    EXPECT_EQ(VeskBodyPartModel::initWithPart(20).name(), "Upper Body");
    // Ids outside the known ones, below, between and above, give an empty name.
    for (int64_t part : {0, 15, 21}) EXPECT_EQ(VeskBodyPartModel::initWithPart(part).name(), "") << part;
}

// ---- Equipment

TEST_F(VeskCatalogueEntryTest, TheBodyweightItemIsAlwaysThere) {
    // SetUp's equipment file has no item -1; the manager supplies it, with type 0 to keep it apart
    // from types 1 and 2 in the file.
    auto bodyweight = DM::getEquipmentModelWithId(-1);
    ASSERT_TRUE(bodyweight);
    EXPECT_EQ(bodyweight->namekey, "bodyweight");
    EXPECT_EQ(bodyweight->itemvalue, "bodyweight");
    EXPECT_EQ(bodyweight->itemtype, 0);
    EXPECT_FALSE(DM::getEquipmentModelWithId(999));
    // Four items from the file plus the bodyweight item.
    EXPECT_EQ(DM::getAllEquipments().size(), 5u);
}

TEST_F(VeskCatalogueEntryTest, TheBodyweightItemWinsOverTheFilesOwn) {
    writeEquipments({item(-1, 1, "own")});
    // The reset follows the rewrite, so a list read earlier cannot answer the lookup.
    DM::resetForTesting();
    auto bodyweight = DM::getEquipmentModelWithId(-1);
    ASSERT_TRUE(bodyweight);
    EXPECT_EQ(bodyweight->namekey, "bodyweight");
    EXPECT_EQ(bodyweight->itemtype, 0);
}

TEST_F(VeskCatalogueEntryTest, AMissingOrBrokenFileGivesTheBodyweightItemAlone) {
    auto log = platform::MemoryLogSink::attach();
    // The empty text stands for no file at all; the other is valid JSON, but a single object where
    // a list is expected. Removing a file that is not there merely returns false, so the second
    // round can start the same way.
    for (const char* text : {"", "{\"itemid\": 24}"}) {
        std::filesystem::remove(bundle() / "equipments.json");
        if (*text) platform::FileManager::writeText((bundle() / "equipments.json").string(), text);
        DM::resetForTesting();
        auto all = DM::getAllEquipments();
        ASSERT_EQ(all.size(), 1u) << text;
        EXPECT_EQ(all[0].itemid, -1);
    }
    // The log collects both rounds, and one matching error is enough here.
    EXPECT_TRUE(log->contains("equipment list", platform::LogLevel::Error));
    log->detach();
}

TEST_F(VeskCatalogueEntryTest, TheEquipmentInUseLeavesOutBodyweightAndUnofferedItems) {
    std::vector<int64_t> ids;
    // The band counts although it is only ever a helper item. The rack (26) is in the equipment
    // file, but no exercise names it.
    for (const auto& e : DM::getEquipmentsVeskUsed()) ids.push_back(e.itemid);
    EXPECT_EQ(ids, (std::vector<int64_t>{24, 13, 71}));  // not 26, not -1
}

TEST_F(VeskCatalogueEntryTest, EveryLookupIsANewItemWithItsOwnSelection) {
    auto a = DM::getEquipmentModelWithId(24);
    auto b = DM::getEquipmentModelWithId(24);
    ASSERT_TRUE(a && b);
    // Selection lives in the object handed out, so marking one leaves the other, and the manager's
    // own list, untouched.
    a->isSelected = true;
    EXPECT_FALSE(b->isSelected);
    EXPECT_EQ(a->iconName(), "img_equipment_24");
    EXPECT_EQ(a->showName(), "Barbell");
    // Copying an item, unlike looking it up again, takes the selection along.
    VeskEquipmentModel copy = *a;
    EXPECT_EQ(copy.namekey, a->namekey);
    EXPECT_EQ(copy.showName(), "Barbell");
    EXPECT_TRUE(copy.isSelected);
}

TEST_F(VeskCatalogueEntryTest, AShownNameIsKeptByItsObject) {
    auto before = DM::getEquipmentModelWithId(24);
    ASSERT_TRUE(before);
    // This first call matters: the object keeps the text it finds here and returns it even after
    // the tables change.
    EXPECT_EQ(before->showName(), "Barbell");
    writeStrings("en", {{"equipment_barbell", "Bar"}});
    // Rewriting the file does not change tables already in memory, so both the app language's
    // bundle and the English one are reloaded; either pointer may be null.
    for (const auto& b : {RBInternationalHandler::bundle(), RBInternationalHandler::enbundle()}) {
        if (b) b->reloadStringTables();
    }
    EXPECT_EQ(before->showName(), "Barbell");
    EXPECT_EQ(DM::getEquipmentModelWithId(24)->showName(), "Bar");
    // A key no table holds shows itself.
    EXPECT_EQ(DM::getEquipmentModelWithId(26)->showName(), "equipment_rack");
}

TEST_F(VeskCatalogueEntryTest, TheUsersEquipmentIsStoredAsIdsAndReadBackAsItems) {
    DM::setUserSelectEquipmentsWithType(2);
    EXPECT_EQ(DM::getUserSelectEquipmentIds(), (std::vector<std::string>{"13", "71"}));
    // Type 1 selects nothing, and it replaces the two items chosen before instead of adding to
    // them.
    DM::setUserSelectEquipmentsWithType(1);
    EXPECT_TRUE(DM::getUserSelectEquipments().empty());

    auto barbell = DM::getEquipmentModelWithId(24);
    VeskEquipmentModel unknown;
    unknown.itemid = 9999;
    // An id the equipment list does not know raises no error when given; it is simply absent when
    // the ids are turned back into items.
    DM::setUserSelectEquipments({unknown, *barbell});
    auto chosen = DM::getUserSelectEquipments();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].itemid, 24);
    EXPECT_EQ(chosen[0].itemtype, 1);  // the list's item, not the one given
}

}  // namespace
