/*
 * Draws the chosen equipment as a sideways row of icons beside a count, and passes taps on to a
 * listener. The static create makes the view first and its subviews second, since the row takes
 * the strip itself as data source and delegate. A new list is stored at once, but the row reads a
 * second copy, shownEquipments_, which changes in the same main-queue block that reloads it. Row
 * count, cells, insets and taps go by that second copy, so they agree with what is on screen.
 */
#include "app/plans/VeskEquipmentSelectedView.h"

#include <algorithm>
#include <limits>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/GradientLayer.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kCellId = "VeskEquipmentSelectedItemCell";
constexpr double kItemGap = 5;

// Width kept free after the row for the count. Both itemSize and the list's trailing constraint
// use it, and the fit of five icons depends on the two staying in step.
double trailingRoom() { return 118 * VeskScreen::aspect375(); }

}  // namespace

// ---- An icon

VeskEquipmentSelectedItemCell::VeskEquipmentSelectedItemCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->layer().setCornerRadius(4);
    imageView_->setClipsToBounds(true);
    imageView_->setBackgroundColor(colorWithHexString("#F2F2F2"));
    contentView()->addSubview(imageView_);
    imageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*contentView()); });
}

void VeskEquipmentSelectedItemCell::configWithImageName(const std::string& imageName) {
    // The null check guards the flip alone; a missing image is handed to the view as it is.
    platform::Image::Ptr image = imageNamed(imageName);
    if (image && RBInternationalHandler::isNeedRTL()) image = image->imageFlippedForRightToLeftLayoutDirection();
    imageView_->setImage(image);
}

// ---- The strip

std::shared_ptr<VeskEquipmentSelectedView> VeskEquipmentSelectedView::create() {
    // The subviews are built after construction because setContentUI asks for a shared pointer to
    // this view, and none exists while the constructor runs.
    auto view = std::shared_ptr<VeskEquipmentSelectedView>(new VeskEquipmentSelectedView());
    view->setContentUI();
    return view;
}

// The 40 is the 20-point leading margin plus four gaps of 5. At width 375 the side is (375 − 40 −
// 118) / 5 = 43.4, so five icons and their gaps take 217 + 20 = 237, exactly the list's width of
// 375 − 20 − 118.
double VeskEquipmentSelectedView::itemSize() { return (VeskScreen::width() - 40 - trailingRoom()) / 5; }

void VeskEquipmentSelectedView::setContentUI() {
    setBackgroundColor(platform::Color::whiteColor());
    setAccessibilityIdentifier("equipmentStrip");
    auto* self = static_cast<platform::LayoutItem*>(this);
    const double side = itemSize();

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // In a sideways flow layout the line spacing separates neighbouring columns, and with a row
    // one item high that is the gap between icons.
    layout->setMinimumLineSpacing(kItemGap);
    layout->setMinimumInteritemSpacing(std::numeric_limits<double>::min());
    layout->setItemSize({side, side});
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->registerClass<VeskEquipmentSelectedItemCell>(kCellId);
    auto me = platform::sharedFrom(this);
    listView_->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegateFlowLayout>(me));
    listView_->setAccessibilityIdentifier("equipmentStrip.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(20);
        make.leading().equalTo(self).offset(20);
        make.bottom().equalTo(self);
        make.trailing().equalTo(self).offset(-trailingRoom());
        // One device pixel taller than an icon: at scale 2 a side of 43.4 gives a height of 43.9.
        make.height().equalTo(side + 1 / VeskScreen::scale());
    });

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(12, 16));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setTextAlignment(platform::TextAlignment::Right);
    countLabel_->setAdjustsFontSizeToFitWidth(true);
    countLabel_->setAccessibilityIdentifier("equipmentStrip.count");
    addSubview(countLabel_);
    // At width 375 the label gets at most 118 − 10 − 14 = 94 points; a longer text shrinks its
    // font instead of running over the row.
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(listView_->mas_trailing()).offset(10);
        make.trailing().equalTo(self).offset(-14);
        make.centerY().equalTo(listView_->mas_centerY());
    });

    coverView_ = std::make_shared<platform::View>();
    // The cover lies over the last half icon, so it must let touches through or that part of the
    // icon could not be tapped.
    coverView_->setUserInteractionEnabled(false);
    addSubview(coverView_);
    coverView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().trailing().equalTo(listView_.get());
        make.width().equalTo(side / 2);
    });
    std::weak_ptr<VeskEquipmentSelectedView> weak = me;
    // The gradient waits until the strip has had time to be placed, and layout is forced first so
    // that the cover has its real size. Until this block has run, coverGradient_ is null. The weak
    // pointer lets the strip be released during the wait.
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto strip = weak.lock();
        if (!strip) return;
        strip->layoutIfNeeded();
        const auto white = platform::Color::whiteColor();
        strip->coverGradient_ = VeskAppearance::addGradientWithStartColor(
            *strip->coverView_, white.withAlphaComponent(0.06), white, RBInternationalHandler::isNeedRTL() ? 2 : 1);
    });
}

void VeskEquipmentSelectedView::layoutSubviews() {
    platform::View::layoutSubviews();
    VeskAppearance::addShadowWithColor(*this, platform::Color::blackColor(), 5, {0, -2.5}, 0.05);
}

void VeskEquipmentSelectedView::configWithEquipments(const VeskEquipmentModels& equipments) {
    // Two calls in quick succession queue two blocks, and both read the latest list from here, so
    // an outdated list is never drawn.
    equipments_ = equipments;
    std::weak_ptr<VeskEquipmentSelectedView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto strip = weak.lock();
        if (!strip) return;
        strip->countLabel_->setText(
            platform::formatRuntime(localizedText("x_selected"), {std::to_string(strip->equipments_.size())}));
        auto& row = *strip->listView_;
        // In right-to-left the row starts at the right end of its content: the view keeps its distance from
        // that end, as a left-to-right row keeps its distance from the left.
        const bool rtl = RBInternationalHandler::isNeedRTL();
        // Must be read before the reload, while the content still has its old width. With eight
        // icons the content is 382.2 wide; at offset 100 in a 237-point row the distance is 45.2.
        const double fromEnd = row.contentSize().width - row.contentOffset().x - row.bounds().width();
        strip->shownEquipments_ = strip->equipments_;
        row.reloadData();
        if (rtl) {
            // The content width follows the new list only after this layout pass, and the offset
            // below is computed from it.
            row.layoutIfNeeded();
            const double end = row.contentSize().width - row.bounds().width();
            // A ninth icon makes the content 430.6 wide, so end is 193.6 and the new offset 148.4,
            // again 45.2 from the right. The inner limit treats an empty former row as standing at
            // the end; the outer one keeps a short row at 0.
            row.setContentOffset({std::max(0.0, end - std::max(0.0, fromEnd)), 0});
        }
    });
}

int64_t VeskEquipmentSelectedView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(shownEquipments_.size());
}

std::shared_ptr<platform::CollectionViewCell> VeskEquipmentSelectedView::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskEquipmentSelectedItemCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
    // A row outside the shown list gets the dequeued cell without an image or identifier being
    // set.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(shownEquipments_.size())) {
        cell->configWithImageName(shownEquipments_[static_cast<size_t>(indexPath.row)]->iconName());
        cell->setAccessibilityIdentifier("equipmentStrip.item." + std::to_string(indexPath.row));
    }
    return cell;
}

std::optional<platform::EdgeInsets> VeskEquipmentSelectedView::insetForSectionAtIndex(
    platform::CollectionView& collectionView, int64_t) {
    // Works from the shown count, like the cells: three icons take 140.2 of 237 points, which
    // leaves 96.8 to push them across in right-to-left.
    return VeskCollectionViewFlowLayout::mirroredShortRowInset(
        collectionView.bounds().width(), static_cast<int64_t>(shownEquipments_.size()), itemSize(), kItemGap);
}

void VeskEquipmentSelectedView::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                       const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(shownEquipments_.size())) return;
    // The listener is held weakly, so a tap after it has gone does nothing.
    if (auto listener = delegate.lock()) listener->didSelectEquipment(shownEquipments_[static_cast<size_t>(indexPath.row)]);
}
