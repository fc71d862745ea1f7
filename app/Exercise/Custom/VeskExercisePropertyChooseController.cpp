/*
 * Runs a card that slides up over a dimmed screen and lets the user pick several body parts (type
 * 0) or pieces of equipment (type 1). The type and the earlier choice must be set before the view
 * loads, because createData turns them into rows then. Rows and the selected lists share the same
 * model objects, so a tap changes the flag once and both see it. One entry, full body or
 * bodyweight, excludes all others when tapped. Saving dismisses the card first and then hands
 * copies of the chosen models to the block for that type.
 */
#include "app/Exercise/Custom/VeskExercisePropertyChooseController.h"

#include <algorithm>

#include "app/Exercise/Custom/VeskExercisePropertyCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Registration, the cells themselves and the dequeue call share this string; they must agree for
// the table to find the factory.
constexpr const char* kCellIdentifier = "VeskExercisePropertyCell";

// Compares the pointers, not the models, so it removes exactly the row object that was tapped. An
// item that is not in the list leaves it unchanged.
template <class T>
void removeFrom(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void VeskExercisePropertyChooseController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    // The views come first: createData ends in updateSaveTitle, which writes to the save button.
    setContentUI();
    createData();
}

void VeskExercisePropertyChooseController::setContentUI() {
    const auto& root = view();
    bgView_ = std::make_shared<platform::View>(root->bounds());
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAlpha(0);
    bgView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    bgView_->setAccessibilityIdentifier("propertyChooser.dim");
    root->addSubview(bgView_);

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    root->addSubview(contentView_);
    // Starts below the screen's lower edge, where the presentation picks it up.
    placeCard(false);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    // The controller owns the buttons and the buttons own their handlers. A strong pointer in a
    // handler would close that circle and keep the controller alive, so the handlers hold a weak
    // one.
    std::weak_ptr<VeskExercisePropertyChooseController> weak = platform::weakFrom(this);
    backButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    auto back = imageNamed("icon_general_back_arrow");
    if (back) back = back->tinted(platform::Color::blackColor());
    // The arrow is mirrored for right-to-left languages, where back points the other way. A
    // missing image skips both steps and leaves the button without a picture.
    if (back && RBInternationalHandler::isNeedRTL()) back = back->imageFlippedForRightToLeftLayoutDirection();
    backButton_->setImage(back, platform::kControlStateNormal);
    backButton_->imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
    backButton_->setAccessibilityIdentifier("propertyChooser.back");
    backButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->backAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(backButton_);
    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(16);
        make.leading().equalTo(card).offset(15);
        make.width().equalTo(24);
        make.height().equalTo(44);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    if (type == 0) titleLabel_->setText(localizedText("bodypart"));
    if (type == 1) titleLabel_->setText(localizedText("equipment"));
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(backButton_->mas_trailing()).offset(10);
        make.centerY().equalTo(backButton_.get());
    });

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setShowsVerticalScrollIndicator(false);
    listView_->setEstimatedRowHeight(40);
    listView_->setRowHeight(platform::TableView::kAutomaticDimension);
    listView_->setTableHeaderView(std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), 20)));
    // Empty space that lets the last row scroll clear of the save button. The button is 50 high
    // and sits 15 above the safe area, so it covers 65 plus the safe height; the 85 here leaves 20
    // to spare.
    listView_->setTableFooterView(std::make_shared<platform::View>(
        platform::Rect(0, 0, VeskScreen::width(), VeskScreen::bottomSafeHeight() + 85)));
    listView_->registerCellFactory(kCellIdentifier, [] {
        auto cell = std::make_shared<VeskExercisePropertyCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
        // The factory builds the subviews itself, since configuring a cell writes to them.
        cell->setContentUI();
        return cell;
    });
    listView_->setAccessibilityIdentifier("propertyChooser.list");
    contentView_->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(backButton_->mas_bottom());
        make.left().right().bottom().equalTo(card);
    });
    auto self = std::static_pointer_cast<VeskExercisePropertyChooseController>(weak.lock());
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));

    saveBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    saveBtn_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*saveBtn_, 10);
    setNormalTitle(*saveBtn_, platform::text::uppercase(localizedText("save")));
    setTitleFont(*saveBtn_, veskFontOf(13, 18));
    saveBtn_->setAccessibilityIdentifier("propertyChooser.save");
    saveBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->saveAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(saveBtn_);
    saveBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        make.bottom().equalTo(card).offset(-(15 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(50);
    });
}

// Builds the rows in display order and marks those chosen earlier, matching by part number or item
// id. A marked row goes into the selected list as the same shared object. The earlier choice
// therefore starts in row order, and later taps append to it. Any other type gives no rows.
void VeskExercisePropertyChooseController::createData() {
    if (type == 0) {
        for (int64_t number : kPartOrder) {
            auto part = std::make_shared<VeskBodyPartModel>(VeskBodyPartModel::initWithPart(number));
            part->isSelected = std::any_of(selectParts.begin(), selectParts.end(),
                                           [&](const VeskBodyPartModel& chosen) { return chosen.part == number; });
            if (part->isSelected) selectedParts_.push_back(part);
            parts_.push_back(part);
        }
    } else if (type == 1) {
        auto items = VeskDataManager::getEquipmentsVeskUsed();
        // Names are compared in lower case, so capitals do not affect the order, and the stable
        // sort leaves equal names in the order the data manager returned them.
        std::stable_sort(items.begin(), items.end(), [](const VeskEquipmentModel& a, const VeskEquipmentModel& b) {
            return platform::text::lowercase(a.showName()) < platform::text::lowercase(b.showName());
        });
        // Inserted after sorting so that it stays on top whatever its name is. tapEquipment relies
        // on this place when it checks only the first selected row.
        if (auto bodyweight = VeskDataManager::getEquipmentModelWithId(kBodyweight)) {
            items.insert(items.begin(), *bodyweight);
        }
        for (const auto& item : items) {
            auto row = std::make_shared<VeskEquipmentListModel>();
            row->equipment = std::make_shared<VeskEquipmentModel>(item);
            row->isSelected =
                std::any_of(selectEquipments.begin(), selectEquipments.end(),
                            [&](const VeskEquipmentModel& chosen) { return chosen.itemid == item.itemid; });
            if (row->isSelected) selectedEquipments_.push_back(row);
            equipments_.push_back(row);
        }
    }
    updateSaveTitle();
}

bool VeskExercisePropertyChooseController::choiceEmpty() const {
    return type == 0 ? selectedParts_.empty() : selectedEquipments_.empty();
}

// An empty choice only dims the title to half opacity. The button still takes taps, and saveAction
// ignores them.
void VeskExercisePropertyChooseController::updateSaveTitle() {
    setNormalTitleColor(*saveBtn_, platform::Color::whiteColor().withAlphaComponent(choiceEmpty() ? 0.5 : 1));
}

void VeskExercisePropertyChooseController::viewDidLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewDidLayoutSubviews();
    // Only the upper corners are rounded, as the shown card's lower edge meets the bottom of the
    // screen.
    VeskAppearance::layer_roundingCorners(*contentView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          {22, 22});
}

// The card is as tall as the screen less the status bar. On a screen 800 high with a status bar of
// 40 it is 760 high, with its top at 40 when shown and at 800, just out of sight, when hidden.
void VeskExercisePropertyChooseController::placeCard(bool shown) {
    const double height = VeskScreen::height() - VeskScreen::statusBarHeight();
    contentView_->setFrame(platform::Rect(0, shown ? VeskScreen::height() - height : VeskScreen::height(),
                                          VeskScreen::width(), height));
}

void VeskExercisePropertyChooseController::beforeAnimation() {
    // The dim view and the card exist only after viewDidLoad, so the view is loaded before they
    // are touched.
    loadViewIfNeeded();
    bgView_->setAlpha(0);
    placeCard(false);
}

// Sets the end values only: half-opaque dimming and the card in place. dismissAnimation returns
// both to the values beforeAnimation started from.
void VeskExercisePropertyChooseController::afterAnimation() {
    bgView_->setAlpha(0.5);
    placeCard(true);
}

void VeskExercisePropertyChooseController::dismissAnimation() {
    bgView_->setAlpha(0);
    placeCard(false);
}

// closing_ makes the first accepted tap on save or back the last one, so a quick second tap can
// neither dismiss again nor report twice. Without a block for the current type nothing happens and
// the card stays open.
void VeskExercisePropertyChooseController::saveAction() {
    if (closing_ || choiceEmpty()) return;
    if (type == 0 && bodyPartSelectBlock) {
        std::vector<VeskBodyPartModel> chosen;
        for (const auto& part : selectedParts_) chosen.push_back(*part);
        closing_ = true;
        // The completion holds its own copies of the block and the models, so it does not need the
        // controller to be alive when it runs. The models arrive in the order they were selected.
        dismissViewControllerAnimated(true, [block = bodyPartSelectBlock, chosen] { block(chosen); });
    } else if (type == 1 && equipmentSelectBlock) {
        std::vector<VeskEquipmentModel> chosen;
        for (const auto& row : selectedEquipments_) chosen.push_back(*row->equipment);
        closing_ = true;
        dismissViewControllerAnimated(true, [block = equipmentSelectBlock, chosen] { block(chosen); });
    }
}

void VeskExercisePropertyChooseController::backAction() {
    if (closing_) return;
    closing_ = true;
    dismissViewControllerAnimated(true);
}

// Full body stands alone. With chest and back selected, tapping full body clears both and leaves
// only itself; tapping chest next removes full body and leaves only chest. Tapping a selected part
// again deselects it, so the list can become empty.
void VeskExercisePropertyChooseController::tapPart(const PartPtr& part) {
    if (part->part == kFullBody) {
        if (part->isSelected) {
            part->isSelected = false;
            removeFrom(selectedParts_, part);
        } else {
            // The copy keeps the old rows at hand after the list is cleared, so each can be
            // unmarked and repainted.
            const auto previous = selectedParts_;
            selectedParts_.clear();
            for (const auto& chosen : previous) {
                chosen->isSelected = false;
                reloadIndexPathWithPart(chosen);
            }
            part->isSelected = true;
            selectedParts_.push_back(part);
        }
    } else {
        const auto fullBody = std::find_if(selectedParts_.begin(), selectedParts_.end(),
                                           [](const PartPtr& chosen) { return chosen->part == kFullBody; });
        if (fullBody != selectedParts_.end()) {
            // Takes its own pointer before the erase, which makes the iterator unusable, because
            // the row still has to be repainted.
            auto whole = *fullBody;
            whole->isSelected = false;
            selectedParts_.erase(fullBody);
            reloadIndexPathWithPart(whole);
        }
        if (part->isSelected) {
            part->isSelected = false;
            removeFrom(selectedParts_, part);
        } else {
            part->isSelected = true;
            selectedParts_.push_back(part);
        }
    }
    // The tapped row is repainted last, once its flag is final; the rows it displaced were
    // repainted above.
    reloadIndexPathWithPart(part);
    updateSaveTitle();
}

// Follows the rule of tapPart, with bodyweight as the entry that stands alone.
void VeskExercisePropertyChooseController::tapEquipment(const VeskEquipmentListModelPtr& row) {
    const auto isBodyweight = [](const VeskEquipmentListModelPtr& item) {
        return item->equipment && item->equipment->itemid == kBodyweight;
    };
    if (isBodyweight(row)) {
        if (row->isSelected) {
            row->isSelected = false;
            selectedEquipments_.clear();
        } else {
            const auto previous = selectedEquipments_;
            selectedEquipments_.clear();
            for (const auto& chosen : previous) {
                chosen->isSelected = false;
                reloadIndexPathWithEquipment(chosen);
            }
            row->isSelected = true;
            selectedEquipments_.push_back(row);
        }
    } else {
        // Checking the front is enough: createData puts bodyweight in the first row, and a tap on
        // it empties the list before adding it.
        if (!selectedEquipments_.empty() && isBodyweight(selectedEquipments_.front())) {
            // Goes through all rows and not just the bodyweight one, so items chosen earlier
            // together with it are cleared too. If bodyweight and a dumbbell were both
            // preselected, tapping the dumbbell clears both here and then selects the dumbbell
            // again below.
            for (const auto& item : equipments_) {
                if (!item->isSelected) continue;
                item->isSelected = false;
                reloadIndexPathWithEquipment(item);
            }
            selectedEquipments_.clear();
        }
        if (row->isSelected) {
            row->isSelected = false;
            removeFrom(selectedEquipments_, row);
        } else {
            row->isSelected = true;
            selectedEquipments_.push_back(row);
        }
    }
    updateSaveTitle();
    reloadIndexPathWithEquipment(row);
}

// Repaints the existing cell in place instead of reloading the table. The item's index is the
// section, and the row is always 0. If the table returns no cell, nothing is lost:
// cellForRowAtIndexPath paints from the same model when the row is next needed.
void VeskExercisePropertyChooseController::reloadIndexPathWithPart(const PartPtr& part) {
    const auto found = std::find(parts_.begin(), parts_.end(), part);
    if (found == parts_.end()) return;
    auto cell = std::dynamic_pointer_cast<VeskExercisePropertyCell>(
        listView_->cellForRowAtIndexPath(platform::IndexPath::forRow(0, found - parts_.begin())));
    if (cell) cell->configWithPart(*part);
}

void VeskExercisePropertyChooseController::reloadIndexPathWithEquipment(const VeskEquipmentListModelPtr& row) {
    const auto found = std::find(equipments_.begin(), equipments_.end(), row);
    if (found == equipments_.end()) return;
    auto cell = std::dynamic_pointer_cast<VeskExercisePropertyCell>(
        listView_->cellForRowAtIndexPath(platform::IndexPath::forRow(0, found - equipments_.begin())));
    if (cell) cell->configWithEquipment(*row);
}

// Each item is a section of its own with a single row, so the section footer can serve as the gap
// between pills.
int64_t VeskExercisePropertyChooseController::numberOfSectionsInTableView(platform::TableView&) {
    if (type == 0) return static_cast<int64_t>(parts_.size());
    if (type == 1) return static_cast<int64_t>(equipments_.size());
    return 0;
}

int64_t VeskExercisePropertyChooseController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskExercisePropertyChooseController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    // The unchecked cast relies on the factory registered under this identifier making only this
    // cell type.
    auto cell = std::static_pointer_cast<VeskExercisePropertyCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    const auto section = static_cast<size_t>(indexPath.section);
    if (type == 0 && section < parts_.size()) cell->configWithPart(*parts_[section]);
    if (type == 1 && section < equipments_.size()) cell->configWithEquipment(*equipments_[section]);
    return cell;
}

// Uses the height recorded when the section was first displayed, and automatic sizing until then.
// A recorded 0 is treated as not measured.
std::optional<double> VeskExercisePropertyChooseController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    const auto cached = cellHeightDic_.find(indexPath.section);
    if (cached != cellHeightDic_.end() && cached->second != 0) return cached->second;
    return platform::TableView::kAutomaticDimension;
}

std::optional<double> VeskExercisePropertyChooseController::heightForHeaderInSection(platform::TableView&, int64_t) {
    // Keeps the header as small as the table allows, so the footer's 10 is what separates the
    // pills.
    return platform::TableView::kSmallestHeight;
}

std::optional<double> VeskExercisePropertyChooseController::heightForFooterInSection(platform::TableView&, int64_t) {
    return 10;
}

void VeskExercisePropertyChooseController::willDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                                           const platform::IndexPath& indexPath) {
    // Only the first height is kept. It stays valid because a selection changes a pill's colours
    // and not its text.
    if (!cellHeightDic_.count(indexPath.section)) cellHeightDic_[indexPath.section] = cell.frame().size.height;
}

// The tap goes to the handler for the current type; the bounds check ignores a section that has no
// item.
void VeskExercisePropertyChooseController::didSelectRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath& indexPath) {
    const auto section = static_cast<size_t>(indexPath.section);
    if (type == 0 && section < parts_.size()) tapPart(parts_[section]);
    if (type == 1 && section < equipments_.size()) tapEquipment(equipments_[section]);
}
