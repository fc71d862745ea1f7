/*
 * Shows five tabs over a paged row of equipment lists and saves the marks made there. Loading
 * first joins the stored choice with the offered items, then builds the views from the result; the
 * bottom controls get their constraints on appearance, since they depend on type. A
 * kUserChangeEquipmentSelected notification carries a changed mark into selectEquipments_ and on
 * to the strip, matching items by pointer. pageOfTab translates between tabs and page offsets, and
 * isScroll_ tells a dragged scroll from a programmed one. The main button saves at once, except in
 * type 2, where the sheet's answer reaches saveWithType.
 */
#include "app/plans/VeskEquipmentSelectController.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskReloadDataDelegate.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kCheckTint = "#354AD8";

// Needs no screen, so the regeneration can hand it straight to the main queue and the notice goes
// out even if the screen is gone by then.
void postEquipmentWorkoutEdited() { platform::NotificationCenter::defaultCenter().post("kWorkoutEdited"); }

// The offset's page, rounded in single precision, halves away from zero.
int64_t pageAt(const platform::ScrollView& scrollView) {
    // Before layout the width is 0, which counts as page 0 instead of dividing by zero. With a
    // width of 400, an offset of 190 gives 0.475 and page 0, while 210 gives 0.525 and page 1.
    const double width = scrollView.bounds().width();
    if (width <= 0) return 0;
    return static_cast<int64_t>(std::round(static_cast<float>(scrollView.contentOffset().x / width)));
}

}  // namespace

VeskEquipmentSelectController::~VeskEquipmentSelectController() {
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

// The mirror is its own inverse, so one function serves both directions: in right-to-left, tab 1
// lies on page 3 and page 3 shows tab 1, while tab 2 stays in the middle.
int64_t VeskEquipmentSelectController::pageOfTab(int64_t tab) {
    return RBInternationalHandler::isNeedRTL() ? kTabCount - 1 - tab : tab;
}

// The key is the tab number as decimal text and must be formatted as in setContentUI. The result
// is null for a tab without a page, also before the pages are built.
std::shared_ptr<VeskEquipmentListController> VeskEquipmentSelectController::listVC(int64_t tab) const {
    auto found = listVCDic_.find(platform::format("%d", {tab}));
    return found == listVCDic_.end() ? nullptr : found->second;
}

// ---- Life cycle

void VeskEquipmentSelectController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
    platform::NotificationCenter::defaultCenter().addObserver<VeskEquipmentSelectController>(
        platform::sharedFrom(this), &VeskEquipmentSelectController::equipmentSelectedChanged,
        kUserChangeEquipmentSelected);
    // The data must come first: setContentUI reads the tab models for titles and pages, and the
    // chosen items for the strip.
    createData();
    setContentUI();
}

void VeskEquipmentSelectController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // Places the bottom controls, which setContentUI leaves without constraints. Running again on
    // a later appearance is fine because the constraints are remade, not added.
    configWithType();
}

void VeskEquipmentSelectController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName(type == 1 ? "profile_equipment_show" : "workout_equipment_show",
                                             std::nullopt);
}

void VeskEquipmentSelectController::createData() {
    selectEquipments_.clear();
    equipments_ = sharedEquipmentModels(VeskDataManager::getEquipmentsVeskUsed());
    for (const auto& stored : VeskDataManager::getUserSelectEquipments()) {
        // The stored entry serves just to find the shared object with the same id. That object
        // goes into the selection, as later lookups compare pointers and a copy would not match.
        auto found = std::find_if(equipments_.begin(), equipments_.end(),
                                  [&](const VeskEquipmentModelPtr& item) { return item->itemid == stored.itemid; });
        // An id that is not offered (bodyweight among them) is left out, so the next save drops it.
        if (found == equipments_.end()) continue;
        // A repeated stored id keeps its first place: ids 3, 7, 3 give the strip 3, 7.
        if (std::find(selectEquipments_.begin(), selectEquipments_.end(), *found) != selectEquipments_.end()) continue;
        (*found)->isSelected = true;
        selectEquipments_.push_back(*found);
    }
    tabModels_.clear();
    for (int64_t tab = 0; tab < kTabCount; ++tab) tabModels_.push_back(VeskEquipmentTabModel::initWithType(tab, equipments_));
    listVCDic_.clear();
}

// Builds the views in an order where a constraint can refer to a view that already exists, so the
// strip and the button come before the pages that fill the space above them. The vertical chain is
// complete once configWithType has placed the main button.
void VeskEquipmentSelectController::setContentUI() {
    const platform::ViewPtr& root = view();
    auto me = platform::sharedFrom(this);
    const double width = VeskScreen::width();

    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->configWithTitle(localizedText("equipment"));
    navigationView_->setDelegate(std::static_pointer_cast<VeskBackTitleNavigationViewDelegate>(me));
    navigationView_->backButton()->setAccessibilityIdentifier("equipmentSelect.back");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    tabView_ = VeskEquipmentCategoriesView::create();
    std::vector<std::string> titles;
    for (const auto& tab : tabModels_) titles.push_back(tab->name());
    tabView_->delegate = std::static_pointer_cast<VeskEquipmentCategoriesViewDelegate>(me);
    root->addSubview(tabView_);
    tabView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.height().equalTo(54);
    });
    tabView_->configWithCategories(titles);
    // Marks the first tab without scrolling; the matching page offset is set by the delayed block
    // at the end.
    tabView_->changeSelectAtIndex(0);

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#F1F1F1"));
    root->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(tabView_->mas_bottom());
        make.left().right().equalTo(*root);
        // One device pixel: at a scale of 3 the line is a third of a point high.
        make.height().equalTo(1 / VeskScreen::scale());
    });

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::System);
    nextButton_->setBackgroundColor(colorWithHexString("#007AFF"));
    nextButton_->layer().setCornerRadius(10);
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setDisabledTitleColor(*nextButton_, platform::Color::whiteColor().withAlphaComponent(0.5));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->setAccessibilityIdentifier("equipmentSelect.next");
    // The handlers hold the screen weakly, because the screen owns the buttons and a strong
    // capture would keep both alive in a cycle.
    std::weak_ptr<VeskEquipmentSelectController> weak = me;
    nextButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto screen = weak.lock()) screen->nextAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(nextButton_);

    chooseButton_ = std::make_shared<VeskImageTitleButton>();
    const std::string updateAll = localizedText("update_all_workouts_for_me");
    chooseButton_->setNormalTitle(updateAll);
    // Both states carry the same title and colour, so a toggle changes just the image.
    chooseButton_->setSelectedTitle(updateAll);
    chooseButton_->setNormalTitleColor(platform::Color::blackColor());
    chooseButton_->setSelectedTitleColor(platform::Color::blackColor());
    chooseButton_->setTitleFont(veskFontOf(10, 15));
    chooseButton_->setAdjustsFontSizeToFitWidth(true);
    chooseButton_->setNormalImage(imageNamed("icon_plan_circle"));
    if (auto done = imageNamed("icon_plan_done_a")) chooseButton_->setSelectedImage(done->tinted(colorWithHexString(kCheckTint)));
    chooseButton_->configWithImageDirection(1, {16, 16}, 5);
    chooseButton_->setIsSelected(false);
    chooseButton_->setAccessibilityIdentifier("equipmentSelect.updateAll");
    chooseButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            auto screen = weak.lock();
            if (screen && screen->type == 1) screen->chooseAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(chooseButton_);

    selectedView_ = VeskEquipmentSelectedView::create();
    selectedView_->delegate = std::static_pointer_cast<VeskEquipmentSelectedViewDelegate>(me);
    root->addSubview(selectedView_);
    // The strip gets no height here. It hangs 15 points above the main button, and the page area
    // ends at its top, so a taller strip leaves less room for the lists.
    selectedView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*root);
        make.bottom().equalTo(nextButton_->mas_top()).offset(-15);
    });
    selectedView_->configWithEquipments(selectEquipments_);

    containerView_ = std::make_shared<platform::ScrollView>();
    containerView_->setPagingEnabled(true);
    containerView_->setShowsHorizontalScrollIndicator(false);
    containerView_->setBackgroundColor(platform::Color::whiteColor());
    containerView_->setAccessibilityIdentifier("equipmentSelect.pages");
    containerView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(me));
    root->insertSubviewBelow(containerView_, selectedView_.get());
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(lineView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.bottom().equalTo(selectedView_->mas_top());
    });
    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);
    // The edges tie the content's size to the scrollable area, and the height equals the visible
    // frame, so the row scrolls sideways and not vertically.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(containerView_->contentLayoutGuide());
        make.height().equalTo(containerView_->frameLayoutGuide());
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    platform::ViewPtr previous;
    // The pages form a chain from leading to trailing edge, and the last one closes it, which
    // gives the scroll view its content width: five pages of 375 points make 1875. Leading and
    // trailing swap sides in right-to-left, which is why offsets go through pageOfTab.
    for (int64_t tab = 0; tab < kTabCount; ++tab) {
        auto page = platform::ViewController::make<VeskEquipmentListController>();
        // The groups are handed over before the page's view is first asked for, and refresh
        // follows once the view exists.
        page->setEquipmentGroups(tabModels_[static_cast<size_t>(tab)]->groups());
        addChildViewController(page);
        const platform::ViewPtr& pageView = page->view();
        page->refresh();
        pageView->setAccessibilityIdentifier("equipmentSelect.page." + std::to_string(tab));
        contentView_->addSubview(pageView);
        pageView->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().equalTo(content);
            make.width().equalTo(width);
            if (previous) {
                make.leading().equalTo(previous->mas_trailing());
            } else {
                make.leading().equalTo(content);
            }
            if (tab == kTabCount - 1) make.trailing().equalTo(content);
        });
        // Completes the containment begun by addChildViewController, after the page's view has
        // entered the hierarchy.
        page->didMoveToParentViewController(this);
        listVCDic_[platform::format("%d", {tab})] = page;
        previous = pageView;
    }

    // Tab 0's page: at the leading end, which is the right end in right-to-left.
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // Layout runs first so that the content has its full width when the offset is set. At 375
        // points the offset is 0 in left-to-right and 4 × 375 = 1500 in right-to-left.
        screen->view()->layoutIfNeeded();
        screen->containerView_->setContentOffset({static_cast<double>(pageOfTab(0)) * VeskScreen::width(), 0}, false);
    });
}

void VeskEquipmentSelectController::configWithType() {
    // The views are made in viewDidLoad; without them there is nothing to place.
    if (!nextButton_) return;
    const platform::ViewPtr& root = view();
    const double safe = VeskScreen::bottomSafeHeight();
    const bool profile = type == 1;
    // In type 1 the button gets no bottom of its own: the check below it fixes the position. With
    // a safe height of 34, the check's bottom lies 54 points above the screen's bottom and its top
    // 74, so the button ends at 89. In type 2 the button is pinned directly, at 15 + 34 = 49.
    // Pinning it in type 1 as well would conflict with the check's chain.
    nextButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(*root);
        make.width().equalTo(300 * VeskScreen::aspect375());
        make.height().equalTo(60);
        if (!profile) make.bottom().equalTo(*root).offset(-(15 + safe));
    });
    chooseButton_->setHidden(!profile);
    chooseButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(*root);
        // The width limit makes a long translation shrink its font instead of growing wider than
        // the button.
        make.width().lessThanOrEqualTo(nextButton_.get());
        if (profile) {
            make.top().equalTo(nextButton_->mas_bottom()).offset(15);
            make.height().equalTo(20);
            make.bottom().equalTo(*root).offset(-(20 + safe));
        } else {
            // The hidden check still takes part in layout, so it is collapsed to zero height under
            // the button.
            make.top().equalTo(nextButton_->mas_bottom());
            make.height().equalTo(0);
        }
    });
    setNormalTitle(*nextButton_, platform::text::uppercase(localizedText(profile ? "update" : "rp_next")));
}

// ---- Tabs and pages

int64_t VeskEquipmentSelectController::visibleTab() const { return pageOfTab(pageAt(*containerView_)); }

void VeskEquipmentSelectController::scrollToTab(int64_t tab) {
    containerView_->setContentOffset({static_cast<double>(pageOfTab(tab)) * containerView_->bounds().width(), 0}, true);
}

void VeskEquipmentSelectController::didSelectAtIndex(int64_t index) {
    // Cleared before the animated scroll starts; otherwise a jump from tab 0 to tab 4 would make
    // scrollViewDidScroll mark the tabs passed on the way.
    isScroll_ = false;
    scrollToTab(index);
}

// Stays set after the finger lifts, so the tabs keep following while the page glides to rest. A
// tap on a tab clears it.
void VeskEquipmentSelectController::scrollViewWillBeginDragging(platform::ScrollView&) { isScroll_ = true; }

void VeskEquipmentSelectController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (!isScroll_) return;
    tabView_->changeSelectAtIndex(pageOfTab(pageAt(scrollView)));
}

// Compares ids, not pointers, and answers false for a tab out of range, including before the tab
// models are made.
bool VeskEquipmentSelectController::equipmentIsInlistWithIndex(int64_t tab, const VeskEquipmentModel& equipment) const {
    if (tab < 0 || tab >= static_cast<int64_t>(tabModels_.size())) return false;
    for (const auto& group : tabModels_[static_cast<size_t>(tab)]->groups()) {
        for (const auto& item : group->equipments()) {
            if (item->itemid == equipment.itemid) return true;
        }
    }
    return false;
}

void VeskEquipmentSelectController::didSelectEquipment(const VeskEquipmentModelPtr& equipment) {
    showSelectEquipment(equipment);
}

// Brings a chosen item into view. An item can be listed under several tabs, so the shown tab wins
// if it has the item, which avoids a needless page change; otherwise the lowest tab listing it is
// taken. With tab 2 shown and the item under tabs 0 and 3, the target is 0. An item listed nowhere
// changes nothing.
void VeskEquipmentSelectController::showSelectEquipment(const VeskEquipmentModelPtr& equipment) {
    if (!equipment) return;
    const int64_t shown = visibleTab();
    int64_t target = -1;
    if (equipmentIsInlistWithIndex(shown, *equipment)) {
        target = shown;
    } else {
        for (int64_t tab = 0; tab < kTabCount && target < 0; ++tab) {
            if (tab != shown && equipmentIsInlistWithIndex(tab, *equipment)) target = tab;
        }
    }
    if (target < 0) return;
    scrollToTab(target);
    if (auto page = listVC(target)) page->showSelectEquipment(*equipment);
    // The tab is marked explicitly, because a programmed scroll does not by itself count as a drag
    // that moves the mark.
    tabView_->changeSelectAtIndex(target);
}

// Brings the selection in line with the item's own flag. A repeated notice changes nothing, since
// an item is added just when absent and removed just when present. Unmarking and marking again
// moves it to the end: A, B, C becomes B, C, A. A notification without an item still refreshes the
// strip.
void VeskEquipmentSelectController::equipmentSelectedChanged(const platform::Notification& notification) {
    if (auto item = notification.objectAs<VeskEquipmentModel>()) {
        auto found = std::find(selectEquipments_.begin(), selectEquipments_.end(), item);
        if (item->isSelected && found == selectEquipments_.end()) {
            selectEquipments_.push_back(item);
        } else if (!item->isSelected && found != selectEquipments_.end()) {
            selectEquipments_.erase(found);
        }
    }
    selectedView_->configWithEquipments(selectEquipments_);
}

// ---- Saving

void VeskEquipmentSelectController::back() { pop(); }

void VeskEquipmentSelectController::chooseAction() { chooseButton_->setIsSelected(!chooseButton_->isSelected()); }

// Writes copies of the chosen items in strip order, replacing the stored list; with no marks an
// empty list is stored. It also records that the equipment is no longer the default set.
void VeskEquipmentSelectController::storeSelection() {
    std::vector<VeskEquipmentModel> items;
    for (const auto& item : selectEquipments_) items.push_back(*item);
    VeskDataManager::setUserSelectEquipments(items);
    VeskDataManager::setUserUserEquipmentWithIsDefault(false);
}

void VeskEquipmentSelectController::pop() {
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Type 2 stores nothing here: it presents the sheet, and the save continues in saveWithType. Type
// 1 stores first, so the new choice is in place before the regeneration starts or kWorkoutEdited
// is posted.
void VeskEquipmentSelectController::nextAction() {
    auto me = platform::sharedFrom(this);
    if (type == 2) {
        auto sheet = platform::ViewController::make<VeskTrainChangeAlertController>();
        sheet->setDelegate(platform::WeakRef<VeskEquipmentAlertControllerDelegate>(
            std::static_pointer_cast<VeskEquipmentAlertControllerDelegate>(me)));
        presentViewController(sheet, true);
        return;
    }
    storeSelection();
    std::weak_ptr<VeskEquipmentSelectController> weak = me;
    if (!chooseButton_->isSelected()) {
        VeskDataManager::setUserUpdateSettingTime(VeskDate::nowTimeinterval());
        // The notice does not depend on the screen, but the reload and the pop do. The page below
        // is reloaded before the pop, while this screen still stands above it on the stack.
        platform::DispatchQueue::main().async([weak] {
            postEquipmentWorkoutEdited();
            if (auto screen = weak.lock()) {
                reloadControllerBelow(*screen);
                screen->pop();
            }
        });
        return;
    }
    auto progress = platform::ViewController::make<VeskRegenerateProcessController>();
    progress->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    // Set before the page is presented, so its end cannot be missed. The inner dispatch puts the
    // reload and the pop on the main queue whichever thread calls the block.
    progress->setProcessFinishedBlock([weak] {
        platform::DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock()) {
                reloadControllerBelow(*screen);
                screen->pop();
            }
        });
    });
    // The work starts once the progress page is on screen. The closures capture nothing, so the
    // regeneration runs to its end without the screen; it uses the global queue to keep the main
    // queue free for the page, and the notice returns to the main queue.
    presentViewController(progress, true, [] {
        // The stamp first, so that the plans made next are up to date against it.
        VeskDataManager::setUserUpdateSettingTime(VeskDate::nowTimeinterval());
        platform::DispatchQueue::global().async([] {
            VeskDataManager::regenerateAllWorkouts();
            platform::DispatchQueue::main().async(postEquipmentWorkoutEdited);
        });
    });
}

void VeskEquipmentSelectController::saveWithType(int64_t option) {
    const char* values[] = {"1", "2", "3"};
    // The tracked value is one higher than the option: option 0 sends "1" and option 2 sends "3".
    // An option outside 0 to 2 sends an empty text instead of reading past the array.
    VeskDataManager::addTrackerWithEventName("workout_equipment_save",
                                             option >= 0 && option <= 2 ? values[option] : "");
    // The choice is stored before the block runs, so the receiver can already read it, and the
    // screen leaves last. Without a block the choice is still stored.
    storeSelection();
    if (saveTypeBlock) saveTypeBlock(option);
    pop();
}
