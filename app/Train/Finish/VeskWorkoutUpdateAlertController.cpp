/*
 * Shows the differences between a finished workout and its plan, and lets the user choose which
 * ones to write back. Once loaded, the controller builds its views, then the list of changes, then
 * one row per change. A tap on a row flips isSelected in the shared change and recounts the update
 * button, so the button and the later write both read the same flags. The two buttons end in
 * close, which reports the choice, writes the plan if asked, dismisses the dialog and then runs
 * doneClosure_.
 */
#include "app/Train/Finish/VeskWorkoutUpdateAlertController.h"

#include <algorithm>

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateAddedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateRemovedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateReorderView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateReplacedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetChangedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetCreatedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetRemovedView.h"
#include "app/Train/Finish/View/VeskWorkoutUpdateValueChangedView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using Type = VeskWorkoutChangedType;

namespace {

const char* const kAccent = "#354AD8";
const char* const kGrey = "#F4F4F4";

// One pixel is enough because the button stretches its background image. An image is used since it
// can be set per control state, unlike the single background colour.
platform::Image::Ptr fill(const char* hex) {
    return VeskImage::vesk_imageWithColor(colorWithHexString(hex), platform::Size(1, 1), 0, 0);
}

std::shared_ptr<platform::Button> makeButton(const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 18));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setContentEdgeInsets(platform::EdgeInsets(0, 10, 0, 10));
    button->layer().setCornerRadius(10);
    // Without clipping, the background image would cover the rounded corners.
    button->setClipsToBounds(true);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

std::shared_ptr<platform::Label> makeLabel(VeskFont style, double size, const char* key, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(static_cast<int64_t>(style), size));
    label->setTextColor(platform::Color::blackColor());
    label->setNumberOfLines(0);
    label->setText(localizedText(key));
    label->setAccessibilityIdentifier(identifier);
    return label;
}

}  // namespace

// Each kind of change has its own row class behind the common base, so the caller can configure
// and select rows without knowing the kind. A new kind needs a case here; a value without one
// gives nullptr, and reloadChangeRows then leaves that change out.
std::shared_ptr<VeskWorkoutValueChangedView> VeskWorkoutUpdateAlertController::makeRow(VeskWorkoutChangedType type) {
    switch (type) {
        case Type::valueChanged: return std::make_shared<VeskWorkoutUpdateValueChangedView>();
        case Type::add: return std::make_shared<VeskWorkoutUpdateAddedView>();
        case Type::removed: return std::make_shared<VeskWorkoutUpdateRemovedView>();
        case Type::replaced: return std::make_shared<VeskWorkoutUpdateReplacedView>();
        case Type::exercisesReorder: return std::make_shared<VeskWorkoutUpdateReorderView>();
        case Type::supersetCreated: return std::make_shared<VeskWorkoutUpdateSupersetCreatedView>();
        case Type::supersetChanged: return std::make_shared<VeskWorkoutUpdateSupersetChangedView>();
        case Type::supersetRemoved: return std::make_shared<VeskWorkoutUpdateSupersetRemovedView>();
    }
    return nullptr;
}

double VeskWorkoutUpdateAlertController::contentMaxHeight() {
    // A negative value means not yet computed; after that the cached limit is kept, even if the
    // screen measures change. A screen 800 high with 100 for the bars and 34 at the bottom gives
    // 800 - 100 - 34 - 163 = 503.
    if (contentMaxHeight_ < 0) {
        // 30 + 20 + 44 + 10 + 44 + 15: the card's margins around the rows and its two buttons.
        contentMaxHeight_ = VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight() -
                            VeskScreen::bottomSafeHeight() - 163;
    }
    return contentMaxHeight_;
}

void VeskWorkoutUpdateAlertController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    // The order matters: the button and row steps return early while their views are missing, and
    // both read the changes, so views come first, changes second, and the two refreshes last.
    setupUI();
    makeChangedViewModels();
    refreshUpdateButton();
    reloadChangeRows();
}

void VeskWorkoutUpdateAlertController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    // Reported on each appearance, not when the view is loaded.
    VeskDataManager::addTrackerWithEventName("fin_update_show", std::nullopt);
}

void VeskWorkoutUpdateAlertController::setupUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The controller owns the controls and the observation that keep the handlers below, so they
    // hold it weakly; a strong pointer would keep the dialog alive after it is dismissed.
    std::weak_ptr<VeskWorkoutUpdateAlertController> weak = platform::weakFrom(this);

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("planUpdate.backdrop");
    bgView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->bgClicked();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    cornerView_ = std::make_shared<platform::View>();
    cornerView_->setBackgroundColor(platform::Color::whiteColor());
    cornerView_->layer().setCornerRadius(22);
    cornerView_->setAccessibilityIdentifier("planUpdate.card");
    // The card is a sibling of the backdrop, not its child, so the backdrop's half transparency
    // does not dim it.
    root->addSubview(cornerView_);
    auto* card = static_cast<platform::LayoutItem*>(cornerView_.get());
    cornerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(18);
        make.right().equalTo(rootItem).offset(-18);
        make.centerY().equalTo(rootItem);
    });

    containerView_ = std::make_shared<platform::ScrollView>();
    containerView_->setAccessibilityIdentifier("planUpdate.scroll");
    cornerView_->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(20);
        make.left().right().equalTo(card);
        // Leaves room for the buttons, counted from the card's bottom: 30 + 50 + 10 + 50 = 140,
        // plus a gap of 20 above the update button.
        make.bottom().equalTo(card).offset(-160);
        // Kept so that the observer below can change the height later; it has to be set before the
        // observer first runs. The card has no height of its own and gets it from here: a scroll
        // area of 300 makes a card of 20 + 300 + 160 = 480.
        containerHeight_ = make.height().equalTo(0);
    });
    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);
    auto* scroll = static_cast<platform::LayoutItem*>(containerView_.get());
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(containerView_->contentLayoutGuide()).offset(10);
        make.left().right().bottom().equalTo(containerView_->contentLayoutGuide());
        // Tying the width to the visible area rather than to the content makes the labels wrap and
        // leaves only vertical scrolling.
        make.width().equalTo(scroll);
    });
    // The scroll area is as high as its rows, up to the limit.
    contentSizeObservation_ = containerView_->contentSizeProperty().observe(
        [weak](const platform::Size&, const platform::Size& size) {
            auto self = weak.lock();
            if (!self) return;
            // With a limit of 503, content 300 high sets the height to 300 and nothing scrolls,
            // while content 700 high sets it to 503 and the rest is reached by scrolling.
            self->containerHeight_->offset(std::min(size.height, self->contentMaxHeight()));
            self->cornerView_->setNeedsLayout();
        },
        true);

    titleLabel_ = makeLabel(VeskFont::OutfitBold, 24, "update_your_workout", "planUpdate.title");
    messageLabel_ = makeLabel(VeskFont::OutfitLight, 16, "update_your_workout_des", "planUpdate.message");
    itemsView_ = std::make_shared<platform::View>();
    itemsView_->setAccessibilityIdentifier("planUpdate.items");
    contentView_->addSubview(titleLabel_);
    contentView_->addSubview(messageLabel_);
    contentView_->addSubview(itemsView_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.left().equalTo(content).offset(27);
        make.right().equalTo(content).offset(-27);
    });
    messageLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(8);
        make.left().right().equalTo(titleLabel_.get());
    });
    itemsView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(messageLabel_->mas_bottom()).offset(16);
        make.left().right().equalTo(titleLabel_.get());
        // Closes the chain from title to rows, so that added rows enlarge the scroll content and
        // thereby trigger the observer above.
        make.bottom().equalTo(content);
    });

    updateBtn_ = makeButton("planUpdate.update");
    updateBtn_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    updateBtn_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.3), platform::kControlStateHighlighted);
    updateBtn_->setTitleColor(colorWithHexString("#929292"), platform::kControlStateDisabled);
    updateBtn_->setBackgroundImage(fill(kAccent), platform::kControlStateNormal);
    updateBtn_->setBackgroundImage(fill(kAccent), platform::kControlStateHighlighted);
    updateBtn_->setBackgroundImage(fill(kGrey), platform::kControlStateDisabled);
    // The disabled title can stay fixed at 0 because the button is disabled exactly when nothing
    // is selected. refreshUpdateButton therefore sets only the normal and highlighted titles.
    updateBtn_->setTitle(platform::formatRuntime(localizedText("update_x_changes"), {std::string("0")}),
                         platform::kControlStateDisabled);
    updateBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->updateAction();
        },
        platform::kControlEventTouchUpInside);
    keepBtn_ = makeButton("planUpdate.keep");
    keepBtn_->setBackgroundColor(colorWithHexString(kGrey));
    keepBtn_->setTitle(localizedText("keep_current"), platform::kControlStateNormal);
    keepBtn_->setTitleColor(platform::Color::blackColor(), platform::kControlStateNormal);
    keepBtn_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.3), platform::kControlStateHighlighted);
    keepBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->keepAction();
        },
        platform::kControlEventTouchUpInside);
    cornerView_->addSubview(updateBtn_);
    cornerView_->addSubview(keepBtn_);
    updateBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(27);
        make.right().equalTo(card).offset(-27);
        make.height().equalTo(50);
    });
    keepBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(updateBtn_->mas_bottom()).offset(10);
        make.left().right().equalTo(updateBtn_.get());
        make.height().equalTo(50);
        // The buttons are placed from the bottom up: this one is tied to the card, and the update
        // button, which has no top constraint, sits 10 above it.
        make.bottom().equalTo(card).offset(-30);
    });
}

void VeskWorkoutUpdateAlertController::refreshUpdateButton() {
    if (!updateBtn_) return;
    const auto& changes = viewModels();
    const size_t selected = static_cast<size_t>(
        std::count_if(changes.begin(), changes.end(), [](const auto& change) { return change && change->isSelected; }));
    updateBtn_->setEnabled(selected > 0);
    std::string title;
    // Testing for all comes first, so one selected change out of one reads as "all", while one out
    // of three gets the singular text and two out of three the counted one. With an empty list 0
    // equals 0 and this title is set too, but the disabled button shows its own.
    if (selected == changes.size())
        title = localizedText("update_all_changes");
    else if (selected == 1)
        title = localizedText("update_one_changes");
    else
        title = platform::formatRuntime(localizedText("update_x_changes"), {std::to_string(selected)});
    updateBtn_->setTitle(title, platform::kControlStateNormal);
    updateBtn_->setTitle(title, platform::kControlStateHighlighted);
}

void VeskWorkoutUpdateAlertController::reloadChangeRows() {
    if (!itemsView_) return;
    // Old rows leave both the view and rows_, because rows_.empty() and rows_.back() below decide
    // where a new row is attached.
    itemsView_->removeAllSubviews();
    rows_.clear();
    auto* items = static_cast<platform::LayoutItem*>(itemsView_.get());
    std::weak_ptr<VeskWorkoutUpdateAlertController> weak = platform::weakFrom(this);
    const auto& changes = viewModels();
    for (size_t i = 0; i < changes.size(); ++i) {
        const auto& change = changes[i];
        auto row = change ? makeRow(change->type) : nullptr;
        if (!row) continue;
        row->configWithModel(*change);
        row->setSelected(true);
        row->setAccessibilityIdentifier("planUpdate.row." + std::to_string(i));
        // The row stores this handler, so capturing the row strongly would make it own itself. A
        // tap does nothing once the controller, the row or the change is gone.
        std::weak_ptr<VeskWorkoutValueChangedView> weakRow = row;
        std::weak_ptr<VeskWorkoutChangedViewModel> weakChange = change;
        row->addTarget(
            [weak, weakRow, weakChange](platform::Control&, const platform::Event*) {
                auto self = weak.lock();
                auto tapped = weakRow.lock();
                auto model = weakChange.lock();
                if (!self || !tapped || !model) return;
                // The row's state is flipped first and then copied to the change, so the two agree
                // before the button counts the selected changes.
                tapped->setSelected(!tapped->isSelected());
                model->isSelected = tapped->isSelected();
                self->refreshUpdateButton();
            },
            platform::kControlEventTouchUpInside);
        itemsView_->addSubview(row);
        const bool last = i + 1 == changes.size();
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(items);
            // Asks rows_ instead of testing i for 0, because earlier changes may have been left
            // out: if change 0 has no row, change 1 is attached to the top.
            if (rows_.empty())
                make.top().equalTo(items);
            else
                make.top().equalTo(rows_.back()->mas_bottom()).offset(10);
            if (last) make.bottom().equalTo(items);
        });
        // Added only after its constraints are made; otherwise rows_.back() would be the row
        // itself rather than the one above it.
        rows_.push_back(row);
    }
}

void VeskWorkoutUpdateAlertController::beforeAnimation() {
    // Both views start fully transparent, and afterAnimation sets the values they fade to.
    bgView_->setAlpha(0);
    cornerView_->setAlpha(0);
}

void VeskWorkoutUpdateAlertController::afterAnimation() {
    // The backdrop is solid black, so an alpha of 0.5 darkens the page behind it by half.
    bgView_->setAlpha(0.5);
    cornerView_->setAlpha(1);
}

void VeskWorkoutUpdateAlertController::dismissAnimation() {
    bgView_->setAlpha(0);
    cornerView_->setAlpha(0);
}

void VeskWorkoutUpdateAlertController::bgClicked() {
    // Reported with the same value as the keep button. The plan stays untouched, and doneClosure_
    // is not run on this path.
    VeskDataManager::addTrackerWithEventName("fin_update_click", std::string("2"));
    dismissViewControllerAnimated(true);
}

void VeskWorkoutUpdateAlertController::keepAction() { close("2", false); }

void VeskWorkoutUpdateAlertController::updateAction() { close("1", true); }

void VeskWorkoutUpdateAlertController::close(const char* choice, bool update) {
    VeskDataManager::addTrackerWithEventName("fin_update_click", std::string(choice));
    // The plan is written before the dismissal starts, so doneClosure_ already finds the selected
    // changes applied.
    if (update) updateWorkout();
    // The completion holds its own copy of the closure, so it does not depend on the controller
    // still existing when the dismissal ends. It runs after keep as well as after update, and an
    // unset closure is skipped.
    auto done = doneClosure_;
    dismissViewControllerAnimated(true, [done] {
        if (done) done();
    });
}
