#include "app/Tool/VeskTextClasses.h"

#include "app/Tool/RBInternationalHandler.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextClasses.h"
#include "platform/foundation/TextHelpers.h"

bool isLetterFirstCharacter(std::string_view text) { return platform::text::startsWithLetter(text); }

bool isChineseFirstCharacter(std::string_view text) { return platform::text::startsWithChineseIdeograph(text); }

std::string getPinyinHead(std::string_view text) { return platform::text::latinInitials(text); }

std::string getLTRString(std::string_view text) {
    return platform::text::embedded(text, platform::text::Direction::LeftToRight);
}

std::string getRTLString(std::string_view text) {
    return platform::text::embedded(text, platform::text::Direction::RightToLeft);
}

std::string getDirectionalString(std::string_view text) { return RBInternationalHandler::directionEmbedded(text); }

std::tuple<double, double, double, double> rgbaComponents(const platform::Color& color) {
    double red = 0, green = 0, blue = 0, alpha = 0;
    color.getRed(&red, &green, &blue, &alpha);
    return {red, green, blue, alpha};
}
