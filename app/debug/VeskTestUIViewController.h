#pragma once
// The developer test page: a blank white page on which single views and screens of other parts of the app are
// shown alone. A tap anywhere shows the focus-area picker; the other show operations are called while
// developing. The keyboard manager is switched off while the page appears.
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/GestureRecognizer.h"

class VeskTestUIViewController : public VeskBaseViewController {
public:
    std::string className() const override { return "VeskTestUIViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tapAction(platform::GestureRecognizer& tap);

    // The focus-area picker of the questionnaire, below the bar.
    void showPartsView();
    // A "测试" button at the page's centre that runs testAction.
    void showButton();
    void testAction();
    void showGuideResultVC();
    void showHistoryVC();
    void showScoreVC();
    void showSyncAlert();
    // A 50 × 50 cyan square at y 150 whose trailing edge is at 325 pt.
    void testFrameRTL();
};
