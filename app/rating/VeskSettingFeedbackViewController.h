#pragma once
// VeskSettingFeedbackViewController: the feedback form, a settings page titled "feedback" with a white panel,
// a text view that takes the keyboard at once and a send button that rides 15 points above the keyboard
// (back near the panel's bottom when it hides) and is enabled while there is text. Send writes the feedback
// mail: the text above the diagnostic block, every line ending in a line break, in the mail composer or as a
// "mailto:" address. The notification settings of the block are asked for first and the mail follows their
// answer, or kSettingsTimeOut without one, so the main thread never waits. After any result of the composer
// the form leaves: dismissed when it was presented (the pause and quit sheets), popped when pushed (the
// mine tab).
//
// from: the opener's code sent with "feedback_show" ("pa" pause sheet, "qu" quit sheet, "me" mine tab).
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/VeskSettingBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MailComposeController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

struct VeskKeyboardChange;

class VeskSettingFeedbackViewController : public VeskSettingBaseViewController,
                                          public platform::TextViewDelegate,
                                          public platform::MailComposeControllerDelegate {
public:
    static constexpr const char* kShowEvent = "feedback_show";
    static constexpr const char* kSendEvent = "feedback_click_send";
    static constexpr double kSettingsTimeOut = 2;
    // The send button's gap to the keyboard's top.
    static constexpr double kKeyboardGap = 15;

    ~VeskSettingFeedbackViewController() override;
    std::string className() const override { return "VeskSettingFeedbackViewController"; }

    const std::string& from() const { return from_; }
    void setFrom(std::string from) { from_ = std::move(from); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The send button: "feedback_click_send", then the mail when there is text.
    void saveClick();
    // The mail of the text: composed once the notification settings are known.
    void sendAction();
    // Dismissed when presented, else popped.
    void back() override;

    void textViewDidChange(platform::TextView& view) override;
    // A sent mail thanks the person by nickname; whatever the result the composer goes and then the form.
    void mailComposeControllerDidFinish(platform::MailComposeController& controller,
                                        platform::MailComposeResult result,
                                        const std::optional<platform::Error>& error) override;

    // An image of the size filled with the colour.
    static platform::Image::Ptr backImageFromColor(const platform::Color& color, double width, double height);

    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& saveBtn() const { return saveBtn_; }

private:
    void setContent();
    void setupTextView();
    void keyboardShowAction(const VeskKeyboardChange& change);
    void keyboardHidAction(const VeskKeyboardChange& change);
    // The send button's bottom at y (panel coordinates), the text view down to 15 above it.
    void placeSaveButton(double bottom);
    double restingBottom() const;

    std::string from_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Button> saveBtn_;
    std::vector<platform::NotificationToken> keyboardObservers_;
    bool appeared_ = false;
    bool sending_ = false;
};
