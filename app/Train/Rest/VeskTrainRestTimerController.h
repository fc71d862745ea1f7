#pragma once
// VeskTrainRestTimerController: the rest between two sets, a card over the dimmed logger. It counts the rest
// down once a second, shows the exercise and set that come next, and offers five seconds less, five seconds
// more and skip. It closes itself when the count runs out or on skip, and then runs its disappear block.
// While the app is not active the count stands still; on return the whole seconds spent away are taken off
// once, whether the app came back from the background or only from an interruption (a system alert, the
// window losing focus). A tap on the dimmed backdrop does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskActionModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"

class WVNativeAdManager;

class VeskTrainRestTimerController : public VeskCustomPresentBaseViewController {
public:
    VeskTrainRestTimerController();
    ~VeskTrainRestTimerController() override;
    std::string className() const override { return "VeskTrainRestTimerController"; }

    // The rest in seconds, the exercise to do next and the index of its next set.
    void configWithSeconds(int64_t seconds, std::shared_ptr<VeskActionModel> action, int64_t setIndex);
    int64_t workoutId() const { return workoutId_; }
    void setWorkoutId(int64_t workoutId) { workoutId_ = workoutId; }
    void setDisappearBlock(std::function<void()> block) { disappearBlock_ = std::move(block); }

    int64_t seconds() const { return seconds_; }
    const std::shared_ptr<VeskActionModel>& action() const { return action_; }
    int64_t setIndex() const { return setIndex_; }
    bool isCounting() const { return timer_ && timer_->isValid(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void configView();
    void startTimer();
    void countDown();
    void closeTimer();
    void reduceAction();
    void addAction();
    void skipAction();

    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& actionNameLabel() const { return actionNameLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ImageView>& actionImageView() const { return actionImageView_; }
    const std::shared_ptr<platform::Button>& reduceButton() const { return reduceButton_; }
    const std::shared_ptr<platform::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<platform::Button>& skipButton() const { return skipButton_; }
    // The native ad card under the sheet ("B_N_REST"), once one has come; its loader lives with the sheet.
    const platform::ViewPtr& adView() const { return adView_; }
    const std::shared_ptr<WVNativeAdManager>& nativeAdManager() const { return nativeAdManager_; }

private:
    void setContentUI();
    void setNotification();
    void resignActive();
    void becomeActive();
    void close();
    void track(const char* event) const;
    // Asks for the ad card (none on phones shorter than 568 pt); a missing card shows nothing.
    void genNativeCard();
    void showAdCard(const platform::ViewPtr& card);

    int64_t seconds_ = 0;
    std::shared_ptr<VeskActionModel> action_;
    int64_t setIndex_ = 0;
    int64_t workoutId_ = 0;
    std::function<void()> disappearBlock_;
    std::shared_ptr<platform::Timer> timer_;
    // When the app resigned active; none while it is active.
    std::optional<double> leaveTime_;
    bool closing_ = false;

    platform::ViewPtr bgView_, contentView_, leftLineView_, rightLineView_;
    std::shared_ptr<platform::Label> titleLabel_, timeLabel_, nextLabel_, actionNameLabel_, countLabel_;
    std::shared_ptr<platform::ImageView> actionImageView_;
    std::shared_ptr<platform::MakerConstraint> imageTop_, imageLeading_, imageHeight_;
    std::shared_ptr<platform::MakerConstraint> cardCenterY_;
    std::shared_ptr<WVNativeAdManager> nativeAdManager_;
    platform::ViewPtr adView_;
    std::shared_ptr<platform::Button> reduceButton_, addButton_, skipButton_;
    std::vector<platform::NotificationToken> observers_;
};
