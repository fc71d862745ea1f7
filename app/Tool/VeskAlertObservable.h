#pragma once
// A two-button question as a stream: on subscription an alert with the title and message (each left out when
// absent) gets a default-style button for the confirm title and a cancel-style button for the cancel title
// (each only when given, in that order) and is presented, animated, on the presenting controller when it still
// exists. A tap emits the tapped button's style, then completes. Disposing leaves the alert up; with the
// presenter gone nothing is emitted. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/reactive/Observable.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"

platform::rx::Observable<platform::AlertActionStyle> showAlertObservable(
    std::optional<std::string> title, std::optional<std::string> message, std::optional<std::string> confirmTitle,
    std::optional<std::string> cancelTitle, std::weak_ptr<platform::ViewController> presenter);
