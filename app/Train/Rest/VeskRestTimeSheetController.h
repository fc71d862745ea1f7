#pragma once
// VeskRestTimeSheetController: what the two rest-time sheets share. The black backdrop and the white content
// fading in and out, the row of the overall rest setting, Cancel and Save, the keyboard moving the content
// (with the keyboard-avoidance manager and its toolbar off while the sheet shows), and saving.
//
// Save and a tap on the backdrop end editing (so the fields are normalised) and dismiss the sheet; once it
// is gone the sheet stores what changed (store) and posts "kExerciseRestTimeChanged". Only Save sends the
// save event. Cancel dismisses and stores nothing. While the sheet is open nothing is written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Train/Rest/VeskExerciseRestTimeSettingItemView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

struct VeskKeyboardChange;

class VeskRestTimeSheetController : public VeskCustomPresentBaseViewController {
public:
    static constexpr const char* kExerciseRestTimeChanged = "kExerciseRestTimeChanged";

    ~VeskRestTimeSheetController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // Fills the rows from the store (when the view loads).
    virtual void dealData();
    void saveAction();
    void bgClicked();
    void cancelAction();
    // Dismisses, then stores and posts.
    void save();

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<VeskExerciseRestTimeSettingItemView>& globalItemView() const { return globalItemView_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }

protected:
    // Builds contentView_'s subviews and places it; the base made the backdrop, the content and the rows' views.
    virtual void setContentUI() = 0;
    // The save event, before anything is stored.
    virtual void trackSave() = 0;
    // After the dismissal: the overall switch and seconds, each only when it changed.
    virtual void store();
    virtual void keyboadWillShow(const VeskKeyboardChange& change) = 0;
    virtual void keyboardWillHide() = 0;

    // Cancel and Save: upper-cased texts of "action_cancel" and "save", the title font shrinking to fit.
    void makeButtons(double titleSize, double cornerRadius);
    // The "1"/"0" text of a switch state.
    static const char* flag(bool on) { return on ? "1" : "0"; }

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<VeskExerciseRestTimeSettingItemView> globalItemView_;
    std::shared_ptr<platform::Button> cancelButton_, saveButton_;

private:
    void observeKeyboard();
    void stopObservingKeyboard();

    std::vector<platform::NotificationToken> keyboardObservers_;
    bool keyboardManagerWasEnabled_ = true;
    bool keyboardToolbarWasEnabled_ = true;
    bool changedKeyboardManager_ = false;
};
