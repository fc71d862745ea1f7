#pragma once
// The goal question: a title, a description and one card per goal (muscle gain, endurance, maximum strength,
// getting toned; none while no gender is answered). The chosen card is expanded with its explanation, a
// black border and a check mark; a tap on another card expands it and collapses the rest, every card moving
// to its new top in 0.25 s. Going on stores the goal with its default rest time and posts "guideNext".
//
// Type 0 is the questionnaire's page (the pager calls reInitUI, then startAnimation); type 1 is the
// profile's goal editor: no title or description, a "save" button and another event. The cards carry tag
// 3000 + index and their icon, name, check mark and explanation the tags 45551–45554.
// Ids: "guide.goal.card.<index>", "guide.goal.next".
#include <memory>
#include <vector>

#include "app/Guide/VeskUserGoalModel.h"
#include "app/Guide/View/KMGuideCoverViewNew.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideGoalView : public KMGuideCoverViewNew {
public:
    static constexpr int64_t kCardTag = 3000;
    static constexpr int64_t kIconTag = 45551, kNameTag = 45552, kCheckTag = 45553, kExplainTag = 45554;

    std::string className() const override { return "VeskGuideGoalView"; }
    static std::shared_ptr<VeskGuideGoalView> make() { return KMGuideCoverViewNew::make<VeskGuideGoalView>(); }

    void initUI() override;
    void reInitUI() override;
    void startAnimation() override;
    void saveData() override;
    void configWithType(uint64_t type) override;
    void nextStep() override;
    void selectViewTap(platform::GestureRecognizer& tap);

    uint64_t type() const { return type_; }
    int64_t goal() const { return goal_; }
    const std::vector<VeskUserGoalModel>& goals() const { return goals_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Button>& finishButton() const { return finishButton_; }

private:
    void rebuild();
    void chooseCard(int64_t index);

    uint64_t type_ = 0;
    int64_t goal_ = -1;
    std::vector<VeskUserGoalModel> goals_;
    std::shared_ptr<platform::Label> desLabel_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Button> finishButton_;
    double viewY_ = 0;
};
