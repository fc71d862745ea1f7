#pragma once
// Class helpers of the sync library. Its texts come from its own string table, "WVSyncLocalizable" in the
// app package's "WVSyncBundle.bundle", in the language folder of WVWorkoutUtil::getUserLanguage(); the
// library has no English fallback.
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

class WVSyncTool {
public:
    // The library's bundle inside the app package; null when it is missing.
    static std::shared_ptr<platform::Bundle> wv_syncBundle();
    // The key's text in the library's table of the user's language; the key itself when the language's
    // folder or the key is missing.
    static std::string wv_syncLocalized(std::string_view key);
};
