/*
 * Changes the rows in place through their pointers; empty groups are skipped, and larger groups
 * keep their existing head mark.
 */
#include "app/Daily/VeskSupersetGroups.h"

void closeSupersetGroups(const VeskSupersetGroups& groups) {
    for (const auto& group : groups) {
        if (group.empty()) continue;
        if (group.size() < 2) {
            group.front()->inSuperset = false;
            group.front()->isSupersetHead = false;
        } else {
            group.back()->isSupersetFoot = true;
        }
    }
}
