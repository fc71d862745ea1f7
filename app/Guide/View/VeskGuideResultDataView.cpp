/*
 * Shows the user's stored choices as a short list beside a body figure with the chosen areas
 * highlighted. make builds the views and then loads them, in that order, because loading fills the
 * list and the figure. The data is read once, into dataSource_ for the table callbacks and into
 * image names for the figure. The list does not scroll: its content size is observed and drives
 * its height, which in turn sets the height of the background and of the whole view.
 */
#include "app/Guide/View/VeskGuideResultDataView.h"

#include <cmath>

#include "app/Guide/View/VeskGuideResultDateCell.h"
#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Guide/VeskGuideEquipmentTypeModel.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Guide/VeskUserGoalModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

namespace {
constexpr const char* kResultCellId = "VeskGuideResultDateCell";

// Looks a text up in the English bundle whatever the app's language, and falls back to the key
// itself when there is no such bundle. Only the one-repetition maximum row uses it.
std::string resultEnglishText(const std::string& key) {
    auto en = RBInternationalHandler::enbundle();
    return en ? en->localizedStringForKey(key, "", "Localizable") : key;
}
}  // namespace

std::shared_ptr<VeskGuideResultDataView> VeskGuideResultDataView::make() {
    auto view = std::make_shared<VeskGuideResultDataView>();
    view->setContentUI();
    view->loadData();
    return view;
}

// The stored weight is in pounds, so it is first brought into the user's unit and rounded to a
// whole number, and the estimate is made from that. For example, 88 lb shown in kilograms is 39.9,
// which becomes 40 before the repetitions are applied.
std::string VeskGuideResultDataView::oneRepMaxText() {
    double w = VeskDataManager::getUserLiftWeight();
    if (VeskDataManager::getUserWeightUnit() == 1) w = w / VeskDefaultWeight::kPoundsPerKilogram;
    w = platform::numbers::roundHalfAwayFromZero(w);
    const double m = VeskDataManager::getRMWithLiftWeight(w, static_cast<double>(VeskDataManager::getUserLiftReps()));
    // The estimate is rounded down, so 46.9 is shown as 46, followed by the unit.
    return platform::format("%.0f", {std::floor(m)}) + VeskDataManager::currentWeightUnitStr();
}

// The order of the pushes is the order on screen, as each entry becomes one table section.
std::vector<VeskGuideResultDateModel> VeskGuideResultDataView::summaryRows() {
    std::vector<VeskGuideResultDateModel> rows;
    rows.push_back({"\U0001F50B", localizedText("goal"),
                    VeskUserGoalModel::initWithGoal(VeskDataManager::getUserSelectGoal()).goalName});
    const auto benchmark = VeskGuideBenchmarkModel::initWithType(VeskDataManager::getUserSelectBenchmark());
    rows.push_back(
        {"\U0001F3C1", platform::formatRuntime(resultEnglishText("onerm_xx"), {benchmark.name}), oneRepMaxText()});
    std::vector<std::string> names;
    for (const auto& part : VeskDataManager::getUserSelectBodyParts()) names.push_back(part.name);
    // Several areas are joined into one line, and an empty selection gives an empty text.
    rows.push_back({"\U0001F3AF", localizedText("focus_area"), platform::text::join(names, ", ")});
    const auto equipment = VeskGuideEquipmentTypeModel::initWithType(VeskDataManager::getUserEquipmentType());
    rows.push_back({"\U0001F3CB\uFE0F", localizedText("equipment"), platform::text::capitalized(equipment.title)});
    return rows;
}

VeskGuideResultDataView::BodyImages VeskGuideResultDataView::bodyImages() {
    auto parts = VeskDataManager::getUserSelectBodyParts();
    // Part 8 on its own stands for the whole body and is replaced by the seven separate parts,
    // since the figure is highlighted part by part. Their order here is also the order in which
    // the highlights are stacked.
    if (parts.size() == 1 && parts.front().part == 8) {
        parts.clear();
        for (int64_t p : {3, 2, 1, 4, 5, 6, 7}) parts.push_back(VeskUserBodyPartModel::initWithPart(p));
    }
    // Parts 3 and 6 are the ones that do not call for the front view. A choice of 3 and 6 gives
    // the back figure, 3 and 1 gives the front, and an empty choice gives the back.
    bool front = false;
    for (const auto& p : parts) front = front || (p.part != 3 && p.part != 6);
    BodyImages images;
    const bool male = VeskDataManager::getUserGender() == 1;
    images.base = std::string(male ? "img_man_null_" : "img_woman_null_") + (front ? "f" : "b");
    for (const auto& p : parts) {
        // The side is chosen once for the whole figure, so a part that has no icon for that side
        // is left out of the highlights.
        const auto& name = front ? p.positiveIconName : p.backIconName;
        if (name) images.highlights.push_back(*name);
    }
    return images;
}

// Needs the view to be owned by a shared_ptr already, because it passes itself to the table as
// data source and delegate.
void VeskGuideResultDataView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#F2F4F8"));
    bgView_->layer().setCornerRadius(12);
    bgView_->setClipsToBounds(true);
    bodyImageView_ = std::make_shared<platform::ImageView>();
    bodyImageView_->setAccessibilityIdentifier("guide.result.body");
    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Plain);
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(platform::sharedFrom(this)));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(platform::sharedFrom(this)));
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth);
    listView_->setScrollEnabled(false);
    listView_->registerCellFactory(kResultCellId, [] {
        return VeskBaseTableViewCell::create<VeskGuideResultDateCell>(platform::TableViewCellStyle::Default,
                                                                      kResultCellId);
    });
    addSubview(bgView_);
    addSubview(bodyImageView_);
    addSubview(listView_);

    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(15);
        make.right().equalTo(self).offset(-15);
        make.top().bottom().equalTo(self);
    });
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bgView_.get());
        make.leading().equalTo(bgView_->mas_leading()).offset(20);
        make.bottom().equalTo(bgView_.get());
        make.width().equalTo(VeskGuideResultDateCell::rowWidth());
        // The height constraint is kept so that the observer below can change it. It starts at 0
        // and grows once the table reports a content size.
        listHeight_ = make.height().equalTo(0).shared_from_this();
    });
    const double bodyWidth = VeskScreen::aspect375() * 120;
    bodyImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(bgView_->mas_trailing()).offset(-20);
        make.centerY().equalTo(bgView_.get());
        make.width().equalTo(bodyWidth);
        // The figure is twice as high as it is wide, 120 by 240 with a screen factor of 1. The
        // height is below required priority, so it can give way in a tight layout.
        make.height().equalTo(bodyWidth * 2).priority(900);
    });
    auto weak = platform::weakFrom(this);
    // The observation is stored in a member along with the list it watches, and the weak capture
    // keeps it from holding the view alive.
    contentSizeObservation_ = listView_->contentSizeProperty().observe([weak](const platform::Size&, const platform::Size& size) {
        if (auto view = weak.lock()) view->listHeight_->offset(size.height);
    });
}

// Meant to run once per view: the highlights are added as new subviews, so a second run would
// stack another set over the first.
void VeskGuideResultDataView::loadData() {
    dataSource_ = summaryRows();
    listView_->reloadData();
    const auto images = bodyImages();
    bodyImageView_->setImage(imageNamed(images.base));
    for (const auto& name : images.highlights) {
        auto highlight = std::make_shared<platform::ImageView>();
        highlight->setImage(imageNamed(name));
        highlight->setAccessibilityIdentifier("guide.result.highlight");
        bodyImageView_->addSubview(highlight);
        // Each highlight fills the same frame as the base figure, so it is drawn directly over it.
        highlight->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(bodyImageView_.get()); });
    }
}

// Each entry gets a section of its own with a single row, which lets the section headers act as
// the gaps between entries.
int64_t VeskGuideResultDataView::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int64_t>(dataSource_.size());
}

int64_t VeskGuideResultDataView::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskGuideResultDataView::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VeskGuideResultDateCell>(
        tableView.dequeueReusableCellWithIdentifier(kResultCellId, indexPath));
    // The entry is picked by section, since the row is 0 throughout. An index outside the data
    // leaves the cell unfilled instead of reading past the end.
    if (cell && indexPath.section >= 0 && indexPath.section < static_cast<int64_t>(dataSource_.size()))
        cell->configWithModel(dataSource_[static_cast<size_t>(indexPath.section)]);
    return cell;
}

std::optional<double> VeskGuideResultDataView::heightForRowAtIndexPath(platform::TableView&,
                                                                       const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

std::optional<double> VeskGuideResultDataView::heightForHeaderInSection(platform::TableView&, int64_t) { return 25; }

// Only the last section gets a visible footer, matching the 25 above the first. Four entries
// therefore add 4 × 25 + 25 = 125 to the height of their rows.
std::optional<double> VeskGuideResultDataView::heightForFooterInSection(platform::TableView&, int64_t section) {
    return section + 1 == static_cast<int64_t>(dataSource_.size()) ? 25 : platform::kFloatMin;
}

// Empty views are supplied here and for the footers, so the gaps carry no content.
platform::ViewPtr VeskGuideResultDataView::viewForHeaderInSection(platform::TableView&, int64_t) {
    return std::make_shared<platform::View>();
}

platform::ViewPtr VeskGuideResultDataView::viewForFooterInSection(platform::TableView&, int64_t) {
    return std::make_shared<platform::View>();
}
