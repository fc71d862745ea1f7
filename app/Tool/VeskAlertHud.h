#pragma once
// A short text notice over a view: a text-only progress HUD that lets touches through to the screen below
// and goes by itself after two seconds.
//
// showAlertHudMessage returns at once and may be called from any thread; the HUD is added on the main queue
// (animated, margin 10, bezel corner radius 10, its centre moved down by offsetY, removed from the view once
// hidden). Earlier notices on the view stay. hideAlertHud hides, on the main queue, every HUD that is a
// direct subview of the view.
#include <string>

#include "platform/ui/View.h"

inline constexpr double kAlertHudDuration = 2;

void showAlertHudMessage(const platform::ViewPtr& view, std::string message, double offsetY);
void hideAlertHud(const platform::ViewPtr& view);
