#pragma once
// The title a clip carries in its common metadata, once that has loaded; none otherwise.
#include <optional>
#include <string>

#include "platform/services/VideoPlayer.h"

std::optional<std::string> QNAssetTitle(const platform::Asset& asset);
