/*
 * Builds the alert's buttons and, beside them, a list of their styles, then maps the index of the
 * tapped button to the style at that place.
 */
#include "app/Tool/VeskAlertObservable.h"

#include <vector>

#include "platform/foundation/SafeAt.h"
#include "platform/reactive/AlertObservable.h"

platform::rx::Observable<platform::AlertActionStyle> showAlertObservable(
    std::optional<std::string> title, std::optional<std::string> message, std::optional<std::string> confirmTitle,
    std::optional<std::string> cancelTitle, std::weak_ptr<platform::ViewController> presenter) {
    std::vector<platform::rx::AlertButton> buttons;
    if (confirmTitle) buttons.push_back({*confirmTitle, platform::AlertActionStyle::Default});
    if (cancelTitle) buttons.push_back({*cancelTitle, platform::AlertActionStyle::Cancel});
    // Filled before buttons is moved away below and in the same order, so an index means the same
    // button in both. With only a cancel title the list is {Cancel}, and index 0 gives Cancel.
    std::vector<platform::AlertActionStyle> styles;
    for (const auto& button : buttons) styles.push_back(button.style);
    return platform::rx::alertObservable(std::move(presenter), std::move(title), std::move(message), std::move(buttons))
        .map([styles](int64_t index) { return platform::safeValueAt(styles, index); });
}
