#include "app/Tool/VeskKeyboardChange.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"

VeskKeyboardChange keyboardChangeOf(const platform::Notification& n) {
    VeskKeyboardChange change;
    const platform::Dict* info = n.userInfo.asDict();
    if (!info) return change;
    if (const auto* end = info->find(platform::UIKeyboardFrameEndUserInfoKey))
        if (const auto* frame = end->asDict())
            if (const auto* height = frame->find("height")) change.height = height->doubleValue();
    if (const auto* d = info->find(platform::UIKeyboardAnimationDurationUserInfoKey)) change.duration = d->doubleValue();
    if (const auto* c = info->find(platform::UIKeyboardAnimationCurveUserInfoKey)) change.curve = uint64_t(c->integerValue());
    return change;
}
