#include "platform/services/TrackingPromptView.h"

#include "platform/services/ServiceWindow.h"
#include "platform/services/TrackingManager.h"

namespace platform {

namespace {

PermissionPromptView::Texts trackingTexts() {
    return {"tracking",
            "Allow “" + PermissionPromptView::appName() +
                "” to track your activity across other companies’ apps and websites?",
            "NSUserTrackingUsageDescription", "Ask App Not to Track", "Allow"};
}

}  // namespace

TrackingPromptView::TrackingPromptView(const Rect& frame, std::function<void(bool allow)> answer)
    : PermissionPromptView(frame, trackingTexts(), std::move(answer)) {}

std::shared_ptr<TrackingPromptView> TrackingPromptView::present(std::function<void(bool allow)> answer) {
    auto view = std::make_shared<TrackingPromptView>(Rect(), std::move(answer));
    ServiceWindow::present(view, ServiceWindow::kLevelSystemPrompt);
    return view;
}

void TrackingPromptView::install() {
    TrackingManager::setPresenter([](std::function<void(bool allow)> answer) { present(std::move(answer)); });
}

}  // namespace platform
