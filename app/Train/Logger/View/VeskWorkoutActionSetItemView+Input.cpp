// The set row's input: the keypad's keys on the three fields, keys typed on a keyboard, and the beginning and
// end of each edit.
#include <string>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/KeyboardManager.h"

using Key = VeskInputKeyboardShowModel;
using Self = VeskWorkoutActionSetItemView;
using platform::numbers::doubleValue;
using platform::numbers::integerValue;

namespace {

// The limit counts the point as well as the digits of a weight or reps text: 12.5 is full, and so
// is 102 followed by a point, which then takes no decimal.
constexpr size_t kMaxLength = 4;

bool hasPoint(const std::string& text) { return text.find('.') != std::string::npos; }

// An empty text comes back as it is, because length - 1 on an unsigned 0 would wrap round to a
// huge number.
std::string withoutLast(const std::string& text) {
    size_t length = platform::utf16::length(text);
    return length == 0 ? text : platform::utf16::substringTo(text, length - 1);
}

// The digits of a time text, ':' removed.
std::string digitsOf(const std::string& text) { return platform::text::replacing(text, ":", ""); }

// Callers pass the number read from a time text, so leading zeros drop out: 00:53 is read as 53
// and counts as two digits. 0 counts as one.
int64_t digitCount(int64_t n) {
    int64_t count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// "mm:ss" of four digits with leading zeros.
std::string fourDigitTime(int64_t n) {
    // The format sets only a least width, so n has to stay below 10000 or the part after the colon
    // would grow. timeTextAfter sees to that with digitCount before it calls.
    std::string digits = platform::format("%04ld", {n});
    return digits.substr(0, 2) + ":" + digits.substr(2);
}

// "hh:mm:ss" of six digits with leading zeros.
std::string sixDigitTime(int64_t n) {
    // Reached only by a delete that leaves five or more digits: 12:34:56 loses its 6, which leaves
    // 12345, written as 01:23:45.
    std::string digits = platform::format("%06ld", {n});
    return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4);
}

}  // namespace

// ---- Keys

void VeskWorkoutActionSetItemView::inputDidWith(const Key& key) {
    // Posted before the key acts, so that when the next key leaves the row's last field, the true
    // that becomeNextResponder posts comes after this false.
    platform::NotificationCenter::defaultCenter().post(kWorkoutKeyboardNext, VeskNotificationNumber::withBool(false));
    switch (key.type) {
        case Key::kHide:
            platform::KeyboardManager::sharedManager().resignFirstResponder();
            break;
        case Key::kPlate:
            if (auto delegate = delegate_.lock()) delegate->showPlateCalculatorBoardWithWeight(weightTF_->text());
            break;
        case Key::kRPE:
            if (auto delegate = delegate_.lock()) delegate->showRPEBoardWithRPE(set_ ? set_->rpe : std::nullopt);
            showRPEBoard();
            break;
        case Key::kNext:
            becomeNextResponder();
            break;
        case Key::kDigit:
        case Key::kDoubleZero:
        case Key::kPoint:
        case Key::kDelete:
            configTFWith(key);
            break;
        default:
            break;
    }
}

// Works out the field's whole new text first and only then shows and stores it. Without a focused
// field or a set the key is dropped.
void VeskWorkoutActionSetItemView::configTFWith(const Key& key) {
    VeskActionSetTF* field = focusedField();
    if (!field || !set_) return;
    std::string text = field->text();
    if (key.type == Key::kDigit) {
        // A selection is typed over.
        platform::Range selected = field->selectedRange();
        if (selected.length > 0) {
            // With 100 fully selected, a 5 starts from an empty text, so the length check sees 0
            // characters instead of 3 and the field becomes 5.
            text = platform::utf16::substringTo(text, selected.location) +
                   platform::utf16::substringFrom(text, selected.location + selected.length);
        }
    }
    std::optional<std::string> after;
    if (field == weightTF_.get()) {
        after = weightTextAfter(text, key);
    } else if (field == repsTF_.get()) {
        after = repsTextAfter(text, key);
    } else {
        after = timeTextAfter(text, key);
    }
    // No value means the key is refused and nothing is stored or reported. A text that comes back
    // unchanged still counts as accepted and goes on to afterAcceptedKey.
    if (!after) return;
    const bool changed = *after != field->text();
    field->setText(*after);
    // afterAcceptedKey stores weight and reps but not time, so the seconds have to be in the set
    // before it runs and tells the delegate.
    if (field == timeTF_.get() && changed) dealTimeShowValue(*after);
    afterAcceptedKey(*field);
}

std::optional<std::string> VeskWorkoutActionSetItemView::weightTextAfter(const std::string& text,
                                                                         const Key& key) const {
    const size_t length = platform::utf16::length(text);
    switch (key.type) {
        case Key::kDigit: {
            if (length >= kMaxLength) return std::nullopt;
            if (hasPoint(text)) {
                // The point itself counts as 1 here: 12 with a point gives 1 and takes a decimal,
                // 12.5 gives 2 and refuses one.
                if (text.size() - text.find('.') > 1) return std::nullopt;  // one decimal at most
                if (key.showValue == "0" && doubleValue(text) == 0) return std::nullopt;
            }
            return text + key.showValue;
        }
        case Key::kDoubleZero:
            if (doubleValue(text) == 0) return text.empty() ? "0" : text;
            if (!hasPoint(text)) {
                // The double zero fills up to four characters at most: 12 becomes 1200, 125
                // becomes 1250 and 1250 stays.
                if (length <= 2) return text + "00";
                if (length == 3) return text + "0";
                return text;
            }
            return length <= 3 ? text + "0" : text;
        case Key::kPoint:
            if (hasPoint(text)) return std::nullopt;
            if (text.empty() || length >= kMaxLength) return text;
            return text + ".";
        case Key::kDelete:
            return withoutLast(text);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> VeskWorkoutActionSetItemView::repsTextAfter(const std::string& text, const Key& key) const {
    const size_t length = platform::utf16::length(text);
    switch (key.type) {
        case Key::kDigit:
            if (length >= kMaxLength) return std::nullopt;
            // A 0 is refused while the value is 0, so a reps text typed here gets no leading zero,
            // while 10 still becomes 100.
            if (key.showValue == "0" && integerValue(text) == 0) return std::nullopt;
            return text + key.showValue;
        case Key::kDoubleZero:
            if (integerValue(text) == 0) return text;
            if (length <= 2) return text + "00";
            if (length == 3) return text + "0";
            return text;
        case Key::kDelete:
            return withoutLast(text);
        default:
            return std::nullopt;
    }
}

// Digits enter from the right as on a microwave clock: 5, 3, 0 give 00:05, 00:53, 05:30. The
// colons are dropped, the number changed and the text built again.
std::optional<std::string> VeskWorkoutActionSetItemView::timeTextAfter(const std::string& text, const Key& key) const {
    const std::string digits = digitsOf(text);
    switch (key.type) {
        case Key::kDigit: {
            if (text.empty()) {
                if (key.showValue == "0") return std::nullopt;
                return "00:0" + key.showValue;
            }
            // A fourth digit is the last one taken: 05:30 reads as 530, three digits, so another 0
            // gives 53:00, after which further digits are refused.
            if (digitCount(integerValue(digits)) > 3) return std::nullopt;
            return fourDigitTime(integerValue(digits + key.showValue));
        }
        case Key::kDoubleZero: {
            if (text.empty()) return text;
            const int64_t n = integerValue(digits);
            const int64_t count = digitCount(n);
            // Shifts by two places, or by one when only one is free: 00:05 becomes 05:00, and
            // 01:23 becomes 12:30.
            if (count <= 2) return fourDigitTime(n * 100);
            if (count == 3) return fourDigitTime(n * 10);
            return text;  // four digits, or a stored time of an hour or more
        }
        case Key::kDelete: {
            if (text.empty()) return text;
            // 05:30 loses its last 0 and reads as 53, giving 00:53. When 0 is left the field goes
            // empty rather than showing 00:00, so that checkTFIsEmpty counts it as missing.
            const int64_t n = integerValue(withoutLast(digits));
            if (digitCount(n) > 4) return sixDigitTime(n);
            return n == 0 ? std::string() : fourDigitTime(n);
        }
        default:
            return std::nullopt;
    }
}

// The set is written before the delegate is told and before the notification goes out, so whoever
// reads the set in response finds the new value.
void VeskWorkoutActionSetItemView::afterAcceptedKey(VeskActionSetTF& field) {
    if (&field == weightTF_.get()) set_->setWeight(poundsOfWeightText(field.text()));
    if (&field == repsTF_.get()) set_->reps = integerValue(field.text());
    // A tick cannot outlast a required value: emptying one of the needed fields unfinishes the set
    // and takes the finished look away.
    if (checkTFIsEmpty()) {
        set_->isFinished = false;
        changeStatusWithSelected(false);
    }
    if (auto delegate = delegate_.lock()) {
        if (&field == repsTF_.get()) {
            delegate->inputchangedWithType(kRepsField, repsTF_->text());
        } else if (&field == timeTF_.get()) {
            delegate->inputchangedWithType(kTimeField, timeTF_->text());
        } else {
            delegate->inputchangedWithType(kWeightField, weightTF_->text());
        }
    }
    styleFilledFields();
    postActionSetEdited();
}

// ---- The time-text rule

int64_t VeskWorkoutActionSetItemView::secondsOfTimeText(const std::string& text) {
    // 01:02:03 gives 3600 + 120 + 3 = 3723 and 05:30 gives 330. Seconds above 59 simply add up, so
    // 00:90 is 90. A text with any other number of parts, the empty one included, gives 0.
    auto parts = platform::text::split(text, ":");
    if (parts.size() == 3) return integerValue(parts[0]) * 3600 + integerValue(parts[1]) * 60 + integerValue(parts[2]);
    if (parts.size() == 2) return integerValue(parts[0]) * 60 + integerValue(parts[1]);
    return 0;
}

void VeskWorkoutActionSetItemView::dealTimeShowValue(const std::optional<std::string>& text) {
    if (set_) set_->reps = text ? secondsOfTimeText(*text) : 0;
}

// ---- Keys from a keyboard

bool VeskWorkoutActionSetItemView::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                           platform::Range range,
                                                                           const std::string& string) {
    (void)range;
    if (!field.isFirstResponder()) return false;
    // The field's text only ever changes through the keypad's rules, so the set always holds what it shows.
    if (string.empty()) {
        inputDidWith(Key(Key::kDelete, ""));
        return false;
    }
    // Pasted text runs through the same rules one character at a time, so 12,5 ends as 12.5 in an
    // empty weight field. Other characters are skipped.
    for (char c : string) {
        if (c >= '0' && c <= '9') {
            inputDidWith(Key(Key::kDigit, std::string(1, c)));
        } else if (c == '.' || c == ',') {
            inputDidWith(Key(Key::kPoint, "\u2219"));
        }
    }
    return false;
}

// ---- Beginning and end of an edit

void VeskWorkoutActionSetItemView::editBegin(VeskActionSetTF& field) {
    // Remembers the value before the edit, which editEnd compares with the value after it, and
    // sets the keypad up for this field, since the three fields share one keypad.
    if (!set_) return;
    if (&field == weightTF_.get()) {
        textColor_ = platform::Color::blackColor();
        // Kept in the set rather than in the row, so that resetLayoutWithType still finds the
        // value marked as edited when the row is configured again.
        set_->isWeightColorChange = true;
        beforeEditWeight_ = set_->weight();
        if (!field.text().empty()) styleField(field);
        inputBoard_->changePointButtonIsShow(true);
        auto english = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(set_->actionId));
        if (english && english->isContainBarBell()) {
            inputBoard_->showPlateButton();
        } else {
            inputBoard_->showDoubleZeroButton();
        }
    } else if (&field == repsTF_.get()) {
        beforeEditReps_ = set_->reps;
        repsTextColor_ = platform::Color::blackColor();
        set_->isRepsColorChange = true;
        if (integerValue(field.text()) != 0) styleField(field);
        inputBoard_->changePointButtonIsShow(false);
        if (type_ == kLoggerRow) {
            inputBoard_->showRPEButton();
        } else {
            inputBoard_->showDoubleZeroButton();
        }
    } else {
        beforeEditReps_ = set_->reps;
        timeTextColor_ = platform::Color::blackColor();
        set_->isRepsColorChange = true;
        styleField(field);
        inputBoard_->changePointButtonIsShow(false);
        inputBoard_->showDoubleZeroButton();
    }
    if (auto delegate = delegate_.lock()) delegate->inputBeginEditWithType(fieldTypeOf(field), isLastField(field));
}

void VeskWorkoutActionSetItemView::showRPEBoard() {
    const double height = VeskInputKeyboardView::heightForView();
    rpeBoard_ = std::make_shared<VeskRPEView>(platform::Rect(0, height, VeskScreen::width(), height));
    std::weak_ptr<Self> weak = platform::weakFrom(this);
    // The closure holds the row weakly because the row owns the board; a strong pointer would keep
    // the two alive through each other.
    rpeBoard_->setRpeClosure([weak](const std::optional<std::string>& rpe) {
        if (auto row = weak.lock()) row->changeRPE(rpe);
    });
    rpeBoard_->configWith(set_ ? set_->rpe : std::nullopt);
    inputBoard_->addSubview(rpeBoard_);
    std::weak_ptr<VeskRPEView> board = rpeBoard_;
    platform::View::animateWithDuration(VeskRPEView::kShowDuration, [board, height] {
        if (auto b = board.lock()) b->setFrame(platform::Rect(0, 0, b->frame().width(), height));
    });
}

void VeskWorkoutActionSetItemView::editEnd(VeskActionSetTF& field) {
    if (!set_) return;
    std::weak_ptr<Self> weak = platform::weakFrom(this);
    // The wait lets the focus settle. If it only moved to another field of this row, nothing
    // happens; if it left the row with a required value missing, the warning colours go.
    platform::DispatchQueue::main().after(0.2, [weak] {
        auto row = weak.lock();
        if (!row || !row->checkTFIsEmpty() || row->isAnyFieldFirstResponder()) return;
        for (const auto& tf : {row->weightTF_, row->repsTF_, row->timeTF_}) row->showNormalSingleTF(*tf);
    });
    if (&field == weightTF_.get()) {
        const double value = doubleValue(field.text());
        field.setText(value > 0 ? platform::numbers::description(value) : "");
        // Compares the stored values, not the texts, so retyping the same weight does not mark the
        // set as changed.
        set_->isWeightChanged = beforeEditWeight_ != set_->weight();
    } else if (&field == repsTF_.get()) {
        const int64_t value = integerValue(field.text());
        field.setText(value > 0 ? std::to_string(value) : "");
        set_->isRepsChanged = beforeEditReps_ != set_->reps;
        if (rpeBoard_) rpeBoard_->hide();
        rpeBoard_.reset();
    } else {
        // Rewritten from the stored seconds, so a time typed as 00:90 is shown in the usual form
        // for 90 seconds.
        field.setText(set_->reps > 0 ? VeskDate::hourStringWithSecond(set_->reps) : "");
        set_->isRepsChanged = beforeEditReps_ != set_->reps;
    }
    // Told after the changed flags are set, because saveSetData decides by them whether the values
    // are recorded as a recent set.
    if (auto delegate = delegate_.lock()) delegate->inputEndEditWithType(fieldTypeOf(field));
    postActionSetEdited();
}
