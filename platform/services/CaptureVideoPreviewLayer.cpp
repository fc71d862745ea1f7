/*
 * Draws the active camera's current frame as the layer's contents while the session runs, and
 * converts points between the layer and the camera. A session change reaches refresh() through a
 * handler that setSession() registers and that hops to the main queue. Both point conversions rest
 * on pictureRect() and mirrored(), so those two have to agree with what refresh() draws.
 */
#include "platform/services/CaptureVideoPreviewLayer.h"

#include <algorithm>

#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Color.h"

namespace platform {

CaptureVideoPreviewLayer::Ptr CaptureVideoPreviewLayer::make(CaptureSession::Ptr session) {
    // The session is set only after make_shared, because setSession() takes a weak pointer to the
    // layer and that needs a shared owner already in place.
    auto layer = std::make_shared<CaptureVideoPreviewLayer>();
    layer->setSession(std::move(session));
    return layer;
}

CaptureVideoPreviewLayer::CaptureVideoPreviewLayer() {
    setBackgroundColor(Color::blackColor());
    setMasksToBounds(true);
    setContentsGravity(ContentsGravity::ResizeAspect);
}

CaptureVideoPreviewLayer::~CaptureVideoPreviewLayer() {
    if (session_) session_->removeChangeHandler(handlerId_);
}

void CaptureVideoPreviewLayer::setSession(CaptureSession::Ptr session) {
    if (session_ == session) return;
    if (session_) session_->removeChangeHandler(handlerId_);
    session_ = std::move(session);
    handlerId_ = 0;
    if (session_) {
        // Held weakly, so the session does not keep the layer alive and a refresh still queued
        // when the layer dies does nothing.
        std::weak_ptr<CaptureVideoPreviewLayer> weak = weakFrom(this);
        handlerId_ = session_->addChangeHandler([weak] {
            DispatchQueue::main().async([weak] {
                if (auto self = weak.lock()) self->refresh();
            });
        });
    }
    refresh();
}

std::optional<ContentsGravity> contentsGravityForVideoGravity(const std::string& gravity) {
    if (gravity == AVLayerVideoGravityResize) return ContentsGravity::Resize;
    if (gravity == AVLayerVideoGravityResizeAspect) return ContentsGravity::ResizeAspect;
    if (gravity == AVLayerVideoGravityResizeAspectFill) return ContentsGravity::ResizeAspectFill;
    return std::nullopt;
}

void CaptureVideoPreviewLayer::setVideoGravity(const std::string& gravity) {
    auto contents = contentsGravityForVideoGravity(gravity);
    if (!contents) return;
    gravity_ = gravity;
    setContentsGravity(*contents);
}

void CaptureVideoPreviewLayer::refresh() {
    CaptureDevice::Ptr device = session_ && session_->isRunning() ? session_->activeDevice() : nullptr;
    Image::Ptr frame = device ? device->currentFrame() : nullptr;
    if (frame && mirrored()) frame = frame->flippedHorizontally();
    if (contents() != frame) setContents(std::move(frame));
}

bool CaptureVideoPreviewLayer::mirrored() const {
    auto device = session_ ? session_->activeDevice() : nullptr;
    return device && device->position() == CaptureDevicePosition::Front;
}

Rect CaptureVideoPreviewLayer::pictureRect() const {
    Rect b = bounds();
    auto device = session_ ? session_->activeDevice() : nullptr;
    Image::Ptr frame = device ? device->currentFrame() : nullptr;
    if (!frame || gravity_ == AVLayerVideoGravityResize) return b;
    Size picture = frame->size();
    if (picture.width <= 0 || picture.height <= 0) return b;
    // For bounds of 300 x 400 at the origin and a 100 x 200 picture, sx is 3 and sy is 2.
    // ResizeAspect takes 2 and shows 200 x 400 at (50, 0); ResizeAspectFill takes 3 and shows 300
    // x 600 at (0, -100), so the origin can lie outside the bounds.
    double sx = b.size.width / picture.width;
    double sy = b.size.height / picture.height;
    double s = gravity_ == AVLayerVideoGravityResizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
    Size shown{picture.width * s, picture.height * s};
    return Rect{{b.origin.x + (b.size.width - shown.width) / 2, b.origin.y + (b.size.height - shown.height) / 2},
                shown};
}

Point CaptureVideoPreviewLayer::captureDevicePointOfInterestForPoint(Point p) const {
    Rect r = pictureRect();
    if (r.size.width <= 0 || r.size.height <= 0) return {0.5, 0.5};
    // With the picture at (50, 0) sized 200 x 400, the point (100, 200) gives u = 0.25 and v =
    // 0.5, so the device point (0.5, 0.75), or (0.5, 0.25) when mirrored.
    double u = (p.x - r.origin.x) / r.size.width;
    double v = (p.y - r.origin.y) / r.size.height;
    if (mirrored()) u = 1 - u;
    return {v, 1 - u};
}

Point CaptureVideoPreviewLayer::pointForCaptureDevicePointOfInterest(Point d) const {
    Rect r = pictureRect();
    // Undoes the forward conversion in reverse order: u and v come back from the device axes
    // first, and only then is the mirroring of u reversed.
    double u = 1 - d.y;
    double v = d.x;
    if (mirrored()) u = 1 - u;
    return {r.origin.x + u * r.size.width, r.origin.y + v * r.size.height};
}

}  // namespace platform
