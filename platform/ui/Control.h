#pragma once
// Control: a view that turns touches into events with targets (the platform's UIControl).
//
// States: normal, highlighted, disabled, selected (bits, as the platform counts them); the setters are
// virtual so that subclasses restyle themselves. A touch that begins on the control (or bubbles up to it from
// a subview that passes touches on) is tracked: touch down, drags inside and outside (inside means within
// kTrackingMargin of the bounds), then touch up inside or outside, or touch cancel. The control stays
// highlighted while the touch is inside. Disabled controls take no touches (hit testing passes them by).
//
// Targets: each event may have several actions (blocks, or members of weakly held targets), sent in the
// order they were added; sendActionsForControlEvents sends them by code. Every action goes out through the
// virtual sendAction, where a subclass may hold actions back (the button's repeat guard).
//
// A control refuses a superview's single tap recogniser, so a tap on it reaches the control.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

// The platform's UIControlState bits.
enum ControlState : uint32_t {
    kControlStateNormal = 0,
    kControlStateHighlighted = 1u << 0,
    kControlStateDisabled = 1u << 1,
    kControlStateSelected = 1u << 2,
};

// The platform's UIControlEvents bits.
enum ControlEvents : uint64_t {
    kControlEventTouchDown = 1u << 0,
    kControlEventTouchDownRepeat = 1u << 1,
    kControlEventTouchDragInside = 1u << 2,
    kControlEventTouchDragOutside = 1u << 3,
    kControlEventTouchDragEnter = 1u << 4,
    kControlEventTouchDragExit = 1u << 5,
    kControlEventTouchUpInside = 1u << 6,
    kControlEventTouchUpOutside = 1u << 7,
    kControlEventTouchCancel = 1u << 8,
    kControlEventValueChanged = 1u << 12,
    kControlEventPrimaryActionTriggered = 1u << 13,
    kControlEventEditingDidBegin = 1u << 16,
    kControlEventEditingChanged = 1u << 17,
    kControlEventEditingDidEnd = 1u << 18,
    kControlEventEditingDidEndOnExit = 1u << 19,
    kControlEventAllTouchEvents = 0x0FFF,
    kControlEventAllEditingEvents = 0x000F0000,
    kControlEventAllEvents = 0xFFFFFFFF,
};

// The platform's content alignments (leading and trailing follow the layout direction).
enum class ContentHorizontalAlignment : int64_t { Center = 0, Left = 1, Right = 2, Fill = 3, Leading = 4, Trailing = 5 };
enum class ContentVerticalAlignment : int64_t { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

class Control : public View {
public:
    // How far outside its bounds a tracked touch still counts as inside.
    static constexpr double kTrackingMargin = 70;

    using Action = std::function<void(Control& sender, const Event* event)>;

    explicit Control(const Rect& frame = Rect());
    std::string className() const override { return "UIControl"; }

    // ---- State ----
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    uint32_t state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    // Leading and trailing resolved by the layout direction (never Leading or Trailing).
    ContentHorizontalAlignment effectiveContentHorizontalAlignment() const;
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // ---- Targets ----
    // A block for the events.
    void addTarget(Action action, uint64_t events);
    // A member of a target held weakly, for the events; the member takes the sender (its own class allowed).
    template <class T, class C>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(C&), uint64_t events) {
        std::weak_ptr<T> weak = target;
        addEntry(target.get(), weak, events, [weak, action](Control& sender, const Event*) {
            if (auto t = weak.lock()) ((*t).*action)(static_cast<C&>(sender));
        });
    }
    // Removes the target's actions for the events (null target: every action of those events).
    void removeTarget(const void* target, uint64_t events = kControlEventAllEvents);
    // The events that have at least one action.
    uint64_t allControlEvents() const;
    size_t numberOfActions(uint64_t events) const;

    // Sends the actions of the events, as a touch would.
    void sendActionsForControlEvents(uint64_t events, const Event* event = nullptr);
    // One action going out; the base calls it.
    virtual void sendAction(const Action& action, const Event* event);

    // ---- Tracking (subclasses) ----
    virtual bool beginTrackingWithTouch(const Touch& touch, const Event* event);
    virtual bool continueTrackingWithTouch(const Touch& touch, const Event* event);
    virtual void endTrackingWithTouch(const Touch* touch, const Event* event);
    virtual void cancelTrackingWithEvent(const Event* event);

    // ---- View ----
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    ViewPtr hitTest(Point point, const Event* event) override;
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    // Told when a state bit changed (restyle here).
    virtual void stateChanged() {}
    // Which sending of actions is under way: a new number for each tracked touch and each sending by code
    // outside a touch, so that a guard can tell one tap's actions from the next tap's.
    uint64_t actionSession() const { return session_; }

private:
    struct Entry {
        const void* key = nullptr;
        std::weak_ptr<void> weak;
        bool weakTarget = false;
        uint64_t events = 0;
        Action action;
    };
    void addEntry(const void* key, std::weak_ptr<void> weak, uint64_t events, Action action);
    bool inside(const Touch& touch) const;

    std::vector<Entry> entries_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    std::weak_ptr<Touch> touch_;
    uint64_t session_ = 0;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace platform
