// Camera preview: the capture session's preview layer showing the stand-in cameras' test patterns.
#include "platform/graphics/Font.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/CaptureSession.h"
#include "platform/services/CaptureVideoPreviewLayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayer.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

// A preview of the camera at `position` (none: a session that is not running), labelled underneath.
void addPreview(View& root, const Rect& frame, CaptureDevicePosition position, const char* gravity,
                const std::string& label) {
    // Each preview has a session of its own, so that one can stay stopped while the others run.
    auto session = CaptureSession::make();
    for (auto& device : CaptureDevice::devicesWithMediaType(AVMediaTypeVideo)) {
        // The gallery shows the layer, not the permission: the input is made without asking.
        if (device->position() == position) session->addInput(std::make_shared<CaptureDeviceInput>(device));
    }
    // The input is added before the session starts. With no position asked for, the session is
    // left stopped and the layer shows what it has without a running camera.
    if (position != CaptureDevicePosition::Unspecified) session->startRunning();
    auto preview = CaptureVideoPreviewLayer::make(session);
    preview->setVideoGravity(gravity);
    preview->setFrame(frame);
    preview->setCornerRadius(8);
    root.layer().addSublayer(preview);

    auto text = TextLayer::make();
    text->setString(label);
    text->setFont(Font::systemFontOfSize(12));
    text->setFontSize(12);
    text->setForegroundColor(Color::fromHex("#555560").value());
    text->setAlignmentMode(TextLayer::AlignmentMode::Center);
    text->setContentsScale(Screen::main()->scale());
    // The text starts 6 below the preview and is 8 wider on either side, which leaves longer
    // captions some room while they stay centred under it.
    text->setFrame({frame.origin.x - 8, frame.maxY() + 6, frame.width() + 16, 16});
    root.layer().addSublayer(text);
}

ViewPtr buildCameraPreview(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    // Two columns with three 16-point margins. At a width of 390 each is 171 wide; the second
    // starts at 203 and ends at 374.
    const double w = (size.width - 48) / 2;
    addPreview(*root, {16, 20, w, w * 1.6}, CaptureDevicePosition::Back, AVLayerVideoGravityResizeAspectFill,
               "back camera, aspect fill");
    // Aspect fit shows the whole picture and may leave bars, where aspect fill beside it crops to
    // cover the same frame.
    addPreview(*root, {32 + w, 20, w, w * 1.6}, CaptureDevicePosition::Front, AVLayerVideoGravityResizeAspect,
               "front camera, aspect fit");
    // The upper previews end at 20 + 1.6w, so this one starts 40 below them: 22 for their captions
    // and 18 of space.
    addPreview(*root, {16, 60 + w * 1.6, w, w}, CaptureDevicePosition::Unspecified,
               AVLayerVideoGravityResizeAspectFill, "session stopped");
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Camera preview", buildCameraPreview);
