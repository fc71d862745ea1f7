#pragma once
// VeskInstructionInputView: the user's own note on an exercise, on its instruction page and on a custom
// exercise's detail. configWithActionId loads the newest stored note of the exercise (or holds a new, unsaved
// one); the field grows with its text and never scrolls; Done ends editing without typing a line feed; when
// editing ends the note is stored with the time now, only if its text changed (an empty note left empty is
// unchanged). The view reads and writes the store itself and reports nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "app/data/VeskExerciseNoteModel.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class VeskInstructionInputView : public platform::View, public platform::TextViewDelegate {
public:
    static constexpr double kLeastTextHeight = 36;

    explicit VeskInstructionInputView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInstructionInputView"; }

    // Loads the exercise's note; call once, on the shared view, right after making it.
    void configWithActionId(int64_t actionId);
    // The pencil area's action: editing starts.
    void beginEdit();

    void textViewDidChange(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    bool textViewShouldChangeTextInRange(platform::TextView& view, platform::Range range,
                                         const std::string& text) override;

    const VeskExerciseNoteModel& note() const { return note_; }
    const VeskExerciseNoteModel& noteCopy() const { return noteCopy_; }
    double textHeight() const { return textHeight_; }
    const std::shared_ptr<platform::TextView>& inputTV() const { return inputTV_; }
    const std::shared_ptr<platform::Label>& placeHolderLabel() const { return placeHolderLabel_; }
    const std::shared_ptr<platform::Control>& imageBgView() const { return imageBgView_; }

private:
    void setContentUI();
    void updatePlaceholder();

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::TextView> inputTV_;
    std::shared_ptr<platform::Label> placeHolderLabel_;
    std::shared_ptr<platform::Control> imageBgView_;
    std::shared_ptr<platform::ImageView> imageView_;
    VeskExerciseNoteModel note_;
    VeskExerciseNoteModel noteCopy_;
    double textHeight_ = kLeastTextHeight;
};
