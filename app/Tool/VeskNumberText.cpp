#include "app/Tool/VeskNumberText.h"

#include "platform/foundation/Numbers.h"

std::string VeskNumberText::getFloatNumStringWithFloat(double number) {
    std::string text = platform::numbers::shortestText(platform::numbers::roundedThroughText(number, 1));
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}
