#pragma once
// KeyInput and WheelInput: what the host's keyboard, text, input-method composition and mouse wheel reach.
//
// Text goes to the key window's first responder when it takes key input (the platform's UIKeyInput with the
// marked-text part of UITextInput): typed text arrives through insertText, the return key as insertText("\n")
// and backspace as deleteBackward, as from the on-screen keyboard; an input method's composition arrives as
// marked text. Other special keys (arrows, tab, escape …) arrive through pressKey.
//
// The wheel goes to the nearest view under the pointer, itself or up its superviews, that takes wheel input
// (a scroll view).
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Range.h"
#include "platform/graphics/Geometry.h"

namespace platform {

enum class Key { Return, Backspace, Delete, Tab, Escape, Left, Right, Up, Down, Home, End };

// The key's name in tours ("return", "backspace" …), and the key of a name (none for an unknown one).
std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // The input method's composition so far (UTF-16 selection inside it); unmarkText commits it as it stands.
    virtual void setMarkedText(const std::string& text, Range selectedRange) {
        (void)text;
        (void)selectedRange;
    }
    virtual void unmarkText() {}
    // A special key other than return and backspace; true when the responder handled it.
    virtual bool pressKey(Key key) {
        (void)key;
        return false;
    }
};

class WheelInput {
public:
    virtual ~WheelInput() = default;
    // Moves the content by a wheel turn: `delta` is the change of the content offset in points (positive y
    // shows what lies further down).
    virtual void scrollWheel(Point delta) = 0;
};

}  // namespace platform
