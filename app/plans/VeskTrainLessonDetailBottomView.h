#pragma once
// VeskTrainLessonDetailBottomView: the white bar at the foot of a plan's detail page: the start (or, for the
// plan of the unfinished workout, continue) button, and under it either small regenerate and edit buttons
// on both sides of a divider, or one edit button as wide as the start button. The bar's height follows from
// the layout it shows.
#include <memory>
#include <string>

#include "app/Tool/VeskImageTitleButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class VeskTrainLessonDetailBottomViewDelegate {
public:
    virtual ~VeskTrainLessonDetailBottomViewDelegate() = default;
    virtual void start() {}
    virtual void regenerate() {}
    virtual void edit() {}
};

class VeskTrainLessonDetailBottomView : public platform::View {
public:
    explicit VeskTrainLessonDetailBottomView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLessonDetailBottomView"; }

    void configWithIsOnGoing(bool isOnGoing, bool canRegenerate);
    // The shadow follows the bar's outline.
    void layoutSubviews() override;

    std::shared_ptr<VeskTrainLessonDetailBottomViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VeskTrainLessonDetailBottomViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The buttons' actions: each tells the delegate.
    void startAction();
    void regenerateAction();
    void editAction();

    const std::shared_ptr<platform::Button>& startButton() const { return startButton_; }
    const std::shared_ptr<VeskImageTitleButton>& regenerateButton() const { return regenerateButton_; }
    const std::shared_ptr<VeskImageTitleButton>& editButton() const { return editButton_; }
    const platform::ViewPtr& lineView() const { return lineView_; }

private:
    std::weak_ptr<VeskTrainLessonDetailBottomViewDelegate> delegate_;
    std::shared_ptr<platform::Button> startButton_;
    std::shared_ptr<VeskImageTitleButton> regenerateButton_, editButton_;
    platform::ViewPtr lineView_;
};
