/*
 * Checks that the volume view's slider, the audio session and the device all show one and the same
 * volume. Values are set from the session, through the slider and by a tap, and each time read
 * back on another side. The session is shared, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Device.h"
#include "platform/services/AudioSession.h"
#include "platform/services/VolumeView.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Resets the session while the UI driver fixture is set up, so a volume set here does not reach
// the next test.
class VolumeViewTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        AudioSession::sharedInstance().resetForTesting();
    }
    void TearDown() override {
        AudioSession::sharedInstance().resetForTesting();
        UiDriverFixture::TearDown();
    }
};

TEST_F(VolumeViewTest, TheSliderIsTheDeviceVolume) {
    auto& session = AudioSession::sharedInstance();
    session.setOutputVolume(0.8f);
    auto view = std::make_shared<VolumeView>(Rect(20, 100, 300, 40));
    auto slider = view->volumeSlider();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);

    slider->setValue(1.0 / 3);
    EXPECT_FLOAT_EQ(session.outputVolume(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Device::current().systemVolume(), 1.0f / 3) << "one volume, however it is read";

    // Changed while the view is not yet on screen; adding it to the root must bring the slider up
    // to date.
    session.setOutputVolume(0.6f);
    root()->addSubview(view);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f) << "coming on screen shows the volume as it is now";

    // With the route button hidden, the slider takes the full width of 300 after layout.
    view->setShowsRouteButton(false);
    view->layoutIfNeeded();
    EXPECT_TRUE(view->routeButton()->isHidden());
    EXPECT_EQ(slider->frame().width(), 300);
    Rect track = slider->trackRectForBounds(slider->bounds());
    // A point one unit inside the left end of the track, converted from the slider's coordinates
    // for the driver. It stands for nearly zero, hence the limit of 0.05.
    Point nearLeft = slider->convertPointToView({track.minX() + 1, track.midY()}, nullptr);
    EXPECT_TRUE(driver().tap(nearLeft));
    EXPECT_LT(session.outputVolume(), 0.05f) << "a finger on the slider sets the volume too";
}

}  // namespace
