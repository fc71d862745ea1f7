// The camera-or-album sheet in a headless window: where it rests, the camera permission before the camera,
// and each road handing its edited photo on once.
#include "app/photos/VeskChoosePhotoWayAlertViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Tool/Gallery/VeskEditPhotoViewController.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/photos/PhotoScreenFixture.h"

namespace {

using namespace platform;

// Runs the sheet the way a caller would: open() presents it from the host, tap() drives its
// buttons by identifier, and the photos it hands back collect in handedOn, so a test can count
// them as well as look at them.
class PhotoWaySheet : public PhotoScreenFixture<ViewController> {
protected:
    void open() {
        sheet_ = std::make_shared<VeskChoosePhotoWayAlertViewController>();
        // The block is set before presenting, so it is in place when the first tap can reach the
        // sheet. Dismissing from host_ takes the sheet down with whatever it still presents, which
        // is why the tests can expect host_ to present nothing after a photo was handed on.
        sheet_->setEditedImageBlock([this](const Image::Ptr& image) {
            // As a caller closes it: from the screen that presented the sheet.
            handedOn.push_back(image);
            host_->dismissViewControllerAnimated(true);
        });
        host_->presentViewController(sheet_, true);
        settle(0.8);
    }
    void tap(const std::string& id) {
        // ASSERT_TRUE in a void helper leaves just this helper, so after a missed tap the calling
        // test runs on and its own checks must still hold without a crash.
        ASSERT_TRUE(driver().tap(ViewQuery::identifier(id))) << id;
        settle(0.8);
    }
    template <class T>
    std::shared_ptr<T> top() const {
        // The camera and the album come in a navigation controller presented by the sheet. The
        // result is null when nothing is presented, when something else is presented, or when the
        // top page has another type, so one call both checks and fetches the page.
        auto stack = std::dynamic_pointer_cast<NavigationController>(sheet_->presentedViewController());
        return stack ? std::dynamic_pointer_cast<T>(stack->topViewController()) : nullptr;
    }

    std::shared_ptr<VeskChoosePhotoWayAlertViewController> sheet_;
    std::vector<Image::Ptr> handedOn;
};

struct RestingCase {
    const char* profile;
    double gap;
};

class PhotoWaySheetResting : public PhotoWaySheet, public ::testing::WithParamInterface<RestingCase> {
public:
    // The profile is chosen in the constructor, ahead of SetUp() and open(), so the sheet is laid
    // out for that screen from the start.
    PhotoWaySheetResting() { useProfile(GetParam().profile); }
};

TEST_P(PhotoWaySheetResting, RestsAboveTheHomeIndicatorOrNearTheEdge) {
    open();
    EXPECT_DOUBLE_EQ(VeskChoosePhotoWayAlertViewController::restingGap(), GetParam().gap);
    // The bottom edge is measured from the screen's height: on a screen 568 high a gap of 20 puts
    // it at 548.
    EXPECT_DOUBLE_EQ(sheet_->contentView()->frame().maxY(), VeskScreen::height() - GetParam().gap);
    tap("photoWay.cancel");
    EXPECT_EQ(host_->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoWaySheetResting,
                         ::testing::Values(RestingCase{"phone-375", 54}, RestingCase{"phone-320x568", 20}));

TEST_F(PhotoWaySheet, TheCameraComesAfterItsPermissionAndHandsOnTheEditedPhotoOnce) {
    // Status and scripted answer must both stand before the camera button is tapped, because the
    // tap is what raises the prompt counted below.
    CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::NotDetermined);
    CaptureDevice::setScriptedCameraAnswer(AuthorizationStatus::Authorized);
    open();
    tap("photoWay.camera");
    EXPECT_EQ(CaptureDevice::cameraPromptCount(), 1u);
    ASSERT_TRUE(top<QNCameraViewController>());
    tap("camera.shutter");
    tap("camera.use");
    ASSERT_TRUE(top<VeskEditPhotoViewController>());
    // The strong pointer keeps the editor alive after Done has closed it; top() could not find it
    // any more by then.
    auto editor = top<VeskEditPhotoViewController>();
    tap("editPhoto.done");
    // A second Done straight on the editor, as a quick double tap would give. The list must still
    // hold one photo.
    editor->doneBtnAction();
    settle();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_TRUE(handedOn.front());
    EXPECT_EQ(host_->presentedViewController(), nullptr);
}

TEST_F(PhotoWaySheet, ARefusedCameraLeadsToTheSettingsQuestion) {
    CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Denied);
    open();
    tap("photoWay.camera");
    // The question is presented by the sheet itself and not inside a navigation controller, so
    // top() would return null here.
    EXPECT_TRUE(std::dynamic_pointer_cast<AlertController>(sheet_->presentedViewController()));
    EXPECT_TRUE(handedOn.empty());
}

TEST_F(PhotoWaySheet, TheAlbumHandsOnItsEditedPhotoOnceAndBackReturnsToTheSheet) {
    ASSERT_TRUE(FileManager::createDirectory(PhotoLibrary::folder()));
    // A picture of 60 by 40 needs exactly 2400 pixel values. It is written to the library's folder
    // before the sheet opens, so the album has something to offer.
    auto image = Image::fromPixels(60, 40, std::vector<uint32_t>(60 * 40, 0xFF3366CC));
    ASSERT_TRUE(FileManager::writeData(PhotoLibrary::folder() + "/a.png", *ImageCodec::encodePNG(*image)));
    open();
    tap("photoWay.album");
    settle();
    tap("album.add");
    ASSERT_TRUE(top<VeskEditPhotoViewController>());
    tap("editPhoto.back");
    // Back from the editor closes the whole album stack and leaves the sheet up, so the second
    // round starts from the same sheet. The final count of one also shows that this first round
    // handed nothing on.
    EXPECT_EQ(host_->presentedViewController(), sheet_);
    EXPECT_EQ(sheet_->presentedViewController(), nullptr);
    tap("photoWay.album");
    settle();
    tap("album.add");
    auto editor = top<VeskEditPhotoViewController>();
    ASSERT_TRUE(editor);
    tap("editPhoto.done");
    editor->doneBtnAction();
    settle();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_EQ(host_->presentedViewController(), nullptr);
}

class PhotoWaySheetPictures : public PhotoWaySheet, public ::testing::WithParamInterface<const char*> {};

TEST_P(PhotoWaySheetPictures, OffersCameraAlbumAndCancel) {
    // The language is set before open() so that the button titles are made in it.
    setAppLanguage(GetParam());
    open();
    for (const auto& button : {sheet_->takePhotoBtn(), sheet_->choosePhotoFromAlbumBtn(), sheet_->cancelBtn()})
        EXPECT_FALSE(button->titleForState(kControlStateNormal).value_or("").empty());
    keepPNG(std::string("photo-sheet-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, PhotoWaySheetPictures, ::testing::Values("en", "ar"));

}  // namespace
