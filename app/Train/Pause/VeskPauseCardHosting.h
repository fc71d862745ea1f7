#pragma once
// How a tab page hosts the resume card: one card, hidden at first, whose continue pushes the logger on the
// kept unfinished workout (continued, over the tab bar) on the page's navigation stack; shown exactly while a
// workout is open, with its texts read again each time.
#include <functional>
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace VeskPauseCardHosting {

// A hidden resume card whose continue runs the block.
platform::ViewPtr makeCard(std::function<void()> continueBlock, const char* identifier);
// A resume card reads the open workout's texts again (any other view: nothing).
void reloadCard(const platform::ViewPtr& card);
// Hidden unless a workout is open, then reloadCard. Returns whether it shows.
bool refreshCard(const platform::ViewPtr& card);
// Pushes the logger on the kept unfinished workout, continued, on the page's stack; nothing once no workout
// is unfinished.
void continueOnGoingWorkout(platform::ViewController& page);

}  // namespace VeskPauseCardHosting
