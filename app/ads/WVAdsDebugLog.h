#pragma once
// The ad library's debug log: under the ads debug switch (WVAdCommManager::getDebugMode) a message goes to
// the system log with "WVADSLog: " in front of it; otherwise nothing is written, and the message is not even
// formatted. Callable from any thread (the remote configuration logs from its completions).
//
//     WVAdsDebugLog("remote config配置更新-失败 %@", {error.localizedDescription});
#include <initializer_list>

#include "platform/foundation/Format.h"

inline constexpr const char* kWVAdsLogPrefix = "WVADSLog: ";

void WVAdsDebugLog(platform::FormatText format, std::initializer_list<platform::FormatArg> args = {});
