#pragma once
// VeskWorkoutActionSetItemView: one set of an exercise card, drawn as a 58-point row: the done check box, the
// set number, the fields of the exercise's set type (weight and repetitions, weight and time, repetitions
// only, time only) each with its unit, and a small effort badge. It edits the set it is given in place, shows
// whether the set is done, not done or missing a value, moves the focus from field to field with the keypad's
// next key, writes the recent-set suggestions and tells its delegate (the card's set cell) every event.
//
// The same row serves the logger (row kind 0, with the check box; the plan's values stand in grey until
// edited) and the plan editor (kind 1, no check box, black values).
//
// Input (VeskWorkoutActionSetItemView+Input.cpp): the three fields share the row's keypad as their input
// view. Every key, and every character typed on a keyboard, goes through the same rules: the weight at most
// four characters with one decimal, the repetitions at most four digits, the time typed as four digits that
// shift in from the right ("01:23" is one minute 23 seconds). Each accepted key writes the set at once (the
// weight in pounds whatever the user's unit); a refused key changes nothing and tells no one.
//
// Notices: posts "kWorkoutKeyboardNext" (object a yes-or-no: NO at every key, YES when the next key leaves
// the row's last field) and "kActionSetEdited" (no object, after each accepted change and at the end of each
// edit); observes "kKeyboardNextBtnChanged" (YES: the focused field is the workout's last, the next key reads
// "done") and the keyboard's will-hide notice.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Train/Logger/View/VeskActionSetTF.h"
#include "app/Train/Logger/View/VeskInputKeyboardView.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemViewViewDelegate.h"
#include "app/Train/RPE/VeskRPEView.h"
#include "app/data/VeskActionSetModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskWorkoutActionSetItemView : public platform::View, public platform::TextFieldDelegate {
public:
    // Row kinds.
    static constexpr int64_t kLoggerRow = 0;
    static constexpr int64_t kPlanEditorRow = 1;
    // Field types in the delegate's calls.
    static constexpr int64_t kWeightField = 0;
    static constexpr int64_t kRepsField = 1;
    static constexpr int64_t kTimeField = 2;

    static constexpr const char* kWorkoutKeyboardNext = "kWorkoutKeyboardNext";
    static constexpr const char* kKeyboardNextBtnChanged = "kKeyboardNextBtnChanged";
    static constexpr const char* kActionSetEdited = "kActionSetEdited";
    // The layer animations of the missing-value warning.
    static constexpr const char* kWarningColorKey = "keyPath_backgroudColor";
    static constexpr const char* kWarningShakeKey = "keyPath_position";

    explicit VeskWorkoutActionSetItemView(const platform::Rect& frame = platform::Rect());
    ~VeskWorkoutActionSetItemView() override;
    std::string className() const override { return "VeskWorkoutActionSetItemView"; }

    static double heightForView() { return 58; }

    // ---- For the host (main thread) ----
    // Shows a set: the set number counted from 1, the row kind and the exercise's set type.
    void configWithRound(const std::shared_ptr<VeskActionSetModel>& set, int64_t index, int64_t type,
                         int64_t actionType);
    void select() { selectWithIsSelect(true); }
    // The tick rule: with a required field empty the missing field is warned and the delegate hears NO;
    // otherwise the row takes look s and the delegate hears s.
    void selectWithIsSelect(bool s);
    // The not-done look without any check, then NO to the delegate.
    void unSelect();
    // The missing-value warning when a required field is empty, else the look of the set's isFinished.
    void checkStatus();
    // The time field again from the set's seconds (empty for 0).
    void formatTimeShow();
    // Moves the focus to the row's next field, or leaves the row (see the next key); says whether it did.
    bool becomeNextResponder();
    // Values from outside the row; each posts "kActionSetEdited".
    void changeWeight(const std::string& text);
    void useRecentWeight(const std::string& text);
    void changeReps(const std::string& text);
    void changeTime(const std::string& text);
    void changeRPE(const std::optional<std::string>& rpe);
    // Writes the set as a recent-set suggestion when it changed and holds its values; both change flags end NO.
    void saveSetData();
    // Moves the background's leading edge to 26 (offset) or 16 points from the row's leading edge.
    void indicatorSelectWithAnimate(bool animate, bool isOffset);

    // ---- Input (VeskWorkoutActionSetItemView+Input.cpp) ----
    // The keypad's click callback.
    void inputDidWith(const VeskInputKeyboardShowModel& key);
    // The field rules of the digit, double-zero, point and delete keys on the focused field.
    void configTFWith(const VeskInputKeyboardShowModel& key);
    // The time-text rule: "h:m:s" or "m:s" as seconds (parts not limited to 59), anything else 0; stored in
    // the set's reps.
    void dealTimeShowValue(const std::optional<std::string>& text);
    static int64_t secondsOfTimeText(const std::string& text);
    void editBegin(VeskActionSetTF& field);
    void editEnd(VeskActionSetTF& field);
    // The effort panel over the keypad, from the effort key until the repetitions edit ends or its back arrow.
    const std::shared_ptr<VeskRPEView>& rpeBoard() const { return rpeBoard_; }
    // Characters from a keyboard: refused as typed and applied as the keypad's keys instead.
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;

    // ---- State ----
    void setDelegate(platform::WeakRef<VeskWorkoutActionSetItemViewViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<VeskWorkoutActionSetItemViewViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<VeskActionSetModel>& set() const { return set_; }
    int64_t type() const { return type_; }
    int64_t actionType() const { return actionType_; }

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Button>& selectButton() const { return selectButton_; }
    const std::shared_ptr<platform::Label>& indexLabel() const { return indexLabel_; }
    const std::shared_ptr<VeskActionSetTF>& weightTF() const { return weightTF_; }
    const std::shared_ptr<VeskActionSetTF>& repsTF() const { return repsTF_; }
    const std::shared_ptr<VeskActionSetTF>& timeTF() const { return timeTF_; }
    const std::shared_ptr<platform::Label>& weightUnitLabel() const { return weightUnitLabel_; }
    const std::shared_ptr<platform::Label>& repsUnitLabel() const { return repsUnitLabel_; }
    const std::shared_ptr<platform::Label>& rpeLabel() const { return rpeLabel_; }
    // The row's own arrow ("icon_choosea_triangle"), hidden unless the card shows it.
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const platform::Color& textColor() const { return textColor_; }
    const platform::Color& repsTextColor() const { return repsTextColor_; }
    const platform::Color& timeTextColor() const { return timeTextColor_; }
    const std::shared_ptr<VeskInputKeyboardView>& inputBoard() const { return inputBoard_; }
    double beforeEditWeight() const { return beforeEditWeight_; }
    int64_t beforeEditReps() const { return beforeEditReps_; }

    void didMoveToWindow() override;

private:
    // ---- Row (VeskWorkoutActionSetItemView.cpp) ----
    void setContentUI();
    // Wires what needs the row's own shared pointer: the fields' delegate, the keypad's callback and the two
    // observers. Runs once the row is held (configure, or on entering a window).
    void wireSelf();
    void resetLayoutWithType(int64_t type, int64_t layoutType);
    void selectAction();
    void bgTaped();
    bool checkTFIsEmpty() const;
    void showEmptyTF();
    void focusEmptyTF(VeskActionSetTF& field);
    void animationEmptyView(VeskActionSetTF& field);
    void showNormalTF();
    void showNormalSingleTF(VeskActionSetTF& field);
    void showSelectedSingleTf(VeskActionSetTF& field);
    void changeStatusWithSelected(bool selected);
    void showRPE();
    void remakeBackground(double leading);
    // The normal text colour of a field.
    const platform::Color& normalColorOf(const VeskActionSetTF& field) const;
    void setNormalColorOf(const VeskActionSetTF& field, const platform::Color& color);
    // The set number's width for its text.
    void fitIndexLabel();
    bool isAnyFieldFirstResponder() const;
    // The field the keypad acts on (none when no field of the row is focused).
    VeskActionSetTF* focusedField() const;
    int64_t fieldTypeOf(const VeskActionSetTF& field) const;
    bool isLastField(const VeskActionSetTF& field) const;
    // The done style when the check box is selected, else the normal style.
    void styleField(VeskActionSetTF& field);
    // Each field showing a value takes the done style when the check box is selected, else the normal style.
    void styleFilledFields();
    void keyboardWillHide();
    void postActionSetEdited();
    // The weight text in the user's unit as pounds.
    static double poundsOfWeightText(const std::string& text);

    // ---- Input (VeskWorkoutActionSetItemView+Input.cpp) ----
    // The text a key makes of a field's text; none when the key is refused.
    std::optional<std::string> weightTextAfter(const std::string& text, const VeskInputKeyboardShowModel& key) const;
    std::optional<std::string> repsTextAfter(const std::string& text, const VeskInputKeyboardShowModel& key) const;
    std::optional<std::string> timeTextAfter(const std::string& text, const VeskInputKeyboardShowModel& key) const;
    void afterAcceptedKey(VeskActionSetTF& field);
    // Makes the effort panel below the keypad with the set's effort and slides it up over the keys.
    void showRPEBoard();

    platform::WeakRef<VeskWorkoutActionSetItemViewViewDelegate> delegate_;
    std::shared_ptr<VeskActionSetModel> set_;
    int64_t type_ = kLoggerRow;
    int64_t actionType_ = 0;
    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::Button> selectButton_;
    std::shared_ptr<platform::Label> indexLabel_;
    std::shared_ptr<VeskActionSetTF> weightTF_, repsTF_, timeTF_;
    std::shared_ptr<platform::Label> weightUnitLabel_, repsUnitLabel_;
    std::shared_ptr<platform::Label> rpeLabel_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    platform::Color textColor_ = platform::Color::blackColor();
    platform::Color repsTextColor_ = platform::Color::blackColor();
    platform::Color timeTextColor_ = platform::Color::blackColor();
    std::shared_ptr<VeskInputKeyboardView> inputBoard_;
    std::shared_ptr<VeskRPEView> rpeBoard_;
    double beforeEditWeight_ = 0;
    int64_t beforeEditReps_ = 0;
    platform::NotificationToken keyboardNextObs_, keyboardHideObs_;
    bool wired_ = false;
    double backgroundLeading_ = 16;
};
