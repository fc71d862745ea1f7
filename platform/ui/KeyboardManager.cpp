/*
 * Moves a scroll view or one of the window's subviews out of the keyboard's way and puts it back
 * later. keyboardWillShow records the untouched offset and inset, or the frame, then animates to
 * new values; restore plays the record back and forgets it, so a second call does nothing. Hiding
 * the keyboard, switching the manager off and going to an input under another scroll view all pass
 * through restore. The outside tap and the Done button both end editing by resignFirstResponder.
 * Moved views are held weakly, so one that is gone is skipped.
 */
#include "platform/ui/KeyboardManager.h"

#include <algorithm>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextInputControl.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The animation options carry the curve from bit 16 up, hence the shift. Duration and curve are
// the keyboard host's, so moved views keep pace with the keyboard.
void animate(const std::function<void()>& changes) {
    View::animateWithDuration(KeyboardHost::kAnimationDuration, 0,
                              static_cast<uint64_t>(KeyboardHost::kAnimationCurve) << 16, changes);
}

// The inputs of a window that could take focus, top to bottom, then left to right.
std::vector<std::shared_ptr<TextInputControl>> inputsOf(View& window) {
    std::vector<std::shared_ptr<TextInputControl>> inputs;
    std::function<void(View&)> walk = [&](View& v) {
        if (auto* input = dynamic_cast<TextInputControl*>(&v); input && input->canBecomeFirstResponder())
            inputs.push_back(std::static_pointer_cast<TextInputControl>(input->shared_from_this()));
        for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(window);
    // Converting to a null view puts inputs from different superviews in one coordinate space.
    // Tops compare exactly: an input at y 100 comes before one at y 100.5 wherever they stand
    // sideways, and x decides only between equal tops.
    std::stable_sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) {
        Rect ra = a->convertRectToView(a->bounds(), nullptr), rb = b->convertRectToView(b->bounds(), nullptr);
        if (ra.minY() != rb.minY()) return ra.minY() < rb.minY();
        return ra.minX() < rb.minX();
    });
    return inputs;
}

// Climbs through the superviews because a hit test gives the deepest view: a label inside a button
// still counts as on the control. A null view gives false.
bool onControl(View* view) {
    for (View* v = view; v; v = v->superviewPointer())
        if (dynamic_cast<Control*>(v)) return true;
    return false;
}

}  // namespace

KeyboardManager& KeyboardManager::sharedManager() {
    static KeyboardManager manager;
    return manager;
}

void KeyboardManager::setEnable(bool enable) {
    // Puts a moved view back at once instead of leaving it until the keyboard hides.
    if (!enable) restore();
    enable_ = enable;
}

// Also false when nothing is being edited. An input that is in no window is asked directly.
bool KeyboardManager::resignFirstResponder() {
    auto input = KeyboardHost::shared().activeInput();
    if (!input) return false;
    auto window = input->window();
    return window ? window->endEditing(false) : input->resignFirstResponder();
}

void KeyboardManager::restore() {
    if (auto scroll = scrollView_.lock()) {
        // Only the vertical scroll is the manager's: a sideways move made meanwhile (a pager) stays.
        Point offset{scroll->contentOffset().x, scrollOffset_.y};
        EdgeInsets inset = scrollInset_;
        animate([&] {
            scroll->setContentInset(inset);
            scroll->setContentOffset(offset);
        });
    }
    if (auto root = root_.lock()) {
        Rect frame = rootFrame_;
        animate([&] { root->setFrame(frame); });
    }
    scrollView_.reset();
    root_.reset();
}

void KeyboardManager::keyboardWillShow(TextInputControl& input, const Rect& screenFrame) {
    // Set ahead of the early returns, so keyboardShowing() is right even with the manager disabled
    // or the input in no window.
    showing_ = true;
    auto window = input.window();
    if (!window) return;
    // Comes before the enable_ check: ending editing by a tap works with the avoidance switched
    // off.
    if (resignOnTouchOutside_) attachTapRecognizer(window);
    if (!enable_) return;

    // A move to another input starts again from where everything was.
    auto scroll = input.nearestAncestor<ScrollView>();
    // Under the same scroll view the first record stands, so going from field to field never takes
    // an already shifted offset for the original one.
    if (scrollView_.lock() != scroll || !scroll) {
        restore();
        if (scroll) {
            scrollView_ = scroll;
            scrollOffset_ = scroll->contentOffset();
            scrollInset_ = scroll->contentInset();
        }
    }
    input_ = std::static_pointer_cast<TextInputControl>(input.shared_from_this());

    double keyboardTop = window->convertPointFromScreen({0, screenFrame.minY()}).y;
    if (scroll) {
        Rect scrollRect = scroll->convertRectToView(scroll->bounds(), nullptr);
        Rect field = input.convertRectToView(input.bounds(), nullptr);
        // With the field's bottom at 700, a distance of 10 and the keyboard's top at 600, need is
        // 110 and the content scrolls 110 further. A scroll view ending at 800 is overlapped by
        // 200, which its bottom inset gains.
        double need = field.maxY() + distance_ - keyboardTop;
        double overlap = std::max(0.0, scrollRect.maxY() - keyboardTop);
        // Built on the recorded inset, so repeated calls do not pile up overlaps. The offset below
        // starts from the current one instead, because the field was measured at that offset.
        EdgeInsets inset = scrollInset_;
        inset.bottom += overlap;
        Point offset = scroll->contentOffset();
        if (need > 0) offset.y += need;
        animate([&] {
            scroll->setContentInset(inset);
            scroll->setContentOffset(offset);
        });
        return;
    }
    // What moves: the window's own subview that holds the input, its root view or the container of a
    // presented screen (a sheet over the root).
    ViewPtr root;
    for (auto v = input.superview(); v; v = v->superview()) {
        if (v->superview().get() == window.get()) {
            root = v;
            break;
        }
    }
    if (!root) return;
    if (!root_.lock()) {
        root_ = root;
        rootFrame_ = root->frame();
    }
    // Measured with the root where it belongs.
    Rect field = input.convertRectToView(input.bounds(), nullptr);
    double shifted = root->frame().minY() - rootFrame_.minY();
    double need = field.maxY() - shifted + distance_ - keyboardTop;
    Rect frame = rootFrame_;
    // The move is at most the keyboard's height: a need of 400 over a keyboard 300 high moves the
    // root by 300. With no need the recorded frame is set.
    if (need > 0) frame.origin.y -= std::min(need, screenFrame.height());
    animate([&] { root->setFrame(frame); });
}

void KeyboardManager::keyboardWillHide() {
    showing_ = false;
    if (tap_) {
        if (auto view = tapView_.lock()) view->removeGestureRecognizer(tap_.get());
        tap_.reset();
    }
    restore();
    input_.reset();
}

void KeyboardManager::attachTapRecognizer(const std::shared_ptr<View>& window) {
    // The recognizer stays while the window is the same; for another window the old one is removed
    // first, so no more than one is attached.
    if (tap_ && tapView_.lock() == window) return;
    if (tap_)
        if (auto view = tapView_.lock()) view->removeGestureRecognizer(tap_.get());
    tap_ = std::make_shared<TapGestureRecognizer>([](GestureRecognizer& recognizer) {
        if (recognizer.state() != GestureRecognizerState::Ended) return;
        auto view = recognizer.view();
        if (!view) return;
        // The recognizer sits on the window, so the view under the finger has to be looked up
        // again from the tap's location.
        auto hit = view->hitTest(recognizer.locationInView(view.get()), nullptr);
        if (onControl(hit.get())) return;
        KeyboardManager::sharedManager().resignFirstResponder();
    });
    // The tap is still delivered to the views beneath, so it can act there as well as end editing.
    tap_->setCancelsTouchesInView(false);
    window->addGestureRecognizer(tap_);
    tapView_ = window;
}

ViewPtr KeyboardManager::toolbarFor(TextInputControl& input) {
    if (!autoToolbar_) return nullptr;
    auto window = input.window();
    std::shared_ptr<TextInputControl> previous, next;
    if (window) {
        auto inputs = inputsOf(*window);
        // Matched by identity. An input missing from the list, such as one that cannot become
        // first responder, gets no neighbours and both arrows are disabled.
        auto it = std::find_if(inputs.begin(), inputs.end(), [&](const auto& i) { return i.get() == &input; });
        if (it != inputs.end()) {
            if (it != inputs.begin()) previous = *(it - 1);
            if (it + 1 != inputs.end()) next = *(it + 1);
        }
    }
    auto bar = std::make_shared<Toolbar>();
    bar->setAccessibilityIdentifier("keyboard.toolbar");
    // The bar's buttons hold the neighbours weakly, so the bar does not keep them alive; a button
    // whose input is gone does nothing.
    std::weak_ptr<TextInputControl> weakPrevious = previous, weakNext = next;
    auto back = std::make_shared<BarButtonItem>("‹", BarButtonItemStyle::Plain, [weakPrevious](BarButtonItem&) {
        if (auto p = weakPrevious.lock()) p->becomeFirstResponder();
    });
    auto forward = std::make_shared<BarButtonItem>("›", BarButtonItemStyle::Plain, [weakNext](BarButtonItem&) {
        if (auto n = weakNext.lock()) n->becomeFirstResponder();
    });
    back->setEnabled(previous != nullptr);
    forward->setEnabled(next != nullptr);
    auto done = std::make_shared<BarButtonItem>(BarButtonSystemItem::Done, [](BarButtonItem&) {
        KeyboardManager::sharedManager().resignFirstResponder();
    });
    bar->setItems({back, forward, BarButtonItem::flexibleSpace(), done});
    return bar;
}

void KeyboardManager::resetForTesting() {
    auto& m = sharedManager();
    // Has to run while the records still exist, since it puts the moved views back from them.
    m.keyboardWillHide();
    m.scrollView_.reset();
    m.root_.reset();
    m.enable_ = true;
    m.resignOnTouchOutside_ = false;
    m.autoToolbar_ = true;
    m.distance_ = kDefaultKeyboardDistance;
}

}  // namespace platform
