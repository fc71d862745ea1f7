#pragma once
// The "done" bar over the keyboard of a text field or text view: a toolbar (sized to fit) with a flexible
// space and a done-style button titled with the localised text of "done", tinted "#354AD8"; the button makes
// the input give up the keyboard (doneAction). The input is held weakly by the button.
#include "platform/ui/TextInputControl.h"

void setDoneToolBar(platform::TextInputControl& input);
void doneAction(platform::TextInputControl& input);
