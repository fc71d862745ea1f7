#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/TextField.h"

namespace platform {

TextView::TextView(const Rect& frame) : TextInputControl(frame), placeholderLabel_(std::make_shared<Label>()) {
    setFont(Font::systemFontOfSize(12));
    setBackgroundColor(Color::whiteColor());
    setClipsToBounds(true);
    placeholderLabel_->setTextColor(TextField::placeholderColor());
    placeholderLabel_->setFont(font());
    placeholderLabel_->setNumberOfLines(0);
    placeholderLabel_->setUserInteractionEnabled(false);
    addSubview(placeholderLabel_);
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && isFirstResponder()) resignFirstResponder();
}

void TextView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    if (!enabled) scrollY_ = 0;
    invalidateIntrinsicContentSize();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
    inset_ = inset;
    contentChanged();
}

void TextView::setLineFragmentPadding(double padding) {
    padding_ = std::max(0.0, padding);
    contentChanged();
}

bool TextView::canBecomeFirstResponder() const { return editable_ && TextInputControl::canBecomeFirstResponder(); }

void TextView::setText(std::string text) {
    TextInputControl::setText(std::move(text));
    updatePlaceholder();
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    TextInputControl::setAttributedText(std::move(text));
    updatePlaceholder();
}

bool TextView::canPerformAction(std::string_view action, Object* sender) const {
    if (!editable_ && (action == "paste:" || action == "cut:")) return false;
    return TextInputControl::canPerformAction(action, sender);
}

double TextView::wrapWidth() const { return std::max(0.0, bounds().width() - inset_.left - inset_.right - 2 * padding_); }

Point TextView::textOrigin() const { return {inset_.left + padding_, inset_.top - scrollY_}; }

void TextView::setContentOffset(Point offset) {
    double maxScroll = scrollEnabled_ ? std::max(0.0, contentSize().height - bounds().height()) : 0;
    scrollY_ = std::clamp(offset.y, 0.0, maxScroll);
    setNeedsDisplay();
}

void TextView::scrollCaretIntoView() {
    double maxScroll = scrollEnabled_ ? std::max(0.0, contentSize().height - bounds().height()) : 0;
    if (scrollEnabled_) {
        Rect caret = caretRectForPosition({selectedRange().end()});
        double bottom = bounds().height() - inset_.bottom;
        if (caret.maxY() > bottom) scrollY_ += caret.maxY() - bottom;
        if (caret.minY() < inset_.top) scrollY_ -= inset_.top - caret.minY();
    }
    scrollY_ = std::clamp(scrollY_, 0.0, maxScroll);
    setNeedsDisplay();
}

double TextView::heightForWidth(double width) const {
    TextLayoutParams params;
    params.width = std::max(0.0, width - inset_.left - inset_.right - 2 * padding_);
    auto layout = TextLayout::make(hasText() ? attributedText() : AttributedString("x", typingAttributes()), params);
    return std::ceil(layout->size().height + inset_.top + inset_.bottom);
}

Size TextView::contentSize() const { return {bounds().width(), heightForWidth(bounds().width())}; }

Size TextView::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : bounds().width();
    return {width, heightForWidth(width)};
}

Size TextView::intrinsicContentSize() const {
    if (scrollEnabled_) return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    return {kNoIntrinsicMetric, heightForWidth(bounds().width())};
}

Size TextView::intrinsicContentSizeForWidth(double width) const {
    if (scrollEnabled_) return intrinsicContentSize();
    return {kNoIntrinsicMetric, heightForWidth(width)};
}

void TextView::contentChanged() {
    TextInputControl::contentChanged();
    if (placeholderLabel_) updatePlaceholder();
}

void TextView::updatePlaceholder() {
    placeholderLabel_->setHidden(hasText());
    setNeedsLayout();
}

void TextView::layoutSubviews() {
    TextInputControl::layoutSubviews();
    Point o = textOrigin();
    double w = wrapWidth();
    Size s = placeholderLabel_->sizeThatFits({w, 0});
    placeholderLabel_->setFrame({o.x, o.y, w, s.height});
}

void TextView::drawRect(Painter& painter, const Rect&) { drawText(painter); }

std::string TextView::accessibilityLabel() const {
    if (!View::accessibilityLabel().empty()) return View::accessibilityLabel();
    return text();
}

bool TextView::shouldBeginEditing() {
    auto d = delegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

void TextView::didBeginEditing() {
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, *this);
}

bool TextView::shouldEndEditing() {
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didEndEditing() {
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

bool TextView::shouldChangeText(Range range, const std::string& replacement) {
    if (!editable_) return false;
    auto d = delegate();
    return !d || d->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::textChangedByUser() {
    updatePlaceholder();
    scrollCaretIntoView();
    if (auto d = delegate()) d->textViewDidChange(*this);
}

}  // namespace platform
