#pragma once
// QNOverlayView: the camera's controls over the preview: the 90-point shutter bar (QNCameraModeView with
// cancel, shutter and switch), on the overlay's bottom edge unless a centre is given, lifted above the home
// indicator in full screen. Only the bar takes touches; every other touch reaches the preview below. The
// overlay keeps the last zoom value it is told, so that a pinch continues from the current zoom.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class QNOverlayView;

class QNOverLayViewDelegate {
public:
    virtual ~QNOverLayViewDelegate() = default;
    virtual void didSelectedShutter(QNOverlayView& overlay) { (void)overlay; }
    virtual void didSelectedCancel(QNOverlayView& overlay) { (void)overlay; }
    virtual void didSelectedFlashMode(uint64_t mode) { (void)mode; }
    virtual void didSwitchCamera() {}
    virtual void didtouchDownToCameraZoomType(uint64_t type) { (void)type; }
    virtual void didTouchUpInsideToCameraZoomType(uint64_t type) { (void)type; }
    virtual void didTouchDownZoomSliderView(QNOverlayView& overlay) { (void)overlay; }
    virtual void didTouchUpInsideZoomSliderView(QNOverlayView& overlay) { (void)overlay; }
    virtual void sliderChangeToValue(double value) { (void)value; }
};

// The shutter bar.
class QNCameraModeView : public platform::View {
public:
    static constexpr double kHeight = 90;

    QNCameraModeView();
    std::string className() const override { return "QNCameraModeView"; }
    void layoutSubviews() override;

    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Button>& shutterButton() const { return shutterButton_; }
    const std::shared_ptr<platform::Button>& switchButton() const { return switchButton_; }

private:
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::Button> shutterButton_;
    std::shared_ptr<platform::Button> switchButton_;
};

class QNOverlayView : public platform::View {
public:
    explicit QNOverlayView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "QNOverlayView"; }
    void layoutSubviews() override;
    platform::ViewPtr hitTest(platform::Point point, const platform::Event* event) override;

    void setDelegate(std::weak_ptr<QNOverLayViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setCameraModeViewCenterY(double centerY);
    // The bar's centre y as laid out.
    double getCameraModeViewCenterY();
    bool isFullscreen() const { return isFullscreen_; }
    void setIsFullscreen(bool fullscreen);
    uint64_t cameraMode() const { return cameraMode_; }
    void setCameraMode(uint64_t mode);
    void setShutterEnable(bool enable);
    void setCancelEnable(bool enable);
    bool prepareToRecording() const;
    void endRedording();
    void switchDeviceMode(uint64_t mode) { (void)mode; }
    void setRecordingFormattedTime(const std::string& text) { (void)text; }
    void updateZoomValue(double value) { currentZoomValue_ = value; }
    double currentZoomValue() const { return currentZoomValue_; }

    // Button handlers; the zoom and slider ones belong to no control.
    void switchCamera();
    void shutter();
    void cancel();
    void flash() {}
    void zoomOutTouchDown();
    void zoomOutTouchUpInside();
    void zoomInTouchDown();
    void zoomInTouchUpInside();
    void sliderValueChanged(double value);
    void sliderTouchDown();
    void sliderTouchUpInside();

    const std::shared_ptr<QNCameraModeView>& cameraModeView() const { return cameraModeView_; }

private:
    std::shared_ptr<QNOverLayViewDelegate> delegate() const { return delegate_.lock(); }

    double cameraModeViewCenterY_ = 0;
    bool isFullscreen_ = false;
    uint64_t cameraMode_ = 0;
    double currentZoomValue_ = 0;
    std::weak_ptr<QNOverLayViewDelegate> delegate_;
    std::shared_ptr<QNCameraModeView> cameraModeView_;
};
