#pragma once
// Class helpers of the sync library. Its texts come from its own string table, "WVSyncLocalizable" in the
// app package's "WVSyncBundle.bundle", in the language folder of WVWorkoutUtil::getUserLanguage(); the
// library has no English fallback. It also scales and encodes pictures, forwards the in-house core's view
// helpers, and keeps per-name update times (the user default "updateTime": name → milliseconds since 1970,
// "ProfileUpdateTime" for the avatar and nickname) that the backup archive carries.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform {
class Bundle;
class View;
}  // namespace platform

class WVSyncTool {
public:
    static constexpr const char* kProfileUpdateTimeName = "ProfileUpdateTime";

    // The library's bundle inside the app package; null when it is missing.
    static std::shared_ptr<platform::Bundle> wv_syncBundle();
    // The key's text in the library's table of the user's language: the key itself when the table lacks it,
    // no text ("") when the library has no folder for the language.
    static std::string wv_syncLocalized(std::string_view key);
    // A picture of the library's bundle; null when there is none.
    static platform::Image::Ptr wv_syncImageNamed(std::string_view name);

    // Redrawn into the size at the screen's scale.
    static platform::Image::Ptr scaleToSize(const platform::Image::Ptr& image, platform::Size size);
    // JPEG at quality 1.0 as Base64 in lines of 64 characters; "" when the image does not encode.
    static std::string UIImageToBase64Str(const platform::Image::Ptr& image);
    // The picture of a Base64 text, line breaks and other characters outside the alphabet skipped.
    static platform::Image::Ptr Base64StrToUIImage(std::string_view text);

    // The in-house core's helpers, unchanged (WVWorkoutUtil).
    static double getWidthWithTitle(std::string_view title, const platform::FontPtr& font);
    static float heightForString(std::string_view text, const platform::FontPtr& font, double width);
    static platform::Image::Ptr getGradientImageWithView(const platform::View& view, const platform::Color& startColor,
                                                         const platform::Color& endColor, bool isVertical);
    static void setCornerWithView(platform::View& view, uint32_t corners);

    // The help page's language of the core's app language: "…zh-Hant" → "zh-Hant-TW", "in…" or "id…" → "id".
    static std::string getiCloudDriveHtmlLanguage();
    // As WVSyncConfig::getEmojiText.
    static std::string getEmojiText(std::string_view emoji);

    // The name's update time set to now.
    static void setUpdateTimeWithName(std::string_view name);
    // The name's update time set to the number; anything that is not a number is stored as 0.
    static void setUpdateTimeWithName(std::string_view name, const platform::Value& number);
    // The name's update time; 0 when none is stored.
    static int64_t getUpdateTimeWithName(std::string_view name);
};
