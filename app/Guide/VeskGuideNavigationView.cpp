/*
 * Draws the questionnaire's top bar: a back button and a track with a fill that grows with
 * progress. The constructor fixes all the constraints and keeps hold of just one, the fill's
 * width, which updateProgress then changes with animation. Back taps go to the delegate, held
 * weakly.
 */
#include "app/Guide/VeskGuideNavigationView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

// Used for both the track's constraint and the fill's width, so a progress of 1 fills the track
// exactly.
double VeskGuideNavigationView::trackWidth() { return 190 * VeskScreen::aspect375(); }

VeskGuideNavigationView::VeskGuideNavigationView(const platform::Rect& frame) : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    backButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    auto arrow = imageNamed("icon_general_back");
    // Mirrored keeping the screen scale: a redrawn copy would be of scale 1 and show three times as large.
    if (arrow && RBInternationalHandler::isNeedRTL()) arrow = arrow->withHorizontallyFlippedOrientation();
    setNormalImage(*backButton_, arrow);
    rtl_setContentEdgeInsets(*backButton_, platform::EdgeInsets::all(10));
    backButton_->setHidden(true);
    backButton_->setIsIgnore(true);
    backButton_->setAccessibilityIdentifier("guide.back");
    // No weak pointer to the bar can be taken while it is still being constructed, so the handler
    // finds it through the button's superview. The button must therefore stay a direct child of
    // the bar, or the cast gives null and taps do nothing.
    backButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto bar = std::dynamic_pointer_cast<VeskGuideNavigationView>(sender.superview())) bar->backAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(backButton_);

    progressTotalView_ = std::make_shared<platform::View>();
    progressTotalView_->setBackgroundColor(colorWithHexString("#ECECEE"));
    progressTotalView_->layer().setCornerRadius(3);
    progressTotalView_->setClipsToBounds(true);
    addSubview(progressTotalView_);

    progressView_ = std::make_shared<platform::View>();
    progressView_->setBackgroundColor(colorWithHexString("#354AD8"));
    progressView_->layer().setCornerRadius(3);
    progressView_->setClipsToBounds(true);
    progressView_->setAccessibilityIdentifier("guide.progress");
    progressTotalView_->addSubview(progressView_);

    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(10);
        make.bottom().equalTo(self);
        // With insets of 10 on each side, the 44-point touch area leaves 24 for the arrow.
        make.width().height().equalTo(44);
    });
    progressTotalView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        // A hidden view still takes part in layout, so the track keeps its place while the back
        // button is not shown.
        make.centerY().equalTo(backButton_.get());
        make.height().equalTo(6);
        make.width().equalTo(trackWidth());
    });
    progressView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(progressTotalView_.get());
        make.centerY().equalTo(progressTotalView_.get());
        make.height().equalTo(6);
        // Kept so that updateProgress can change this one constraint without remaking the others.
        // The fill starts empty.
        progressWidth_ = make.width().equalTo(0).shared_from_this();
    });
}

void VeskGuideNavigationView::updateProgress(double value) {
    progress_ = value;
    platform::View::animateWithDuration(0.15, [this] {
        // The offset is added to the base width of 0, so it is the whole width: with a track of
        // 190, a progress of 0.5 gives 95.
        progressWidth_->offset(trackWidth() * progress_);
        // Laying out inside the animation block is what makes the new width slide; left to the
        // next layout pass, it would jump.
        layoutIfNeeded();
    });
}

void VeskGuideNavigationView::setBackButtonHideWith(bool hide) { backButton_->setHidden(hide); }

void VeskGuideNavigationView::backAction() {
    if (auto d = delegate_.lock()) d->back();
}

void VeskGuideNavigationView::exportLog(platform::GestureRecognizer& recognizer) {
    // A gesture can report several states as it goes on, so posting only at its beginning gives
    // one notification for each press.
    if (recognizer.state() == platform::GestureRecognizerState::Began)
        platform::NotificationCenter::defaultCenter().post("exportLog");
}
