// Mail composer: the composer's screen filled in as the feedback mail, with a line under it that tells how
// the composer ended (and where the sent or saved mail was written).
#include "platform/services/MailComposeController.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

constexpr double kStatusHeight = 44;

const char* resultName(MailComposeResult result) {
    switch (result) {
        case MailComposeResult::Cancelled: return "Cancelled";
        case MailComposeResult::Saved: return "Saved";
        case MailComposeResult::Sent: return "Sent";
        case MailComposeResult::Failed: return "Failed";
    }
    return "";
}

// Holds the composer for as long as its view is on the screen, and tells its end in the status line.
class ComposerHost : public View, public MailComposeControllerDelegate {
public:
    using View::View;
    void mailComposeControllerDidFinish(MailComposeController&, MailComposeResult result,
                                        const std::optional<Error>& error) override {
        auto mails = MailComposeController::recordedMails();
        std::string where = mails.empty() || mails.back().emlPath.empty() ? "" : " — " + mails.back().emlPath;
        status->setText(std::string(resultName(result)) + (error ? " — " + error->localizedDescription : where));
    }
    MailComposeController::Ptr composer;
    std::shared_ptr<Label> status;
};

ViewPtr buildMailComposer(Size size) {
    auto host = std::make_shared<ComposerHost>(Rect{{0, 0}, size});
    host->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    host->composer = MailComposeController::make();
    auto& composer = *host->composer;
    composer.setSubject("iOS-Feedback of Vesk");
    composer.setToRecipients({"feedback@example.com"});
    composer.setMessageBody("The rest timer could beep at the end.\n\n\n\n\n\n\n----------------------------------\n"
                            "App Name:Vesk\nApp Version:1.0\nDevice:desktop",
                            false);
    composer.addAttachmentData(Data::fromString("PK"), "", "lopZipFile.zip");
    composer.setMailComposeDelegate(std::static_pointer_cast<ComposerHost>(host));
    const auto& view = composer.view();
    view->setFrame({{0, 0}, {size.width, size.height - kStatusHeight}});
    host->addSubview(view);

    host->status = std::make_shared<Label>(Rect(16, size.height - kStatusHeight, size.width - 32, kStatusHeight));
    host->status->setFont(Font::systemFontOfSize(13));
    host->status->setTextColor(Color::darkGrayColor());
    host->status->setText("Send, Save Draft or Cancel");
    host->status->setAccessibilityIdentifier("gallery.mail.status");
    host->addSubview(host->status);
    return host;
}

}  // namespace

VESK_GALLERY_SCREEN("Mail composer", buildMailComposer)
