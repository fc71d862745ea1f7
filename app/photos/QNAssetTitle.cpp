/*
 * Looks only at metadata that is already loaded and never starts a load itself; the first title
 * item wins.
 */
#include "app/photos/QNAssetTitle.h"

std::optional<std::string> QNAssetTitle(const platform::Asset& asset) {
    if (asset.statusOfValueForKey("commonMetadata") != platform::KeyValueStatus::Loaded) return std::nullopt;
    for (const auto& item : asset.commonMetadata())
        if (item.commonKey == platform::AVMetadataCommonKeyTitle) return item.stringValue;
    return std::nullopt;
}
