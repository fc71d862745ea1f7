#pragma once
// VeskWorkoutNameInputController: the sheet in which a custom plan is renamed, a name field with its length
// counter over cancel and save, sliding up over a dimmed backdrop with the keyboard open at once. The name
// is typed under VeskWorkoutNameRules; save refuses a name a stored custom plan already has (the plan being
// renamed among them) with a short notice and stays open. Once the sheet has gone, saveNameBlock hears an
// accepted name that differs from the opening one (exactly as typed), disappearBlock a close by cancel or
// the backdrop; an accepted unchanged name tells neither.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class VeskWorkoutNameInputController : public VeskCustomPresentBaseViewController,
                                       public platform::TextFieldDelegate {
public:
    static constexpr double kSheetHeight = 124;
    static constexpr double kKeyboardDistance = 72;

    std::string className() const override { return "VeskWorkoutNameInputController"; }

    // Set by the opener before presenting.
    std::string workoutName;
    std::function<void(const std::string&)> saveNameBlock;
    std::function<void()> disappearBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // After every change of the field's text.
    void textChanged();

    void saveAction();
    void cancelAction();
    void bgClicked();

    const std::shared_ptr<platform::TextField>& inputTF() const { return inputTF_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const platform::ViewPtr& contentView() const { return contentView_; }

private:
    void setContentUI();
    void placeSheet(bool shown);
    void closeWithoutSaving();

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_, inputBgView_, lineView_;
    std::shared_ptr<platform::TextField> inputTF_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Button> cancelButton_, saveButton_;
};
