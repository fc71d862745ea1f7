/*
 * Finds the sentence for an effort value by comparing its exact text, so "6.0" does not match "6"
 * and gets the empty sentence. The sentence is looked up again on each call and nothing is cached
 * here.
 */
#include "app/Train/RPE/VeskRPEModel.h"

#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Format.h"

namespace {

std::string filled(const char* key, std::initializer_list<platform::FormatArg> numbers) {
    return platform::formatRuntime(localizedText(key), numbers);
}

}  // namespace

const std::vector<std::vector<std::string>>& VeskRPEModel::scale() {
    // Built on the first call and shared afterwards. VeskRPEView's section count and insets assume
    // these two rows of five and four.
    static const std::vector<std::vector<std::string>> rows = {{"6", "6.5", "7", "7.5", "8"},
                                                               {"8.5", "9", "9.5", "10"}};
    return rows;
}

std::string VeskRPEModel::desOf(const std::string& value) {
    if (value == "6") return filled("vesk_rpe_5", {"4"});
    // The lower count comes first: 10 − 6.5 = 3.5, so the sentence is filled with 3 and 4.
    if (value == "6.5") return filled("vesk_rpe_2", {"3", "4"});
    if (value == "7") return filled("vesk_rpe_10", {"3"});
    if (value == "7.5") return filled("vesk_rpe_2", {"2", "3"});
    if (value == "8") return filled("vesk_rpe_10", {"2"});
    if (value == "8.5") return filled("vesk_rpe_2", {"1", "2"});
    // From here up the sentences are fixed texts with no number to fill in.
    if (value == "9") return localizedText("vesk_rpe_6");
    if (value == "9.5") return localizedText("vesk_rpe_7");
    if (value == "10") return localizedText("vesk_maximal_exercise_rest");
    return "";
}

VeskRPEModel VeskRPEModel::withRPE(const std::string& value) { return VeskRPEModel{desOf(value), value}; }
