/*
 * Lists five body wishes for the user's gender and lets the user pick several of them. loadData
 * builds one model per wish and marks those already stored; a tap flips the model and adds or
 * removes its type in selectTypes_, from which saveData and nextEventParam read. The isSelected
 * flags drive what the cells draw and selectTypes_ drives what is saved, so the two must change
 * together. Each wish is a table section with a single row, which makes the section number the
 * index into dataSource_.
 */
#include "app/Guide/View/VeskBodyBuildView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kBodyBuildCellId = "VeskBodyBuildCell";
constexpr double kBodyBuildRowHeight = 92;
// The value of currentAppLanguage for which the cell uses a smaller title on narrow screens.
constexpr int64_t kFrench = 3;

struct Wish {
    const char* titleKey;
    const char* image;
    const char* sign;
};

// The position is the type minus 1, so the order must not change: loadData shows types 1 to 5 for
// gender 1 and types 6 to 10 otherwise. Signs repeat between the two halves, so a sign alone does
// not identify a type.
constexpr Wish kWishes[] = {
    {"vesk_massive_chest", "img_guide_bodybuildm_chest", "breast"},
    {"vesk_boulder_shoulders", "img_guide_bodybuildm_shoulders", "shoulder"},
    {"vesk_big_arms", "img_guide_bodybuildm_arms", "arm"},
    {"six_pack_abs", "img_guide_bodybuildm_abs", "belly"},
    {"vesk_strong_legs", "img_guide_bodybuildm_legs", "legs"},
    {"perkier_boobs", "img_guide_bodybuildf_breast", "breast"},
    {"toned_arms", "img_guide_bodybuildf_arms", "arm"},
    {"flat_belly", "img_guide_bodybuildf_belly", "belly"},
    {"round_booty", "img_guide_bodybuildf_booty", "booty"},
    {"vesk_sex_legs", "img_guide_bodybuildf_legs", "legs"},
};

}  // namespace

VeskBodyBuildModel VeskBodyBuildModel::initWithType(VeskBodyBuildType type) {
    VeskBodyBuildModel model;
    model.type = type;
    // A type outside the table gives a model with its type set but no title, image or sign from
    // the table, and the index below stays in range.
    if (type < 1 || type > 10) return model;
    const Wish& wish = kWishes[type - 1];
    model.title = platform::text::capitalized(localizedText(wish.titleKey));
    model.imageName = wish.image;
    model.dataSing = wish.sign;
    return model;
}

// ---- Cell ----

double VeskBodyBuildCell::titleRoom() {
    // Mirrors the constraints in setContentUI and has to change with them: 60 is the 30 margin on
    // both sides, the row height less 12 is the picture's height, and 30 is the title's 20 leading
    // inset plus its 10 gap to the picture. On a screen 375 wide this leaves 285 less the
    // picture's width.
    return VeskScreen::width() - 60 - (kBodyBuildRowHeight - 12) / imageRatio - 30;
}

void VeskBodyBuildCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    // Shadow and rounded corners sit on separate views, because a view that clips its content to
    // its corners would clip its own shadow as well.
    shadowView_ = std::make_shared<platform::View>();
    shadowView_->setBackgroundColor(platform::Color::clearColor());
    VeskAppearance::addShadowWithColor(*shadowView_, platform::Color::blackColor(), 5, {0, 2.5}, 0.1);
    cornerView_ = std::make_shared<platform::View>();
    cornerView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*cornerView_, 12);
    picImageView_ = std::make_shared<platform::ImageView>();
    titleLabel_ = std::make_shared<platform::Label>();
    // Both conditions are needed for the smaller size; French on a wider screen keeps 18.
    const bool small = VeskScreen::isWidthLessThan375() && RBInternationalHandler::currentAppLanguage() == kFrench;
    titleLabel_->setFont(veskFontOf(12, small ? 15 : 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);

    contentView()->addSubview(shadowView_);
    shadowView_->addSubview(cornerView_);
    cornerView_->addSubview(picImageView_);
    cornerView_->addSubview(titleLabel_);
    // Left and right are enough here since the margins are equal. Inside the card leading and
    // trailing are used instead, so picture and title swap sides in a right to left layout.
    shadowView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(6);
        make.bottom().equalTo(content).offset(-6);
        make.left().equalTo(content).offset(30);
        make.right().equalTo(content).offset(-30);
    });
    cornerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadowView_); });
    picImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().trailing().equalTo(cornerView_);
        // imageRatio is height over width: the picture fills the card's height of 80, and its
        // width is 80 / imageRatio, the same figure that titleRoom subtracts.
        make.width().equalTo(picImageView_->mas_height()).multipliedBy(1 / imageRatio);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(cornerView_).offset(20);
        make.trailing().equalTo(picImageView_->mas_leading()).offset(-10);
        make.centerY().equalTo(cornerView_);
        // The title may take several lines, but no more than 70 of the card's 80 in height.
        make.height().lessThanOrEqualTo(cornerView_->mas_height()).offset(-10);
    });
}

void VeskBodyBuildCell::configWithModel(const VeskBodyBuildModel& model) {
    // Cells are reused, so both colours are set for either state; otherwise a card could keep the
    // look of the wish it showed before.
    cornerView_->setBackgroundColor(model.isSelected ? colorWithHexString("#354AD8") : platform::Color::whiteColor());
    titleLabel_->setTextColor(model.isSelected ? platform::Color::whiteColor() : platform::Color::blackColor());
    auto image = imageNamed(model.imageName);
    // The picture moves to the other side in right to left, so it is flipped to match.
    if (image && RBInternationalHandler::isNeedRTL()) image = image->withHorizontallyFlippedOrientation();
    picImageView_->setImage(image);
    auto mode = platform::LineBreakMode::TruncatingTail;
    // A title without a space has no word boundary to wrap at, so one wider than its room is
    // broken between characters. With a room of 200, a single word of 230 gets CharWrapping; one
    // of 180, or any title with a space, keeps TruncatingTail.
    if (model.title.find(' ') == std::string::npos) {
        const auto& font = titleLabel_->font();
        if (font && textAutoWidthWithHeight(model.title, font->lineHeight(), font) > titleRoom())
            mode = platform::LineBreakMode::CharWrapping;
    }
    titleLabel_->setLineBreakMode(mode);
    titleLabel_->setText(model.title);
}

// ---- Page ----

VeskBodyBuildView::VeskBodyBuildView() : VeskGuideListPageView("guide.bpart", "vesk_kinds_body_parts", 30) {}

void VeskBodyBuildView::configList(VeskBaseTableView& list) {
    // Has to run before the first cell is asked for, as cellForRowAtIndexPath dequeues by this
    // identifier and casts the result to VeskBodyBuildCell without a check.
    list.registerCellFactory(kBodyBuildCellId, [] {
        return VeskBaseTableViewCell::create<VeskBodyBuildCell>(platform::TableViewCellStyle::Default,
                                                                kBodyBuildCellId);
    });
}

void VeskBodyBuildView::loadData() {
    dataSource_.clear();
    // The bounds passed on are 1 to 5 or 6 to 10, the same types that the loop below turns into
    // models.
    const int64_t first = VeskDataManager::getUserGender() == 1 ? 1 : 6;
    selectTypes_ = storedChoices(VeskDataManager::getUserBodyBuildTypes(), first, first + 4);
    for (int64_t t = first; t < first + 5; ++t) {
        auto model = VeskBodyBuildModel::initWithType(t);
        model.isSelected = std::find(selectTypes_.begin(), selectTypes_.end(), t) != selectTypes_.end();
        dataSource_.push_back(std::move(model));
    }
    reloadList();
    setNextEnabled(!selectTypes_.empty());
}

void VeskBodyBuildView::saveData() {
    // An empty selection writes nothing, so the stored value stays as it was. The next button is
    // disabled in that state too.
    if (!selectTypes_.empty()) VeskDataManager::setUserBodyBuildTypes(choicesValue(selectTypes_));
}

std::string VeskBodyBuildView::nextEventParam() const {
    // Indexes the table without a check, so selectTypes_ may hold only types from 1 to 10. The
    // signs follow the order of selectTypes_, where a new pick goes last: types 3 and then 1 give
    // arm, then breast.
    return joinedSigns(selectTypes_, [](int64_t t) { return std::string(kWishes[t - 1].sign); });
}

int64_t VeskBodyBuildView::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int64_t>(dataSource_.size());
}

int64_t VeskBodyBuildView::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskBodyBuildView::cellForRowAtIndexPath(platform::TableView& tableView,
                                                                                const platform::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<VeskBodyBuildCell>(tableView.dequeueReusableCellWithIdentifier(kBodyBuildCellId));
    cell->configWithModel(dataSource_[static_cast<size_t>(indexPath.section)]);
    cell->setAccessibilityIdentifier(rowId(indexPath.section));
    return cell;
}

std::optional<double> VeskBodyBuildView::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
    return kBodyBuildRowHeight;
}

void VeskBodyBuildView::willDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                        const platform::IndexPath& indexPath) {
    const int64_t s = indexPath.section;
    // The value grows by 0.05 per section, from 0.1 for the first card to 0.3 for the fifth. The
    // flag is looked up when the function is called and not held as a pointer, because loadData
    // refills dataSource_ and would leave such a pointer dangling; a section that is gone gives
    // null.
    slideInOnce(cell, 0.1 + 0.05 * static_cast<double>(s), [this, s] {
        return s < static_cast<int64_t>(dataSource_.size()) ? &dataSource_[static_cast<size_t>(s)].isAnimateFinish : nullptr;
    });
}

void VeskBodyBuildView::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    const int64_t s = indexPath.section;
    if (s < 0 || s >= static_cast<int64_t>(dataSource_.size())) return;
    // A reference into dataSource_, still used after reloadList, so the reload must not rebuild
    // that vector.
    auto& model = dataSource_[static_cast<size_t>(s)];
    // Flipped before the reload, since the cells take their colours from this flag.
    model.isSelected = !model.isSelected;
    reloadList();
    if (model.isSelected) {
        selectTypes_.push_back(model.type);
    } else {
        // Removes the type wherever it stands and keeps the order of the rest: with 1, 3 and 4
        // picked, tapping type 3 again leaves 1 and 4.
        std::erase(selectTypes_, model.type);
    }
    // Removing the last pick disables the next button again, as loadData does when nothing is
    // stored.
    setNextEnabled(!selectTypes_.empty());
}
