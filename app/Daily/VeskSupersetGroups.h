#pragma once
// The superset marks of a finished workout's exercise rows: a group of one shows as a plain exercise, the
// last row of a larger group closes it.
#include <vector>

#include "app/Daily/VeskHistoryItemModel.h"

using VeskSupersetGroups = std::vector<std::vector<VeskHistoryItemModel::Ptr>>;

void closeSupersetGroups(const VeskSupersetGroups& groups);
