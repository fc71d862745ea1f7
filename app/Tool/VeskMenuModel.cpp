#include "app/Tool/VeskMenuModel.h"

#include <array>

#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Format.h"

namespace {

constexpr std::array<const char*, 19> kTitleKeys = {
    "replace",          "rest_timer",     "remove_exercise",         "reduce_sets", "rp_end_restart_1",
    "save_as_new_workout", "delete",      "reset_to_default_button", "rename",      "action_continue",
    "this_week",        "this_month",     "this_year",               "totals",      "add_memo",
    "delete_memo",      "create_superset", "add_to_superset_gpt",    "remove_from_x",
};

}  // namespace

VeskMenuModel::VeskMenuModel(int64_t itemType) : type(itemType) {
    if (itemType < 0 || itemType >= static_cast<int64_t>(kTitleKeys.size())) return;
    std::string text = localizedText(kTitleKeys[static_cast<size_t>(itemType)]);
    if (itemType >= kCreateSuperset) text = platform::formatRuntime(text, {localizedText("superset_gpt")});
    title = std::move(text);
}
