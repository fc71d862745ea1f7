/*
 * Runs the general settings screen as a table whose rows are rebuilt from stored settings.
 * initData reads the settings and measures the video folder into dataArray_, and the table methods
 * draw from that array, so a changed setting reaches a row's text through reloadData. A tap leads
 * to another page, a picker or a confirmation box, and their answers come back through delegate
 * methods or blocks that write the setting. Section numbers tie the array, the cells and the taps
 * together, so they have to stay in step.
 */
#include "app/Setting/VeskSettingGeneralViewController.h"

#include "app/Setting/RBPrivacyPolicyVC.h"
#include "app/Setting/VeskSettingIntroCell.h"
#include "app/Setting/VeskSettingProfileCell.h"
#include "app/Setting/VeskSettingSliderCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Rest/VeskRestTimeSheetController.h"
#include "app/Train/Rest/VeskSettingRestTimeSetViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

using platform::ConstraintMaker;

namespace {

const char* const kSliderCell = "VeskSettingSliderCell";
const char* const kProfileCell = "VeskSettingProfileCell";
const char* const kIntroCell = "VeskSettingIntroCell";
const char* const kBaseCell = "VeskSettingBaseCell";

// These values are positions in dataArray_. A section added or moved here has to be added or moved
// in initData too, or rows get the wrong cell and the wrong action.
enum Section : int64_t { kSound = 0, kRest = 1, kUnits = 2, kFirstDay = 3, kCache = 4, kPrivacy = 5 };

// Row names double as string-table keys, so a row's name can be passed in as it is.
std::string capitalised(std::string_view key) { return platform::text::uppercaseFirstOfEachWord(localizedText(key)); }

// "kg,cm" → "kg, cm".
std::string unitText(std::string_view key) {
    std::string text = platform::text::lowercase(localizedText(key));
    std::string out;
    // Going byte by byte is fine for UTF-8 text, because a comma byte does not occur inside a
    // multi-byte character.
    for (char c : text) {
        out += c;
        if (c == ',') out += ' ';
    }
    return out;
}

}  // namespace

VeskSettingGeneralViewController::~VeskSettingGeneralViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

void VeskSettingGeneralViewController::viewDidLoad() {
    VeskSettingBaseViewController::viewDidLoad();
    // The rows are ready before the table gets its data source, which would otherwise report no
    // sections at its first load.
    initData();
    setTitleName(localizedText("setting_general"));

    const auto& root = view();
    tableView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(colorWithHexString(kBackground));
    tableView_->setEstimatedRowHeight(65);
    tableView_->setRowHeight(platform::TableView::kAutomaticDimension);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setAccessibilityIdentifier("general.list");
    platform::EdgeInsets insets;
    // Lets the last row scroll clear of the bottom safe area and 49 points more.
    insets.bottom = VeskScreen::bottomSafeHeight() + 49;
    tableView_->setContentInset(insets);
    // The identifier decides the class that comes back from a dequeue. cellForRowAtIndexPath casts
    // to that class and uses the result unchecked, so each pair here has to match the cast there.
    tableView_->registerCellFactory(kSliderCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingSliderCell>(platform::TableViewCellStyle::Default, kSliderCell);
    });
    tableView_->registerCellFactory(kProfileCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingProfileCell>(platform::TableViewCellStyle::Default, kProfileCell);
    });
    tableView_->registerCellFactory(kIntroCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingIntroCell>(platform::TableViewCellStyle::Default, kIntroCell);
    });
    tableView_->registerCellFactory(kBaseCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingBaseCell>(platform::TableViewCellStyle::Default, kBaseCell);
    });
    tableView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kHeaderFooter);
    auto me = platform::sharedFrom(this);
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    root->addSubview(tableView_);
    tableView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView()->mas_bottom()).offset(10);
        make.left().right().bottom().equalTo(*root);
    });

    // The rest time is changed on other screens while this one may still be alive underneath; the
    // reload brings the new value into its row. The handler gets the screen as an argument and
    // captures nothing, so it does not keep it alive.
    platform::NotificationCenter::defaultCenter().addObserver<VeskSettingGeneralViewController>(
        me, VeskRestTimeSheetController::kExerciseRestTimeChanged, nullptr,
        [](VeskSettingGeneralViewController& screen, const platform::Notification&) { screen.reloadData(); });
}

void VeskSettingGeneralViewController::viewDidAppear(bool animated) {
    VeskSettingBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("gset_show", std::nullopt);
}

// ---- Data

uint64_t VeskSettingGeneralViewController::sizeAtPath(const std::string& path) {
    return platform::FileManager::totalSize(path);
}

double VeskSettingGeneralViewController::getAppCaches() {
    // Bytes to megabytes of 1024 * 1024: 5242880 bytes give 5.0.
    return static_cast<double>(sizeAtPath(VeskFileManager::videoRootPath())) / 1048576.0;
}

void VeskSettingGeneralViewController::clearAppCaches() {
    // A failure leaves the folder; the next measure shows what is left.
    platform::FileManager::removeItem(VeskFileManager::videoRootPath());
}

std::string VeskSettingGeneralViewController::cacheText(double megabytes) {
    // The limit is the one didSelectRowAtIndexPath uses. Without it 0.07 would round to "0.1 MB"
    // on a row that does not react to a tap.
    if (megabytes < 0.1) return "0.0 MB";
    return platform::format("%.1f MB", {megabytes});
}

void VeskSettingGeneralViewController::initData() {
    // The measured size is kept as well, because the tap on the clear row is judged by it and not
    // by a new measurement.
    cachesSize_ = getAppCaches();

    const std::string language =
        platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("en");
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale(language));
    // The names come in the app's own language, starting with Sunday at 0, so 6, 0 and 1 are
    // Saturday, Sunday and Monday. If there are not seven, the English names stand in. The order
    // matters: the picker's index is a position in weekdaysArr_.
    const auto names = formatter.weekdaySymbols(platform::DateFormatter::SymbolWidth::Full);
    if (names.size() == 7)
        weekdaysArr_ = {names[6], names[0], names[1]};
    else
        weekdaysArr_ = {"Saturday", "Sunday", "Monday"};

    const std::string rest = VeskDataManager::isGlobalRestTimeEnable()
                                 ? std::to_string(VeskDataManager::getGlobalRestSeconds()) + "s"
                                 : localizedText("no_timer");
    // Position 0 is kilograms and position 1 pounds, while the stored unit is 1 for kilograms. The
    // same translation is made when the picker opens, and the reverse when it answers.
    unitTexts_ = {unitText("kg_cm"), unitText("lbs_ft")};
    const std::string units = unitTexts_[VeskDataManager::getUserWeightUnit() == 1 ? 0 : 1];
    const int64_t firstDay = VeskDataManager::getFirstDayOfWeek();
    // The stored day 1 is Sunday and 2 is Monday; any other value, such as the 7 stored for
    // Saturday, falls to position 0.
    const std::string weekday = weekdaysArr_[firstDay == 1 ? 1 : firstDay == 2 ? 2 : 0];

    // One inner list for each section, in the order of the Section values. A row gives its name,
    // the value at its trailing side, the explanation below and a title colour, where an empty
    // colour means black.
    dataArray_ = {
        {Row{"sound_effects", "", "", ""}},
        {Row{"overall_rest_timer", rest, "", ""}},
        {Row{"edit_profile_units", units, "", ""}},
        {Row{"first_day_of_week", weekday, "", ""}},
        {Row{"clear_caches", cacheText(cachesSize_), localizedText("clear_caches_des"), ""},
         Row{"reset_app", " ", localizedText("delete_all_data_des"), "#C84040"}},
        {Row{"privacy_policy", " ", "", ""}},
    };
}

void VeskSettingGeneralViewController::reloadData() {
    initData();
    // The table does not exist before viewDidLoad has built it; the data is refreshed all the
    // same.
    if (tableView_) tableView_->reloadData();
}

void VeskSettingGeneralViewController::soundEffectSwitch(platform::Switch& sender) {
    VeskDataManager::setUserSoundEffect(sender.isOn());
    // The reload redraws the sound row, which enables or disables the slider and sets its value to
    // match the switch.
    reloadData();
}

void VeskSettingGeneralViewController::soundEffectSlider(platform::Slider& sender) {
    // Stores the volume without a reload, since the slider already shows the new position and
    // redrawing the row during a drag would disturb it.
    platform::UserDefaults::standardUserDefaults().setFloat(AppDelegate::kSoundEffectVolumeKey,
                                                            static_cast<float>(sender.value()));
}

// ---- Table

int64_t VeskSettingGeneralViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int64_t>(dataArray_.size());
}

int64_t VeskSettingGeneralViewController::numberOfRowsInSection(platform::TableView&, int64_t section) {
    // An unknown section has no rows; the check also guards the index below.
    if (section < 0 || section >= static_cast<int64_t>(dataArray_.size())) return 0;
    return static_cast<int64_t>(dataArray_[static_cast<size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell> VeskSettingGeneralViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    // Indexed without a check: the table asks only for rows the two counts above have announced.
    // The reference holds as long as dataArray_ is not rebuilt during this call.
    const Row& row = dataArray_[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row)];
    const std::string identifier = "general." + row.name;
    std::weak_ptr<VeskSettingGeneralViewController> weak = platform::sharedFrom(this);

    if (indexPath.section == kSound) {
        auto cell = std::dynamic_pointer_cast<VeskSettingSliderCell>(
            tableView.dequeueReusableCellWithIdentifier(kSliderCell, indexPath));
        const bool on = VeskDataManager::getUserSoundEffect();
        cell->titleLabel()->setText(capitalised(row.name));
        cell->switchOn(on);
        // While sound is off the slider is disabled and drawn at 0. The stored volume is not
        // written here, so turning sound on again brings the old position back.
        cell->slider()->setEnabled(on);
        cell->slider()->setValue(
            on ? platform::UserDefaults::standardUserDefaults().floatForKey(AppDelegate::kSoundEffectVolumeKey) : 0);
        // The screen is the controls' one target: a reused row keeps a single action each.
        auto screen = weak.lock();
        cell->item()->removeTarget(this);
        cell->item()->addTarget(screen, &VeskSettingGeneralViewController::soundEffectSwitch,
                                platform::kControlEventValueChanged);
        cell->slider()->removeTarget(this);
        cell->slider()->addTarget(screen, &VeskSettingGeneralViewController::soundEffectSlider,
                                  platform::kControlEventValueChanged);
        cell->setAccessibilityIdentifier(identifier);
        return cell;
    }
    if (indexPath.section == kCache) {
        auto cell = std::dynamic_pointer_cast<VeskSettingIntroCell>(
            tableView.dequeueReusableCellWithIdentifier(kIntroCell, indexPath));
        cell->setKey(row.name);
        cell->titleLabel()->setText(capitalised(row.name));
        // Set for both cases, because a reused cell may still carry the other row's colour.
        cell->titleLabel()->setTextColor(row.color.empty() ? platform::Color::blackColor() : colorWithHexString(row.color));
        // The section has two rows and the reset row is the last, so its separator is hidden; the
        // other row has to show it again after reuse.
        cell->line()->setHidden(row.name == "reset_app");
        cell->desLabel()->setText(row.detail);
        cell->introLabel()->setText(row.intro);
        cell->setAccessibilityIdentifier(identifier);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<VeskSettingProfileCell>(
        tableView.dequeueReusableCellWithIdentifier(kProfileCell, indexPath));
    cell->setKey(row.name);
    cell->titleLabel()->setText(capitalised(row.name));
    cell->desLabel()->setText(row.detail);
    if (indexPath.section == kFirstDay) {
        const int64_t firstDay = VeskDataManager::getFirstDayOfWeek();
        // Remembers the position of the stored day while its row is drawn.
        // customPickerSelectedIndex compares the picked row with it to skip an unchanged choice.
        curWeekdaySelectIndex_ = firstDay == 1 ? 1 : firstDay == 2 ? 2 : 0;
    }
    // Shown first, because willDisplayCell runs after this method and can hide the line but does
    // not bring it back.
    cell->line()->setHidden(false);
    // Measured on one line with ample height, then one point wider, so that rounding does not
    // leave the label narrower than its text. Remade each time, since a reused cell has the width
    // of its former value.
    cell->remakeDetailConstraints(textAutoWidthWithHeight(row.detail, 1000, cell->desLabel()->font()) + 1);
    cell->setAccessibilityIdentifier(identifier);
    return cell;
}

std::optional<double> VeskSettingGeneralViewController::heightForHeaderInSection(platform::TableView&, int64_t section) {
    // Untitled sections get the smallest height the table knows, and viewForHeaderInSection gives
    // them no view.
    return section == kCache ? 30 : platform::TableView::kSmallestHeight;
}

std::optional<double> VeskSettingGeneralViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    return 10;
}

platform::ViewPtr VeskSettingGeneralViewController::viewForHeaderInSection(platform::TableView&, int64_t section) {
    if (section != kCache) return nullptr;
    return sectionHeaderWithTitle(localizedText("data_cache"), "general.dataCache");
}

platform::ViewPtr VeskSettingGeneralViewController::viewForFooterInSection(platform::TableView& tableView, int64_t) {
    // Relies on the identifier registered in viewDidLoad.
    return sectionFooter(tableView, kHeaderFooter, kBackground);
}

void VeskSettingGeneralViewController::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    std::weak_ptr<VeskSettingGeneralViewController> weak = platform::sharedFrom(this);
    // The sound row has no case here, as its switch and slider do the work.
    switch (indexPath.section) {
        case kRest:
            // Presented on the next turn of the main queue, after the table has finished handling
            // the tap. The screen is held weakly until then.
            platform::DispatchQueue::main().async([weak] {
                if (auto screen = weak.lock())
                    screen->presentViewController(platform::ViewController::make<VeskSettingRestTimeSetViewController>(),
                                                  true);
            });
            return;
        case kUnits:
            // The index passed is the picker row to preselect, translated from the stored unit: 1
            // gives row 0, anything else row 1.
            presentPicker("edit_profile_units", unitTexts_, VeskDataManager::getUserWeightUnit() == 1 ? 0 : 1, true);
            return;
        case kFirstDay: {
            const int64_t firstDay = VeskDataManager::getFirstDayOfWeek();
            presentPicker("first_day_of_week", weekdaysArr_, firstDay == 1 ? 1 : firstDay == 2 ? 2 : 0, false);
            return;
        }
        case kCache:
            if (indexPath.row == 0) {
                VeskDataManager::addTrackerWithEventName("gset_click_clean", std::nullopt);
                // The tap is logged either way, but below 0.1 MB no question is asked. A size of
                // 0.05 shows as "0.0 MB" and ends here.
                if (cachesSize_ < 0.1) return;
                showConfirm(capitalised("clear_caches"), localizedText("sure_to_clear_caches"), false, [weak] {
                    if (auto screen = weak.lock()) screen->clearCaches();
                });
            } else {
                VeskDataManager::addTrackerWithEventName("gset_click_delete", std::nullopt);
                // The title may shrink in this box, unlike in the one for the caches. The work
                // itself starts in the block, after OK.
                showConfirm(capitalised("reset_app"), localizedText("reset_app_tip"), true, [weak] {
                    if (auto screen = weak.lock()) screen->resetApp();
                });
            }
            return;
        case kPrivacy:
            if (auto stack = navigationController())
                stack->pushViewController(platform::ViewController::make<RBPrivacyPolicyVC>(), true);
            return;
        default:
            return;
    }
}

// ---- Pickers

void VeskSettingGeneralViewController::presentPicker(const char* titleKey, std::vector<std::string> rows,
                                                     int64_t current, bool isUnits) {
    std::weak_ptr<VeskSettingGeneralViewController> weak = platform::sharedFrom(this);
    // Copied into a string that the block owns. It serves twice: as the key of the picker's title
    // and as the mark by which customPickerSelectedIndex tells the two pickers apart.
    const std::string key = titleKey;
    platform::DispatchQueue::main().async([weak, key, rows = std::move(rows), current, isUnits] {
        auto screen = weak.lock();
        if (!screen) return;
        auto picker = platform::ViewController::make<YRCustomPickerVC>();
        picker->setPickerTitle(capitalised(key));
        // The delegate and the selection key are in place before the picker is shown, so no answer
        // can arrive without them.
        picker->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(screen);
        picker->pickerSelectionKey = key;
        screen->presentViewController(picker, false, [isUnits] {
            if (isUnits) VeskDataManager::addTrackerWithEventName("gset_units_show", std::nullopt);
        });
        // One column of rows. They are set before the current index, which is a position among
        // them.
        picker->setDataArray({rows});
        picker->setCurrentIndex(current);
    });
}

void VeskSettingGeneralViewController::customPickerSelectedIndex(YRBasePickerVC& picker, int64_t index) {
    if (picker.pickerSelectionKey == "edit_profile_units") {
        // Row 0 stores 1 for kilograms and any other row stores 0, the reverse of the translation
        // in initData.
        VeskDataManager::setUserWeightUnit(index == 0 ? 1 : 0);
    } else if (picker.pickerSelectionKey == "first_day_of_week") {
        // An unchanged day is not written again, and a position outside 0 to 2 is dropped before
        // it can index kDays. Row 0 stores 7, row 1 stores 1 and row 2 stores 2.
        if (index != curWeekdaySelectIndex_ && index >= 0 && index <= 2) {
            static constexpr int64_t kDays[] = {7, 1, 2};
            VeskDataManager::setFirstDayOfWeek(kDays[index]);
        }
    } else {
        // An unknown key changes nothing, so no reload and no notification follow.
        return;
    }
    if (tableView_) tableView_->reloadData();
    // Posted after the setting is stored, so that observers read the new value. A changed first
    // day is announced under the same name as a changed unit.
    platform::NotificationCenter::defaultCenter().post(kHealthUnitUpdateNotification);
}

// Goes through initData and so rebuilds the row texts from the stored settings, which the plain
// table reload in customPickerSelectedIndex does not do.
void VeskSettingGeneralViewController::customPickerSelectedValue(YRBasePickerVC&, const std::string&) { reloadData(); }

// ---- Confirmation

void VeskSettingGeneralViewController::showConfirm(const std::string& title, const std::string& message,
                                                   bool titleShrinks, std::function<void()> action) {
    // The box is laid over the whole window, so without one there is nothing to ask in and the
    // action does not run.
    auto window = view()->window();
    if (!window) return;
    // confirmView_ can track one box. An older one is removed at once, or it would stay on screen
    // with nothing pointing to it.
    dismissConfirm(false);
    const double boxWidth = 300;
    // Covers the window, so the screen below gets no touches while the question is open. No
    // gesture is attached; the two buttons are the way out.
    auto dimming = std::make_shared<platform::View>(window->bounds());
    dimming->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.5));
    dimming->setAccessibilityIdentifier("general.confirm");
    auto box = std::make_shared<platform::View>();
    box->setBackgroundColor(platform::Color::whiteColor());
    box->layer().setCornerRadius(12);
    dimming->addSubview(box);

    auto titleLabel = std::make_shared<platform::Label>(platform::Rect{20, 0, boxWidth - 40, 55});
    titleLabel->setText(title);
    titleLabel->setFont(veskFontOf(12, 18));
    titleLabel->setTextColor(platform::Color::blackColor());
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    if (titleShrinks) {
        // A long title is scaled down, to half its font size at the least, before it is cut off.
        titleLabel->setAdjustsFontSizeToFitWidth(true);
        titleLabel->setMinimumScaleFactor(0.5);
    }
    titleLabel->setAccessibilityIdentifier("general.confirm.title");
    box->addSubview(titleLabel);

    const auto messageFont = veskFontOf(11, 14);
    // Measured with the same width and font as the label below. If either changes in one place
    // alone, the text is cut or leaves a gap.
    const double messageHeight = textAutoHeightWithWidth(message, boxWidth - 60, messageFont);
    auto messageLabel = std::make_shared<platform::Label>(platform::Rect{30, 55, boxWidth - 60, messageHeight});
    messageLabel->setText(message);
    messageLabel->setFont(messageFont);
    messageLabel->setTextColor(colorWithHexString("#888888"));
    messageLabel->setNumberOfLines(0);
    messageLabel->setTextAlignment(platform::TextAlignment::Center);
    messageLabel->setAccessibilityIdentifier("general.confirm.message");
    box->addSubview(messageLabel);

    // Everything below the message hangs on this value. A message 34 points high gives 55 + 34 +
    // 20 = 109 for the rule and 159 for the box.
    const double ruleY = 55 + messageHeight + 20;
    auto rule = std::make_shared<platform::View>(platform::Rect{0, ruleY, boxWidth, 1});
    auto divider = std::make_shared<platform::View>(platform::Rect{boxWidth / 2, ruleY, 1, 50});
    for (const auto& line : {rule, divider}) {
        line->setBackgroundColor(colorWithHexString("#CCCCCC"));
        box->addSubview(line);
    }
    const double boxHeight = ruleY + 50;
    // The frame is set last because the height depends on the message. In a window of 375 by 667 a
    // box 159 high sits at x 37.5 and y 254.
    box->setFrame(platform::Rect{(window->bounds().width() - boxWidth) / 2, (window->bounds().height() - boxHeight) / 2,
                                 boxWidth, boxHeight});

    std::weak_ptr<VeskSettingGeneralViewController> weak = platform::sharedFrom(this);
    // Captures by reference and is therefore used only inside this method; the button handlers,
    // which live longer, capture by value.
    auto button = [&](const char* key, double x, const char* identifier) {
        auto b = platform::Button::buttonWithType(platform::ButtonType::Custom);
        // Each button takes half the width and starts below the one-point rule, so 1 + 49 fills
        // the last 50 points of the box.
        b->setFrame(platform::Rect{x, ruleY + 1, boxWidth / 2, 49});
        b->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
        b->setTitleColor(colorWithHexString("#354AD8"), platform::kControlStateNormal);
        b->titleLabel()->setFont(veskFontOf(12, 16));
        b->setAccessibilityIdentifier(identifier);
        box->addSubview(b);
        return b;
    };
    button("cancel", 0, "general.confirm.cancel")
        ->addTarget(
            [weak](platform::Control&, const platform::Event*) {
                // A weak reference, because the screen holds the box, the box holds the button and
                // the button holds this handler; a strong one would close a cycle.
                if (auto screen = weak.lock()) screen->dismissConfirm(true);
            },
            platform::kControlEventTouchUpInside);
    button("action_ok", boxWidth / 2, "general.confirm.ok")
        ->addTarget(
            [weak, action](platform::Control&, const platform::Event*) {
                auto screen = weak.lock();
                if (!screen) return;
                // Removed without the fade, so the box is off the window before the action shows
                // its toast or flips the window.
                screen->dismissConfirm(false);
                if (action) action();
            },
            platform::kControlEventTouchUpInside);
    window->addSubview(dimming);
    confirmView_ = dimming;
}

void VeskSettingGeneralViewController::dismissConfirm(bool animated) {
    auto dimming = confirmView_;
    // Cleared before the fade starts, so a second call during it finds nothing to do and a new box
    // can take the place. The local pointer and the animation blocks keep the view alive until it
    // has left the window.
    confirmView_.reset();
    if (!dimming) return;
    if (!animated) {
        dimming->removeFromSuperview();
        return;
    }
    platform::View::animateWithDuration(
        0.3, [dimming] { dimming->setAlpha(0); }, [dimming](bool) { dimming->removeFromSuperview(); });
}

void VeskSettingGeneralViewController::clearCaches() {
    // The folder goes first, then the reload measures again, so the row shows the size that is
    // really left.
    clearAppCaches();
    reloadData();
    VeskWorkoutLibApi::share().showToast(localizedText("successfully_cleared"), 0, currentTopViewController());
}

void VeskSettingGeneralViewController::resetApp() {
    // Taken before the reset, which may take this view out of its window; the flip at the end
    // still needs it.
    auto window = view()->window();
    clearAppCaches();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both notifications go out before the app delegate's reset, so observers hear of it ahead of
    // that step.
    center.post(kResetApp);
    center.post(kLoginStatusChanged);
    if (auto app = AppDelegate::getDelegate()) app->reset();
    if (window) {
        // The flip is applied to the window rather than to this screen's view, so it does not
        // depend on this screen staying in place after the reset. Without a window the reset still
        // happens, just with no animation.
        platform::View::beginAnimations("translateView");
        platform::View::setAnimationDuration(0.5);
        platform::View::setAnimationTransition(platform::ViewAnimationTransition::FlipFromLeft, window, false);
        platform::View::commitAnimations();
    }
}
