#pragma once
// CaptureVideoPreviewLayer: the live picture of a capture session (the platform's AVCaptureVideoPreviewLayer).
// It shows the frame of the session's camera while the session runs (the stand-in's fixture or test pattern),
// and black otherwise, placed by its video gravity and clipped to its bounds. It follows the session: a start,
// stop or camera switch shows on the next frame, also when it happens on another thread. Main thread only.
//
// Device points (captureDevicePointOfInterestForPoint:) are the camera's own coordinates: (0, 0) top left and
// (1, 1) bottom right of the sensor in landscape with the home button on the right. For the portrait picture
// shown here, a picture point (u, v) in 0 … 1 is the device point (v, 1 − u); a mirrored (front) picture
// mirrors u first. Points outside the shown picture give values outside 0 … 1, as the platform's do.
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/services/CaptureSession.h"
#include "platform/ui/Layer.h"

namespace platform {

inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
// The contents gravity of a video gravity text; none for an unknown text.
std::optional<ContentsGravity> contentsGravityForVideoGravity(const std::string& gravity);

class CaptureVideoPreviewLayer : public Layer {
public:
    using Ptr = std::shared_ptr<CaptureVideoPreviewLayer>;
    std::string className() const override { return "AVCaptureVideoPreviewLayer"; }

    static Ptr make(CaptureSession::Ptr session = nullptr);
    CaptureVideoPreviewLayer();
    ~CaptureVideoPreviewLayer() override;

    const CaptureSession::Ptr& session() const { return session_; }
    void setSession(CaptureSession::Ptr session);

    // One of the AVLayerVideoGravity… texts; ResizeAspect by default. Unknown texts are ignored.
    const std::string& videoGravity() const { return gravity_; }
    void setVideoGravity(const std::string& gravity);

    Point captureDevicePointOfInterestForPoint(Point layerPoint) const;
    Point pointForCaptureDevicePointOfInterest(Point devicePoint) const;

    // Shows the session's state now (what the change handler does on the main queue).
    void refresh();

private:
    // Where the picture sits in the bounds.
    Rect pictureRect() const;
    bool mirrored() const;

    CaptureSession::Ptr session_;
    uint64_t handlerId_ = 0;
    std::string gravity_ = AVLayerVideoGravityResizeAspect;
};

}  // namespace platform
