#pragma once
// Layout helpers of the ad library for a network's view put into a card's slot: constraints to the
// superview (the view's own frame from code is given up). Without a superview they do nothing.
#include "platform/ui/View.h"

// Centre X and centre Y equal to the superview's.
void gad_centerInSuperview(platform::View& view);
// Width and height equal to the superview's.
void gad_matchSuperviewSize(platform::View& view);
// Both: the view fills its superview.
void gad_fillSuperview(platform::View& view);
