/*
 * Drives a mail composer through its possible endings and checks what the delegate hears, what is
 * recorded and what is written to disk. The fixture fills one composer with a subject, a
 * recipient, a body and an attachment, and each test then ends it with finishWithResult or reads
 * its text through emlText. Recorded mails and the availability switches are static state shared
 * by all composers, so they are reset before use. The remaining tests cover the mailto address and
 * the conditions for being able to send, which need no composer.
 */
#include "platform/services/MailComposeController.h"

#include <gtest/gtest.h>

#include "platform/foundation/Base64.h"
#include "platform/foundation/FileManager.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

struct Delegate : MailComposeControllerDelegate {
    // Counting the calls shows a second ending that repeats the same result, which the stored
    // result alone would hide.
    int calls = 0;
    MailComposeResult result = MailComposeResult::Cancelled;
    std::optional<Error> error;
    void mailComposeControllerDidFinish(MailComposeController&, MailComposeResult r,
                                        const std::optional<Error>& e) override {
        ++calls;
        result = r;
        error = e;
    }
};

class MailTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // Resetting before the composer is made clears mails recorded by earlier tests, so a test
        // that ends one mail can expect exactly one record.
        MailComposeController::resetForTesting();
        mail = MailComposeController::make();
        mail->setSubject("iOS-Feedback");
        mail->setToRecipients({"help@example.com"});
        mail->setMessageBody("Great app\n\n----\nApp Name:Vesk", false);
        // The type is left empty on purpose: the written part must then fall back to
        // application/octet-stream, as the sending test checks.
        mail->addAttachmentData(Data::fromString("PK-zip-bytes"), "", "lopZipFile.zip");
        mail->setMailComposeDelegate(delegate);
    }

    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    MailComposeController::Ptr mail;
    testsupport::CurrentSandbox sandbox;
};

TEST_F(MailTest, ASentMailIsWrittenAsAnEmlWithItsPartsAndRecorded) {
    mail->finishWithResult(MailComposeResult::Sent);
    ASSERT_EQ(delegate->calls, 1);
    EXPECT_EQ(delegate->result, MailComposeResult::Sent);
    EXPECT_FALSE(delegate->error);

    auto mails = MailComposeController::recordedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].emlPath, sandbox.sandbox().tmpPath() + "/mail-1.eml");
    auto eml = FileManager::readText(mails[0].emlPath);
    ASSERT_TRUE(eml);
    EXPECT_NE(eml->find("Subject: iOS-Feedback\r\n"), std::string::npos);
    EXPECT_NE(eml->find("To: help@example.com\r\n"), std::string::npos);
    EXPECT_NE(eml->find("Content-Type: text/plain; charset=utf-8"), std::string::npos);
    // Body and attachment are looked for in Base64 form. The 29 bytes of the body become 40
    // characters, below MIME's limit of 76 per line, so the text can be found in one piece.
    EXPECT_NE(eml->find(Base64::encode(std::string_view("Great app\n\n----\nApp Name:Vesk"))), std::string::npos);
    EXPECT_NE(eml->find("Content-Type: application/octet-stream; name=\"lopZipFile.zip\""), std::string::npos);
    EXPECT_NE(eml->find("filename=\"lopZipFile.zip\""), std::string::npos);
    EXPECT_NE(eml->find(Base64::encode(std::string_view("PK-zip-bytes"))), std::string::npos);

    mail->finishWithResult(MailComposeResult::Cancelled);  // a composer ends once
    EXPECT_EQ(delegate->calls, 1);
}

struct ResultCase {
    MailComposeResult result;
    // True when the record must carry a file path. Cancelled and failed mails are recorded too,
    // but with an empty path.
    bool writesFile;
    bool hasError;
};

class MailResultTest : public MailTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MailResultTest, EachEndIsToldAndOnlySentAndSavedMailsAreWritten) {
    mail->finishWithResult(GetParam().result);
    EXPECT_EQ(delegate->result, GetParam().result);
    EXPECT_EQ(delegate->error.has_value(), GetParam().hasError);
    auto mails = MailComposeController::recordedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(!mails[0].emlPath.empty(), GetParam().writesFile);
}

INSTANTIATE_TEST_SUITE_P(Results, MailResultTest,
                         ::testing::Values(ResultCase{MailComposeResult::Sent, true, false},
                                           ResultCase{MailComposeResult::Saved, true, false},
                                           ResultCase{MailComposeResult::Cancelled, false, false},
                                           ResultCase{MailComposeResult::Failed, false, true}));

TEST_F(MailTest, AMailThatCannotBeWrittenFailsWithTheSendError) {
    // The folder must be gone before a file can take its name. With a file in its place no mail
    // can be created beneath it, so a requested Sent turns into Failed with an error.
    ASSERT_TRUE(FileManager::removeItem(sandbox.sandbox().tmpPath()));
    ASSERT_TRUE(FileManager::writeText(sandbox.sandbox().tmpPath(), "a file where the folder should be"));
    mail->finishWithResult(MailComposeResult::Sent);
    EXPECT_EQ(delegate->result, MailComposeResult::Failed);
    ASSERT_TRUE(delegate->error);
    EXPECT_TRUE(delegate->error->is(MFMailComposeErrorDomain, MFMailComposeErrorCodeSendFailed));
}

TEST_F(MailTest, HeaderTextsCannotAddHeadersAndNonAsciiSubjectsAreEncoded) {
    mail->setSubject("Hi\r\nBcc: everyone@example.com");
    mail->setToRecipients({"a@example.com\nX-Evil: 1"});
    std::string eml = mail->emlText();
    // The injected words may stay as text; what must not appear is a line break in front of them,
    // since that would start a new header. Carriage return and line feed each become a space,
    // hence the two spaces in "Hi  Bcc".
    EXPECT_EQ(eml.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(eml.find("\nX-Evil"), std::string::npos);
    EXPECT_NE(eml.find("Subject: Hi  Bcc: everyone@example.com\r\n"), std::string::npos);

    mail->setSubject("Ünïcode");
    // Header text outside ASCII is written as a MIME encoded word: the charset, B for Base64, then
    // the encoded UTF-8 bytes.
    EXPECT_NE(mail->emlText().find("Subject: =?UTF-8?B?" + Base64::encode(std::string_view("Ünïcode")) + "?="),
              std::string::npos);
}

TEST(MailtoURL, EachPartIsEncodedSoItsSeparatorsStayText) {
    // Within the parts, & becomes %26, = becomes %3D and + becomes %2B, so they cannot be taken
    // for the separators of the address. A space is %20, not +, and the @ of the recipient stays
    // as it is.
    EXPECT_EQ(MailComposeController::mailtoURL("help@example.com", "iOS-Vesk & more", "a=b+c?\n#1 ok"),
              "mailto:help@example.com?subject=iOS-Vesk%20%26%20more&body=a%3Db%2Bc%3F%0A%231%20ok");
}

TEST(MailComposerAvailability, NoMailWithoutTheClassOrAnAccount) {
    MailComposeController::resetForTesting();
    EXPECT_TRUE(MailComposeController::canSendMail());
    MailComposeController::setCanSendMail(false);
    EXPECT_FALSE(MailComposeController::canSendMail());
    // The account is switched back on first, so the refusal below can come only from the missing
    // class.
    MailComposeController::setCanSendMail(true);
    MailComposeController::setClassAvailable(false);
    EXPECT_FALSE(MailComposeController::isClassAvailable());
    EXPECT_FALSE(MailComposeController::canSendMail());
    MailComposeController::resetForTesting();
}

}  // namespace
