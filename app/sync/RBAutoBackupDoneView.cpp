/*
 * Shows a one-row banner at the top of the app's window and takes it away again after a delay or a
 * tap. The constructor builds the icon and label without content; show() picks text and image from
 * the two flags, lays them out for the reading direction, slides the banner in and schedules
 * hidden(). Set the flags, showInterval and tapDone before show(), which reads the first two right
 * away. The window tag links separate banners: each show() looks for it to find the one it
 * replaces.
 */
#include "app/sync/RBAutoBackupDoneView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewFactory.h"
#include "platform/ui/Window.h"

using platform::Rect;

namespace {

constexpr const char* kHideKey = "hidden";

// The application delegate's window, else the key window.
std::shared_ptr<platform::Window> bannerWindow() {
    // A delegate without a window falls through to the key window, so the result is null only when
    // neither exists.
    auto& application = platform::Application::shared();
    if (auto delegate = application.delegate()) {
        if (auto window = delegate->window()) return window;
    }
    return application.keyWindow();
}

}  // namespace

void RBAutoBackupDoneView::registerNib() {
    // A second registration under the same name is skipped, which lets initWithNib call this every
    // time.
    if (platform::ViewFactory::has(kNibName)) return;
    platform::ViewFactory::registerView(kNibName, [] { return std::make_shared<RBAutoBackupDoneView>(); });
}

std::shared_ptr<RBAutoBackupDoneView> RBAutoBackupDoneView::initWithNib() {
    registerNib();
    return platform::ViewFactory::loadAs<RBAutoBackupDoneView>(kNibName);
}

RBAutoBackupDoneView::RBAutoBackupDoneView() {
    setBackgroundColor(colorWithHexString("#1C1C1E"));
    setAccessibilityIdentifier("backupBanner");
    iconView_ = std::make_shared<platform::ImageView>();
    iconView_->setAccessibilityIdentifier("backupBanner.icon");
    addSubview(iconView_);
    textLabel_ = std::make_shared<platform::Label>();
    textLabel_->setFont(platform::Font::fontWithName("HelveticaNeue-Medium", 14));
    textLabel_->setTextColor(platform::Color::whiteColor());
    textLabel_->setNumberOfLines(0);
    textLabel_->setAccessibilityIdentifier("backupBanner.text");
    addSubview(textLabel_);
}

void RBAutoBackupDoneView::awakeFromNib() {
    platform::View::awakeFromNib();
    // The banner's own tree holds the recogniser, so the banner outlives every tap it reports.
    addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([this](platform::GestureRecognizer& tap) {
        // The position is taken in the banner's own coordinates, which tap() compares with the
        // screen width.
        if (tap.state() == platform::GestureRecognizerState::Ended) this->tap(tap.locationInView(this).x);
    }));
}

void RBAutoBackupDoneView::show() {
    auto window = bannerWindow();
    if (!window) return;
    // The view found may be this very banner, shown a second time; it is then taken off and added
    // again below.
    if (auto earlier = window->viewWithTag(kBannerTag)) {
        platform::cancelPrevious(*earlier);
        earlier->removeFromSuperview();
    }
    // Covers a banner that is no longer in the window but still has a hide pending, which would
    // otherwise cut the new showing short.
    platform::cancelPrevious(*this);

    // forCollect wins when both flags are set.
    if (forCollect) {
        textLabel_->setText(WVSyncTool::wv_syncLocalized("added_to_favorite"));
        iconView_->setImage(imageNamed("done"));
    } else if (forDown) {
        textLabel_->setText(WVSyncTool::wv_syncLocalized("network_error"));
        iconView_->setImage(imageNamed("error"));
        setBackgroundColor(platform::Color::rgb(0.961, 0.651, 0.137));
    } else {
        textLabel_->setText(WVSyncTool::wv_syncLocalized("replace_complete"));
        iconView_->setImage(imageNamed("done"));
    }

    const double width = VeskScreen::width();
    const double status = VeskScreen::statusBarHeight();
    // The row is the 44 points under the status bar: with a status bar of 44 the banner is 88
    // high, the row's centre is at 66 and the icon spans 54 to 78.
    const double height = status + 44;
    const double centerY = height - 22;
    // The icon leads and the text follows it; right to left, both are mirrored.
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Margin, icon, gap and margin come off the width: at 375 the text gets 311 points, from 48 to
    // 359, or from 16 to 327 when mirrored, with the icon then at 335.
    const double textWidth = width - 16 - 24 - 8 - 16;
    iconView_->setFrame(Rect(rtl ? width - 16 - 24 : 16, centerY - 12, 24, 24));
    textLabel_->setFrame(Rect(rtl ? 16 : 16 + 24 + 8, centerY - 22, textWidth, 44));
    textLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    // Starts fully above the top edge, so that the animation to y = 0 reads as a drop.
    setFrame(Rect(0, -height, width, height));
    setTag(kBannerTag);
    window->addSubview(platform::sharedFrom(this));

    std::weak_ptr<RBAutoBackupDoneView> weak = std::static_pointer_cast<RBAutoBackupDoneView>(shared_from_this());
    platform::View::animateWithDuration(kAnimation, [weak, width, height] {
        if (auto self = weak.lock()) self->setFrame(Rect(0, 0, width, height));
    });
    // The interval counts from this call, so the 0.3 s slide-in is part of it.
    platform::performAfter(std::static_pointer_cast<RBAutoBackupDoneView>(shared_from_this()), kHideKey, showInterval,
                           [](RBAutoBackupDoneView& banner) { banner.hidden(); });
}

void RBAutoBackupDoneView::hidden() {
    std::weak_ptr<RBAutoBackupDoneView> weak = std::static_pointer_cast<RBAutoBackupDoneView>(shared_from_this());
    platform::View::animateWithDuration(
        kAnimation,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            auto f = self->frame();
            self->setFrame(Rect(f.minX(), -76, f.width(), f.height()));
        },
        [weak](bool) {
            // The flag is ignored, so the banner leaves the window even if the animation did not
            // run to its end.
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void RBAutoBackupDoneView::tap(double x) {
    hidden();
    // At a width of 375 the limit is 319: a tap at x = 319 still calls tapDone, one at 320 just
    // hides the banner.
    if (x <= VeskScreen::width() - kPlainTapWidth && tapDone) {
        // Runs a copy, so the block may replace or clear tapDone while it is running.
        auto block = tapDone;
        block(*this);
    }
}
