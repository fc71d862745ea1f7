#pragma once
// MailComposeController: the system's mail composer (the platform's MFMailComposeViewController): a
// navigation stack that the app presents, holding one compose screen. The screen shows the recipients, the
// subject (also the bar's title, "New Message" when empty), the attachments' names and the body, under a bar
// with Cancel, Save Draft and Send (Send only with a recipient). Each ends the composer with its result; the
// composer stays presented until its delegate dismisses it.
//
// The class may be missing on a device (isClassAvailable), and a device without a mail account cannot send
// (canSendMail); both are yes here unless the stand-in is told otherwise. The composer's screen, once shown,
// ends by the user sending, saving, cancelling, or by a failure: finishWithResult() is that end, and tells
// the delegate on the calling (main) thread. A sent or saved mail is written as an .eml file into the
// sandbox's tmp folder ("mail-<n>.eml", subject, recipients, plain or HTML body and attachments, MIME) and
// recorded (recordedMails()); when the file cannot be written the result becomes failed with
// MFMailComposeErrorCodeSendFailed (or SaveFailed). Header texts cannot carry line breaks: breaks in the
// subject, addresses or file names become spaces, so no text can add headers of its own.
//
// mailtoURL() builds the "mailto:" address that stands in when no mail can be sent, each part
// percent-encoded on its own so that "&", "=", "+" and "#" in the subject or body stay text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/ui/NavigationController.h"

namespace platform {

inline constexpr const char* MFMailComposeErrorDomain = "MFMailComposeErrorDomain";
inline constexpr int64_t MFMailComposeErrorCodeSaveFailed = 0;
inline constexpr int64_t MFMailComposeErrorCodeSendFailed = 1;

// MFMailComposeResult.
enum class MailComposeResult : int { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

class MailComposeController;

// MFMailComposeViewControllerDelegate.
class MailComposeControllerDelegate {
public:
    virtual ~MailComposeControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposeController& controller, MailComposeResult result,
                                                const std::optional<Error>& error) {
        (void)controller;
        (void)result;
        (void)error;
    }
};

struct MailAttachment {
    Data data;
    std::string mimeType;  // empty: sent as application/octet-stream
    std::string fileName;
};

// A mail that left the composer, as recorded.
struct RecordedMail {
    MailComposeResult result = MailComposeResult::Cancelled;
    std::string emlPath;  // empty unless sent or saved
    std::string subject;
    std::vector<std::string> toRecipients;
    std::string body;
    std::vector<std::string> attachmentNames;
};

class MailComposeController : public NavigationController {
public:
    using Ptr = std::shared_ptr<MailComposeController>;
    static constexpr const char* kUntitled = "New Message";

    MailComposeController();
    std::string className() const override { return "MFMailComposeViewController"; }

    static bool isClassAvailable();
    static bool canSendMail();
    static Ptr make() { return std::make_shared<MailComposeController>(); }

    void setSubject(std::string subject) { subject_ = std::move(subject); }
    void setToRecipients(std::vector<std::string> recipients) { to_ = std::move(recipients); }
    void setCcRecipients(std::vector<std::string> recipients) { cc_ = std::move(recipients); }
    void setBccRecipients(std::vector<std::string> recipients) { bcc_ = std::move(recipients); }
    void setMessageBody(std::string body, bool isHTML) {
        body_ = std::move(body);
        html_ = isHTML;
    }
    void addAttachmentData(Data data, std::string mimeType, std::string fileName) {
        attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
    }
    void setMailComposeDelegate(std::weak_ptr<MailComposeControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::string& subject() const { return subject_; }
    const std::vector<std::string>& toRecipients() const { return to_; }
    const std::vector<std::string>& ccRecipients() const { return cc_; }
    const std::vector<std::string>& bccRecipients() const { return bcc_; }
    const std::string& messageBody() const { return body_; }
    bool isHTML() const { return html_; }
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    // How the composer's screen ends (the user's choice, or Failed with its error).
    void finishWithResult(MailComposeResult result, std::optional<Error> error = std::nullopt);

    // The mail as an RFC 5322 message with MIME parts.
    std::string emlText() const;
    static std::string mailtoURL(const std::string& recipient, const std::string& subject, const std::string& body);

    // ---- The stand-in ----
    static void setClassAvailable(bool available);
    static void setCanSendMail(bool canSend);
    static std::vector<RecordedMail> recordedMails();
    static void resetForTesting();

private:
    std::string subject_;
    std::vector<std::string> to_;
    std::vector<std::string> cc_;
    std::vector<std::string> bcc_;
    std::string body_;
    bool html_ = false;
    std::vector<MailAttachment> attachments_;
    std::weak_ptr<MailComposeControllerDelegate> delegate_;
    bool finished_ = false;
};

}  // namespace platform
