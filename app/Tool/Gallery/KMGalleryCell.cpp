/*
 * Lays out one month as a name beside a two-column photo grid and feeds that grid itself. The
 * constructor builds the views without content; resetData then stores the month, fits the grid's
 * height to the number of photos and reloads it, after which the data source methods read month_.
 * tileSide gives the constructor, gridHeight and the tiles the same measure, so a change to the
 * margins has to be made there and in the grid's frame together.
 */
#include "app/Tool/Gallery/KMGalleryCell.h"

#include <cmath>

#include "app/Tool/Gallery/KMGalleryCollectionCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewFlowLayout.h"

using platform::Rect;

// The 105 points are the 80 beside the name and the 25 on the other side of the grid; the 10 is
// the gap between the columns. A 390-point screen gives (390 - 115) / 2 = 137.5.
double KMGalleryCell::tileSide(double screenWidth) { return (screenWidth - 105 - 10) / 2; }

// An odd photo takes a row of its own. Five photos on a 390-point screen make 3 rows: 3 * 137.5 +
// 20 + 20 = 452.5. No photos give 0 - 10 + 20 = 10.
double KMGalleryCell::gridHeight(size_t photos, double screenWidth) {
    const double rows = std::ceil(static_cast<double>(photos) / 2);
    // The rows, the gaps between them and the grid's 10-point insets above and below, so that the last row
    // is not cut off; it fits the month's row height.
    return rows * tileSide(screenWidth) + 10 * (rows - 1) + 20;
}

KMGalleryCell::KMGalleryCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const double width = VeskScreen::width();
    const double side = tileSide(width);
    const bool rtl = RBInternationalHandler::isNeedRTL();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The month's name on the leading side, the grid on the trailing side.
    titleLabel_ = std::make_shared<platform::Label>(Rect(rtl ? width - 60 : 15, 20, 45, 20));
    titleLabel_->setFont(veskFontOf(12, 18));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    titleLabel_->setNumberOfLines(1);
    // The text is aligned towards the grid in both directions, ending 20 points away from it.
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(titleLabel_);

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setItemSize({side, side});
    layout->setSectionInset(platform::EdgeInsets(10, 0, 10, 0));
    layout->setMinimumInteritemSpacing(10);
    // The starting height is that of three rows; resetData replaces it for the month shown.
    collectionView_ = std::make_shared<platform::CollectionView>(Rect(rtl ? 25 : 80, 10, width - 105, 3 * side + 40), layout);
    collectionView_->setBackgroundColor(colorWithHexString("#354AD8"));
    // The grid does not scroll by itself, so its frame has to be high enough for all its rows.
    collectionView_->setScrollEnabled(false);
    collectionView_->registerClass<KMGalleryCollectionCell>(kCellId);
    collectionView_->setAccessibilityIdentifier("gallery.month.grid");
    contentView()->addSubview(collectionView_);
}

void KMGalleryCell::resetData(const std::optional<KMGalleryPhotoModel::Month>& month) {
    // Without a month the cell keeps what it showed before.
    if (!month) return;
    if (!wired_) {
        // The data source is the cell itself, which is only known held by a shared pointer from here on.
        collectionView_->setDataSource(platform::weakFrom(this));
        collectionView_->setDelegate(platform::weakFrom(this));
        wired_ = true;
    }
    month_ = month;
    titleLabel_->setText(KMGalleryPhotoModel::monthName(platform::Value(month->key).doubleValue()));
    const double width = VeskScreen::width();
    Rect frame = collectionView_->frame();
    // Only the height depends on the month; position and width stay as the constructor set them.
    // month_ is already stored by now, as the reload below reads its photos.
    frame.size.height = gridHeight(month->photos.size(), width);
    collectionView_->setFrame(frame);
    collectionView_->reloadData();
}

int64_t KMGalleryCell::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return month_ ? static_cast<int64_t>(month_->photos.size()) : 0;
}

std::shared_ptr<platform::CollectionViewCell> KMGalleryCell::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto tile = std::static_pointer_cast<KMGalleryCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
    if (!month_ || indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(month_->photos.size())) return tile;
    const auto& photo = month_->photos[static_cast<size_t>(indexPath.row)];
    const double side = tileSide(VeskScreen::width());
    tile->imageView()->setImage(photo->image);
    tile->imageView()->setFrame(Rect(0, 0, side, side));
    // Both cases are set because tiles are reused: a new photo starts fully covered, and any other
    // gets a cover of no height.
    tile->coverProgressView()->setFrame(Rect(0, 0, side, photo->isAddedRecent ? side : 0));
    tile->coverProgressView()->setHidden(!photo->isAddedRecent);
    tile->setAccessibilityIdentifier("gallery.photo." + std::to_string(indexPath.row));
    if (photo->isAddedRecent) {
        // The reveal runs once: the pending mark is cleared as it is scheduled.
        photo->isAddedRecent = false;
        // The mark is also held in the user defaults, which outlast the process, so clearing the
        // photo's flag alone would leave that copy in place.
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject("recentAddImageName", 0.0);
        defaults.synchronize();
        // The tile may be gone when the delay ends; the weak pointer then lets the reveal lapse.
        std::weak_ptr<KMGalleryCollectionCell> weakTile = tile;
        platform::DispatchQueue::main().after(kRevealDelay, [weakTile] {
            if (auto shown = weakTile.lock()) shown->loadingAnimation();
        });
    }
    return tile;
}

void KMGalleryCell::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                          const platform::IndexPath& indexPath) {
    if (!month_ || indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(month_->photos.size())) return;
    // The block is optional, and calling an empty std::function would throw.
    if (itemClickBlock) itemClickBlock(month_->photos[static_cast<size_t>(indexPath.row)]);
}
