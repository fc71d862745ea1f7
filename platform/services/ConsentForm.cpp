#include "platform/services/ConsentForm.h"

#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/Reachability.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

std::mutex presenterMutex;
ConsentForm::Presenter installedPresenter;

ConsentForm::Presenter presenter() {
    std::lock_guard lock(presenterMutex);
    return installedPresenter;
}

}  // namespace

void ConsentForm::setPresenter(Presenter p) {
    std::lock_guard lock(presenterMutex);
    installedPresenter = std::move(p);
}

void ConsentForm::resetForTesting() { setPresenter({}); }

void ConsentForm::loadWithCompletionHandler(LoadCompletion completion) {
    auto script = ConsentInformation::sharedInstance().script();
    bool offline = Reachability::isOffline();
    detail::deliverOnMain(script.latency, [script, offline, completion] {
        std::optional<Error> error = script.formLoadError;
        if (!error && offline) {
            error = Error(kConsentFormErrorDomain, kConsentFormErrorInternal,
                          "The Internet connection appears to be offline.");
        }
        if (!error && ConsentInformation::sharedInstance().formStatus() != ConsentFormStatus::Available) {
            error = Error(kConsentFormErrorDomain, kConsentFormErrorUnavailable, "No form is available.");
        }
        if (!completion) return;
        if (error) {
            completion(nullptr, error);
        } else {
            completion(std::make_shared<ConsentForm>(), std::nullopt);
        }
    });
}

void ConsentForm::presentFromViewController(std::shared_ptr<Object> viewController, DismissCompletion completion) {
    auto self = std::static_pointer_cast<ConsentForm>(shared_from_this());
    auto script = ConsentInformation::sharedInstance().script();
    if (used_ || script.presentError) {
        Error error = used_ ? Error(kConsentFormErrorDomain, kConsentFormErrorAlreadyUsed,
                                    "The form was already presented.")
                            : *script.presentError;
        DispatchQueue::main().async([completion, error] {
            if (completion) completion(error);
        });
        return;
    }
    used_ = true;
    presented_ = true;
    auto answer = [self, completion](ConsentChoice choice) {
        if (!self->presented_) return;
        self->presented_ = false;
        ConsentInformation::sharedInstance().applyChoice(choice);
        if (completion) completion(std::nullopt);
    };
    if (auto show = presenter()) {
        show(viewController, [answer](ConsentChoice choice) { DispatchQueue::main().async([answer, choice] { answer(choice); }); });
    } else {
        detail::deliverOnMain(script.latency, [answer, choice = script.choice] { answer(choice); });
    }
}

}  // namespace platform
