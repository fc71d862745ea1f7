/*
 * Builds one set row and keeps it in step with the set object it shows: number, value fields,
 * tick, RPE badge and arrow. configWithRound binds the set, lays out the fields its action type
 * needs and fills them; after that, edits write straight into the shared set and go to the
 * delegate. Ticking checks the required fields first and either shows the finished look or warns
 * on the empty ones. The finished look is read back from the tick button, while the text colours
 * follow the set's edit flags. The change methods use the set unchecked, so configWithRound has to
 * come before them.
 */
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MediaTimingFunction.h"

using platform::Color;
using platform::ConstraintMaker;
using Self = VeskWorkoutActionSetItemView;

namespace {

// An offset row starts 10 further in than a normal one, which is the width of the arrow at its
// leading edge.
constexpr double kRowInset = 16;
constexpr double kOffsetRowInset = 26;
constexpr double kLookDuration = 0.15;

Color fieldBackground() { return colorWithHexString("#ACACAE").withAlphaComponent(0.2); }
Color doneFieldBackground() { return Color::white(1, 0.2); }
Color warningFieldBackground() { return colorWithHexString("#C84040").withAlphaComponent(0.2); }
// Black at 30 percent: in the logger a value nobody has edited yet looks faint beside an edited
// one in full black.
Color plannedValueColor() { return Color::white(0, 0.3); }

// Spacings A to D after the set number, by row kind and screen width.
struct Spacing {
    double a, b, c, d;
};
Spacing spacingFor(int64_t rowKind) {
    const bool narrow = VeskScreen::isWidthLessThan375();
    if (rowKind == Self::kPlanEditorRow) return narrow ? Spacing{15, 10, 15, 8} : Spacing{26, 20, 28, 20};
    return narrow ? Spacing{10, 8, 13, 8} : Spacing{25, 13, 25, 13};
}

}  // namespace

// Only the views are built here. Callbacks that need a weak pointer to the row wait for wireSelf,
// since no shared pointer owns the row during construction.
VeskWorkoutActionSetItemView::VeskWorkoutActionSetItemView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

VeskWorkoutActionSetItemView::~VeskWorkoutActionSetItemView() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers exist only if wireSelf ran, so each is checked before it is removed.
    if (keyboardNextObs_.isValid()) center.removeObserver(keyboardNextObs_);
    if (keyboardHideObs_.isValid()) center.removeObserver(keyboardHideObs_);
    // The block is cleared because the keypad is shared by pointer with the fields and may outlive
    // the row.
    if (inputBoard_) inputBoard_->setClickBlock(nullptr);
}

void VeskWorkoutActionSetItemView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    setAccessibilityIdentifier("setRow");

    bgView_ = std::make_shared<platform::Control>();
    bgView_->layer().setCornerRadius(16);
    bgView_->setBackgroundColor(colorWithHexString("#F4F4F4"));
    bgView_->setAccessibilityIdentifier("setRow.background");
    // The handler finds its row through the view tree instead of capturing it, because no weak
    // pointer to the row can be had while it is being built. This works only as long as the
    // background is a direct child of the row.
    bgView_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto row = std::dynamic_pointer_cast<Self>(sender.superview())) row->bgTaped();
        },
        platform::kControlEventTouchUpInside);
    addSubview(bgView_);
    remakeBackground(kRowInset);

    // The arrow at the row's leading edge, shown by the card in place of its own while the row's delete
    // button is out.
    indicatorImageView_ = std::make_shared<platform::ImageView>();
    indicatorImageView_->setHidden(true);
    indicatorImageView_->setAccessibilityIdentifier("setRow.arrow");
    addSubview(indicatorImageView_);
    indicatorImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self);
        make.centerY().equalTo(self);
        make.width().equalTo(10);
        make.height().equalTo(18);
    });

    rpeLabel_ = std::make_shared<platform::Label>();
    rpeLabel_->setFont(veskFontOf(13, 10));
    rpeLabel_->setTextColor(Color::blackColor());
    rpeLabel_->setTextAlignment(platform::TextAlignment::Center);
    rpeLabel_->setBackgroundColor(colorWithHexString("#FFC600"));
    rpeLabel_->layer().setCornerRadius(3);
    rpeLabel_->layer().setMasksToBounds(true);
    rpeLabel_->setHidden(true);
    rpeLabel_->setAccessibilityIdentifier("setRow.rpe");
    addSubview(rpeLabel_);
    rpeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.trailing().equalTo(bgView_->mas_trailing()).offset(-5);
        make.width().equalTo(23);
        make.height().equalTo(16);
    });

    selectButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    selectButton_->setImage(imageNamed("icon_plan_circle"), platform::kControlStateNormal);
    selectButton_->setImage(imageNamed("icon_plan_done_a"), platform::kControlStateSelected);
    selectButton_->setContentEdgeInsets(platform::EdgeInsets::all(10));
    selectButton_->setAccessibilityIdentifier("setRow.check");
    // The button sits two levels down, so the row is the superview of its superview. Moving the
    // button to another parent would break the tick without an error.
    selectButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto bg = sender.superview())
                if (auto row = std::dynamic_pointer_cast<Self>(bg->superview())) row->selectAction();
        },
        platform::kControlEventTouchUpInside);
    bgView_->addSubview(selectButton_);

    indexLabel_ = std::make_shared<platform::Label>();
    indexLabel_->setFont(veskFontOf(12, 18));
    indexLabel_->setTextAlignment(platform::TextAlignment::Center);
    indexLabel_->setTextColor(Color::blackColor());
    indexLabel_->setAccessibilityIdentifier("setRow.index");
    bgView_->addSubview(indexLabel_);

    // All three fields use this one keypad as their input view, which is why editBegin swaps its
    // special keys at the start of each edit.
    inputBoard_ = std::make_shared<VeskInputKeyboardView>();
    inputBoard_->setIsTopRectCorner(true);
    inputBoard_->setFrame({0, 0, VeskScreen::width(), VeskInputKeyboardView::heightForView()});

    auto makeField = [&](const char* id) {
        auto field = std::make_shared<VeskActionSetTF>();
        field->setFont(veskFontOf(12, 22));
        field->setTextAlignment(platform::TextAlignment::Center);
        field->layer().setCornerRadius(12);
        field->setTintColor(colorWithHexString("#388E3C"));
        field->setBackgroundColor(fieldBackground());
        field->setInputView(inputBoard_);
        field->setAccessibilityIdentifier(id);
        field->addTarget(
            [](platform::Control& sender, const platform::Event*) {
                // The cast is unchecked and holds because this handler is attached only to fields
                // made by makeField.
                auto& tf = static_cast<VeskActionSetTF&>(sender);
                if (auto row = sender.nearestAncestor<Self>()) row->editBegin(tf);
            },
            platform::kControlEventEditingDidBegin);
        field->addTarget(
            [](platform::Control& sender, const platform::Event*) {
                auto& tf = static_cast<VeskActionSetTF&>(sender);
                if (auto row = sender.nearestAncestor<Self>()) row->editEnd(tf);
            },
            platform::kControlEventEditingDidEnd);
        bgView_->addSubview(field);
        return field;
    };
    weightTF_ = makeField("setRow.weight");
    repsTF_ = makeField("setRow.reps");
    timeTF_ = makeField("setRow.time");

    auto makeUnit = [&](const char* id) {
        auto label = std::make_shared<platform::Label>();
        label->setFont(veskFontOf(12, 14));
        label->setTextColor(Color::blackColor());
        label->setAccessibilityIdentifier(id);
        bgView_->addSubview(label);
        return label;
    };
    weightUnitLabel_ = makeUnit("setRow.weightUnit");
    weightUnitLabel_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    repsUnitLabel_ = makeUnit("setRow.repsUnit");
    repsUnitLabel_->setAdjustsFontSizeToFitWidth(true);
    repsUnitLabel_->setMinimumScaleFactor(0.5);
    // When the row is too narrow, the reps unit gives way first: its priority of 250 is below the
    // weight unit's 750, and its font may shrink to half size before the text is cut.
    repsUnitLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);

    // Gives the views a full set of constraints before any set is bound. set_ is still null here,
    // so resetLayoutWithType has to cope without it.
    resetLayoutWithType(kLoggerRow, VeskActionSetType::kWeightAndReps);
}

void VeskWorkoutActionSetItemView::didMoveToWindow() {
    platform::View::didMoveToWindow();
    // A second chance to wire a row that reaches a window before configWithRound was called. The
    // wired_ flag makes the later call harmless.
    if (window()) wireSelf();
}

void VeskWorkoutActionSetItemView::wireSelf() {
    if (wired_) return;
    std::weak_ptr<Self> weak = platform::weakFrom(this);
    // Without a shared owner there is nothing to point to weakly. Returning before wired_ is set
    // lets a later call try again.
    if (weak.expired()) return;
    wired_ = true;
    for (const auto& field : {weightTF_, repsTF_, timeTF_}) field->setDelegate(weak);
    // Captured weakly because the row owns the keypad and the keypad owns the block; a strong
    // capture would keep the row from ever being freed.
    inputBoard_->setClickBlock([weak](const VeskInputKeyboardShowModel& key) {
        if (auto row = weak.lock()) row->inputDidWith(key);
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    keyboardNextObs_ = center.addObserver(kKeyboardNextBtnChanged, nullptr, &platform::DispatchQueue::main(),
                                          [weak](const platform::Notification& notice) {
                                              auto row = weak.lock();
                                              auto isLast = VeskNotificationNumber::boolOf(notice);
                                              // A notification that carries no boolean is ignored
                                              // rather than read as false.
                                              if (!row || !isLast) return;
                                              if (*isLast) {
                                                  row->inputBoard_->changeNextButton();
                                              } else {
                                                  row->inputBoard_->resetNextButton();
                                              }
                                          });
    keyboardHideObs_ = center.addObserver(platform::UIKeyboardWillHideNotification, nullptr,
                                          &platform::DispatchQueue::main(), [weak](const platform::Notification&) {
                                              if (auto row = weak.lock()) row->keyboardWillHide();
                                          });
}

// Waits 0.3 s after the keyboard starts to hide, then puts an unfinished logger row back to its
// normal colours if none of its fields has the focus by then.
void VeskWorkoutActionSetItemView::keyboardWillHide() {
    // The delayed check keeps the row until it has run.
    auto row = platform::sharedFrom(this);
    platform::DispatchQueue::main().after(0.3, [row] {
        // A finished row is left out, because showNormalTF would replace its white texts with the
        // colours meant for the light background.
        if (row->type_ == kLoggerRow && row->set_ && !row->set_->isFinished && !row->isAnyFieldFirstResponder())
            row->showNormalTF();
    });
}

// ---- Layout

void VeskWorkoutActionSetItemView::remakeBackground(double leading) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Remembered so that indicatorSelectWithAnimate can tell whether the row already stands where
    // it should.
    backgroundLeading_ = leading;
    bgView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.bottom().equalTo(self);
        make.leading().equalTo(self).offset(leading);
        // The trailing inset stays at 16 whatever the leading one is, so an offset row gets
        // narrower instead of sliding sideways.
        make.trailing().equalTo(self).offset(-kRowInset);
    });
}

// Hides every value view and then shows and chains only those the layout type uses, from the
// number towards the trailing edge. An unknown layout type leaves them all hidden. Colours are
// chosen here too, so set_ must already be the new set when this is called.
void VeskWorkoutActionSetItemView::resetLayoutWithType(int64_t type, int64_t layoutType) {
    for (const auto& view : std::initializer_list<platform::ViewPtr>{weightTF_, repsTF_, timeTF_, weightUnitLabel_,
                                                                     repsUnitLabel_})
        view->setHidden(true);
    auto* bg = static_cast<platform::LayoutItem*>(bgView_.get());
    if (type == kLoggerRow) {
        const bool weightEdited = set_ && set_->isWeightColorChange;
        const bool repsEdited = set_ && set_->isRepsColorChange;
        // An edited field keeps the black that editing gave it.
        textColor_ = weightEdited ? Color::blackColor() : plannedValueColor();
        // Reps and time share one colour flag because the set keeps both in the same value.
        repsTextColor_ = timeTextColor_ = repsEdited ? Color::blackColor() : plannedValueColor();
        selectButton_->setHidden(false);
        selectButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(bg).offset(5);
            make.centerY().equalTo(bg);
            make.width().height().equalTo(40);
        });
    } else {
        textColor_ = repsTextColor_ = timeTextColor_ = Color::blackColor();
        // The plan editor has no tick, but the number is still laid out from the button. The
        // button therefore shrinks to 0 wide: the number starts at 15 + 0 + 5 = 20, against 5 + 40
        // + 10 = 55 in the logger.
        selectButton_->setHidden(true);
        selectButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(bg).offset(15);
            make.centerY().equalTo(bg);
            make.width().height().equalTo(0);
        });
    }
    const double numberGap = type == kLoggerRow ? 10 : 5;
    indexLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(selectButton_->mas_trailing()).offset(numberGap);
        make.centerY().equalTo(bg);
    });
    // Remaking the number's constraints dropped its width, so it has to be set again here.
    fitIndexLabel();
    weightTF_->setTextColor(textColor_);
    repsTF_->setTextColor(repsTextColor_);
    timeTF_->setTextColor(timeTextColor_);

    const Spacing sp = spacingFor(type);
    const bool narrow = VeskScreen::isWidthLessThan375();
    auto field = [&](const std::shared_ptr<VeskActionSetTF>& tf, platform::MakerTarget after, double gap,
                     double width) {
        tf->setHidden(false);
        tf->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(after).offset(gap);
            make.centerY().equalTo(bg);
            make.width().equalTo(width);
            make.height().equalTo(40);
        });
    };
    auto unit = [&](const std::shared_ptr<platform::Label>& label, platform::MakerTarget after, double gap,
                    std::optional<double> trailingInset) {
        label->setHidden(false);
        label->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(after).offset(gap);
            make.centerY().equalTo(bg);
            // Only the last label of a row gets this limit. It is what makes a long reps unit
            // shrink instead of running past the background's edge.
            if (trailingInset) make.trailing().lessThanOrEqualTo(bgView_->mas_trailing()).offset(-*trailingInset);
        });
    };
    switch (layoutType) {
        case VeskActionSetType::kWeightAndReps:
            // In a wide logger row the weight starts 25 after the number and is 60 wide, its unit
            // follows after 13, the reps after another 25 and their unit after 13, ending at least
            // 3 before the edge.
            field(weightTF_, indexLabel_->mas_trailing(), sp.a, 60);
            unit(weightUnitLabel_, weightTF_->mas_trailing(), sp.b, std::nullopt);
            field(repsTF_, weightUnitLabel_->mas_trailing(), sp.c, 60);
            unit(repsUnitLabel_, repsTF_->mas_trailing(), sp.d, 3.0);
            break;
        case VeskActionSetType::kWeightAndTime:
            field(weightTF_, indexLabel_->mas_trailing(), sp.a, 60);
            unit(weightUnitLabel_, weightTF_->mas_trailing(), sp.b, std::nullopt);
            field(timeTF_, weightUnitLabel_->mas_trailing(), sp.c, narrow ? 80 : 100);
            break;
        case VeskActionSetType::kRepsOnly:
            field(repsTF_, indexLabel_->mas_trailing(), narrow ? 25 : 50, 120);
            unit(repsUnitLabel_, repsTF_->mas_trailing(), sp.d, 0.0);
            break;
        case VeskActionSetType::kTimeOnly:
            timeTF_->setHidden(false);
            // The only field without a fixed width: it stretches from 41 after the number to 44
            // before the edge.
            timeTF_->mas_remakeConstraints([&](ConstraintMaker& make) {
                make.leading().equalTo(indexLabel_->mas_trailing()).offset(41);
                make.trailing().equalTo(bgView_->mas_trailing()).offset(-44);
                make.centerY().equalTo(bg);
                make.height().equalTo(40);
            });
            break;
        default:
            break;
    }
}

void VeskWorkoutActionSetItemView::fitIndexLabel() {
    const double width =
        std::max(25.0, textAutoWidthWithHeight(indexLabel_->text(), 40, indexLabel_->font()) + 1);
    indexLabel_->mas_updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
}

// ---- Configure

void VeskWorkoutActionSetItemView::configWithRound(const std::shared_ptr<VeskActionSetModel>& set, int64_t index,
                                                   int64_t type, int64_t actionType) {
    // Needs a row that is already held by a shared pointer; otherwise wiring is put off until the
    // row enters a window.
    wireSelf();
    type_ = type;
    // Set before resetLayoutWithType, which reads this set's edit flags to choose the text
    // colours.
    set_ = set;
    actionType_ = actionType;
    resetLayoutWithType(type, actionType);
    auto arrow = imageNamed("icon_choosea_triangle");
    if (arrow && type == kPlanEditorRow) arrow = arrow->tinted(colorWithHexString("#354AD8"));
    // Flipped for right-to-left languages, where the leading edge is on the right and the arrow
    // has to point the other way.
    if (arrow && RBInternationalHandler::isNeedRTL()) arrow = arrow->imageFlippedForRightToLeftLayoutDirection();
    indicatorImageView_->setImage(arrow);
    weightUnitLabel_->setText(platform::text::uppercase(VeskDataManager::currentWeightUnitStr()));
    repsUnitLabel_->setText(platform::text::uppercase(localizedText("vesk_reps")));
    indexLabel_->setText(std::to_string(index));
    fitIndexLabel();
    showRPE();

    std::string weightText;
    if (set_->weight() != 0) {
        const int64_t unit = VeskDataManager::getUserWeightUnit();
        weightText = set_->getShowWeight(unit);
        // A text longer than four characters is rounded to a whole number to fit the field: 112.4
        // has five and shows as 112. Only the field is rounded; the set keeps its weight.
        if (weightText.size() > 4) {
            const double shown = VeskDefaultWeight::inUnit(set_->weight(), unit);
            weightText = std::to_string(platform::numbers::roundToInteger(shown));
        }
    }
    weightTF_->setText(weightText);
    // For timed actions the set's reps value holds seconds. The field not in use is emptied, so
    // that a row configured for another type keeps no old text.
    if (actionType == VeskActionSetType::kWeightAndTime || actionType == VeskActionSetType::kTimeOnly) {
        timeTF_->setText(set_->reps >= 1 ? VeskDate::hourStringWithSecond(set_->reps) : "");
        repsTF_->setText("");
    } else {
        repsTF_->setText(set_->reps >= 1 ? std::to_string(set_->reps) : "");
        timeTF_->setText("");
    }
    if (!weightTF_->text().empty()) showNormalSingleTF(*weightTF_);
    if (platform::numbers::integerValue(repsTF_->text()) != 0) showNormalSingleTF(*repsTF_);
    if (!timeTF_->text().empty()) showNormalSingleTF(*timeTF_);
    // Comes last because it paints all three fields as finished or normal and so settles the look,
    // whatever was styled before.
    changeStatusWithSelected(set_->isFinished);
}

void VeskWorkoutActionSetItemView::showRPE() {
    // A missing RPE reads as 0, and the badge is hidden for anything not above 0.
    const float value = set_ && set_->rpe ? platform::numbers::floatValue(*set_->rpe) : 0.0f;
    rpeLabel_->setText(getFloatNumStringWithFloat(value));
    rpeLabel_->setHidden(!(value > 0));
}

// ---- Field styles and looks

const Color& VeskWorkoutActionSetItemView::normalColorOf(const VeskActionSetTF& field) const {
    if (&field == weightTF_.get()) return textColor_;
    if (&field == repsTF_.get()) return repsTextColor_;
    return timeTextColor_;
}

void VeskWorkoutActionSetItemView::setNormalColorOf(const VeskActionSetTF& field, const Color& color) {
    if (&field == weightTF_.get()) {
        textColor_ = color;
    } else if (&field == repsTF_.get()) {
        repsTextColor_ = color;
    } else {
        timeTextColor_ = color;
    }
}

void VeskWorkoutActionSetItemView::showNormalSingleTF(VeskActionSetTF& field) {
    // The warning colour is set up to stay after it has run, so it would go on covering the
    // background if it were not removed here.
    field.layer().removeAnimationForKey(kWarningColorKey);
    field.setTextColor(normalColorOf(field));
    field.setBackgroundColor(fieldBackground());
}

void VeskWorkoutActionSetItemView::showSelectedSingleTf(VeskActionSetTF& field) {
    field.setTextColor(Color::whiteColor());
    field.setBackgroundColor(doneFieldBackground());
}

// Restores the text colours and ends the warning colour but leaves the backgrounds alone, unlike
// showNormalSingleTF.
void VeskWorkoutActionSetItemView::showNormalTF() {
    for (const auto& field : {weightTF_, repsTF_, timeTF_}) {
        field->setTextColor(normalColorOf(*field));
        field->layer().removeAnimationForKey(kWarningColorKey);
    }
}

// Changes only the look. Whether the set is finished is stored elsewhere, so callers have to keep
// isFinished in step themselves.
void VeskWorkoutActionSetItemView::changeStatusWithSelected(bool selected) {
    // Done before the restyling and relied on afterwards: styleField reads this state to choose
    // between the finished and the normal look.
    selectButton_->setSelected(selected);
    // The block runs at once; the view changes it makes animate.
    Self* row = this;
    platform::View::animateWithDuration(kLookDuration, [row, selected] {
        const Color labels = selected ? Color::whiteColor() : Color::blackColor();
        row->bgView_->setBackgroundColor(selected ? colorWithHexString("#388E3C") : colorWithHexString("#F4F4F4"));
        row->indexLabel_->setTextColor(labels);
        row->weightUnitLabel_->setTextColor(labels);
        row->repsUnitLabel_->setTextColor(labels);
        for (const auto& field : {row->weightTF_, row->repsTF_, row->timeTF_}) {
            if (selected) {
                row->showSelectedSingleTf(*field);
            } else {
                row->showNormalSingleTF(*field);
            }
        }
    });
}

void VeskWorkoutActionSetItemView::styleField(VeskActionSetTF& field) {
    if (selectButton_->isSelected()) {
        showSelectedSingleTf(field);
    } else {
        showNormalSingleTF(field);
    }
}

void VeskWorkoutActionSetItemView::styleFilledFields() {
    if (!weightTF_->text().empty()) styleField(*weightTF_);
    if (platform::numbers::integerValue(repsTF_->text()) != 0) styleField(*repsTF_);
    if (!timeTF_->text().empty()) styleField(*timeTF_);
}

// ---- Required fields and the missing-value warning

bool VeskWorkoutActionSetItemView::checkTFIsEmpty() const {
    // Looks only at texts, and only at those the action type uses, so a hidden empty field never
    // blocks a tick. An unknown type requires nothing and always counts as filled.
    const bool weight = weightTF_->text().empty(), reps = repsTF_->text().empty(), time = timeTF_->text().empty();
    switch (actionType_) {
        case VeskActionSetType::kWeightAndReps: return weight || reps;
        case VeskActionSetType::kWeightAndTime: return weight || time;
        case VeskActionSetType::kRepsOnly: return reps;
        case VeskActionSetType::kTimeOnly: return time;
        default: return false;
    }
}

void VeskWorkoutActionSetItemView::showEmptyTF() {
    const bool noWeight = platform::numbers::integerValue(weightTF_->text()) == 0;
    const bool noReps = platform::numbers::integerValue(repsTF_->text()) == 0;
    const bool noTime = timeTF_->text().empty();
    switch (actionType_) {
        case VeskActionSetType::kWeightAndReps:
            // Only one field can hold the focus, so it goes to the first missing one in reading
            // order and the second is just animated.
            if (noWeight) {
                focusEmptyTF(*weightTF_);
                if (noReps) animationEmptyView(*repsTF_);
            } else if (noReps) {
                focusEmptyTF(*repsTF_);
            }
            break;
        case VeskActionSetType::kWeightAndTime:
            if (noWeight) {
                focusEmptyTF(*weightTF_);
                if (noTime) animationEmptyView(*timeTF_);
            } else if (noTime) {
                focusEmptyTF(*timeTF_);
            }
            break;
        case VeskActionSetType::kRepsOnly:
            if (noReps) focusEmptyTF(*repsTF_);
            break;
        case VeskActionSetType::kTimeOnly:
            if (noTime) focusEmptyTF(*timeTF_);
            break;
        default:
            break;
    }
}

void VeskWorkoutActionSetItemView::focusEmptyTF(VeskActionSetTF& field) {
    // The focus comes first because editBegin may restyle the field, which removes the colour
    // animation. Started before it, the warning could be gone at once.
    if (!field.isFirstResponder()) field.becomeFirstResponder();
    animationEmptyView(field);
}

void VeskWorkoutActionSetItemView::animationEmptyView(VeskActionSetTF& field) {
    auto color = platform::BasicAnimation::animationWithKeyPath("backgroundColor");
    color->fromValue = platform::AnimationValue(fieldBackground());
    color->toValue = platform::AnimationValue(warningFieldBackground());
    color->duration = 0.6;
    // Two runs of 0.6 s take 1.2 s, as long as the 12 shakes of 0.1 s below, so colour and
    // movement end together.
    color->repeatCount = 2;
    color->fillMode = platform::FillMode::Forwards;
    // Together with the forwards fill this holds the warning colour after the last run, until a
    // restyling removes it by its key.
    color->removedOnCompletion = false;
    field.layer().addAnimation(color, kWarningColorKey);

    auto shake = platform::BasicAnimation::animationWithKeyPath("transform.translation.x");
    shake->fromValue = platform::AnimationValue(-5.0);
    shake->toValue = platform::AnimationValue(5.0);
    shake->timingFunction = platform::MediaTimingFunction::named(platform::MediaTimingFunction::Name::EaseIn);
    shake->duration = 0.1;
    shake->repeatCount = 12;
    field.layer().addAnimation(shake, kWarningShakeKey);
}

// ---- Ticking

void VeskWorkoutActionSetItemView::selectAction() {
    VeskDataManager::addTrackerWithEventName("log_checkbox_click", std::nullopt);
    // With all values present the running edit is ended before the tick. With one missing the
    // keyboard stays up, since showEmptyTF is about to focus the empty field.
    if (!checkTFIsEmpty()) platform::KeyboardManager::sharedManager().resignFirstResponder();
    selectWithIsSelect(!selectButton_->isSelected());
}

void VeskWorkoutActionSetItemView::selectWithIsSelect(bool s) {
    const bool empty = checkTFIsEmpty();
    if (empty) {
        showEmptyTF();
    } else {
        changeStatusWithSelected(s);
    }
    // The delegate is told even when the tick was refused, but then with false, so it never hears
    // of a finished set that lacks a required value. isFinished is not written here.
    if (auto delegate = delegate_.lock()) delegate->selectActionWithIsSelect(empty ? false : s);
}

// Takes the tick back without checking the fields; the change methods use it when a finished set's
// value drops to 0.
void VeskWorkoutActionSetItemView::unSelect() {
    changeStatusWithSelected(false);
    if (auto delegate = delegate_.lock()) delegate->selectActionWithIsSelect(false);
}

void VeskWorkoutActionSetItemView::checkStatus() {
    if (checkTFIsEmpty()) {
        showEmptyTF();
    } else {
        // Redraws the look from the set without telling the delegate, as nothing has changed. A
        // row without a set is drawn as unfinished.
        changeStatusWithSelected(set_ && set_->isFinished);
    }
}

void VeskWorkoutActionSetItemView::formatTimeShow() {
    if (!set_) return;
    timeTF_->setText(set_->reps > 0 ? VeskDate::hourStringWithSecond(set_->reps) : "");
}

void VeskWorkoutActionSetItemView::bgTaped() {
    switch (actionType_) {
        case VeskActionSetType::kWeightAndReps:
        case VeskActionSetType::kWeightAndTime: weightTF_->becomeFirstResponder(); break;
        case VeskActionSetType::kRepsOnly: repsTF_->becomeFirstResponder(); break;
        case VeskActionSetType::kTimeOnly: timeTF_->becomeFirstResponder(); break;
        default: break;
    }
}

// ---- Next key

bool VeskWorkoutActionSetItemView::becomeNextResponder() {
    std::shared_ptr<VeskActionSetTF> next;
    // Picks the field after the focused one, or the first field when none is focused. For weight
    // and reps, repeated next keys go from weight to reps and then out of the row: next stays null
    // on the last field and the code below the switch takes over.
    switch (actionType_) {
        case VeskActionSetType::kWeightAndReps:
            if (repsTF_->isFirstResponder()) break;
            next = weightTF_->isFirstResponder() ? repsTF_ : weightTF_;
            break;
        case VeskActionSetType::kWeightAndTime:
            if (timeTF_->isFirstResponder()) break;
            next = weightTF_->isFirstResponder() ? timeTF_ : weightTF_;
            break;
        case VeskActionSetType::kRepsOnly:
            if (!repsTF_->isFirstResponder()) next = repsTF_;
            break;
        case VeskActionSetType::kTimeOnly:
            if (!timeTF_->isFirstResponder()) next = timeTF_;
            break;
        default:
            break;
    }
    if (next) return next->becomeFirstResponder();

    platform::NotificationCenter::defaultCenter().post(kWorkoutKeyboardNext, VeskNotificationNumber::withBool(true));
    const bool empty = checkTFIsEmpty();
    // Leaving the last field of a complete, unfinished logger row ticks it. Plan editor rows have
    // no tick, and a finished set must not be ticked twice.
    if (!empty && set_ && !set_->isFinished && type_ == kLoggerRow) select();
    if (empty) showNormalTF();
    // Sent whether or not the row was complete, so the focus can move on past a row with missing
    // values. It follows the tick, so the tick is handled first.
    if (auto delegate = delegate_.lock()) delegate->inputActiveNext();
    return true;
}

// ---- Values from outside

double VeskWorkoutActionSetItemView::poundsOfWeightText(const std::string& text) {
    // Sets keep their weight in pounds whatever the user's unit is. With kilograms a 100 is
    // multiplied by the factor; otherwise the number is taken as pounds already. An empty text
    // should give 0.
    const double value = platform::numbers::doubleValue(text);
    return VeskDataManager::getUserWeightUnit() == VeskDefaultWeight::kKilograms
               ? value * VeskDefaultWeight::kPoundsPerKilogram
               : value;
}

void VeskWorkoutActionSetItemView::postActionSetEdited() {
    platform::NotificationCenter::defaultCenter().post(kActionSetEdited);
}

// Enters a weight from outside the keypad, as text in the user's unit. The set must be bound
// already.
void VeskWorkoutActionSetItemView::changeWeight(const std::string& text) {
    textColor_ = Color::blackColor();
    weightTF_->setTextColor(set_->isFinished ? Color::whiteColor() : textColor_);
    set_->isWeightColorChange = true;
    // No edit begins or ends around this call, so the flag that editEnd would have worked out is
    // set directly; saveSetData needs it to record the value.
    set_->isWeightChanged = true;
    weightTF_->setText(text);
    set_->setWeight(poundsOfWeightText(text));
    // A finished set may not keep a weight of 0, so it loses its tick, and the delegate hears of
    // it through unSelect.
    if (platform::numbers::doubleValue(text) == 0 && set_->isFinished) unSelect();
    postActionSetEdited();
}

// Works like changeWeight but leaves the set's weight alone, so the exact pounds are not replaced
// by a value converted back from the shown text. Storing the weight is up to the caller.
void VeskWorkoutActionSetItemView::useRecentWeight(const std::string& text) {
    textColor_ = Color::blackColor();
    weightTF_->setTextColor(set_->isFinished ? Color::whiteColor() : textColor_);
    set_->isWeightColorChange = true;
    set_->isWeightChanged = true;
    weightTF_->setText(text);
    if (platform::numbers::doubleValue(text) == 0 && set_->isFinished) unSelect();
    postActionSetEdited();
}

void VeskWorkoutActionSetItemView::changeReps(const std::string& text) {
    repsTextColor_ = Color::blackColor();
    repsTF_->setTextColor(set_->isFinished ? Color::whiteColor() : repsTextColor_);
    set_->isRepsColorChange = true;
    set_->isRepsChanged = true;
    repsTF_->setText(text);
    // Stored before the next line tests it, so a text that reads as 0 takes the tick away at once.
    set_->reps = platform::numbers::integerValue(text);
    if (set_->reps == 0 && set_->isFinished) unSelect();
    postActionSetEdited();
}

void VeskWorkoutActionSetItemView::changeTime(const std::string& text) {
    timeTextColor_ = Color::blackColor();
    timeTF_->setTextColor(set_->isFinished ? Color::whiteColor() : timeTextColor_);
    set_->isRepsColorChange = true;
    timeTF_->setText(text);
    // Puts the seconds into the set's reps, which the next line tests: 01:30 stores 90, while an
    // empty text stores 0 and unticks a finished set.
    dealTimeShowValue(text);
    if (set_->reps == 0 && set_->isFinished) unSelect();
    postActionSetEdited();
}

void VeskWorkoutActionSetItemView::changeRPE(const std::optional<std::string>& rpe) {
    set_->rpe = rpe;
    showRPE();
}

// ---- Recent-set write

void VeskWorkoutActionSetItemView::saveSetData() {
    if (!set_) return;
    const bool changed = set_->isWeightChanged || set_->isRepsChanged;
    const bool weighted =
        actionType_ == VeskActionSetType::kWeightAndReps || actionType_ == VeskActionSetType::kWeightAndTime;
    // Only a changed and complete set is recorded: for a weighted action both values must be other
    // than 0, so 60 with 0 reps is not saved. Without a weight, the reps or seconds alone decide.
    const bool goesOn = weighted ? changed && set_->weight() != 0 && set_->reps != 0 : changed && set_->reps != 0;
    if (goesOn) {
        double w = set_->weight();
        if (set_->isDefaultWeight()) w = VeskDefaultWeight::rounded(w, VeskDataManager::getUserWeightUnit());
        VeskDataManager::refreshRecentActionSetData(w, set_->reps, set_->actionId);
    }
    // Cleared even when nothing was recorded, so the same edit is not saved twice. A later edit
    // that changes a value sets its flag again.
    set_->isWeightChanged = false;
    set_->isRepsChanged = false;
}

// ---- Current-set position

void VeskWorkoutActionSetItemView::indicatorSelectWithAnimate(bool animate, bool isOffset) {
    const double target = isOffset ? kOffsetRowInset : kRowInset;
    // Already in place: nothing is remade and no animation starts, so repeated calls cost nothing.
    if (backgroundLeading_ == target) return;
    Self* row = this;
    platform::View::animateWithDuration(animate ? kLookDuration : 0, [row, target] {
        row->remakeBackground(target);
        // Laying out inside the block is what makes the move animate; the new constraints alone
        // would take effect at the next layout pass, outside the animation.
        row->layoutIfNeeded();
    });
}

// ---- Helpers

bool VeskWorkoutActionSetItemView::isAnyFieldFirstResponder() const {
    return weightTF_->isFirstResponder() || repsTF_->isFirstResponder() || timeTF_->isFirstResponder();
}

VeskActionSetTF* VeskWorkoutActionSetItemView::focusedField() const {
    for (const auto& field : {weightTF_, repsTF_, timeTF_})
        if (field->isFirstResponder()) return field.get();
    // Null tells configTFWith that no field of this row has the focus, and the key is then
    // dropped.
    return nullptr;
}

int64_t VeskWorkoutActionSetItemView::fieldTypeOf(const VeskActionSetTF& field) const {
    if (&field == repsTF_.get()) return kRepsField;
    if (&field == timeTF_.get()) return kTimeField;
    // Anything that is neither the reps nor the time field counts as weight, so this must only be
    // given the row's own fields.
    return kWeightField;
}

bool VeskWorkoutActionSetItemView::isLastField(const VeskActionSetTF& field) const {
    // Has to agree with the order in becomeNextResponder: the field named here is the one from
    // which the next key leaves the row. editBegin passes the answer on to the delegate.
    switch (actionType_) {
        case VeskActionSetType::kWeightAndReps:
        case VeskActionSetType::kRepsOnly: return &field == repsTF_.get();
        case VeskActionSetType::kWeightAndTime:
        case VeskActionSetType::kTimeOnly: return &field == timeTF_.get();
        default: return false;
    }
}
