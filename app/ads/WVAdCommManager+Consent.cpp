// The hub's consent state and form, the networks' start with the consent flag, the tracking pre-prompt's
// decision and the system's tracking request.
#include <charconv>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVPopupBaseView.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "platform/foundation/ClassRegistry.h"

namespace {

// Gates the tracking request and, outside debug mode, the pre-prompt. The version below, 14.0,
// only decides which interface the status is read from, so a system at 14.2 reads its status from
// TrackingManager and yet isn't asked by requestIDFA.
constexpr const char* kTrackingVersion = "14.5";
constexpr const char* kTrackingInterfaceVersion = "14.0";

// The raw number behind needPresentUMP, isInEEA and getConsentStatus. They compare it with
// literals, so a change in the numbering of the platform's enum changes all three answers.
int64_t consentStatus() {
    return static_cast<int64_t>(platform::ConsentInformation::sharedInstance().consentStatus());
}

// Compares part by part as numbers, not as text: "9.3" against "14.5" gives 9 < 14 and so false,
// where a text comparison would place "9" after "1".
bool systemAtLeast(const char* version) {
    return WVAdCommManager::compareVersions(platform::Device::current().systemVersion(), version) >= 0;
}

// Runs later on the main queue, so a caller that reads the stored flag right after grantConsent or
// revokeConsent can still see the old one. getConsentStatus does not read this flag; it asks
// ConsentInformation.
void storeConsent(bool granted) {
    platform::DispatchQueue::main().async([granted] {
        WVAdsLibUserDefault::setConsentStatus(granted);
        // The class is looked up by name first, so an app whose registry lacks it stores the flag
        // and skips the network call.
        if (platform::ClassRegistry::shared().exists("MyTargetPrivacy")) {
            platform::mytarget::MyTargetPrivacy::setUserConsent(granted);
        }
    });
}

}  // namespace

// Returns -1, 0 or 1. Both texts are consumed in step, one dotted part a round, and the first
// unequal pair decides. For "14.5" and "14.10" the first round ties at 14, the second compares 5
// with 10 and returns -1.
int WVAdCommManager::compareVersions(std::string_view a, std::string_view b) {
    // Takes the leading number off the text along with one dot after it. With no number to read,
    // part stays 0 and the text is not shortened by the parse.
    auto next = [](std::string_view& text) {
        int64_t part = 0;
        auto end = std::from_chars(text.data(), text.data() + text.size(), part).ptr;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        if (!text.empty() && text.front() == '.') text.remove_prefix(1);
        return part;
    };
    // Runs until both texts are used up, so the shorter one goes on yielding 0: "14" equals
    // "14.0", and "14.5" is below "14.5.1". The check at the end of the round is needed for
    // termination, since a text starting with a letter would not get shorter.
    while (!a.empty() || !b.empty()) {
        const int64_t x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
        // A part that is no number ends the comparison.
        if ((!a.empty() && (a.front() < '0' || a.front() > '9')) || (!b.empty() && (b.front() < '0' || b.front() > '9'))) {
            break;
        }
    }
    return 0;
}

// ---- Consent ----

void WVAdCommManager::initAdConfig() {
    // The networks start without waiting for this request's completion. The flag read next is
    // whatever status ConsentInformation holds at that moment.
    updateConsentStatus();
    const bool consent = getConsentStatus();
    WVAdsDebugLog("GDPR状态 %d", {static_cast<int64_t>(consent)});
    WVAdsInitManager::initAdsSDKConfig(consent);
}

void WVAdCommManager::updateConsentStatus() {
    startUMPRequest([](const std::optional<platform::Error>& error) {
        if (error) WVAdsDebugLog("%@", {error->localizedDescription});
    });
}

// Shared by the silent update and by showConsentView. An error is logged here and still passed on,
// so the caller decides whether to go on; an empty completion is allowed.
void WVAdCommManager::startUMPRequest(std::function<void(const std::optional<platform::Error>&)> completion) {
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    platform::ConsentInformation::sharedInstance().requestConsentInfoUpdate(
        parameters, [completion = std::move(completion)](const std::optional<platform::Error>& error) {
            if (error) WVAdsDebugLog("Error: %@", {error->localizedDescription});
            if (completion) completion(error);
        });
}

// Reports true when the form was presented and its callback brought no error, false when no form
// is needed, the update failed, or the form failed to load or to show. The steps are chained,
// update first and form second, and each path ends in a single call of done.
void WVAdCommManager::showConsentView(std::function<void(bool shown)> completion) {
    auto done = [completion = std::move(completion)](bool shown) {
        if (completion) completion(shown);
    };
    // Checked against the status known before the update. Statuses 0 and 1 go on to the request;
    // others answer false at once without a network call.
    if (!needPresentUMP()) {
        done(false);
        return;
    }
    startUMPRequest([this, done](const std::optional<platform::Error>& error) {
        if (error) {
            done(false);
            return;
        }
        showUMPConsentView([done](const std::optional<platform::Error>& formError) { done(!formError); });
    });
}

// Loads the form, then presents it. The completion gets an empty error on success, and a failure
// in either step arrives as an error.
void WVAdCommManager::showUMPConsentView(std::function<void(const std::optional<platform::Error>&)> completion) {
    platform::ConsentForm::loadWithCompletionHandler(
        [completion = std::move(completion)](std::shared_ptr<platform::ConsentForm> form,
                                              const std::optional<platform::Error>& loadError) {
            if (loadError || !form) {
                if (loadError) WVAdsDebugLog("Error: %@", {loadError->localizedDescription});
                if (completion) {
                    // A load can end with neither a form nor an error. An error is made up for
                    // that case, because showConsentView reads an empty one as "shown".
                    completion(loadError ? loadError
                                         : std::optional<platform::Error>(platform::Error(
                                               platform::kConsentFormErrorDomain, platform::kConsentFormErrorInternal,
                                               "No consent form")));
                }
                return;
            }
            // The callback captures the form, so the form stays alive at least as long as the
            // callback is held, after the load handler has returned. The controller is looked up
            // now, after the load, because the one on top may have changed meanwhile.
            form->presentFromViewController(topMostController(),
                                            [form, completion](const std::optional<platform::Error>& error) {
                                                if (completion) completion(error);
                                            });
        });
}

// Has an effect in debug mode only; otherwise the stored consent information stays as it is.
void WVAdCommManager::resetUMP() {
    if (getDebugMode()) platform::ConsentInformation::sharedInstance().reset();
}

bool WVAdCommManager::needPresentUMP() {
    const int64_t status = consentStatus();
    return status == 0 || status == 1;
}

bool WVAdCommManager::isInEEA() { return consentStatus() != 2; }

// Exactly the opposite of needPresentUMP for statuses 0 to 3: 2 and 3 give true, 0 and 1 give
// false. This is the flag initAdConfig hands to the networks.
bool WVAdCommManager::getConsentStatus() {
    const int64_t status = consentStatus();
    return status == 2 || status == 3;
}

void WVAdCommManager::grantConsent() { storeConsent(true); }

void WVAdCommManager::revokeConsent() { storeConsent(false); }

// ---- Tracking permission ----

int64_t WVAdCommManager::getATTAuthorizationStatus() {
    if (systemAtLeast(kTrackingInterfaceVersion)) {
        return static_cast<int64_t>(platform::TrackingManager::trackingAuthorizationStatus());
    }
    // Older systems have a plain on/off setting, mapped onto the same numbers. It gives 3 or 2 and
    // never 0, so the status test in isNeedShowATT fails there and requestIDFA does not ask.
    return platform::AdvertisingIdentifierManager::isAdvertisingTrackingEnabled() ? 3 : 2;
}

// Also true when no version was stored yet. showATTWithAppName stores the current version after
// showing a sheet, which limits the pre-prompt to once per app version outside debug mode.
bool WVAdCommManager::ATTShowVersionChanged() {
    const auto stored = WVAdsLibUserDefault::getATTShowVersion();
    return !stored || *stored != platform::Bundle::main()->shortVersion();
}

// Due means the remote switch is 1, the status is 0 and this version has not shown the sheet yet.
bool WVAdCommManager::isNeedShowATT() {
    const bool due = WVRemoteManager::shareRemoteManger().getATTSwitch() == 1 && getATTAuthorizationStatus() == 0 &&
                     ATTShowVersionChanged();
    // Debug mode gives true in both branches, whatever the switch, status or version. Without it
    // the sheet must be due and the system at least 14.5: due on 14.2 gives false.
    return due ? (systemAtLeast(kTrackingVersion) || getDebugMode()) : getDebugMode();
}

// Shows one of two sheets and returns whether it did. The fonts and colors are matched to the
// views by position, so their order is part of the contract with the caller.
bool WVAdCommManager::showATTWithAppName(const std::string& appName, const std::vector<platform::FontPtr>& fonts,
                                         const platform::Color& bgColor, const std::vector<platform::Color>& colors,
                                         const std::string& language,
                                         const std::optional<std::vector<platform::FontPtr>>& attFonts,
                                         const std::optional<std::vector<platform::Color>>& attColors) {
    // The full sheet indexes fonts 0 to 7 and colors 0 to 10 without further checks, so other
    // sizes are refused here. This holds even when the other sheet, which does not use these
    // lists, would be chosen.
    if (appName.empty() || fonts.size() != 8 || colors.size() != 11) return false;
    const std::string version = platform::Bundle::main()->shortVersion();
    const int64_t launches = WVAdsLibUserDefault::getATTLaunchTime();
    const bool show = isNeedShowATT();
    if (show) {
        if (WVRemoteManager::shareRemoteManger().getFirIntegerValue("att_review_forlose_ios") == 1) {
            auto sheet = RBATTGuideView::popView();
            sheet->currentLanguage = language;
            // The guide sheet's lists are optional and may be short: a missing entry becomes a
            // null font or an empty color instead of an index out of range.
            auto font = [&](size_t i) { return attFonts && i < attFonts->size() ? (*attFonts)[i] : nullptr; };
            auto color = [&](size_t i) {
                return attColors && i < attColors->size() ? std::optional<platform::Color>((*attColors)[i])
                                                          : std::nullopt;
            };
            sheet->fontTitle = font(0);
            sheet->fontAttText = font(1);
            sheet->fontAllowBtn = font(2);
            sheet->colorTopBg = color(0);
            sheet->colorTitle = color(1);
            sheet->colorAttText = color(2);
            sheet->colorAllowBtn = color(3);
            sheet->show();
        } else {
            auto sheet = RBReduceInappropriateAdsView::popView();
            sheet->appName = appName;
            sheet->currentLanguage = language;
            sheet->fontTitle = fonts[0];
            sheet->fontAttText = fonts[1];
            sheet->fontAllowTrack = fonts[2];
            sheet->fontNotTrack = fonts[3];
            sheet->fontDes = fonts[4];
            sheet->fontDesBold = fonts[5];
            sheet->fontAllowBtn = fonts[6];
            sheet->fontNotNowBtn = fonts[7];
            sheet->colorTopBg = colors[0];
            sheet->colorTitle = colors[1];
            sheet->colorAttText = colors[2];
            sheet->colorAllowTrack = colors[3];
            sheet->colorNotTrack = colors[4];
            sheet->colorDes = colors[5];
            sheet->colorDesBold = colors[6];
            sheet->colorAllowBtn = colors[7];
            sheet->colorAllowBtnStart = colors[8];
            sheet->colorAllowBtnEnd = colors[9];
            sheet->colorNotNowBtn = colors[10];
            sheet->show();
            sheet->setBackgroundColor(bgColor);
        }
        // Recorded as soon as the sheet is up, without waiting for the user's answer. An empty
        // version is not stored.
        if (!version.empty()) WVAdsLibUserDefault::setATTShowVersion(version);
    }
    // Runs whether or not a sheet was shown. From 0 the count goes to 1 and then stays, so it
    // marks that a first call happened and does not count launches.
    if (launches <= 0) WVAdsLibUserDefault::setATTLaunchTime(launches + 1);
    return show;
}

// The completion receives a status number in each case: the current one when the system is not
// asked, else the user's answer.
void WVAdCommManager::requestIDFA(std::function<void(int64_t status)> completion) {
    auto done = [completion = std::move(completion)](int64_t status) {
        if (completion) completion(status);
    };
    const int64_t status = getATTAuthorizationStatus();
    // Debug mode asks even when the status is already decided; otherwise the remote switch must be
    // 1 and the status 0. A system below 14.5 is not asked in either case.
    const bool asks = getDebugMode() || (WVRemoteManager::shareRemoteManger().getATTSwitch() == 1 && status == 0);
    if (!systemAtLeast(kTrackingVersion) || !asks) {
        done(status);
        return;
    }
    platform::TrackingManager::requestTrackingAuthorization([done](platform::TrackingAuthorizationStatus answer) {
        WVAdsDebugLog("IDFA %@", {platform::AdvertisingIdentifierManager::advertisingIdentifierString()});
        done(static_cast<int64_t>(answer));
    });
}
