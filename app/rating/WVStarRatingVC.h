#pragma once
// WVStarRatingVC: the star-rating library's full-screen rating screen. On a coloured page with a large emoji
// the person picks one to five stars; the screen answers with a reaction (hearts for five stars) and its rate
// button leads to one of two pages sliding in from the side (from the left in right-to-left): five stars to
// the store page (the in-app review prompt, else the store address), fewer to the reasons and contact
// support (a mail with diagnostics). Both end in the thank-you state, which marks rating done ("rateAgain"
// NO). Closing posts "wvads_gdpr_hidden" once the screen is gone.
//
// Made and shown only by WVStarRateManager::showVcWithConfig; the store address, mail address and app name
// come from WVStarRateManager::share().config(). Portrait only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/rating/WVStarRateSignButton.h"
#include "app/rating/WVStarRatingAppStoreView.h"
#include "app/rating/WVStarRatingFeedbackView.h"
#include "app/rating/WVStarRatingView.h"
#include "platform/foundation/Value.h"
#include "platform/services/MailComposeController.h"
#include "platform/ui/EmitterLayer.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class WVStarRatingVC : public platform::ViewController,
                       public WVStarRatingViewDelegate,
                       public platform::MailComposeControllerDelegate {
public:
    static constexpr const char* kClosedNotification = "wvads_gdpr_hidden";
    static constexpr const char* kEmitterCellName = "sprite";
    static constexpr const char* kZipName = "lopZipFile.zip";
    // Delay between a finished branch and the thank-you state.
    static constexpr double kThanksDelay = 0.5;
    static constexpr double kSlideDuration = 0.3;

    std::string className() const override { return "WVStarRatingVC"; }

    void viewDidLoad() override;
    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::LightContent;
    }
    bool shouldAutorotate() const override { return true; }
    uint32_t supportedInterfaceOrientations() const override { return platform::kInterfaceOrientationMaskPortrait; }

    // ---- The star control's report
    void starRatingView(WVStarRatingView& view, int64_t didStarRate) override;

    // ---- Actions
    void dismissVC();
    void clickRateBtn();
    void back2RatingView();
    void goBack();
    // The final state: rating marked done, the thanks and the done button.
    void thankYouView();

    // ---- The support mail (WVStarRatingVC+Mail.cpp)
    void sendMail();
    void mailComposeControllerDidFinish(platform::MailComposeController& controller, platform::MailComposeResult result,
                                        const std::optional<platform::Error>& error) override;
    // The mail's body: the diagnostic block, with "Notification:<bitmask>" last unless the system is older
    // than 8.0, no line break at the end.
    static std::string mailBody();
    // The mail's subject: "iOS-" and the library's title with the app name.
    static std::string mailSubject(const std::string& appName);
    // The Documents files attached to the mail: regular files whose path below the folder contains
    // "expand.plist", "DayRecording", "ExRecording" or "WeightRecording", as full paths.
    static std::vector<std::string> attachmentFiles(const std::string& documents);

    // An image of the size filled with the colour.
    static platform::Image::Ptr backImageFromColor(const platform::Color& color, double width, double height);

    // ---- Hearts
    // Starts the heart emitter under the target layer's content, anchored on the rating page's emoji, or on
    // the five-star page's when the target is that page.
    void addPaopaoEmitter(platform::Layer& target);
    void stopEmitter();

    // ---- What the screen holds
    float scale() const { return scale_; }
    int64_t rating() const { return rating_; }
    const std::shared_ptr<platform::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<platform::GradientLayer>& backgroundGradient() const { return gradient_; }
    const platform::ViewPtr& ratingView() const { return ratingView_; }
    const std::shared_ptr<WVStarRateSignButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::Label>& emojiLab() const { return emojiLab_; }
    const std::shared_ptr<platform::Label>& starRatingLab() const { return starRatingLab_; }
    const std::shared_ptr<WVStarRatingView>& starRatingView() const { return starRatingView_; }
    const std::shared_ptr<platform::ImageView>& tipImageView() const { return tipImageView_; }
    const std::shared_ptr<platform::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<platform::Label>& bestLab() const { return bestLab_; }
    // The reaction: its main line, the second line (fewer than four stars) and the turned heart (four).
    const std::shared_ptr<platform::Label>& feedbackLab() const { return feedbackLab_; }
    const std::shared_ptr<platform::Label>& feedbackDesLab() const { return feedbackDesLab_; }
    const std::shared_ptr<platform::Label>& heartLab() const { return heartLab_; }
    const std::shared_ptr<platform::Button>& rateBtn() const { return rateBtn_; }
    const std::shared_ptr<platform::EmitterLayer>& likeEmitter() const { return likeEmitter_; }
    const std::shared_ptr<WVStarRatingAppStoreView>& appStoreView() const { return appStoreView_; }
    const std::shared_ptr<WVStarRatingFeedbackView>& feedBackView() const { return feedBackView_; }
    bool isThankYou() const { return thankYou_; }

private:
    std::shared_ptr<WVStarRatingVC> self();
    void genTitleView();
    void genRatingView();
    void genFeedbackLab(int64_t index);
    std::shared_ptr<WVStarRateSignButton> makeSignButton(const std::string& image, bool mirroredIcon);
    void slideIn(const platform::ViewPtr& page, bool restartHearts);
    void storeReview();
    void thanksLater();

    float scale_ = 1;
    int64_t rating_ = -1;
    bool thankYou_ = false;
    std::shared_ptr<platform::GradientLayer> gradient_;
    std::shared_ptr<platform::ScrollView> mainScrollView_;
    platform::ViewPtr ratingView_;
    std::shared_ptr<WVStarRateSignButton> closeButton_;
    std::shared_ptr<platform::Label> emojiLab_, starRatingLab_, bestLab_;
    std::shared_ptr<WVStarRatingView> starRatingView_;
    std::shared_ptr<platform::ImageView> tipImageView_, arrowImageView_;
    std::shared_ptr<platform::Label> feedbackLab_, feedbackDesLab_, heartLab_;
    std::shared_ptr<platform::Button> rateBtn_;
    std::shared_ptr<platform::EmitterLayer> likeEmitter_;
    std::shared_ptr<WVStarRatingAppStoreView> appStoreView_;
    std::shared_ptr<WVStarRatingFeedbackView> feedBackView_;
};
