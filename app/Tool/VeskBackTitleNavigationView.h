#pragma once
// VeskBackTitleNavigationView: the header of pushed pages, a back button on the leading side and a title
// centred on the view that shrinks to fit the screen width less 108 points. The back arrow points the other
// way in a right-to-left language. The content sits against the view's bottom edge.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskBackTitleNavigationViewDelegate {
public:
    virtual ~VeskBackTitleNavigationViewDelegate() = default;
    virtual void back() {}
};

class VeskBackTitleNavigationView : public platform::View {
public:
    explicit VeskBackTitleNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskBackTitleNavigationView"; }

    void configWithTitle(const std::string& title);

    std::shared_ptr<VeskBackTitleNavigationViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VeskBackTitleNavigationViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The back button's action: tells the delegate.
    void backAction();

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }

private:
    std::weak_ptr<VeskBackTitleNavigationViewDelegate> delegate_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Label> nameLabel_;
};
