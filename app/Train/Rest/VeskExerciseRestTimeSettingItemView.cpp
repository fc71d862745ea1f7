/*
 * Shows and edits one rest time as a minutes and a seconds field behind a switch.
 * configWithSeconds splits a total into the two texts, and seconds() puts it together again from
 * them, so the fields are the only store of the value. While the user types, the delegate method
 * limits the length; when editing ends, editEnd passes the total through normalisedFields and
 * writes both fields back. The switch only changes what is visible, through showFields.
 */
#include "app/Train/Rest/VeskExerciseRestTimeSettingItemView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// These bounds, in seconds, apply when a field's editing ends; a value given to configWithSeconds
// is shown as it is.
constexpr int64_t kShortestRest = 5;
constexpr int64_t kLongestRest = 20 * 60;
constexpr size_t kFieldCharacters = 2;

// Pads to two digits but does not cut: 5 becomes "05" and 120 stays "120".
std::string twoDigits(int64_t value) { return platform::format("%02ld", {value}); }

std::shared_ptr<platform::TextField> makeField(double cornerRadius, const char* identifier) {
    auto field = std::make_shared<platform::TextField>();
    field->setFont(veskFontOf(13, VeskScreen::isWidthLessThan375() ? 38 : 40));
    field->setTextColor(platform::Color::blackColor());
    field->setTextAlignment(platform::TextAlignment::Center);
    field->setBackgroundColor(colorWithHexString("#D8D8D8").withAlphaComponent(0.2));
    field->layer().setCornerRadius(cornerRadius);
    // This keypad types ASCII digits whatever the user's language, which suits the integer parsing
    // in seconds(). It has no return key, so the toolbar added below offers a way to finish.
    field->setKeyboardType(platform::KeyboardType::ASCIICapableNumberPad);
    field->setAccessibilityIdentifier(identifier);
    setDoneToolBar(*field);
    return field;
}

}  // namespace

VeskExerciseRestTimeSettingItemView::VeskExerciseRestTimeSettingItemView() { setContentUI(); }

void VeskExerciseRestTimeSettingItemView::setContentUI() {
    const bool narrow = VeskScreen::isWidthLessThan375();
    const double factor = VeskScreen::aspect375();
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    auto* row = static_cast<platform::LayoutItem*>(this);

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    auto* block = containerView_.get();

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, narrow ? 16 : 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(alignment);
    titleLabel_->setAccessibilityIdentifier("restItem.title");
    containerView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(block); });

    subTitleLabel_ = std::make_shared<platform::Label>();
    subTitleLabel_->setFont(veskFontOf(10, narrow ? 12 : 15));
    subTitleLabel_->setTextColor(platform::Color::blackColor());
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setTextAlignment(alignment);
    subTitleLabel_->setAccessibilityIdentifier("restItem.subTitle");
    containerView_->addSubview(subTitleLabel_);
    // The title holds the block's top and the subtitle its bottom, so the block grows with both
    // texts, which may wrap over several lines.
    subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.leading().trailing().bottom().equalTo(block);
    });

    switcher_ = std::make_shared<platform::Switch>();
    switcher_->setOnTintColor(colorWithHexString("#354AD8"));
    switcher_->setAccessibilityIdentifier("restItem.switch");
    // The controls are the row's own: they act only while it lives.
    auto self = [this] { return this; };
    switcher_->addTarget(
        [self](platform::Control&, const platform::Event*) {
            if (auto me = self()) me->swithAction();
        },
        platform::kControlEventValueChanged);
    addSubview(switcher_);
    switcher_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(row);
        make.centerY().equalTo(block);
        make.width().equalTo(51);
        make.height().equalTo(31);
    });
    // This has to wait until the switch exists, since the block ends where the switch begins. The
    // switch in turn takes only its vertical centre from the block, so the two do not depend on
    // each other in a circle.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(row);
        make.trailing().equalTo(switcher_->mas_leading()).offset(-(narrow ? 10 : 20) * factor);
    });

    spaceLabel_ = std::make_shared<platform::Label>();
    spaceLabel_->setFont(veskFontOf(13, narrow ? 38 : 40));
    spaceLabel_->setTextColor(platform::Color::blackColor());
    spaceLabel_->setTextAlignment(platform::TextAlignment::Center);
    spaceLabel_->setText(":");
    addSubview(spaceLabel_);

    minuteTF_ = makeField(12 * factor, "restItem.minutes");
    secondTF_ = makeField(12, "restItem.seconds");
    addSubview(minuteTF_);
    addSubview(secondTF_);
    // Leaving either field normalises both, because a change in one can carry over into the other.
    // Doing it at the end of editing, not on each key, lets a half-typed number such as "1" stand
    // while the user goes on.
    for (const auto& field : {minuteTF_, secondTF_}) {
        field->addTarget(
            [self](platform::Control&, const platform::Event*) {
                if (auto me = self()) me->editEnd();
            },
            platform::kControlEventEditingDidEnd);
    }
    const double fieldHeight = (narrow ? 50 : 65) * factor;
    spaceLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(20);
        make.centerX().equalTo(row);
        make.centerY().equalTo(minuteTF_.get());
    });
    // The fields hang on the left and right of the centred colon, not on leading and trailing, so
    // minutes stay left of seconds in right-to-left languages too. The bottom edge here closes the
    // row's height.
    minuteTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(containerView_->mas_bottom()).offset(narrow ? 8 : 15);
        make.right().equalTo(spaceLabel_->mas_left());
        make.width().equalTo(71 * factor);
        make.height().equalTo(fieldHeight);
        make.bottom().equalTo(row);
    });
    secondTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().height().equalTo(minuteTF_.get());
        make.left().equalTo(spaceLabel_->mas_right());
    });

    tipLabel_ = std::make_shared<platform::Label>();
    tipLabel_->setFont(veskFontOf(11, narrow ? 12 : 16));
    tipLabel_->setTextColor(platform::Color::grayColor());
    tipLabel_->setTextAlignment(platform::TextAlignment::Center);
    tipLabel_->setAccessibilityIdentifier("restItem.tip");
    addSubview(tipLabel_);
    // The tip sits where the colon is. Hidden views still take part in the layout, so the row
    // keeps its height when the switch swaps the fields for the tip.
    tipLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(spaceLabel_.get()); });
    showFields(true);
}

// The delegate is a weak reference, which needs a shared owner of this view. None exists yet while
// the constructor runs, so the fields are connected here; without an owner the method leaves them
// alone. A delegate that is already set stays, so moving the view again changes nothing.
void VeskExerciseRestTimeSettingItemView::didMoveToSuperview() {
    platform::View::didMoveToSuperview();
    auto me = platform::weakFrom(this).lock();
    if (!me) return;
    for (const auto& field : {minuteTF_, secondTF_}) {
        if (!field->delegate()) field->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(me));
    }
}

void VeskExerciseRestTimeSettingItemView::configWithSeconds(int64_t seconds, bool isEnable, const std::string& title,
                                                            const std::string& subTitle, const std::string& tip) {
    switcher_->setOn(isEnable);
    titleLabel_->setText(title);
    subTitleLabel_->setText(subTitle);
    tipLabel_->setText(tip);
    // For 90 seconds the fields read "01" and "30".
    minuteTF_->setText(twoDigits(seconds / 60));
    secondTF_->setText(twoDigits(seconds % 60));
    showFields(isEnable);
}

bool VeskExerciseRestTimeSettingItemView::switcherStatus() const { return switcher_->isOn(); }

// Reads the fields as they stand, also while hidden or half edited: "01" and "90" give 150.
// Callers that need a normalised value must end editing first.
int64_t VeskExerciseRestTimeSettingItemView::seconds() const {
    return platform::numbers::integerValue(secondTF_->text()) + 60 * platform::numbers::integerValue(minuteTF_->text());
}

void VeskExerciseRestTimeSettingItemView::showFields(bool show) {
    minuteTF_->setHidden(!show);
    secondTF_->setHidden(!show);
    spaceLabel_->setHidden(!show);
    tipLabel_->setHidden(show);
}

void VeskExerciseRestTimeSettingItemView::swithAction() { showFields(switcher_->isOn()); }

// Gives 00:05 for 3, 00:45 for 45, 02:30 for 150 and 19:59 for 1199; 1200 and above give 20:00.
// Totals under 5, zero and negative ones included, rise to the shortest rest.
VeskExerciseRestTimeSettingItemView::Fields VeskExerciseRestTimeSettingItemView::normalisedFields(int64_t total) {
    if (total < kShortestRest) return {"00", twoDigits(kShortestRest)};
    if (total < 60) return {"00", twoDigits(total)};
    if (total < kLongestRest) return {twoDigits(total / 60), twoDigits(total % 60)};
    return {twoDigits(kLongestRest / 60), "00"};
}

// The total is taken from both fields before either is rewritten. "01" and "90" make 150 and
// become "02" and "30"; two empty fields become "00" and "05".
void VeskExerciseRestTimeSettingItemView::editEnd() {
    const Fields fields = normalisedFields(seconds());
    minuteTF_->setText(fields.minutes);
    secondTF_->setText(fields.seconds);
}

bool VeskExerciseRestTimeSettingItemView::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                                platform::Range range,
                                                                                const std::string& string) {
    (void)range;
    // Only the present length counts, not the range being replaced: a field holding "05" refuses a
    // digit until one character is deleted. An empty string means a deletion, which is accepted
    // while there is something to delete.
    const size_t length = platform::utf16::length(field.text());
    if (string.empty()) return length > 0;
    return length != kFieldCharacters;
}
