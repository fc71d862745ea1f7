// The consent and tracking-permission steps of the training tab. They ask the consent service and the
// tracking permission of the platform directly; the ad layer's manager takes them over once it is there.
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"

void VeskWorkoutListViewController::showGDPRIfNeed() {
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    auto noFormShown = [weak] {
        platform::DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock()) screen->showATT();
        });
    };
    platform::ConsentInformation::sharedInstance().requestConsentInfoUpdate(
        {}, [weak, noFormShown](const std::optional<platform::Error>& error) {
            auto& info = platform::ConsentInformation::sharedInstance();
            if (error || info.consentStatus() != platform::ConsentStatus::Required ||
                info.formStatus() != platform::ConsentFormStatus::Available) {
                noFormShown();
                return;
            }
            platform::ConsentForm::loadWithCompletionHandler(
                [weak, noFormShown](std::shared_ptr<platform::ConsentForm> form,
                                    const std::optional<platform::Error>& loadError) {
                    auto screen = weak.lock();
                    if (!screen) return;
                    if (!form || loadError) {
                        noFormShown();
                        return;
                    }
                    form->presentFromViewController(screen, [form, noFormShown](const std::optional<platform::Error>& e) {
                        // A form that could not be shown asks nothing: the tracking step follows.
                        if (e) noFormShown();
                    });
                });
        });
}

void VeskWorkoutListViewController::showATT() {
    if (isATTShowed_) return;
    const bool due = VeskDataManager::sharedInstance().newFirstLaunch() ||
                     platform::UserDefaults::standardUserDefaults().integerForKey(AppDelegate::kLaunchTimeKey) > 0;
    if (!due) return;
    // The system asks once; a decided permission shows nothing.
    if (platform::TrackingManager::trackingAuthorizationStatus() != platform::TrackingAuthorizationStatus::NotDetermined) {
        return;
    }
    isATTShowed_ = true;
    platform::TrackingManager::requestTrackingAuthorization([](platform::TrackingAuthorizationStatus) {});
}
