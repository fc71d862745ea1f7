/*
 * Builds the sheet once, in viewDidLoad, and then keeps the pager and the tab strip in step. The
 * inputs flow one way: the two page accessors copy them into the child controllers when
 * setContentUI first asks for the pages. A tap on the strip goes through showPage to the pager's
 * offset, and each scroll comes back through scrollViewDidScroll to the strip, with both
 * directions mirrored in right-to-left. The card is placed by its frame, not by constraints,
 * because the three animation hooks slide it by changing the frame's y.
 */
#include "app/ActionDetail/VeskActionDetailViewController.h"

#include <cmath>

#include "app/ActionDetail/VeskActionExplainController.h"
#include "app/ActionDetail/View/VeskInstructionTabView.h"
#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The instructions page keeps its own constants for codes 2 and 3 to pick its button and callback,
// so a change here must be made there as well.
constexpr uint64_t kSourceAdd = 2;
constexpr uint64_t kSourceReplace = 3;
constexpr uint64_t kSourceRecordDetail = 5;

bool isChooser(uint64_t source) { return source == kSourceAdd || source == kSourceReplace; }

}  // namespace

double VeskActionDetailViewController::cardHeightFor(uint64_t pageSoureType) {
    // With a screen 800 high and a bar of 44, source 1 gives 800 - 44 = 756 and source 2 gives 800
    // - 88 = 712.
    const double bars = isChooser(pageSoureType) ? 2 * VeskScreen::navigationBarHeight() : VeskScreen::navigationBarHeight();
    return VeskScreen::height() - bars;
}

bool VeskActionDetailViewController::opensOnRecords(uint64_t pageSoureType) {
    return pageSoureType == kSourceRecordDetail;
}

bool VeskActionDetailViewController::isPaged(uint64_t pageSoureType) { return !isChooser(pageSoureType); }

// The inputs are handed over only when the page is made, so a setter called on the sheet after the
// first access does not reach the page.
const std::shared_ptr<VeskActionExplainController>& VeskActionDetailViewController::instructionVC() {
    if (!instructionVC_) {
        instructionVC_ = platform::ViewController::make<VeskActionExplainController>();
        instructionVC_->setAction(action_);
        instructionVC_->setIsCanAddOrReplace(isCanAddOrReplace_);
        instructionVC_->setPageSoureType(pageSoureType_);
        instructionVC_->setActionReps(actionReps_);
        // The sheet owns the page and the page owns these closures, so a strong pointer here would
        // keep both alive for good. The sheet's own callback is looked up when the closure runs,
        // so it may be set after the page is made.
        std::weak_ptr<VeskActionDetailViewController> weak = platform::weakFrom(this);
        instructionVC_->addBlock = [weak] {
            if (auto sheet = weak.lock(); sheet && sheet->addBlock) sheet->addBlock();
        };
        instructionVC_->replaceBlock = [weak] {
            if (auto sheet = weak.lock(); sheet && sheet->replaceBlock) sheet->replaceBlock();
        };
        addChildViewController(instructionVC_);
    }
    return instructionVC_;
}

const std::shared_ptr<VeskActionRecordViewController>& VeskActionDetailViewController::recordVC() {
    if (!recordVC_) {
        recordVC_ = platform::ViewController::make<VeskActionRecordViewController>();
        recordVC_->setAction(action_);
        recordVC_->setPageSoureType(pageSoureType_);
        addChildViewController(recordVC_);
    }
    return recordVC_;
}

void VeskActionDetailViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    setContentUI();
}

// The order matters: the pager's top hangs from the strip and the records page from the
// instructions page, so each must exist before the next is constrained.
void VeskActionDetailViewController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    std::weak_ptr<VeskActionDetailViewController> weak = platform::weakFrom(this);

    bgView_ = addBackdrop("actionDetail.backdrop", [weak] {
        if (auto sheet = weak.lock()) sheet->bgClicked();
    });

    const double width = VeskScreen::width();
    // Starts just below the visible screen; afterAnimation brings the card up.
    containerView_ = std::make_shared<platform::View>(
        platform::Rect(0, VeskScreen::height(), width, cardHeightFor(pageSoureType_)));
    containerView_->setBackgroundColor(platform::Color::whiteColor());
    containerView_->setAccessibilityIdentifier("actionDetail.card");
    root->addSubview(containerView_);
    auto* card = static_cast<platform::LayoutItem*>(containerView_.get());

    tabView_ = std::make_shared<VeskInstructionTabView>();
    tabView_->instructionBlock = [weak] {
        if (auto sheet = weak.lock()) sheet->showPage(0);
    };
    tabView_->recordBlock = [weak] {
        if (auto sheet = weak.lock()) sheet->showPage(1);
    };
    containerView_->addSubview(tabView_);
    const bool paged = isPaged(pageSoureType_);
    // In the chooser the strip is collapsed to nothing: its tabs leave it, so that nothing inside holds it open.
    if (!paged) {
        // Walks a copy of the list, because removeFromSuperview changes the strip's own.
        const auto pieces = tabView_->subviews();
        for (const auto& piece : pieces) piece->removeFromSuperview();
        tabView_->setHidden(true);
    }
    tabView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(card);
        if (!paged) make.height().equalTo(0);
    });

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("actionDetail.pager");
    // From here a scroll can call scrollViewDidScroll, which uses tabView_ unchecked, so the strip
    // has to be made first.
    scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(platform::sharedFrom(this)));
    containerView_->addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(tabView_->mas_bottom()).priority(900);
        make.left().right().bottom().equalTo(card);
    });

    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);
    // The height follows the pager's frame, so nothing scrolls vertically. The width comes from
    // the two pages: at 390 each the content is 780 wide.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_->contentLayoutGuide());
        make.height().equalTo(scrollView_->frameLayoutGuide());
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    const auto& instructions = instructionVC();
    contentView_->addSubview(instructions->view());
    instructions->view()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().bottom().equalTo(content);
        make.width().equalTo(width);
    });
    instructions->didMoveToParentViewController(this);
    const auto& records = recordVC();
    contentView_->addSubview(records->view());
    records->view()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().trailing().equalTo(content);
        make.leading().equalTo(instructions->view()->mas_trailing());
        make.width().equalTo(width);
    });
    records->didMoveToParentViewController(this);

    // Gives the pager its size and content width before the offsets below are set.
    root->layoutIfNeeded();
    // Offset 0 is the left page, which in right-to-left is the records page, so the instructions
    // need an explicit offset of one width.
    if (RBInternationalHandler::isNeedRTL()) scrollView_->setContentOffset({offsetOfPage(0), 0}, false);
    if (!paged) scrollView_->setScrollEnabled(false);
    if (opensOnRecords(pageSoureType_)) {
        scrollView_->setContentOffset({offsetOfPage(1), 0}, false);
        tabView_->changeSelectWithIndex(1);
    }
    track(opensOnRecords(pageSoureType_) ? "records_show" : "instruction_show");
}

// The comparison flips the result in right-to-left. At a width of 390, page 0 gives 0 and page 1
// gives 390; mirrored, page 0 gives 390 and page 1 gives 0.
double VeskActionDetailViewController::offsetOfPage(int64_t page) const {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    return (page == 1) != rtl ? VeskScreen::width() : 0;
}

void VeskActionDetailViewController::showPage(int64_t page) {
    scrollView_->setContentOffset({offsetOfPage(page), 0}, true);
    track(page == 1 ? "records_show" : "instruction_show");
}

// Sends the exercise's ID and the source's word joined by a bar, with ID 0 when there is no
// exercise.
void VeskActionDetailViewController::track(const char* eventName) const {
    VeskDataManager::addTrackerWithEventName(eventName, std::to_string(action_ ? action_->ID : 0) + "|" +
                                                            VeskDataManager::getActionDetailFromWith(pageSoureType_));
}

void VeskActionDetailViewController::viewWillLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewWillLayoutSubviews();
    // The card exists only once setContentUI has run; the check covers a layout pass before that.
    if (containerView_) {
        VeskAppearance::layer_roundingCorners(*containerView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                              platform::Size{20, 20});
    }
}

// The strip switches halfway: at a width of 390, offset 194 rounds to page 0 and 195 to page 1. A
// pager without a width yet is skipped, which avoids dividing by zero.
void VeskActionDetailViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    if (width <= 0) return;
    // Rounded in single precision, halves away from zero.
    int64_t page = std::lround(static_cast<float>(scrollView.contentOffset().x / width));
    if (RBInternationalHandler::isNeedRTL()) page = 1 - page;
    tabView_->changeSelectWithIndex(page);
}

// This and the two hooks below use the backdrop and the card unchecked, so the view must be loaded
// first.
void VeskActionDetailViewController::beforeAnimation() {
    bgView_->setAlpha(0);
    auto frame = containerView_->frame();
    frame.origin.y = VeskScreen::height();
    containerView_->setFrame(frame);
}

void VeskActionDetailViewController::afterAnimation() {
    bgView_->setAlpha(0.5);
    auto frame = containerView_->frame();
    // Rests the card on the bottom edge: a 756 high card in an 800 high view ends at y = 44.
    frame.origin.y = view()->bounds().height() - frame.height();
    containerView_->setFrame(frame);
}

void VeskActionDetailViewController::dismissAnimation() {
    bgView_->setAlpha(0);
    auto frame = containerView_->frame();
    frame.origin.y = view()->bounds().height();
    containerView_->setFrame(frame);
}

void VeskActionDetailViewController::bgClicked() { dismissViewControllerAnimated(true); }
