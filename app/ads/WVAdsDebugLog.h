#pragma once
// The ad library's debug log: under the ads debug switch (WVAdCommManager::getDebugMode) a message goes to
// the system log with "WVADSLog: " in front of it; otherwise nothing is written, and the message is not even
// formatted. Callable from any thread (the remote configuration logs from its completions).
//
//     WVAdsDebugLog("remote config配置更新-失败 %@", {error.localizedDescription});
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"

inline constexpr const char* kWVAdsLogPrefix = "WVADSLog: ";

void WVAdsDebugLog(platform::FormatText format, std::initializer_list<platform::FormatArg> args = {});

// The start of a walk: its placement ("请求位置%@") and its order list ("请求顺序%@", as "(a, b)").
void WVAdsLogPlacementAndList(const std::optional<std::string>& placementKey, const std::vector<std::string>& list);
// An order list as the log writes it: "(a, b)".
std::string WVAdsListText(const std::vector<std::string>& list);
