#pragma once
// Label helpers the screens share: fitting a label's height to a text, and making a configured label inside a
// parent view.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"

// Sets the text, asks the size that fits the label's current width and height, gives the label that height
// (its origin and width stay) and returns the fitted size.
platform::Size size_fitWitText(platform::Label& label, std::string text);

// A label with the frame, font, text colour and number of lines (0: any), added to parent when given.
std::shared_ptr<platform::Label> labelWithFrame(const platform::Rect& frame, platform::FontPtr font,
                                                const platform::Color& textColor, int64_t numberOfLines,
                                                const platform::ViewPtr& parent);

// Shows the catalogue name of the exercise (the app language's entry); a label keeps its text for an id the
// catalogue lacks.
void showActionNameWithActionId(platform::Label& label, int64_t actionId);
