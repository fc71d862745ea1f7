#pragma once
// What every format manager posts: its named notices, and one ad click (the day's click count and
// "wv_ads_click" with the placement key as the notice's object).
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A text as a notice's object.
class WVAdNoticeText : public platform::Object {
public:
    explicit WVAdNoticeText(std::string text) : text_(std::move(text)) {}
    std::string className() const override { return "NSString"; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

namespace WVAdNotices {
inline constexpr const char* kAdClick = "wv_ads_click";

void post(std::string_view name, platform::Value userInfo = {});
// {"key": the key, the empty text for none}.
platform::Dict keyInfo(const std::optional<std::string>& key);
// The click count goes one up, and "wv_ads_click" carries the placement key ("" for none).
void countClick(const std::optional<std::string>& placementKey);
}  // namespace WVAdNotices
