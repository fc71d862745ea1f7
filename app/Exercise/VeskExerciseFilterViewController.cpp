/*
 * Shows a bottom card in which the user picks body areas and equipment, with a running count of
 * the exercises that match. The two picker views report changes through blocks that overwrite
 * selectParts or selectEquipments and then recount through configTotalCount. Saving hands the
 * choice to selectBlock once the card is dismissed; cancelling or tapping the backdrop dismisses
 * it without calling the block. The type, the starting choice and the search keywords are read
 * while the view loads, so they have to be set before that.
 */
#include "app/Exercise/VeskExerciseFilterViewController.h"

#include "app/Exercise/VeskExerciseFilterSelection.h"
#include "app/Exercise/View/VeskEquipmentsView.h"
#include "app/Exercise/View/VeskExerciseAreasView.h"
#include "app/Exercise/View/VeskExerciseEquipmentsView.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Shared by the save button's background and the highlighted digits of the result count.
constexpr const char* kAccent = "#354AD8";

// Treats none and an empty list alike: neither counts as a filter.
template <class T>
bool hasAny(const std::optional<std::vector<T>>& list) {
    return list && !list->empty();
}

}  // namespace

// Type 0 fills the screen below the status bar, other types stay 54 points lower. With a height of
// 844 and a status bar of 47, that is 797 or 743.
double VeskExerciseFilterViewController::contentHeightFor(uint64_t type) {
    const double height = VeskScreen::height() - VeskScreen::statusBarHeight();
    return type == 0 ? height : height - 54;
}

// Only a count of exactly 1 takes the singular text; 0 uses the plural pattern with the number
// filled in.
std::string VeskExerciseFilterViewController::countText(size_t count) {
    const std::string text = count == 1
                                 ? localizedText("one_exercise")
                                 : platform::formatRuntime(localizedText("x_exercises"), {std::to_string(count)});
    return platform::text::capitalized(text);
}

// Builds the text that saveAction logs for a choice: names joined by underscores, areas before
// equipment. Areas A and B with equipment C give "A_B_C"; with nothing chosen the result is
// "none".
std::string VeskExerciseFilterViewController::selectionText(const std::optional<Parts>& parts,
                                                            const std::optional<Equipments>& equipments) {
    std::string text;
    if (parts) {
        for (size_t i = 0; i < parts->size(); ++i) {
            if (i) text += "_";
            text += (*parts)[i].showName();
        }
    }
    if (!text.empty()) text += "_";
    if (equipments) {
        // A flag rather than the index decides on the separator, because null items are skipped
        // and the first name may not be at index 0.
        bool first = true;
        for (const auto& item : *equipments) {
            if (!item) continue;
            if (!first) text += "_";
            text += item->name();
            first = false;
        }
    }
    return text.empty() ? "none" : text;
}

// The word logged with the filter_show event; an unknown type gives an empty string.
std::string VeskExerciseFilterViewController::typeWord(uint64_t type) {
    switch (type) {
        case 0:
            return "exercise";
        case 1:
            return "add";
        case 2:
            return "replace";
        default:
            return "";
    }
}

void VeskExerciseFilterViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    // The views must exist before configView, which pushes the starting choice into them and fills
    // the count label.
    setContentUI();
    configView();
}

void VeskExerciseFilterViewController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("filter_show", typeWord(type));
}

void VeskExerciseFilterViewController::viewWillLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewWillLayoutSubviews();
    VeskAppearance::layer_roundingCorners(*contentView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          {22, 22});
}

// Builds the card from the top down, except that the two buttons come before the equipment view,
// whose bottom edge is pinned to the save button. Each view is added to its parent before its
// constraints are made, since those refer to the card and to sibling views.
void VeskExerciseFilterViewController::setContentUI() {
    const auto& root = view();
    // The controller owns the views and the views own these callbacks, so a strong reference here
    // would form a cycle that keeps the controller alive.
    std::weak_ptr<VeskExerciseFilterViewController> weak = platform::weakFrom(this);
    bgView_ = addBackdrop("filter.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->setAccessibilityIdentifier("filter.card");
    root->addSubview(contentView_);
    setBottomCard(bgView_, contentView_, contentHeightFor(type));
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    allLabel_ = std::make_shared<platform::Label>();
    allLabel_->setText(localizedText("all_exercise"));
    allLabel_->setFont(veskFontOf(13, 20));
    allLabel_->setTextColor(platform::Color::blackColor());
    // The title resists compression at 750 and the result label at 250, so in a narrow row the
    // result label gives way first and shrinks its font to fit.
    allLabel_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    allLabel_->setAccessibilityIdentifier("filter.all");
    contentView_->addSubview(allLabel_);
    allLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(32);
        make.leading().equalTo(card).offset(17);
    });

    filterButton_ = std::make_shared<VeskImageTitleButton>();
    filterButton_->setNormalTitle(localizedText("filtered"));
    filterButton_->setNormalTitleColor(platform::Color::blackColor());
    filterButton_->setTitleFont(veskFontOf(13, 20));
    filterButton_->setNormalImage(imageNamed("icon_general_delete"));
    filterButton_->configWithImageDirection(3, {16, 16}, 8.5);
    filterButton_->setAccessibilityIdentifier("filter.filtered");
    filterButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->filterButtonAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(filterButton_);
    // Sits on the same spot as allLabel_; configTotalCount shows one of the two and hides the
    // other.
    filterButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(allLabel_->mas_leading());
        make.centerY().equalTo(allLabel_.get());
        make.height().equalTo(22);
    });

    resultLabel_ = std::make_shared<platform::Label>();
    resultLabel_->setFont(veskFontOf(10, 18));
    resultLabel_->setTextColor(platform::Color::blackColor());
    resultLabel_->setAdjustsFontSizeToFitWidth(true);
    resultLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    resultLabel_->setAccessibilityIdentifier("filter.result");
    contentView_->addSubview(resultLabel_);
    resultLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(card).offset(-17);
        // The result label hangs on the trailing edge and may grow towards the title, stopping 10
        // points short of it.
        make.leading().greaterThanOrEqualTo(allLabel_->mas_trailing()).offset(10);
        make.centerY().equalTo(allLabel_.get());
    });

    areasView_ = VeskExerciseAreasView::create();
    // The block delivers the complete new choice, not a change to it, so it replaces the old one;
    // the count must follow at once to match what is selected.
    areasView_->selectPartsBlock = [weak](std::optional<Parts> parts) {
        auto self = weak.lock();
        if (!self) return;
        self->selectParts = std::move(parts);
        self->configTotalCount();
    };
    contentView_->addSubview(areasView_);
    // Only the top and the sides are fixed here, so the height has to come from the view's own
    // content.
    areasView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(allLabel_->mas_bottom()).offset(21);
        make.left().right().equalTo(card);
    });

    cancelButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*cancelButton_, platform::text::uppercase(localizedText("action_cancel")));
    setNormalTitleColor(*cancelButton_, platform::Color::blackColor());
    setTitleFont(*cancelButton_, veskFontOf(13, 18));
    cancelButton_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*cancelButton_, 10);
    // One physical pixel whatever the screen scale: at scale 3 the border is a third of a point
    // wide.
    cancelButton_->layer().setBorderWidth(1 / VeskScreen::scale());
    cancelButton_->layer().setBorderColor(platform::Color::lightGrayColor());
    cancelButton_->setAccessibilityIdentifier("filter.cancel");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        // Keeps the button 15 points above the bottom safe area; with an inset of 34 it ends 49
        // points above the card's edge.
        make.bottom().equalTo(card).offset(-(15 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(50);
    });

    saveButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*saveButton_, platform::text::uppercase(localizedText("save")));
    setNormalTitleColor(*saveButton_, platform::Color::whiteColor());
    setTitleFont(*saveButton_, veskFontOf(13, 18));
    saveButton_->setBackgroundColor(colorWithHexString(kAccent));
    VeskAppearance::setCornerRadius(*saveButton_, 10);
    saveButton_->setAccessibilityIdentifier("filter.save");
    saveButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->saveAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(saveButton_);
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(cancelButton_->mas_top()).offset(-10);
        // Takes its sides and its height of 50 from the cancel button, so changing that button
        // resizes both.
        make.left().right().height().equalTo(cancelButton_.get());
    });

    equipmentsView_ = VeskExerciseEquipmentsView::create();
    equipmentsView_->selectEquipmentsBlock = [weak](std::optional<Equipments> items) {
        auto self = weak.lock();
        if (!self) return;
        self->selectEquipments = std::move(items);
        self->configTotalCount();
    };
    contentView_->addSubview(equipmentsView_);
    // Fills whatever height remains between the areas and the save button, so a taller areas view
    // leaves less room for the equipment.
    equipmentsView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(areasView_->mas_bottom()).offset(22);
        make.left().right().equalTo(card);
        make.bottom().equalTo(saveButton_->mas_top());
    });
}

// Copies the current choice into the original fields, which saveAction logs as the state before,
// then brings both pickers and the count in line with it. The pickers take plain lists, so none is
// passed as an empty one.
void VeskExerciseFilterViewController::configView() {
    originalSelectParts_ = selectParts;
    originalSelectEquipments_ = selectEquipments;
    areasView_->configWithSelectModels(selectParts.value_or(Parts{}));
    equipmentsView_->configWithSelectModels(selectEquipments.value_or(Equipments{}));
    configTotalCount();
}

// Recomputes everything that depends on the choice: the filtered flag, which of the two titles is
// visible, and the count. It must run after each change to selectParts or selectEquipments. The
// search keywords narrow the count but do not set the flag, so with a keyword alone the "all"
// title stays visible.
void VeskExerciseFilterViewController::configTotalCount() {
    isFilterd_ = hasAny(selectParts) || hasAny(selectEquipments);
    allLabel_->setHidden(isFilterd_);
    filterButton_->setHidden(!isFilterd_);

    // The query runs synchronously on the calling thread, and only the number of rows is used.
    auto rows = dataController_.actionsWithBodyParts(VeskExerciseFilterSelection::partTexts(selectParts),
                                                     VeskExerciseFilterSelection::equipmentTexts(selectEquipments),
                                                     searchKeywords);
    totalCount_ = rows ? rows->size() : 0;
    const std::string text = countText(totalCount_);
    platform::TextAttributes base;
    base.font = resultLabel_->font();
    base.foregroundColor = platform::Color::blackColor();
    platform::AttributedString attributed(text, base);
    // The number's position depends on the translation, so it is searched for: in "12 Exercises"
    // the range covers the first two characters. A singular text that spells out the number has no
    // match and keeps the base style.
    const platform::Range digits = platform::text::find(text, std::to_string(totalCount_));
    if (digits.location != platform::kNotFound) {
        platform::TextAttributes highlight;
        highlight.font = veskFontOf(13, 18);
        highlight.foregroundColor = colorWithHexString(kAccent);
        attributed.addAttributes(highlight, digits);
    }
    resultLabel_->setAttributedText(attributed);
}

// Clears the choice but leaves the card open; configView empties both pickers and recounts. The
// host learns of it only if the user then saves.
void VeskExerciseFilterViewController::filterButtonAction() {
    selectParts.reset();
    selectEquipments.reset();
    isFilterd_ = false;
    configView();
}

// The single way out of the card. closing_ is set before the dismissal starts, so further taps
// during the animation are ignored and done is handed over at most once.
void VeskExerciseFilterViewController::close(std::function<void()> done) {
    if (closing_) return;
    closing_ = true;
    dismissViewControllerAnimated(true, std::move(done));
}

void VeskExerciseFilterViewController::saveAction() {
    // Checked here as well as in close, because the event below is logged first and a second tap
    // would otherwise log it again.
    if (closing_) return;
    const std::string before = selectionText(originalSelectParts_, originalSelectEquipments_);
    const std::string after = selectionText(selectParts, selectEquipments);
    VeskDataManager::addTrackerWithEventName("filter_save_click", platform::format("%@|%@", {before, after}));
    std::weak_ptr<VeskExerciseFilterViewController> weak = platform::weakFrom(this);
    // The block and the choice are copied into locals and captured by value, so the completion
    // does not depend on the controller still existing.
    auto block = selectBlock;
    // An emptied list is passed on as none, so the host sees one form of "no filter".
    auto parts = hasAny(selectParts) ? selectParts : std::nullopt;
    auto items = hasAny(selectEquipments) ? selectEquipments : std::nullopt;
    close([block, parts, items] {
        if (block) block(parts, items);
    });
}

// Passes no completion, so selectBlock does not run and changes made in the card are not reported
// to the host.
void VeskExerciseFilterViewController::cancelAction() { close(nullptr); }

void VeskExerciseFilterViewController::bgClicked() { close(nullptr); }
