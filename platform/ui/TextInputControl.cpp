#include "platform/ui/TextInputControl.h"

#include <algorithm>
#include <array>

#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform {

bool isNumberPadKeyboard(KeyboardType type) {
    switch (type) {
        case KeyboardType::NumberPad:
        case KeyboardType::DecimalPad:
        case KeyboardType::PhonePad:
        case KeyboardType::ASCIICapableNumberPad: return true;
        default: return false;
    }
}

Color TextInputControl::defaultTintColor() { return Color::fromRGB24(0x007AFF); }

TextInputControl::TextInputControl(const Rect& frame) : Control(frame), font_(Font::systemFontOfSize(17)) {
    content_ = AttributedString("", defaultAttributes());
}

void TextInputControl::addMenuGesture() {
    if (menuGesture_) return;
    menuGesture_ = true;
    // A long press begins editing and offers the edit menu.
    addGestureRecognizer(std::make_shared<LongPressGestureRecognizer>([](GestureRecognizer& recognizer) {
        if (recognizer.state() != GestureRecognizerState::Began) return;
        auto input = std::dynamic_pointer_cast<TextInputControl>(recognizer.view());
        if (input && input->becomeFirstResponder()) EditMenu::shared().showFor(*input);
    }));
}

// ---- Content ----

TextAttributes TextInputControl::defaultAttributes() const {
    TextAttributes a;
    a.font = font_;
    a.foregroundColor = textColor_;
    if (alignment_ != TextAlignment::Natural) {
        a.paragraphStyle = ParagraphStyle::make();
        a.paragraphStyle->alignment = alignment_;
    }
    return a;
}

void TextInputControl::setText(std::string text) {
    attributed_ = false;
    content_ = AttributedString(text, defaultAttributes());
    marked_.reset();
    selection_ = {content_.length(), 0};
    contentChanged();
}

AttributedString TextInputControl::attributedText() const { return content_; }

void TextInputControl::setAttributedText(std::optional<AttributedString> text) {
    if (!text) {
        setText("");
        return;
    }
    attributed_ = true;
    content_ = filledWith(*text, defaultAttributes());
    marked_.reset();
    selection_ = {content_.length(), 0};
    contentChanged();
}

AttributedString TextInputControl::filledWith(const AttributedString& text, const TextAttributes& defaults) {
    AttributedString filled(text.string(), defaults);
    for (const auto& run : text.runs()) filled.addAttributes(run.attributes, run.range);
    return filled;
}

void TextInputControl::restyle() {
    if (!attributed_) content_ = AttributedString(content_.string(), defaultAttributes());
    contentChanged();
}

void TextInputControl::setFont(FontPtr font) {
    font_ = font ? std::move(font) : Font::systemFontOfSize(17);
    restyle();
}

void TextInputControl::setTextColor(const Color& color) {
    textColor_ = color;
    restyle();
}

void TextInputControl::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    restyle();
}

void TextInputControl::setTintColor(std::optional<Color> color) {
    tint_ = color;
    setNeedsDisplay();
}

TextAttributes TextInputControl::typingAttributes() const {
    TextAttributes a = defaultAttributes();
    if (typingAttributes_) a.merge(*typingAttributes_);
    return a;
}

void TextInputControl::setTypingAttributes(std::optional<TextAttributes> attributes) { typingAttributes_ = std::move(attributes); }

void TextInputControl::setSecureTextEntry(bool secure) {
    traits_.secureTextEntry = secure;
    contentChanged();
}

void TextInputControl::contentChanged() {
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void TextInputControl::reloadInputViews() {
    if (isEditing()) KeyboardHost::shared().reloadInputViews(*this);
}

// ---- Selection and positions ----

Range TextInputControl::clampRange(Range range) const {
    size_t n = content_.length();
    size_t start = std::min(range.found() ? range.location : n, n);
    size_t end = std::min(start + std::min(range.length, n), n);
    return {start, end - start};
}

std::optional<TextRange> TextInputControl::selectedTextRange() const { return TextRange::of(selection_); }

void TextInputControl::setSelectedTextRange(std::optional<TextRange> range) {
    if (!range) return;
    setSelectedRange(range->range());
}

void TextInputControl::setSelectedRange(Range range) {
    selection_ = clampRange(range);
    setNeedsDisplay();
}

std::optional<TextRange> TextInputControl::markedTextRange() const {
    if (!marked_) return std::nullopt;
    return TextRange::of(*marked_);
}

int64_t TextInputControl::offsetFromPosition(TextPosition from, TextPosition to) const {
    return static_cast<int64_t>(to.offset) - static_cast<int64_t>(from.offset);
}

std::optional<TextPosition> TextInputControl::positionFromPosition(TextPosition position, int64_t offset) const {
    int64_t at = static_cast<int64_t>(position.offset) + offset;
    if (at < 0 || at > static_cast<int64_t>(content_.length())) return std::nullopt;
    return TextPosition{static_cast<size_t>(at)};
}

std::optional<TextRange> TextInputControl::textRangeFromPosition(TextPosition from, TextPosition to) const {
    size_t n = content_.length();
    if (from.offset > n || to.offset > n) return std::nullopt;
    if (from.offset > to.offset) std::swap(from, to);
    return TextRange{from, to};
}

std::shared_ptr<const TextLayout> TextInputControl::textLayout() const {
    TextLayoutParams params;
    params.width = wrapWidth();
    if (traits_.secureTextEntry) {
        std::string dots;
        for (size_t i = 0, n = graphemes::count(content_.string()); i < n; ++i) dots += "\u2022";
        return TextLayout::make(AttributedString(dots, defaultAttributes()), params);
    }
    return TextLayout::make(content_, params);
}

TextPosition TextInputControl::closestPositionToPoint(Point point) const {
    Point o = textOrigin();
    auto layout = textLayout();
    if (layout->lineCount() == 0) return {0};
    return {std::min(layout->indexForPoint({point.x - o.x, point.y - o.y}), content_.length())};
}

Rect TextInputControl::caretRectForPosition(TextPosition position) const {
    Point o = textOrigin();
    auto layout = textLayout();
    double lineHeight = typingAttributes().font->lineHeight();
    if (layout->lineCount() == 0) {
        double x = o.x;
        if (alignment_ == TextAlignment::Center) x = o.x + (std::isinf(wrapWidth()) ? 0 : wrapWidth() / 2);
        if (alignment_ == TextAlignment::Right && !std::isinf(wrapWidth())) x = o.x + wrapWidth() - 2;
        return {x, o.y, 2, lineHeight};
    }
    size_t line = 0;
    double x = layout->caretX(std::min(position.offset, content_.length()), &line);
    const auto& frame = layout->lines()[std::min(line, layout->lineCount() - 1)].frame;
    return {o.x + x, o.y + frame.minY(), 2, frame.height()};
}

std::string TextInputControl::textInRange(TextRange range) const {
    return utf16::substring(content_.string(), clampRange(range.range()));
}

void TextInputControl::replaceContent(Range range, const std::string& replacement) {
    range = clampRange(range);
    TextAttributes attrs = typingAttributes_ || content_.length() == 0
                               ? typingAttributes()
                               : content_.attributesAtIndex(range.location > 0 ? range.location - 1 : 0);
    AttributedString next = content_.attributedSubstring({0, range.location});
    next.append(replacement, attrs);
    next.append(content_.attributedSubstring({range.end(), content_.length() - range.end()}));
    content_ = std::move(next);
    selection_ = {range.location + utf16::length(replacement), 0};
    contentChanged();
}

void TextInputControl::replaceRange(TextRange range, const std::string& text) {
    marked_.reset();
    replaceContent(range.range(), text);
}

// ---- Key input ----

bool TextInputControl::userReplace(Range range, const std::string& replacement, std::optional<Range> markSelection) {
    range = clampRange(range);
    if (!shouldChangeText(range, replacement)) return false;
    replaceContent(range, replacement);
    if (markSelection) {
        size_t n = utf16::length(replacement);
        if (n == 0) {
            marked_.reset();
        } else {
            marked_ = Range{range.location, n};
            Range inside = markSelection->found() ? *markSelection : Range{n, 0};
            size_t start = std::min(inside.location, n);
            selection_ = {range.location + start, std::min(inside.length, n - start)};
        }
    } else {
        marked_.reset();
    }
    textChangedByUser();
    return true;
}

void TextInputControl::insertText(const std::string& text) {
    if (text == "\n" && !marked_ && returnKeyPressed()) return;
    Range range = marked_ ? *marked_ : selectedTextRange().value_or(TextRange::of(selection_)).range();
    userReplace(range, text);
}

void TextInputControl::deleteBackward() {
    Range range = marked_ ? *marked_ : clampRange(selectedTextRange().value_or(TextRange::of(selection_)).range());
    if (!marked_ && range.length == 0 && range.location > 0)
        range = graphemes::rangeAt(content_.string(), range.location - 1);
    userReplace(range, "");
}

void TextInputControl::setMarkedText(const std::string& text, Range selectedRange) {
    Range range = marked_ ? *marked_ : clampRange(selectedTextRange().value_or(TextRange::of(selection_)).range());
    userReplace(range, text, selectedRange);
}

void TextInputControl::unmarkText() {
    if (!marked_) return;
    selection_ = {marked_->end(), 0};
    marked_.reset();
    setNeedsDisplay();
}

bool TextInputControl::pressKey(Key key) {
    const std::string& s = content_.string();
    size_t n = content_.length();
    Range sel = clampRange(selection_);
    switch (key) {
        case Key::Left:
            if (sel.length > 0) setSelectedRange({sel.location, 0});
            else if (sel.location > 0) setSelectedRange({graphemes::rangeAt(s, sel.location - 1).location, 0});
            return true;
        case Key::Right:
            if (sel.length > 0) setSelectedRange({sel.end(), 0});
            else if (sel.location < n) setSelectedRange({graphemes::rangeAt(s, sel.location).end(), 0});
            return true;
        case Key::Home: setSelectedRange({0, 0}); return true;
        case Key::End: setSelectedRange({n, 0}); return true;
        case Key::Delete: {
            Range range = sel;
            if (range.length == 0 && range.location < n) range = graphemes::rangeAt(s, range.location);
            userReplace(range, "");
            return true;
        }
        case Key::Return: insertText("\n"); return true;
        case Key::Backspace: deleteBackward(); return true;
        default: return false;
    }
}

// ---- Editing ----

bool TextInputControl::canBecomeFirstResponder() const {
    if (!isEnabled() || !isUserInteractionEnabled()) return false;
    for (const View* v = this; v; v = v->superviewPointer())
        if (v->isHidden() && v != window().get()) return false;
    return window() != nullptr;
}

bool TextInputControl::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !shouldBeginEditing()) return false;
    bool became = false;
    {
        KeyboardHost::FocusMove move;
        became = Control::becomeFirstResponder();
    }
    if (!became) return false;
    editing_ = true;
    selection_ = clampRange(selection_);
    didBeginEditing();
    setNeedsDisplay();
    if (isFirstResponder()) KeyboardHost::shared().inputDidBeginEditing(*this);
    return true;
}

bool TextInputControl::resignFirstResponder() {
    if (!editing_ || !isFirstResponder()) return Control::resignFirstResponder();
    if (!shouldEndEditing()) return false;
    if (!Control::resignFirstResponder()) return false;
    finishEditing();
    return true;
}

void TextInputControl::finishEditing() {
    if (!editing_) return;
    editing_ = false;
    if (marked_) unmarkText();
    if (EditMenu::shared().isMenuVisible()) EditMenu::shared().hide();
    didEndEditing();
    setNeedsDisplay();
    KeyboardHost::shared().inputDidEndEditing(*this);
}

void TextInputControl::didMoveToWindow() {
    Control::didMoveToWindow();
    if (window()) addMenuGesture();
    // Taken out of its window while editing (the window gives the status up even when it was refused).
    if (editing_ && !isFirstResponder()) finishEditing();
}

void TextInputControl::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled && isFirstResponder()) resignFirstResponder();
    setNeedsDisplay();
}

bool TextInputControl::canPerformAction(std::string_view action, Object*) const {
    if (!isEditing()) return false;
    bool selected = selection_.length > 0 && !traits_.secureTextEntry;
    if (action == "paste:") return Pasteboard::general().hasStrings();
    if (action == "copy:" || action == "cut:") return selected;
    if (action == "selectAll:") return hasText() && selection_.length < content_.length();
    return false;
}

void TextInputControl::performAction(std::string_view action, Object*, const Event*) {
    Range sel = clampRange(selectedTextRange().value_or(TextRange::of(selection_)).range());
    if (action == "paste:") {
        if (auto text = Pasteboard::general().string()) userReplace(marked_ ? *marked_ : sel, *text);
    } else if (action == "copy:" || action == "cut:") {
        Pasteboard::general().setString(utf16::substring(content_.string(), sel));
        if (action == "cut:") userReplace(sel, "");
    } else if (action == "selectAll:") {
        setSelectedRange({0, content_.length()});
    }
}

void TextInputControl::touchesEnded(const TouchSet& touches, const Event* event) {
    bool inside = isTouchInside();
    Point at;
    if (!touches.empty()) at = (*touches.begin())->locationInView(this);
    Control::touchesEnded(touches, event);
    if (!inside) return;
    if (becomeFirstResponder() && !marked_) setSelectedRange({closestPositionToPoint(at).offset, 0});
}

void TextInputControl::drawText(Painter& painter) const {
    Point o = textOrigin();
    if (content_.length() > 0) textLayout()->draw(painter, o);
    if (!isEditing()) return;
    if (marked_) {
        Rect a = caretRectForPosition({marked_->location});
        Rect b = caretRectForPosition({marked_->end()});
        painter.setFillColor(tintColor().withAlphaComponent(0.5));
        painter.fillRect({a.minX(), a.maxY() - 1, std::max(b.minX() - a.minX(), 1.0), 1});
    }
    if (selection_.length > 0) {
        Rect a = caretRectForPosition({selection_.location});
        Rect b = caretRectForPosition({selection_.end()});
        if (a.minY() == b.minY()) {
            painter.setFillColor(tintColor().withAlphaComponent(0.2));
            painter.fillRect({a.minX(), a.minY(), b.minX() - a.minX(), a.height()});
        }
        return;
    }
    painter.setFillColor(tintColor());
    painter.fillRect(caretRectForPosition({selection_.location}));
}

}  // namespace platform
