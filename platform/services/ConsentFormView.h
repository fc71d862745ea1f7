#pragma once
// ConsentFormView: the consent form's screen on the desktop, shown over the app in a window of its own: the
// service's text about personalised ads with "Consent" and "Do not consent", and a close button that leaves
// the choice open. install() makes it ConsentForm's screen; a choice takes the form away and answers it.
// Main thread only.
#include <functional>
#include <memory>

#include "platform/services/ConsentInformation.h"
#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;

class ConsentFormView : public View {
public:
    ConsentFormView(const Rect& frame, std::function<void(ConsentChoice)> answer);
    std::string className() const override { return "ConsentFormView"; }

    static void install();
    static std::shared_ptr<ConsentFormView> present(std::function<void(ConsentChoice)> answer);

    // Takes the form away and answers with the choice (once).
    void choose(ConsentChoice choice);

    void layoutSubviews() override;

private:
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> message_;
    std::shared_ptr<Button> consent_;
    std::shared_ptr<Button> doNotConsent_;
    std::shared_ptr<Button> close_;
    std::function<void(ConsentChoice)> answer_;
};

}  // namespace platform
