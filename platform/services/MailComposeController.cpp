#include "platform/services/MailComposeController.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"


namespace platform {

namespace {

constexpr size_t kEncodedWordBytes = 45;  // 60 Base64 characters: each encoded word stays under 76

std::atomic<bool> classAvailable{true};
std::atomic<bool> canSend{true};

struct MailLog {
    std::mutex mutex;
    std::vector<RecordedMail> mails;
};

MailLog& mailLog() {
    static auto* l = new MailLog;
    return *l;
}

// A header value on one line: line breaks (and other controls) become spaces.
std::string headerText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return out;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// RFC 2047 encoded words for text beyond ASCII, cut between UTF-8 characters.
std::string encodedHeader(std::string_view raw) {
    std::string text = headerText(raw);
    if (isAscii(text)) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = std::min(text.size(), i + kEncodedWordBytes);
        while (end < text.size() && end > i && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64::encode(std::string_view(text).substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

// A file name inside a quoted header parameter.
std::string quotedName(std::string_view name) {
    std::string out = headerText(name);
    for (char& c : out) {
        if (c == '"' || c == '\\') c = '_';
    }
    return out;
}

std::string addressList(const std::vector<std::string>& addresses) {
    std::string out;
    for (auto& a : addresses) {
        if (!out.empty()) out += ", ";
        out += headerText(a);
    }
    return out;
}

std::string rfc5322Date(Date date) {
    auto seconds = static_cast<std::time_t>(date.secondsSince1970);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string base64Body(const Data& data) {
    return Base64::encode(data, Base64::Lines::Length64) + "\r\n";
}

// Percent-encodes one part of a mailto address: the query set without the characters that separate parts.
std::string mailtoPart(std::string_view part) {
    std::string out;
    for (char c : text::percentEncodeQuery(part)) {
        switch (c) {
            case '&': out += "%26"; break;
            case '=': out += "%3D"; break;
            case '+': out += "%2B"; break;
            case '?': out += "%3F"; break;
            default: out += c;
        }
    }
    return out;
}

// Writes the mail to tmp/mail-<n>.eml (the next free n); the path, or empty on failure.
std::string writeEml(const std::string& text) {
    std::string folder = Sandbox::current()->tmpPath();
    if (!FileManager::createDirectory(folder)) return "";
    std::lock_guard lock(mailLog().mutex);
    for (int n = 1; n < 1000000; ++n) {
        std::string path = folder + "/mail-" + std::to_string(n) + ".eml";
        if (FileManager::exists(path)) continue;
        return FileManager::writeText(path, text) ? path : "";
    }
    return "";
}


constexpr double kComposeRowHeight = 44;
constexpr double kComposeMargin = 16;

// The compose screen: one labelled row per field that has something to show, the attachments' names, then
// the body, under the bar of Cancel, Save Draft and Send.
class MailComposeScreen : public ViewController {
public:
    void viewDidLoad() override {
        setEdgesForExtendedLayout(0);
        view()->setBackgroundColor(Color::whiteColor());
        view()->setAccessibilityIdentifier("mail.compose");
        bar_ = std::make_shared<Toolbar>();
        bar_->setAccessibilityIdentifier("mail.compose.bar");
        view()->addSubview(bar_);
        auto end = [this](MailComposeResult result) {
            return [this, result](BarButtonItem&) {
                if (auto c = composer()) c->finishWithResult(result);
            };
        };
        cancel_ = std::make_shared<BarButtonItem>(BarButtonSystemItem::Cancel, end(MailComposeResult::Cancelled));
        save_ = std::make_shared<BarButtonItem>("Save Draft", BarButtonItemStyle::Plain, end(MailComposeResult::Saved));
        send_ = std::make_shared<BarButtonItem>("Send", BarButtonItemStyle::Done, end(MailComposeResult::Sent));
        for (const char* id : {"mail.compose.to", "mail.compose.cc", "mail.compose.bcc", "mail.compose.subject",
                               "mail.compose.attachments"}) {
            auto row = std::make_shared<Label>();
            row->setAccessibilityIdentifier(id);
            row->setFont(Font::systemFontOfSize(15));
            row->setNumberOfLines(0);
            view()->addSubview(row);
            rows_.push_back(row);
        }
        body_ = std::make_shared<TextView>();
        body_->setAccessibilityIdentifier("mail.compose.body");
        body_->setEditable(false);
        body_->setFont(Font::systemFontOfSize(15));
        view()->addSubview(body_);
        refresh();
    }

    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        refresh();
    }

    void viewDidLayoutSubviews() override {
        if (!bar_) return;
        double width = view()->bounds().width(), y = Toolbar::kHeight;
        bar_->setFrame({{0, 0}, {width, Toolbar::kHeight}});
        for (auto& row : rows_) {
            if (row->isHidden()) continue;
            double height = std::max(kComposeRowHeight, row->sizeThatFits({width - 2 * kComposeMargin, 0}).height + 24);
            row->setFrame({{kComposeMargin, y}, {width - 2 * kComposeMargin, height}});
            y += height;
        }
        body_->setFrame(
            {{kComposeMargin, y}, {width - 2 * kComposeMargin, std::max(0.0, view()->bounds().height() - y)}});
    }

private:
    std::shared_ptr<MailComposeController> composer() const {
        return std::dynamic_pointer_cast<MailComposeController>(parentViewController());
    }

    // Shows what the app filled in (it may fill in after the screen has loaded, before it appears).
    void refresh() {
        auto c = composer();
        if (!c || !bar_) return;
        setTitle(c->subject().empty() ? MailComposeController::kUntitled : c->subject());
        std::vector<std::string> names;
        for (auto& a : c->attachments()) names.push_back(a.fileName);
        const std::pair<const char*, std::string> texts[] = {
            {"To: ", text::join(c->toRecipients(), ", ")},   {"Cc: ", text::join(c->ccRecipients(), ", ")},
            {"Bcc: ", text::join(c->bccRecipients(), ", ")}, {"Subject: ", c->subject()},
            {"Attachments: ", text::join(names, "\n")},
        };
        for (size_t i = 0; i < rows_.size(); ++i) {
            auto& [label, text] = texts[i];
            bool always = i == 0 || i == 3;  // To and Subject show even when empty
            rows_[i]->setHidden(text.empty() && !always);
            rows_[i]->setText(label + text);
        }
        body_->setText(c->messageBody());
        bool anyone = !c->toRecipients().empty() || !c->ccRecipients().empty() || !c->bccRecipients().empty();
        send_->setEnabled(anyone);
        bar_->setItems({cancel_, BarButtonItem::flexibleSpace(), save_, send_});
        view()->setNeedsLayout();
    }

    std::shared_ptr<Toolbar> bar_;
    BarButtonItemPtr cancel_, save_, send_;
    std::vector<std::shared_ptr<Label>> rows_;
    std::shared_ptr<TextView> body_;
};

}  // namespace

MailComposeController::MailComposeController() : NavigationController(std::make_shared<MailComposeScreen>()) {}

bool MailComposeController::isClassAvailable() { return classAvailable; }

bool MailComposeController::canSendMail() { return classAvailable && canSend; }

void MailComposeController::setClassAvailable(bool available) { classAvailable = available; }

void MailComposeController::setCanSendMail(bool value) { canSend = value; }

std::string MailComposeController::emlText() const {
    std::string boundary = "vesk-mail-" + identityKey();
    std::string out;
    out += "Date: " + rfc5322Date(Clock::now()) + "\r\n";
    out += "Subject: " + encodedHeader(subject_) + "\r\n";
    if (!to_.empty()) out += "To: " + addressList(to_) + "\r\n";
    if (!cc_.empty()) out += "Cc: " + addressList(cc_) + "\r\n";
    if (!bcc_.empty()) out += "Bcc: " + addressList(bcc_) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    std::string bodyPart = std::string("Content-Type: text/") + (html_ ? "html" : "plain") +
                           "; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                           base64Body(Data::fromString(body_));
    if (attachments_.empty()) return out + bodyPart;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + bodyPart;
    for (auto& a : attachments_) {
        std::string type = a.mimeType.empty() ? "application/octet-stream" : headerText(a.mimeType);
        std::string name = quotedName(a.fileName);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Body(a.data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

std::string MailComposeController::mailtoURL(const std::string& recipient, const std::string& subject,
                                             const std::string& body) {
    return "mailto:" + mailtoPart(recipient) + "?subject=" + mailtoPart(subject) + "&body=" + mailtoPart(body);
}

void MailComposeController::finishWithResult(MailComposeResult result, std::optional<Error> error) {
    if (finished_) return;
    finished_ = true;
    RecordedMail record{result, "", subject_, to_, body_, {}};
    for (auto& a : attachments_) record.attachmentNames.push_back(a.fileName);
    if (result == MailComposeResult::Sent || result == MailComposeResult::Saved) {
        record.emlPath = writeEml(emlText());
        if (record.emlPath.empty()) {
            bool sent = result == MailComposeResult::Sent;
            error = Error(MFMailComposeErrorDomain, sent ? MFMailComposeErrorCodeSendFailed : MFMailComposeErrorCodeSaveFailed,
                          sent ? "The mail could not be sent" : "The mail could not be saved");
            result = record.result = MailComposeResult::Failed;
        }
    }
    if (result == MailComposeResult::Failed && !error) {
        error = Error(MFMailComposeErrorDomain, MFMailComposeErrorCodeSendFailed, "The mail could not be sent");
    }
    {
        std::lock_guard lock(mailLog().mutex);
        mailLog().mails.push_back(record);
    }
    if (auto d = delegate_.lock()) d->mailComposeControllerDidFinish(*this, result, error);
}

std::vector<RecordedMail> MailComposeController::recordedMails() {
    std::lock_guard lock(mailLog().mutex);
    return mailLog().mails;
}

void MailComposeController::resetForTesting() {
    classAvailable = true;
    canSend = true;
    std::lock_guard lock(mailLog().mutex);
    mailLog().mails.clear();
}

}  // namespace platform
