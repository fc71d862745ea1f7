/*
 * Shows the equipment choices as a single-choice table whose rows are drawn from the models alone.
 * loadData fills the models and currentSelectIndex_ from the stored type; a tap changes both and
 * reloads the list. At most one model is selected, and it is the one at the index. Next is enabled
 * exactly while there is an index, and saveData and the event parameter read the answer through
 * it.
 */
#include "app/Guide/View/VeskGuideEquipmentView.h"

#include "app/Guide/View/VeskIconTitleCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

namespace {
// Registration and dequeuing must use the same id: the static cast in cellForRowAtIndexPath rests
// on it.
constexpr const char* kEquipmentCellId = "VeskGuideEquipmentCell";
}

// ---- Cell ----

void VeskGuideEquipmentCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    const OptionCards cards = OptionCards::make();
    shadowView_ = cards.shadowView;
    cornerView_ = cards.cornerView;
    bgView_ = cards.bgView;
    iconImageView_ = std::make_shared<platform::ImageView>();
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    selectImageView_ = std::make_shared<platform::ImageView>();
    selectImageView_->setImage(imageNamed("icon_general_select_black"));

    // Back to front. The picture, title and tick are siblings of the two cards, not children, so
    // hiding either card leaves them visible.
    contentView()->addSubview(shadowView_);
    shadowView_->addSubview(cornerView_);
    contentView()->addSubview(bgView_);
    contentView()->addSubview(iconImageView_);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(selectImageView_);
    shadowView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.bottom().equalTo(content).offset(-10);
        make.left().equalTo(content).offset(25);
        make.right().equalTo(content).offset(-25);
    });
    cornerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadowView_); });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadowView_); });
    // This chain gives the row its height: 10 above the card, 10 inside it, the picture's 50, then
    // 10 and 10 again, 90 in all. The title is merely centred, so a long one does not make the row
    // higher.
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(shadowView_).offset(10);
        make.bottom().equalTo(shadowView_).offset(-10);
        make.leading().equalTo(shadowView_).offset(12);
        make.width().height().equalTo(50);
    });
    selectImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(shadowView_).offset(-15);
        make.centerY().equalTo(shadowView_);
        make.width().height().equalTo(20);
    });
    // The title ends at the tick even while the tick is hidden, so its width stays the same when
    // the row is chosen. In a row 375 wide the card is 325, and 76 before and 45 after the title
    // leave it 204.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(14);
        make.trailing().equalTo(selectImageView_->mas_leading()).offset(-10);
        make.centerY().equalTo(shadowView_);
    });
}

void VeskGuideEquipmentCell::configWithModel(const VeskGuideEquipmentTypeModel& model) {
    iconImageView_->setImage(imageNamed(model.imageName));
    titleLabel_->setText(model.title);
    // Exactly one of the two cards shows. All three flags are set on each call because a reused
    // cell still has the look of its last row.
    shadowView_->setHidden(model.isSelected);
    bgView_->setHidden(!model.isSelected);
    selectImageView_->setHidden(!model.isSelected);
}

// ---- Page ----

VeskGuideEquipmentView::VeskGuideEquipmentView() : VeskGuideListPageView("guide.equipment", "vesk_which_type_equipment", 30) {}

void VeskGuideEquipmentView::configList(VeskBaseTableView& list) {
    list.registerCellFactory(kEquipmentCellId, [] {
        return VeskBaseTableViewCell::create<VeskGuideEquipmentCell>(platform::TableViewCellStyle::Default,
                                                                     kEquipmentCellId);
    });
    list.setRowHeight(platform::TableView::kAutomaticDimension);
}

// Types 1 to 3 become rows 0 to 2, so a stored 2 selects row 1. A stored value outside that range
// selects nothing and leaves Next disabled.
void VeskGuideEquipmentView::loadData() {
    dataSource_.clear();
    currentSelectIndex_.reset();
    const int64_t stored = VeskDataManager::getUserEquipmentType();
    for (VeskGuideEquipmentType t = 1; t <= 3; ++t) {
        auto model = VeskGuideEquipmentTypeModel::initWithType(t);
        if (t == stored) {
            model.isSelected = true;
            // Taken before the push, so the size is the row this model is about to get.
            currentSelectIndex_ = static_cast<int64_t>(dataSource_.size());
        }
        dataSource_.push_back(std::move(model));
    }
    reloadList();
    setNextEnabled(currentSelectIndex_.has_value());
}

// Without an answer nothing is written, so taking an answer back leaves an earlier stored type as
// it was.
void VeskGuideEquipmentView::saveData() {
    if (!currentSelectIndex_ || *currentSelectIndex_ >= static_cast<int64_t>(dataSource_.size())) return;
    const auto type = dataSource_[static_cast<size_t>(*currentSelectIndex_)].type;
    VeskDataManager::setUserSelectEquipmentsWithType(type);
    VeskDataManager::setUserEquipmentType(type);
}

// Empty without an answer. The index is set to existing rows in loadData and in the tap handler,
// which is what the lookup here relies on.
std::string VeskGuideEquipmentView::nextEventParam() const {
    if (!currentSelectIndex_) return "";
    return VeskDataManager::getEquipmentTypeSeletedWith(dataSource_[static_cast<size_t>(*currentSelectIndex_)].type);
}

int64_t VeskGuideEquipmentView::numberOfRowsInSection(platform::TableView&, int64_t) {
    return static_cast<int64_t>(dataSource_.size());
}

std::shared_ptr<platform::TableViewCell> VeskGuideEquipmentView::cellForRowAtIndexPath(platform::TableView& tableView,
                                                                                     const platform::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<VeskGuideEquipmentCell>(tableView.dequeueReusableCellWithIdentifier(kEquipmentCellId));
    cell->configWithModel(dataSource_[static_cast<size_t>(indexPath.row)]);
    cell->setAccessibilityIdentifier(rowId(indexPath.row));
    return cell;
}

void VeskGuideEquipmentView::willDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                             const platform::IndexPath& indexPath) {
    const int64_t r = indexPath.row;
    // Rows follow one another by 0.05 s: delays of 0.1, 0.15 and 0.2. The flag is passed as a
    // lookup rather than a pointer because loadData empties and refills the vector; a row that is
    // gone gives null.
    slideInOnce(cell, 0.1 + 0.05 * static_cast<double>(r), [this, r] {
        return r < static_cast<int64_t>(dataSource_.size()) ? &dataSource_[static_cast<size_t>(r)].isAnimateFinished : nullptr;
    });
}

void VeskGuideEquipmentView::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    const int64_t r = indexPath.row;
    if (r < 0 || r >= static_cast<int64_t>(dataSource_.size())) return;
    // The old row is cleared before the comparison, so a tap on the chosen row just has to drop
    // the index. With row 1 chosen, a tap on 1 leaves none, and a tap on 2 moves the choice there.
    if (currentSelectIndex_) dataSource_[static_cast<size_t>(*currentSelectIndex_)].isSelected = false;
    if (currentSelectIndex_ == r) {
        currentSelectIndex_.reset();
    } else {
        dataSource_[static_cast<size_t>(r)].isSelected = true;
        currentSelectIndex_ = r;
    }
    reloadList();
    setNextEnabled(currentSelectIndex_.has_value());
}
