#pragma once
// QNPhotoEditView: the review of a taken photo over the camera: the photo filling the panel and a 70-point
// tool bar at its bottom (or centred on the shutter bar's centre when given) with retake and use; in full
// screen use reads "done" and the bar clears the home indicator.
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class QNPhotoEditView : public platform::View {
public:
    static std::shared_ptr<QNPhotoEditView> photoEditViewWithPhoto(platform::Image::Ptr photo,
                                                                   std::function<void()> rephotographBlock,
                                                                   std::function<void()> employPhotoBlock);
    QNPhotoEditView();
    std::string className() const override { return "QNPhotoEditView"; }
    void layoutSubviews() override;
    void willMoveToSuperview(platform::View* superview) override;

    void setToolViewCenterY(double centerY);
    bool isFullscreen() const { return isFullscreen_; }
    void setIsFullscreen(bool fullscreen);
    void rephotograph();
    void employPhoto();

    const platform::Image::Ptr& photo() const { return photo_; }
    const std::shared_ptr<platform::ImageView>& photoView() const { return photoView_; }
    const platform::ViewPtr& toolView() const { return toolView_; }
    const std::shared_ptr<platform::Button>& rephotographButton() const { return rephotographButton_; }
    const std::shared_ptr<platform::Button>& employPhotoButton() const { return employPhotoButton_; }
    const std::shared_ptr<platform::Label>& employLab() const { return employLab_; }

private:
    double toolViewCenterY_ = 0;
    bool isFullscreen_ = false;
    std::function<void()> rephotographBlock_;
    std::function<void()> employPhotoBlock_;
    platform::Image::Ptr photo_;
    std::shared_ptr<platform::ImageView> photoView_;
    platform::ViewPtr toolView_;
    std::shared_ptr<platform::Button> rephotographButton_;
    std::shared_ptr<platform::Button> employPhotoButton_;
    std::shared_ptr<platform::Label> employLab_;
};
