/*
 * Builds the strip and keeps its thumbnail row in step with `ids`. Each value of that relay is
 * copied into `shownIds_` and the list reloaded; the count, the cells, the inset and the taps are
 * all answered from that copy, so they agree with each other between reloads. A tap travels the
 * other way, from the row through `shownIds_` to an id in `idTaped`. The create button gets its
 * look and place here but no action: it is reached through `createButton()`. Instances come from
 * `create()`, since the set-up needs an object that a shared pointer already owns.
 */
#include "app/Train/Superset/VeskSupersetSelectActionsView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/reactive/Binder.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kSupersetCellId = "VeskSupersetSelectActionCell";
// Top 14 and bottom 12 around a 36-point thumbnail make 62, the height given to the list below, so
// exactly one row fits. A change to one of these numbers needs the others changed with it.
const platform::EdgeInsets kSectionInset{14, 0, 12, 0};

}  // namespace

VeskSupersetSelectActionCell::VeskSupersetSelectActionCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
    imageView_ = VeskActionThumbImageView::create();
    imageView_->setFont(veskFontOf(13, 16));
    // Disabled and closed to touches, so that the tap lands on the cell and the collection view
    // reports it as a selection.
    imageView_->setEnabled(false);
    imageView_->setUserInteractionEnabled(false);
    contentView()->addSubview(imageView_);
    imageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*contentView()); });
}

std::shared_ptr<VeskSupersetSelectActionsView> VeskSupersetSelectActionsView::create() {
    // The constructor is private, which rules out `make_shared`. `setContentUI` runs as a second
    // step because it takes a shared pointer to the view itself, and none exists while the
    // constructor runs.
    auto view = std::shared_ptr<VeskSupersetSelectActionsView>(new VeskSupersetSelectActionsView());
    view->setContentUI();
    return view;
}

void VeskSupersetSelectActionsView::setContentUI() {
    setBackgroundColor(platform::Color::whiteColor());
    setAccessibilityIdentifier("supersetStrip");
    auto* self = static_cast<platform::LayoutItem*>(this);

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    layout->setItemSize({kItemSide, kItemSide});
    // In a horizontally scrolling flow layout the line spacing is the gap between neighbouring
    // columns, hence between thumbnails. The interitem spacing would act vertically, inside a
    // column, and a column holds one item here.
    layout->setMinimumLineSpacing(kItemGap);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset(kSectionInset);
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->registerClass<VeskSupersetSelectActionCell>(kSupersetCellId);
    auto me = platform::sharedFrom(this);
    listView_->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegateFlowLayout>(me));
    listView_->setAccessibilityIdentifier("supersetStrip.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.left().equalTo(self).offset(18);
        make.right().equalTo(self).offset(-18);
        make.height().equalTo(62);
    });

    createButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitleColor(*createButton_, platform::Color::whiteColor());
    setTitleFont(*createButton_, veskFontOf(13, 18));
    createButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*createButton_, 10);
    createButton_->setAccessibilityIdentifier("supersetStrip.create");
    addSubview(createButton_);
    createButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(listView_->mas_bottom());
        make.left().equalTo(self).offset(20);
        make.right().equalTo(self).offset(-20);
        make.height().equalTo(50);
        // The heights add up to 62 for the list, 50 for the button and 15 plus the bottom safe
        // area below it: 127 points on a screen without a safe area. Being below required
        // priority, this link is the one that gives way when the strip is made shorter.
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight())).priority(900);
    });

    // A behavior relay hands its current value to a new subscriber, so this runs once with the
    // initial list during set-up. The list view therefore has to exist by now.
    platform::rx::bindTo(ids.asObservable(),
                         platform::rx::Binder<std::vector<int64_t>>(
                             me,
                             [](VeskSupersetSelectActionsView& strip, const std::vector<int64_t>& list) {
                                 // The copy comes before the reload, because the reload asks the
                                 // data source methods, and they read `shownIds_`.
                                 strip.shownIds_ = list;
                                 strip.listView_->reloadData();
                             }))
        .disposed(disposeBag_);
}

int64_t VeskSupersetSelectActionsView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(shownIds_.size());
}

std::shared_ptr<platform::CollectionViewCell> VeskSupersetSelectActionsView::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskSupersetSelectActionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kSupersetCellId, indexPath));
    // An index path outside the copied ids gets the dequeued cell as it is, with no id set on it.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(shownIds_.size())) {
        cell->imageView()->setExerciseId(std::to_string(shownIds_[static_cast<size_t>(indexPath.row)]));
        cell->setAccessibilityIdentifier("supersetStrip.item." + std::to_string(indexPath.row));
    }
    return cell;
}

std::optional<platform::EdgeInsets> VeskSupersetSelectActionsView::insetForSectionAtIndex(
    platform::CollectionView& collectionView, int64_t) {
    // The helper is given the row's measure: three thumbnails, for example, take 3 * 36 + 2 * 11 =
    // 130 points of the list's width. With no value from it, this method gives no inset of its own
    // either.
    auto inset = VeskCollectionViewFlowLayout::mirroredShortRowInset(
        collectionView.bounds().width(), static_cast<int64_t>(shownIds_.size()), kItemSide, kItemGap);
    if (!inset) return std::nullopt;
    // The strip keeps its own room above and below the row.
    inset->top = kSectionInset.top;
    inset->bottom = kSectionInset.bottom;
    return inset;
}

void VeskSupersetSelectActionsView::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                           const platform::IndexPath& indexPath) {
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(shownIds_.size()))
        idTaped.accept(shownIds_[static_cast<size_t>(indexPath.row)]);
    else
        idTaped.accept(std::nullopt);
}
