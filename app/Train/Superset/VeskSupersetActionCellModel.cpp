/*
 * Turns one workout entry into the texts its row shows, looking the name up by exercise id and
 * making the count from the entry's set list, once at construction.
 */
#include "app/Train/Superset/VeskSupersetActionCellModel.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"

VeskSupersetActionCellModel::VeskSupersetActionCellModel(std::shared_ptr<VeskActionModel> entry, uint64_t source)
    : action(std::move(entry)) {
    // Without an entry the relays keep their empty starting texts.
    if (!action) return;
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(action->actionId));
    title.accept(detail ? detail->name() : "");
    count.accept(countTextFor(*action, source));
    actionId.accept(std::to_string(action->actionId));
}

std::string VeskSupersetActionCellModel::countTextFor(const VeskActionModel& action, uint64_t source) {
    const size_t total = action.roundList.size();
    if (source == 0) {
        // Two finished sets out of five give "2/5".
        const std::string done = std::to_string(action.finishedSetCount()) + "/" + std::to_string(total);
        return platform::formatRuntime(localizedText("x_done"), {done});
    }
    // No set or one set takes the singular text, two or more the plural.
    if (source == 1)
        return platform::formatRuntime(localizedText(total < 2 ? "xx_set" : "xx_sets"), {std::to_string(total)});
    return "";
}
