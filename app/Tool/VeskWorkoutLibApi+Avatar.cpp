/*
 * Lets the person choose an avatar picture and settles the camera permission on the way.
 * editAvatar puts up a sheet whose camera choice goes through checkCameraAuthorizationStatus and
 * ends either in the camera or in remindOpenCamera, while the album choice pushes a picker and
 * needs no camera permission. The choices run long after editAvatar has returned, so they hold the
 * controller weakly and end quietly when it has gone.
 */
#include "app/Tool/Gallery/KMAlbumPhotoBoard.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/photos/QNCameraViewController.h"
#include "app/sync/VeskUserInfoEditController.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/WeakRef.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

using platform::AlertAction;
using platform::AlertActionStyle;
using platform::AlertController;
using platform::AlertControllerStyle;

}  // namespace

void VeskWorkoutLibApi::editAvatar(platform::ViewControllerPtr controller) {
    if (!controller) return;
    // The controller presents the sheet and the sheet holds its actions; a strong pointer captured
    // in an action would close that ring and keep the controller alive.
    platform::WeakRef<platform::ViewController> weakController = controller;
    auto sheet = AlertController::make(std::nullopt, std::nullopt, AlertControllerStyle::ActionSheet);
    sheet->addAction(AlertAction::make(
        platform::text::capitalized(localizedText("capture")), AlertActionStyle::Default, [weakController](AlertAction&) {
            checkCameraAuthorizationStatus([weakController](bool allowed) {
                // Locked when the answer arrives, not at the tap: the permission prompt may stay
                // open for a while, and the controller can go away meanwhile.
                auto presenter = weakController.lock();
                if (!presenter) return;
                if (!allowed) {
                    share().remindOpenCamera(presenter);
                    return;
                }
                auto camera = std::make_shared<QNCameraViewController>();
                // Gives null when the presenter is not a camera delegate; the camera is still
                // presented, with no one to receive the photo.
                camera->delegate = std::dynamic_pointer_cast<QNCameraViewControllerDelegate>(presenter);
                camera->automaticWriteToLibary = false;
                camera->autoFocusAndExpose = true;
                camera->isFullScreen = true;
                camera->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
                presenter->presentViewController(camera, true);
            });
        }));
    sheet->addAction(AlertAction::make(
        WVSyncTool::wv_syncLocalized("choose_from_album"), AlertActionStyle::Default, [weakController](AlertAction&) {
            auto presenter = weakController.lock();
            // The picker is pushed, not presented, so a controller outside a navigation stack gets
            // no picker.
            auto stack = presenter ? presenter->navigationController() : nullptr;
            if (!stack) return;
            auto picker = std::make_shared<KMAlbumPhotoBoard>();
            picker->setFromAvatar(true);
            platform::WeakRef<platform::ViewController> asker = presenter;
            picker->setAddImage([asker](const platform::Image::Ptr& image) {
                // The picture reaches a VeskUserInfoEditController and no other kind of
                // controller. The weak pointer is locked at this point because the account sheet
                // may have closed while the picker was open.
                if (auto account = std::dynamic_pointer_cast<VeskUserInfoEditController>(asker.lock())) {
                    account->_addImage(image, true);
                }
            });
            stack->pushViewController(picker, true);
        }));
    sheet->addAction(AlertAction::make(localizedText("cancel"), AlertActionStyle::Default, {}));
    controller->presentViewController(sheet, true);
}

void VeskWorkoutLibApi::checkCameraAuthorizationStatus(std::function<void(bool allowed)> completion) {
    if (!completion) return;
    // Once the person has decided, completion runs inside this call, on the caller's thread; just
    // the undecided case goes on to the system prompt below.
    switch (platform::CaptureDevice::authorizationStatusForMediaType(platform::AVMediaTypeVideo)) {
        case platform::AuthorizationStatus::Authorized: completion(true); return;
        case platform::AuthorizationStatus::Denied:
        case platform::AuthorizationStatus::Restricted: completion(false); return;
        case platform::AuthorizationStatus::NotDetermined: break;
    }
    platform::CaptureDevice::requestAccessForMediaType(platform::AVMediaTypeVideo, [completion](bool granted) {
        // The system may answer on a queue of its own, while the completion in editAvatar presents
        // controllers, which needs the main thread.
        platform::DispatchQueue::main().async([completion, granted] { completion(granted); });
    });
}

void VeskWorkoutLibApi::remindOpenCamera(platform::ViewControllerPtr controller) {
    if (!controller) return;
    auto alert = AlertController::make(std::nullopt, WVSyncTool::wv_syncLocalized("need_camera_permission"),
                                       AlertControllerStyle::Alert);
    alert->addAction(AlertAction::make(localizedText("action_ok"), AlertActionStyle::Default, [](AlertAction&) {
        auto& application = platform::Application::shared();
        // The jump to the settings happens after the tap on OK; cancel has an empty handler and
        // merely closes the alert.
        if (application.canOpenURL(platform::UIApplicationOpenSettingsURLString)) {
            application.openURL(platform::UIApplicationOpenSettingsURLString);
        }
    }));
    alert->addAction(AlertAction::make(WVSyncTool::wv_syncLocalized("cancel"), AlertActionStyle::Cancel, {}));
    controller->presentViewController(alert, true);
}
