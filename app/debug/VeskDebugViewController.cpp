#include "app/debug/VeskDebugViewController.h"

#include <algorithm>

#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/ads/WVAdCommManager.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/debug/LogViewer.h"
#include "app/debug/VeskExerciseDebugListController.h"
#include "app/debug/VeskTestUIViewController.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskTabBarController.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsUtil.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

using platform::Color;
using platform::IndexPath;
using platform::Rect;
using platform::TableView;
using platform::UserDefaults;

namespace {

constexpr const char* kRowTitles[] = {
    "Debug Mode", "开屏设置", "卡片设置", "Banner设置", "Delete all data", "删除iCloud云端数据?", "Log日志",
    "GDPR开关", "拷贝Firebase数据到测试环境", "全部动作", "运动结束不弹出全屏广告", "测试广告开关",
    "启动总是进入引导流程", "启动显示Log日志", "测试UI入口(开发使用)", "切换内置编排", "显示评分弹框",
    "总是显示logger引导", "导出同步后的数据文件"};
static_assert(std::size(kRowTitles) == VeskDebugViewController::kRowCount);

UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

}  // namespace

void VeskDebugViewController::openDebugMode(bool on) {
    platform::AnalyticsUtil::setDebug(on);
    WVAdCommManager::setDebugMode(on);
    defaults().setBool(kDebugKey, on);
    defaults().synchronize();
    if (!on) return;
    for (const char* key : {"Real_iOS", "GuideCom_iOS"}) {
        defaults().setInteger(key, 1);
        defaults().synchronize();
    }
}

std::string VeskDebugViewController::getUserDefaultKey(int64_t type) {
    switch (type) {
        case 1: return "interstitial";
        case 2: return "native";
        case 3: return "banner";
        case 4: return "rewarded";
        default: return "";
    }
}

std::vector<std::string> VeskDebugViewController::pickerKeys(int64_t type) {
    switch (type) {
        case 1: return {"a-i-h", "a-i-r", "a-i-m"};
        case 2: return {"a-n-h", "a-n-r", "a-n-m"};
        case 3: return {"a-b-h", "a-b-r", "a-b-m"};
        default: return {};
    }
}

std::vector<std::string> VeskDebugViewController::getAdTypes(int64_t type) {
    switch (type) {
        case 1: return {"a-i-h", "f-i-h", "a-i-r", "vungle", "a-i-m"};
        case 2:
        case 3: return {"a-n-h", "f-n-h", "a-n-r", "a-n-m"};
        case 4: return {"a-v-r", "a-v-h", "f-v-r", "vungle", "a-v-m"};
        default: return {};
    }
}

std::string VeskDebugViewController::switchKey(int64_t row) {
    switch (row) {
        case kDebugMode: return kDebugKey;
        case kGDPR: return "GDPRSwitch";
        case kNoFinishAd: return "dontShowFinishAD";
        case kAlwaysGuide: return "GuideProcessAlwaysOn";
        case kLaunchLog: return "logViewLaunchOn";
        case kLoggerGuide: return "LoggerGuideAlwaysShow";
        default: return "";
    }
}

void VeskDebugViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setTitle("Debug");
    dataArr_.assign(std::begin(kRowTitles), std::end(kRowTitles));
    auto self = platform::sharedFrom(this);
    const double top = VeskScreen::statusBarAndNavigationBarHeight();
    tableView_ = std::make_shared<TableView>(
        Rect{0, top, VeskScreen::width(), VeskScreen::height() - top - VeskScreen::bottomSafeHeight()},
        platform::TableViewStyle::Plain);
    tableView_->setAccessibilityIdentifier("debug.table");
    tableView_->registerCellFactory(kCellId, [] {
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1, kCellId);
    });
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

int64_t VeskDebugViewController::numberOfRowsInSection(TableView&, int64_t) {
    return static_cast<int64_t>(dataArr_.size());
}

std::optional<double> VeskDebugViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell> VeskDebugViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                                        const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId, indexPath);
    const int64_t row = indexPath.row;
    cell->textLabel()->setText(dataArr_[static_cast<size_t>(row)]);
    cell->setAccessibilityIdentifier("debug.row." + std::to_string(row));
    const std::string key = switchKey(row);
    if (key.empty() && row != kTestAds) {
        cell->setAccessoryView(nullptr);
        return cell;
    }
    auto toggle = std::make_shared<platform::Switch>(Rect{0, 0, 51, 31});
    toggle->setTag(row);
    toggle->setAccessibilityIdentifier("debug.switch." + std::to_string(row));
    toggle->setOn(row == kTestAds ? WVAdCommManager::getDebugMode() : defaults().boolForKey(key));
    auto self = platform::sharedFrom(this);
    toggle->addTarget(self, &VeskDebugViewController::switchChanged, platform::kControlEventValueChanged);
    cell->setAccessoryView(toggle);
    if (row == kDebugMode) switchBtn_ = toggle;
    return cell;
}

void VeskDebugViewController::switchChanged(platform::Switch& sender) {
    const int64_t row = sender.tag();
    if (row == kDebugMode) {
        openDebugMode(sender.isOn());
    } else if (row == kTestAds) {
        WVAdCommManager::setDebugMode(sender.isOn());
    } else if (auto key = switchKey(row); !key.empty()) {
        defaults().setBool(key, sender.isOn());
        defaults().synchronize();
    }
}

void VeskDebugViewController::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    switch (indexPath.row) {
        case kDebugMode:
            if (switchBtn_) {
                switchBtn_->setOn(!switchBtn_->isOn());
                openDebugMode(switchBtn_->isOn());
            }
            break;
        case kSplashAds: adSourceView(1); break;
        case kNativeAds: adSourceView(2); break;
        case kBannerAds: adSourceView(3); break;
        case kClearCloud: WVSyncHandeler::shareHandeler().clearCloudData(); break;
        case kLogConsole:
            if (LogViewer::shared().isShowing()) LogViewer::shared().hide();
            else LogViewer::shared().show();
            break;
        case kCopyCloudBackup: copyDataFromRelease(); break;
        case kAllExercises:
            if (auto nav = navigationController())
                nav->pushViewController(platform::ViewController::make<VeskExerciseDebugListController>(), true);
            break;
        case kTestUI:
            if (auto nav = navigationController())
                nav->pushViewController(platform::ViewController::make<VeskTestUIViewController>(), true);
            break;
        case kBuiltInPlans: showChangeWorkoutInsideSheet(); break;
        case kRateUs: {
            auto sheet = platform::ViewController::make<VeskSettingStarRateViewController>();
            sheet->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
            setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
            presentViewController(sheet, true);
            break;
        }
        case kExportSync: exportSyncDataFile(); break;
        default: break;  // "Delete all data" and the switch rows
    }
}

// ---- Ad sources

void VeskDebugViewController::adSourceView(int64_t type) {
    adType_ = type;
    const auto keys = pickerKeys(type);
    const auto stored = defaults().arrayForKey(getUserDefaultKey(type)).value_or(platform::Array{});
    const double height = 50.0 * double(keys.size()) + 50;
    auto panel = std::make_shared<platform::View>(
        Rect{(view()->bounds().width() - 200) / 2, (view()->bounds().height() - height) / 2, 200, height});
    panel->setTag(kAdPanelTag);
    panel->setAccessibilityIdentifier("debug.adPanel");
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer().setShadowColor(Color::blackColor());
    panel->layer().setShadowRadius(5);
    panel->layer().setShadowOffset({1, 1});
    panel->layer().setShadowOpacity(0.2f);
    auto self = platform::sharedFrom(this);
    for (size_t i = 0; i < keys.size(); ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setFrame({0, 50.0 * double(i), 200, 50});
        button->setTitle(keys[i], platform::kControlStateNormal);
        button->setTitleColor(Color::blackColor(), platform::kControlStateNormal);
        const bool picked = std::any_of(stored.begin(), stored.end(),
                                        [&](const platform::Value& v) { return v.stringValue() == keys[i]; });
        button->setSelected(picked);
        button->setBackgroundColor(picked ? Color::grayColor() : Color::whiteColor());
        button->addTarget(self, &VeskDebugViewController::adButtonClick, platform::kControlEventTouchUpInside);
        panel->addSubview(button);
    }
    auto close = platform::Button::buttonWithType(platform::ButtonType::Custom);
    close->setFrame({0, height - 50, 200, 50});
    close->setTitle("Close", platform::kControlStateNormal);
    close->setTitleColor(Color::blackColor(), platform::kControlStateNormal);
    close->setBackgroundColor(Color::whiteColor());
    std::weak_ptr<VeskDebugViewController> weak = self;
    close->addTarget([weak](platform::Control&, const platform::Event*) {
        if (auto screen = weak.lock())
            if (auto panel = screen->view()->viewWithTag(kAdPanelTag)) panel->removeFromSuperview();
    }, platform::kControlEventTouchUpInside);
    panel->addSubview(close);
    view()->addSubview(panel);
}

void VeskDebugViewController::adButtonClick(platform::Button& button) {
    const std::string key = button.titleForState(platform::kControlStateNormal).value_or("");
    button.setSelected(!button.isSelected());
    button.setBackgroundColor(button.isSelected() ? Color::grayColor() : Color::whiteColor());
    const std::string listKey = getUserDefaultKey(adType_);
    auto list = defaults().arrayForKey(listKey).value_or(platform::Array{});
    std::erase_if(list, [&](const platform::Value& v) { return v.stringValue() == key; });
    if (button.isSelected()) list.emplace_back(key);
    if (std::any_of(list.begin(), list.end(), [](const platform::Value& v) { return v.stringValue() == "f-i-h"; }))
        WVAdCommManager::setTestIDDisable(true);
    defaults().setObject(listKey, platform::Value(list));
    defaults().synchronize();
}

// ---- Cloud backup copy

void VeskDebugViewController::copyDataFromRelease() {
    auto user = platform::CloudAuth::auth().currentUser();
    if (!user) return;
    const std::string fileName = WVSyncConfig::config()->firebaseDataFileName;
    const std::string local = VeskFileManager::documentPath() + "/releaseData";
    // A file an earlier run left behind must not pass for this account's backup when it has none.
    if (platform::FileManager::exists(local)) platform::FileManager::removeItem(local);
    const auto root = platform::CloudStorage::storage().reference();
    const auto target = root.child("user_data_ios").child(user->uid).child(fileName);
    root.child("user_data").child(user->uid).child(fileName).writeToFile(
        local, [local, target](const std::optional<std::string>&, const std::optional<platform::Error>& error) {
            if (error && error->code != platform::kCloudStorageErrorObjectNotFound) return;
            auto data = platform::FileManager::readData(local);
            if (!data) return;
            target.putData(*data, std::nullopt,
                           [](const std::optional<platform::CloudStorageMetadata>&,
                              const std::optional<platform::Error>& uploadError) {
                               if (uploadError) return;
                               auto& db = VeskDataManager::sharedInstance().globalHelper();
                               db.dropTable<VeskWorkoutModel>();
                               db.dropTable<VeskWorkoutRecordModel>();
                               db.dropTable<VeskExerciseRecordModel>();
                               db.dropTable<VeskExerciseSetRecordModel>();
                               db.dropTable<VeskExerciseNoteModel>();
                               db.dropTable<VeskCustomExerciseModel>();
                               db.dropTable<VeskExerciseRestTimeModel>();
                               db.dropTable<VeskUserDataModel>();
                           });
        });
}

// ---- Built-in plans

void VeskDebugViewController::showChangeWorkoutInsideSheet() {
    std::optional<std::string> message;
    switch (VeskDataManager::getUserEquipmentType()) {
        case 1: message = "当前配置依赖器械类型---NO Equipment"; break;
        case 2: message = "当前配置依赖器械类型---Basic Equipment"; break;
        case 3: message = "当前配置依赖器械类型---Full Equipment"; break;
        default: break;
    }
    auto sheet = platform::AlertController::make("切换内置编排", message, platform::AlertControllerStyle::ActionSheet);
    std::weak_ptr<VeskDebugViewController> weak = platform::sharedFrom(this);
    const std::pair<const char*, int64_t> choices[] = {
        {"No Equipment", 1}, {"Basic Equipment", 2}, {"Full Equipment", 3}};
    for (const auto& [title, type] : choices)
        sheet->addAction(platform::AlertAction::make(title, platform::AlertActionStyle::Default,
                                                     [weak, type = type](platform::AlertAction&) {
                                                         if (auto screen = weak.lock())
                                                             screen->changeWorkoutInsideWithType(type);
                                                     }));
    sheet->addAction(platform::AlertAction::make("Cancel", platform::AlertActionStyle::Cancel));
    presentViewController(sheet, true);
}

void VeskDebugViewController::changeWorkoutInsideWithType(int64_t type) {
    VeskDataManager::setUserEquipmentType(type);
    VeskDataManager::setUserSelectEquipmentsWithType(type);
    VeskDataManager::sharedInstance().globalHelper().dropTable<VeskWorkoutModel>();
    std::weak_ptr<VeskDebugViewController> weak = platform::sharedFrom(this);
    auto indicator = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::WhiteLarge);
    indicator->setFrame({(view()->bounds().width() - 200) / 2, (view()->bounds().height() - 200) / 2, 200, 200});
    indicator->setBackgroundColor(Color::lightGrayColor());
    indicator->layer().setCornerRadius(10);
    indicator->setAccessibilityIdentifier("debug.indicator");
    platform::DispatchQueue::main().async([weak, indicator] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->view()->addSubview(indicator);
        indicator->startAnimating();
        screen->view()->setUserInteractionEnabled(false);
        platform::DispatchQueue::global().async([weak, indicator] {
            VeskDataManager::generateWorkout();
            platform::DispatchQueue::main().async([weak, indicator] {
                indicator->stopAnimating();
                indicator->removeFromSuperview();
                if (auto screen = weak.lock()) screen->view()->setUserInteractionEnabled(true);
                auto delegate = AppDelegate::getDelegate();
                if (!delegate) return;
                delegate->setTabBarEntrance();
                platform::View::beginAnimations("translateView");
                platform::View::setAnimationDuration(0.5);
                platform::View::setAnimationTransition(platform::ViewAnimationTransition::FlipFromLeft,
                                                       delegate->window(), false);
                platform::View::commitAnimations();
            });
        });
    });
}

void VeskDebugViewController::exportSyncDataFile() {
    auto top = currentTopViewController();
    if (!top) return;
    top->presentViewController(platform::ViewController::make<platform::ActivityViewController>(
                                   std::vector<std::string>{VeskFileManager::mergedZipPath()}),
                               true);
}

// ---- The developer build's way in

bool VeskDebugTools::presentOverTabBar() {
    auto tabs = AppDelegate::tabVC();
    if (!tabs || !tabs->isViewLoaded() || tabs->presentedViewController()) return false;
    auto stack = platform::ViewController::make<VeskBaseNavigationController>();
    stack->setViewControllers({platform::ViewController::make<VeskDebugViewController>()}, false);
    stack->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    tabs->presentViewController(stack, true);
    return true;
}

void VeskDebugTools::openWhenTabBarShows() {
    static std::shared_ptr<platform::Timer> timer;
    timer = platform::Timer::scheduled(0.5, true, [](platform::Timer& t) {
        if (presentOverTabBar()) t.invalidate();
    });
}
