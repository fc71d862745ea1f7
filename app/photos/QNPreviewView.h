#pragma once
// QNPreviewView: the camera's live picture (its own layer is the capture preview layer, filling the view).
// A tap, while exposure can be set, shows the expose box there and reports the point in device coordinates;
// a pinch, while zoom is allowed, reports each change of its scale. The focus box marks the centre when the
// camera refocuses there, never while the expose box shows.
#include <memory>
#include <string>

#include "platform/services/CaptureSession.h"
#include "platform/services/CaptureVideoPreviewLayer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

class QNPreviewView;

class QNPreviewViewDelegate {
public:
    virtual ~QNPreviewViewDelegate() = default;
    virtual void previewViewSingleTapAtPoint(QNPreviewView& view, platform::Point devicePoint) { (void)view, (void)devicePoint; }
    virtual void previewViewPinchScaleValueDidChange(QNPreviewView& view, double change) { (void)view, (void)change; }
    virtual void previewViewWillBeginPinch(QNPreviewView& view) { (void)view; }
    virtual void previewViewDidEndPinch(QNPreviewView& view) { (void)view; }
};

class QNPreviewView : public platform::View {
public:
    static constexpr double kFocusBoxSide = 250;
    static constexpr double kExposeBoxSide = 150;

    // With its tap and pinch recognisers.
    static std::shared_ptr<QNPreviewView> make(const platform::Rect& frame);
    explicit QNPreviewView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "QNPreviewView"; }

    platform::CaptureVideoPreviewLayer& previewLayer() const;
    void setSession(const platform::CaptureSession::Ptr& session);

    bool enableExpose() const { return enableExpose_; }
    void setEnableExpose(bool enable);
    bool enableZoom() const { return enableZoom_; }
    void setEnableZoom(bool enable);
    void setDelegate(std::weak_ptr<QNPreviewViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Shows the focus box at the centre above the shutter bar; no when a box already shows.
    bool autoFocusAndExposure();
    platform::Point captureDevicePoint(platform::Point point) const;
    void showExposeBoxAtPoint(platform::Point point);

    void handleSingleTap(platform::GestureRecognizer& tap);
    void handlePinch(platform::GestureRecognizer& pinch);

    const platform::ViewPtr& focusBox() const { return focusBox_; }
    const platform::ViewPtr& exposeBox() const { return exposeBox_; }
    double lastScale() const { return lastScale_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& singleTapGesture() const { return singleTapGesture_; }
    const std::shared_ptr<platform::PinchGestureRecognizer>& pinchGesture() const { return pinchGesture_; }

private:
    void addGestures();
    platform::ViewPtr box(platform::ViewPtr& slot, double side);
    void flash(const platform::ViewPtr& box, platform::Point centre, double scale);

    bool enableExpose_ = true;
    bool enableZoom_ = true;
    double lastScale_ = 1;
    std::weak_ptr<QNPreviewViewDelegate> delegate_;
    platform::ViewPtr focusBox_;
    platform::ViewPtr exposeBox_;
    std::shared_ptr<platform::TapGestureRecognizer> singleTapGesture_;
    std::shared_ptr<platform::PinchGestureRecognizer> pinchGesture_;
};
