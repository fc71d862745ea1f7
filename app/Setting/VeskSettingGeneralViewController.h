#pragma once
// VeskSettingGeneralViewController: the general settings, pushed from the mine tab. Six groups of rows: sound
// effects with their volume, the overall rest timer, units, the first day of the week, the data cache (clear
// caches, reset app) and the privacy policy. Choices are stored at once through the data manager and the
// user defaults; units and first-day choices post "kHealthUnitUpdateNotification".
//
// The rest-timer sheet and the two pickers are presented on the next turn of the main queue. Clearing the
// video cache and resetting the app ask first with the screen's own confirmation over the app window. The
// list is rebuilt on "kExerciseRestTimeChanged", after the sound switch, after a picker choice with a moved
// wheel and after clearing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Setting/VeskSettingBaseViewController.h"
#include "app/Tool/VeskBaseTableView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

class VeskSettingGeneralViewController : public VeskSettingBaseViewController,
                                         public platform::TableViewDataSource,
                                         public YRBasePickerVCDelegate {
public:
    static constexpr const char* kResetApp = "kResetApp";
    static constexpr const char* kLoginStatusChanged = "LOGINSTATUS_CHANGE_NOTIFICATION";
    static constexpr const char* kHealthUnitUpdateNotification = "kHealthUnitUpdateNotification";

    struct Row {
        std::string name;    // the title's string-table key
        std::string detail;  // shown at the right
        std::string intro;   // the explanation under the title (data-cache rows)
        std::string color;   // the title's colour (the reset row)
    };

    std::string className() const override { return "VeskSettingGeneralViewController"; }
    ~VeskSettingGeneralViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void initData();
    void reloadData();
    void soundEffectSwitch(platform::Switch& sender);
    void soundEffectSlider(platform::Slider& sender);

    // The bytes at a path: a file's size, the sum of the files below a folder, 0 when nothing is there.
    static uint64_t sizeAtPath(const std::string& path);
    // The video cache in megabytes.
    static double getAppCaches();
    static void clearAppCaches();
    // "0.0 MB" below 0.1, else "%.1f MB".
    static std::string cacheText(double megabytes);

    // YRBasePickerVCDelegate
    void customPickerSelectedIndex(YRBasePickerVC& picker, int64_t index) override;
    void customPickerSelectedValue(YRBasePickerVC& picker, const std::string& text) override;

    // ---- Table
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    const std::vector<std::vector<Row>>& dataArray() const { return dataArray_; }
    double cachesSize() const { return cachesSize_; }
    const std::vector<std::string>& weekdaysArr() const { return weekdaysArr_; }
    int64_t curWeekdaySelectIndex() const { return curWeekdaySelectIndex_; }
    const std::shared_ptr<VeskBaseTableView>& tableView() const { return tableView_; }
    // The confirmation over the app window while it shows (null otherwise).
    const platform::ViewPtr& confirmView() const { return confirmView_; }

protected:
    // Clearing and resetting, after their confirmation.
    virtual void clearCaches();
    virtual void resetApp();

private:
    void showConfirm(const std::string& title, const std::string& message, bool titleShrinks,
                     std::function<void()> action);
    void dismissConfirm(bool animated);
    void presentPicker(const char* titleKey, std::vector<std::string> rows, int64_t current, bool isUnits);

    std::shared_ptr<VeskBaseTableView> tableView_;
    std::vector<std::vector<Row>> dataArray_;
    double cachesSize_ = 0;
    std::vector<std::string> weekdaysArr_;
    int64_t curWeekdaySelectIndex_ = 1;
    std::vector<std::string> unitTexts_;
    platform::ViewPtr confirmView_;
};
