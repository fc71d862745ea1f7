#pragma once
// VeskEditPhotoViewController: frames a photo in a fixed square before it is used. The photo lies in a zooming
// scroll view (1 to 3) behind a dimmed cover with a square hole and a square of grid lines; at zoom 1 its
// shorter side spans the square. The user pans, zooms (pinch, or double taps stepping 2, 3, 1), turns it in
// quarter turns and goes back to the start with restore; done hands what lies inside the square, at one
// pixel per point, to editedImageBlock and leaves the screen to the receiver. Back dismisses the presented
// stack that holds the editor. The back swipe is off while the editor shows.
//
// Turns are counted from 4 (+1 left, −1 right) and always relative to the upright input; the three turned
// pictures are made on first use and kept.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

class VeskEditPhotoViewController : public VeskBaseViewController, public platform::ScrollViewDelegate {
public:
    using EditedImageBlock = std::function<void(const platform::Image::Ptr&)>;

    VeskEditPhotoViewController();
    std::string className() const override { return "VeskEditPhotoViewController"; }

    const platform::Image::Ptr& photoImage() const { return photoImage_; }
    void setPhotoImage(platform::Image::Ptr image) { photoImage_ = std::move(image); }
    void setEditedImageBlock(EditedImageBlock block) { editedImageBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    platform::StatusBarStyle preferredStatusBarStyle() const override { return platform::StatusBarStyle::LightContent; }

    void backAction();
    void leftRotateBtnAction();
    void rightRotateBtnAction();
    void restoreBtnAction();
    void doneBtnAction();
    void doubleTapAction();

    // ScrollViewDelegate
    platform::ViewPtr viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(platform::ScrollView& scrollView, platform::View* view, double scale) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    // The side of the square (screen width − 40) and the room below the photo area.
    double width() const { return width_; }
    double bottomGapHeight() const { return bottomGapHeight_; }
    int64_t startAngle() const { return startAngle_; }
    const platform::Image::Ptr& originalImage() const { return originalImage_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const platform::ViewPtr& coverView() const { return coverView_; }
    const platform::ViewPtr& griddingView() const { return griddingView_; }
    const std::shared_ptr<platform::Button>& leftRotateBtn() const { return leftRotateBtn_; }
    const std::shared_ptr<platform::Button>& rightRotateBtn() const { return rightRotateBtn_; }
    const std::shared_ptr<platform::Button>& restoreBtn() const { return restoreBtn_; }
    const std::shared_ptr<platform::Button>& doneBtn() const { return doneBtn_; }

private:
    void buildViews();
    void fitImage();
    void centerImage();
    void showTurn();
    platform::Image::Ptr turned(platform::Image::Ptr& slot, platform::ImageOrientation orientation, int64_t code);

    EditedImageBlock editedImageBlock_;
    platform::Image::Ptr photoImage_;
    platform::Image::Ptr originalImage_;
    platform::Image::Ptr leftImage_;
    platform::Image::Ptr updownImage_;
    platform::Image::Ptr rightImage_;
    int64_t startAngle_ = 4;
    double width_ = 0;
    double bottomGapHeight_ = 0;
    double topBarHeight_ = 0;
    bool centred_ = false;

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::ImageView> imageView_;
    platform::ViewPtr coverView_;
    platform::ViewPtr griddingView_;
    std::shared_ptr<platform::Button> leftRotateBtn_;
    std::shared_ptr<platform::Button> rightRotateBtn_;
    std::shared_ptr<platform::Button> restoreBtn_;
    std::shared_ptr<platform::Button> doneBtn_;
};
