/*
 * Plays a timed progress page and then closes itself. The views are made by getters on first use,
 * and viewDidLoad calls all five, so later code can use the members directly. Coach, title and
 * waiting bar are placed by constraints, while the ring and the done label are placed by frame
 * after each layout pass. Appearing starts the ring, the ring reports its end through
 * CircularProgressEnd, and from there a delayed block dismisses the page and runs the finished
 * block.
 */
#include "app/plans/VeskRegenerateProcessController.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Scale factor for the sizes drawn up for a 375-point wide screen; at that width it is 1.
double f() { return VeskScreen::aspect375(); }
bool narrow() { return VeskScreen::isWidthLessThan375(); }

}  // namespace

VeskRegenerateProcessController::VeskRegenerateProcessController() { setIsNavigationBarHide(true); }

// Makes the view on the first call and returns the same one afterwards; the other getters work
// alike.
const std::shared_ptr<platform::ImageView>& VeskRegenerateProcessController::iconImageView() {
    if (!iconImageView_) {
        iconImageView_ = std::make_shared<platform::ImageView>(imageNamed("img_result_coach"));
        iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
        // Half of the 68 × f side set in viewDidLoad, which makes the picture a circle. The two
        // numbers have to change together.
        iconImageView_->layer().setCornerRadius(34 * f());
        iconImageView_->setClipsToBounds(true);
        iconImageView_->setAccessibilityIdentifier("regenerate.coach");
    }
    return iconImageView_;
}

const std::shared_ptr<platform::Label>& VeskRegenerateProcessController::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setText(localizedText("design_your_new_workout"));
        titleLabel_->setFont(veskFontOf(13, 26));
        titleLabel_->setTextColor(platform::Color::blackColor());
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        // No limit on lines, so a long translation wraps. The ring is placed from the title's
        // bottom edge and moves down with it.
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setAccessibilityIdentifier("regenerate.title");
    }
    return titleLabel_;
}

const std::shared_ptr<KMGuideCircle>& VeskRegenerateProcessController::circleView() {
    if (!circleView_) {
        circleView_ = std::make_shared<KMGuideCircle>(platform::Rect{0, 0, 230 * f(), 230 * f()});
        // Needs a shared pointer to this page, so the getter must not be called before one owns
        // it, as in the constructor.
        circleView_->setDelegate(std::static_pointer_cast<CircularProgressDelegate>(platform::sharedFrom(this)));
        circleView_->setTotalMinuteTime(4);
        circleView_->setLightContent(true);
        circleView_->setSplitPoints({26, 55, 78, 100});
        circleView_->setAccessibilityIdentifier("regenerate.ring");
    }
    return circleView_;
}

const std::shared_ptr<platform::Label>& VeskRegenerateProcessController::doneLabel() {
    if (!doneLabel_) {
        doneLabel_ = std::make_shared<platform::Label>();
        doneLabel_->setText(platform::text::uppercase(localizedText("done")));
        doneLabel_->setFont(veskFontOf(13, 43));
        doneLabel_->setTextColor(platform::Color::blackColor());
        doneLabel_->setBackgroundColor(platform::Color::whiteColor());
        doneLabel_->setTextAlignment(platform::TextAlignment::Center);
        doneLabel_->setAdjustsFontSizeToFitWidth(true);
        doneLabel_->layer().setCornerRadius(10);
        // Stays hidden until CircularProgressEnd shows it.
        doneLabel_->setHidden(true);
        doneLabel_->setAccessibilityIdentifier("regenerate.done");
    }
    return doneLabel_;
}

const std::shared_ptr<platform::Label>& VeskRegenerateProcessController::waitLabel() {
    if (!waitLabel_) {
        waitLabel_ = std::make_shared<platform::Label>();
        waitLabel_->setText(platform::text::uppercase(localizedText("please_wait")));
        waitLabel_->setFont(veskFontOf(13, 18));
        waitLabel_->setTextColor(platform::Color::whiteColor().withAlphaComponent(0.5));
        waitLabel_->setBackgroundColor(colorWithHexString("#354AD8"));
        waitLabel_->setTextAlignment(platform::TextAlignment::Center);
        waitLabel_->layer().setCornerRadius(10);
        waitLabel_->setClipsToBounds(true);
        waitLabel_->setAccessibilityIdentifier("regenerate.wait");
    }
    return waitLabel_;
}

void VeskRegenerateProcessController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::whiteColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The order sets the stacking: the done label comes last and so lies over the ring. Views must
    // also be in the root before constraints tie them to it.
    for (const platform::ViewPtr& v : {platform::ViewPtr(iconImageView()), platform::ViewPtr(titleLabel()),
                                       platform::ViewPtr(circleView()), platform::ViewPtr(waitLabel()),
                                       platform::ViewPtr(doneLabel())})
        root->addSubview(v);

    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // At width 375 the coach starts 77 points below the status bar. A 320-point screen uses 30
        // × 0.853, about 25.6, to leave room for the ring.
        make.top().equalTo(rootItem).offset(VeskScreen::statusBarHeight() + (narrow() ? 30 : 77) * f());
        make.centerX().equalTo(rootItem);
        make.width().height().equalTo(68 * f());
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(iconImageView_->mas_bottom()).offset(21 * f());
        make.left().equalTo(rootItem).offset(35);
        make.right().equalTo(rootItem).offset(-35);
    });
    waitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(20);
        make.right().equalTo(rootItem).offset(-20);
        make.height().equalTo(50);
        // Fixed to the bottom edge, above the bottom safe area, whatever the height of the title
        // and ring.
        make.bottom().equalTo(rootItem).offset(-(20 * f() + VeskScreen::bottomSafeHeight()));
    });
}

void VeskRegenerateProcessController::viewDidLayoutSubviews() {
    VeskBaseViewController::viewDidLayoutSubviews();
    // Layout may be asked for before the views exist; nothing is placed then.
    if (!circleView_ || !titleLabel_ || !doneLabel_) return;
    // The ring and the done label over its centre go by frame, after the title has its place.
    VeskFrame::setTop(*circleView_, VeskFrame::bottom(*titleLabel_) + (narrow() ? 30 : 60) * f());
    // The order below matters: the ring takes its place from the title's frame, and the label
    // takes its centre from the ring's.
    VeskFrame::setCenterX(*circleView_, VeskFrame::centerX(*titleLabel_));
    // The label stays inside the ring's hole (radius 80 × f) whatever the script's line height: its box is
    // 50 × f high and its text, centred, may reach past it over the white hole.
    const double doneWidth = (narrow() ? 135 : 150) * f();
    // The corners fit the hole too: half of 150 by 50 has a diagonal of √(75² + 25²), about 79.1,
    // just under 80. A wider box would lay its white corners over the ring.
    VeskFrame::setSize(*doneLabel_, {doneWidth, 50 * f()});
    VeskFrame::setCenterX(*doneLabel_, VeskFrame::centerX(*circleView_));
    VeskFrame::setCenterY(*doneLabel_, VeskFrame::centerY(*circleView_));
}

void VeskRegenerateProcessController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("regenerate_show", std::nullopt);
    // Started here and not on loading, so that the progress runs while the page can be seen. It is
    // called on every appearance, as is the event above.
    circleView_->startTimer();
}

void VeskRegenerateProcessController::CircularProgressEnd() {
    doneLabel_->setHidden(false);
    // The page may be released during the one-second wait; the block then does nothing, and the
    // finished block is not run.
    auto weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(1, [weak] {
        auto page = weak.lock();
        if (!page) return;
        // Read after the wait, so a block set in that second still counts. The completion holds
        // its own copy and does not need the page to live on.
        auto block = page->processFinishedBlock_;
        page->dismissViewControllerAnimated(true, [block] {
            // Calling an empty std::function throws, hence the test for a block that was left
            // unset.
            if (block) block();
        });
    });
}
