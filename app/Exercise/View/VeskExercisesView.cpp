/*
 * Builds the filter bar, the chip row and the list once, then repaints them on each
 * configWithModels call. Events travel outward: the controls, chips and list report to this view,
 * which passes them to whichever optional block the host has set. The three parts are chained from
 * top to bottom, so changing the chip row's constraints moves the list too. Nothing here changes
 * the filters or rows in answer to a tap; the host does that and configures the view again.
 */
#include "app/Exercise/View/VeskExercisesView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kListAccent = "#354AD8";

// Used both for the filter label and for the button height computed from it, so the two stay in
// step.
platform::FontPtr titleFont() { return veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14); }

}  // namespace

// Setup is a second step because setContentUI takes weak and shared pointers to the view, which
// exist only once a shared_ptr owns it. The constructor could not do this work.
std::shared_ptr<VeskExercisesView> VeskExercisesView::create() {
    std::shared_ptr<VeskExercisesView> view(new VeskExercisesView());
    view->setContentUI();
    return view;
}

void VeskExercisesView::setContentUI() {
    setAccessibilityIdentifier("exercisesView");
    auto* self = static_cast<platform::LayoutItem*>(this);
    // The closures below are held by children that this view owns. Capturing a strong pointer
    // would make a cycle and keep the view alive for good.
    std::weak_ptr<VeskExercisesView> weak = platform::weakFrom(this);

    filterButton_ = std::make_shared<platform::Control>();
    filterButton_->setAccessibilityIdentifier("exercisesView.filter");
    filterButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) me->filterAction();
        },
        platform::kControlEventTouchUpInside);
    // The 16 points are 8 above and 8 below the text. With a line height of 18 the button would be
    // 34 high with a radius of 17, which gives the capsule ends.
    double buttonHeight = titleFont()->lineHeight() + 16;
    VeskAppearance::setCornerRadius(*filterButton_, buttonHeight / 2);
    addSubview(filterButton_);

    filterImageView_ = std::make_shared<platform::ImageView>();
    // The icon and the label lie on top of the button, so they must not take touches; otherwise a
    // tap on them would miss the control.
    filterImageView_->setUserInteractionEnabled(false);
    filterTitleLabel_ = std::make_shared<platform::Label>();
    filterTitleLabel_->setFont(titleFont());
    filterTitleLabel_->setUserInteractionEnabled(false);
    filterTitleLabel_->setAccessibilityIdentifier("exercisesView.filterTitle");
    filterButton_->addSubview(filterImageView_);
    filterButton_->addSubview(filterTitleLabel_);

    clearButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    clearButton_->setAccessibilityIdentifier("exercisesView.clear");
    setNormalTitle(*clearButton_, localizedText("clear"));
    setNormalTitleColor(*clearButton_, colorWithHexString(kListAccent));
    setTitleFont(*clearButton_, veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16));
    clearButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) me->clearAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(clearButton_);

    filterSelectView_ = VeskExerciseFilterSelectedView::create();
    filterSelectView_->delegate = std::static_pointer_cast<VeskExerciseFilterSelectedViewDelegate>(platform::sharedFrom(this));
    addSubview(filterSelectView_);

    listView_ = VeskExerciseListView::create();
    // Each forwarder looks up the host's block when the row reports, not now, so the host may set
    // or replace its blocks after create().
    listView_->showExplainBlock = [weak](const VeskExerciseListModelPtr& model) {
        auto me = weak.lock();
        if (me && me->showExplainBlock) me->showExplainBlock(model);
    };
    listView_->selectBlock = [weak](const VeskExerciseListModelPtr& model) {
        auto me = weak.lock();
        if (me && me->selectBlock) me->selectBlock(model);
    };
    listView_->replaceBlock = [weak](const VeskExerciseListModelPtr& model) {
        auto me = weak.lock();
        if (me && me->replaceBlock) me->replaceBlock(model);
    };
    addSubview(listView_);

    auto* button = static_cast<platform::LayoutItem*>(filterButton_.get());
    filterButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(15);
        make.height().equalTo(buttonHeight);
    });
    filterImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(button).offset(16);
        make.centerY().equalTo(button);
        make.width().height().equalTo(13);
    });
    // The button has no width constraint of its own. This chain sets it: 16 + 13 + 7 + text + 16,
    // so 52 points plus the text width, and it grows with the title.
    filterTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(filterImageView_->mas_trailing()).offset(7);
        make.trailing().equalTo(button).offset(-16);
        make.centerY().equalTo(button);
    });
    clearButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-15);
        make.centerY().equalTo(button);
    });
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // A priority of 900 is below required, so this edge gives way when the view is too short
        // to hold everything, for example before it has a size, while the list's other edges hold.
        make.top().equalTo(filterSelectView_->mas_bottom()).offset(5).priority(900);
        make.left().right().bottom().equalTo(self);
    });
    // Gives the chip row its first constraints, collapsed. Without them the list's top edge would
    // have nothing fixed to follow until the host configures the view.
    resetFilterSelectViewWith({});
}

void VeskExercisesView::configWithModels(const std::vector<VeskExerciseListModelPtr>& models,
                                         const std::vector<VeskExerciseFilterSelectedModel>& filterSelectModels,
                                         const std::string& keywords) {
    // Active filters alone decide the look, while the number comes from the rows passed in. With
    // 42 rows and no filters the title is the "exe_all" text followed by (42).
    bool active = !filterSelectModels.empty();
    auto icon = imageNamed("icon_general_filter");
    filterButton_->setBackgroundColor(colorWithHexString(active ? kListAccent : "#DFE0E5"));
    filterTitleLabel_->setTextColor(active ? platform::Color::whiteColor() : platform::Color::blackColor());
    // The picture is used as it is on the accent background and tinted black on the grey one. A
    // null icon is passed on untouched, so tinted is not called on it.
    filterImageView_->setImage(active || !icon ? icon : icon->tinted(platform::Color::blackColor()));
    filterTitleLabel_->setText(platform::format("%@ (%ld)", {localizedText(active ? "filtered" : "exe_all"),
                                                             static_cast<int64_t>(models.size())}));
    clearButton_->setHidden(!active);
    // The type is handed over before the rows so that the list has it when it is configured. A
    // type set on this view later reaches the list only at the next call.
    listView_->type = type;
    listView_->configWithModels(models, keywords);
    resetFilterSelectViewWith(filterSelectModels);
}

void VeskExercisesView::resetFilterSelectViewWith(const std::vector<VeskExerciseFilterSelectedModel>& filterSelectModels) {
    bool shown = !filterSelectModels.empty();
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Remaking drops the earlier constraints, so the heights 0 and 32 never stand together. With
    // chips the list begins 10 + 32 + 5 = 47 points below the filter button, without them 5.
    filterSelectView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(filterButton_->mas_bottom()).offset(shown ? 10 : 0);
        make.left().right().equalTo(self);
        make.height().equalTo(shown ? VeskExerciseFilterSelectedView::kChipHeight : 0);
    });
    filterSelectView_->configWith(filterSelectModels);
}

// Only reports the closed chip. It stays in the row until the host passes a new set of filters.
void VeskExercisesView::closeAt(const VeskExerciseFilterSelectedModel& model) {
    if (closeFilterBlock) closeFilterBlock(model);
}

void VeskExercisesView::filterAction() {
    if (filterBlock) filterBlock();
}

void VeskExercisesView::clearAction() {
    if (clearBlock) clearBlock();
}
