#pragma once
// URLOpener: handing an address to the system to open (the platform's openURL: and canOpenURL: of the
// application), for the parts of the layer that open addresses themselves and for the application object.
//
// The stand-in opens nothing: it records each address it was asked to open (openedURLs()) and answers
// whether its scheme can be opened: "http", "https", "mailto", the store's "itms-apps" links and the
// settings address "app-settings:" can by default; setCanOpenScheme() changes that. An address without a
// scheme is never opened. The completion comes on the main queue. Thread-safe.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UIApplicationOpenSettingsURLString
inline constexpr const char* UIApplicationOpenSettingsURLString = "app-settings:";

class URLOpener {
public:
    static bool canOpenURL(std::string_view url);
    // openURL:options:completionHandler: (and openURL:, whose answer is the completion's).
    static void openURL(const std::string& url, std::function<void(bool success)> completion = {});

    static std::vector<std::string> openedURLs();
    static void setCanOpenScheme(const std::string& scheme, bool canOpen);
    static void resetForTesting();
};

}  // namespace platform
