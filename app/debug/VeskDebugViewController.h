#pragma once
// The developer switches screen ("Debug"): 19 rows of fixed titles that switch debug flags kept in the user
// defaults, pick ad sources for a test, and run maintenance on local and cloud data. It sits in a navigation
// stack (two rows push screens); openDebugMode is the one place that turns the app-wide debug mode on or off.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

class VeskDebugViewController : public VeskBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
public:
    static constexpr const char* kDebugKey = "debug";
    static constexpr const char* kCellId = "debugCell";
    static constexpr int64_t kAdPanelTag = 1212;
    static constexpr double kRowHeight = 50;
    // The rows, in order (indices of dataArr).
    enum Row : int64_t {
        kDebugMode, kSplashAds, kNativeAds, kBannerAds, kDeleteAllData, kClearCloud, kLogConsole, kGDPR,
        kCopyCloudBackup, kAllExercises, kNoFinishAd, kTestAds, kAlwaysGuide, kLaunchLog, kTestUI,
        kBuiltInPlans, kRateUs, kLoggerGuide, kExportSync, kRowCount
    };

    std::string className() const override { return "VeskDebugViewController"; }

    // Analytics and ads debug modes and "debug"; turning it on also stores 1 under "Real_iOS" and "GuideCom_iOS".
    static void openDebugMode(bool on);
    // The defaults key of an ad-source list type: 1 "interstitial", 2 "native", 3 "banner", 4 "rewarded".
    static std::string getUserDefaultKey(int64_t type);
    // The keys the picker offers for a type (1 to 3), and the longer lists of every key of a type.
    static std::vector<std::string> pickerKeys(int64_t type);
    static std::vector<std::string> getAdTypes(int64_t type);
    // The switch row's defaults key ("" for the rows without one and for the ads debug row).
    static std::string switchKey(int64_t row);

    void viewDidLoad() override;

    // The ad-source panel of a list type (1 to 3), and a tap on one of its key buttons.
    void adSourceView(int64_t type);
    void adButtonClick(platform::Button& button);
    // The copy of the signed-in account's cloud backup into the test location; the local tables are
    // dropped once it is uploaded.
    void copyDataFromRelease();
    void showChangeWorkoutInsideSheet();
    void changeWorkoutInsideWithType(int64_t type);
    void exportSyncDataFile();

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::vector<std::string>& dataArr() const { return dataArr_; }
    const std::shared_ptr<platform::Switch>& switchBtn() const { return switchBtn_; }
    int64_t adType() const { return adType_; }

    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void switchChanged(platform::Switch& sender);

    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::string> dataArr_;
    std::shared_ptr<platform::Switch> switchBtn_;
    std::shared_ptr<platform::View> indicatorHolder_;
    int64_t adType_ = 0;
};

// The developer build's way in (the program's --debug-tools): once the tab bar is up, the debug screen is
// presented over it in a navigation stack of its own. Nothing else of the app opens it.
class VeskDebugTools {
public:
    static void openWhenTabBarShows();
    // The stack with the debug screen over the tab bar; false while there is no tab bar.
    static bool presentOverTabBar();
};
