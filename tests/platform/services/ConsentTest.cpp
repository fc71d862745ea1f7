#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/UserDefaults.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/Reachability.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

class ConsentTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        UserDefaults::resetStandardForTesting((sandbox.path() / "Library" / "Preferences").string());
        ConsentInformation::resetForTesting();
        Reachability::resetForTesting();
    }
    void TearDown() override {
        ConsentInformation::resetForTesting();
        Reachability::resetForTesting();
        MainLoopFixture::TearDown();
    }

    std::optional<Error> update(bool underAge = false) {
        std::optional<std::optional<Error>> answer;
        info().requestConsentInfoUpdate({underAge}, [&](const std::optional<Error>& e) { answer = e; });
        EXPECT_FALSE(answer) << "answers come later, on the main queue";
        drain();
        EXPECT_TRUE(answer);
        return answer.value_or(std::nullopt);
    }
    // Loads and presents the form; the error of the load, or of the dismissal.
    std::optional<Error> showForm() {
        std::shared_ptr<ConsentForm> form;
        std::optional<Error> error;
        bool loaded = false;
        ConsentForm::loadWithCompletionHandler([&](std::shared_ptr<ConsentForm> f, const std::optional<Error>& e) {
            form = std::move(f);
            error = e;
            loaded = true;
        });
        drain();
        EXPECT_TRUE(loaded);
        if (!form) return error;
        bool dismissed = false;
        form->presentFromViewController(nullptr, [&](const std::optional<Error>& e) {
            error = e;
            dismissed = true;
        });
        drain();
        EXPECT_TRUE(dismissed);
        return error;
    }

    static ConsentInformation& info() { return ConsentInformation::sharedInstance(); }

    testsupport::CurrentSandbox sandbox;
};

TEST_F(ConsentTest, ARegionWithoutConsentNeedsNoForm) {
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(info().canRequestAds());
    EXPECT_FALSE(update());
    EXPECT_EQ(info().consentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(info().formStatus(), ConsentFormStatus::Unavailable);
    EXPECT_TRUE(info().canRequestAds());
    auto error = showForm();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(kConsentFormErrorDomain, kConsentFormErrorUnavailable));
}

TEST_F(ConsentTest, TheUsersChoiceInTheFormObtainsConsentAndLastsBetweenLaunches) {
    info().setScript({.consentRequired = true, .choice = ConsentChoice::DoNotConsent});
    EXPECT_FALSE(update(false));
    ASSERT_EQ(info().updateCalls().size(), 1u);
    EXPECT_FALSE(info().updateCalls()[0].tagForUnderAgeOfConsent);
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Required);
    EXPECT_EQ(info().formStatus(), ConsentFormStatus::Available);

    EXPECT_FALSE(showForm());
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(info().lastChoice(), ConsentChoice::DoNotConsent);

    // The next launch: the stored status is read again, and an update keeps the choice.
    ConsentInformation::resetForTesting();
    info().setScript({.consentRequired = true});
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Obtained);
    update();
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Obtained);

    info().reset();
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentTest, ClosingTheFormWithoutAChoiceLeavesConsentRequired) {
    info().setScript({.consentRequired = true, .choice = ConsentChoice::Dismiss});
    update();
    EXPECT_FALSE(showForm());
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentTest, AnInstalledFormScreenDecides) {
    info().setScript({.consentRequired = true, .choice = ConsentChoice::Dismiss});
    update();
    std::function<void(ConsentChoice)> answer;
    ConsentForm::setPresenter([&](const std::shared_ptr<Object>&, std::function<void(ConsentChoice)> a) { answer = a; });
    std::shared_ptr<ConsentForm> form;
    ConsentForm::loadWithCompletionHandler([&](auto f, const auto&) { form = f; });
    drain();
    ASSERT_TRUE(form);
    bool dismissed = false;
    form->presentFromViewController(nullptr, [&](const std::optional<Error>&) { dismissed = true; });
    drain();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(form->isPresented());
    EXPECT_FALSE(dismissed);
    answer(ConsentChoice::Consent);
    drain();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Obtained);

    std::optional<Error> again;
    form->presentFromViewController(nullptr, [&](const std::optional<Error>& e) { again = e; });
    drain();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->is(kConsentFormErrorDomain, kConsentFormErrorAlreadyUsed));
}

TEST_F(ConsentTest, FailuresAreReportedAndChangeNothing) {
    info().setScript({.consentRequired = true,
                      .updateError = Error(kConsentRequestErrorDomain, kConsentRequestErrorInternal, "scripted")});
    auto error = update();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription, "scripted");
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Unknown);

    info().setScript({.consentRequired = true});
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    error = update();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(kConsentRequestErrorDomain, kConsentRequestErrorNetwork));
    Reachability::setNetworkStatus(ReachabilityStatus::ReachableViaWiFi);
    update();

    info().setScript({.consentRequired = true, .presentError = Error(kConsentFormErrorDomain, kConsentFormErrorInternal, "no")});
    error = showForm();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription, "no");
    EXPECT_EQ(info().consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentTest, AnswersWaitForTheScriptedLatency) {
    info().setScript({.consentRequired = true, .latency = 1.5});
    bool answered = false;
    info().requestConsentInfoUpdate({}, [&](const std::optional<Error>&) { answered = true; });
    advance(1.4);
    EXPECT_FALSE(answered);
    advance(0.1);
    EXPECT_TRUE(answered);
}

}  // namespace
