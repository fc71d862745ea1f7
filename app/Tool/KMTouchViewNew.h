#pragma once
// KMTouchViewNew: a view that flashes a highlight while touched and reports taps. The owner supplies the
// highlight (coverView, usually a subview at alpha 0): it fades in over 0.1 s when a touch begins and out over
// 0.2 s when the touch ends or is cancelled; a tap flashes it (in 0.2 s, out 0.2 s) and tells the delegate
// at once. The tap recogniser joins the view once it is in a superview.
#include <memory>
#include <string>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

class KMTouchViewNew;

class KMTouchViewNewDelegate {
public:
    virtual ~KMTouchViewNewDelegate() = default;
    virtual void viewTap(KMTouchViewNew& view) { (void)view; }
};

class KMTouchViewNew : public platform::View {
public:
    explicit KMTouchViewNew(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "KMTouchViewNew"; }

    const platform::ViewPtr& coverView() const { return coverView_; }
    void setCoverView(platform::ViewPtr cover) { coverView_ = std::move(cover); }
    std::shared_ptr<KMTouchViewNewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KMTouchViewNewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The tap's action: flashes the cover and tells the delegate.
    void viewTap();

    void didMoveToSuperview() override;
    void didMoveToWindow() override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event* event) override;

private:
    // The tap is attached once something holds the view.
    void attachTap();
    void fadeCover(double alpha, double duration, platform::View::AnimationCompletion completion = {});

    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    platform::ViewPtr coverView_;
    std::weak_ptr<KMTouchViewNewDelegate> delegate_;
};
