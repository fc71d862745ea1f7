/*
 * Builds the sheet below the bottom edge in viewDidLoad, then lets the animation hooks move it
 * through its frame and the view's alpha. Each of the two choices clears handedOn_ and presents a
 * screen on a new navigation stack. The camera answers through the delegate method and the album
 * picker through a closure; both lead into handOn, where handedOn_ lets editedImageBlock_ run once
 * for the choice.
 */
#include "app/photos/VeskChoosePhotoWayAlertViewController.h"

#include "app/Tool/Gallery/KMAlbumPhotoBoard.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using platform::Color;
using platform::Rect;

namespace {

// The frame is left to the caller. A title too long for its button, as a translation can be,
// shrinks to the width instead of being cut.
std::shared_ptr<platform::Button> choiceButton(const char* key, const char* id) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(localizedText(key), platform::kControlStateNormal);
    button->setTitleColor(Color::blackColor(), platform::kControlStateNormal);
    button->setBackgroundColor(Color::whiteColor());
    button->titleLabel()->setFont(veskFontOf(11, 18));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->setAccessibilityIdentifier(id);
    return button;
}

}  // namespace

// The class has two bases, so the first cast picks the ViewController one for sharedFrom; the cast
// back down needs no check, since the object is of this class.
std::shared_ptr<VeskChoosePhotoWayAlertViewController> VeskChoosePhotoWayAlertViewController::self() {
    return std::static_pointer_cast<VeskChoosePhotoWayAlertViewController>(
        platform::sharedFrom(static_cast<platform::ViewController*>(this)));
}

double VeskChoosePhotoWayAlertViewController::restingGap() { return VeskScreen::bottomSafeHeight() > 0 ? 54 : 20; }

void VeskChoosePhotoWayAlertViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(Color::blackColor().withAlphaComponent(0.5));
    const double width = VeskScreen::width();
    const double height = VeskScreen::height();
    const std::weak_ptr<VeskChoosePhotoWayAlertViewController> weak = self();

    // The top edge starts at the screen's bottom edge, so nothing of the sheet shows until
    // afterAnimation raises it.
    contentView_ = std::make_shared<platform::View>(Rect(10, height, width - 20, kContentHeight));
    contentView_->setAccessibilityIdentifier("photoWay.sheet");
    root->addSubview(contentView_);
    const double inner = width - 20;
    topContentView_ = std::make_shared<platform::View>(Rect(0, 0, inner, 120.5));
    topContentView_->setBackgroundColor(Color::whiteColor());
    topContentView_->layer().setCornerRadius(10);
    topContentView_->setClipsToBounds(true);
    contentView_->addSubview(topContentView_);
    takePhotoBtn_ = choiceButton("capture", "photoWay.camera");
    takePhotoBtn_->setFrame(Rect(0, 0, inner, 60));
    topContentView_->addSubview(takePhotoBtn_);
    auto separator = std::make_shared<platform::View>(Rect(0, 60, inner, 0.5));
    separator->setBackgroundColor(colorWithHexString("E9EAED"));
    topContentView_->addSubview(separator);
    choosePhotoFromAlbumBtn_ = choiceButton("browse_from_gallery", "photoWay.album");
    choosePhotoFromAlbumBtn_->setFrame(Rect(0, 60.5, inner, 60));
    topContentView_->addSubview(choosePhotoFromAlbumBtn_);
    cancelBtn_ = choiceButton("cancel", "photoWay.cancel");
    cancelBtn_->layer().setCornerRadius(10);
    cancelBtn_->setClipsToBounds(true);
    cancelBtn_->setFrame(Rect(0, kContentHeight - 60, inner, 60));
    contentView_->addSubview(cancelBtn_);
    // The box of the two choices ends 10 above cancel: 60 + 60 + 10 + 60.
    topContentView_->setFrame(Rect(0, 0, inner, kContentHeight - 70));
    // The box is now 190 - 70 = 120 high, so a button that starts at 60.5, under the separator,
    // gets 59.5 and ends at the box's edge. Cancel starts at 190 - 60 = 130, which leaves the gap
    // of 10.
    choosePhotoFromAlbumBtn_->setFrame(Rect(0, 60.5, inner, kContentHeight - 70 - 60.5));

    // The controller owns the buttons, so a handler that held it strongly would keep both alive
    // for good.
    addTargetEventforControlEvents(*takePhotoBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->takePhotoBtnAction();
    });
    addTargetEventforControlEvents(*choosePhotoFromAlbumBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->choosePhotoFromAlbumBtnAction();
    });
    addTargetEventforControlEvents(*cancelBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->cancleBtnAction();
    });
}

// The alpha is set back as well as the frame, because dismissAnimation leaves the view at 0 and a
// second showing would stay invisible.
void VeskChoosePhotoWayAlertViewController::beforeAnimation() {
    view()->setAlpha(1);
    Rect frame = contentView_->frame();
    frame.origin.y = VeskScreen::height();
    contentView_->setFrame(frame);
}

// In a view 800 high the top of the sheet lands at 800 - 54 - 190 = 556 with a home indicator and
// at 800 - 20 - 190 = 590 without.
void VeskChoosePhotoWayAlertViewController::afterAnimation() {
    Rect frame = contentView_->frame();
    frame.origin.y = view()->bounds().size.height - restingGap() - kContentHeight;
    contentView_->setFrame(frame);
}

void VeskChoosePhotoWayAlertViewController::dismissAnimation() {
    view()->setAlpha(0);
    Rect frame = contentView_->frame();
    frame.origin.y = view()->bounds().size.height;
    contentView_->setFrame(frame);
}

void VeskChoosePhotoWayAlertViewController::takePhotoBtnAction() {
    // Each new choice may hand on a photo again, even if an earlier one already did.
    handedOn_ = false;
    std::weak_ptr<VeskChoosePhotoWayAlertViewController> weak = self();
    // The answer may come after the sheet is gone, hence the weak pointer. A refusal opens no
    // camera and leaves the sheet as it is.
    VeskWorkoutLibApi::checkCameraAuthorizationStatus([weak](bool allowed) {
        auto me = weak.lock();
        if (!me) return;
        if (!allowed) {
            VeskWorkoutLibApi::share().remindOpenCamera(me);
            return;
        }
        // The camera gets the view of the key window's root controller, or the sheet's own view
        // when there is no key window or no root controller.
        auto window = platform::Application::shared().keyWindow();
        auto frameView = window ? platform::rootViewController(*window) : nullptr;
        auto camera = QNCameraViewController::addPhotoCameraWithDelegate(
            std::static_pointer_cast<QNCameraViewControllerDelegate>(me), false, true,
            frameView ? frameView->view() : me->view(), 0, false, true);
        if (!camera) return;
        camera->isFullScreen = true;
        camera->isCanEdit = true;
        camera->setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
        auto stack = std::make_shared<VeskBaseNavigationController>(camera);
        stack->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
        me->presentViewController(stack, true);
    });
}

void VeskChoosePhotoWayAlertViewController::choosePhotoFromAlbumBtnAction() {
    handedOn_ = false;
    auto picker = std::make_shared<KMAlbumPhotoBoard>();
    picker->setFromAvatar(true);
    picker->setIsCanEdit(true);
    picker->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    std::weak_ptr<VeskChoosePhotoWayAlertViewController> weak = self();
    // Unlike the camera's answer, this one asks for no dismissal here; closing the picker is left
    // to the block.
    picker->setAddImage([weak](const platform::Image::Ptr& image) {
        if (auto me = weak.lock()) me->handOn(image);
    });
    auto stack = std::make_shared<VeskBaseNavigationController>(picker);
    stack->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    presentViewController(stack, true);
}

void VeskChoosePhotoWayAlertViewController::cameraViewControllerDidEndCaptureImage(QNCameraViewController&,
                                                                                   const platform::Image::Ptr& image,
                                                                                   const std::optional<platform::Error>&) {
    // A failed capture brings no photo; the camera stays for another try.
    if (!image) return;
    // The block runs before the dismissal is asked for, and the dismissal follows even when handOn
    // passes nothing on.
    handOn(image);
    dismissViewControllerAnimated(true);
}

void VeskChoosePhotoWayAlertViewController::handOn(const platform::Image::Ptr& image) {
    // Once per choice: a second tap on the editor's done while the stack closes hands nothing more on.
    if (!image || handedOn_) return;
    // Set before the block runs, so a call made from inside the block stops at the test above. A
    // null photo does not use up the choice, but a missing block does.
    handedOn_ = true;
    if (editedImageBlock_) editedImageBlock_(image);
}

void VeskChoosePhotoWayAlertViewController::cancleBtnAction() { dismissViewControllerAnimated(true); }
