// The progress-photo gallery's views in a headless window: a month row over the stored archive with its
// one-time reveal and taps, the empty gallery's placeholder and its animation, and a gallery photo in the
// album strip's cell.
#include <gtest/gtest.h>

#include <vector>

#include "app/Tool/Gallery/KMGalleryCell.h"
#include "app/Tool/Gallery/KMGalleryCollectionCell.h"
#include "app/Tool/Gallery/KMGalleryEmptyView.h"
#include "app/Tool/Gallery/KMPhotoCollectionCell.h"
#include "app/Tool/VeskColor.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/host/ViewQuery.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using Model = KMGalleryPhotoModel;
using platform::Image;

// The pixel count must match the size: 40 × 40 is 1600.
Image::Ptr colour(uint32_t argb) { return Image::fromPixels(40, 40, std::vector<uint32_t>(1600, argb)); }

// march() fills the archive and reads it back, showMonth() puts that month on screen, and tile()
// finds a photo's cell in it. Because the month goes through the real archive, the views get the
// same order and new flag as stored photos do.
class GalleryViews : public VeskAppUiFixture {
protected:
    // The base class goes first, as root() is used right after it.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        root()->setBackgroundColor(platform::Color::blackColor());
    }
    // Three photos of March 2024, the last saved as newly added.
    static Model::Month march() {
        // The photo saved last comes first in its month, so day 3, the new one, ends up at index 0
        // and day 1 at index 2.
        for (int day = 1; day <= 3; ++day) {
            auto photo = std::make_shared<Model>();
            // Gives the days the reds 0x40, 0x80 and 0xC0, so the tiles can be told apart in the
            // kept pictures.
            photo->image = colour(0xFF000000u | (0x40u * static_cast<uint32_t>(day)) << 16);
            photo->isAddedRecent = day == 3;
            Model::saveImageData(photo, testsupport::wallTime(2024, 3, static_cast<unsigned>(day)));
        }
        // value() and at() throw when nothing was stored, so a failed save ends the test here
        // instead of showing an empty month.
        return Model::getImageData().value().at(0).months.at(0);
    }
    // The cell gets the height rowHeight computes for its photo count at the same width of 375.
    // Layout is forced last, so that tile() can look up cells as soon as this returns.
    std::shared_ptr<KMGalleryCell> showMonth(const Model::Month& month) {
        auto cell = std::make_shared<KMGalleryCell>();
        cell->setFrame(platform::Rect(0, 100, 375, Model::rowHeight(month.photos.size(), 375)));
        root()->addSubview(cell);
        cell->resetData(month);
        window()->layoutIfNeeded();
        return cell;
    }
    // Gives null when there is no cell at the index or it is of another type, so check the result
    // before using it.
    static std::shared_ptr<KMGalleryCollectionCell> tile(const KMGalleryCell& cell, int64_t index) {
        return std::dynamic_pointer_cast<KMGalleryCollectionCell>(
            cell.collectionView()->cellForItemAtIndexPath(platform::IndexPath::forRow(index, 0)));
    }

    testsupport::ScopedDateEnvironment environment_{"GMT", "en_US"};
};

TEST_F(GalleryViews, AMonthShowsItsNameAndTwoColumnsAndRevealsANewPhotoOnce) {
    auto cell = showMonth(march());
    EXPECT_EQ(cell->titleLabel()->text(), "Mar");
    // Two rows of 130 with a gap of 10, and the grid's insets of 10 above and below.
    EXPECT_DOUBLE_EQ(cell->collectionView()->frame().size.height, 290);
    // The whole row is 10 higher than the grid inside it.
    EXPECT_DOUBLE_EQ(Model::rowHeight(3, 375), 300);
    auto newest = tile(*cell, 0);
    ASSERT_TRUE(newest && tile(*cell, 2));
    EXPECT_DOUBLE_EQ(newest->frame().size.width, 130);
    EXPECT_DOUBLE_EQ(tile(*cell, 1)->frame().minX() - newest->frame().maxX(), 10);
    EXPECT_DOUBLE_EQ(tile(*cell, 2)->frame().minY() - newest->frame().maxY(), 10);
    // Before any time passes the cover still spans the new photo's full 130, while the tile next
    // to it, which is not new, has its cover hidden.
    EXPECT_DOUBLE_EQ(newest->coverProgressView()->frame().size.height, 130);
    EXPECT_TRUE(tile(*cell, 1)->coverProgressView()->isHidden());
    // The stored mark is already back to 0 before the animation has run, so the reveal is used up
    // by showing the month, not by finishing it.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().doubleForKey("recentAddImageName"), 0);
    advance(0.35);
    advance(0.4);
    // After 0.75 in all the cover has shrunk to nothing at the tile's top edge.
    EXPECT_DOUBLE_EQ(newest->coverProgressView()->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(newest->coverProgressView()->frame().minY(), 0);
    keepPNG("gallery-month-en");

    // Read again, the photo is no longer new.
    auto again = showMonth(Model::getImageData().value().at(0).months.at(0));
    EXPECT_TRUE(tile(*again, 0)->coverProgressView()->isHidden());
}

TEST_F(GalleryViews, ATapOnAPhotoHandsItsModelOn) {
    auto cell = showMonth(march());
    std::vector<double> tapped;
    // The block holds a reference to tapped, which is declared before it and must outlive the
    // taps.
    cell->itemClickBlock = [&](const Model::Ptr& photo) { tapped.push_back(photo->timeStamp); };
    ASSERT_TRUE(driver().tap(tile(*cell, 2)));
    ASSERT_EQ(tapped.size(), 1u);
    // Index 2 is the photo of day 1, the first saved.
    EXPECT_EQ(tapped[0], testsupport::wallTime(2024, 3, 1).secondsSince1970);
}

TEST_F(GalleryViews, TheEmptyGallerySlidesDownShowsItsProgressAndComesBack) {
    // The height passed in is 0, and the view works out its own: side is (375 − 80 − 25) / 2 =
    // 135, so it becomes 55 + 135 = 190 high.
    auto empty = std::make_shared<KMGalleryEmptyView>(platform::Rect(0, 0, 375, 0));
    root()->addSubview(empty);
    const double side = (375 - 80 - 25) / 2.0;
    EXPECT_DOUBLE_EQ(empty->tileView()->frame().size.width, side);
    EXPECT_DOUBLE_EQ(empty->frame().size.height, 55 + side);
    EXPECT_FALSE(empty->addImageView()->isHidden());
    empty->reSetImage(colour(0xFF336699));
    EXPECT_TRUE(empty->addImageView()->isHidden());
    // A string in place of an image clears the tile's picture and brings the add image back.
    empty->reSetImage(std::string("none"));
    EXPECT_FALSE(empty->addImageView()->isHidden());
    EXPECT_FALSE(empty->tileView()->image());

    // Collects every call, so the comparison below fails if the block runs twice as well as if it
    // never runs.
    std::vector<bool> done;
    empty->loadImageAnimation([&](bool finished) { done.push_back(finished); });
    advance(0.35);
    // Part of the way through, the view has moved down by the strip's height and the strip shows.
    // By 0.95 everything must be back at its start, with bar and veil at zero, ready for another
    // run.
    EXPECT_DOUBLE_EQ(empty->frame().minY(), KMGalleryEmptyView::kStripHeight);
    EXPECT_FALSE(empty->progressStrip()->isHidden());
    advance(0.6);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(empty->frame().minY(), 0);
    EXPECT_TRUE(empty->progressStrip()->isHidden());
    EXPECT_DOUBLE_EQ(empty->progressBar()->frame().size.width, 0);
    EXPECT_DOUBLE_EQ(empty->veilView()->frame().size.height, 0);
    auto month = showMonth(march());
    // showMonth puts the row at 100, which would overlap the empty view's 190, so it moves down to
    // 300. The wait of 1 then lets the new photo's reveal finish before the picture is kept.
    month->setFrame(platform::Rect(0, 300, 375, 300));
    advance(1);
    window()->layoutIfNeeded();
    keepPNG("gallery-empty-en");
}

// For type 0 rgb is ignored, since only the border's transparency is checked.
struct BorderCase {
    int64_t photoType;
    uint32_t rgb;
};
class GalleryPhotoInTheStrip : public GalleryViews, public ::testing::WithParamInterface<BorderCase> {};

// The model is set twice on purpose: if each setModel added another tap handler, one tap would
// count two clicks.
TEST_P(GalleryPhotoInTheStrip, IsFramedByItsTypeAndCallsPhotoClickOncePerTap) {
    auto photo = std::make_shared<Model>();
    photo->image = colour(0xFF00FF00);
    photo->photoType = GetParam().photoType;
    auto cell = std::make_shared<KMPhotoCollectionCell>();
    cell->setFrame(platform::Rect(20, 200, 65, 65));
    root()->addSubview(cell);
    int clicks = 0;
    cell->PhotoClick = [&](const KMPhotoCollectionCell::Model&) { ++clicks; };
    cell->setModel(photo);
    cell->setModel(photo);  // shown again, as a reused cell is
    window()->layoutIfNeeded();
    EXPECT_TRUE(cell->coverView()->isHidden());
    EXPECT_EQ(cell->imageView()->image(), photo->image);
    const auto border = cell->imageView()->layer().borderColor();
    if (GetParam().photoType == 0) EXPECT_EQ(border.alpha(), 0);
    else EXPECT_EQ(colorRGB24(border), GetParam().rgb);
    // The point lies inside the cell, which spans 20 to 85 across and 200 to 265 down.
    ASSERT_TRUE(driver().tap(platform::Point{50, 230}));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GalleryPhotoInTheStrip,
                         ::testing::Values(BorderCase{0, 0}, BorderCase{1, 0xDD4500}, BorderCase{2, 0x354AD8}));

TEST_F(GalleryViews, DrawsAMonthInArabic) {
    // The language is set before the views are built, so they are laid out from the start in
    // mirrored order, with the title to the right of the grid.
    setAppLanguage("ar");
    auto cell = showMonth(march());
    EXPECT_FALSE(cell->titleLabel()->text().empty());
    EXPECT_GT(cell->titleLabel()->frame().minX(), cell->collectionView()->frame().maxX());
    auto empty = std::make_shared<KMGalleryEmptyView>(platform::Rect(0, 0, 375, 0));
    // The empty view starts at 0 in its parent, so a holder at 450 carries it clear of the month
    // row, which ends at 400.
    auto holder = std::make_shared<platform::View>(platform::Rect(0, 450, 375, 300));
    holder->addSubview(empty);
    root()->addSubview(holder);
    EXPECT_GT(empty->monthLabel()->frame().minX(), empty->tileView()->frame().maxX());
    advance(1);
    keepPNG("gallery-month-ar");
}

}  // namespace
