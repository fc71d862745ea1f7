#pragma once
// The look of the in-house libraries' screens: font names and colours. The host fills the shared instance
// when asked (WVWorkoutLibCoreProtocol::workoutLibCoreConfig); what it leaves unset, the libraries choose
// themselves (an empty font name means the library's NunitoSans face, see WVWorkoutUtil).
//
// Filled and read on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"

class WVWorkoutLibCoreConfig : public platform::Object {
public:
    // The shared instance, made once.
    static std::shared_ptr<WVWorkoutLibCoreConfig> config();
    // A fresh shared instance.
    static void resetForTesting();

    std::string RegularFontName;
    std::string BoldFontName;
    std::string BlackFontName;

    std::optional<platform::Color> mainColor;
    std::optional<platform::Color> mainColor_dark;
    // The gradient of the main buttons.
    std::optional<platform::Color> mainColor_start;
    std::optional<platform::Color> mainColor_end;
    std::optional<platform::Color> backgroundColor;
    std::optional<platform::Color> backgroundColor1;
    // Separators.
    std::optional<platform::Color> lineColor;
};
