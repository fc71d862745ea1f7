#pragma once
// TextInputControl: what the text field and the text view share: an editable attributed text with a selection
// and an input method's marked text, the keyboard traits, the custom input and accessory views, the subset of
// the platform's UITextInput that the app uses, and the editing life cycle as first responder.
//
// Every change a person makes (typing, backspace, forward delete, paste, cut, an input method's composition)
// is offered first to shouldChangeText with its UTF-16 range and replacement; a refused change leaves the text,
// the selection and the marked text as they were. Changes made by code (setText, replaceRange) are not offered
// and report nothing. Physical keys of the desktop arrive through KeyInput, so they take the same path.
//
// Becoming first responder asks shouldBeginEditing, then (moving focus) the current first responder resigns,
// which asks its shouldEndEditing and tells its didEndEditing, then didBeginEditing, then the keyboard host
// shows this control's keyboard. A tap on the control begins editing with the caret at the tap.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextInput.h"

namespace platform {

class TextInputControl : public Control, public KeyInput {
public:
    // The platform's default caret tint (system blue).
    static Color defaultTintColor();

    explicit TextInputControl(const Rect& frame = Rect());

    // ---- Content ----
    std::string text() const { return content_.string(); }
    // Replaces the text by code: no editing events; the caret goes to the end.
    virtual void setText(std::string text);
    // The text with the control's font, colour and alignment wherever it has none of its own.
    AttributedString attributedText() const;
    // Sets a text with attributes of its own (none: the plain text, empty).
    virtual void setAttributedText(std::optional<AttributedString> text);
    const FontPtr& font() const { return font_; }
    void setFont(FontPtr font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // The caret's colour.
    Color tintColor() const { return tint_.value_or(defaultTintColor()); }
    void setTintColor(std::optional<Color> color);
    // The attributes typed text takes (by default the control's font, colour and alignment; an explicit value
    // wins over them).
    TextAttributes typingAttributes() const;
    void setTypingAttributes(std::optional<TextAttributes> attributes);

    // ---- Keyboard traits (kept; the keyboard stand-in follows keyboardType) ----
    const TextInputTraits& traits() const { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
    TextAutocorrectionType autocorrectionType() const { return traits_.autocorrectionType; }
    void setAutocorrectionType(TextAutocorrectionType type) { traits_.autocorrectionType = type; }
    TextAutocapitalizationType autocapitalizationType() const { return traits_.autocapitalizationType; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { traits_.autocapitalizationType = type; }
    TextSpellCheckingType spellCheckingType() const { return traits_.spellCheckingType; }
    void setSpellCheckingType(TextSpellCheckingType type) { traits_.spellCheckingType = type; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool secure);

    // ---- Custom input ----
    // A view shown in place of the keyboard while this control is first responder (null: the keyboard).
    const ViewPtr& inputView() const { return inputView_; }
    void setInputView(ViewPtr view) { inputView_ = std::move(view); }
    // A view shown above the keyboard or the input view.
    const ViewPtr& inputAccessoryView() const { return accessoryView_; }
    void setInputAccessoryView(ViewPtr view) { accessoryView_ = std::move(view); }
    // Shows changed input or accessory views while first responder.
    void reloadInputViews();

    // ---- Selection and positions (UTF-16 offsets) ----
    virtual std::optional<TextRange> selectedTextRange() const;
    virtual void setSelectedTextRange(std::optional<TextRange> range);
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);
    // The input method's composition, while there is one.
    std::optional<TextRange> markedTextRange() const;
    TextPosition beginningOfDocument() const { return {0}; }
    TextPosition endOfDocument() const { return {content_.length()}; }
    int64_t offsetFromPosition(TextPosition from, TextPosition to) const;
    // None when the result falls outside the text.
    std::optional<TextPosition> positionFromPosition(TextPosition position, int64_t offset) const;
    // None when a position falls outside the text; the range runs from the smaller to the larger.
    std::optional<TextRange> textRangeFromPosition(TextPosition from, TextPosition to) const;
    TextPosition closestPositionToPoint(Point point) const;
    Rect caretRectForPosition(TextPosition position) const;
    std::string textInRange(TextRange range) const;
    // Replaces a range by code (offered to no one; reports no editing change); the caret follows the text.
    void replaceRange(TextRange range, const std::string& text);

    // ---- Key input ----
    bool hasText() const override { return content_.length() > 0; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText(const std::string& text, Range selectedRange) override;
    void unmarkText() override;
    bool pressKey(Key key) override;

    // ---- Editing ----
    bool isEditing() const { return editing_ && isFirstResponder(); }
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // cut:, copy:, paste: and selectAll: while editing (the edit menu offers those this answers yes to).
    bool canPerformAction(std::string_view action, Object* sender) const override;
    void performAction(std::string_view action, Object* sender, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void didMoveToWindow() override;
    // Forced to end editing (endEditing(true)) although shouldEndEditing refused.
    void firstResponderStatusTakenAway() override { finishEditing(); }
    void setEnabled(bool enabled) override;

protected:
    // ---- What the field and the view decide ----
    virtual bool shouldBeginEditing() { return true; }
    virtual void didBeginEditing() {}
    virtual bool shouldEndEditing() { return true; }
    virtual void didEndEditing() {}
    virtual bool shouldChangeText(Range range, const std::string& replacement) {
        (void)range;
        (void)replacement;
        return true;
    }
    // After an accepted change a person made.
    virtual void textChangedByUser() {}
    // The return key: true when the control took it (a field), false to type a line break (a view).
    virtual bool returnKeyPressed() { return false; }
    // Where the text's layout starts in the bounds, and the width it wraps at (unlimited: one line).
    virtual Point textOrigin() const = 0;
    virtual double wrapWidth() const { return TextLayoutParams::kUnlimited; }
    // Told after any change of the text or its looks.
    virtual void contentChanged();

    // The text as laid out and drawn (with the control's defaults).
    std::shared_ptr<const TextLayout> textLayout() const;
    // Draws the text (or nothing when empty) and, while editing, the caret or the marked text's underline.
    void drawText(Painter& painter) const;
    TextAttributes defaultAttributes() const;
    // The text with the given attributes wherever it has none of its own.
    static AttributedString filledWith(const AttributedString& text, const TextAttributes& defaults);

private:
    // A change a person made: offered first; marking: the new text becomes the composition with the selection
    // inside it. Says whether it was made.
    bool userReplace(Range range, const std::string& replacement, std::optional<Range> markSelection = {});
    void replaceContent(Range range, const std::string& replacement);
    void finishEditing();
    // The long press of the edit menu (added once the control is held and in a window).
    void addMenuGesture();
    void restyle();
    Range clampRange(Range range) const;

    AttributedString content_;
    bool attributed_ = false;
    FontPtr font_;
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    std::optional<Color> tint_;
    std::optional<TextAttributes> typingAttributes_;
    TextInputTraits traits_;
    ViewPtr inputView_;
    ViewPtr accessoryView_;
    Range selection_{0, 0};
    std::optional<Range> marked_;
    bool editing_ = false;
    bool menuGesture_ = false;
};

using TextInputControlPtr = std::shared_ptr<TextInputControl>;

}  // namespace platform
