/*
 * Lays out and draws a single line of editable text, and turns its editing steps into delegate
 * calls, control events and a notification. The geometry is worked out afresh from the bounds, the
 * text and the editing state: modeShows() decides what appears, the clear button stands left of a
 * showing right view, and the text rectangle ends left of both. Drawing, touch handling and layout
 * read the same functions, so they agree on where things are. The right view itself moves only in
 * layoutSubviews(), so a change of text, mode or editing state has to request layout.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"

namespace platform {

Color TextField::placeholderColor() { return Color::rgb(0.235, 0.235, 0.263, 0.3); }

TextField::TextField(const Rect& frame) : TextInputControl(frame) {
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    // A stored attributed placeholder takes precedence in attributedPlaceholder(), so without this
    // reset the old one would go on showing.
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

AttributedString TextField::attributedPlaceholder() const {
    if (attributedPlaceholder_) return *attributedPlaceholder_;
    // Built on each call, so the plain placeholder follows whatever defaultAttributes() gives at
    // that moment; a stored attributed one keeps what was filled in when it was set.
    TextAttributes a = defaultAttributes();
    a.foregroundColor = placeholderColor();
    return AttributedString(placeholder_, a);
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
    if (placeholder) {
        TextAttributes a = defaultAttributes();
        a.foregroundColor = placeholderColor();
        // The plain string is kept in step because drawRect() and accessibilityLabel() read
        // placeholder_. Passing no value leaves it alone, so the same words come back in the plain
        // look.
        placeholder_ = placeholder->string();
        attributedPlaceholder_ = filledWith(*placeholder, a);
    } else {
        attributedPlaceholder_.reset();
    }
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setRightView(ViewPtr view) {
    // The old view may have been given another parent since; removing it without this check would
    // pull it out of there.
    if (rightView_ && rightView_->superviewPointer() == this) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

bool TextField::modeShows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::WhileEditing: return isEditing();
        case TextFieldViewMode::UnlessEditing: return !isEditing();
        case TextFieldViewMode::Always: return true;
    }
    // Reached only by a raw value outside the enumerators, which then shows nothing.
    return false;
}

bool TextField::isClearButtonVisible() const { return hasText() && isEnabled() && modeShows(clearButtonMode_); }

// The view keeps its own size and sits flush with the right edge. One taller than the field
// overflows evenly: height 60 in a field of 44 starts at y -8.
Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return {};
    Size s = rightView_->bounds().size;
    return {b.maxX() - s.width, b.minY() + std::round((b.height() - s.height) / 2), s.width, s.height};
}

// In a 200 by 44 field with no right view showing, the right edge is 200 - 6 = 194, so the button
// starts at x 175 and, with 12.5 rounded up, y 13.
Rect TextField::clearButtonRectForBounds(const Rect& b) const {
    double right = b.maxX() - kClearButtonMargin;
    if (rightView_ && modeShows(rightViewMode_)) right = rightViewRectForBounds(b).minX() - kClearButtonMargin;
    return {right - kClearButtonSize, b.minY() + std::round((b.height() - kClearButtonSize) / 2), kClearButtonSize,
            kClearButtonSize};
}

Rect TextField::textRectForBounds(const Rect& b) const {
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
    double right = b.maxX() - inset;
    // The clear button is tested first because its rectangle already allows for a showing right
    // view. With the button at x 175 the text ends at 169.
    if (isClearButtonVisible())
        right = clearButtonRectForBounds(b).minX() - kClearButtonMargin;
    else if (rightView_ && modeShows(rightViewMode_))
        right = rightViewRectForBounds(b).minX();
    return {b.minX() + inset, b.minY(), std::max(0.0, right - b.minX() - inset), b.height()};
}

void TextField::layoutSubviews() {
    TextInputControl::layoutSubviews();
    if (!rightView_) return;
    rightView_->setHidden(!modeShows(rightViewMode_));
    rightView_->setFrame(rightViewRectForBounds(bounds()));
}

Point TextField::textOrigin() const {
    Rect r = isEditing() ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
    auto layout = textLayout();
    // An empty layout has no height of its own, so the typing font's line height stands in and the
    // origin is still centred: a 20 high line in a 44 high field starts at y 12.
    double height = layout->lineCount() ? layout->size().height : typingAttributes().font->lineHeight();
    double width = layout->lineCount() ? layout->size().width : 0;
    double x = r.minX();
    TextAlignment a = textAlignment();
    if (a == TextAlignment::Natural) a = isRightToLeft() ? TextAlignment::Right : TextAlignment::Left;
    if (a == TextAlignment::Center) x = r.minX() + (r.width() - width) / 2;
    if (a == TextAlignment::Right) x = r.maxX() - width - (isEditing() ? 2 : 0);
    return {x, r.minY() + (r.height() - height) / 2};
}

void TextField::contentChanged() {
    TextInputControl::contentChanged();
    // Text becoming empty or not can show or hide the clear button, which moves the text's right
    // edge.
    setNeedsLayout();
}

void TextField::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    if (borderStyle_ != TextBorderStyle::None) {
        painter.setStrokeColor(Color::white(0.8));
        painter.setLineWidth(1);
        // A stroke is centred on its path, so the half point inset keeps the whole 1 point line
        // inside the bounds.
        Rect r{b.minX() + 0.5, b.minY() + 0.5, b.width() - 1, b.height() - 1};
        painter.strokePath(borderStyle_ == TextBorderStyle::RoundedRect ? Path::roundedRect(r, 5)
                                                                          : Path::rect(r));
    }
    if (!hasText() && !placeholder_.empty()) {
        Rect r = textRectForBounds(b);
        AttributedString p = attributedPlaceholder();
        Size s = p.size();
        double x = r.minX();
        if (textAlignment() == TextAlignment::Center) x += (r.width() - s.width) / 2;
        if (textAlignment() == TextAlignment::Right) x = r.maxX() - s.width;
        p.drawAtPoint(painter, {x, r.minY() + (r.height() - s.height) / 2});
    }
    drawText(painter);
    if (isClearButtonVisible()) {
        Rect c = clearButtonRectForBounds(b);
        painter.setFillColor(Color::white(0.7));
        painter.fillPath(Path::oval(c));
        painter.setStrokeColor(Color::whiteColor());
        painter.setLineWidth(1.5);
        Path x;
        // For the 19 point button d is 5.7, so each arm of the cross reaches 3.8 from the centre
        // both ways.
        double d = c.width() * 0.3;
        x.moveTo({c.midX() - d / 1.5, c.midY() - d / 1.5});
        x.lineTo({c.midX() + d / 1.5, c.midY() + d / 1.5});
        x.moveTo({c.midX() + d / 1.5, c.midY() - d / 1.5});
        x.lineTo({c.midX() - d / 1.5, c.midY() + d / 1.5});
        painter.strokePath(x);
    }
}

Size TextField::intrinsicContentSize() const {
    auto layout = textLayout();
    double lineHeight = typingAttributes().font->lineHeight();
    double width = layout->lineCount() ? layout->size().width : attributedPlaceholder().size().width;
    if (rightView_ && modeShows(rightViewMode_)) width += rightView_->bounds().width();
    // Room for the button, 19 + 12 = 31, is kept for any mode but Never, even while it is hidden,
    // so the width doesn't jump when it appears.
    if (clearButtonMode_ != TextFieldViewMode::Never) width += kClearButtonSize + 2 * kClearButtonMargin;
    return {std::ceil(width), std::ceil(std::max(lineHeight, layout->size().height))};
}

Size TextField::sizeThatFits(Size) const { return intrinsicContentSize(); }

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
    if (isClearButtonVisible() && !touches.empty() && isTouchInside()) {
        Point at = (*touches.begin())->locationInView(this);
        Rect c = clearButtonRectForBounds(bounds());
        // The touch area is wider than the drawn circle, 35 points instead of 19, and takes the
        // field's full height.
        Rect hit{c.minX() - 8, bounds().minY(), c.width() + 16, bounds().height()};
        if (hit.contains(at)) {
            // Calls Control directly, so a lift on the button skips TextInputControl's own
            // handling of it.
            Control::touchesEnded(touches, event);
            clearByButton();
            return;
        }
    }
    TextInputControl::touchesEnded(touches, event);
}

void TextField::clearByButton() {
    auto d = delegate();
    if (d && !d->textFieldShouldClear(*this)) return;
    setText("");
    // Text set by code sends no event, so the button has to announce its change itself.
    sendActionsForControlEvents(kControlEventEditingChanged);
}

std::string TextField::accessibilityLabel() const {
    if (!View::accessibilityLabel().empty()) return View::accessibilityLabel();
    return hasText() ? text() : placeholder_;
}

// ---- Editing ----

bool TextField::shouldBeginEditing() {
    // delegate() locks a weak reference: a delegate that is gone counts as none, which means yes,
    // and a live one is held for the length of the call.
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(*this);
}

void TextField::didBeginEditing() {
    // Clearing comes first, so the delegate, the actions and the notification's observers all find
    // the field already empty. textFieldShouldClear is not asked here.
    if (clearsOnBeginEditing_ && hasText()) setText("");
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(kControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, *this);
}

bool TextField::shouldEndEditing() {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didEndEditing() {
    setNeedsLayout();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(kControlEventEditingDidEnd);
}

// A replacement holding a line break is refused whole rather than trimmed, and the delegate is not
// asked about it.
bool TextField::shouldChangeText(Range range, const std::string& replacement) {
    // One line: line breaks never enter.
    if (replacement.find('\n') != std::string::npos) return false;
    auto d = delegate();
    return !d || d->textFieldShouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::textChangedByUser() {
    setNeedsLayout();
    sendActionsForControlEvents(kControlEventEditingChanged);
}

bool TextField::returnKeyPressed() {
    auto d = delegate();
    if (d && !d->textFieldShouldReturn(*this)) return true;
    // A refusal from the delegate has already returned above, so it stops both the event and the
    // resigning. With no action listening, the field keeps the focus.
    if (numberOfActions(kControlEventEditingDidEndOnExit) > 0) {
        sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
        resignFirstResponder();
    }
    return true;
}

}  // namespace platform
