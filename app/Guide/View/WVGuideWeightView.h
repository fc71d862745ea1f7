#pragma once
// The weight question: a kilograms / pounds switch over the shown weight and a flat ruler in tenths of the
// unit (30.0–250.0 kg or 61.0–550.0 lb, a label every whole unit), and under them a card with the body-mass
// index of the chosen weight and the stored height, coloured by its band, with a line about the band and an
// info button that opens the index's explanation bubble.
//
// The chosen weight is kept in pounds from every report and stored by saveData (going on, or the pager's
// save when the user goes back), with today's body-weight row and the target weight cleared. The unit pair
// is stored at the switch tap and the height question follows it through "kHealthUnitUpdateNotification";
// a change made elsewhere moves this page's switch and reloads its ruler.
//
// The start value is the kept weight, else the stored one, else the gender's default; a new user whose
// weight was never stored starts on the gender's preset in the shown unit (75 kg / 165 lb, else 65 kg /
// 143 lb) until the ruler leaves it. The pager builds the page afresh each time it is reached, then calls
// reInitUI and startAnimation.
#include <memory>
#include <string>

#include "app/Guide/View/KMGuideCoverViewNew.h"
#include "app/Guide/View/RulerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideUnitSwitch;

class WVGuideWeightView : public KMGuideCoverViewNew, public RulerViewDelegate {
public:
    static constexpr int64_t kKilogramTag = 2106301153;
    static constexpr int64_t kPoundTag = 2106301154;

    // The index's band: the text key ("" for none) and the figure's colour (none: left as it is).
    struct BMIInfo {
        std::string descriptionKey;
        std::string colorHex;
    };
    static BMIInfo getBMIInfo(double bmi);

    WVGuideWeightView();
    ~WVGuideWeightView() override;
    std::string className() const override { return "WVGuideWeightView"; }
    // Builds the page and starts observing unit changes.
    static std::shared_ptr<WVGuideWeightView> make();

    void initUI() override;
    void reInitUI() override;
    void saveData() override;
    void nextStep() override;
    void reloadData();
    void rulerSelectValue(int64_t value, double indicatorPos) override;

    double currentWeight() const { return currentWeight_; }
    double bmiValue() const { return bmiValue_; }
    int64_t selectValue() const { return selectValue_; }
    bool isDefaultWeight() const { return isDefaultWeight_; }
    const std::shared_ptr<RulerView>& weightRuler() const { return weightRuler_; }
    const std::shared_ptr<platform::Label>& valueLab() const { return valueLab_; }
    const std::shared_ptr<VeskGuideUnitSwitch>& switchView() const { return switchView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const platform::ViewPtr& bmiView() const { return bmiView_; }
    const std::shared_ptr<platform::Label>& bmiTitleLabel() const { return bmiTitleLabel_; }
    const std::shared_ptr<platform::Button>& indButton() const { return indButton_; }
    const std::shared_ptr<platform::Label>& bmiLab() const { return bmiLab_; }
    const std::shared_ptr<platform::Label>& bmiInfoLab() const { return bmiInfoLab_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

private:
    void initSwitchView();
    void initBMIView();
    void loadBMIDatas();
    void switchBtnClick(int64_t index);
    void changeUnite();
    void viewTap();
    bool inKilograms() const;

    std::shared_ptr<RulerView> weightRuler_;
    std::shared_ptr<platform::Label> valueLab_;
    platform::ViewPtr bmiView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::ImpactFeedbackGenerator> impactFeedBack_;
    int64_t selectValue_ = 0;
    bool isDefaultWeight_ = false;
    std::shared_ptr<VeskGuideUnitSwitch> switchView_;
    std::shared_ptr<platform::Label> bmiTitleLabel_, bmiLab_, bmiInfoLab_;
    std::shared_ptr<platform::Button> indButton_, nextButton_;
    bool isSelfNotify_ = false;
    double currentWeight_ = 0;
    double bmiValue_ = 0;
};
