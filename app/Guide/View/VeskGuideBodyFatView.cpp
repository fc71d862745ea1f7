/*
 * Runs the current and the target body fat questions from one page, with a Kind supplying the
 * texts, ids, event and choice of stored value. loadData fills the options and picks the first
 * selection; from then on currentIndex_ and the options' selection and offset are the shared
 * state, and cells are drawn from them. A scroll reports its new index to selectionChangedTo,
 * which updates options and visible cells; a tap just starts a scroll and so takes the same path.
 * Pages come from make, since build needs a shared pointer to the page.
 */
#include "app/Guide/View/VeskGuideBodyFatView.h"

#include <algorithm>

#include "app/Guide/View/VeskGuideEntrance.h"
#include "app/Guide/View/VeskGuideInputPage.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

struct RangeRow {
    const char* text;
    const char* sign;
};
// Found by type - 1, so type 5 is "25-29%". The sign is the upper end of the range; the open last
// range sends its lower bound.
constexpr RangeRow kRanges[] = {{"5-9%", "9%"},     {"10-14%", "14%"}, {"15-19%", "19%"}, {"20-24%", "24%"},
                                {"25-29%", "29%"}, {"30-39%", "39%"}, {">40%", "40%"}};
// Must match the number of rows in kRanges: loadData makes one option for each number from 1 to
// this.
constexpr int64_t kRangeCount = 7;
// Where the current question starts when no valid answer is stored: "25-29%".
constexpr int64_t kFirstRunRange = 5;
// How far the images on either side are drawn towards the centre one.
constexpr double kNeighbourShift = 16;
// Higher than the side value, so that the centre image covers neighbours shifted towards it.
constexpr double kCentreZ = 1000;
constexpr double kSideZ = 900;

}  // namespace

// ---- Option and cell ----

VeskGuideBodyFatOptionModel VeskGuideBodyFatOptionModel::initWithType(VeskGuideBodyFatRange type) {
    VeskGuideBodyFatOptionModel model;
    model.type = type;
    const std::string base = VeskDataManager::getUserGender() == 1 ? "img_guide_bodytypem" : "img_guide_bodytypef";
    // Image numbers start at 00, one below the type: gender 1 with type 3 gives
    // "img_guide_bodytypem_02". Any gender value but 1 uses the other set.
    model.imageName = base + platform::format("_%02ld", {type - 1});
    if (isRange(type)) {
        model.rangeText = kRanges[type - 1].text;
        model.dataSign = kRanges[type - 1].sign;
    }
    return model;
}

VeskGuideBodyFatCell::VeskGuideBodyFatCell() {
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->layer().setCornerRadius(18);
    imageView_->setClipsToBounds(true);
    imageView_->layer().setBorderWidth(6);
    contentView()->addSubview(imageView_);
}

void VeskGuideBodyFatCell::configWithModel(const VeskGuideBodyFatOptionModel& model) {
    imageView_->setImage(imageNamed(model.imageName));
    imageView_->layer().setBorderColor(colorWithHexString(model.isSelected ? "#354AD8" : "DCDCDE"));
    offsetX_ = model.offsetX;
    // The new offset takes effect in layoutSubviews, so a layout pass has to be asked for.
    setNeedsLayout();
}

void VeskGuideBodyFatCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto area = contentView()->bounds();
    // Shifts the image inside the cell and leaves the cell's own frame to the carousel. The image
    // keeps its full size, so an offset of 16 makes it overhang the right edge by 16.
    imageView_->setFrame({offsetX_, 0, area.width(), area.height()});
}

// ---- Page ----

const VeskGuideBodyFatView::Kind VeskGuideBodyFatView::kCurrent{"VeskCurrentBodyFatView", "guide.cfat.",
                                                                 "whats_current_body_fat", "current_body_fat",
                                                                 "guide_cfat_next", false};
const VeskGuideBodyFatView::Kind VeskGuideBodyFatView::kTarget{"VeskTargetBodyFatView", "guide.dfat.",
                                                                "whats_desired_body_fat", "desired_body_fat",
                                                                "guide_dfat_next", true};

VeskGuideBodyFatView::VeskGuideBodyFatView(const Kind& kind) : platform::View(platform::Rect()), kind_(kind) {}

std::shared_ptr<VeskCurrentBodyFatView> VeskCurrentBodyFatView::make() {
    auto page = std::make_shared<VeskCurrentBodyFatView>();
    page->build();
    return page;
}

std::shared_ptr<VeskTargetBodyFatView> VeskTargetBodyFatView::make() {
    auto page = std::make_shared<VeskTargetBodyFatView>();
    page->build();
    return page;
}

std::string VeskGuideBodyFatView::viewId(const char* name) const { return std::string(kind_.idPrefix) + name; }

// Sets both the carousel's height in build and the item size in layoutForPagerView, so the two
// stay equal.
double VeskGuideBodyFatView::imageWidth() const { return 250 * VeskScreen::aspect375(); }

void VeskGuideBodyFatView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto shared = platform::sharedFrom(this);
    std::weak_ptr<VeskGuideBodyFatView> weak = shared;
    // The slot the pager gives the page, so that the entrance and the carousel see their sizes at once.
    setFrame({0, 0, VeskScreen::width(), VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight()});
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText(kind_.titleKey));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier(viewId("title"));
    addSubview(titleLabel_);

    nextButton_ = guideInputNextButton(viewId("next"), [weak] {
        if (auto page = weak.lock()) page->nextAction();
    });
    nextButton_->setClipsToBounds(true);
    // The page always has an answer.
    nextButton_->setEnabled(true);
    addSubview(nextButton_);

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    centerView_ = std::make_shared<platform::View>();
    containerView_->addSubview(centerView_);

    contentView_ = std::make_shared<platform::CyclePagerView>();
    // Keeps a lower index further left in every language. Right to left order is made in loadData
    // by reversing the options instead, and the neighbour offsets in selectionChangedTo depend on
    // this.
    contentView_->collectionView()->setSemanticContentAttribute(platform::SemanticContentAttribute::ForceLeftToRight);
    contentView_->registerClass<VeskGuideBodyFatCell>(VeskGuideBodyFatCell::kReuseIdentifier);
    contentView_->setDataSource(std::static_pointer_cast<platform::CyclePagerViewDataSource>(shared));
    contentView_->setDelegate(std::static_pointer_cast<platform::CyclePagerViewDelegate>(shared));
    contentView_->setAccessibilityIdentifier(viewId("carousel"));
    centerView_->addSubview(contentView_);

    rangeLabel_ = std::make_shared<platform::Label>();
    rangeLabel_->setFont(veskFontOf(13, 36));
    rangeLabel_->setTextColor(platform::Color::blackColor());
    rangeLabel_->setAccessibilityIdentifier(viewId("range"));
    centerView_->addSubview(rangeLabel_);
    bodyFatLabel_ = std::make_shared<platform::Label>();
    bodyFatLabel_->setText(platform::text::capitalized(localizedText(kind_.labelKey)));
    bodyFatLabel_->setFont(veskFontOf(10, 18));
    bodyFatLabel_->setTextColor(platform::Color::blackColor());
    bodyFatLabel_->setTextAlignment(platform::TextAlignment::Center);
    bodyFatLabel_->setNumberOfLines(0);
    bodyFatLabel_->setAccessibilityIdentifier(viewId("label"));
    centerView_->addSubview(bodyFatLabel_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(30);
        make.right().equalTo(self).offset(-30).priority(900);
    });
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37).priority(900);
        make.height().equalTo(60);
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight())).priority(900);
    });
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.bottom().equalTo(nextButton_->mas_top());
        make.left().right().equalTo(self);
    });
    auto* container = static_cast<platform::LayoutItem*>(containerView_.get());
    centerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(container);
        make.centerY().equalTo(container);
    });
    auto* centre = static_cast<platform::LayoutItem*>(centerView_.get());
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(centre);
        make.height().equalTo(imageWidth() * kImageRatio);
    });
    rangeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(contentView_->mas_bottom()).offset(36);
        make.centerX().equalTo(self);
    });
    bodyFatLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(rangeLabel_->mas_bottom()).offset(3);
        make.centerX().equalTo(self);
        // Closes the chain from carousel to caption, which gives centerView_ its height; without
        // that it could not be centred between the title and the button.
        make.bottom().equalTo(centre);
        make.width().equalTo(centre).offset(-40).priority(900);
    });

    // Runs before the entrance because it lays the page out, so the parts have their frames when
    // they start to move.
    loadData();
    startAnimation();
}

void VeskGuideBodyFatView::loadData() {
    dataSource_.clear();
    std::vector<VeskGuideBodyFatRange> ranges;
    for (int64_t r = 1; r <= kRangeCount; ++r) ranges.push_back(r);
    if (RBInternationalHandler::isNeedRTL()) std::reverse(ranges.begin(), ranges.end());
    for (auto range : ranges) dataSource_.push_back(VeskGuideBodyFatOptionModel::initWithType(range));

    VeskGuideBodyFatRange initial = kFirstRunRange;
    const int64_t current = VeskDataManager::getUserCurrentBodyFat();
    if (!kind_.target) {
        if (VeskGuideBodyFatOptionModel::isRange(current)) initial = current;
    } else if (const int64_t target = VeskDataManager::getUserTargetBodyFat(); VeskGuideBodyFatOptionModel::isRange(target)) {
        initial = target;
    } else {
        // Without a stored target the page suggests one range below the current one: current 5
        // gives 4. Current 1 stays at 1, and so does a missing or invalid current value.
        initial = VeskGuideBodyFatOptionModel::isRange(current) && current > 1 ? current - 1 : 1;
    }
    // Looked up by type because the position depends on the language: type 5 is at index 4, or at
    // index 2 in the reversed list.
    for (size_t i = 0; i < dataSource_.size(); ++i) {
        if (dataSource_[i].type != initial) continue;
        currentIndex_ = static_cast<int64_t>(i);
        dataSource_[i].isSelected = true;
        rangeLabel_->setText(dataSource_[i].rangeText);
    }
    // The carousel needs its size before it can load its cells and scroll to one.
    layoutIfNeeded();
    contentView_->reloadData();
    contentView_->scrollToItemAtIndex(currentIndex_, false);

    std::weak_ptr<VeskGuideBodyFatView> weak = platform::sharedFrom(this);
    // Selects the same index again once the carousel has had time to make its cells, which shifts
    // the neighbours and sets the z order. The index is read when the block runs, so a scroll made
    // in the meantime is kept.
    platform::DispatchQueue::main().after(0.2, [weak] {
        auto page = weak.lock();
        if (!page) return;
        page->selectionChangedTo(page->currentIndex_);
        page->bringCentredCellToFront();
    });
}

void VeskGuideBodyFatView::startAnimation() {
    const platform::ViewPtr parts[] = {titleLabel_, contentView_, rangeLabel_, bodyFatLabel_, nextButton_};
    for (size_t i = 0; i < std::size(parts); ++i) enterFromTrailing(parts[i], 0.25, 0.1 + 0.1 * static_cast<double>(i));
}

// Redraws one option if it has a cell at the moment. One without a cell is skipped and gets its
// look from cellForPagerView later, so callers change the option in dataSource_ before calling
// this.
void VeskGuideBodyFatView::showOption(int64_t index, double zPosition) {
    if (index < 0 || index >= static_cast<int64_t>(dataSource_.size())) return;
    auto cell = std::dynamic_pointer_cast<VeskGuideBodyFatCell>(
        contentView_->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forRow(index, 0)));
    if (!cell) return;
    cell->configWithModel(dataSource_[static_cast<size_t>(index)]);
    cell->setAccessibilityIdentifier(viewId("option.") + std::to_string(dataSource_[static_cast<size_t>(index)].type));
    cell->layer().setZPosition(zPosition);
}

// Clears the old option before marking the new one, and the order matters when they are adjacent
// or the same. Going from index 3 to 4 resets 3 to offset 0, then gives it +16 as the left
// neighbour, while 5 gets -16. When both are the same index, as after loading, the marking has to
// come last or nothing would stay selected.
void VeskGuideBodyFatView::selectionChangedTo(int64_t index) {
    const auto count = static_cast<int64_t>(dataSource_.size());
    if (currentIndex_ >= 0 && currentIndex_ < count) {
        auto& old = dataSource_[static_cast<size_t>(currentIndex_)];
        old.isSelected = false;
        old.offsetX = 0;
        showOption(currentIndex_, kSideZ);
    }
    // currentIndex_ is changed only past this check, so an index outside the list never reaches
    // saveData from here.
    if (index < 0 || index >= count) return;
    auto& chosen = dataSource_[static_cast<size_t>(index)];
    chosen.isSelected = true;
    chosen.offsetX = 0;
    showOption(index, kCentreZ);
    currentIndex_ = index;
    rangeLabel_->setText(chosen.rangeText);
    // The left neighbour moves right and the right one moves left; the first and the last option
    // have just one neighbour.
    if (index > 0) {
        dataSource_[static_cast<size_t>(index - 1)].offsetX = kNeighbourShift;
        showOption(index - 1, kSideZ);
    }
    if (index + 1 < count) {
        dataSource_[static_cast<size_t>(index + 1)].offsetX = -kNeighbourShift;
        showOption(index + 1, kSideZ);
    }
}

// Puts the centred cell above siblings of equal z position. It runs on each scroll callback
// because the centred cell changes during the movement, and does nothing when there is no such
// cell.
void VeskGuideBodyFatView::bringCentredCellToFront() {
    if (auto cell = contentView_->curIndexCell()) contentView_->collectionView()->bringSubviewToFront(cell.get());
}

void VeskGuideBodyFatView::saveData() {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int64_t>(dataSource_.size())) return;
    // The type is stored, not the index, which would name another range in the reversed list:
    // index 0 is type 7 there.
    const auto type = dataSource_[static_cast<size_t>(currentIndex_)].type;
    if (kind_.target) VeskDataManager::setUserTargetBodyFat(type);
    else VeskDataManager::setUserCurrentBodyFat(type);
}

void VeskGuideBodyFatView::nextAction() {
    saveData();
    // The same bounds as in saveData: with no valid option nothing is stored and the event carries
    // an empty sign.
    const bool inside = currentIndex_ >= 0 && currentIndex_ < static_cast<int64_t>(dataSource_.size());
    VeskDataManager::addTrackerWithEventName(kind_.nextEvent,
                                             inside ? dataSource_[static_cast<size_t>(currentIndex_)].dataSign : "");
    if (auto d = delegate_.lock(); d && d->respondsToNext()) d->next();
}

int64_t VeskGuideBodyFatView::numberOfItemsInPagerView(platform::CyclePagerView&) {
    return static_cast<int64_t>(dataSource_.size());
}

std::shared_ptr<platform::CollectionViewCell> VeskGuideBodyFatView::cellForPagerView(platform::CyclePagerView& pagerView,
                                                                                      int64_t index) {
    auto cell = std::dynamic_pointer_cast<VeskGuideBodyFatCell>(
        pagerView.dequeueReusableCell(VeskGuideBodyFatCell::kReuseIdentifier, index));
    if (cell && index >= 0 && index < static_cast<int64_t>(dataSource_.size())) {
        // A reused cell still shows another option's image, border and offset, so it is set up
        // again from the model.
        cell->configWithModel(dataSource_[static_cast<size_t>(index)]);
        cell->setAccessibilityIdentifier(viewId("option.") + std::to_string(dataSource_[static_cast<size_t>(index)].type));
    }
    return cell;
}

platform::CyclePagerViewLayout VeskGuideBodyFatView::layoutForPagerView(platform::CyclePagerView&) {
    platform::CyclePagerViewLayout layout;
    layout.itemSize = {imageWidth(), imageWidth() * kImageRatio};
    layout.itemSpacing = 0;
    layout.minimumScale = 0.75;
    layout.minimumAlpha = 0.6;
    layout.itemVerticalCenter = false;
    return layout;
}

void VeskGuideBodyFatView::didScrollFromIndex(platform::CyclePagerView&, int64_t, int64_t toIndex) {
    // The index scrolled from is not needed: selectionChangedTo clears whatever currentIndex_
    // holds.
    selectionChangedTo(toIndex);
}

void VeskGuideBodyFatView::pagerViewDidScroll(platform::CyclePagerView&) { bringCentredCellToFront(); }

void VeskGuideBodyFatView::didSelectedItemCell(platform::CyclePagerView& pagerView, platform::CollectionViewCell&,
                                               int64_t index) {
    // Touches are off for 0.3 s so that a second tap or a drag does not disturb the scroll. The
    // option is not marked here; that follows from didScrollFromIndex. The delayed block holds the
    // carousel weakly, so it does not keep it alive after the page is gone.
    pagerView.setUserInteractionEnabled(false);
    pagerView.scrollToItemAtIndex(index, true);
    std::weak_ptr<platform::CyclePagerView> carousel = contentView_;
    platform::DispatchQueue::main().after(0.3, [carousel] {
        if (auto view = carousel.lock()) view->setUserInteractionEnabled(true);
    });
}
