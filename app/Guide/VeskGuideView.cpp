/*
 * Runs the questionnaire as a strip of page slots: a table gives a maker for each page type, and a
 * page is built just before the strip slides forward to it. next and back work out the type from
 * the scroll offset and animate to the neighbouring slot; scrollViewDidScroll then turns the
 * moving offset into the bar's progress and the back button's visibility. No page index is stored,
 * so the offset is the one record of where the user is. In a right-to-left layout slots run
 * against types: type = 15 − slot.
 */
#include "app/Guide/VeskGuideView.h"

#include <cmath>

#include "app/Guide/View/VeskBodyBuildView.h"
#include "app/Guide/View/VeskExerciseFrequenceView.h"
#include "app/Guide/View/VeskExerciseTimeView.h"
#include "app/Guide/View/VeskExtraGoalView.h"
#include "app/Guide/View/VeskFitnessIssuesView.h"
#include "app/Guide/View/VeskGuideAgeView.h"
#include "app/Guide/View/VeskGuideBodyFatView.h"
#include "app/Guide/View/VeskGuideEquipmentView.h"
#include "app/Guide/View/VeskGuideGenderView.h"
#include "app/Guide/View/VeskGuideGoalView.h"
#include "app/Guide/View/VeskGuideNameView.h"
#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "app/Guide/View/WVGuideHeightView.h"
#include "app/Guide/View/WVGuideWeightView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

namespace {

// The show event of each page type.
constexpr const char* kShowEvents[VeskGuideView::kPageCount] = {
    "guide_gender_show", "guide_goal_show",  "guide_area_show",   "guide_cfat_show",    "guide_dfat_show",
    "guide_name_show",   "guide_age_show",   "guide_height_show", "guide_cweight_show", "guide_bpart_show",
    "guide_often_show",  "guide_long_show",  "guide_1rm_show",    "guide_exgoal_show",  "guide_issue_show",
    "guide_equipment_show",
};

bool validType(int64_t type) { return type >= 0 && type < VeskGuideView::kPageCount; }

// The maker captures nothing and gets the pager as an argument, so one shared table can serve
// different pagers. The cast picks the delegate base that these pages expect.
template <class T>
VeskGuideView::PageMaker inputPageMaker() {
    return [](VeskGuideView& pager) -> platform::ViewPtr {
        auto page = T::make();
        page->setDelegate(std::static_pointer_cast<VeskGuideProtocol>(platform::sharedFrom(&pager)));
        return page;
    };
}

// Differs from inputPageMaker only in construction: these pages are built through
// VeskGuideListPageView's make.
template <class T>
VeskGuideView::PageMaker listPageMaker() {
    return [](VeskGuideView& pager) -> platform::ViewPtr {
        auto page = VeskGuideListPageView::make<T>();
        page->setDelegate(std::static_pointer_cast<VeskGuideProtocol>(platform::sharedFrom(&pager)));
        return page;
    };
}

// The page that serves a type unless a maker was set.
VeskGuideView::PageMaker builtInMaker(int64_t type) {
    switch (type) {
        case 0:
            return [](VeskGuideView& pager) -> platform::ViewPtr {
                auto page = VeskGuideGenderView::make();
                page->setDelegate(std::static_pointer_cast<VeskGuideGenderViewDelegate>(platform::sharedFrom(&pager)));
                return page;
            };
        // No delegate is set for this type or for type 8; a page without one can still move the
        // pager by posting "guideNext", which make listens for.
        case 1: return [](VeskGuideView&) -> platform::ViewPtr { return VeskGuideGoalView::make(); };
        case 2:
            return [](VeskGuideView& pager) -> platform::ViewPtr {
                auto page = VeskSelectFocusPartView::make();
                page->setDelegate(std::static_pointer_cast<VeskSelectFocusPartViewDelegate>(platform::sharedFrom(&pager)));
                return page;
            };
        case 3: return inputPageMaker<VeskCurrentBodyFatView>();
        case 4: return inputPageMaker<VeskTargetBodyFatView>();
        case 5: return inputPageMaker<VeskGuideNameView>();
        case 6: return inputPageMaker<VeskGuideAgeView>();
        case 7:
            return [](VeskGuideView& pager) -> platform::ViewPtr {
                auto page = WVGuideHeightView::make();
                page->setDelegate(std::static_pointer_cast<WVGuideHeightVeiwDelegate>(platform::sharedFrom(&pager)));
                return page;
            };
        case 8: return [](VeskGuideView&) -> platform::ViewPtr { return WVGuideWeightView::make(); };
        case 9: return listPageMaker<VeskBodyBuildView>();
        case 10:
            return [](VeskGuideView& pager) -> platform::ViewPtr {
                auto page = VeskExerciseFrequenceView::make();
                page->setDelegate(std::static_pointer_cast<VeskGuideProtocol>(platform::sharedFrom(&pager)));
                return page;
            };
        case 11: return listPageMaker<VeskExerciseTimeView>();
        case 12:
            return [](VeskGuideView& pager) -> platform::ViewPtr {
                auto page = VeskGuideRMConfigView::make();
                page->setDelegate(std::static_pointer_cast<VeskGuideRMConfigViewDelegate>(platform::sharedFrom(&pager)));
                return page;
            };
        case 13: return listPageMaker<VeskExtraGoalView>();
        case 14: return listPageMaker<VeskFitnessIssuesView>();
        case 15: return listPageMaker<VeskGuideEquipmentView>();
        default: return nullptr;
    }
}

// One table for all pagers, built on first use. A replaced entry therefore also affects pagers
// that already exist, from the next page they make.
std::array<VeskGuideView::PageMaker, VeskGuideView::kPageCount>& pageMakers() {
    static std::array<VeskGuideView::PageMaker, VeskGuideView::kPageCount> makers = [] {
        std::array<VeskGuideView::PageMaker, VeskGuideView::kPageCount> m;
        for (int64_t t = 0; t < VeskGuideView::kPageCount; ++t) m[t] = builtInMaker(t);
        return m;
    }();
    return makers;
}

// Null for a null view and for a view that is not a VeskGuidePage, so callers test the result
// before using it.
VeskGuidePage* asPage(const platform::ViewPtr& view) { return dynamic_cast<VeskGuidePage*>(view.get()); }

}  // namespace

// An empty maker puts the built-in one back, and a type out of range is ignored. Pages already
// made stay as they are.
void VeskGuideView::setPageMaker(int64_t type, PageMaker maker) {
    if (validType(type)) pageMakers()[type] = maker ? std::move(maker) : builtInMaker(type);
}

void VeskGuideView::resetPageMakers() {
    for (int64_t t = 0; t < kPageCount; ++t) pageMakers()[t] = builtInMaker(t);
}

const char* VeskGuideView::showEventName(int64_t type) { return validType(type) ? kShowEvents[type] : ""; }

VeskGuideView::VeskGuideView() : platform::View(platform::Rect()) {}

VeskGuideView::~VeskGuideView() = default;

// The layout is built after make_shared because setContentUI hands out shared pointers to the
// pager, which cannot be had in the constructor.
std::shared_ptr<VeskGuideView> VeskGuideView::make() {
    auto pager = std::make_shared<VeskGuideView>();
    platform::NotificationCenter::defaultCenter().addObserver<VeskGuideView>(
        pager, "guideNext", nullptr, [](VeskGuideView& self, const platform::Notification&) { self.next(); });
    pager->setContentUI();
    return pager;
}

// The order matters: the scroll view hangs from the bar, pageTypes_ must be filled before its size
// sets the strip's width, and contentView_ must exist before the first page is added to it.
void VeskGuideView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    navigationView_ = std::make_shared<VeskGuideNavigationView>();
    navigationView_->setDelegate(std::static_pointer_cast<VeskGuideNavigationViewDelegate>(platform::sharedFrom(this)));
    addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        // Below required priority, so a required height constraint wins instead of conflicting
        // with this one.
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight()).priority(900);
    });

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(platform::sharedFrom(this)));
    // Stops drags only; setContentOffset still works. A free swipe could reach a slot whose page
    // has not been built.
    scrollView_->setScrollEnabled(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("guide.strip");
    addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().bottom().right().equalTo(self);
    });

    pageTypes_.clear();
    for (int64_t t = 0; t < kPageCount; ++t) pageTypes_.push_back(t);

    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);
    const double count = static_cast<double>(pageTypes_.size());
    // Sixteen slots on a screen 390 wide make a strip of 6240. The height equals the scroll
    // view's, so there is nothing to scroll vertically.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.height().equalTo(scrollView_.get());
        make.width().equalTo(VeskScreen::width() * count);
    });

    configPageWithType(0);
    const double first = 1 / count;
    navigationView_->updateProgress(RBInternationalHandler::isNeedRTL() ? 1 - first : first);
    if (RBInternationalHandler::isNeedRTL()) {
        auto weak = platform::weakFrom(this);
        // Right to left, the first page is in the last slot, so the strip has to start at its end:
        // 6240 − 390 = 5850, slot 15. The offset needs the scroll view's laid-out width, hence the
        // delay, and the pager may be gone by the time it runs.
        platform::DispatchQueue::main().after(0.1, [weak] {
            auto pager = weak.lock();
            if (!pager) return;
            auto& scroll = *pager->scrollView_;
            const double end = VeskScreen::width() * static_cast<double>(pager->pageTypes_.size());
            scroll.setContentOffset({end - scroll.bounds().width(), 0});
        });
    }
}

// Indexes the table unchecked, so the caller must have validated the type.
platform::ViewPtr VeskGuideView::makePage(int64_t type) {
    auto& maker = pageMakers()[type];
    return maker ? maker(*this) : nullptr;
}

// Puts a type's page in its slot, runs its arrival hook and sends its show event. Type 0 is reused
// once made; for other types the old view is removed first, or two pages would lie in the same
// slot.
void VeskGuideView::configPageWithType(int64_t type) {
    if (!validType(type)) return;
    auto& page = pages_[type];
    if (type != 0 || !page) {
        if (page) page->removeFromSuperview();
        page = makePage(type);
    }
    // A maker may return null; the slot then stays empty and no event is sent.
    if (!page) return;
    contentView_->addSubview(page);
    // Type 3 on a screen 390 wide starts at 1170. The offset is from the leading edge, so in a
    // right-to-left layout the same number counts from the right end.
    const double leading = VeskScreen::width() * static_cast<double>(type);
    // Remake, because a reused first page already has constraints and a second set would pile up
    // on them.
    page->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(contentView_.get());
        make.leading().equalTo(contentView_->mas_leading()).offset(leading);
        make.width().equalTo(VeskScreen::width());
    });
    // The hooks run once the page is in the view tree, so activeInput has an attached input to
    // focus.
    if (auto* p = asPage(page)) {
        switch (type) {
            case 1:
            case 8:
                p->reInitUI();
                p->startAnimation();
                break;
            case 2:
            case 12:
                p->configWithType(0);
                break;
            case 5:
            case 6:
                p->activeInput();
                break;
            default:
                break;
        }
    }
    addEventTrackerWithType(type);
}

void VeskGuideView::addEventTrackerWithType(int64_t type) {
    if (validType(type)) VeskDataManager::addTrackerWithEventName(kShowEvents[type], std::nullopt);
}

// Saves the page being left backwards and settles the keyboard for the one before it. Leaving 7
// focuses the input of 6, leaving 6 focuses that of 5, and leaving 5 drops the keyboard, as the
// page before gets no focus. Type 0 is not saved here, and a page that was never made is skipped.
void VeskGuideView::indexViewSaveDataWithType(int64_t type) {
    if (type < 1 || type >= kPageCount) return;
    auto save = [this](int64_t t) {
        if (auto* p = asPage(pages_[t])) p->saveData();
    };
    auto focus = [this](int64_t t) {
        if (auto* p = asPage(pages_[t])) p->activeInput();
    };
    switch (type) {
        case 5:
            platform::KeyboardManager::sharedManager().resignFirstResponder();
            save(5);
            break;
        case 6:
            save(6);
            focus(5);
            break;
        case 7:
            save(7);
            focus(6);
            break;
        default:
            save(type);
            break;
    }
}

// Before layout the width is 0 and the answer is slot 0, which avoids a division by zero. During a
// slide the nearer slot counts: at a width of 390, offset 1170 gives 3 and 1365 (3.5) gives 4. The
// result is a slot, which right to left is not the type.
int64_t VeskGuideView::currentPage() const {
    const double width = scrollView_->bounds().width();
    if (width <= 0) return 0;
    const float page = static_cast<float>(scrollView_->contentOffset().x / width);
    return static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(page));
}

platform::ViewPtr VeskGuideView::pageView(int64_t type) const { return validType(type) ? pages_[type] : nullptr; }

void VeskGuideView::next() {
    const int64_t page = currentPage();
    const auto count = static_cast<int64_t>(pageTypes_.size());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Target is the type to build and slot the place to scroll to. Left to right, slot 3 gives 4
    // for both. Right to left, type 3 is in slot 12, so the target is 16 − 12 = 4 and the slot 11.
    const int64_t target = rtl ? count - page : page + 1;
    const int64_t slot = rtl ? page - 1 : page + 1;
    if (target >= 0 && target < count) {
        // Built before the scroll starts, so the slot is filled while it slides in.
        configPageWithType(pageTypes_[target]);
        scrollView_->setContentOffset({scrollView_->bounds().width() * static_cast<double>(slot), 0}, true);
        return;
    }
    // Reached from the last page, where the target is 16 in both directions. Scrolling alone never
    // fills the bar, so it is set to full here.
    navigationView_->updateProgress(1);
    if (auto d = delegate_.lock()) d->finishWithIsExsit(false);
}

void VeskGuideView::back() {
    const int64_t page = currentPage();
    const auto count = static_cast<int64_t>(pageTypes_.size());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const int64_t current = rtl ? count - 1 - page : page;
    const int64_t slot = rtl ? page + 1 : page - 1;
    // Saves before the strip moves, while the offset still tells which page is being left. Right
    // to left, slot 12 gives type 15 − 12 = 3.
    if (current >= 0 && current < count) indexViewSaveDataWithType(pageTypes_[current]);
    // On the first page the slot would be −1, or 16 right to left, and the strip stays put.
    if (slot < 0 || slot >= count) return;
    scrollView_->setContentOffset({scrollView_->bounds().width() * static_cast<double>(slot), 0}, true);
    // The earlier page is shown as it was, without configPageWithType, so its show event has to be
    // sent here.
    addEventTrackerWithType(pageTypes_[rtl ? count - 1 - slot : slot]);
}

// Ends the questionnaire from wherever it stands; true sets this apart from the false that next
// sends after the last page.
void VeskGuideView::continueWithExsitAccount() {
    if (auto d = delegate_.lock()) d->finishWithIsExsit(true);
}

void VeskGuideView::explainRM() {
    if (auto d = delegate_.lock()) d->explainRM();
}

// Runs for each offset change, so the bar follows the slide and not just its end. Nothing can be
// worked out until the scroll view has a width.
void VeskGuideView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    if (width <= 0) return;
    const double x = scrollView.contentOffset().x;
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // The divisor is one more than the page count: slot 0 gives 1/17 and slot 15 gives 16/17,
    // short of full. Right to left, the first page's slot 15 gives 1 − 16/17 = 1/17, so progress
    // grows the same way.
    double value = (x / width + 1) / (static_cast<double>(pageTypes_.size()) + 1);
    if (rtl) value = 1 - value;
    // An exact match, so the back button shows as soon as the strip leaves the first page and
    // hides only when it has fully returned. Right to left, that resting offset is 6240 − 390 =
    // 5850.
    const bool first = rtl ? x == scrollView.contentSize().width - width : x == 0;
    navigationView_->updateProgress(value);
    navigationView_->setBackButtonHideWith(first);
}
