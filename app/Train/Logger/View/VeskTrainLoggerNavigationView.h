#pragma once
// VeskTrainLoggerNavigationView: the logger's top bar: the back button, the workout's title over its running
// time (the title block, marked with an edit icon, opens the start and end time editor) and a black finish
// pill that shows once a set is done. It shows what the logger feeds it and reports the three taps. Its
// height follows from its content: the status bar, one line of title and one line of time.
#include <memory>
#include <string>

#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskTrainLoggerNavigationViewDelegate {
public:
    virtual ~VeskTrainLoggerNavigationViewDelegate() = default;
    virtual void back() {}
    virtual void time() {}
    virtual void finish() {}
};

class VeskTrainLoggerNavigationView : public platform::View {
public:
    explicit VeskTrainLoggerNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLoggerNavigationView"; }

    void configWithTitle(const std::string& title);
    void changeTitleShowWithTimeStr(const std::string& time);
    // Shown: the pill takes the width of its title; hidden: collapsed to width 0.
    void changeFinishButtonStateWithIsShow(bool isShow);

    void setDelegate(platform::WeakRef<VeskTrainLoggerNavigationViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Control>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ImageView>& editImageView() const { return editImageView_; }
    const std::shared_ptr<platform::Button>& finishButton() const { return finishButton_; }

    void layoutSubviews() override;

private:
    void setContentUI();
    template <class F>
    void tell(F f) {
        if (auto d = delegate_.lock()) f(*d);
    }

    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Control> containerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::ImageView> editImageView_;
    std::shared_ptr<platform::Button> finishButton_;
    std::shared_ptr<platform::MakerConstraint> finishCollapsed_;
    platform::WeakRef<VeskTrainLoggerNavigationViewDelegate> delegate_;
};
