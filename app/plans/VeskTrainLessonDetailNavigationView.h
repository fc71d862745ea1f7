#pragma once
// VeskTrainLessonDetailNavigationView: the top bar of a plan's detail page, with back, help and more
// buttons in the 44 points under the status bar. A hidden more button takes no room, so the help button then
// sits at the bar's trailing edge. Built-in plans show a clear bar with dark icons, custom plans the accent
// blue with a white back arrow; the arrow is mirrored in right-to-left.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class VeskTrainLessonDetailNavigationViewDelegate {
public:
    virtual ~VeskTrainLessonDetailNavigationViewDelegate() = default;
    virtual void back() {}
    virtual void more() {}
    virtual void explain() {}
};

class VeskTrainLessonDetailNavigationView : public platform::View {
public:
    explicit VeskTrainLessonDetailNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLessonDetailNavigationView"; }

    void configWithShowMore(bool isShowMore, bool isShowAsk, bool isInsideWorkout);

    std::shared_ptr<VeskTrainLessonDetailNavigationViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VeskTrainLessonDetailNavigationViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // The buttons' actions: each tells the delegate.
    void back();
    void more();
    void askAction();

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<platform::Button>& askButton() const { return askButton_; }

private:
    std::weak_ptr<VeskTrainLessonDetailNavigationViewDelegate> delegate_;
    std::shared_ptr<platform::Button> backButton_, moreButton_, askButton_;
};
