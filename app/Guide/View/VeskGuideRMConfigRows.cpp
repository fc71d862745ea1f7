/*
 * Builds four settings rows and turns taps and typing in them into calls on weakly held delegates.
 * Those calls carry no number: an owner can read it from currentValue of the weight and
 * repetitions rows, and the estimate appears only when it is passed to the result row. The two
 * number rows share the field and typing rules of VeskGuideRMNumberRow and add their own maximum,
 * default and delegate. Each make creates the object first and runs build afterwards, because
 * build takes shared or weak pointers to the row.
 */
#include "app/Guide/View/VeskGuideRMConfigRows.h"

#include <algorithm>
#include <cmath>

#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Just under the required priority of 1000, so that a constraint carrying it gives way in a narrow
// or not yet sized row instead of conflicting with required ones.
constexpr double kRequiredMost = 900;

std::shared_ptr<platform::Label> rowLabel(const std::string& text, int64_t style, double size, int64_t lines) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(veskFontOf(style, size));
    label->setTextColor(platform::Color::blackColor());
    label->setNumberOfLines(lines);
    return label;
}

platform::Image::Ptr pointImage(bool turned) {
    auto image = imageNamed("icon_record_point");
    return turned && image ? image->rotatedByOrientationCode(1) : image;
}

// True for an empty text too, which lets deletions pass the typing check, as their replacement is
// empty. Digits of other scripts fail, because only the characters 0 to 9 are accepted.
bool onlyDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---- Benchmark ----

VeskGuideRMConfigBenchmarkView::VeskGuideRMConfigBenchmarkView() : platform::View(platform::Rect()) {}

std::shared_ptr<VeskGuideRMConfigBenchmarkView> VeskGuideRMConfigBenchmarkView::make() {
    auto row = std::make_shared<VeskGuideRMConfigBenchmarkView>();
    row->build();
    return row;
}

platform::FontPtr VeskGuideRMConfigBenchmarkView::valueLabelFont() { return veskFontOf(12, 18); }

void VeskGuideRMConfigBenchmarkView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto weak = platform::weakFrom(this);

    nameLabel_ = rowLabel(localizedText("benchmark"), 10, 16, 1);
    // This label resists squeezing at 750 and the value at 250, so in a tight row the lift's name
    // gives way first.
    nameLabel_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    addSubview(nameLabel_);

    valueControl_ = std::make_shared<platform::Control>();
    valueControl_->setAccessibilityIdentifier("guide.rm.benchmark");
    valueControl_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            auto row = weak.lock();
            if (!row) return;
            // The row only reports the tap. Its name stays as it is until changeMarkNameWithType
            // is called with the new type.
            if (auto d = row->delegate_.lock()) d->changeBenchmark();
        },
        platform::kControlEventTouchUpInside);
    addSubview(valueControl_);

    valueLabel_ = rowLabel(VeskGuideBenchmarkModel::initWithType(VeskDataManager::getUserSelectBenchmark()).name, 12, 18, 2);
    // With interaction off, a tap on the text reaches valueControl_; the arrows' container is
    // treated the same way.
    valueLabel_->setUserInteractionEnabled(false);
    valueLabel_->setAdjustsFontSizeToFitWidth(true);
    // Left and Right do not mirror by themselves as leading and trailing constraints do, so the
    // starting side is chosen here.
    valueLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    valueLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    valueLabel_->setAccessibilityIdentifier("guide.rm.benchmark.value");
    valueControl_->addSubview(valueLabel_);

    containerView_ = std::make_shared<platform::View>();
    containerView_->setUserInteractionEnabled(false);
    valueControl_->addSubview(containerView_);
    upImageView_ = std::make_shared<platform::ImageView>(pointImage(false));
    donwImageView_ = std::make_shared<platform::ImageView>(pointImage(true));
    containerView_->addSubview(upImageView_);
    containerView_->addSubview(donwImageView_);

    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(24);
        make.centerY().equalTo(self);
        make.width().lessThanOrEqualTo(self).offset(-20).priority(kRequiredMost);
    });
    auto* control = static_cast<platform::LayoutItem*>(valueControl_.get());
    valueControl_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(nameLabel_->mas_trailing()).offset(20).priority(kRequiredMost);
        make.trailing().equalTo(self).offset(-22);
        make.top().bottom().equalTo(self);
    });
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(control);
        make.top().bottom().equalTo(control);
        make.centerY().equalTo(control);
    });
    auto* arrows = static_cast<platform::LayoutItem*>(containerView_.get());
    // No size is given: the arrows inside make the container 12 wide and 6 + 3 + 6 = 15 high.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(valueLabel_->mas_trailing()).offset(8).priority(kRequiredMost);
        make.trailing().equalTo(control);
        make.centerY().equalTo(control);
    });
    upImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(arrows);
        make.width().equalTo(12).priority(kRequiredMost);
        make.height().equalTo(6).priority(kRequiredMost);
    });
    donwImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(upImageView_->mas_bottom()).offset(3);
        make.leading().trailing().bottom().equalTo(arrows);
        make.size().equalTo(upImageView_.get());
    });

    // nameLabel_ may have no width yet, which makes the room look larger than it is. This call
    // shows the name at once and the delayed one below corrects its font.
    changeMarkNameWithType(VeskDataManager::getUserSelectBenchmark());
    // Once the row label has its width.
    platform::DispatchQueue::main().after(0.1, [weak] {
        if (auto row = weak.lock()) row->changeMarkNameWithType(VeskDataManager::getUserSelectBenchmark());
    });
}

void VeskGuideRMConfigBenchmarkView::changeMarkNameWithType(int64_t type) {
    const std::string name = VeskGuideBenchmarkModel::initWithType(type).name;
    // On a screen 375 wide with a row label 90 wide, 375 - 90 - 80 leaves 205 points for the name.
    // The final 8 and 12 are the gap before the arrows and their width.
    const double width = VeskScreen::width() - 20 - nameLabel_->frame().width() - 20 - 20 - 8 - 12;
    // Each call starts again from the 18-point font, so a short name shown after a long one
    // returns to full size.
    valueLabel_->setFont(getMaxFontWithWidth(name, width, valueLabelFont()));
    valueLabel_->setText(name);
}

// ---- Number rows ----

VeskGuideRMNumberRow::VeskGuideRMNumberRow() : platform::View(platform::Rect()) {}

// Must run before a subclass sets its constraints, which need nameLabel_ and valueTF_ to exist.
// Nothing is placed here; each row lays out the two itself.
void VeskGuideRMNumberRow::buildField(const char* nameKey, const char* fieldId, const std::string& initialText) {
    // A strong pointer despite its name, held by this variable only while the method runs. The
    // event closures take the weak `row`, so they do not keep the row alive.
    auto weak = platform::sharedFrom(this);
    std::weak_ptr<VeskGuideRMNumberRow> row = weak;
    nameLabel_ = rowLabel(localizedText(nameKey), 10, 16, 0);
    addSubview(nameLabel_);

    valueTF_ = std::make_shared<platform::TextField>();
    valueTF_->setTextColor(platform::Color::blackColor());
    valueTF_->setFont(veskFontOf(12, 20));
    valueTF_->setBorderStyle(platform::TextBorderStyle::None);
    valueTF_->setBackgroundColor(colorWithHexString("#EEEEEE"));
    valueTF_->layer().setCornerRadius(4);
    valueTF_->setTextAlignment(platform::TextAlignment::Center);
    valueTF_->setKeyboardType(platform::KeyboardType::ASCIICapableNumberPad);
    setDoneToolBar(*valueTF_);
    valueTF_->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(weak));
    // Set before the targets are added, so the starting value does not reach the delegate as a
    // change.
    valueTF_->setText(initialText);
    valueTF_->setAccessibilityIdentifier(fieldId);
    valueTF_->addTarget(
        [row](platform::Control&, const platform::Event*) {
            if (auto r = row.lock()) r->textChanged();
        },
        platform::kControlEventEditingChanged);
    valueTF_->addTarget(
        [row](platform::Control&, const platform::Event*) {
            if (auto r = row.lock()) r->textEnded();
        },
        platform::kControlEventEditingDidEnd);
    addSubview(valueTF_);
}

// A result of 0 means there is no usable number, since valid ones begin at kMinValue; unitAction
// relies on this.
int64_t VeskGuideRMNumberRow::fieldNumber() const {
    return std::max<int64_t>(0, platform::numbers::integerValue(valueTF_->text()));
}

// Sees the piece being inserted and not the text that would result, so the maximum is left to
// textChanged.
bool VeskGuideRMNumberRow::textFieldShouldChangeCharactersInRange(platform::TextField&, platform::Range,
                                                                  const std::string& string) {
    // The number pad gives digits only; a pasted text must too.
    if (!onlyDigits(string)) return false;
    // Typing 0 into an empty field shows 1 and drops the typed 0, while a 7 goes in as usual.
    // Returning false cancels the edit, so the delegate is told here without relying on an editing
    // event.
    if (valueTF_->text().empty() && platform::numbers::integerValue(string) < kMinValue) {
        valueTF_->setText(std::to_string(kMinValue));
        tellDelegate();
        return false;
    }
    return true;
}

void VeskGuideRMNumberRow::textChanged() {
    // With the pounds maximum of 661, typing 6 three times gives 6, 66 and then 661. An empty
    // field counts as 0 and is left alone, so it can be cleared and filled anew.
    if (fieldNumber() > maxValue()) valueTF_->setText(std::to_string(maxValue()));
    tellDelegate();
}

void VeskGuideRMNumberRow::textEnded() {
    // Filling an empty field waits for the end of editing; in textChanged it would put 1 back as
    // soon as the last digit was deleted.
    if (valueTF_->text().empty()) valueTF_->setText(std::to_string(kMinValue));
    tellDelegate();
}

// ---- Weight ----

VeskGuideRMConfigLiftView::VeskGuideRMConfigLiftView() = default;

std::shared_ptr<VeskGuideRMConfigLiftView> VeskGuideRMConfigLiftView::make() {
    auto row = std::make_shared<VeskGuideRMConfigLiftView>();
    row->build();
    return row;
}

void VeskGuideRMConfigLiftView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto weak = platform::weakFrom(this);
    // Read first, because the converted starting value, the unit label, the arrow and the maximum
    // all depend on it.
    weightUnit_ = VeskDataManager::getUserWeightUnit();

    const double stored = VeskDataManager::getUserLiftWeight();
    // The stored weight counts as pounds whichever unit is shown. A stored 150.7 becomes 150,
    // shown unchanged in pounds or as about 68 in kilograms. With nothing above 0 stored,
    // kDefaultPounds takes its place.
    const auto pounds = stored > 0 ? static_cast<int64_t>(std::trunc(stored)) : kDefaultPounds;
    const int64_t shown = weightUnit_ == 1 ? VeskDataManager::transferBSToSIWithWeight(static_cast<double>(pounds)) : pounds;
    buildField("when_lifting", "guide.rm.lift.input", std::to_string(shown));

    unitControl_ = std::make_shared<platform::Control>();
    unitControl_->setAccessibilityIdentifier("guide.rm.lift.unit");
    unitControl_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto row = weak.lock()) row->unitAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(unitControl_);
    unitLabel_ = rowLabel(VeskDataManager::getWeightUnitStrWith(weightUnit_), 10, 14, 1);
    unitLabel_->setUserInteractionEnabled(false);
    unitControl_->addSubview(unitLabel_);
    downImageView_ = std::make_shared<platform::ImageView>();
    downImageView_->setUserInteractionEnabled(false);
    unitControl_->addSubview(downImageView_);
    showArrow();

    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(24);
        make.centerY().equalTo(self);
        make.trailing().lessThanOrEqualTo(valueTF_->mas_leading()).offset(-10).priority(kRequiredMost);
    });
    auto* control = static_cast<platform::LayoutItem*>(unitControl_.get());
    // The width follows from the unit label, a gap of 5 and the 12-point arrow, so the tap area
    // grows with the unit's text.
    unitControl_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-22);
        make.centerY().equalTo(self);
        make.height().equalTo(18);
    });
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(control);
        make.centerY().equalTo(control);
    });
    downImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(unitLabel_->mas_trailing()).offset(5);
        make.trailing().equalTo(control);
        make.centerY().equalTo(control);
        make.width().equalTo(12);
        make.height().equalTo(6);
    });
    // The repetitions row uses the same right edge and width, which keeps the two number boxes in
    // line. Between the edge at 65 and the margin of 22, 43 points remain for the unit control.
    valueTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-65);
        make.centerY().equalTo(self);
        make.width().equalTo(80).priority(kRequiredMost);
        make.height().equalTo(40);
    });
}

// The arrow is turned for kilograms and not for pounds, so this has to run again after each change
// of weightUnit_.
void VeskGuideRMConfigLiftView::showArrow() { downImageView_->setImage(pointImage(weightUnit_ == 1)); }

double VeskGuideRMConfigLiftView::currentValue() const { return static_cast<double>(fieldNumber()); }

void VeskGuideRMConfigLiftView::tellDelegate() {
    if (auto d = delegate_.lock()) d->changeLiftValueWithUnit(weightUnit_);
}

void VeskGuideRMConfigLiftView::unitAction() {
    // Flipped first, because the direction of the conversion and maxDefaultWeight below both go by
    // the new unit.
    weightUnit_ = weightUnit_ == 1 ? 0 : 1;
    const int64_t number = fieldNumber();
    const double value = static_cast<double>(number > 0 ? number : kMinValue);
    const int64_t converted = weightUnit_ == 1 ? VeskDataManager::transferBSToSIWithWeight(value)
                                               : VeskDataManager::transferSIToBSWithWeight(value);
    showArrow();
    // Converting 1 pound gives about 0.45 kilograms, and the clamp keeps the field at 1.
    // Converting 300 kilograms gives about 661.4 pounds, which ends at 661.
    valueTF_->setText(std::to_string(std::clamp<int64_t>(converted, kMinValue, maxDefaultWeight())));
    unitLabel_->setText(VeskDataManager::getWeightUnitStrWith(weightUnit_));
    tellDelegate();
}

// ---- Repetitions ----

VeskGuideRMConfigRepsView::VeskGuideRMConfigRepsView() = default;

std::shared_ptr<VeskGuideRMConfigRepsView> VeskGuideRMConfigRepsView::make() {
    auto row = std::make_shared<VeskGuideRMConfigRepsView>();
    row->build();
    return row;
}

void VeskGuideRMConfigRepsView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const int64_t stored = VeskDataManager::getUserLiftReps();
    // A stored count below 1 is treated as not set and replaced by the default of 5.
    buildField("till_tird_i_can_do", "guide.rm.reps.input", std::to_string(stored < kMinValue ? kDefaultReps : stored));

    unitLabel_ = rowLabel(localizedText("vesk_reps"), 10, 14, 1);
    // Between the field and the margin the unit has 65 - 22 - 10 = 33 points, so a long
    // translation shrinks to fit.
    unitLabel_->setAdjustsFontSizeToFitWidth(true);
    addSubview(unitLabel_);

    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(24);
        make.centerY().equalTo(self);
        make.trailing().lessThanOrEqualTo(valueTF_->mas_leading()).offset(-10);
    });
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-22);
        make.leading().greaterThanOrEqualTo(valueTF_->mas_trailing()).offset(10).priority(kRequiredMost);
        make.centerY().equalTo(self);
    });
    valueTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-65).priority(kRequiredMost);
        make.centerY().equalTo(self);
        make.width().equalTo(80);
        make.height().equalTo(40);
    });
}

// An empty field gives 5 here, while the weight row gives 0. Once editing ends, textEnded has put
// 1 into the field and the answer becomes 1.
double VeskGuideRMConfigRepsView::currentValue() const {
    const int64_t number = platform::numbers::integerValue(valueTF_->text());
    return static_cast<double>(number > 0 ? number : kDefaultReps);
}

void VeskGuideRMConfigRepsView::tellDelegate() {
    if (auto d = delegate_.lock()) d->changeRepsValue();
}

// ---- Estimate ----

VeskGuideRMConfigResultView::VeskGuideRMConfigResultView() : platform::View(platform::Rect()) {}

std::shared_ptr<VeskGuideRMConfigResultView> VeskGuideRMConfigResultView::make() {
    auto row = std::make_shared<VeskGuideRMConfigResultView>();
    row->build();
    return row;
}

// The number and the lift's name stay empty until changeShowValue and changeShowTypeWithType are
// called; only the unit has a starting text.
void VeskGuideRMConfigResultView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto weak = platform::weakFrom(this);

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    titleBg_ = std::make_shared<platform::Control>();
    titleBg_->setAccessibilityIdentifier("guide.rm.result.explain");
    titleBg_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            auto row = weak.lock();
            if (!row) return;
            if (auto d = row->delegate_.lock()) d->explain();
        },
        platform::kControlEventTouchUpInside);
    containerView_->addSubview(titleBg_);
    titleLabel_ = rowLabel(localizedText("your_1rm"), 12, 16, 1);
    titleLabel_->setUserInteractionEnabled(false);
    titleBg_->addSubview(titleLabel_);
    signImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_help"));
    signImageView_->setUserInteractionEnabled(false);
    titleBg_->addSubview(signImageView_);
    desLabel_ = rowLabel("", 10, 14, 1);
    desLabel_->setTextColor(platform::Color::white(0, 0.7));
    containerView_->addSubview(desLabel_);
    valueLabel_ = rowLabel("", 12, 22, 1);
    valueLabel_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    valueLabel_->setAccessibilityIdentifier("guide.rm.result.value");
    addSubview(valueLabel_);
    unitLabel_ = rowLabel(VeskDataManager::currentWeightUnitStr(), 10, 14, 1);
    unitLabel_->setAccessibilityIdentifier("guide.rm.result.unit");
    addSubview(unitLabel_);

    // The row is laid out from its trailing edge inwards: the unit, then the number, then the
    // title block in the space left over. A longer number therefore narrows the title block.
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-22).priority(kRequiredMost);
        make.centerY().equalTo(self);
    });
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(unitLabel_->mas_leading()).offset(-4);
        make.centerY().equalTo(self);
    });
    auto* container = static_cast<platform::LayoutItem*>(containerView_.get());
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(24);
        make.trailing().equalTo(valueLabel_->mas_leading()).offset(-10);
        make.centerY().equalTo(self);
    });
    auto* title = static_cast<platform::LayoutItem*>(titleBg_.get());
    // The control ends at the help icon and not at the row's edge, so only a tap on the title or
    // icon asks for the explanation.
    titleBg_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(container);
        make.trailing().lessThanOrEqualTo(container);
        make.height().equalTo(20);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(title);
        make.centerY().equalTo(title);
    });
    signImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(5);
        make.centerY().equalTo(titleLabel_.get());
        make.width().height().equalTo(18);
        make.trailing().equalTo(title);
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleBg_->mas_bottom());
        make.leading().equalTo(container);
        make.trailing().lessThanOrEqualTo(container);
        make.bottom().equalTo(container);
    });
}

void VeskGuideRMConfigResultView::changeShowTypeWithType(int64_t type) {
    desLabel_->setText(platform::formatRuntime("(%@)", {VeskGuideBenchmarkModel::initWithType(type).name}));
}

void VeskGuideRMConfigResultView::changeShowValue(double value) {
    // The format alone rounds to the nearest whole number and would show 102.7 as 103; taking the
    // floor first gives 102.
    valueLabel_->setText(platform::format("%.0f", {std::floor(value)}));
}

// Changes the text only. The number beside it is not converted, so a new unit needs a matching
// call of changeShowValue.
void VeskGuideRMConfigResultView::changeUnitValue(const std::string& unit) { unitLabel_->setText(unit); }
