/*
 * Lays out a bar of three icon buttons and recolours it for the kind of plan. The constructor
 * fixes positions and the help icon, while configWithShowMore supplies the back and more icons,
 * the background and the visibility, so it has to run before the bar is shown. Taps end in back,
 * more and askAction, which forward to a weakly held delegate.
 */
#include "app/plans/VeskTrainLessonDetailNavigationView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskBarButton.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Passes a missing image through as null, so an icon that fails to load leaves its button without
// an image instead of being dereferenced.
platform::Image::Ptr tintedOrNull(const platform::Image::Ptr& image, const platform::Color& color) {
    return image ? image->tinted(color) : nullptr;
}

}  // namespace

VeskTrainLessonDetailNavigationView::VeskTrainLessonDetailNavigationView(const platform::Rect& frame)
    : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    backButton_ = veskBarButton("detail.back", &VeskTrainLessonDetailNavigationView::back);
    moreButton_ = veskBarButton("detail.more", &VeskTrainLessonDetailNavigationView::more);
    askButton_ = veskBarButton("detail.ask", &VeskTrainLessonDetailNavigationView::askAction);
    setNormalImage(*askButton_, imageNamed("icon_general_help_black"));
    addSubview(backButton_);
    addSubview(moreButton_);
    addSubview(askButton_);

    // The buttons are tied to the bar's bottom and nothing here sets the bar's height, so its
    // owner must. Extra height, such as the status bar's, stays empty above them.
    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(2);
        make.bottom().equalTo(self);
        make.size().equalTo(platform::Size{44, 44});
    });
    moreButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-5);
        make.centerY().equalTo(backButton_->mas_centerY());
        make.size().equalTo(platform::Size{44, 44});
    });
    // Hangs on the more button's leading edge, so when that button shrinks to nothing this one
    // moves to 5 points from the bar's edge.
    askButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(moreButton_->mas_leading());
        make.centerY().equalTo(backButton_->mas_centerY());
        make.size().equalTo(*backButton_);
    });
}

void VeskTrainLessonDetailNavigationView::configWithShowMore(bool isShowMore, bool isShowAsk, bool isInsideWorkout) {
    moreButton_->setHidden(!isShowMore);
    // Hiding a view does not free its space, hence the zero size. An update replaces just the size
    // and keeps the trailing and centre constraints; giving both sizes lets a later call bring the
    // button back.
    moreButton_->mas_updateConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(isShowMore ? platform::Size{44, 44} : platform::Size{0, 0});
    });
    askButton_->setHidden(!isShowAsk);

    platform::Image::Ptr backImage = imageNamed("icon_general_back");
    platform::Image::Ptr moreImage = imageNamed("icon_general_more");
    // Each branch tints one icon and leaves the other as loaded: the more icon turns black on the
    // clear bar, the back arrow white on the blue one.
    if (isInsideWorkout) {
        moreImage = tintedOrNull(moreImage, platform::Color::blackColor());
        setBackgroundColor(platform::Color::clearColor());
    } else {
        backImage = tintedOrNull(backImage, platform::Color::whiteColor());
        setBackgroundColor(colorWithHexString("#354AD8"));
    }
    // Done after the tinting so that the flip applies to whichever arrow was chosen.
    if (backImage && RBInternationalHandler::isNeedRTL()) backImage = backImage->withHorizontallyFlippedOrientation();
    setNormalImage(*backButton_, backImage);
    setNormalImage(*moreButton_, moreImage);
}

void VeskTrainLessonDetailNavigationView::back() {
    if (auto d = delegate()) d->back();
}

void VeskTrainLessonDetailNavigationView::more() {
    if (auto d = delegate()) d->more();
}

void VeskTrainLessonDetailNavigationView::askAction() {
    if (auto d = delegate()) d->explain();
}
