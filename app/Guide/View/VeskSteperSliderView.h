#pragma once
// A horizontal slider with four fixed stops under the frequency dial. The thumb is dragged along the track or
// a stop is tapped (within 20 points of its square); on release the thumb snaps to the nearest stop (halves
// away from zero). While dragged the slider reports the thumb's position in stop units (0 to 3); every
// settled stop is reported as an index. A medium impact plays when the thumb comes to rest exactly on a
// stop's centre. "rarely" stands under the first stop and "usually" under the last; stop 0 is at the left
// in every language, and the labels may reach below the slider's bounds.
//
// The stops are built 0.1 s after creation at offsets fixed then; until they exist the slider takes no
// tap and ignores selectIndex. An owner that wants an initial stop schedules it after that (same delay,
// later). Made with make(): the recognisers' delegate is the slider itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

class VeskSteperSliderViewDelegate {
public:
    virtual ~VeskSteperSliderViewDelegate() = default;
    // The thumb's position in stop units while it is dragged.
    virtual void steperSliderViewDidMove(double position) = 0;
    // The stop the thumb settles on.
    virtual void steperSliderViewDidSelectIndex(int64_t index) = 0;
};

class VeskSteperSliderView : public platform::View, public platform::GestureRecognizerDelegate {
public:
    static constexpr double kSliderImageWidth = 55;
    static constexpr double kTrackCornerWidth = 10;
    static constexpr double kTrackLineHeight = 4;
    static constexpr int64_t kTrackCount = 4;
    static constexpr int64_t kTagBase = 1000;
    static constexpr double kScaleRange = 20;

    explicit VeskSteperSliderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskSteperSliderView"; }
    static std::shared_ptr<VeskSteperSliderView> make(const platform::Rect& frame = platform::Rect());

    void setDelegate(std::weak_ptr<VeskSteperSliderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void selectIndex(int64_t index, bool animated);
    void tapAction(platform::TapGestureRecognizer& tap);
    void panAction(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

    // The thumb's position in stop units with its left edge at x.
    double positionAt(double thumbLeft) const;

    const std::vector<platform::ViewPtr>& items() const { return items_; }
    const std::shared_ptr<platform::ImageView>& sliderImageView() const { return sliderImageView_; }
    const platform::ViewPtr& trackLineView() const { return trackLineView_; }
    const std::shared_ptr<platform::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::Label>& rightLabel() const { return rightLabel_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& panGesture() const { return panGesture_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }

private:
    void setUp();
    void buildItems();
    void placeThumbLeft(double x);
    void moveToStop(int64_t index, bool animated);
    void feedbackIfOnStop();
    // The stop whose square grown by kScaleRange holds the point, or −1.
    int64_t stopNear(platform::Point point) const;
    double interval() const;

    std::weak_ptr<VeskSteperSliderViewDelegate> delegate_;
    std::shared_ptr<platform::ImageView> sliderImageView_;
    platform::ViewPtr trackLineView_;
    std::shared_ptr<platform::Label> leftLabel_, rightLabel_;
    std::shared_ptr<platform::PanGestureRecognizer> panGesture_;
    std::shared_ptr<platform::TapGestureRecognizer> tapGesture_;
    std::shared_ptr<platform::ImpactFeedbackGenerator> feedbacker_;
    std::vector<platform::ViewPtr> items_;
};
