#pragma once
// The stand-in of a question page whose own page is not built yet: the question's title and a Next button
// that goes on through the delegate. It stores nothing. Its views carry "guide.interim.<type>.title" and
// "guide.interim.<type>.next".
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskGuideInterimPageView : public platform::View, public VeskGuidePage {
public:
    VeskGuideInterimPageView(int64_t type, const std::string& titleKey);
    std::string className() const override { return "VeskGuideInterimPageView"; }

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }
    void nextAction();

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

private:
    std::weak_ptr<VeskGuideProtocol> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> nextButton_;
};
