// The rating screen's support mail: the diagnostic block under an empty text, to the config's address, with
// the app's recordings zipped as "lopZipFile.zip", in the mail composer; a "mailto:" address when the device
// cannot send mail.
#include <filesystem>

#include "app/Tool/VeskFeedbackDiagnostics.h"
#include "app/rating/WVStarRateManager.h"
#include "app/rating/WVStarRateTool.h"
#include "app/rating/WVStarRatingVC.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/services/UserNotificationCenter.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

// Matched anywhere in a path relative to the documents folder, so a folder whose name contains one
// of these brings in the files below it.
const char* const kAttachedNames[] = {"expand.plist", "DayRecording", "ExRecording", "WeightRecording"};

// Regular files only: a link is never followed out of the folder.
bool isRegularFile(const std::string& path) {
    // The overload with an error code does not throw; a path whose status cannot be read counts as
    // not regular and is left out.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string WVStarRatingVC::mailBody() {
    const auto facts = VeskFeedbackDiagnostics::gather();
    std::optional<std::string> notification;
    // The versions are compared as numbers, since as plain text "10.0" would sort before "8.0". On
    // older systems the optional stays empty.
    if (text::compareNumeric(facts.systemVersion, "8.0") >= 0) {
        notification = format("Notification:%lu",
                              {UserNotificationCenter::currentNotificationCenter().currentUserNotificationTypes()});
    }
    return feedbackMailBody("", facts, notification, false);
}

std::string WVStarRatingVC::mailSubject(const std::string& appName) {
    // The translated title is itself the format string, which the app name fills in at run time.
    return "iOS-" + formatRuntime(WVStarRateTool::wv_starRateLocalized("km_feedback_email_title"), {appName});
}

std::vector<std::string> WVStarRatingVC::attachmentFiles(const std::string& documents) {
    std::vector<std::string> files;
    // A folder that cannot be listed gives an empty list rather than an error.
    for (const auto& path : FileManager::subpathsOfDirectory(documents).value_or(std::vector<std::string>{})) {
        bool named = false;
        for (const char* name : kAttachedNames) named = named || text::contains(path, name);
        const std::string full = documents + "/" + path;
        // The name is tested first, so the file system is asked about matching paths only.
        if (named && isRegularFile(full)) files.push_back(full);
    }
    return files;
}

void WVStarRatingVC::sendMail() {
    auto config = WVStarRateManager::share().config();
    // Without a config the address and the app name are empty, and the mail is still offered.
    const std::string email = config ? config->email : std::string();
    const std::string subject = mailSubject(config ? config->appName : std::string());
    const std::string body = mailBody();

    // The subject and the body are built before this test because both ways use them; the address
    // form carries no attachment.
    if (!MailComposeController::isClassAvailable() || !MailComposeController::canSendMail()) {
        // Each part is encoded on its own, so that an "&" or "#" in a translated subject stays text.
        Application::shared().openURL(MailComposeController::mailtoURL(email, subject, body));
        return;
    }
    auto composer = MailComposeController::make();
    composer->setMailComposeDelegate(std::static_pointer_cast<MailComposeControllerDelegate>(sharedFrom(this)));
    composer->setSubject(subject);
    composer->setToRecipients({email});
    composer->setMessageBody(body, false);

    const std::string documents = WVStarRateConfig::getDocPath();
    const std::string zip = documents + "/" + kZipName;
    std::string error;
    // The file list is complete before zipping starts, so the archive being written is not part of
    // it. A failure costs the attachment, not the mail.
    if (ZipArchive::zipFiles(attachmentFiles(documents), zip, &error)) {
        if (auto data = FileManager::readData(zip)) composer->addAttachmentData(*data, "", kZipName);
    } else {
        Log::warning("The support mail goes without its attachment: " + error);
    }
    // The composer has been given the bytes by now, so the archive can go. This also runs after a
    // failed zip, which may have left a partial file.
    if (FileManager::exists(zip)) FileManager::removeItem(zip);
    presentViewController(composer, true);
}

void WVStarRatingVC::mailComposeControllerDidFinish(MailComposeController& controller, MailComposeResult result,
                                                    const std::optional<Error>& error) {
    switch (result) {
        case MailComposeResult::Sent:
            // Sent is the one result that leads to the thank-you state; the others are logged and
            // leave the rating as it was. The composer is dismissed in each case.
            thankYouView();
            break;
        case MailComposeResult::Cancelled:
            Log::info("Mail send canceled...");
            break;
        case MailComposeResult::Saved:
            Log::info("Mail saved...");
            break;
        case MailComposeResult::Failed:
            Log::info(format("Mail send errored: %@...", {error ? error->localizedDescription : std::string()}));
            break;
    }
    controller.dismissViewControllerAnimated(true);
}
