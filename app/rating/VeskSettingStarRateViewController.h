#pragma once
// VeskSettingStarRateViewController: the rate-us page, a white card over a backdrop that darkens to half
// black, asking whether the person is satisfied with their training. "is_great" slides the card out and,
// once the page has gone, opens the star-rating screen with the app's feedback address, store page and name;
// "not_good" turns the card into the problem card with a text view (the placeholder "write_sth", the done
// bar above the keyboard), whose send, enabled while there is text, slides it out and hands the text to the
// host's feedback mail on the screen under the page, and whose "not_now" thanks the person by nickname.
//
// Presented over the full screen by the finish page at the rating moments. While it shows, the keyboard-
// avoidance manager is on; it goes back to how it was when the page has gone. The page writes no rating
// state of its own.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

class VeskSettingStarRateViewController : public VeskBaseViewController, public platform::TextViewDelegate {
public:
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kCardMargin = 32;
    static constexpr double kCardRadius = 22;

    std::string className() const override { return "VeskSettingStarRateViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The card buttons.
    void greatAction();
    void notGoodAction();
    void sendAction();
    void notNowAction();
    // The backdrop clears, the page goes without animation, then the block runs.
    void close(std::function<void()> block);
    // The problem card's text to the host's feedback mail, from the screen on top.
    static void sendFeedback(const std::string& text);

    void textViewDidChange(platform::TextView& view) override;

    const std::shared_ptr<platform::ScrollView>& backView() const { return backView_; }
    const platform::ViewPtr& containerView() const { return containerView_; }
    // The satisfaction card; null once the problem card replaced it.
    const platform::ViewPtr& contentView() const { return contentView_; }
    const platform::ViewPtr& feedbackView() const { return feedbackView_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& sendButton() const { return sendButton_; }
    bool isIQOn() const { return isIQOn_; }

private:
    void createUI();
    void gotoFeedback();
    // The card's top down to the container's bottom over kSlideDuration.
    void slideOut(const platform::ViewPtr& card);
    std::shared_ptr<platform::Button> makeButton(const std::string& key, bool primary, const char* identifier,
                                                 void (VeskSettingStarRateViewController::*action)());

    std::shared_ptr<platform::ScrollView> backView_;
    platform::ViewPtr containerView_;
    platform::ViewPtr contentView_;
    platform::ViewPtr feedbackView_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Button> sendButton_;
    bool isIQOn_ = false;
    bool faded_ = false;
    bool closing_ = false;
};
