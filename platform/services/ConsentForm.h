#pragma once
// ConsentForm: the consent form of the User Messaging Platform stand-in. load() gives a form while consent is
// required (else an Unavailable error); present() shows it once and reports its dismissal.
//
// The form's screen is installed with setPresenter() by the layer that draws it; it gets the presenting
// controller and calls answer() with the user's choice. Without a screen the script's choice is taken after
// its latency. Consent and DoNotConsent make the status Obtained; Dismiss leaves it as it was. Answers come
// on the main queue.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/Error.h"

namespace platform {

class ConsentForm : public Object {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<ConsentForm>, const std::optional<Error>&)>;
    using DismissCompletion = std::function<void(const std::optional<Error>&)>;
    using Presenter =
        std::function<void(const std::shared_ptr<Object>& viewController, std::function<void(ConsentChoice)> answer)>;

    // loadWithCompletionHandler:
    static void loadWithCompletionHandler(LoadCompletion completion);
    // presentFromViewController:completionHandler: — a second presentation fails with AlreadyUsed.
    void presentFromViewController(std::shared_ptr<Object> viewController, DismissCompletion completion);
    bool isPresented() const { return presented_; }

    static void setPresenter(Presenter presenter);
    static void resetForTesting();

    std::string className() const override { return "UMPConsentForm"; }

private:
    bool used_ = false;
    bool presented_ = false;
};

}  // namespace platform
