#pragma once
// TrackingPromptView: the system's tracking-permission prompt on the desktop: the permission prompt that asks
// whether the app may track, with the app's reason (Info "NSUserTrackingUsageDescription") and the two
// answers "Ask App Not to Track" and "Allow" ("tracking.deny", "tracking.allow"); install() makes it
// TrackingManager's prompt. Main thread only.
#include <functional>
#include <memory>

#include "platform/services/PermissionPromptView.h"

namespace platform {

class TrackingPromptView : public PermissionPromptView {
public:
    TrackingPromptView(const Rect& frame, std::function<void(bool allow)> answer);
    std::string className() const override { return "TrackingPromptView"; }

    static void install();
    static std::shared_ptr<TrackingPromptView> present(std::function<void(bool allow)> answer);
};

}  // namespace platform
