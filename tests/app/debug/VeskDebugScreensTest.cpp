// The developer screens hosted in a navigation stack: the debug switches and their stored keys, the ad-source
// panel, the built-in plans' equipment sheet, the copy of a cloud backup into the test location, and the
// exercise debug list with its cells.
#include <gtest/gtest.h>

#include "app/data/VeskActionDetailCustomFieldModel.h"
#include "app/data/VeskActionRMRatioModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/ads/WVAdCommManager.h"
#include "app/debug/VeskDebugViewController.h"
#include "app/debug/VeskExerciseDebugListController.h"
#include "app/debug/VeskTestUIViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardManager.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Debug = VeskDebugViewController;
using platform::UserDefaults;
using platform::ViewQuery;

UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

class DebugScreens : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::ActivityViewController::resetForTesting();
        platform::CloudStorage::resetForTesting();
    }
    std::shared_ptr<Debug> openDebug() {
        auto screen = platform::ViewController::make<Debug>();
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }
    void tapRow(Debug& screen, int64_t row) {
        screen.tableView()->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        window()->layoutIfNeeded();
        auto cell = screen.tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell->textLabel()));
        settle();
    }
    // The key button of the ad-source panel with that title.
    std::shared_ptr<platform::Button> keyButton(const std::string& key) {
        auto panel = driver().byTag(Debug::kAdPanelTag);
        if (!panel) return nullptr;
        for (const auto& v : panel->subviews())
            if (auto b = std::dynamic_pointer_cast<platform::Button>(v); b && b->titleForState(0) == key) return b;
        return nullptr;
    }
    std::shared_ptr<platform::AlertController> presentedSheet() {
        auto shown = topController()->presentedViewController();
        return std::dynamic_pointer_cast<platform::AlertController>(shown ? shown : navigation_->presentedViewController());
    }
};

TEST_F(DebugScreens, ListsNineteenFixedRowsWithTheirSwitches) {
    defaults().setBool("dontShowFinishAD", true);
    auto screen = openDebug();
    ASSERT_EQ(screen->dataArr().size(), 19u);
    EXPECT_EQ(screen->title(), "Debug");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 19);
    auto first = screen->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), Debug::kCellId);
    EXPECT_EQ(first->textLabel()->text(), "Debug Mode");
    EXPECT_DOUBLE_EQ(first->frame().height(), Debug::kRowHeight);
    ASSERT_TRUE(screen->switchBtn());
    EXPECT_FALSE(screen->switchBtn()->isOn());
    screen->tableView()->scrollToRowAtIndexPath({0, Debug::kNoFinishAd}, platform::TableViewScrollPosition::Middle, false);
    window()->layoutIfNeeded();
    auto finishSwitch = std::dynamic_pointer_cast<platform::Switch>(
        screen->tableView()->cellForRowAtIndexPath({0, Debug::kNoFinishAd})->accessoryView());
    ASSERT_TRUE(finishSwitch);
    EXPECT_TRUE(finishSwitch->isOn());
    EXPECT_FALSE(screen->tableView()->cellForRowAtIndexPath({0, Debug::kAllExercises})->accessoryView());
    keepPNG("debug-switches");
}

TEST_F(DebugScreens, TheDebugModeRowSwitchesTheModeAndOnlyTurningItOnMarksTheOtherKeys) {
    auto screen = openDebug();
    tapRow(*screen, Debug::kDebugMode);
    EXPECT_TRUE(defaults().boolForKey("debug"));
    EXPECT_TRUE(WVAdCommManager::getDebugMode());
    EXPECT_EQ(defaults().integerForKey("Real_iOS"), 1);
    EXPECT_EQ(defaults().integerForKey("GuideCom_iOS"), 1);
    defaults().setInteger("Real_iOS", 7);
    tapRow(*screen, Debug::kDebugMode);
    EXPECT_FALSE(screen->switchBtn()->isOn());
    EXPECT_TRUE(defaults().hasKey("debug"));
    EXPECT_FALSE(defaults().boolForKey("debug"));
    EXPECT_FALSE(WVAdCommManager::getDebugMode());
    EXPECT_EQ(defaults().integerForKey("Real_iOS"), 7);
    EXPECT_EQ(defaults().integerForKey("GuideCom_iOS"), 1);
}

struct PickerCase {
    int64_t row;
    const char* listKey;
    std::vector<std::string> keys;
};

class DebugAdPicker : public DebugScreens, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(DebugAdPicker, StoresAndRemovesKeysOfItsList) {
    const auto& c = GetParam();
    auto screen = openDebug();
    tapRow(*screen, c.row);
    auto panel = screen->view()->viewWithTag(Debug::kAdPanelTag);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->frame().height(), 50.0 * double(c.keys.size()) + 50);
    for (const auto& key : c.keys) EXPECT_TRUE(driver().find(ViewQuery::withText(key))) << key;
    ASSERT_TRUE(driver().tap(keyButton(c.keys[1])));
    settle();
    ASSERT_TRUE(driver().tap(keyButton(c.keys[0])));
    settle();
    EXPECT_EQ(defaults().arrayForKey(c.listKey), (platform::Array{platform::Value(c.keys[1]), platform::Value(c.keys[0])}));
    ASSERT_TRUE(driver().tap(keyButton(c.keys[1])));
    settle();
    EXPECT_EQ(defaults().arrayForKey(c.listKey), (platform::Array{platform::Value(c.keys[0])}));
    EXPECT_FALSE(WVAdCommManager::getTestIDDisable());
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Close")));
    EXPECT_FALSE(screen->view()->viewWithTag(Debug::kAdPanelTag));
    // A reopened panel marks what is stored.
    tapRow(*screen, c.row);
    ASSERT_TRUE(keyButton(c.keys[0]));
    EXPECT_TRUE(keyButton(c.keys[0])->isSelected());
    EXPECT_FALSE(keyButton(c.keys[1])->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Lists, DebugAdPicker,
                         ::testing::Values(PickerCase{Debug::kSplashAds, "interstitial", {"a-i-h", "a-i-r", "a-i-m"}},
                                           PickerCase{Debug::kNativeAds, "native", {"a-n-h", "a-n-r", "a-n-m"}},
                                           PickerCase{Debug::kBannerAds, "banner", {"a-b-h", "a-b-r", "a-b-m"}}));

TEST_F(DebugScreens, AStoredMetaSourceSwitchesTheTestUnitsOff) {
    defaults().setObject("interstitial", platform::Value(platform::Array{platform::Value("f-i-h")}));
    auto screen = openDebug();
    tapRow(*screen, Debug::kSplashAds);
    ASSERT_TRUE(driver().tap(keyButton("a-i-r")));
    EXPECT_TRUE(WVAdCommManager::getTestIDDisable());
}

class CountingDelegate : public AppDelegate {
public:
    int tabBars = 0;
    std::shared_ptr<platform::Window> shown;
    void setTabBarEntrance() override { ++tabBars; }
    std::shared_ptr<platform::Window> window() override { return shown; }
};

TEST_F(DebugScreens, AnEquipmentChoiceRegeneratesTheBuiltInPlansAndRebuildsTheTabBar) {
    VeskDataManager::setUserEquipmentType(0);
    auto app = std::make_shared<CountingDelegate>();
    app->shown = window();
    platform::Application::shared().setDelegate(app);
    auto screen = openDebug();
    tapRow(*screen, Debug::kBuiltInPlans);
    auto sheet = presentedSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->alertTitle(), "切换内置编排");
    EXPECT_FALSE(sheet->message());
    ASSERT_EQ(sheet->actions().size(), 4u);
    platform::DispatchQueue::setInlineForTesting(true);
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Basic Equipment")));
    settle(1);
    platform::DispatchQueue::setInlineForTesting(false);
    EXPECT_EQ(VeskDataManager::getUserEquipmentType(), 2);
    EXPECT_FALSE(VeskDataManager::getInsideWorkouts().empty());
    EXPECT_EQ(app->tabBars, 1);
    EXPECT_FALSE(driver().byId("debug.indicator"));
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
    tapRow(*screen, Debug::kBuiltInPlans);
    ASSERT_TRUE(presentedSheet());
    EXPECT_EQ(presentedSheet()->message(), "当前配置依赖器械类型---Basic Equipment");
    platform::Application::shared().setDelegate(nullptr);
}

TEST_F(DebugScreens, TheMergedBackupIsShared) {
    auto screen = openDebug();
    tapRow(*screen, Debug::kExportSync);
    ASSERT_EQ(platform::ActivityViewController::recorded().size(), 1u);
    EXPECT_EQ(platform::ActivityViewController::recorded()[0], std::vector<std::string>{VeskFileManager::mergedZipPath()});
}

// ---- Cloud copy

enum class Download { Present, Missing, Failing };

struct CopyCase {
    const char* name;
    Download download;
    bool staleLocalFile;
    bool uploaded;
};

class DebugCloudCopy : public DebugScreens, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(DebugCloudCopy, UploadsOnlyThisAccountsBackupAndThenDropsTheLocalTables) {
    const auto& c = GetParam();
    std::string uid;
    platform::CloudAuth::auth().signInWithCredential(
        platform::CloudAuth::googleCredential(
            platform::CloudAuth::makeIdentityToken(platform::Dict{{"sub", platform::Value("tester")}}), "access"),
        [&](const std::optional<platform::CloudUser>& user, const std::optional<platform::Error>&) {
            if (user) uid = user->uid;
        });
    settle();
    ASSERT_FALSE(uid.empty());
    // The host's names, as start-up sets them.
    auto& names = static_cast<WVSyncNames&>(*WVSyncConfig::config());
    const WVSyncNames before = names;
    names.firebaseDataFileName = "user_data.zip";
    const std::string fileName = names.firebaseDataFileName;
    auto root = platform::CloudStorage::storage().reference();
    if (c.download == Download::Present)
        root.child("user_data").child(uid).child(fileName).putData(platform::Data::fromString("backup"), std::nullopt, {});
    if (c.download == Download::Failing)
        platform::CloudStorage::storage().scriptNextCall({platform::Error{"CloudStorageErrorDomain", -13000, "down"}});
    settle();
    if (c.staleLocalFile)
        platform::FileManager::createFile(VeskFileManager::documentPath() + "/releaseData", std::string("stale"));
    VeskWorkoutRecordModel record;
    record.timeStamp = 1;
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(record));

    auto screen = openDebug();
    tapRow(*screen, Debug::kCopyCloudBackup);
    settle(1);

    const std::string copied = platform::CloudStorage::folder() + "/objects/user_data_ios/" + uid + "/" + fileName;
    EXPECT_EQ(platform::FileManager::exists(copied), c.uploaded);
    if (c.uploaded) {
        EXPECT_EQ(platform::FileManager::readData(copied).value_or(platform::Data()).toString(), "backup");
    }
    EXPECT_EQ(VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>() > 0, !c.uploaded);
    platform::CloudAuth::auth().signOut();
    names = before;
}

INSTANTIATE_TEST_SUITE_P(Downloads, DebugCloudCopy,
                         ::testing::Values(CopyCase{"BackupPresent", Download::Present, false, true},
                                           CopyCase{"NoBackupWithAStaleFile", Download::Missing, true, false},
                                           CopyCase{"OtherError", Download::Failing, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Exercise debug list

struct CellCase {
    const char* name;
    bool custom;
    bool oneSided;
    double ratio;
    const char* rightText;
    bool rightShown;
    const char* ratioPrefix;
};

class DebugExerciseCell : public DebugScreens, public ::testing::WithParamInterface<CellCase> {};

TEST_P(DebugExerciseCell, ShowsTheGenerationValues) {
    const auto& c = GetParam();
    auto catalogue = VeskDataManager::sharedInstance().detailExercises();
    ASSERT_TRUE(catalogue && !catalogue->empty());
    std::shared_ptr<const VeskActionDetailModel> pick;
    for (const auto& a : *catalogue) {
        auto en = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(a->ID));
        if (!a->customfields || !en || !en->customfields || en->customfields->type_tag.empty()) continue;
        if ((a->customfields->oneside == "2") == c.oneSided) {
            pick = a;
            break;
        }
    }
    ASSERT_TRUE(pick);
    auto action = std::make_shared<VeskActionDetailModel>(*pick);
    action->isCustom = c.custom;
    auto en = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(pick->ID));
    VeskActionRMRatioModel ratio;
    ratio.actionTypeTag = std::stoll(en->customfields->type_tag);
    ratio.maleRatio = ratio.femaleRatio = c.ratio;
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(ratio));

    auto cell = VeskBaseTableViewCell::create<VeskExerciseDebugCell>();
    VeskExerciseListModel model(action);
    cell->configWithModel(model);
    EXPECT_EQ(cell->nameLabel()->text(), std::to_string(pick->ID) + "_" + model.name());
    EXPECT_EQ(cell->subNameLabel()->text(), model.bodyParts());
    EXPECT_EQ(cell->rightLabel()->text(), c.rightText);
    EXPECT_EQ(cell->rightLabel()->isHidden(), !c.rightShown);
    EXPECT_EQ(cell->ratioLabel()->text(), std::string(c.ratioPrefix) + "--" + (en->isTimesCount() ? "计时" : "计次"));
}

INSTANTIATE_TEST_SUITE_P(Exercises, DebugExerciseCell,
                         ::testing::Values(CellCase{"CustomTwoSided", true, false, 1.0, "custom", true, "1"},
                                           CellCase{"BuiltInOneSided", false, true, 0.75, "Oneside", true, "0.8"},
                                           CellCase{"BuiltInTwoSided", false, false, 0.5, "Oneside", false, "0.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugScreens, TheExerciseRowListsTheCatalogue) {
    auto screen = openDebug();
    tapRow(*screen, Debug::kAllExercises);
    auto list = std::dynamic_pointer_cast<VeskExerciseDebugListController>(topController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->actions().size(), VeskDataManager::sharedInstance().detailExercises()->size());
    EXPECT_TRUE(list->listView()->cellForRowAtIndexPath({0, 0}));
    keepPNG("debug-exercise-list");
}

TEST_F(DebugScreens, TheTestPageShowsTheFocusAreaPickerOnATap) {
    auto screen = openDebug();
    tapRow(*screen, Debug::kTestUI);
    auto page = std::dynamic_pointer_cast<VeskTestUIViewController>(topController());
    ASSERT_TRUE(page);
    EXPECT_FALSE(platform::KeyboardManager::sharedManager().enable());
    EXPECT_FALSE(driver().byClass("VeskSelectFocusPartView"));
    ASSERT_TRUE(driver().tap(platform::Point{187, 400}));
    settle();
    EXPECT_TRUE(driver().byClass("VeskSelectFocusPartView"));
}

}  // namespace
