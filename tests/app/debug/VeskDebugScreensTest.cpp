// The developer screens hosted in a navigation stack: the debug switches and their stored keys, the ad-source
// panel, the built-in plans' equipment sheet, the copy of a cloud backup into the test location, and the
// exercise debug list with its cells, and the test page's show operations.
#include <gtest/gtest.h>

#include <set>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/Views/VeskTrainTimesChartView.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/Daily/Views/VeskTrainingFrequencyView.h"
#include "app/Guide/View/VeskBodyBuildView.h"
#include "app/Guide/View/VeskExerciseFrequenceView.h"
#include "app/Guide/View/VeskExerciseTimeView.h"
#include "app/Guide/View/VeskExtraGoalView.h"
#include "app/Guide/View/VeskFitnessIssuesView.h"
#include "app/Guide/View/VeskGuideAgeView.h"
#include "app/Guide/View/VeskGuideBodyFatView.h"
#include "app/Guide/View/VeskGuideEquipmentView.h"
#include "app/Guide/View/VeskGuideNameView.h"
#include "app/Guide/View/VeskSteperSliderView.h"
#include "app/Tool/VeskScreen.h"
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
    // What these screens open reads and writes the store on the global queue (the exercise detail's records
    // page, the regeneration of the built-in plans): inline, so that no such work outlives the test's store.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
        platform::ActivityViewController::resetForTesting();
        platform::CloudStorage::resetForTesting();
    }
    void TearDown() override {
        VeskLoggerFixture::TearDown();
        platform::DispatchQueue::setInlineForTesting(false);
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
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Basic Equipment")));
    settle(1);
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
    auto row = list->listView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    keepPNG("debug-exercise-list");

    ASSERT_TRUE(driver().tap(row->contentView()));
    settle(1);
    auto detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->pageSoureType(), 4u);
    EXPECT_EQ(detail->action()->ID, list->actions()[0]->action()->ID);
    detail->bgClicked();
    settle(1);
    EXPECT_FALSE(presented());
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

// ---- Test page

enum class Place { BelowBar, FillingPage, FromBarOwnHeight, Centred, Chart, AtCentre };

struct ShowCase {
    const char* operation;
    const char* shown;
    Place place;
    double inset;   // Centred: the points in from both sides
    double height;  // Centred: the height asked for, -1 for the view's own
    platform::ViewPtr (*kept)(const VeskTestUIViewController&);
};

class TestPage : public DebugScreens {
protected:
    std::shared_ptr<VeskTestUIViewController> openTestPage() {
        auto screen = openDebug();
        tapRow(*screen, Debug::kTestUI);
        return std::dynamic_pointer_cast<VeskTestUIViewController>(topController());
    }
};

class TestPageShows : public TestPage, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TestPageShows, PlacesTheViewAndKeepsIt) {
    const auto& c = GetParam();
    auto page = openTestPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->runOperation(c.operation));
    settle(1);
    auto shown = driver().byClass(c.shown);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->superview().get(), page->view().get());
    const auto bounds = page->view()->bounds();
    const auto f = shown->frame();
    const double bar = VeskScreen::statusBarAndNavigationBarHeight();
    switch (c.place) {
        case Place::BelowBar: EXPECT_EQ(f, (platform::Rect{0, bar, bounds.width(), bounds.height() - bar})); break;
        case Place::FillingPage: EXPECT_EQ(f, bounds); break;
        case Place::FromBarOwnHeight:
            EXPECT_EQ(f, (platform::Rect{0, bar, bounds.width(),
                                         std::static_pointer_cast<VeskTrainingFrequencyView>(shown)->heightForView()}));
            EXPECT_GT(f.height(), 0);
            break;
        case Place::Centred:
            EXPECT_DOUBLE_EQ(f.minX(), c.inset);
            EXPECT_DOUBLE_EQ(f.width(), bounds.width() - 2 * c.inset);
            EXPECT_DOUBLE_EQ(f.midY(), bounds.height() / 2);
            if (c.height >= 0) {
                EXPECT_DOUBLE_EQ(f.height(), c.height);
            }
            break;
        case Place::Chart:
            EXPECT_EQ(f, (platform::Rect{0, 100, VeskScreen::width(), VeskTrainTimesChartView::heightForView()}));
            break;
        case Place::AtCentre:
            EXPECT_EQ(f, (platform::Rect{(bounds.width() - 80) / 2, (bounds.height() - 50) / 2, 80, 50}));
            break;
    }
    if (c.kept) {
        EXPECT_EQ(c.kept(*page), shown);
        // A second show adds another view and keeps the new one.
        ASSERT_TRUE(page->runOperation(c.operation));
        settle(1);
        EXPECT_NE(c.kept(*page), shown);
        EXPECT_EQ(c.kept(*page), page->view()->subviews().back());
    }
}

#define KEPT(field) [](const VeskTestUIViewController& p) -> platform::ViewPtr { return p.field(); }
INSTANTIATE_TEST_SUITE_P(
    Operations, TestPageShows,
    ::testing::Values(
        ShowCase{"showPartsView", "VeskSelectFocusPartView", Place::BelowBar, 0, -1, nullptr},
        ShowCase{"showGenderView", "VeskGuideGenderView", Place::BelowBar, 0, -1, nullptr},
        ShowCase{"showCurrentWeightView", "WVGuideWeightView", Place::BelowBar, 0, -1, nullptr},
        ShowCase{"showGoalView", "VeskGuideGoalView", Place::BelowBar, 0, -1, nullptr},
        ShowCase{"showCurrentFatView", "VeskCurrentBodyFatView", Place::BelowBar, 0, -1, KEPT(bodyFatView)},
        ShowCase{"showTargetFatView", "VeskTargetBodyFatView", Place::BelowBar, 0, -1, KEPT(targetBodyFatView)},
        ShowCase{"showNameView", "VeskGuideNameView", Place::BelowBar, 0, -1, KEPT(guideNameView)},
        ShowCase{"showAgeView", "VeskGuideAgeView", Place::BelowBar, 0, -1, KEPT(guideAgeView)},
        ShowCase{"showBodyBuildView", "VeskBodyBuildView", Place::BelowBar, 0, -1, KEPT(bodyBuildView)},
        ShowCase{"showFrequenceView", "VeskExerciseFrequenceView", Place::BelowBar, 0, -1, KEPT(frequenceView)},
        ShowCase{"showTimeView", "VeskExerciseTimeView", Place::BelowBar, 0, -1, KEPT(timeView)},
        ShowCase{"showExtraGoalView", "VeskExtraGoalView", Place::BelowBar, 0, -1, KEPT(extraGoalView)},
        ShowCase{"showIssueView", "VeskFitnessIssuesView", Place::BelowBar, 0, -1, KEPT(issuesView)},
        ShowCase{"showEquipment", "VeskGuideEquipmentView", Place::BelowBar, 0, -1, KEPT(equipmentView)},
        ShowCase{"showRMConfigView", "VeskGuideRMConfigView", Place::FillingPage, 0, -1, nullptr},
        ShowCase{"goLanuchView", "VeskLaunchView", Place::FillingPage, 0, -1, nullptr},
        ShowCase{"showPinlvView", "VeskTrainingFrequencyView", Place::FromBarOwnHeight, 0, -1, KEPT(pinlvView)},
        ShowCase{"showTranslateView", "VeskActionDesTranslateView", Place::Centred, 15, -1, nullptr},
        ShowCase{"showPlateView", "VeskPlatePieceView", Place::Centred, 0, -1, nullptr},
        ShowCase{"showPlateWeightInputView", "VeskPlateWeightItemView", Place::Centred, 0, 36, nullptr},
        ShowCase{"showAvailablePlatesView", "VeskAvailablePlatesView", Place::Centred, 0, -1, nullptr},
        ShowCase{"showSliderView", "VeskSteperSliderView", Place::Centred, 60, 44, KEPT(sliderView)},
        ShowCase{"showChartView", "VeskTrainTimesChartView", Place::Chart, 0, -1, KEPT(chartView)},
        ShowCase{"showButton", "UIButton", Place::AtCentre, 0, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.operation); });
#undef KEPT

class TestPageSquare : public TestPage, public ::testing::WithParamInterface<std::pair<const char*, double>> {};

TEST_P(TestPageSquare, EndsAt325FromTheLeadingEdge) {
    setAppLanguage(GetParam().first);
    auto page = openTestPage();
    ASSERT_TRUE(page);
    page->testFrameRTL();
    EXPECT_EQ(page->view()->subviews().back()->frame(), (platform::Rect{GetParam().second, 150, 50, 50}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TestPageSquare,
                         ::testing::Values(std::pair<const char*, double>{"en", 275}, std::pair<const char*, double>{"ar", 50}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(TestPage, TheButtonAndTheScreensOpenWhatTheyName) {
    auto page = openTestPage();
    ASSERT_TRUE(page);
    page->showButton();
    settle();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("测试")));
    settle(1);
    EXPECT_EQ(topController()->className(), "VeskGuideResultController");
    navigation_->popViewControllerAnimated(false);
    settle();

    page->showHistoryVC();
    settle(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeskHistoryViewController>(topController()));
    navigation_->popViewControllerAnimated(false);
    settle();

    page->showPlateVC();
    settle(1);
    auto calculator = std::dynamic_pointer_cast<VeskPlateCalCulatorController>(presented());
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->weight(), "30");
    EXPECT_EQ(calculator->targetWeight().value(), "30");
    calculator->close();
    settle(1);
    EXPECT_FALSE(presented());

    page->showSyncAlert();
    settle(1);
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->className(), "VeskSyncAlertController");
}

TEST_F(TestPage, ALongPressOffersEveryOperationByGroup) {
    std::set<std::string> names;
    size_t count = 0;
    for (const auto& group : VeskTestUIViewController::operationGroups()) {
        EXPECT_LE(group.operations.size(), 8u) << group.title;  // a sheet fits the screen
        for (const auto& operation : group.operations) {
            names.insert(operation.name);
            ++count;
        }
    }
    EXPECT_EQ(names.size(), count);
    EXPECT_EQ(count, 31u);

    auto page = openTestPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->runOperation("noSuchOperation"));
    ASSERT_TRUE(driver().longPress(platform::Point{187, 500}));
    settle(1);
    EXPECT_FALSE(driver().byClass("VeskSelectFocusPartView"));  // the press is not a tap
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Plates")));
    settle(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("showPlateView")));
    settle(1);
    EXPECT_FALSE(presented());
    EXPECT_TRUE(driver().byClass("VeskPlatePieceView"));
}

template <auto Field>
std::shared_ptr<VeskGuideListPageView> listPage(const VeskTestUIViewController& page) {
    return (page.*Field)();
}

TEST_F(TestPage, AListPageHasItsRowsAsSoonAsItIsShown) {
    auto page = openTestPage();
    ASSERT_TRUE(page);
    using Kept = std::shared_ptr<VeskGuideListPageView> (*)(const VeskTestUIViewController&);
    const std::pair<const char*, Kept> pages[] = {
        {"showBodyBuildView", &listPage<&VeskTestUIViewController::bodyBuildView>},
        {"showTimeView", &listPage<&VeskTestUIViewController::timeView>},
        {"showExtraGoalView", &listPage<&VeskTestUIViewController::extraGoalView>},
        {"showIssueView", &listPage<&VeskTestUIViewController::issuesView>},
        {"showEquipment", &listPage<&VeskTestUIViewController::equipmentView>},
    };
    for (const auto& [operation, kept] : pages) {
        ASSERT_TRUE(page->runOperation(operation));
        // No layout pass of the window in between: the page laid the list out when it placed it.
        EXPECT_FALSE(kept(*page)->listView()->visibleCells().empty()) << operation;
    }
}

TEST_F(TestPage, TheFontWalkNamesOnlyOutfitFontsAndShowsNothing) {
    auto page = openTestPage();
    ASSERT_TRUE(page);
    const auto before = page->view()->subviews().size();
    const auto names = page->outputAllFontNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) EXPECT_NE(name.find("Outfit"), std::string::npos) << name;
    EXPECT_EQ(page->view()->subviews().size(), before);
}

}  // namespace
