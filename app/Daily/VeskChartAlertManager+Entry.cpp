// The daily weight entry of VeskChartAlertManager: its window and card, the two halves and their sheets,
// the texts of the halves, saving with the one-time health question, and closing.
#include <algorithm>
#include <cstdlib>

#include "app/Daily/KMHealthMananger.h"
#include "app/Daily/VeskChartAlertManager.h"
#include "app/Daily/Views/KMChartAlertView.h"
#include "app/Daily/YRWeightDatePickerVC.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTopController.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewFactory.h"
#include "platform/ui/Window.h"

namespace {

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// The card's top by the screen's height (0 on the smallest phones).
double cardTop(const platform::Rect& screen) {
    // The smallest phones are told by the longer side, so turning the device does not change that
    // answer; the other steps go by the current height. A 320 by 568 screen gives 30, 375 by 667
    // gives 90, and 390 by 844 gives 190.
    const double longer = std::max(screen.width(), screen.height());
    if (longer < 568) return 0;
    if (screen.height() > 667) return 190;
    if (screen.height() > 568) return 90;
    return 30;
}

}  // namespace

// The light bar content suits the dark backdrop that displayWeightAlertView fades in behind the
// card.
platform::StatusBarStyle KMChartAlertRootViewController::preferredStatusBarStyle() const {
    return platform::StatusBarStyle::LightContent;
}

// ---- Window, root and card

const std::shared_ptr<platform::Window>& VeskChartAlertManager::alertWindow() {
    // Built on first use and kept until cancleAction releases it, so calls while the entry is open
    // get the same window.
    if (!alertWindow_) {
        auto screen = platform::Screen::main();
        // The key window must be noted before makeKeyAndVisible below, after which the key window
        // would be the entry's own. cancleAction uses it to give the key status back.
        appWindow_ = screen->keyWindow();
        alertWindow_ = std::make_shared<platform::Window>(screen->bounds(), screen);
        alertWindow_->setBackgroundColor(platform::Color::clearColor());
        alertWindow_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
        alertWindow_->setWindowLevel(platform::Window::kLevelStatusBar);
        platform::setRootViewController(alertWindow_, rootViewController());
        alertWindow_->makeKeyAndVisible();
    }
    return alertWindow_;
}

// Made on demand like the window and released with it by cancleAction; sheets are presented from
// this controller.
const std::shared_ptr<KMChartAlertRootViewController>& VeskChartAlertManager::rootViewController() {
    if (!rootViewController_) rootViewController_ = platform::ViewController::make<KMChartAlertRootViewController>();
    return rootViewController_;
}

// Loads the card once and keeps it until cancleAction drops it, so every opening after a close
// starts with a fresh card and unselected halves.
const std::shared_ptr<KMChartAlertView>& VeskChartAlertManager::alertView() {
    if (!alertView_) {
        KMChartAlertView::registerNib();
        alertView_ = platform::ViewFactory::loadAs<KMChartAlertView>(KMChartAlertView::kNibName);
        const platform::Rect screen = platform::Screen::main()->bounds();
        // Centred across the screen: a 375 wide screen leaves half of 375 minus the card's width
        // on each side. The frame is fixed here from the screen's bounds at that moment.
        alertView_->setFrame(platform::Rect((screen.width() - KMChartAlertView::kWidth) / 2, cardTop(screen),
                                            KMChartAlertView::kWidth, KMChartAlertView::kHeight));
        alertView_->layer().setCornerRadius(10);
        alertView_->setClipsToBounds(true);
    }
    return alertView_;
}

// ---- Opening

void VeskChartAlertManager::displayWeightAlertView() {
    // currentUnit_ counts the picker's way, 0 for kilograms and 1 for pounds, while the stored
    // setting uses 1 for kilograms. saveAction turns it back the same way.
    currentUnit_ = VeskDataManager::getUserWeightUnit() == 1 ? 0 : 1;
    isWeightAlert = true;
    const auto& card = alertView();
    card->titleLabel()->setText(localizedText("daily_weight"));
    card->leftKeyLabel()->setText(platform::text::uppercaseFirst(localizedText("date")));
    card->rightKeyLabel()->setText(localizedText("weight"));
    card->leftValueLabel()->setText(currentDate());
    // More than a text: through weightWithDate this also sets userWeight and weightDate, so saving
    // without touching a picker stores the weight shown here under the current date.
    card->rightValueLabel()->setText(currentUserWeight());
    weightDate = platform::Clock::now();

    std::weak_ptr<VeskChartAlertManager> weak = weak_from_this();
    auto connect = [&weak](platform::Button& button, void (VeskChartAlertManager::*action)()) {
        // The card can be reused if the entry is opened again before it is closed. Without
        // clearing the old targets, one tap would then run its action twice.
        button.removeTarget(nullptr, platform::kControlEventTouchUpInside);
        // The manager owns the card and the card's buttons own these handlers, so the manager is
        // captured weakly to avoid a cycle.
        button.addTarget(
            [weak, action](platform::Control&, const platform::Event*) {
                if (auto manager = weak.lock()) ((*manager).*action)();
            },
            platform::kControlEventTouchUpInside);
    };
    connect(*card->firstButton(), &VeskChartAlertManager::firstBtnAction);
    connect(*card->secondButton(), &VeskChartAlertManager::secondBtnAction);
    connect(*card->cancleButton(), &VeskChartAlertManager::cancleAction);
    connect(*card->saveButton(), &VeskChartAlertManager::saveAction);
    const auto& window = alertWindow();
    window->addSubview(card);
    window->bringSubviewToFront(card.get());
    std::weak_ptr<platform::Window> weakWindow = window;
    platform::View::animateWithDuration(0.1, [weakWindow] {
        if (auto w = weakWindow.lock()) w->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.5));
    });
    // The entry opens with the weight half chosen and its sheet up. This comes last because
    // chooseHalf reads the weight label filled above, and the sheet needs the window in place.
    secondBtnAction();
}

// ---- Texts of the halves

std::string VeskChartAlertManager::date2ShowStr(platform::Date date) {
    // Arabic gets the numeric form from VeskDate. Elsewhere the month name is looked up by number:
    // 5 March 2024 uses the text of month_simple_3 followed by "5,2024".
    if (RBInternationalHandler::userLanguage() == "ar") return VeskDate::getFormatDateYMD(date);
    const auto parts = VeskDate::currentCalendar().components(
        platform::CalendarUnitYear | platform::CalendarUnitMonth | platform::CalendarUnitDay, date);
    const std::string month = localizedText(platform::format("month_simple_%ld", {parts.month.value_or(1)}));
    return platform::format("%@ %d,%d", {month, parts.day.value_or(0), parts.year.value_or(0)});
}

std::string VeskChartAlertManager::currentDate() const { return date2ShowStr(platform::Clock::now()); }

// Gives the text for the weight half and also sets the values that saveAction stores: weightDate
// becomes the given date and userWeight the weight found, in kilograms. Callers that only want a
// text still change both.
std::string VeskChartAlertManager::weightWithDate(platform::Date date) {
    double kilograms = 0;
    if (auto row = VeskDataManager::searchWeightDate(date))
        kilograms = platform::numbers::doubleValue(row->weight) / kPoundsPerKilogram;
    // A day without a usable row falls back to the user's general weight, and if that is not
    // positive either, to 65 kilograms. Both sources are in pounds, hence the division.
    if (kilograms <= 0) kilograms = VeskDataManager::getUserWeight() / kPoundsPerKilogram;
    weightDate = date;
    userWeight = kilograms > 0 ? kilograms : 65;
    // Only the text depends on the unit setting; userWeight stays in kilograms either way, so the
    // pounds branch converts back just for display.
    if (VeskDataManager::getUserWeightUnit() == 1)
        return platform::format("%.1f %@", {userWeight, platform::text::lowercase(localizedText("kg"))});
    return platform::format("%0.1f %@", {userWeight * kPoundsPerKilogram, std::string("lbs")});
}

std::string VeskChartAlertManager::currentUserWeight() { return weightWithDate(platform::Clock::now()); }

// ---- Halves and their sheets

void VeskChartAlertManager::firstBtnAction() { chooseHalf(true); }

void VeskChartAlertManager::secondBtnAction() { chooseHalf(false); }

void VeskChartAlertManager::chooseHalf(bool dateHalf) {
    const auto& card = alertView();
    auto& chosen = dateHalf ? *card->firstButton() : *card->secondButton();
    auto& other = dateHalf ? *card->secondButton() : *card->firstButton();
    // A tap on the half that is already chosen does nothing, so its sheet is not opened a second
    // time. customPickerCancleEvent clears both marks, after which the same half can be opened
    // again.
    if (buttonSelect(chosen)) return;
    setButtonSelect(chosen, true);
    setButtonSelect(other, false);
    (dateHalf ? card->leftValueLabel() : card->rightValueLabel())->setFont(veskFontOf(11, 16));
    (dateHalf ? card->rightValueLabel() : card->leftValueLabel())->setFont(veskFontOf(10, 16));

    auto me = shared_from_this();
    std::shared_ptr<YRBasePickerVC> sheet;
    if (dateHalf) {
        auto dates = platform::ViewController::make<YRWeightDatePickerVC>();
        dates->pickerSelectionKey = "weightDate";
        // The date sheet reports through two delegates: datePicker through this one, and
        // customPickerSelectedString and customPickerCancleEvent through the common one set below.
        dates->m_delegate = std::static_pointer_cast<YRDatePickerVCDelegate>(me);
        dates->currentTag = kDateTag;
        // The sheet opens on the date chosen so far, not on today, so switching between the halves
        // keeps the choice.
        dates->currentShowDate = weightDate;
        sheet = dates;
    } else {
        auto weights = platform::ViewController::make<YRWeightPickerVC>();
        weights->pickerSelectionKey = "DailyWeight";
        weights->currentTag = kWeightTag;
        weights->saveDate = weightDate;
        // The sheet starts from the text on the card, which carries both number and unit. An empty
        // label leaves the picker's own default.
        const std::string shown = card->rightValueLabel()->text();
        if (!shown.empty()) weights->weightValue = shown;
        sheet = weights;
    }
    // The delegate and the other settings are in place before presentSheet, so the sheet has them
    // when it is shown.
    sheet->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(me);
    sheet->showBackgroundShadow = false;
    presentSheet(sheet);
}

void VeskChartAlertManager::presentSheet(const std::shared_ptr<YRBasePickerVC>& sheet) {
    // The sheet on screen has to be taken out before the member is overwritten, because it is the
    // one that must be dismissed first.
    auto open = std::dynamic_pointer_cast<YRBasePickerVC>(presentViewController);
    presentViewController = sheet;
    // Weak on purpose: if cancleAction closes the entry before the block runs, the controller is
    // gone and the sheet is not presented. The sheet itself is held strongly by the block.
    std::weak_ptr<KMChartAlertRootViewController> root = rootViewController();
    std::weak_ptr<KMChartAlertView> card = alertView();
    // The sheet's screen goes over the window; the card stays in front of it, so that its halves and buttons
    // take their taps (a tap beside both still closes the sheet).
    auto present = [root, card, sheet] {
        auto controller = root.lock();
        if (!controller) return;
        controller->presentViewController(sheet, false, [card] {
            auto view = card.lock();
            if (view && view->superview()) view->superview()->bringSubviewToFront(view.get());
        });
    };
    // With a sheet open, the new one is handed to its dismissal as the block to run, so the two
    // are not presented over each other; otherwise it is presented straight away.
    if (open)
        open->handleCurrentDismissAnimation(present);
    else
        present();
}

// Takes the value picked in either sheet; currentTag tells which one. It updates the card and the
// values to be saved, but stores nothing.
bool VeskChartAlertManager::customPickerSelectedString(YRBasePickerVC& picker, const std::string& text, int64_t row,
                                                       int64_t component, bool needClear) {
    if (!alertView_) return true;
    if (picker.currentTag == kDateTag) {
        alertView_->leftValueLabel()->setText(text);
        if (auto* dates = dynamic_cast<YRDatePickerVC*>(&picker)) {
            // monthIndex counts from 0, so March arrives as 2 and becomes 3. weightDate keeps its
            // old value if the parts do not form a date.
            const auto day = VeskDate::currentCalendar().date(std::strtoll(dates->currentYear.c_str(), nullptr, 10),
                                                              dates->monthIndex + 1,
                                                              std::strtoll(dates->currentDay.c_str(), nullptr, 10));
            if (day) weightDate = *day;
        }
    } else if (picker.currentTag == kWeightTag) {
        alertView_->rightValueLabel()->setText(text);
        // Component 2 is the unit column, whose row is the new unit. It has to be taken over
        // before the conversion below, or a switch from kilograms to pounds would be read in the
        // old unit.
        if (component == 2) currentUnit_ = row;
        // The number before the unit ("74.8 kg", "165.0 lbs").
        const std::string number = text.size() > 2 ? text.substr(0, text.size() - 2) : std::string();
        // Cutting two characters is enough for both units, since strtod stops at the first
        // character that is not part of the number: "74.8 kg" leaves "74.8 " and gives 74.8, while
        // "165.0 lbs" leaves "165.0 l" and gives 165. A text of two characters or fewer gives 0.
        const double value = std::strtod(number.c_str(), nullptr);
        userWeight = currentUnit_ == 1 ? value / kPoundsPerKilogram : value;
    }
    if (needClear) customPickerCancleEvent(picker);
    return true;
}

// Returns the halves to their unselected state and forgets the sheet, so that the next tap on
// either half opens a new one. It does not dismiss anything itself.
void VeskChartAlertManager::customPickerCancleEvent(YRBasePickerVC&) {
    if (alertView_) {
        setButtonSelect(*alertView_->firstButton(), false);
        setButtonSelect(*alertView_->secondButton(), false);
    }
    presentViewController.reset();
}

// Here the month is passed on as it comes, already counted from 1, unlike monthIndex above. Parts
// that do not form a date change nothing.
void VeskChartAlertManager::datePicker(YRDatePickerVC&, const std::string& year, const std::string& month,
                                       const std::string& day) {
    const auto chosen = VeskDate::currentCalendar().date(std::strtoll(year.c_str(), nullptr, 10),
                                                         std::strtoll(month.c_str(), nullptr, 10),
                                                         std::strtoll(day.c_str(), nullptr, 10));
    if (!chosen) return;
    weightDate = *chosen;
    // Choosing another day also loads the weight recorded for that day, so the weight half and
    // userWeight are replaced by that row's value or by the fallbacks of weightWithDate.
    if (alertView_) alertView_->rightValueLabel()->setText(weightWithDate(*chosen));
}

// ---- Saving and closing

void VeskChartAlertManager::saveAction() {
    // Rows are stored in pounds as text, so the kilograms in userWeight are converted here
    // whatever unit the card shows.
    VeskDataManager::saveWeight(platform::format("%f", {userWeight * kPoundsPerKilogram}), weightDate);
    auto& store = defaults();
    if (platform::HealthStore::isHealthDataAvailable()) {
        const bool healthOn = store.boolForKey(KMHealthMananger::kHealthOn);
        if (!store.boolForKey(kHealthAlertKey) && !healthOn) {
            // Marked as soon as the question is scheduled, not when it is answered, so a further
            // save does not ask again.
            store.setBool(kHealthAlertKey, true);
            std::weak_ptr<VeskChartAlertManager> weak = weak_from_this();
            // The delay lets this method finish first: cancleAction below takes down the entry's
            // window, and the question then looks for the top controller of what remains.
            platform::DispatchQueue::main().after(0.5, [weak] {
                if (auto manager = weak.lock()) manager->askHealthQuestion();
            });
        } else if (!healthOn) {
            // With the switch on, the row's own save has handed this weight over already.
            KMHealthMananger::sharedManager().saveWeightIntoHealthStore(userWeight, weightDate);
        }
    }
    // Turns the picker's numbering back into the stored one: 0 becomes 1 for kilograms and 1
    // becomes 0 for pounds.
    VeskDataManager::setUserWeightUnit(currentUnit_ == 0 ? 1 : 0);
    store.synchronize();
    cancleAction();
    // Posted last, so that observers reading the weight or the unit find the new values and the
    // entry already closed.
    platform::NotificationCenter::defaultCenter().post(kWorkoutUpdateNotification);
}

// Runs after the entry has closed, yet still uses the saved weight: cancleAction leaves userWeight
// and weightDate untouched. Without a controller to present from, nothing is shown.
void VeskChartAlertManager::askHealthQuestion() {
    auto top = currentTopViewController();
    if (!top) return;
    auto question = platform::AlertController::make(localizedText("km_tip"), localizedText("sync_app_health"),
                                                    platform::AlertControllerStyle::Alert);
    std::weak_ptr<VeskChartAlertManager> weak = weak_from_this();
    question->addAction(platform::AlertAction::make(platform::text::uppercase(localizedText("cancel")),
                                                    platform::AlertActionStyle::Cancel, [](platform::AlertAction&) {
                                                        defaults().setBool(KMHealthMananger::kHealthOn, false);
                                                        defaults().synchronize();
                                                    }));
    question->addAction(platform::AlertAction::make(
        localizedText("cp_OK"), platform::AlertActionStyle::Default, [weak](platform::AlertAction&) {
            auto manager = weak.lock();
            if (!manager) return;
            // The switch goes on first: the bridge writes nothing while it reads NO.
            defaults().setBool(KMHealthMananger::kHealthOn, true);
            KMHealthMananger::sharedManager().saveWeightIntoHealthStore(manager->userWeight, manager->weightDate);
            defaults().synchronize();
        }));
    top->presentViewController(question, true);
}

// Serves both the cancel button and the end of saveAction. It releases everything the entry built,
// and since the accessors create on demand, the next opening starts anew. Values not yet saved are
// simply left behind.
void VeskChartAlertManager::cancleAction() {
    if (presentViewController) presentViewController->dismissViewControllerAnimated(true);
    presentViewController.reset();
    rootViewController_.reset();
    if (alertView_) alertView_->removeFromSuperview();
    alertView_.reset();
    if (alertWindow_) {
        alertWindow_->setBackgroundColor(platform::Color::clearColor());
        // The window is hidden before the manager lets go of it, so it leaves the screen even if
        // something else still holds it.
        alertWindow_->setHidden(true);
        alertWindow_.reset();
    }
    // Gives the key status back to the window noted in alertWindow. It is held weakly, so if that
    // window has gone in the meantime this step is skipped.
    if (auto window = appWindow_.lock()) window->makeKeyAndVisible();
    appWindow_.reset();
}
