#pragma once
// The benchmark-lift question: the lift's picture over its four rows (which lift, the weight with its unit,
// the repetitions, the estimated one-repetition maximum in the weight row's unit, live), a main button and a
// secondary one. The same view serves three modes:
//   0 the questionnaire: title, Next ("guide_1rm_next", saves, posts "kHealthUnitUpdateNotification", goes
//     on) and the beginner link (stores bench press with 88 lb for a man, 33 lb for a woman, 0 otherwise, and
//     5 repetitions, then goes on); the parts slide in;
//   1 the profile's settings: Update saves and tells updateWithIsAll with the update-all tick (only when the
//     delegate answers it); "profile_rm_updateall" when the tick is set;
//   2 a plan's settings: Next only tells the delegate, which saves the page itself once the plan question is
//     answered.
// The lift weight is stored in pounds (kilograms × 2.20462262185, not rounded); the chosen lift is stored
// only by saveData, cycling it just shows it. The main button takes one tap per 2 s.
//
// Made with make(); call configWithType once. Ids: "guide.rm.title", "guide.rm.picture", "guide.rm.next",
// "guide.rm.sub", and those of the rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/VeskGuideRMConfigRows.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideRMConfigView : public platform::View,
                              public VeskGuidePage,
                              public VeskGuideRMConfigBenchmarkViewDelegate,
                              public VeskGuideRMConfigLiftViewDelegate,
                              public VeskGuideRMConfigRepsViewDelegate,
                              public VeskGuideRMConfigResultViewDelegate {
public:
    VeskGuideRMConfigView();
    std::string className() const override { return "VeskGuideRMConfigView"; }
    static std::shared_ptr<VeskGuideRMConfigView> make();

    void setDelegate(std::weak_ptr<VeskGuideRMConfigViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void configWithType(uint64_t type) override;
    void saveData() override;
    void startAnimate();
    void nextAction();
    void updateAction();
    void subNextAction();

    // The rows' reports.
    void changeBenchmark() override;
    void changeLiftValueWithUnit(int64_t unit) override;
    void changeRepsValue() override;
    void explain() override;

    uint64_t type() const { return type_; }
    int64_t selectedType() const { return selectedType_; }
    int64_t weightUnit() const { return weightUnit_; }
    const std::vector<int64_t>& types() const { return types_; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<VeskImageTitleButton>& subNextButton() const { return subNextButton_; }
    const std::shared_ptr<platform::ScrollView>& bgScrollView() const { return bgScrollView_; }
    const std::shared_ptr<VeskGuideRMConfigBenchmarkView>& benchmarkView() const { return benchmarkView_; }
    const std::shared_ptr<VeskGuideRMConfigLiftView>& liftView() const { return liftView_; }
    const std::shared_ptr<VeskGuideRMConfigRepsView>& repsView() const { return repsView_; }
    const std::shared_ptr<VeskGuideRMConfigResultView>& resultView() const { return resultView_; }

private:
    void build();
    void layoutForMode();
    void caculateValueChangedShow();
    void changeImageViewShowWithType(int64_t type);

    std::weak_ptr<VeskGuideRMConfigViewDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<VeskImageTitleButton> subNextButton_;
    std::shared_ptr<platform::ScrollView> bgScrollView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<VeskGuideRMConfigBenchmarkView> benchmarkView_;
    std::shared_ptr<VeskGuideRMConfigLiftView> liftView_;
    std::shared_ptr<VeskGuideRMConfigRepsView> repsView_;
    std::shared_ptr<VeskGuideRMConfigResultView> resultView_;
    std::vector<int64_t> types_{0, 1, 2};
    int64_t selectedType_ = 0;
    uint64_t type_ = 0;
    int64_t weightUnit_ = 0;
};
