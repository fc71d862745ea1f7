#pragma once
// AnimationEngine: the switches of the animation package. Animations run on the monotonic clock and the main
// run loop (platform/foundation Clock, RunLoop): model values change at once, the renderer draws the
// presentation values of the clock's time, and a run-loop entry at each animation's end removes it and calls
// its delegate and completion. Tests move a ManualClock and read presentation values and completion order.
//
// The engine reports its animations through the layer action hook (Layer::setActionHandler): inside a view
// animation block, changes of a view's frame, bounds, centre, transform, alpha and background colour animate
// with the block's timing; outside one, a view's changes show at once. A standalone layer (no view) animates
// its changes implicitly for 0.25 s once it has been on screen, unless the current Transaction disables
// actions. Main thread only.
namespace platform {

class AnimationEngine {
public:
    // Installs the engine's action hook with implicit animations of standalone layers. The program calls it
    // once at start.
    static void install();
    // Installs the hook for view animation blocks only (what every animation entry point does), so that a
    // process that never called install() keeps its standalone layers' changes immediate.
    static void hookIn();

    // Tests and tools: every animation added while this is on finishes at once: its end state shows (when it
    // holds one), and delegates and completions hear "finished" on the next turn of the main queue.
    static void setFinishesAnimationsAtOnce(bool atOnce);
    static bool finishesAnimationsAtOnce();

    // Back to the start: animations enabled, not finishing at once, no implicit animations, no open block.
    static void resetForTesting();
    // Tests, at their end: takes every running animation off every layer, on screen or not. Their delegates and
    // completions are told "not finished" on the next turn of the main queue, or never when the test's main
    // loop is reset first; either way an animation no longer holds the views its blocks hold.
    static void removeAllAnimationsForTesting();
};

}  // namespace platform
