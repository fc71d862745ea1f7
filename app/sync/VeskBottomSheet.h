#pragma once
// The bottom sheets of the account road (sign-in and account): each is a screen of its own, wrapped in a
// clear navigation stack presented over the full screen without animation, whose panel slides itself in from
// the bottom edge over a dimmed screen and out again before the stack is dismissed.
#include <functional>
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace VeskBottomSheet {

// Presents the sheet from the screen in a clear VeskBaseNavigationController; nothing without a screen.
void present(const platform::ViewControllerPtr& from, const platform::ViewControllerPtr& sheet);

// Dims the screen fully and raises the panel's bottom to the sheet's bottom edge.
void slideIn(const platform::ViewControllerPtr& sheet, const platform::ViewPtr& dimming, const platform::ViewPtr& panel,
             double duration);

// Undims and lowers the panel below the bottom edge; once it is down, beforeDismiss runs, then the sheet's
// stack (or the sheet) is dismissed without animation, then afterDismiss runs. The sheet is held until then.
void slideOut(const platform::ViewControllerPtr& sheet, const platform::ViewPtr& dimming, const platform::ViewPtr& panel,
              double duration, std::function<void()> beforeDismiss, std::function<void()> afterDismiss);

}  // namespace VeskBottomSheet
