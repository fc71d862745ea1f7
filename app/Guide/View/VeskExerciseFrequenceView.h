#pragma once
// The training-frequency question: a dial of four coloured sectors with a pointer, the chosen range's
// explanation under it and a stepped slider under that. A touch on another sector turns the pointer to it
// (0.2 s) and moves the slider's thumb there; dragging the thumb turns the pointer continuously and shows the
// explanation of the nearest stop; the range is chosen when the thumb settles. Going on stores the range
// (0 to 3) and sends its number counted from 1.
//
// The stored range is clamped to 0–3 when the page reads it: the user row may hold any number (a restored
// backup, the packaged profile). The initial placement runs 0.1 s after creation, after the slider's stops.
// Made with make(). Ids: "guide.often.dial", "guide.often.pointer", "guide.often.explain", "guide.often.next".
#include <array>
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/VeskDashboardImageView.h"
#include "app/Guide/View/VeskSteperSliderView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskExerciseFrequenceView : public platform::View,
                                  public VeskGuidePage,
                                  public VeskDashboardImageViewDelegate,
                                  public VeskSteperSliderViewDelegate {
public:
    static constexpr double kDashboardImageRatio = 42.0 / 61.0;
    static constexpr double kPointerImageRatio = 1;
    static constexpr int64_t kRangeCount = 4;

    VeskExerciseFrequenceView();
    std::string className() const override { return "VeskExerciseFrequenceView"; }
    static std::shared_ptr<VeskExerciseFrequenceView> make();

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }

    void saveData() override;
    void nextAction();
    void steperSliderViewDidMove(double position) override;
    void steperSliderViewDidSelectIndex(int64_t index) override;
    void dashboardImageViewDidSelectIndex(int64_t index) override;
    void rotatePointerTo(double position);
    // The pointer's angle for a position in stop units: (2p + 1) π/8 − π/2.
    static double pointerAngle(double position);

    int64_t selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskDashboardImageView>& dashboardImageView() const { return dashboardImageView_; }
    const std::shared_ptr<platform::ImageView>& pointerImageView() const { return pointerImageView_; }
    const std::shared_ptr<platform::Label>& explainLabel() const { return explainLabel_; }
    const std::shared_ptr<VeskSteperSliderView>& sliderView() const { return sliderView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    void build();
    void showExplanation(int64_t index);

    int64_t selectIndex_ = 0;
    std::weak_ptr<VeskGuideProtocol> delegate_;
    std::array<std::string, kRangeCount> explainStrings_;
    std::shared_ptr<platform::Label> titleLabel_, explainLabel_;
    std::shared_ptr<VeskDashboardImageView> dashboardImageView_;
    std::shared_ptr<platform::ImageView> pointerImageView_;
    std::shared_ptr<VeskSteperSliderView> sliderView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::ViewPtr contentView_;
};
