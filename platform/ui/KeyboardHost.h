#pragma once
// KeyboardHost: the keyboard of the screen. While a text input is first responder it shows, in a window of
// its own above the app's windows (and so above presented sheets), that input's inputView or else a drawn
// keyboard stand-in (the text keyboard, or the number pad for number-pad types) of the device profile's
// keyboard height, with the input's accessory view (or the avoidance manager's toolbar, KeyboardManager.h) right above it.
//
// Showing, hiding and changing what is shown slide the keyboard over 0.25 s with the keyboard's curve (7) and
// post, with the end frame in screen points, the duration and the curve: will-change-frame and will-show (or
// will-hide) at once, did-show (or did-hide) when the slide is over. Moving focus from one input to another
// posts will-show with the new frame and no hide; resigning with no input taking over posts the hide.
//
// The keyboard window is never the key window, so typed text still reaches the app's first responder, and
// it takes only the touches that land on the keyboard. Its root view's next responder is the app's top-most
// controller (setTopControllerProvider), so a custom input view that presents from "its controller" presents
// from the top of the app.
#include <functional>
#include <memory>

#include "platform/graphics/Geometry.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace platform {

class TextInputControl;

class KeyboardHost {
public:
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int64_t kAnimationCurve = 7;
    // Above the app's windows, below the status bar.
    static constexpr double kWindowLevel = Window::kLevelStatusBar - 1;

    static KeyboardHost& shared();

    // Whether a keyboard is up (or on its way up).
    bool isVisible() const { return visible_; }
    // The keyboard's frame in screen points (off the bottom of the screen while hidden).
    Rect keyboardFrame() const { return frame_; }
    // The input the keyboard serves, while it is up.
    std::shared_ptr<TextInputControl> activeInput() const { return input_.lock(); }
    // The keyboard window (none before the first show).
    std::shared_ptr<Window> keyboardWindow() const { return window_; }
    // What the keyboard shows: the input's inputView or the drawn keyboard, and the accessory (or null).
    ViewPtr shownInputView() const { return shownInput_; }
    ViewPtr shownAccessoryView() const { return shownAccessory_; }

    // The app's top-most view controller, for the keyboard window's responder chain: the provider's answer,
    // or without one the key window's root controller followed through what each presents.
    void setTopControllerProvider(std::function<std::shared_ptr<Responder>()> provider);
    std::shared_ptr<Responder> topController() const;

    // Whether the drawn keyboard shows for inputs without an input view (off: as with a physical keyboard,
    // only the accessory comes up). The desktop's keyboard key toggles it; the change shows at once.
    bool showsDrawnKeyboard() const { return showsDrawn_; }
    void setShowsDrawnKeyboard(bool shows);
    void toggleDrawnKeyboard() { setShowsDrawnKeyboard(!showsDrawn_); }

    // ---- Told by text inputs ----
    void inputDidBeginEditing(TextInputControl& input);
    void inputDidEndEditing(TextInputControl& input);
    void reloadInputViews(TextInputControl& input);

    // While one exists, an input that ends editing leaves the keyboard up for the input taking over.
    class FocusMove {
    public:
        FocusMove();
        ~FocusMove();
        FocusMove(const FocusMove&) = delete;
        FocusMove& operator=(const FocusMove&) = delete;
    };

    // Hides at once, drops the window and the providers (between tests).
    static void resetForTesting();

private:
    KeyboardHost() = default;
    void show(TextInputControl& input);
    void hide();
    void ensureWindow();
    void post(const char* name, const Rect& frame) const;
    // Posts will-change-frame and the will notice, slides to the frame, and calls done when it is over
    // (unless another slide began meanwhile).
    void slide(const Rect& end, const char* willName, std::function<void()> done);

    std::shared_ptr<Window> window_;
    ViewPtr container_;
    ViewPtr shownInput_;
    ViewPtr shownAccessory_;
    ViewPtr drawnKeyboard_;
    KeyboardType drawnType_ = KeyboardType::Default;
    ViewPtr emptyKeyboard_;
    std::weak_ptr<TextInputControl> input_;
    std::function<std::shared_ptr<Responder>()> topController_;
    Rect frame_;
    bool visible_ = false;
    bool showsDrawn_ = true;
    int focusMoves_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace platform
