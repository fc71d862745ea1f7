#pragma once
// VeskPlateCalCulatorController: the plate calculator, a sheet from the bottom of the screen. The opener sets
// the set's weight text (in the user's unit) and doneClosure, then presents it animated. The sheet shows the
// target and bar weights, the bar loaded with one side's plates, a note with the closest weight the plates
// make when the target cannot be met, and the grid of plate sizes to switch off and on; every change of the
// target, the bar or the plates loads the bar again. The bar is remembered as it is typed.
//
// Done or a tap on the dimmed backdrop closes the sheet; once it has gone the switched-off plates are stored
// and doneClosure hears the target text exactly as typed, only when it reads as a number above 0 (at most
// once). While the keypad is up the sheet scrolls so that the note stays above it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Train/PlateCalculator/VeskAvailablePlatesView.h"
#include "app/Train/PlateCalculator/VeskPlateClosestWeightTipView.h"
#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "app/Train/PlateCalculator/VeskPlatePieceView.h"
#include "app/Train/PlateCalculator/VeskPlateWeightItemView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ScrollView.h"

class VeskPlateCalCulatorController : public VeskCustomPresentBaseViewController {
public:
    static constexpr int64_t kPlateMaxCount = 7;

    VeskPlateCalCulatorController() = default;
    ~VeskPlateCalCulatorController() override;
    std::string className() const override { return "VeskPlateCalCulatorController"; }

    // ---- Set by the opener ----
    const std::string& weight() const { return weight_; }
    void setWeight(std::string weight) { weight_ = std::move(weight); }
    std::function<void(const std::string&)> doneClosure;

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // Done and the backdrop.
    void close();
    // The bar text a bar weight opens with: one decimal at most, a whole number when that is longer than 4.
    static std::string barTextOf(float bar);
    // Title line, the rows, the drawing, the grid and the bottom safe area; at most the screen less the bars.
    double sheetHeight() const { return sheetHeight_; }

    // ---- State ----
    const platform::rx::BehaviorRelay<std::string>& targetWeight() const { return targetWeight_; }
    const platform::rx::BehaviorRelay<std::string>& barWeight() const { return barWeight_; }
    const platform::rx::BehaviorRelay<VeskPlateList>& resultPlates() const { return resultPlates_; }
    const platform::rx::BehaviorRelay<float>& tipWeight() const { return tipWeight_; }
    double keyboardHeight() const { return keyboardHeight_; }

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& cornerBgView() const { return cornerBgView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskPlateWeightItemView>& targetWeightView() const { return targetWeightView_; }
    const std::shared_ptr<VeskPlateWeightItemView>& barWeightView() const { return barWeightView_; }
    const std::shared_ptr<VeskPlatePieceView>& platePieceView() const { return platePieceView_; }
    const std::shared_ptr<VeskPlateClosestWeightTipView>& tipView() const { return tipView_; }
    const std::shared_ptr<VeskAvailablePlatesView>& availablePlatesView() const { return availablePlatesView_; }
    const std::shared_ptr<platform::Button>& doneBtn() const { return doneBtn_; }

private:
    void setUpViews();
    void bind();
    void layoutTip(float tip);
    void ensureTipVisible();
    void keyboardWillShow(const platform::Notification& n);
    void keyboardWillHide();
    // The content's bottom this far above the scroll view's.
    void moveContentBottom(double inset);

    std::string weight_;
    platform::rx::DisposeBag disposeBag_;
    platform::rx::BehaviorRelay<std::string> targetWeight_{std::string()};
    platform::rx::BehaviorRelay<std::string> barWeight_{std::string()};
    platform::rx::BehaviorRelay<VeskPlateList> resultPlates_{VeskPlateList{}};
    platform::rx::BehaviorRelay<float> tipWeight_{-1.f};
    std::optional<platform::rx::Observable<std::optional<std::string>>> tipDes_;
    double keyboardHeight_ = 0;
    double sheetHeight_ = 0;
    double contentBottomInset_ = 0;
    bool closing_ = false;

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr cornerBgView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskPlateWeightItemView> targetWeightView_;
    std::shared_ptr<VeskPlateWeightItemView> barWeightView_;
    platform::ViewPtr lineView_;
    std::shared_ptr<VeskPlatePieceView> platePieceView_;
    std::shared_ptr<VeskPlateClosestWeightTipView> tipView_;
    std::shared_ptr<VeskAvailablePlatesView> availablePlatesView_;
    std::shared_ptr<platform::Button> doneBtn_;
    std::shared_ptr<platform::MakerConstraint> contentBottom_;
    std::vector<platform::NotificationToken> observers_;
};
