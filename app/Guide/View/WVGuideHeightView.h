#pragma once
// The height question: an upright ruler at the right (tenths of a centimetre 1000–2500, or inches 39–98 with
// a label every foot), a drawing of the body whose top and the shown height follow the indicator line, and a
// centimetres / feet-and-inches switch that stores the unit pair at once and keeps the weight question's
// switch in step through "kHealthUnitUpdateNotification". The height is kept in centimetres from every
// report and stored by saveData (going on, or the pager's save when the user goes back).
//
// The start value is the kept height, else the stored one, else the gender's default (175 / 165 cm); with no
// gender answered 165.0 cm, or 5 ft 4 in. The page is laid out by frames from the screen's size; it is made
// with make(), which builds it and plays its entrance (six parts, 0.1 s apart).
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/RulerView.h"
#include "app/Guide/View/VeskGuideUnitSwitch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVGuideHeightView : public platform::View, public VeskGuidePage, public RulerViewDelegate {
public:
    static constexpr int64_t kCentimetreTag = 20210630;
    static constexpr int64_t kFeetTag = 20210631;

    WVGuideHeightView();
    ~WVGuideHeightView() override;
    std::string className() const override { return "WVGuideHeightView"; }
    static std::shared_ptr<WVGuideHeightView> make();

    void setDelegate(std::weak_ptr<WVGuideHeightVeiwDelegate> delegate) { delegate_ = std::move(delegate); }

    void saveData() override;
    void nextStep();
    void reloadData();
    void rulerSelectValue(int64_t value, double indicatorPos) override;

    double saveHeight() const { return saveHeight_; }
    int64_t selectValue() const { return selectValue_; }
    const std::shared_ptr<RulerView>& heightRuler() const { return heightRuler_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLab() const { return valueLab_; }
    const std::shared_ptr<VeskGuideUnitSwitch>& switchView() const { return switchView_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const platform::ViewPtr& coverView() const { return coverView_; }

private:
    void build();
    void switchBtnClick(int64_t index);
    void unitChanged(const platform::Notification& notification);
    bool inFeet() const;

    std::weak_ptr<WVGuideHeightVeiwDelegate> delegate_;
    std::shared_ptr<RulerView> heightRuler_;
    std::shared_ptr<platform::Label> titleLabel_, valueLab_;
    std::shared_ptr<platform::Button> nextButton_;
    platform::ViewPtr coverView_;
    std::shared_ptr<platform::ImpactFeedbackGenerator> impactFeedBack_;
    int64_t selectValue_ = 0;
    double saveHeight_ = 0;
    std::shared_ptr<VeskGuideUnitSwitch> switchView_;
    bool isButtonClick_ = false;
    std::shared_ptr<platform::ImageView> imageView_;
};
