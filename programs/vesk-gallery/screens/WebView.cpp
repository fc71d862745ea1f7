// The web view: the privacy page's address as the view shows it (there is no page engine), with a user script
// at document end and a message handler, as the settings' page sets it up.
#include "platform/services/WebView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

struct IgnoringHandler : ScriptMessageHandler {
    void userContentControllerDidReceiveScriptMessage(UserContentController&, const ScriptMessage&) override {}
};

ViewPtr buildWebView(Size size) {
    auto configuration = std::make_shared<WebViewConfiguration>();
    configuration->userContentController()->addUserScript({R"(setStyle({"status":"agree"});)"});
    configuration->userContentController()->addScriptMessageHandler(std::make_shared<IgnoringHandler>(), "getStatus");
    auto web = std::make_shared<WebView>(Rect{{0, 0}, size}, configuration);
    web->loadRequest(HttpRequest("https://vesk.example.com/privacypolicy.html?ios_mretheod=1&pkg=com.example.vesk"));
    web->setAccessibilityIdentifier("gallery.screen.web-view");
    return web;
}

}  // namespace

VESK_GALLERY_SCREEN("Web view", buildWebView)
