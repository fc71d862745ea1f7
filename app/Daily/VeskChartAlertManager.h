#pragma once
// VeskChartAlertManager: the shared helper of the body-weight chart and the daily weight entry, made once and
// kept for the whole process.
//
// The chart's half keeps the day table of every year the chart has shown: for each calendar day in order its
// day of the month as two digits ("tick") and its local date key "yyyyMMdd" ("IDArray"), built once per year
// under a lock.
//
// The entry's half (displayWeightAlertView; no screen opens it yet) logs the body weight of a chosen day: a
// card in a window of its own at the status bar's level, the date half and the weight half each opening its
// sheet below the card (the open sheet slides out before the other comes in), Cancel and Save. Saving writes
// the day's row in pounds and the weight unit of the entry, and hands the weight to the health store: the
// first time (while neither "healthAlert" nor "healthOn" is YES) only after a question shown 0.5 s after the
// card closed, and never a second time when the row's own save has already handed it over ("healthOn" YES).
// Closing drops the window, its root and the card, and makes the window that was key before key again; the
// next opening builds them anew. All of it runs on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Setting/Picker/YRDatePickerVC.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Mutex.h"
#include "platform/ui/ViewController.h"

class KMChartAlertView;
namespace platform {
class Window;
}

struct VeskYearTickTable {
    std::vector<std::string> tick;
    std::vector<std::string> IDArray;
};

// The root of the entry's window: light status-bar content, nothing else.
class KMChartAlertRootViewController : public platform::ViewController {
public:
    std::string className() const override { return "KMChartAlertRootViewController"; }
    platform::StatusBarStyle preferredStatusBarStyle() const override;
};

class VeskChartAlertManager : public YRBasePickerVCDelegate,
                              public YRDatePickerVCDelegate,
                              public YRPickerEntryAlert,
                              public std::enable_shared_from_this<VeskChartAlertManager> {
public:
    static constexpr const char* kHealthAlertKey = "healthAlert";
    static constexpr const char* kWorkoutUpdateNotification = "kWorkoutUpdateNotification";
    static constexpr int64_t kDateTag = 2457;
    static constexpr int64_t kWeightTag = 2184;
    static constexpr double kPoundsPerKilogram = 2.20462262185;

    static VeskChartAlertManager& shareInstance();

    // ---- Chart ----
    // The year's table (365 or 366 days), built on first ask and kept. A year whose 1 January cannot be
    // formed gets an empty table.
    std::shared_ptr<const VeskYearTickTable> getYearTick(int64_t year);
    // The years built so far, by their decimal text.
    size_t yearTickCount() const;

    // ---- Entry ----
    // Opens the card for today with the weight sheet.
    void displayWeightAlertView();
    // The date half, the weight half, Cancel and Save.
    void firstBtnAction();
    void secondBtnAction();
    void cancleAction();
    void saveAction();

    // Made on first use while the entry is open (null once it closed).
    const std::shared_ptr<platform::Window>& alertWindow();
    const std::shared_ptr<KMChartAlertRootViewController>& rootViewController();
    const std::shared_ptr<KMChartAlertView>& alertView();
    bool isOpen() const { return alertWindow_ != nullptr; }

    // The sheet open at the moment.
    platform::ViewControllerPtr presentViewController;
    bool isWeightAlert = false;
    platform::Date weightDate;
    // The weight being entered, in kilograms.
    double userWeight = 0;

    // 0 metric, 1 imperial: the opposite code to the user's weight unit, the weight sheet's unit row.
    int64_t currentUnit() const override { return currentUnit_; }
    void setCurrentUnit(int64_t unit) override { currentUnit_ = unit; }
    // Centimetres; 0 (none) unless a caller sets it.
    double userHeight() const override { return userHeight_; }
    void setUserHeight(double centimetres) { userHeight_ = centimetres; }

    // "Jan 5,2025" (the short month name of the app language), or the app's year-month-day text in Arabic.
    static std::string date2ShowStr(platform::Date date);
    std::string currentDate() const;
    // The weight of the day's row, else the profile's, else 65 kg (now userWeight, and the day weightDate):
    // "%.1f kg" to a kilogram user, else "%0.1f lbs".
    std::string weightWithDate(platform::Date date);
    std::string currentUserWeight();

    // ---- Sheets ----
    bool customPickerSelectedString(YRBasePickerVC& picker, const std::string& text, int64_t row, int64_t component,
                                    bool needClear) override;
    void customPickerCancleEvent(YRBasePickerVC& picker) override;
    void datePicker(YRDatePickerVC& picker, const std::string& year, const std::string& month,
                    const std::string& day) override;

private:
    VeskChartAlertManager() = default;
    // Selects the half's button (the other unselected) and opens its sheet in place of the open one.
    void chooseHalf(bool dateHalf);
    void presentSheet(const std::shared_ptr<YRBasePickerVC>& sheet);
    void askHealthQuestion();

    mutable platform::Mutex yearTickMutex_;
    std::map<std::string, std::shared_ptr<const VeskYearTickTable>> yearTick_;

    std::shared_ptr<platform::Window> alertWindow_;
    std::shared_ptr<KMChartAlertRootViewController> rootViewController_;
    std::shared_ptr<KMChartAlertView> alertView_;
    // The window that was key when the entry opened.
    std::weak_ptr<platform::Window> appWindow_;
    int64_t currentUnit_ = 0;
    double userHeight_ = 0;
};
