#pragma once
// VeskWorkoutValueChangedView: the base of the plan-update dialog's rows, one row per departure of the
// workout from its plan. It gives every kind the grey rounded card, the title by the change's kind, the
// exercise-name line and the check mark that follows the selected state (no image until the state is first
// set). A row only shows its change: the dialog listens to its touch-up-inside, flips the selection and
// the change's isSelected itself. The views that hold many labels take no touches, so a tap anywhere on the
// card reaches the row.
//
// Subclasses lay themselves out once in their constructor (setContentUI) and refill on every configWithModel;
// a second fill replaces the first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Train/Finish/VeskWorkoutChangedViewModel.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskWorkoutValueChangedView : public platform::Control {
public:
    VeskWorkoutValueChangedView();
    std::string className() const override { return "VeskWorkoutValueChangedView"; }

    virtual const std::shared_ptr<platform::Label>& titleLabel();
    virtual const std::shared_ptr<platform::ImageView>& selectedImageView();
    virtual const std::shared_ptr<platform::Label>& nameLabel();
    // The title by the change's kind; the name line hidden for the kinds that show no single exercise.
    virtual void configWithModel(const VeskWorkoutChangedViewModel& model);

    // Also puts the ticked or unticked mark into selectedImageView.
    void setSelected(bool selected) override;

    // ---- Shared by the row kinds
    // The exercise's catalogue name; empty for an id missing from the catalogue or an entry without a name.
    static std::string catalogueName(int64_t actionId);
    // A set as its column shows it for the entry's set type: "50kg×12" (reversed pieces in right to left),
    // "12 reps", a time; empty for a set type outside 0–3 or a time that gives no text.
    static std::string setText(const VeskActionSetModel& set, int64_t actionSetType, bool rightToLeft);
    // The superset bracket, stretchable between its caps: the accent-coloured one of a superset that is, the
    // grey one of a superset that was.
    static platform::Image::Ptr supersetLineImage(bool grey);
    // Refills a names list with one label per member (top to bottom, 6 apart, spanning its width).
    static void fillNamesView(platform::View& namesView, const VeskWorkoutChangedViewModel::Entries& members,
                              const platform::Color& color, double alpha, platform::TextAlignment alignment);
    // A plain view that lets touches through to the row.
    static platform::ViewPtr makePassThroughView();

protected:
    // The shared layout rules: the title at the top leading corner, one line high, ending 10 before the check
    // mark; the check mark 20 × 20 at the trailing edge, top at checkTop or centred vertically when negative.
    void placeTitleAndCheck(double checkTop);
    // The name line under the title with the title's edges, at least minHeight high; closing the row 14 above
    // its bottom when asked.
    void placeNameUnderTitle(double minHeight, bool closesRow);

private:
    std::shared_ptr<platform::Label> titleLabel_, nameLabel_;
    std::shared_ptr<platform::ImageView> selectedImageView_;
};
