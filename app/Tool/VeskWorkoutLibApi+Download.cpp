/*
 * Turns stored settings and numeric codes into the strings that the download and voice services
 * ask for.
 */
#include "app/Tool/VeskSpecialText.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"

// The leading "::" picks the free function; without it the method would call itself without end.
std::string VeskWorkoutLibApi::filterSpecialText(const std::string& text) { return ::filterSpecialText(text); }

std::string VeskWorkoutLibApi::languageStr() {
    return platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("");
}

// Read together with imvGenderStrWithType: type 3 gives "3dlink" here and "man" there.
std::string VeskWorkoutLibApi::imvTypeStrWithType(int64_t type) {
    switch (type) {
        case 1:
        case 2: return "realpeople";
        case 3:
        case 4: return "3dlink";
        default: return "";
    }
}

std::string VeskWorkoutLibApi::imvGenderStrWithType(int64_t type) {
    switch (type) {
        case 1:
        case 3: return "man";
        case 2:
        case 4: return "woman";
        default: return "";
    }
}

// A gender other than 2, an unset one included, falls to "man".
std::string VeskWorkoutLibApi::genderPath() { return VeskDataManager::getUserGender() == 2 ? "woman" : "man"; }
