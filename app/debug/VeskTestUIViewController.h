#pragma once
// The developer test page: a blank white page on which single views and screens of other parts of the app are
// shown alone. A tap anywhere shows the focus-area picker; a long press offers every show operation in action
// sheets, grouped, so that a running build reaches them too. The keyboard manager is switched off while the
// page appears.
//
// Placements: "below the bar" is from the status-and-navigation-bar height to the page's bottom, edge to edge.
// The page keeps the last view of each kind it showed; a second show adds another view and replaces the kept one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/GestureRecognizer.h"

class VeskCurrentBodyFatView;
class VeskTargetBodyFatView;
class VeskGuideNameView;
class VeskGuideAgeView;
class VeskBodyBuildView;
class VeskExerciseFrequenceView;
class VeskExerciseTimeView;
class VeskExtraGoalView;
class VeskFitnessIssuesView;
class VeskGuideEquipmentView;
class VeskTrainingFrequencyView;
class VeskSteperSliderView;
class VeskTrainTimesChartView;

class VeskTestUIViewController : public VeskBaseViewController {
public:
    struct NamedOperation {
        const char* name;
        std::function<void(VeskTestUIViewController&)> run;
    };
    struct OperationGroup {
        const char* title;
        std::vector<NamedOperation> operations;
    };
    // The show operations as the long press offers them.
    static const std::vector<OperationGroup>& operationGroups();
    // Runs the operation of that name; false when there is none.
    bool runOperation(const std::string& name);

    std::string className() const override { return "VeskTestUIViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tapAction(platform::GestureRecognizer& tap);
    // The sheet of operation groups, then the sheet of the chosen group's operations.
    void showOperationGroups();
    void showOperations(size_t group);

    // ---- Questionnaire pages, below the bar
    // The focus-area picker of the questionnaire.
    void showPartsView();
    void showGenderView();
    // 0.1 s later the weight page rebuilds its content and starts its animation.
    void showCurrentWeightView();
    // 0.5 s later the goal page starts its animation.
    void showGoalView();
    void showCurrentFatView();
    void showTargetFatView();
    void showNameView();
    void showAgeView();
    void showBodyBuildView();
    void showFrequenceView();
    void showTimeView();
    void showExtraGoalView();
    void showIssueView();
    void showEquipment();
    // The one-repetition-maximum page of the questionnaire, filling the page.
    void showRMConfigView();

    // ---- Single views
    // The report's training-frequency card, from the bar down, at its own height.
    void showPinlvView();
    // The launch screen's content, filling the page.
    void goLanuchView();
    // The instructions' translate box, 15 pt in from both sides, centred vertically.
    void showTranslateView();
    // The plate calculator's bar drawing, weight row and plate grid, full width, centred vertically.
    void showPlateView();
    void showPlateWeightInputView();
    void showAvailablePlatesView();
    // The four-stop slider on white, 60 pt in from both sides, 44 pt high, centred vertically.
    void showSliderView();
    // The workouts-per-week chart at y 100, screen width wide, at its own height.
    void showChartView();
    // A "测试" button at the page's centre that runs testAction.
    void showButton();
    // A 50 × 50 cyan square at y 150 whose trailing edge is 325 pt from the page's leading edge.
    void testFrameRTL();
    // The names of the installed fonts of every family whose name holds "outfit" in any case; nothing is shown.
    std::vector<std::string> outputAllFontNames();

    // ---- Screens
    void testAction();
    void showGuideResultVC();
    void showHistoryVC();
    // The plate calculator for a weight of "30" that does nothing when done.
    void showPlateVC();
    void showScoreVC();
    void showSyncAlert();

    const std::shared_ptr<VeskCurrentBodyFatView>& bodyFatView() const { return bodyFatView_; }
    const std::shared_ptr<VeskTargetBodyFatView>& targetBodyFatView() const { return targetBodyFatView_; }
    const std::shared_ptr<VeskGuideNameView>& guideNameView() const { return guideNameView_; }
    const std::shared_ptr<VeskGuideAgeView>& guideAgeView() const { return guideAgeView_; }
    const std::shared_ptr<VeskBodyBuildView>& bodyBuildView() const { return bodyBuildView_; }
    const std::shared_ptr<VeskExerciseFrequenceView>& frequenceView() const { return frequenceView_; }
    const std::shared_ptr<VeskExerciseTimeView>& timeView() const { return timeView_; }
    const std::shared_ptr<VeskExtraGoalView>& extraGoalView() const { return extraGoalView_; }
    const std::shared_ptr<VeskFitnessIssuesView>& issuesView() const { return issuesView_; }
    const std::shared_ptr<VeskGuideEquipmentView>& equipmentView() const { return equipmentView_; }
    const std::shared_ptr<VeskTrainingFrequencyView>& pinlvView() const { return pinlvView_; }
    const std::shared_ptr<VeskSteperSliderView>& sliderView() const { return sliderView_; }
    const std::shared_ptr<VeskTrainTimesChartView>& chartView() const { return chartView_; }

private:
    // Adds the view from the bar's bottom to the page's bottom, edge to edge.
    void addBelowBar(const platform::ViewPtr& shown);
    void addFillingPage(const platform::ViewPtr& shown);
    // Adds the view centred vertically, `inset` points in from both sides, at its own height or at `height`.
    void addCentred(const platform::ViewPtr& shown, double inset, double height = -1);

    std::shared_ptr<VeskCurrentBodyFatView> bodyFatView_;
    std::shared_ptr<VeskTargetBodyFatView> targetBodyFatView_;
    std::shared_ptr<VeskGuideNameView> guideNameView_;
    std::shared_ptr<VeskGuideAgeView> guideAgeView_;
    std::shared_ptr<VeskBodyBuildView> bodyBuildView_;
    std::shared_ptr<VeskExerciseFrequenceView> frequenceView_;
    std::shared_ptr<VeskExerciseTimeView> timeView_;
    std::shared_ptr<VeskExtraGoalView> extraGoalView_;
    std::shared_ptr<VeskFitnessIssuesView> issuesView_;
    std::shared_ptr<VeskGuideEquipmentView> equipmentView_;
    std::shared_ptr<VeskTrainingFrequencyView> pinlvView_;
    std::shared_ptr<VeskSteperSliderView> sliderView_;
    std::shared_ptr<VeskTrainTimesChartView> chartView_;
};
