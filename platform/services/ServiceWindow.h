#pragma once
// ServiceWindow: a window of its own over the app for a service's screen (a full-screen ad, an ad's page, the
// consent form, the system's tracking prompt), as those services show theirs. present() shows the content
// as the window's root view at the level given and makes the window key; the window keeps itself until
// dismiss(), which hides it and gives the key back to the window that had it. Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/Window.h"

namespace platform {

class ServiceWindow : public Window {
public:
    // Full-screen ads and forms: over the app and its status bar.
    static constexpr double kLevelFullScreen = kLevelStatusBar + 1;
    // System prompts: over everything the app shows.
    static constexpr double kLevelSystemPrompt = kLevelAlert + 1;

    static std::shared_ptr<ServiceWindow> present(ViewPtr content, double level);
    void dismiss();
    // The window that shows this view (or a view inside it), if one does.
    static std::shared_ptr<ServiceWindow> showing(const View& view);
    static std::vector<std::shared_ptr<ServiceWindow>> presented();
    static void dismissAllForTesting();

    explicit ServiceWindow(std::shared_ptr<Screen> screen) : Window(std::move(screen)) {}
    std::string className() const override { return "ServiceWindow"; }

private:
    std::weak_ptr<Window> previousKey_;
};

}  // namespace platform
