/*
 * Shows the user's stored profile as table rows and opens a page or picker to change each one.
 * initData reads VeskDataManager into dataArray_ and the two weight fields; the table methods read
 * only from there, so a changed value shows after reloadData, which runs initData first. Row names
 * tie the parts together: the same string picks the title text, the cell's special cases and the
 * branch taken on a tap. Pickers report back through the delegate methods at the end, which lead
 * to reloadData again.
 */
#include "app/Setting/VeskSettingMyProfileViewController.h"

#include <cmath>

#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Guide/VeskGuideDisplayText.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Guide/VeskUserGoalModel.h"
#include "app/Setting/Picker/YRHeightPickerVC.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Setting/VeskProfilePages.h"
#include "app/Setting/VeskSettingProfileCell.h"
#include "app/Setting/VeskSettingProfileLargeCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskEquipmentSelectController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

namespace {

constexpr double kPoundsPerKilogram = 2.20462262185;
constexpr const char* kSmallCell = "VeskSettingProfileCell";
constexpr const char* kLargeCell = "VeskSettingProfileLargeCell";
// Index of the four-row section in the array built by initData. The cell class, the row height and
// the header all depend on it, so it must move along when a section is added before it.
constexpr int64_t kBasicInfo = 4;

// A number with its unit; the unit first in a right-to-left language.
std::string withUnit(const std::string& number, const std::string& unit) {
    return RBInternationalHandler::isNeedRTL() ? unit + " " + number : number + " " + unit;
}

// The separator goes in front of each part but the first, so a single part stands alone and an
// empty list gives an empty text.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

}  // namespace

// Rounds the total inches before splitting off the feet, so the inches part stays within 0 to 11.
// 175 cm is 68.9 inches, rounded to 69, which gives 5 feet 9; 182 cm is 71.65, rounded to 72,
// which gives 6 feet 0 and not 5 feet 12.
std::string VeskSettingMyProfileViewController::feetAndInches(double centimetres) {
    const float inches = static_cast<float>(centimetres) * 0.393700787401f;
    const auto total = static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(inches));
    const int64_t feet = total / 12;
    return std::to_string(feet) + "\u2019" + std::to_string(total - 12 * feet) + "\u2019\u2019";
}

void VeskSettingMyProfileViewController::viewDidLoad() {
    VeskSettingBaseViewController::viewDidLoad();
    // Fills dataArray_ before the table gets its data source, so the first question about sections
    // already finds the rows.
    initData();
    setTitleName(localizedText("my_profile"));

    const auto& root = view();
    tableView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(colorWithHexString(kBackground));
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setAccessibilityIdentifier("profile.list");
    tableView_->registerCellFactory(kSmallCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingProfileCell>(platform::TableViewCellStyle::Default, kSmallCell);
    });
    tableView_->registerCellFactory(kLargeCell, [] {
        return VeskBaseTableViewCell::create<VeskSettingProfileLargeCell>(platform::TableViewCellStyle::Default, kLargeCell);
    });
    tableView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kHeaderFooter);
    // The data source and delegate are shared pointers, so the controller has to be owned by a
    // shared_ptr by the time its view loads.
    auto me = platform::sharedFrom(this);
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    // The table must be in the view tree before its constraints are made, since they refer to the
    // root and the navigation view.
    root->addSubview(tableView_);
    tableView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView()->mas_bottom()).offset(10);
        make.left().right().bottom().equalTo(*root);
    });
}

// Also runs on the return from a pushed page, so one visit to the profile can send the event
// several times.
void VeskSettingMyProfileViewController::viewDidAppear(bool animated) {
    VeskSettingBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("profile_show", std::nullopt);
}

// Rebuilds the rows from the stored values and touches neither the table nor the notification
// centre, which is why viewDidLoad can call it before the table exists. Callers that need the
// screen to follow use reloadData.
void VeskSettingMyProfileViewController::initData() {
    const bool kilograms = VeskDataManager::getUserWeightUnit() == 1;
    const std::string unit = VeskDataManager::currentWeightUnitStr();
    currentWeight_ = VeskDataManager::getUserWeight() / kPoundsPerKilogram;
    targetWeight_ = VeskDataManager::getUserTargetWeight() / kPoundsPerKilogram;
    auto inUnit = [&](double kg) { return kilograms ? kg : kg * kPoundsPerKilogram; };

    std::vector<std::string> names;
    for (const auto& part : VeskDataManager::getUserSelectBodyParts()) names.push_back(part.name);
    // With no area chosen the row shows the "x_selected" text with 0, as joining an empty list
    // would leave it blank.
    const std::string focus = names.empty() ? platform::formatRuntime(localizedText("x_selected"), {std::string("0")})
                                            : joined(names, ", ");
    const std::string equipment = platform::formatRuntime(
        localizedText("x_selected"), {std::to_string(VeskDataManager::getUserSelectEquipments().size())});

    // The lift is converted and rounded to a whole number of the user's unit before the maximum is
    // worked out from it and the repetitions. With kilograms chosen, 135 lb becomes 61.23 and goes
    // in as 61, so the result is already in the unit shown.
    double lift = VeskDataManager::getUserLiftWeight();
    if (kilograms) lift /= kPoundsPerKilogram;
    lift = platform::numbers::roundHalfAwayFromZero(lift);
    const double rm = VeskDataManager::getRMWithLiftWeight(lift, static_cast<double>(VeskDataManager::getUserLiftReps()));

    const int64_t gender = VeskDataManager::getUserGender();
    // A stored gender other than 1 or 2 leaves the value empty.
    const std::string genderText = gender == 1 ? localizedText("male") : gender == 2 ? localizedText("female") : "";
    const double height = VeskDataManager::getUserHeight();
    // The weight unit decides the height's form too. Unit 1 shows the stored centimetres with one
    // decimal and a unit; otherwise feetAndInches supplies its own marks, so withUnit is left out.
    const std::string heightText = kilograms ? withUnit(platform::format("%.1lf", {height}), VeskDataManager::currentHeightUnitStr())
                                             : feetAndInches(height);

    // The order here is the order on screen, and the last group must stay at index kBasicInfo. The
    // maximum is cut down, not rounded: 93.8 shows as 93, where the format alone would give 94. A
    // target of 0 means none and shows a dash.
    dataArray_ = {
        {{"goal", VeskUserGoalModel::initWithGoal(VeskDataManager::getUserSelectGoal()).goalName}},
        {{"focus_area", focus}},
        {{"available_equipments", equipment}},
        {{"vesk_my_1rm", withUnit(platform::format("%.0f", {std::floor(rm)}), unit)}},
        {{"gender", genderText},
         {"current_weight", withUnit(platform::format("%.1lf", {inUnit(currentWeight_)}), unit)},
         {"target_weight", targetWeight_ == 0 ? "-" : withUnit(platform::format("%.0lf", {inUnit(targetWeight_)}), unit)},
         {"height", heightText}},
    };
}

void VeskSettingMyProfileViewController::reloadData() {
    initData();
    // The table is null until viewDidLoad, and a reload before that only refreshes the rows and
    // posts. The notification goes last, so observers run when this page already holds the new
    // values.
    if (tableView_) tableView_->reloadData();
    platform::NotificationCenter::defaultCenter().post(kRefreshReportVC);
}

// ---- Table

int64_t VeskSettingMyProfileViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int64_t>(dataArray_.size());
}

int64_t VeskSettingMyProfileViewController::numberOfRowsInSection(platform::TableView&, int64_t section) {
    return static_cast<int64_t>(dataArray_[static_cast<size_t>(section)].size());
}

// Cells are reused, so whatever differs between rows is set again on each pass, including the
// settings that only one row changes.
std::shared_ptr<platform::TableViewCell> VeskSettingMyProfileViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    const Row& row = dataArray_[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row)];
    if (indexPath.section == kBasicInfo) {
        // The cast result is used without a check, so each identifier must stay registered in
        // viewDidLoad with the class cast to here.
        auto cell = std::dynamic_pointer_cast<VeskSettingProfileCell>(
            tableView.dequeueReusableCellWithIdentifier(kSmallCell, indexPath));
        cell->setKey(row.name);
        cell->titleLabel()->setText(capitalizedWhenTranslated(row.name));
        cell->desLabel()->setText(row.detail);
        cell->line()->setHidden(false);
        // The width is measured with the label's own font and replaces the one left by the row
        // that used this cell before.
        cell->remakeDetailConstraints(textAutoWidthWithHeight(row.detail, 1000, cell->desLabel()->font()) + 1);
        cell->setAccessibilityIdentifier("profile." + row.name);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<VeskSettingProfileLargeCell>(
        tableView.dequeueReusableCellWithIdentifier(kLargeCell, indexPath));
    cell->setKey(row.name);
    if (row.name == "vesk_my_1rm") {
        // This title is a format that takes the name of the chosen benchmark lift, so it can't go
        // through capitalizedWhenTranslated like the others.
        const auto lift = VeskGuideBenchmarkModel::initWithType(VeskDataManager::getUserSelectBenchmark());
        cell->titleLabel()->setText(platform::formatRuntime(localizedText("vesk_my_1rm"), {platform::text::capitalized(lift.name)}));
    } else {
        cell->titleLabel()->setText(capitalizedWhenTranslated(row.name));
    }
    cell->desLabel()->setText(row.detail);
    // The list of focus areas can grow long and keeps its font size; the other values may shrink
    // to fit. Set in both directions because a reused cell keeps the last setting.
    cell->desLabel()->setAdjustsFontSizeToFitWidth(row.name != "focus_area");
    cell->setAccessibilityIdentifier("profile." + row.name);
    return cell;
}

// Must choose by the same test as cellForRowAtIndexPath, so that each height belongs to the cell
// class used.
std::optional<double> VeskSettingMyProfileViewController::heightForRowAtIndexPath(platform::TableView&,
                                                                                  const platform::IndexPath& indexPath) {
    return indexPath.section == kBasicInfo ? VeskSettingProfileCell::cellHeight() : VeskSettingProfileLargeCell::cellHeight();
}

// Goes with viewForHeaderInSection, which returns a view for the basic information alone; the
// other sections get the smallest height.
std::optional<double> VeskSettingMyProfileViewController::heightForHeaderInSection(platform::TableView&, int64_t section) {
    return section == kBasicInfo ? 30 : platform::TableView::kSmallestHeight;
}

std::optional<double> VeskSettingMyProfileViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    return 15;
}

platform::ViewPtr VeskSettingMyProfileViewController::viewForHeaderInSection(platform::TableView&, int64_t section) {
    if (section != kBasicInfo) return nullptr;
    return sectionHeaderWithTitle(localizedText("basic_info"), "profile.basicInfo");
}

platform::ViewPtr VeskSettingMyProfileViewController::viewForFooterInSection(platform::TableView& tableView, int64_t) {
    return sectionFooter(tableView, kHeaderFooter, kBackground);
}

void VeskSettingMyProfileViewController::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    // A copy, not a reference: reloadData replaces dataArray_, which would leave a reference into
    // it dangling.
    const std::string name = dataArray_[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row)].name;
    auto push = [this](std::shared_ptr<VeskProfileAnswerPage> page) {
        // The type is set before the push, so the page has it by the time it appears. Without a
        // navigation controller the tap does nothing.
        page->setType(1);
        if (auto stack = navigationController()) stack->pushViewController(page, true);
    };
    auto me = platform::sharedFrom(this);
    const bool kilograms = VeskDataManager::getUserWeightUnit() == 1;
    if (name == "goal") {
        push(platform::ViewController::make<VeskGoalViewController>());
    } else if (name == "focus_area") {
        push(platform::ViewController::make<VeskFocusPartViewController>());
    } else if (name == "available_equipments") {
        // The equipment page takes its type through a plain field, so it doesn't go through the
        // push helper.
        auto page = platform::ViewController::make<VeskEquipmentSelectController>();
        page->type = 1;
        if (auto stack = navigationController()) stack->pushViewController(page, true);
    } else if (name == "vesk_my_1rm") {
        push(platform::ViewController::make<VeskRMSettingViewController>());
    } else if (name == "gender") {
        auto picker = platform::ViewController::make<YRGenderPickerVC>();
        picker->setPickerTitle(localizedText("gender"));
        picker->pickerSelectionKey = "gender";
        // The gender picker answers through its own delegate, which leads to
        // genderPickerSelectedGernder; the other pickers end in customPickerSelectedValue.
        picker->genderDelegate = std::static_pointer_cast<YRGenderPickerVCDelegate>(me);
        presentPicker(picker);
    } else if (name == "current_weight") {
        auto picker = platform::ViewController::make<YRWeightPickerVC>();
        picker->setPickerTitle(localizedText("current_weight"));
        picker->pickerSelectionKey = "current_weight";
        picker->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(me);
        picker->weightValue = platform::format("%.1f", {kilograms ? currentWeight_ : currentWeight_ * kPoundsPerKilogram});
        presentPicker(picker);
    } else if (name == "target_weight") {
        auto picker = platform::ViewController::make<YRWeightIntPickerVC>();
        picker->setPickerTitle(localizedText("target_weight"));
        picker->pickerSelectionKey = YRWeightPickerVC::kTargetWeightKey;
        picker->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(me);
        // With no target yet, the picker starts at the current weight.
        double w = targetWeight_ == 0 ? currentWeight_ : targetWeight_;
        // Narrowing to float first absorbs the residue of the pound conversion: 72.49999999999999
        // kg becomes 72.5 and rounds to 73, where the double would round to 72.
        w = kilograms ? static_cast<double>(platform::numbers::roundHalfAwayFromZero(static_cast<float>(w)))
                      : w * kPoundsPerKilogram;
        picker->weightValue = platform::format("%.0f", {w});
        presentPicker(picker);
    } else if (name == "height") {
        auto picker = platform::ViewController::make<YRHeightPickerVC>();
        picker->setPickerTitle(localizedText("height"));
        picker->pickerSelectionKey = "height";
        picker->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(me);
        presentPicker(picker);
    }
}

void VeskSettingMyProfileViewController::presentPicker(std::shared_ptr<YRBasePickerVC> picker) {
    // The block keeps the picker alive until it runs but holds the page weakly; if the page is
    // gone by then, nothing is presented.
    std::weak_ptr<VeskSettingMyProfileViewController> weak = platform::sharedFrom(this);
    platform::DispatchQueue::main().async([weak, picker] {
        if (auto page = weak.lock()) page->presentViewController(picker, true);
    });
}

// ---- Pickers

void VeskSettingMyProfileViewController::customPickerSelectedValue(YRBasePickerVC&, const std::string&) { reloadData(); }

// The picker passes the text shown, not a code, so it is matched against the localized words in
// the current language. Any other text returns before anything is logged or stored.
void VeskSettingMyProfileViewController::genderPickerSelectedGernder(YRGenderPickerVC&, const std::string& gender) {
    int64_t chosen = 0;
    if (gender == localizedText("male")) chosen = 1;
    else if (gender == localizedText("female")) chosen = 2;
    else return;
    // Read before the update below, as the event carries the old and the new gender joined by a
    // bar.
    const int64_t old = VeskDataManager::getUserGender();
    VeskDataManager::addTrackerWithEventName("profile_gender_save", VeskDataManager::getUserGenderDataSignWith(old) + "|" +
                                                                        VeskDataManager::getUserGenderDataSignWith(chosen));
    VeskDataManager::updateUserGender(chosen);
    // Must come before the reload, which then shows the focus row with its text for 0 areas.
    VeskDataManager::setUserSelectBodyParts({});
    reloadData();
}
