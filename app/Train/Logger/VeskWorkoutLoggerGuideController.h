#pragma once
// VeskWorkoutLoggerGuideController: the logger's first-use tutorial, shown over a picture of the logger
// (bgImage) the first time a profile opens a workout. It dims the picture, slides a static sample exercise
// card in from the trailing side, and walks through nine steps with one yellow tip: what the logger is, the
// log-next-set bar, ticking a set off, the exercise menu, the rest timer being off by default, editing weight
// and repetitions, logging all sets at once, a got-it pill and a closing screen that offers to start training
// or to view the tutorial again. Nothing of the workout is read or changed: every value on the card is fixed.
//
// Use: create it, set bgImage and delegate, present it animated, and call startGuide once the presentation
// has completed. Any tap on the screen moves one step on once the current step is ready (its animations run
// one after the other and the screen takes no taps meanwhile). The skip button (at any step before the
// closing screen) and the closing screen's go button end it: it dismisses itself, then tells the delegate
// skip and stores in the profile that the tutorial was shown; without a delegate neither happens. The end
// runs once, however often it is asked for.
//
// stepIndex is 0 until step 1 is ready, then the number (1–9) of the last step whose animations ended. The
// card shows 5 sample rows on screens taller than 667 points and 3 otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskImageTitleButton.h"
#include "app/Train/Logger/VeskTrainGuideViewControllerDelegate.h"
#include "app/Train/Logger/View/VeskTrainGuideCompleteView.h"
#include "app/Train/Logger/View/VeskTrainGuideContentControl.h"
#include "app/Train/Logger/View/VeskTrainGuideHeaderView.h"
#include "app/Train/Logger/View/VeskTrainGuideItemView.h"
#include "app/Train/Logger/View/VeskTrainGuideMenuView.h"
#include "app/Train/Logger/View/VeskTrainGuideTipView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskWorkoutLoggerGuideController : public VeskCustomPresentBaseViewController {
public:
    // The dimming layer's alpha while the steps run.
    static constexpr double kDimmedAlpha = 0.8;

    std::string className() const override { return "VeskWorkoutLoggerGuideController"; }

    std::shared_ptr<VeskTrainGuideViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VeskTrainGuideViewControllerDelegate>& delegate) { delegate_ = delegate; }
    const platform::Image::Ptr& bgImage() const { return bgImage_; }
    void setBgImage(platform::Image::Ptr image);

    int64_t stepIndex() const { return stepIndex_; }
    // The number of sample set rows on this screen.
    static size_t sampleRowCount();

    // Step 1 (also after again), and steps 2 to 9.
    void startGuide();
    void secondGuide();
    void thirdGuide();
    void fouthGuide();
    void fifthGuide();
    void sixthGuide();
    void seventhGuide();
    void eighthGuide();
    void ninthGuide();

    void nextStepActionWithSender(platform::Control& sender);
    void skipActionWithSender(platform::Control& sender);
    void disappear();
    void resetState();
    void go();
    void again();

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<VeskTrainGuideContentControl>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Button>& skipButton() const { return skipButton_; }
    const platform::ViewPtr& listView() const { return listView_; }
    const std::shared_ptr<VeskTrainGuideHeaderView>& headerView() const { return headerView_; }
    const std::vector<std::shared_ptr<VeskTrainGuideItemView>>& itemViews() const { return itemViews_; }
    const std::shared_ptr<VeskImageTitleButton>& addView() const { return addView_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }
    const std::shared_ptr<VeskTrainGuideTipView>& tipView() const { return tipView_; }
    const std::shared_ptr<platform::Button>& logNextSetLabel() const { return logNextSetLabel_; }
    const std::shared_ptr<VeskTrainGuideMenuView>& menuView() const { return menuView_; }
    const std::shared_ptr<VeskImageTitleButton>& allButton() const { return allButton_; }
    const platform::ViewPtr& gotBgView() const { return gotBgView_; }
    const std::shared_ptr<platform::Label>& gotLabel() const { return gotLabel_; }
    const std::shared_ptr<VeskTrainGuideCompleteView>& completeView() const { return completeView_; }

private:
    std::weak_ptr<VeskWorkoutLoggerGuideController> weakSelf();
    void buildCard();
    void buildBottomBar();
    // Animates the changes of `changes` over `duration`, then runs `then`; with animations on, `then` waits
    // the whole duration even when nothing changed.
    void animate(double duration, std::function<void()> changes, std::function<void()> then);
    // A step's end: its number becomes the index and the screen takes taps again.
    void finishStep(int64_t step);
    void fadeInTip(int64_t step);
    void setCount(const std::string& progress);
    void pointAtRow(size_t row);
    void anchorMenu(bool open);
    // Fills the tip and anchors it in the content view with `anchor`.
    void placeTip(int64_t direction, double arrowX, const std::optional<std::string>& title,
                  const std::string& subTitle, double maxWidth, const platform::LayoutItem::MakerBlock& anchor);
    double bubbleWidth(const std::optional<std::string>& title, double maxWidth) const;
    // Where the arrow stands over a value field of row 3 when the tip ends at the row's trailing edge.
    double arrowOverField(const platform::View& field, double bubble) const;
    void anchorTipUnderRow3(bool keepWeightInside);
    void showEditTip(double arrowX);

    platform::WeakRef<VeskTrainGuideViewControllerDelegate> delegate_;
    platform::Image::Ptr bgImage_;
    int64_t stepIndex_ = 0;
    bool closing_ = false;
    bool going_ = false;

    std::shared_ptr<platform::ImageView> bgImageView_;
    platform::ViewPtr bgView_;
    std::shared_ptr<VeskTrainGuideContentControl> contentView_;
    std::shared_ptr<platform::Button> skipButton_;
    platform::ViewPtr listView_;
    std::shared_ptr<VeskTrainGuideHeaderView> headerView_;
    std::vector<std::shared_ptr<VeskTrainGuideItemView>> itemViews_;
    std::shared_ptr<VeskImageTitleButton> addView_;
    std::shared_ptr<platform::ImageView> signImageView_;
    std::shared_ptr<VeskTrainGuideTipView> tipView_;
    std::shared_ptr<platform::Button> logNextSetLabel_;
    std::shared_ptr<VeskTrainGuideMenuView> menuView_;
    std::shared_ptr<VeskImageTitleButton> allButton_;
    platform::ViewPtr gotBgView_;
    std::shared_ptr<platform::Label> gotLabel_;
    std::shared_ptr<VeskTrainGuideCompleteView> completeView_;
};
