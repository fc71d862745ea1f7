#pragma once
// The age question: the question with the stored name in it, a centred number input over a hairline (the
// number pad with a done bar above it), and a Next button that follows the keyboard.
//
// Typing is filtered (a deletion always passes; a replacement must hold a decimal digit and no letter or
// mark) and kept between 1 and 99 while typing: 100 or more reads 99, 0 or less reads 1, leading zeros
// stay. A text that is no whole number (a pasted "1-2") enables Next but stores nothing. The age is stored
// by saveData (Next, or the pager's save when the user goes back); Next also sends the age's band.
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
class MakerConstraint;
}  // namespace platform

class VeskGuideAgeView : public platform::View, public VeskGuidePage, public platform::TextFieldDelegate {
public:
    static constexpr int64_t kMinAge = 1;
    static constexpr int64_t kMaxAge = 99;

    // The band an age is reported under: "child" to 17, "teen" to 25, "adult" to 40, "middle" to 60, then
    // "elder"; the empty text for 0 or less.
    static std::string ageBand(int64_t age);
    // Whether a replacement may go in: a deletion, or a text with a decimal digit and no letter or mark.
    static bool acceptsReplacement(const std::string& replacement);

    VeskGuideAgeView();
    ~VeskGuideAgeView() override;
    std::string className() const override { return "VeskGuideAgeView"; }
    static std::shared_ptr<VeskGuideAgeView> make();

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }

    void saveData() override;
    void activeInput() override;
    void nextAction();
    void textChanged(platform::TextField& field);
    void keyboardFrameChange(const platform::Notification& notification);
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::TextField>& inputTF() const { return inputTF_; }
    const platform::ViewPtr& lineView() const { return lineView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

private:
    void build();
    void moveNextButtonBottom(double bottom);

    std::weak_ptr<VeskGuideProtocol> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::TextField> inputTF_;
    platform::ViewPtr lineView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::MakerConstraint> nextBottom_;
};
