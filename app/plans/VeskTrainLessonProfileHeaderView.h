#pragma once
// VeskTrainLessonProfileHeaderView: the white card atop a built-in plan's detail page with the two settings
// the plans are made from, side by side: the equipment in the left half and the benchmark lift's estimated
// one-repetition maximum in the right, each value followed by a pencil. A tap on a half asks the delegate to
// edit that setting. The page hands in finished texts; the header computes nothing.
//
// Each small title is laid out by a hidden plain label and shown by a scrolling label that takes the hidden
// one's frame at every layout (held to it by the layout), so a title wider than its half scrolls instead of being cut (rightwards in
// right-to-left). The height depends on the fonts alone.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/View.h"

class VeskTrainLessonProfileHeaderViewDelegate {
public:
    virtual ~VeskTrainLessonProfileHeaderViewDelegate() = default;
    virtual void leftEdit() {}
    virtual void rightEdit() {}
};

class VeskTrainLessonProfileHeaderView : public platform::View {
public:
    explicit VeskTrainLessonProfileHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLessonProfileHeaderView"; }

    void configEquipmentShowWithValue(const std::string& value);
    // The right small title: the English "onerm_xx" with the lift's name, whatever the app language.
    void configRMShowWithName(const std::string& name);
    void configRMShowWithValue(const std::string& value);
    static double heightForView();

    std::shared_ptr<VeskTrainLessonProfileHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VeskTrainLessonProfileHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Control>& leftBgControl() const { return leftBgControl_; }
    const std::shared_ptr<platform::Control>& rightBgControl() const { return rightBgControl_; }
    const std::shared_ptr<platform::Label>& leftTitleLabel() const { return leftTitleLabel_; }
    const std::shared_ptr<platform::Label>& rightTitleLabel() const { return rightTitleLabel_; }
    const std::shared_ptr<platform::MarqueeLabel>& leftShowTitleLabel() const { return leftShowTitleLabel_; }
    const std::shared_ptr<platform::MarqueeLabel>& rightShowTitleLabel() const { return rightShowTitleLabel_; }
    const std::shared_ptr<platform::Label>& leftContentLabel() const { return leftContentLabel_; }
    const std::shared_ptr<platform::Label>& rightContentLabel() const { return rightContentLabel_; }

private:
    void setContentUI();

    std::weak_ptr<VeskTrainLessonProfileHeaderViewDelegate> delegate_;
    platform::ViewPtr bgView_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Control> leftBgControl_, rightBgControl_;
    std::shared_ptr<platform::Label> leftTitleLabel_, rightTitleLabel_;
    std::shared_ptr<platform::MarqueeLabel> leftShowTitleLabel_, rightShowTitleLabel_;
    std::shared_ptr<platform::Label> leftContentLabel_, rightContentLabel_;
    std::shared_ptr<platform::ImageView> leftImageView_, rightImageView_;
    platform::ViewPtr lineView_;
};
