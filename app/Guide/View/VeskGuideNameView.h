#pragma once
// The name question: a title, a one-line name input in a large font over a hairline, and a Next button that
// rides above the keyboard. The input (a ScrollableTextField) starts where a centred text would start, so a
// short name looks centred and a name wider than the area starts at its left edge and scrolls with the
// caret. A name holds at most 20 user-perceived characters (a longer text is cut once an input method has
// finished composing); Next is enabled exactly when the text is not empty, spaces counting.
//
// The name is stored as typed by saveData (Next, or the pager's save when the user goes back); the field
// shows the stored name when the page is built. activeInput brings the keyboard up 0.3 s later; the return
// key only closes it.
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/ScrollableTextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
}

class VeskGuideNameView : public platform::View, public VeskGuidePage, public platform::TextFieldDelegate {
public:
    static constexpr int64_t kTextLimitNum = 20;

    VeskGuideNameView();
    ~VeskGuideNameView() override;
    std::string className() const override { return "VeskGuideNameView"; }
    static std::shared_ptr<VeskGuideNameView> make();

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }

    void saveData() override;
    void activeInput() override;
    void nextAction();
    void textChanged(platform::TextField& field);
    void keyboardFrameChange(const platform::Notification& notification);
    bool textFieldShouldReturn(platform::TextField& field) override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Control>& inputBgView() const { return inputBgView_; }
    const std::shared_ptr<ScrollableTextField>& inputTF() const { return inputTF_; }
    const platform::ViewPtr& lineView() const { return lineView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

private:
    void build();
    // Places the input so that the text starts where it would start centred in the area.
    void centerInputForText(const std::string& text);
    void placeNextButton(double bottomInset);

    std::weak_ptr<VeskGuideProtocol> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Control> inputBgView_;
    std::shared_ptr<ScrollableTextField> inputTF_;
    platform::ViewPtr lineView_;
    std::shared_ptr<platform::Button> nextButton_;
};
