// The album picker over the photo library's folder, in a headless window: the strip, the single selection
// kept across library changes, the preview requests (one at a time, late pictures dropped, iCloud), the
// confirm button, the editor road, the permission alert and leaving the picker.
#include "app/Tool/Gallery/KMAlbumPhotoBoard.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Tool/Gallery/KMPhotoCollectionCell.h"
#include "app/Tool/Gallery/VeskEditPhotoViewController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using namespace platform;

// Fixture for the album picker. It fills the photo library's folder with one-colour pictures, so
// the colour of a pixel tells which photo is on show, and presents the picker on a stack over a
// plain host. The clock moves only when a test advances it, which lets a test stop in the middle
// of a download. Pictures the picker hands on are collected in `added`.
class AlbumPicker : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        // Queued work runs inline, so results do not depend on thread timing. TearDown switches
        // this back, because the setting is not part of the fixture object.
        DispatchQueue::setInlineForTesting(true);
        PhotoLibrary::resetForTesting();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Authorized);
        // The folder has to exist before a test writes photos into it, and the reset above comes
        // first so that it cannot undo this.
        ASSERT_TRUE(FileManager::createDirectory(PhotoLibrary::folder()));
        // The manager is shared by the whole process. It is dropped here and again in TearDown, so
        // that nothing it holds passes from one test to the next.
        KMImageManager::deallocManager();
        host_ = std::make_shared<ViewController>();
        setRootViewController(window(), host_);
        drain();
    }
    void TearDown() override {
        // The window lets go of the host first, so no picker is on screen when the library and the
        // manager are reset.
        setRootViewController(window(), nullptr);
        host_.reset();
        PhotoLibrary::resetForTesting();
        KMImageManager::deallocManager();
        DispatchQueue::setInlineForTesting(false);
        VeskAppUiFixture::TearDown();
    }
    // A one-colour photo, the larger `created` the newer.
    static void photo(const std::string& name, uint32_t argb, double created, int w = 60, int h = 40) {
        // The count is widened before multiplying, so the product is computed as size_t and not as
        // int.
        auto image = Image::fromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
        const std::string path = PhotoLibrary::folder() + "/" + name;
        ASSERT_TRUE(FileManager::writeData(path, *ImageCodec::encodePNG(*image)));
        // Set after the write, since writing the file gives it a date of its own. The order in the
        // strip depends on this value.
        FileManager::setCreationDate(path, Date{created});
    }
    // The picker as the photo source sheet shows it: the root of a presented stack.
    std::shared_ptr<KMAlbumPhotoBoard> open(bool fromAvatar = true, bool canEdit = true) {
        auto picker = std::make_shared<KMAlbumPhotoBoard>();
        picker->setFromAvatar(fromAvatar);
        picker->setIsCanEdit(canEdit);
        picker->setAddImage([this](const Image::Ptr& image) { added.push_back(image); });
        stack_ = std::make_shared<VeskBaseNavigationController>(picker);
        stack_->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host_->presentViewController(stack_, false);
        // Half a second is enough for the picker to appear and show a local photo, yet shorter
        // than the iCloud downloads some tests script, so those are still running on return.
        advance(0.5);
        window()->layoutIfNeeded();
        return picker;
    }
    // Reads the middle pixel, away from the edges that scaling can blend. Without a picture it
    // returns an empty colour, which equals none of the three test colours.
    static RGBA8 previewColour(const KMAlbumPhotoBoard& picker) {
        auto image = picker.imageView()->image();
        return image ? image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2) : RGBA8{};
    }
    // The index is the place in the strip, newest first, and not the order in which the test wrote
    // the photos.
    void tapPhoto(int index) {
        ASSERT_TRUE(driver().tap(ViewQuery::identifier("album.photo." + std::to_string(index)))) << index;
        drain();
    }
    std::shared_ptr<AlertController> alert() const {
        // Shown over the picker, which presents through its stack.
        return std::dynamic_pointer_cast<AlertController>(stack_ ? stack_->presentedViewController() : nullptr);
    }

    // Stays below the presented stack, so a test can ask it whether the picker has closed.
    std::shared_ptr<ViewController> host_;
    std::shared_ptr<NavigationController> stack_;
    // Pictures in the order they were handed on; the size shows whether a confirm gave none, one
    // or more.
    std::vector<Image::Ptr> added;
};

// The same colours as 0xFFFF0000, 0xFF00FF00 and 0xFF0000FF in `photo`, where the first byte is
// the alpha.
constexpr RGBA8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(AlbumPicker, ListsStillPhotosNewestFirstAndPreviewsTheFirst) {
    // Written out of date order on purpose: dates 100, 300 and 200 must come out as new, mid, old,
    // so neither writing order nor name order passes.
    photo("old.png", 0xFFFF0000, 100);
    photo("new.png", 0xFF00FF00, 300);
    photo("mid.png", 0xFF0000FF, 200);
    // A video in the same folder must not be listed, so three models are expected from four files.
    ASSERT_TRUE(FileManager::writeData(PhotoLibrary::folder() + "/clip.mp4", Data(std::vector<uint8_t>{'x'})));
    auto picker = open();
    ASSERT_EQ(picker->models().size(), 3u);
    EXPECT_EQ(previewColour(*picker), kGreen);
    EXPECT_TRUE(picker->models()[0]->isSelect);
    EXPECT_EQ(picker->selectDic().size(), 1u);
    EXPECT_FALSE(picker->addBtn()->isHidden());
    EXPECT_TRUE(picker->addBtn()->isEnabled());
    // The selected thumbnail uncovered, the others dimmed.
    auto first = std::dynamic_pointer_cast<KMPhotoCollectionCell>(driver().byId("album.photo.0"));
    auto second = std::dynamic_pointer_cast<KMPhotoCollectionCell>(driver().byId("album.photo.1"));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->coverView()->isHidden());
    EXPECT_FALSE(second->coverView()->isHidden());
    ASSERT_TRUE(second->imageView()->image());
    keepPNG("album-picker-en");
}

// The confirm button's wording depends on who opened the picker, so each case pairs the flag with
// the text key it must show.
struct TitleCase {
    bool fromAvatar;
    const char* key;
};
class AlbumPickerTitle : public AlbumPicker, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(AlbumPickerTitle, ReadsTheUpperCasedText) {
    photo("a.png", 0xFFFF0000, 100);
    auto picker = open(GetParam().fromAvatar);
    EXPECT_EQ(picker->addBtn()->currentTitle(), text::uppercase(localizedText(GetParam().key)));
}

INSTANTIATE_TEST_SUITE_P(Cases, AlbumPickerTitle,
                         ::testing::Values(TitleCase{true, "done"}, TitleCase{false, "add_to_gallery"}));

TEST_F(AlbumPicker, KeepsOneSelectionAndDoesNotRestartThePreviewOfTheSelectedPhoto) {
    photo("a.png", 0xFFFF0000, 300);
    photo("b.png", 0xFF00FF00, 200);
    auto picker = open();
    // Kept to compare the object itself: a restarted request would bring a new picture of the same
    // colour, which a pixel check could not notice.
    const auto shown = picker->imageView()->image();
    tapPhoto(0);
    EXPECT_EQ(picker->imageView()->image(), shown);
    tapPhoto(1);
    EXPECT_EQ(previewColour(*picker), kGreen);
    EXPECT_FALSE(picker->models()[0]->isSelect);
    EXPECT_TRUE(picker->models()[1]->isSelect);
    ASSERT_EQ(picker->selectDic().size(), 1u);
    // The selection is keyed by the photo's index written as text, so the second photo is "1".
    EXPECT_EQ(picker->selectDic().begin()->first, "1");
}

TEST_F(AlbumPicker, WaitsForTheFinalPictureAndDropsALatePictureOfAnEarlierChoice) {
    photo("cloud.png", 0xFFFF0000, 300);
    photo("here.png", 0xFF0000FF, 200);
    photo("later.png", 0xFF00FF00, 100);
    // The dates put cloud.png at index 0, here.png at 1 and later.png at 2, so the picker opens on
    // a photo that is not yet on the device.
    PhotoLibrary::setInCloud("cloud.png", CloudDownloadScript{1.0, 4, std::nullopt});
    PhotoLibrary::setInCloud("later.png", CloudDownloadScript{1.0, 4, std::nullopt});
    auto picker = open();
    EXPECT_FALSE(picker->addBtn()->isEnabled()) << "the iCloud download is still running";
    // A request ID other than 0 means a preview is still being fetched; it is 0 again once the
    // final picture has come.
    EXPECT_NE(picker->imageRequestID(), 0);
    tapPhoto(1);
    EXPECT_EQ(previewColour(*picker), kBlue);
    EXPECT_TRUE(picker->addBtn()->isEnabled());
    // Long enough for the first photo's download to have ended. Its picture belongs to an earlier
    // choice and must not replace the blue one.
    advance(2);
    EXPECT_EQ(previewColour(*picker), kBlue) << "the first photo's late picture is not shown";

    tapPhoto(2);
    EXPECT_FALSE(picker->addBtn()->isEnabled());
    // Half a second into the download the button is still off; after one and a half seconds in
    // all, the picture is there and the button is on.
    advance(0.5);
    EXPECT_FALSE(picker->addBtn()->isEnabled());
    advance(1);
    EXPECT_EQ(previewColour(*picker), kGreen);
    EXPECT_TRUE(picker->addBtn()->isEnabled());
    EXPECT_EQ(picker->imageRequestID(), 0);
}

TEST_F(AlbumPicker, APhotoStuckInICloudShowsTheNetworkToastAndHandsNothingOn) {
    photo("cloud.png", 0xFFFF0000, 300);
    PhotoLibrary::setInCloud("cloud.png",
                             CloudDownloadScript{0.2, 2, Error("CloudPhotoLibraryErrorDomain", 81, "not downloaded")});
    // Editing is off, so a confirm would hand the picture straight on, with no editor in between
    // to hide a mistake.
    auto picker = open(true, false);
    advance(0.5);
    auto toast = ToastView::find(window());
    ASSERT_TRUE(toast);
    auto label = std::dynamic_pointer_cast<Label>(toast->viewWithAccessibilityIdentifier("toast.text"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), localizedText("toast_network_error"));
    EXPECT_FALSE(picker->imageView()->image());
    // The failed download turns the button on again with no picture in the preview, so confirming
    // has to cope with having nothing to give.
    EXPECT_TRUE(picker->addBtn()->isEnabled());
    picker->addBtnClick();
    EXPECT_TRUE(added.empty());
}

TEST_F(AlbumPicker, AfterTheSelectedLastPhotoIsDeletedElsewhereSelectsTheFirst) {
    photo("a.png", 0xFFFF0000, 300);
    photo("b.png", 0xFF00FF00, 200);
    photo("c.png", 0xFF0000FF, 100);
    auto picker = open();
    tapPhoto(2);
    ASSERT_EQ(previewColour(*picker), kBlue);
    ASSERT_TRUE(FileManager::removeItem(PhotoLibrary::folder() + "/c.png"));
    // Deleting the file does not tell the picker; the library's change message does, and it makes
    // the picker list the photos again.
    PhotoLibrary::sharedPhotoLibrary().notifyChanged({{"c.png"}});
    advance(0.5);
    // Index 2 was selected and two photos remain, so it is out of range and the selection falls
    // back to index 0.
    ASSERT_EQ(picker->models().size(), 2u);
    EXPECT_TRUE(picker->models()[0]->isSelect);
    EXPECT_EQ(picker->selectDic().begin()->first, "0");
    EXPECT_EQ(previewColour(*picker), kRed);
    // The index last tapped stays: a photo added back is selected again.
    photo("c.png", 0xFF0000FF, 100);
    PhotoLibrary::sharedPhotoLibrary().notifyChanged({{"c.png"}});
    // With three photos again, index 2 is valid and points at the blue one.
    advance(0.5);
    EXPECT_EQ(previewColour(*picker), kBlue);
}

TEST_F(AlbumPicker, ConfirmWithEditingPushesTheEditorWhoseResultIsHandedOnOnce) {
    // 400 pixels wide, so a result of 335 shows that the picture went through the editor and is
    // not the photo as loaded.
    photo("a.png", 0xFFFF0000, 300, 400, 300);
    open();
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("album.add")));
    advance(1);
    auto editor = std::dynamic_pointer_cast<VeskEditPhotoViewController>(stack_->topViewController());
    ASSERT_TRUE(editor);
    // Opening the editor hands nothing on; that waits for its done button.
    EXPECT_TRUE(added.empty());
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("editPhoto.done")));
    drain();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->pixelWidth(), 335);
    EXPECT_EQ(added[0]->pixelAt(100, 100), kRed);
}

TEST_F(AlbumPicker, ConfirmWithoutEditingLeavesAPushedPickerAndHandsOnThePreview) {
    photo("a.png", 0xFF00FF00, 300, 900, 600);
    auto root = std::make_shared<ViewController>();
    auto stack = std::make_shared<VeskBaseNavigationController>(root);
    // This stack takes the fixture's host off the window, because the picker must be pushed here
    // and not presented. `stack_` stays empty, so `alert()` would find nothing in this test.
    setRootViewController(window(), stack);
    // The edit flag is left at its default, which has to mean no editing for the confirm to leave
    // at once.
    auto picker = std::make_shared<KMAlbumPhotoBoard>();
    picker->setFromAvatar(true);
    picker->setAddImage([this](const Image::Ptr& image) { added.push_back(image); });
    stack->pushViewController(picker, false);
    advance(0.5);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("album.add")));
    advance(1);
    EXPECT_EQ(stack->topViewController(), root);
    ASSERT_EQ(added.size(), 1u);
    // The very picture on show is handed on, and not one loaded again.
    EXPECT_EQ(added[0], picker->imageView()->image());
    // The preview's request: 750 pixels wide for a 375-point preview at scale 2.
    EXPECT_EQ(added[0]->pixelWidth(), 750);

    // Back pops a pushed picker.
    stack->pushViewController(picker, false);
    advance(0.5);
    picker->back();
    advance(1);
    EXPECT_EQ(stack->topViewController(), root);
}

// A reason for having no photos to show, and the text key of the alert button to tap. The cases
// cover both buttons, and each must close the picker.
struct RefusalCase {
    const char* name;
    PhotoAuthorizationStatus status;
    bool onlyVideos;
    const char* action;
};
class AlbumPickerRefusal : public AlbumPicker, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AlbumPickerRefusal, ShowsThePermissionAlertWhoseActionsCloseAPresentedPicker) {
    PhotoLibrary::setAuthorizationStatus(GetParam().status);
    if (GetParam().onlyVideos) {
        // Access is granted here but the folder holds just a video, which the picker does not
        // list, so it shows the same alert as for a refusal.
        ASSERT_TRUE(FileManager::writeData(PhotoLibrary::folder() + "/clip.mov", Data(std::vector<uint8_t>{'x'})));
    }
    auto picker = open();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->alertTitle().has_value());
    EXPECT_EQ(shown->message(), localizedText("need_gallery_permission"));
    // The button may not have been built at all when there is nothing to pick, so a null one is
    // accepted as well as a hidden one.
    EXPECT_TRUE(!picker->addBtn() || picker->addBtn()->isHidden());
    ASSERT_TRUE(driver().tap(ViewQuery::withText(localizedText(GetParam().action))));
    advance(1);
    EXPECT_FALSE(host_->presentedViewController());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumPickerRefusal,
    ::testing::Values(RefusalCase{"Denied", PhotoAuthorizationStatus::Denied, false, "cancel"},
                      RefusalCase{"Restricted", PhotoAuthorizationStatus::Restricted, false, "action_ok"},
                      RefusalCase{"OnlyVideos", PhotoAuthorizationStatus::Authorized, true, "cancel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumPicker, ACellDropsAPictureArrivingForAnotherPhoto) {
    photo("a.png", 0xFFFF0000, 300);
    photo("b.png", 0xFF0000FF, 200);
    auto album = std::make_shared<std::vector<KMAssetModel::Ptr>>();
    // Album and photos are fetched through the manager itself, as the cell needs real models but
    // no picker. The blocks write to locals of this test.
    KMImageManager::manager().getCameraRollAlbumCompletion([&](const KMAlbumModel::Ptr& model) {
        KMImageManager::manager().getAssetsFromFetchResult(model->result,
                                                           [&](std::vector<KMAssetModel::Ptr> models) { *album = models; });
    });
    ASSERT_EQ(album->size(), 2u);
    auto cell = std::make_shared<KMPhotoCollectionCell>();
    cell->setFrame(Rect(0, 0, 65, 65));
    // Two models are set with no drain between them, as when a cell is reused during fast
    // scrolling. Whichever picture comes last, the cell must end up with the second photo's.
    cell->setModel((*album)[0]);
    cell->setModel((*album)[1]);
    drain();
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_EQ(cell->imageView()->image()->pixelAt(1, 1), kBlue);
    // The identifier names the photo the cell now stands for, which is how a picture for another
    // photo can be told apart.
    EXPECT_EQ(cell->representedAssetIdentifier(), (*album)[1]->asset->localIdentifier());
}

TEST_F(AlbumPicker, DrawsTheStripAndPreviewInArabic) {
    setAppLanguage("ar");
    // Each step adds 0x1A to red and 0x0D to green. At i = 7 they reach 0xD6 and 0x8B, so nothing
    // carries into the next byte and the eight colours stay opaque and distinct. The last one
    // written is the newest and stands first.
    for (int i = 0; i < 8; ++i) photo("p" + std::to_string(i) + ".png", 0xFF203040u + static_cast<uint32_t>(i) * 0x001A0D00u, 100.0 + i);
    auto picker = open(false);
    EXPECT_EQ(picker->models().size(), 8u);
    keepPNG("album-picker-ar");
}

}  // namespace
