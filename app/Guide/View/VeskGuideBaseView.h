#pragma once
// The base of the question pages that slide their parts in from the trailing side once, right after they
// are built: the subclass builds its views in setContentUI, lists the moving ones in animateViews and calls
// the base's setContentUI last. That queues two blocks on the main queue: the first moves every listed view
// right by the screen width, the second plays the entrance, view i coming back over 0.2 + 0.3 i s.
//
// A subclass's setContentUI is virtual, so pages are made with make<T>(), which constructs and then builds.
#include <memory>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/View.h"

class VeskGuideBaseView : public platform::View, public VeskGuidePage {
public:
    explicit VeskGuideBaseView(const platform::Rect& frame = platform::Rect()) : platform::View(frame) {}
    std::string className() const override { return "VeskGuideBaseView"; }

    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        auto view = std::make_shared<T>(std::forward<A>(args)...);
        view->setContentUI();
        return view;
    }

    virtual void setContentUI();
    void startAnimate();

    std::vector<platform::ViewPtr> animateViews;
};
