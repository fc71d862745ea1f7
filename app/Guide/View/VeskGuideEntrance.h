#pragma once
// The entrance of the question pages laid out by constraints: the view is shown one screen width toward the
// trailing side (left in right to left) and comes back with ease-out. It moves by its transform, so a later
// layout pass cannot put it back early.
#include "platform/ui/View.h"

void enterFromTrailing(const platform::ViewPtr& view, double duration, double delay);
