#include "app/Train/Logger/View/VeskTrainGuideContentControl.h"

platform::ViewPtr VeskTrainGuideContentControl::hitTest(platform::Point point, const platform::Event* event) {
    if (isEnabled()) return platform::Control::hitTest(point, event);
    // Disabled, the control answers no touch itself; its subviews still answer theirs.
    auto hit = platform::View::hitTest(point, event);
    return hit.get() == this ? nullptr : hit;
}
