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

}  // namespace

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
