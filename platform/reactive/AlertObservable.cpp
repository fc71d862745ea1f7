/*
 * Makes a new alert for each subscription and turns a tap on one of its buttons into that button's
 * index followed by completion.
 */
#include "platform/reactive/AlertObservable.h"

namespace platform::rx {

Observable<int64_t> alertObservable(std::weak_ptr<ViewController> presenter, std::optional<std::string> title,
                                    std::optional<std::string> message, std::vector<AlertButton> buttons,
                                    AlertControllerStyle style) {
    // Captures copies, because subscribing can happen long after the call that made the stream has
    // returned.
    return Observable<int64_t>::create([=](const Observer<int64_t>& o) {
        auto alert = AlertController::make(title, message, style);
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto index = static_cast<int64_t>(i);
            alert->addAction(AlertAction::make(buttons[i].title, buttons[i].style, [o, index](AlertAction&) {
                o.onNext(index);
                o.onCompleted();
            }));
        }
        // With the presenter gone the alert is not presented, and the stream stays silent.
        if (auto p = presenter.lock()) p->presentViewController(alert, true);
        return Disposable();
    });
}

}  // namespace platform::rx
