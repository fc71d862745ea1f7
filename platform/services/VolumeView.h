#pragma once
// VolumeView: the system's volume control (the platform's volume view): a slider that is the device's output
// volume, and the button that picks where sound goes. Moving the slider, by a finger or by code, sets the
// device volume (AudioSession::outputVolume, Device::systemVolume); the slider shows the volume as it was
// when the view was made or last came on screen.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace platform {

class VolumeSlider : public Slider {
public:
    explicit VolumeSlider(const Rect& frame = Rect());
    std::string className() const override { return "MPVolumeSlider"; }
    void setValue(double value, bool animated = false) override;
    // Shows the device volume again, setting nothing.
    void refresh();
};

class VolumeView : public View {
public:
    static constexpr double kRouteButtonWidth = 44;

    explicit VolumeView(const Rect& frame = Rect());
    std::string className() const override { return "MPVolumeView"; }

    bool showsRouteButton() const { return showsRouteButton_; }
    void setShowsRouteButton(bool shows);
    bool showsVolumeSlider() const { return showsVolumeSlider_; }
    void setShowsVolumeSlider(bool shows);
    const std::shared_ptr<VolumeSlider>& volumeSlider() const { return slider_; }
    const std::shared_ptr<Button>& routeButton() const { return routeButton_; }

    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    std::shared_ptr<VolumeSlider> slider_;
    std::shared_ptr<Button> routeButton_;
    bool showsRouteButton_ = true;
    bool showsVolumeSlider_ = true;
};

}  // namespace platform
