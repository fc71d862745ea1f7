#pragma once
// The question the logger's and the plan editor's exercise menus ask before an exercise is removed: an alert
// titled "remove_this_exercise_confirm" without a message, "no" (closes) and "yes" (runs remove), in order.
#include <functional>

#include "platform/ui/ViewController.h"

void presentRemoveExerciseAlert(platform::ViewController& from, std::function<void()> remove);
