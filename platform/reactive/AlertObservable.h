#pragma once
// An alert as a stream: subscribing makes the alert with the buttons in the order given and presents it,
// animated, on the presenting controller when that is still there; a tap on a button emits the button's
// index in that order once, then completes. Disposing of the subscription leaves the alert on screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reactive/Observable.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"

namespace platform::rx {

struct AlertButton {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
};

Observable<int64_t> alertObservable(std::weak_ptr<ViewController> presenter, std::optional<std::string> title,
                                    std::optional<std::string> message, std::vector<AlertButton> buttons,
                                    AlertControllerStyle style = AlertControllerStyle::Alert);

}  // namespace platform::rx
