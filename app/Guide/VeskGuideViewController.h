#pragma once
// The first-run questionnaire's screen, pushed onto the launch stack when the questionnaire was never
// completed. It holds the pager over its whole area and cannot be swiped away; the keyboard-avoidance manager
// is on while it shows.
//
// The end: after the last page (finishWithIsExsit NO) it pushes the generating page, turns the overall rest
// timer off, marks the questionnaire complete, stores the first-questionnaire snapshot and starts the plan
// generation; a user whose restored account had completed it (YES) gets the generation and, one second
// later, the tab bar, with nothing stored. The generation is one block on the global queue (generateWorkout,
// sortInsideWorkouts, unzipExerciseImage) that posts "kGenerateDataFinishedAfterGuide" from there.
//
// "jump_guide" stores a fixed set of answers (male, full body, 175 cm, 75 kg, target 72 kg, bench press
// 30 kg × 5, muscle gain) and finishes as after the last page; nothing posts it.
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/VeskGuideView.h"
#include "app/shell/VeskBaseViewController.h"

namespace platform {
struct Notification;
}

class VeskGuideViewController : public VeskBaseViewController, public VeskGuideViewDelegate {
public:
    static constexpr const char* kGenerateDataFinishedAfterGuide = "kGenerateDataFinishedAfterGuide";

    std::string className() const override { return "VeskGuideViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool backGestureShouldRespond() override { return false; }

    void finishWithIsExsit(bool isExsit) override;
    // Presents a new 1RM explanation sheet, animated.
    void explainRM() override;
    void goCompleteVC();
    static void configData();
    void jumpGuide(const platform::Notification& notification);

    const std::shared_ptr<VeskGuideView>& guideView() const { return guideView_; }

private:
    void setContentUI();
    std::shared_ptr<VeskGuideView> guideView_;
};
