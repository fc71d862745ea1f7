/*
 * Lets the user place a photo under a fixed square and cuts out what the square covers.
 * viewDidLoad makes the photo upright, keeps it as the base for turns, builds the views and sizes
 * the photo; the first layout pass then centres it. Turning and restoring both choose photoImage_,
 * hand it to the image view, then call fitImage and centerImage in that order, since centring
 * reads the content size that fitting sets. The square, the fitted size and the scroll insets all
 * derive from width_. The photo has to be set before the view loads.
 */
#include "app/Tool/Gallery/VeskEditPhotoViewController.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewSnapshot.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;

namespace {

// Shared by the back and rotate buttons and the title's height, so the rows stay aligned when it
// changes.
constexpr double kButtonSide = 44;

std::shared_ptr<platform::View> whiteLine(const Rect& frame) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(Color::whiteColor());
    line->setUserInteractionEnabled(false);
    return line;
}

}  // namespace

VeskEditPhotoViewController::VeskEditPhotoViewController() {
    // The 180 holds the controls placed in buildViews: 40 down to the button row, 4 + 36 for
    // restore, 37 of space and 50 for done make 167, which leaves 13 above the safe area.
    bottomGapHeight_ = VeskScreen::bottomSafeHeight() + 180;
    width_ = VeskScreen::width() - 40;
}

void VeskEditPhotoViewController::viewDidLoad() {
    if (auto stack = navigationController()) stack->interactivePopGestureRecognizer()->setEnabled(false);
    setIsNavigationBarHide(true);
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::blackColor());
    // Turns are made by giving this picture another orientation, so it must start upright for a
    // quarter turn to mean the same for each photo.
    if (photoImage_) photoImage_ = photoImage_->upright();
    // Stays unchanged from here on: turned works from it and restore returns to it, so repeated
    // turns don't build on one another.
    originalImage_ = photoImage_;
    buildViews();
    fitImage();
    // Needs the image view, so it comes after buildViews. The handler holds a weak pointer so that
    // it doesn't keep the controller alive.
    auto doubleTap = std::make_shared<platform::TapGestureRecognizer>(
        [weak = platform::weakFrom(this)](platform::GestureRecognizer&) {
            if (auto me = weak.lock()) me->doubleTapAction();
        });
    doubleTap->setNumberOfTapsRequired(2);
    imageView_->addGestureRecognizer(doubleTap);
}

void VeskEditPhotoViewController::viewWillDisappear(bool animated) {
    VeskBaseViewController::viewWillDisappear(animated);
    if (auto stack = navigationController()) stack->interactivePopGestureRecognizer()->setEnabled(true);
}

// Adds the views from back to front: the scroll view with the photo, the dimmed cover, the grid,
// then the buttons. Positions are computed once from the screen size, and later frames build on
// earlier ones, so the order of the blocks matters.
void VeskEditPhotoViewController::buildViews() {
    const auto& root = view();
    const double screenWidth = VeskScreen::width();
    const double screenHeight = VeskScreen::height();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    topBarHeight_ = VeskScreen::statusBarAndNavigationBarHeight();
    const std::weak_ptr<VeskEditPhotoViewController> weak = platform::weakFrom(this);

    auto topBar = std::make_shared<platform::View>(Rect(0, 0, screenWidth, topBarHeight_));
    topBar->setBackgroundColor(Color::blackColor());
    root->addSubview(topBar);
    auto back = platform::Button::buttonWithType(platform::ButtonType::Custom);
    auto arrow = imageNamed("icon_general_back");
    // Template rendering lets the white tint below colour the arrow.
    if (arrow) arrow = arrow->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate);
    if (arrow && rtl) arrow = arrow->withHorizontallyFlippedOrientation();
    back->setImage(arrow, platform::kControlStateNormal);
    back->setTintColor(Color::whiteColor());
    back->setContentEdgeInsets(platform::EdgeInsets::all(10));
    back->setFrame(Rect(rtl ? screenWidth - 10 - kButtonSide : 10, topBarHeight_ - kButtonSide, kButtonSide, kButtonSide));
    back->setAccessibilityIdentifier("editPhoto.back");
    addTargetEventforControlEvents(*back, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->backAction();
    });
    topBar->addSubview(back);
    auto title = std::make_shared<platform::Label>();
    title->setText(localizedText("edit_photo"));
    title->setFont(veskFontOf(12, 18));
    title->setTextColor(Color::whiteColor());
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setAdjustsFontSizeToFitWidth(true);
    // 54 is the back button's 10 margin plus its side of 44. Keeping it free on both sides centres
    // the title and clears the button in either reading direction.
    title->setFrame(Rect(54, back->frame().minY(), screenWidth - 108, kButtonSide));
    title->setAccessibilityIdentifier("editPhoto.title");
    topBar->addSubview(title);

    const double scrollHeight = screenHeight - topBarHeight_ - bottomGapHeight_;
    const Rect scrollFrame(20, topBarHeight_, screenWidth - 40, scrollHeight);
    scrollView_ = std::make_shared<platform::ScrollView>(scrollFrame);
    scrollView_->setBackgroundColor(Color::blackColor());
    scrollView_->setMinimumZoomScale(1);
    scrollView_->setMaximumZoomScale(3);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(weak);
    // Lets the photo's top and bottom edges come to rest on the square's edges although the scroll
    // view is taller. On a 375 x 812 screen with a top bar of 88 and a bottom safe area of 34,
    // scrollHeight is 812 - 88 - 214 = 510, width_ is 335 and the inset is 87.5. No side insets
    // are needed, as the scroll view is as wide as the square.
    const double inset = (scrollHeight - width_) / 2;
    scrollView_->setContentInset(platform::EdgeInsets(inset, 0, inset, 0));
    scrollView_->setAccessibilityIdentifier("editPhoto.scroll");
    root->addSubview(scrollView_);
    // Made without a frame; fitImage gives it its size and centre once the views exist.
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    imageView_->setBackgroundColor(Color::blackColor());
    imageView_->setClipsToBounds(true);
    imageView_->setUserInteractionEnabled(true);
    imageView_->setImage(photoImage_);
    imageView_->setAccessibilityIdentifier("editPhoto.image");
    scrollView_->addSubview(imageView_);

    // Uses the same term as the inset, so content scrolled to -inset starts exactly at the
    // square's top: 88 + 87.5 = 175.5 in the example above. Change both together.
    const Rect square(20, topBarHeight_ + (scrollHeight - width_) / 2, width_, width_);
    coverView_ = std::make_shared<platform::View>(scrollFrame);
    coverView_->setBackgroundColor(Color::blackColor().withAlphaComponent(0.5));
    // The cover and the grid lie over the scroll view and must let its drags, pinches and double
    // taps through.
    coverView_->setUserInteractionEnabled(false);
    auto hole = platform::ShapeLayer::make();
    hole->setFrame(coverView_->bounds());
    platform::Path path = platform::Path::rect(coverView_->bounds());
    // The square is given in the root view's coordinates and the mask needs the cover's own, so y
    // goes from 175.5 to 87.5 and x from 20 to 0.
    path.append(platform::Path::rect(coverView_->convertRectFromView(square, root.get())).reversed());
    hole->setPath(path);
    // A point in the square lies within both rectangles and counts as outside under the even-odd
    // rule. The mask is empty there, so the cover doesn't show and the photo keeps its full
    // brightness.
    hole->setFillRule(platform::FillRule::EvenOdd);
    coverView_->layer().setMask(hole);
    root->addSubview(coverView_);

    griddingView_ = std::make_shared<platform::View>(square);
    griddingView_->setBackgroundColor(Color::clearColor());
    griddingView_->layer().setBorderColor(Color::whiteColor());
    griddingView_->layer().setBorderWidth(1);
    griddingView_->setUserInteractionEnabled(false);
    griddingView_->setAccessibilityIdentifier("editPhoto.square");
    for (int i = 1; i <= 2; ++i) {
        // Thirds of the side: with 335 the lines fall at about 111.7 and 223.3, one across and one
        // down each time.
        const double at = width_ * i / 3;
        griddingView_->addSubview(whiteLine(Rect(0, at, width_, 1)));
        griddingView_->addSubview(whiteLine(Rect(at, 0, 1, width_)));
    }
    root->addSubview(griddingView_);

    const double buttonsTop = scrollFrame.maxY() + 40;
    // Mirrors the two rotate buttons for right-to-left languages: on a 375 wide screen the leading
    // one moves from x 20 to x 311. Each button keeps its own action, only the places change.
    const double leadingX = rtl ? scrollFrame.maxX() - kButtonSide : scrollFrame.minX();
    const double trailingX = rtl ? scrollFrame.minX() : scrollFrame.maxX() - kButtonSide;
    // Builds a rotate button whose tap runs the given member function. The tap handler copies weak
    // and action, because it outlives this call.
    auto turnButton = [&](const char* image, const char* id, double x, void (VeskEditPhotoViewController::*action)()) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setImage(imageNamed(image), platform::kControlStateNormal);
        button->setFrame(Rect(x, buttonsTop, kButtonSide, kButtonSide));
        button->setAccessibilityIdentifier(id);
        addTargetEventforControlEvents(*button, platform::kControlEventTouchUpInside, [weak, action](platform::Button&) {
            if (auto me = weak.lock()) ((*me).*action)();
        });
        root->addSubview(button);
        return button;
    };
    leftRotateBtn_ = turnButton("icon_rotate_left", "editPhoto.left", leadingX, &VeskEditPhotoViewController::leftRotateBtnAction);
    rightRotateBtn_ =
        turnButton("icon_rotate_right", "editPhoto.right", trailingX, &VeskEditPhotoViewController::rightRotateBtnAction);

    restoreBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    restoreBtn_->setTitle(localizedText("gallery_restore"), platform::kControlStateNormal);
    restoreBtn_->setTitleColor(Color::whiteColor(), platform::kControlStateNormal);
    restoreBtn_->titleLabel()->setFont(veskFontOf(11, 16));
    restoreBtn_->titleLabel()->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    restoreBtn_->setBackgroundColor(Color::whiteColor().withAlphaComponent(0.15));
    restoreBtn_->layer().setCornerRadius(8);
    // The button is 36 high in a row of 44, so it is moved down by 4 to share the rotate buttons'
    // middle.
    restoreBtn_->setFrame(Rect((screenWidth - 120) / 2, buttonsTop + (kButtonSide - 36) / 2, 120, 36));
    restoreBtn_->setHidden(true);
    restoreBtn_->setAccessibilityIdentifier("editPhoto.restore");
    addTargetEventforControlEvents(*restoreBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->restoreBtnAction();
    });
    root->addSubview(restoreBtn_);

    doneBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    doneBtn_->setTitle(localizedText("done"), platform::kControlStateNormal);
    doneBtn_->setTitleColor(Color::blackColor(), platform::kControlStateNormal);
    doneBtn_->titleLabel()->setFont(veskFontOf(13, 18));
    doneBtn_->setBackgroundColor(Color::whiteColor());
    doneBtn_->layer().setCornerRadius(10);
    doneBtn_->setFrame(Rect(20, restoreBtn_->frame().maxY() + 37, screenWidth - 40, 50));
    doneBtn_->setAccessibilityIdentifier("editPhoto.done");
    addTargetEventforControlEvents(*doneBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->doneBtnAction();
    });
    root->addSubview(doneBtn_);
}

// Scales the photo so that its shorter side equals the square's. With width_ 335, a 3000 x 4000
// photo becomes 335 x 446.7, a 4000 x 3000 one 446.7 x 335, and a square one 335 x 335. The zoom
// in force is kept.
void VeskEditPhotoViewController::fitImage() {
    if (!photoImage_ || !scrollView_) return;
    const platform::Size size = photoImage_->size();
    // Both sides are divisors below, so a picture without a size is left alone.
    if (size.width <= 0 || size.height <= 0) return;
    const double d = width_;
    const platform::Size fitted = size.width < size.height ? platform::Size{d, size.height * d / size.width}
                                                           : platform::Size{size.width * d / size.height, d};
    // The image view keeps the zoom's transform: its own size is the fitted one, the content the zoomed one.
    const double zoom = scrollView_->zoomScale();
    imageView_->setBounds(Rect(0, 0, fitted.width, fitted.height));
    // Centre and content size are in zoomed units: at zoom 2 the 335 x 446.7 photo has its centre
    // at (335, 446.7) and a content size of 670 x 893.3.
    imageView_->setCenter({fitted.width * zoom / 2, fitted.height * zoom / 2});
    scrollView_->setContentSize({fitted.width * zoom, fitted.height * zoom});
    scrollView_->layoutIfNeeded();
}

void VeskEditPhotoViewController::centerImage() {
    if (!photoImage_ || !scrollView_) return;
    const platform::Size content = scrollView_->contentSize();
    const platform::Size size = photoImage_->size();
    if (size.width < size.height) {
        // For the 335 x 446.7 photo at zoom 1 in a view 510 high, the offset is 223.3 - 255 =
        // -31.7, which puts the photo's middle at the middle of the view and so of the square.
        scrollView_->setContentOffset({0, content.height / 2 - scrollView_->bounds().size.height / 2});
    } else {
        // A wide or square photo at zoom 1 is as high as the square, so -inset lines up their
        // tops. Sideways, the 446.7 wide photo gets 223.3 - 167.5 = 55.8, which hides equal parts
        // left and right.
        scrollView_->setContentOffset({content.width / 2 - width_ / 2, -scrollView_->contentInset().top});
    }
}

void VeskEditPhotoViewController::viewDidLayoutSubviews() {
    VeskBaseViewController::viewDidLayoutSubviews();
    // Centred once when first laid out; later layout passes keep where the user moved the photo.
    if (centred_ || !scrollView_) return;
    centred_ = true;
    centerImage();
}

// Returns the picture kept in slot, or makes it from originalImage_ and stores it there through
// the reference. Each caller must pair a slot with one orientation only, since a filled slot is
// returned without looking at the other arguments.
platform::Image::Ptr VeskEditPhotoViewController::turned(platform::Image::Ptr& slot,
                                                         platform::ImageOrientation orientation, int64_t code) {
    if (slot) return slot;
    if (!originalImage_) return nullptr;
    // The two branches stand for the same turn, so orientation and code have to agree at each
    // call: Left goes with 2, Down with 1 and Right with 3.
    slot = originalImage_->pixelWidth() > 0 ? originalImage_->withOrientation(orientation, 1)
                                            : originalImage_->rotatedByOrientationCode(static_cast<int>(code));
    return slot;
}

void VeskEditPhotoViewController::leftRotateBtnAction() {
    startAngle_ += 1;
    showTurn();
}

void VeskEditPhotoViewController::rightRotateBtnAction() {
    startAngle_ -= 1;
    showTurn();
}

void VeskEditPhotoViewController::showTurn() {
    // Four right turns count 4, 3, 2, 1, 0; reaching 0 is a full circle, so the count starts again
    // at 4 with the original picture.
    if (startAngle_ == 0) {
        startAngle_ = 4;
        photoImage_ = originalImage_;
    } else {
        // Brings the count into 0 to 3, also for a negative one. The first left turn gives 5, so
        // case 1; the first right turn gives 3, so case 3; 8 is a full circle to the left and
        // takes the default.
        switch (((startAngle_ % 4) + 4) % 4) {
            case 1: photoImage_ = turned(leftImage_, platform::ImageOrientation::Left, 2); break;
            case 2: photoImage_ = turned(updownImage_, platform::ImageOrientation::Down, 1); break;
            case 3: photoImage_ = turned(rightImage_, platform::ImageOrientation::Right, 3); break;
            default: photoImage_ = originalImage_; break;
        }
    }
    restoreBtn_->setHidden(false);
    imageView_->setImage(photoImage_);
    fitImage();
    // The turned photo's middle goes back to the middle of the square, so that it still covers the square.
    centerImage();
}

void VeskEditPhotoViewController::restoreBtnAction() {
    startAngle_ = 4;
    restoreBtn_->setHidden(true);
    photoImage_ = originalImage_;
    imageView_->setImage(photoImage_);
    scrollView_->setZoomScale(1, true);
    fitImage();
    centerImage();
}

void VeskEditPhotoViewController::doubleTapAction() {
    const double zoom = scrollView_->zoomScale();
    // Steps up to the next of 2 and 3, then back to 1. A zoom pinched to 2.5 goes to 3, and 3 goes
    // to 1.
    scrollView_->setZoomScale(zoom < 2 ? 2 : zoom < 3 ? 3 : 1, true);
    restoreBtn_->setHidden(false);
}

// The scroll view scales the view returned here, which is why fitImage sets that view's bounds and
// centre instead of its frame.
platform::ViewPtr VeskEditPhotoViewController::viewForZoomingInScrollView(platform::ScrollView&) { return imageView_; }

void VeskEditPhotoViewController::scrollViewDidEndZooming(platform::ScrollView&, platform::View*, double scale) {
    restoreBtn_->setHidden(scale == 1);
}

void VeskEditPhotoViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) { restoreBtn_->setHidden(false); }

void VeskEditPhotoViewController::doneBtnAction() {
    // The grid's frame is in its superview's coordinates; converting it takes the scroll offset
    // into account. With the wide photo centred as above, the square's origin becomes (55.8, 0),
    // rounded to (56, 0).
    const Rect inScroll = scrollView_->convertRectFromView(griddingView_->frame(), griddingView_->superview().get());
    // Whole points, so that the picture is exactly the square's side at one pixel per point wherever the
    // photo came to rest.
    const Rect square(std::round(inScroll.minX()), std::round(inScroll.minY()), width_, width_);
    // Only the scroll view is drawn. The cover and the grid are its siblings, so neither gets into
    // the picture.
    auto image = VeskViewSnapshot::snapshotWithFrame(*scrollView_, square);
    if (editedImageBlock_) editedImageBlock_(image);
}

void VeskEditPhotoViewController::backAction() {
    // The stack holding the editor was presented (by the photo source sheet, or as the picker's own stack):
    // dismissing it from inside closes it whole.
    if (auto stack = navigationController()) stack->dismissViewControllerAnimated(true);
    else dismissViewControllerAnimated(true);
}
