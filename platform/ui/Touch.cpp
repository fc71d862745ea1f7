#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<Touch> Touch::make(const std::shared_ptr<Window>& window, Point location, double timestamp,
                                   int64_t tapCount) {
    auto t = std::make_shared<Touch>();
    t->window_ = window;
    t->location_ = t->previous_ = location;
    t->timestamp_ = timestamp;
    t->tapCount_ = tapCount;
    return t;
}

Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

void Touch::update(TouchPhase phase, Point location, double timestamp) {
    previous_ = location_;
    location_ = location;
    phase_ = phase;
    timestamp_ = timestamp;
}

std::shared_ptr<Event> Event::make(TouchSet touches, double timestamp) {
    auto e = std::make_shared<Event>();
    e->touches_ = std::move(touches);
    e->timestamp_ = timestamp;
    return e;
}

TouchSet Event::touchesForView(const View* view) const {
    TouchSet out;
    for (const auto& t : touches_)
        if (t->view().get() == view) out.push_back(t);
    return out;
}

TouchSet Event::touchesForWindow(const Window* window) const {
    TouchSet out;
    for (const auto& t : touches_)
        if (t->window().get() == window) out.push_back(t);
    return out;
}

}  // namespace platform
