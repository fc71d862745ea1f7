#pragma once
// VeskSaveNewWorkoutController: the card over a dimmed backdrop that turns a finished workout into a new
// custom plan. The name field starts on the first free "<workout name> N" and takes names under
// VeskWorkoutNameRules; a name a custom plan already has keeps the card with a short notice. Confirm
// dismisses the card, then stores the plan (the workout's exercises and sets, its supersets under fresh ids),
// re-sorts the custom plans, posts "kWorkoutEdited" and runs saveBlock; a plan the store refuses posts
// nothing and runs nothing. The card rides centred above the keyboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class VeskSaveNewWorkoutController : public VeskCustomPresentBaseViewController,
                                     public platform::TextFieldDelegate {
public:
    VeskSaveNewWorkoutController() = default;
    ~VeskSaveNewWorkoutController() override;
    std::string className() const override { return "VeskSaveNewWorkoutController"; }

    // Presents the card for the record over the screen; onSaved runs after a stored plan.
    static std::shared_ptr<VeskSaveNewWorkoutController> presentOver(platform::ViewController& from,
                                                                     const VeskWorkoutRecordModel& record,
                                                                     std::function<void()> onSaved);

    // Set by the opener before presenting.
    VeskWorkoutRecordModel workoutRecord;
    std::function<void()> saveBlock;

    // The first "<showName> N" from 1 up that no custom plan shows.
    static std::string getWorkoutDefaultName(const VeskWorkoutRecordModel& record);
    // The plan of the record's not-deleted exercises and sets under this name, stamped with now (ms).
    static std::shared_ptr<VeskWorkoutModel> newWorkoutModel(const VeskWorkoutRecordModel& record,
                                                             const std::string& name, int64_t now);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void editChanged();
    void sureAction();
    void cancelAction();
    void bgClickAction();
    void beginEdit();
    void keyboadWillShow(const platform::Notification& n);
    void keyboardWillHide(const platform::Notification& n);

    const std::shared_ptr<platform::TextField>& inputTF() const { return inputTF_; }
    const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return cancelBtn_; }
    const platform::ViewPtr& contentView() const { return contentView_; }

private:
    void setContentUI();
    // The card centred on the screen, or with its top at `top`.
    void placeCard(std::optional<double> top);
    // Stores the plan; false (logged, nothing posted) when the store refuses it.
    static bool saveNewWorkout(const VeskWorkoutRecordModel& record, const std::string& name);

    std::shared_ptr<platform::Control> bgView_, editImageBgView_;
    platform::ViewPtr contentView_, inputBgView_;
    std::shared_ptr<platform::Label> titleLabel_, messageLabel_;
    std::shared_ptr<platform::TextField> inputTF_;
    std::shared_ptr<platform::ImageView> editImageView_;
    std::shared_ptr<platform::Button> cancelBtn_, sureBtn_;
    std::vector<platform::NotificationToken> observers_;
};
