#pragma once
// VeskTrainGuideHeaderView: the head of the logger tutorial's sample card, as the logger's exercise card
// shows it: the fold arrow, the exercise picture with its help badge, the exercise name over the done count,
// and the more icon on the trailing side (which the tutorial points at). The count text is the owner's to
// set. changeIsFinished shows the green done check before the count, the count sliding aside in 0.2 s, or
// hides it again. The header is as high as the picture, 60 points.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainGuideHeaderView : public platform::View {
public:
    static constexpr double kHeight = 60;

    explicit VeskTrainGuideHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainGuideHeaderView"; }

    void changeIsFinished(bool finished);
    bool isFinished() const { return finished_; }

    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ImageView>& askImageView() const { return askImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ImageView>& moreImageView() const { return moreImageView_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }

private:
    void setContentUI();
    void anchorSign(bool finished);

    bool finished_ = false;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::ImageView> askImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::ImageView> moreImageView_;
    std::shared_ptr<platform::ImageView> signImageView_;
    platform::ViewPtr columnView_;
};
