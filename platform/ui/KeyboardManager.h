#pragma once
// KeyboardManager: keeps the field being edited clear of the keyboard, the way the app's keyboard-avoidance
// library does. One shared instance; its settings are global and stay as a screen left them.
//
// While enabled, when the keyboard comes up (or changes frame) over the input being edited, the nearest
// scroll view above the input scrolls (its bottom inset grown by the keyboard's overlap so that it may), or
// else the window's subview that holds the input (its root view, or a presented screen's container) moves
// up, until the input's bottom stands keyboardDistanceFromTextField above the keyboard; both go back when the keyboard hides (the scroll view only vertically: a sideways scroll
// made meanwhile, such as a pager's move to its next page, stays). With shouldResignOnTouchOutside a tap anywhere in the
// window but on a control ends editing. With enableAutoToolbar an input that has no accessory of its own gets
// a bar with previous, next (the window's other inputs, top to bottom) and Done.
#include <memory>
#include <optional>

#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

namespace platform {

class TextInputControl;
class ScrollView;
class TapGestureRecognizer;

class KeyboardManager {
public:
    static constexpr double kDefaultKeyboardDistance = 10;

    static KeyboardManager& sharedManager();

    bool enable() const { return enable_; }
    void setEnable(bool enable);
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign) { resignOnTouchOutside_ = resign; }
    bool enableAutoToolbar() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool enable) { autoToolbar_ = enable; }
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double distance) { distance_ = distance; }
    // Whether the keyboard is up.
    bool keyboardShowing() const { return showing_; }
    // Ends editing in the window of the input being edited; false when the input refused.
    bool resignFirstResponder();

    // ---- Told by the keyboard host ----
    void keyboardWillShow(TextInputControl& input, const Rect& screenFrame);
    void keyboardWillHide();
    // The bar for an input without an accessory (null with the auto toolbar off).
    ViewPtr toolbarFor(TextInputControl& input);

    // The defaults again, nothing moved (between tests).
    static void resetForTesting();

private:
    KeyboardManager() = default;
    void restore();
    void attachTapRecognizer(const std::shared_ptr<View>& window);

    bool enable_ = true;
    bool resignOnTouchOutside_ = false;
    bool autoToolbar_ = true;
    double distance_ = kDefaultKeyboardDistance;
    bool showing_ = false;

    std::weak_ptr<TextInputControl> input_;
    // What was moved, to put back.
    std::weak_ptr<ScrollView> scrollView_;
    Point scrollOffset_;
    EdgeInsets scrollInset_;
    std::weak_ptr<View> root_;
    Rect rootFrame_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::weak_ptr<View> tapView_;
};

}  // namespace platform
