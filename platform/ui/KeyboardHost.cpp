#include "platform/ui/KeyboardHost.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextInputControl.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"

namespace platform {
namespace {

// The keyboard window takes only the touches that land on what it shows.
class KeyboardWindow : public Window {
public:
    using Window::Window;
    std::string className() const override { return "UIRemoteKeyboardWindow"; }
    ViewPtr hitTest(Point point, const Event* event) override {
        auto hit = Window::hitTest(point, event);
        if (hit.get() == this || hit == rootView()) return nullptr;
        return hit;
    }
};

// The keyboard window's root: its chain goes on to the app's top-most controller.
class KeyboardRootView : public View {
public:
    using View::View;
    std::shared_ptr<Responder> nextResponder() const override {
        if (auto top = KeyboardHost::shared().topController()) return top;
        return View::nextResponder();
    }
};

// The drawn keyboard: the letters in three rows over space and return, or a 3 × 4 number pad. A key typed
// goes to the input the keyboard serves, through the same path as a physical key.
class KeyboardStandIn : public View {
public:
    KeyboardStandIn(bool numberPad, bool decimal) : numberPad_(numberPad), decimal_(decimal) {
        setBackgroundColor(Color::fromRGB24(0xD1D3D9));
        setAccessibilityIdentifier(numberPad ? "keyboard.numberpad" : "keyboard.text");
    }
    std::string className() const override { return "UIKeyboardStandIn"; }

    struct Key {
        std::string label;
        std::string text;  // "\b" backspace, "\n" return
        Rect frame;
    };

    std::vector<Key> keys() const {
        std::vector<Key> out;
        Rect b = bounds();
        double pad = 6;
        if (numberPad_) {
            std::array<const char*, 12> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "⌫"};
            if (decimal_) labels[9] = ".";
            double w = (b.width() - 4 * pad) / 3, h = (b.height() - 5 * pad) / 4;
            for (size_t i = 0; i < labels.size(); ++i) {
                std::string label = labels[i];
                if (label.empty()) continue;
                Rect f{pad + (i % 3) * (w + pad), pad + (i / 3) * (h + pad), w, h};
                out.push_back({label, label == "⌫" ? "\b" : label, f});
            }
            return out;
        }
        static const std::array<const char*, 3> rows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        double w = (b.width() - 11 * pad) / 10, h = (b.height() - 5 * pad) / 4;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::string row = rows[r];
            double x = pad + (10 - row.size()) * (w + pad) / 2;
            for (size_t i = 0; i < row.size(); ++i) {
                std::string c(1, row[i]);
                out.push_back({c, c, {x + i * (w + pad), pad + r * (h + pad), w, h}});
            }
        }
        double y = pad + 3 * (h + pad);
        out.push_back({"⌫", "\b", {b.width() - pad - 1.5 * w, pad + 2 * (h + pad), 1.5 * w, h}});
        out.push_back({"space", " ", {pad + 2.5 * (w + pad), y, 5 * w + 4 * pad, h}});
        out.push_back({"return", "\n", {b.width() - pad - 2.5 * w, y, 2.5 * w, h}});
        return out;
    }

    void drawRect(Painter& painter, const Rect&) override {
        TextAttributes a;
        a.font = Font::systemFontOfSize(numberPad_ ? 24 : 18);
        a.foregroundColor = Color::blackColor();
        for (const auto& k : keys()) {
            painter.setFillColor(Color::whiteColor());
            painter.fillPath(Path::roundedRect(k.frame, 5));
            if (k.text == "\b") {
                drawBackspace(painter, k.frame);
                continue;
            }
            AttributedString label(k.label, a);
            Size s = label.size();
            label.drawAtPoint(painter, {k.frame.midX() - s.width / 2, k.frame.midY() - s.height / 2});
        }
    }

    // The backspace key's arrow with a cross.
    static void drawBackspace(Painter& painter, const Rect& key) {
        double w = 24, h = 17, x = key.midX() - w / 2, y = key.midY() - h / 2;
        Path arrow;
        arrow.moveTo({x, y + h / 2});
        arrow.lineTo({x + 7, y});
        arrow.lineTo({x + w, y});
        arrow.lineTo({x + w, y + h});
        arrow.lineTo({x + 7, y + h});
        arrow.close();
        Path cross;
        double cx = x + 15, cy = y + h / 2, d = 3.5;
        cross.moveTo({cx - d, cy - d});
        cross.lineTo({cx + d, cy + d});
        cross.moveTo({cx + d, cy - d});
        cross.lineTo({cx - d, cy + d});
        painter.setStrokeColor(Color::blackColor());
        painter.setLineWidth(1.5);
        painter.strokePath(arrow);
        painter.strokePath(cross);
    }

    void touchesEnded(const TouchSet& touches, const Event*) override {
        if (touches.empty()) return;
        Point at = touches.front()->locationInView(this);
        auto input = KeyboardHost::shared().activeInput();
        if (!input) return;
        for (const auto& k : keys()) {
            if (!k.frame.contains(at)) continue;
            if (k.text == "\b")
                input->deleteBackward();
            else
                input->insertText(k.text);
            return;
        }
    }

private:
    bool numberPad_;
    bool decimal_;
};

double heightOf(const View& view, double width) {
    if (view.bounds().height() > 0 || view.bounds().width() > 0) return view.bounds().height();
    Size s = view.sizeThatFits({width, 0});
    if (s.height > 0) return s.height;
    return view.intrinsicContentSize().height;
}

}  // namespace

KeyboardHost& KeyboardHost::shared() {
    static KeyboardHost host;
    return host;
}

KeyboardHost::FocusMove::FocusMove() { ++shared().focusMoves_; }
KeyboardHost::FocusMove::~FocusMove() { --shared().focusMoves_; }

void KeyboardHost::setTopControllerProvider(std::function<std::shared_ptr<Responder>()> provider) {
    topController_ = std::move(provider);
}

std::shared_ptr<Responder> KeyboardHost::topController() const {
    if (topController_) return topController_();
    // Without a provider: the key window's root controller and what it presents, to the last one.
    auto window = Screen::main()->keyWindow();
    if (!window || window == window_) return nullptr;
    auto controller = rootViewController(*window);
    while (controller && controller->presentedViewController()) controller = controller->presentedViewController();
    return controller;
}

void KeyboardHost::ensureWindow() {
    auto screen = Screen::main();
    if (window_ && window_->screen() == screen) return;
    if (window_) window_->setHidden(true);
    window_ = std::make_shared<KeyboardWindow>(screen);
    window_->setWindowLevel(kWindowLevel);
    auto root = std::make_shared<KeyboardRootView>(window_->bounds());
    window_->setRootView(root);
    container_ = std::make_shared<View>(Rect());
    container_->setAccessibilityIdentifier("keyboard.container");
    root->addSubview(container_);
    drawnKeyboard_.reset();
    shownInput_.reset();
    shownAccessory_.reset();
    // A new screen starts with its keyboard down.
    visible_ = false;
    frame_ = {0, screen->bounds().height(), screen->bounds().width(), 0};
}

void KeyboardHost::post(const char* name, const Rect& frame) const {
    Dict end{{"x", frame.minX()}, {"y", frame.minY()}, {"width", frame.width()}, {"height", frame.height()}};
    Dict info{{UIKeyboardFrameEndUserInfoKey, Value(std::move(end))},
              {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
              {UIKeyboardAnimationCurveUserInfoKey, Value(static_cast<int64_t>(kAnimationCurve))}};
    NotificationCenter::defaultCenter().post(name, nullptr, Value(std::move(info)));
}

void KeyboardHost::show(TextInputControl& input) {
    ensureWindow();
    double width = window_->bounds().width();
    double screenHeight = window_->bounds().height();

    ViewPtr inputView = input.inputView();
    if (!inputView && !showsDrawn_) {
        // Only the accessory: an empty keyboard under it.
        if (!emptyKeyboard_) emptyKeyboard_ = std::make_shared<View>(Rect());
        emptyKeyboard_->setFrame({0, 0, width, 0});
        inputView = emptyKeyboard_;
    } else if (!inputView) {
        bool pad = isNumberPadKeyboard(input.keyboardType());
        bool decimal = input.keyboardType() == KeyboardType::DecimalPad;
        if (!drawnKeyboard_ || drawnType_ != input.keyboardType()) {
            drawnKeyboard_ = std::make_shared<KeyboardStandIn>(pad, decimal);
            drawnType_ = input.keyboardType();
        }
        drawnKeyboard_->setFrame({0, 0, width, window_->screen()->profile().keyboardHeight});
        inputView = drawnKeyboard_;
    }
    ViewPtr accessory = input.inputAccessoryView();
    if (!accessory) accessory = KeyboardManager::sharedManager().toolbarFor(input);

    double inputHeight = heightOf(*inputView, width);
    double accessoryHeight = accessory ? heightOf(*accessory, width) : 0;
    if (shownInput_ && shownInput_ != inputView && shownInput_->superviewPointer() == container_.get())
        shownInput_->removeFromSuperview();
    if (shownAccessory_ && shownAccessory_ != accessory && shownAccessory_->superviewPointer() == container_.get())
        shownAccessory_->removeFromSuperview();
    shownInput_ = inputView;
    shownAccessory_ = accessory;
    container_->addSubview(inputView);
    inputView->setFrame({0, accessoryHeight, width, inputHeight});
    if (accessory) {
        container_->addSubview(accessory);
        accessory->setFrame({0, 0, width, accessoryHeight});
    }

    Rect end{0, screenHeight - inputHeight - accessoryHeight, width, inputHeight + accessoryHeight};
    bool wasVisible = visible_;
    visible_ = true;
    input_ = std::static_pointer_cast<TextInputControl>(input.shared_from_this());
    if (!wasVisible) {
        container_->setFrame({0, screenHeight, width, end.height()});
        window_->setHidden(false);
    }
    slide(end, UIKeyboardWillShowNotification, [this, end] { post(UIKeyboardDidShowNotification, end); });
    KeyboardManager::sharedManager().keyboardWillShow(input, end);
}

void KeyboardHost::slide(const Rect& end, const char* willName, std::function<void()> done) {
    frame_ = end;
    post(UIKeyboardWillChangeFrameNotification, end);
    post(willName, end);
    uint64_t generation = ++generation_;
    View::animateWithDuration(kAnimationDuration, 0, static_cast<uint64_t>(kAnimationCurve) << 16,
                              [&] { container_->setFrame(end); });
    DispatchQueue::main().after(kAnimationDuration, [this, generation, done = std::move(done)] {
        if (generation == generation_) done();
    });
}

void KeyboardHost::hide() {
    if (!visible_ || !window_) return;
    visible_ = false;
    input_.reset();
    double screenHeight = window_->bounds().height();
    Rect end{0, screenHeight, frame_.width(), frame_.height()};
    KeyboardManager::sharedManager().keyboardWillHide();
    slide(end, UIKeyboardWillHideNotification, [this, end] {
        post(UIKeyboardDidHideNotification, end);
        if (shownInput_) shownInput_->removeFromSuperview();
        if (shownAccessory_) shownAccessory_->removeFromSuperview();
        shownInput_.reset();
        shownAccessory_.reset();
        if (window_) window_->setHidden(true);
    });
}

void KeyboardHost::setShowsDrawnKeyboard(bool shows) {
    showsDrawn_ = shows;
    if (auto input = input_.lock(); input && visible_) show(*input);
}

void KeyboardHost::inputDidBeginEditing(TextInputControl& input) { show(input); }

void KeyboardHost::inputDidEndEditing(TextInputControl& input) {
    if (input_.lock().get() != &input) return;
    // Focus moving to another input keeps the keyboard up; the new input shows its own.
    if (focusMoves_ > 0) return;
    hide();
}

void KeyboardHost::reloadInputViews(TextInputControl& input) {
    if (visible_ && input_.lock().get() == &input) show(input);
}

void KeyboardHost::resetForTesting() {
    auto& host = shared();
    ++host.generation_;
    if (host.window_) host.window_->setHidden(true);
    host.window_.reset();
    host.container_.reset();
    host.shownInput_.reset();
    host.shownAccessory_.reset();
    host.drawnKeyboard_.reset();
    host.input_.reset();
    host.topController_ = nullptr;
    host.visible_ = false;
    host.showsDrawn_ = true;
    host.emptyKeyboard_.reset();
    host.frame_ = {};
    host.focusMoves_ = 0;
}

}  // namespace platform
