#pragma once
// The base of the cover-style question pages (goal, weight): a screen-sized view with a title and a detail
// label, built by the subclass in its initUI hook with its moving parts in animationArr, which start one
// screen width to the right. startAnimation brings them in one after another (0.3 s each, ease-out, after
// 0.1 + 0.1 i s); nextStep posts "guideNext", which the pager goes on with.
//
// initUI is virtual, so pages are made with make<T>(), which constructs and then builds.
#include <memory>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class KMGuideCoverViewNew : public platform::View, public VeskGuidePage {
public:
    KMGuideCoverViewNew();
    std::string className() const override { return "KMGuideCoverViewNew"; }

    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        auto view = std::make_shared<T>(std::forward<A>(args)...);
        view->setUp();
        return view;
    }

    virtual void initUI() {}
    void reInitUI() override {}
    void startAnimation() override;
    // A subclass stores its answer, then calls this.
    virtual void nextStep();
    // Moves the parts out to the left (0.2 s each after 0.05 i s) and posts "guideAnimationEnd" when the last
    // has gone. Nothing calls it.
    void endAnimation();
    // The parts out to the left at once and hidden. Nothing calls it.
    void quickStart();
    // The parts give up the keyboard focus and move right by the screen width. Nothing calls it.
    void resetSubview();

    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> deTailLabel;
    std::vector<platform::ViewPtr> animationArr;
    std::vector<platform::ViewPtr> tapViewArr;
    double viewX = 24;

private:
    void setUp();
};
