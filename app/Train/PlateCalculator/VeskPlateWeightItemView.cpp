/*
 * Builds the row's title, field and unit label, and decides what each keypad press does to the
 * field's text. A press travels from the keypad's click block to configTF, which cuts out a
 * selection where the key types over one, asks textAfter for the new text, and writes it back if
 * the key is accepted. The write is followed by an editing-changed event, and the subscription
 * made in setUpViews answers it by retinting the field. The hide and next keys leave the text
 * alone.
 */
#include "app/Train/PlateCalculator/VeskPlateWeightItemView.h"

#include <optional>
#include <string>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Utf16.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using Key = VeskInputKeyboardShowModel;
using platform::ConstraintMaker;

namespace {

// Counts the point as well: "1000" and "12.5" are both full.
constexpr size_t kMaxLength = 4;
const char* const kFieldColor = "#EEEEEE";
const char* const kMissingColor = "#C84040";

bool hasPoint(const std::string& text) { return text.find('.') != std::string::npos; }

// The text after a key that edits it, or none when the key is refused. T is the text with any selection
// already deleted for the keys that type over one.
std::optional<std::string> textAfter(const std::string& text, const Key& key) {
    // Measured in UTF-16 units, the same units the substring calls here and in configTF work in.
    const size_t length = platform::utf16::length(text);
    switch (key.type) {
        case Key::kDigit:
            if (length == kMaxLength) return std::nullopt;
            if (hasPoint(text)) {
                // One digit already follows the point: "2." takes a 5 and becomes "2.5", which
                // then refuses further digits.
                if (platform::utf16::length(text.substr(text.rfind('.') + 1)) == 1) return std::nullopt;
                // After "0." a zero is refused, since the number would still be nothing; "0." with
                // 5 gives "0.5", and "1." with 0 gives "1.0".
                if (key.showValue == "0" && platform::numbers::doubleValue(text) == 0) return std::nullopt;
            }
            return text + key.showValue;
        case Key::kDoubleZero:
            // On an empty field the double zero types a single one, so the text never starts as
            // "00".
            if (text.empty()) return std::string("0");
            if (!hasPoint(text)) {
                // As many zeros as the limit allows: "5" becomes "500" and "20" becomes "2000",
                // while "100" has room for just one and becomes "1000".
                if (length < 3) return text + "00";
                if (length == 3) return text + "0";
                return std::nullopt;
            }
            if (length <= 3) return text + "0";
            return std::nullopt;
        case Key::kPoint:
            // A point needs a digit before it and a place to stand: "100" becomes "100.", which is
            // then full, and "1000" refuses it.
            if (hasPoint(text) || text.empty() || length > 3) return std::nullopt;
            return text + ".";
        case Key::kDelete:
            // Must come before the subtraction below: length is unsigned, so length - 1 would wrap
            // round on an empty text.
            if (text.empty()) return std::nullopt;
            return platform::utf16::substringTo(text, length - 1);
        default:
            return std::nullopt;
    }
}

}  // namespace

VeskPlateWeightItemView::VeskPlateWeightItemView(const platform::Rect& frame) : platform::View(frame) {
    setUpViews();
}

// Order matters here: the keypad has to exist before the field takes it as its input view, and all
// three views are added to the row before constraints tie them to each other.
void VeskPlateWeightItemView::setUpViews() {
    inputBoard_ = std::make_shared<VeskInputKeyboardView>(
        platform::Rect{0, 0, VeskScreen::width(), VeskInputKeyboardView::heightForView()});
    inputBoard_->setIsTopRectCorner(true);
    inputBoard_->showDoubleZeroButton();
    inputBoard_->changePointButtonIsShow(true);

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setFont(veskFontOf(10, 18));
    addSubview(nameLabel_);

    tf_ = std::make_shared<VeskActionSetTF>();
    tf_->setTextColor(platform::Color::blackColor());
    tf_->setFont(veskFontOf(12, 22));
    tf_->setTextAlignment(platform::TextAlignment::Center);
    tf_->setBackgroundColor(colorWithHexString(kFieldColor));
    VeskAppearance::setCornerRadius(*tf_, 8);
    tf_->setInputView(inputBoard_);
    addSubview(tf_);

    unitLabel_ = std::make_shared<platform::Label>();
    unitLabel_->setTextColor(platform::Color::blackColor());
    unitLabel_->setFont(veskFontOf(10, 18));
    unitLabel_->setText(VeskDataManager::currentWeightUnitStr());
    addSubview(unitLabel_);

    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(this).offset(20);
        make.centerY().equalTo(this);
    });
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(this).offset(-37);
        make.centerY().equalTo(tf_.get());
    });
    // The row is laid out from its trailing end: the unit label is pinned to the edge and the
    // field sits 6 before it, so a wider unit text pushes the field towards the title.
    tf_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(60);
        make.top().bottom().equalTo(this);
        make.trailing().equalTo(unitLabel_->mas_leading()).offset(-6);
    });

    // The keypad may outlive the row (the keyboard host can still hold it): it reaches the row only while the
    // row's life token stands.
    inputBoard_->setClickBlock([this, alive = std::weak_ptr<const int>(life_)](const Key& key) {
        if (alive.lock()) configTF(key);
    });
    // The raw this relies on bag_ ending the subscription with the row. bag_ is declared after the
    // views, so it is destroyed before the row lets go of them.
    platform::rx::controlEvent(tf_, platform::kControlEventEditingChanged)
        .subscribe([this](platform::rx::Unit) { tintField(); })
        .disposed(bag_);
}

// Tests for empty text, not for zero, so a typed "0" keeps the normal colour. It runs on the
// editing-changed event, so a new row is not marked as missing before its first edit.
void VeskPlateWeightItemView::tintField() {
    tf_->setBackgroundColor(tf_->text().empty() ? colorWithHexString(kMissingColor).withAlphaComponent(0.2)
                                                : colorWithHexString(kFieldColor));
}

// The lambda receives the row as its argument and captures nothing, so it adds no ownership of its
// own.
platform::rx::Binder<PlateCalculatorWeightType> VeskPlateWeightItemView::weightType(
    const std::shared_ptr<VeskPlateWeightItemView>& row) {
    return platform::rx::Binder<PlateCalculatorWeightType>(
        row, [](VeskPlateWeightItemView& r, PlateCalculatorWeightType type) { r.applyWeightType(type); });
}

// A type other than target is handled as the bar. The target branch does not touch the keypad, so
// it does not undo a next key already changed for the bar.
void VeskPlateWeightItemView::applyWeightType(PlateCalculatorWeightType type) {
    if (type == PlateCalculatorWeightType::target) {
        nameLabel_->setText(localizedText("vesk_target_weight"));
    } else {
        nameLabel_->setText(localizedText("bar_weight"));
        inputBoard_->changeNextButton();
    }
}

void VeskPlateWeightItemView::configTF(const Key& key) {
    switch (key.type) {
        case Key::kHide:
            tf_->resignFirstResponder();
            return;
        case Key::kNext:
            if (nextClosure) nextClosure();
            return;
        case Key::kDigit:
        case Key::kDoubleZero:
        case Key::kPoint:
        case Key::kDelete:
            break;
        default:
            return;
    }
    std::string text = tf_->text();
    if (key.type == Key::kDigit || key.type == Key::kDoubleZero) {
        // A selection is typed over.
        const platform::Range selected = tf_->selectedRange();
        // Cutting the selection first lets the limits judge what will remain: with all of "1000"
        // selected, a 5 gives "5", where the full text would have refused the digit.
        if (selected.found() && selected.length > 0) {
            text = platform::utf16::substringTo(text, selected.location) +
                   platform::utf16::substringFrom(text, selected.location + selected.length);
        }
    }
    auto after = textAfter(text, key);
    // A refused key leaves the field untouched, selection included: with the 5 of "0.5" selected,
    // a 0 is tested against "0.", refused, and the field still reads "0.5".
    if (!after) return;
    tf_->setText(*after);
    tf_->sendActionsForControlEvents(platform::kControlEventEditingChanged);
}

platform::Size VeskPlateWeightItemView::intrinsicContentSize() const { return {VeskScreen::width(), 36}; }
