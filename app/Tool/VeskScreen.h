#pragma once
// Screen metrics every screen lays itself out with, and the front window.
//
// Sizes are in points. The design width is 375: aspect375() is the factor that fonts and many layout sizes
// are scaled by, and isWidthLessThan375() picks the smaller fonts and spacings of narrow screens. The bar
// heights are fixed (navigation bar 44, tab bar 49); the status bar and the bottom safe area come from the
// main screen's profile as they are at the call. Main thread only.
#include <memory>

namespace platform {
class Window;
}

namespace VeskScreen {

inline constexpr double kDesignWidth = 375;

// The status bar's height (0 while it is hidden).
double statusBarHeight();
double navigationBarHeight();
double statusBarAndNavigationBarHeight();
// The bottom safe-area inset of the front window (0 without one).
double bottomSafeHeight();
double tabbarHeight();
// Whether the main screen has a notch and a home indicator (the phones with a 34-point bottom safe area).
bool hasNotch();
// The main screen's size and scale.
double width();
double height();
double scale();
// width() / 375.
double aspect375();
bool isWidthLessThan375();

}  // namespace VeskScreen

// The topmost visible window of the main screen: walked from the front, the first that is not hidden, has an
// alpha above 0 and a level not below the normal level, leaving out the system's status bar. The keyboard's own window counts only while the
// keyboard-avoidance manager reports the keyboard showing. Null when none qualifies.
std::shared_ptr<platform::Window> frontWindow();
