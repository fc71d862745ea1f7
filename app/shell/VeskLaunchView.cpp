/*
 * Builds the splash content in its invisible start state and then animates it to its end state.
 * The constructor creates and constrains the subviews; make also queues startAnimate, which
 * reveals the dots, starts their endless swing and runs the one-off fade and slide. The stored
 * constraint of the logo's top links the two stages, since the slide works by changing its offset.
 * Queued and completion callbacks hold the view weakly, so they do nothing once it is gone.
 */
#include "app/shell/VeskLaunchView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ViewAnimation.h"

namespace {

// Height divided by width of each picture. At k = 1 the logo is 208.5 wide and about 72.6 high,
// the wordmark 90 wide and 20 high.
constexpr double kLogoAspect = 0.34811166;
constexpr double kWordmarkAspect = 0.22222222;

}  // namespace

VeskLaunchView::VeskLaunchView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(colorWithHexString("#354AD8"));
    setAccessibilityIdentifier("launch.view");
    buildContent();
}

void VeskLaunchView::buildContent() {
    using platform::ConstraintMaker;
    const double k = VeskScreen::aspect375();
    const double statusBar = VeskScreen::statusBarHeight();

    logoImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_splash_vesk"));
    logoImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The logo, tagline and wordmark start fully transparent, because startAnimate fades them in
    // by setting their alpha to 1.
    logoImageView_->setAlpha(0);
    logoImageView_->setAccessibilityIdentifier("launch.logo");
    addSubview(logoImageView_);
    logoImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The constraint's handle is kept for the slide. With a status bar of 44 and k = 1 the top
        // starts at 304 and ends at 324.
        logoTop_ = make.top().equalTo(*this).offset(statusBar + 260 * k).handle();
        make.centerX().equalTo(*this).offset(-3);
        make.width().equalTo(208.5 * k);
        make.height().equalTo(208.5 * k * kLogoAspect);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("splash_tagline"));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    titleLabel_->setFont(veskFontOf(13, 14 * k));
    titleLabel_->setAlpha(0);
    titleLabel_->setAccessibilityIdentifier("launch.tagline");
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(logoImageView_->mas_bottom()).offset(9);
        make.centerX().equalTo(*this);
    });

    // The dots lie in their holder by frame: the swing moves them along x.
    const double dot = 12 * k;
    animateContainerView_ = std::make_shared<platform::View>();
    // The dots stay hidden until startAnimate shows them, so they are never seen standing still
    // beforehand.
    animateContainerView_->setHidden(true);
    addSubview(animateContainerView_);
    animateContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(*this).offset(-(VeskScreen::bottomSafeHeight() + 30 * k));
        make.height().equalTo(dot);
        make.width().equalTo(36 * k);
        make.centerX().equalTo(*this);
    });
    leftView_ = std::make_shared<platform::View>(platform::Rect{0, 0, dot, dot});
    leftView_->setBackgroundColor(platform::Color::white(1, 0.3));
    // The right dot starts flush with the holder's right edge: at k = 1 it is 12 wide in a holder
    // of 36, so its x is 24.
    rightView_ = std::make_shared<platform::View>(platform::Rect{36 * k - dot, 0, dot, dot});
    rightView_->setBackgroundColor(platform::Color::whiteColor());
    for (const auto& d : {leftView_, rightView_}) {
        // The radius is half of the dot's side of 12·k, which makes the square a circle.
        d->layer().setCornerRadius(6 * k);
        animateContainerView_->addSubview(d);
    }

    wordsImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_splash_oskel"));
    wordsImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    wordsImageView_->setAlpha(0);
    wordsImageView_->setAccessibilityIdentifier("launch.wordmark");
    addSubview(wordsImageView_);
    wordsImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The wordmark hangs from the dots' holder, so moving the holder moves it too.
        make.bottom().equalTo(animateContainerView_->mas_top()).offset(-25);
        make.centerX().equalTo(*this);
        make.width().equalTo(90 * k);
        make.height().equalTo(90 * k * kWordmarkAspect);
    });
}

std::shared_ptr<VeskLaunchView> VeskLaunchView::make(const platform::Rect& frame) {
    auto view = std::make_shared<VeskLaunchView>(frame);
    // On the next turn, once the launch screen is in the window.
    std::weak_ptr<VeskLaunchView> weak = view;
    // Scheduling happens here and not in the constructor because a weak pointer to the view needs
    // its shared owner first. A view constructed directly therefore has to have startAnimate
    // called on it.
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->startAnimate();
    });
    return view;
}

void VeskLaunchView::startAnimate() {
    animateContainerView_->setHidden(false);
    const double holderWidth = 36 * VeskScreen::aspect375();
    // The block captures the local holderWidth by reference, so it must run before startAnimate
    // returns.
    platform::View::animateWithDuration(0.5, 0,
                                        platform::kViewAnimationOptionCurveLinear |
                                            platform::kViewAnimationOptionRepeat |
                                            platform::kViewAnimationOptionAutoreverse,
                                        [&] {
                                            platform::Rect left = leftView_->frame();
                                            platform::Rect right = rightView_->frame();
                                            // The dots trade ends: at k = 1 the left one goes from
                                            // 0 to 24 and the right one from 24 to 0. Autoreverse
                                            // then brings them back.
                                            left.origin.x = holderWidth - left.size.width;
                                            right.origin.x = 0;
                                            leftView_->setFrame(left);
                                            rightView_->setFrame(right);
                                        });

    std::weak_ptr<VeskLaunchView> weak = platform::sharedFrom(this);
    const double k = VeskScreen::aspect375();
    platform::View::animateWithDuration(
        2.0,
        [&] {
            titleLabel_->setAlpha(1);
            logoImageView_->setAlpha(1);
            logoTop_->offset(VeskScreen::statusBarHeight() + 280 * k);
            // Laying out inside the block turns the changed offset into animated frames. Without
            // it the logo would jump to its new place at the next layout pass.
            layoutIfNeeded();
            wordsImageView_->setAlpha(1);
        },
        [weak](bool) {
            // The finished flag is ignored, so an interrupted animation also leads to
            // animationFinished.
            auto self = weak.lock();
            if (!self || !self->delegate_.lock()) return;
            platform::DispatchQueue::main().async([weak] {
                // View and delegate are looked up again because either may have gone away between
                // the completion and this turn.
                auto view = weak.lock();
                if (!view) return;
                if (auto delegate = view->delegate_.lock()) delegate->animationFinished();
            });
        });
}
