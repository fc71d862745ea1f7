/*
 * Runs the rating flow inside one scroll view: the star page slides aside for a store or a
 * feedback page and comes back at the end as the thank-you page. viewDidLoad() builds the star
 * page; a tapped star arrives in starRatingView(), which stores rating_ and rebuilds the reaction,
 * and clickRateBtn() then picks the second page by rating_. Second pages are built when first
 * needed and report through callbacks that lead to storeReview(), thanksLater() or the mail.
 * thankYou_ changes what the rate button does, and likeEmitter_ remembers the current hearts so
 * that they can move between pages.
 */
#include "app/rating/WVStarRatingVC.h"

#include <algorithm>
#include <numbers>

#include "app/rating/WVStarRateManager.h"
#include "app/rating/WVStarRateTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/services/StoreReviewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MediaTimingFunction.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {

Color highlightedRateTitle() { return *Color::fromBytes(22, 185, 123, 0.3); }

// The layer's new content fades in over the duration.
void fadeIn(Layer& layer, double duration, bool eased) {
    auto fade = TransitionAnimation::animation();
    fade->duration = duration;
    if (eased) fade->timingFunction = MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut);
    layer.addAnimation(fade, "fade");
}

// Takes the member by reference and empties it, so a second call finds null and returns. The star
// handler relies on this, as it runs again for each new choice.
void removeView(std::shared_ptr<Label>& label) {
    if (!label) return;
    label->removeFromSuperview();
    label.reset();
}

std::shared_ptr<Label> whiteLabel(const Rect& frame, const FontPtr& font, const std::string& text, const char* id) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::clearColor());
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    label->setAccessibilityIdentifier(id);
    return label;
}

}  // namespace

// Gives the star view a shared pointer to the controller, which is then cast to its delegate type.
std::shared_ptr<WVStarRatingVC> WVStarRatingVC::self() { return sharedFrom(this); }

void WVStarRatingVC::viewDidLoad() {
    ViewController::viewDidLoad();
    // -1 means that no star has been chosen; clickRateBtn() does nothing while it stands.
    rating_ = -1;
    const auto device = WVStarRateDevice::current();
    if (device.isSmall()) scale_ = 0.4f;
    else if (device.isLong568()) scale_ = 0.5f;
    else scale_ = 1;
    // The scale has to be set before this point, and the title view comes first because it creates
    // the scroll view that the rating page is added to.
    genTitleView();
    genRatingView();
}

void WVStarRatingVC::genTitleView() {
    const Rect bounds = view()->bounds();
    gradient_ = GradientLayer::make();
    gradient_->setFrame(bounds);
    gradient_->setColors({*Color::fromBytes(103, 79, 241), *Color::fromBytes(33, 181, 163)});
    gradient_->setLocations({0, 1});
    gradient_->setStartPoint(Point(0.5, 0));
    gradient_->setEndPoint(Point(0.5, 1));
    // Added before the scroll view, so the gradient lies behind the pages and stays in place while
    // they scroll or slide. It runs from the top edge to the bottom one.
    view()->layer().addSublayer(gradient_);
    mainScrollView_ = std::make_shared<ScrollView>(bounds);
    mainScrollView_->setAccessibilityIdentifier("starRating.scroll");
    view()->addSubview(mainScrollView_);
}

// Makes the close and back buttons. mirroredIcon is for pictures that point somewhere, such as the
// back arrow, and flips them in right-to-left layouts; the close picture stays as it is.
std::shared_ptr<WVStarRateSignButton> WVStarRatingVC::makeSignButton(const std::string& image, bool mirroredIcon) {
    const double W = view()->bounds().size.width;
    const bool rtl = WVStarRateTool::isRightAlign();
    const double y = WVStarRateDevice::current().notched ? 24 : 0;
    auto button = std::make_shared<WVStarRateSignButton>(Rect(rtl ? W - 100 : 0, y, 100, 44));
    button->setTintColor(Color::whiteColor());
    auto icon = WVStarRateTool::wv_starRateImageNamed(image);
    if (icon && rtl && mirroredIcon) icon = WVStarRateTool::rtlImage(icon);
    if (icon) icon = icon->tinted(Color::whiteColor());
    button->setImage(icon, kControlStateNormal);
    // The button is 100 wide, so an icon of 24 placed 13 from the left has its mirror place at 100
    // - 13 - 24 = 63. The flipped arrow has its own place, ending 6.5 points from the right edge.
    if (!rtl) button->setImageFrame(Rect(13, 10, 24, 24));
    else button->setImageFrame(mirroredIcon ? Rect(69.5, 11.5, 24, 24) : Rect(63, 10, 24, 24));
    return button;
}

void WVStarRatingVC::genRatingView() {
    const double W = view()->bounds().size.width;
    const auto device = WVStarRateDevice::current();
    const bool rtl = WVStarRateTool::isRightAlign();
    const std::string language = WVStarRateTool::wv_starRateGetLanguage();
    // The controller owns the views and the views own their handlers, so a strong capture would
    // keep the controller alive for good.
    auto weak = weakFrom(this);

    ratingView_ = std::make_shared<View>(Rect(0, 20, W, 0));
    ratingView_->setAccessibilityIdentifier("starRating.ratingPage");
    mainScrollView_->addSubview(ratingView_);

    closeButton_ = makeSignButton("rating_close", false);
    closeButton_->setAccessibilityIdentifier("starRating.close");
    closeButton_->addTarget([weak](Control&, const Event*) { if (auto me = weak.lock()) me->dismissVC(); },
                            kControlEventTouchUpInside);
    ratingView_->addSubview(closeButton_);

    // Computed for scale 1 first, then replaced on smaller screens: 60.4 at scale 0.4, 74.5 at
    // 0.5, 125 at 1 and 212 with a notch. The last two equal the emoji's place on the store page,
    // so it keeps its height when the pages slide.
    double emojiY = 44 + 81 * scale_ + (device.notched ? 87 : 0);
    if (scale_ < 0.5) emojiY = 44 + 41 * scale_;
    else if (scale_ < 1) emojiY = 44 + 61 * scale_;
    emojiLab_ = whiteLabel(Rect((W - 70) / 2, emojiY, 70, 60), Font::systemFontOfSize(60), "\U0001F60A",
                           "starRating.emoji");
    ratingView_->addSubview(emojiLab_);

    const std::string question = WVStarRateTool::wv_starRateLocalized("new_five_stars_rate");
    auto bold18 = WVStarRateTool::wv_starRate_BFont(18);
    const double questionY = emojiY + 60 + 27 * scale_;
    const double questionHeight = WVStarRateTool::textSize(question, bold18, Size(W - 60, 500)).height;
    starRatingLab_ = whiteLabel(Rect(30, questionY, W - 60, questionHeight), bold18, question, "starRating.question");
    starRatingLab_->setNumberOfLines(6);
    starRatingLab_->setAdjustsFontSizeToFitWidth(true);
    ratingView_->addSubview(starRatingLab_);

    // The gap below the question is 37 * scale_ - 13, which is 24 points at scale 1 and 1.8 at
    // scale 0.4.
    starRatingView_ = std::make_shared<WVStarRatingView>(
        Rect((W - 273) / 2, questionY + questionHeight + 37 * scale_ - 13, 273, 60));
    starRatingView_->setDelegate(std::static_pointer_cast<WVStarRatingViewDelegate>(self()));
    starRatingView_->setAccessibilityIdentifier("starRating.stars");
    ratingView_->addSubview(starRatingView_);
    const Rect stars = starRatingView_->frame();

    auto tip = WVStarRateTool::wv_starRateImageNamed("rating_star_tip");
    tipImageView_ = std::make_shared<ImageView>(rtl ? WVStarRateTool::rtlImage(tip) : tip);
    // Sits near the right end of the stars, or near the left end in right-to-left layouts. In a
    // view 375 wide the stars cover 51 to 324, so the tip starts at 303 or at 56.
    tipImageView_->setFrame(Rect(rtl ? stars.minX() + 5 : stars.maxX() - 21, stars.minY() + 5, 17, 16));
    tipImageView_->setAccessibilityIdentifier("starRating.tip");
    ratingView_->addSubview(tipImageView_);

    auto arrow = WVStarRateTool::wv_starRateImageNamed("rating_five_star_arrow");
    arrowImageView_ = std::make_shared<ImageView>(rtl ? WVStarRateTool::rtlImage(arrow) : arrow);
    // Stays 26 points inside the end of the stars on either side: with stars from 51 to 324 it
    // covers 266 to 298, or 77 to 109 when mirrored.
    arrowImageView_->setFrame(Rect(rtl ? stars.minX() + 26 : stars.maxX() - 26 - 32, stars.maxY() - 3, 32, 32));
    arrowImageView_->setAccessibilityIdentifier("starRating.arrow");
    ratingView_->addSubview(arrowImageView_);
    const Rect arrowFrame = arrowImageView_->frame();

    const std::string best = WVStarRateTool::wv_starRateLocalized("rating_the_best");
    const Size bestSize = WVStarRateTool::textSize(best, bold18, Size(200, 500));
    // The text ends 6 points left of the arrow: with the arrow at 266 and a text 120 wide it
    // starts at 140. For languages starting with "pt" it is centred instead, and right-to-left
    // layouts put it on the arrow's other side. Its middle lies level with the arrow's bottom
    // edge.
    double bestX = arrowFrame.minX() - 6 - bestSize.width;
    if (text::hasPrefix(language, "pt")) bestX = (W - bestSize.width) / 2;
    if (rtl) bestX = arrowFrame.maxX() + 6;
    bestLab_ = whiteLabel(Rect(bestX, arrowFrame.maxY() - bestSize.height / 2, bestSize.width, bestSize.height), bold18,
                          best, "starRating.best");
    bestLab_->setNumberOfLines(0);
    ratingView_->addSubview(bestLab_);

    // The button hangs on this label's bottom edge as it is now; removing the label after the
    // first star does not move the button.
    double rateY = bestLab_->frame().maxY() + 70 * scale_;
    const bool shortScreen = device.tablet || (device.phone && device.longSide <= 568);
    if (shortScreen && (text::hasPrefix(language, "id") || language == "de")) rateY -= 20;
    rateBtn_ = std::make_shared<Button>(Rect((W - 241) / 2, rateY, 241, 45));
    rateBtn_->setBackgroundColor(Color::whiteColor().withAlphaComponent(0.16));
    rateBtn_->layer().setCornerRadius(25);
    rateBtn_->titleLabel()->setFont(bold18);
    rateBtn_->setTitle(WVStarRateTool::wv_starRateLocalized("rate"), kControlStateNormal);
    rateBtn_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    rateBtn_->setTitleColor(Color::whiteColor().withAlphaComponent(0.45), kControlStateDisabled);
    rateBtn_->setTitleColor(highlightedRateTitle(), kControlStateHighlighted);
    rateBtn_->setEnabled(false);
    rateBtn_->setAccessibilityIdentifier("starRating.rate");
    rateBtn_->addTarget(
        [weak](Control&, const Event*) {
            // One button serves two states, and the flag is read at the tap: it submits the rating
            // until thankYouView() has run and closes the screen afterwards.
            auto me = weak.lock();
            if (!me) return;
            if (me->thankYou_) me->goBack();
            else me->clickRateBtn();
        },
        kControlEventTouchUpInside);
    ratingView_->addSubview(rateBtn_);

    // The page was created with height 0; its real height is known once the last element is
    // placed, and the scroll content follows from it with 20 points to spare.
    Rect page = ratingView_->frame();
    page.size.height = rateBtn_->frame().maxY();
    ratingView_->setFrame(page);
    mainScrollView_->setContentSize(Size(W, page.maxY() + 20));
}

// Called by the star view with an index from 0 for one star to 4 for five. The first choice
// removes the question, the arrow and the hint; later ones find them gone and just replace the
// reaction.
void WVStarRatingVC::starRatingView(WVStarRatingView&, int64_t index) {
    rating_ = index;
    removeView(starRatingLab_);
    if (arrowImageView_) {
        arrowImageView_->removeFromSuperview();
        arrowImageView_.reset();
    }
    removeView(bestLab_);
    genFeedbackLab(index);
    static const char* const kEmoji[] = {"\U0001F630", "\U0001F625", "\U0001F62F", "\U0001F60A", "\U0001F603"};
    // The index picks from five faces, so a value outside 0 to 4 leaves the emoji unchanged
    // instead of reading past the array.
    if (index >= 0 && index <= 4) {
        emojiLab_->setText(kEmoji[index]);
        fadeIn(emojiLab_->layer(), 0.2, true);
    }
}

// Drops the previous reaction and creates a new one, so no text or heart from the last choice
// remains. It reads the emoji's frame, which must already be set.
void WVStarRatingVC::genFeedbackLab(int64_t index) {
    const double W = view()->bounds().size.width;
    removeView(feedbackLab_);
    removeView(feedbackDesLab_);
    removeView(heartLab_);

    auto bold21 = WVStarRateTool::wv_starRate_BFont(21);
    feedbackLab_ = whiteLabel(Rect(20, emojiLab_->frame().maxY() + 36 * scale_, W - 40, 21), bold21,
                              WVStarRateTool::wv_starRateLocalized("rating_oh_no"), "starRating.reaction");
    // Sets the height to what the current text needs at the label's width, but at least the given
    // minimum. It has to run again after each change of text or font.
    auto fit = [&](const std::shared_ptr<Label>& label, double least) {
        Rect frame = label->frame();
        frame.size.height =
            std::max(least, WVStarRateTool::textSize(label->text(), label->font(), Size(frame.size.width, 500)).height);
        label->setFrame(frame);
    };
    fit(feedbackLab_, 21);
    ratingView_->addSubview(feedbackLab_);

    if (index == 4) {
        addPaopaoEmitter(ratingView_->layer());
    } else if (index == 3) {
        stopEmitter();
        const Rect emoji = emojiLab_->frame();
        // Overlaps the emoji's top right corner by 8 points. The size of 30 by 30 is given before
        // the turn of 0.4363 radians, about 25 degrees.
        heartLab_ = whiteLabel(Rect(emoji.maxX() - 8, emoji.minY(), 30, 30), bold21, "\U0001F495", "starRating.heart");
        heartLab_->setTransform(AffineTransform::makeRotation(0.4363));
        ratingView_->addSubview(heartLab_);
        fadeIn(heartLab_->layer(), 0.4, false);
    } else {
        stopEmitter();
    }

    // Four and five stars swap the first text for a friendly one and measure it again. Lower
    // ratings keep it and get a second line below.
    if (index >= 3) {
        feedbackLab_->setText(WVStarRateTool::wv_starRateLocalized("rating_we_like_you"));
        feedbackLab_->setNumberOfLines(0);
        fit(feedbackLab_, 21);
    } else {
        // Placed 6 points under the first label's fitted bottom, so that label must be fitted
        // before this one is created.
        feedbackDesLab_ = whiteLabel(Rect(20, feedbackLab_->frame().maxY() + 6, W - 40, 17),
                                     WVStarRateTool::wv_starRate_SFont(17),
                                     WVStarRateTool::wv_starRateLocalized("rating_feedback"), "starRating.reaction.more");
        feedbackDesLab_->setNumberOfLines(0);
        fit(feedbackDesLab_, 17);
        ratingView_->addSubview(feedbackDesLab_);
        fadeIn(feedbackDesLab_->layer(), 0.4, false);
    }
    fadeIn(feedbackLab_->layer(), 0.4, true);

    rateBtn_->setEnabled(true);
    // The background turns from faint to solid white, so the title has to leave white in the same
    // step or it could not be read.
    rateBtn_->setBackgroundColor(Color::whiteColor());
    rateBtn_->setTitleColor(WVStarRateTool::mainColor(), kControlStateNormal);
    fadeIn(rateBtn_->layer(), 0.4, true);
}

// Five stars lead to the store page and the rest to the feedback page. Four stars therefore get
// the friendly reaction but still the feedback page.
void WVStarRatingVC::clickRateBtn() {
    if (rating_ < 0) return;
    const double W = view()->bounds().size.width;
    // New pages start one width off screen, on the right or, in right-to-left layouts, on the
    // left. back2RatingView() returns them to the same side, so a reused page slides in like a new
    // one.
    const double start = WVStarRateTool::isRightAlign() ? -W : W;
    auto weak = weakFrom(this);
    auto addBack = [&](const ViewPtr& page, const char* id) {
        auto back = makeSignButton("rating_BackNew", true);
        back->setAccessibilityIdentifier(id);
        back->addTarget([weak](Control&, const Event*) { if (auto me = weak.lock()) me->back2RatingView(); },
                        kControlEventTouchUpInside);
        page->addSubview(back);
    };
    if (rating_ == 4) {
        // Built once and kept, so its handlers are attached a single time; later visits go
        // straight to the slide.
        if (!appStoreView_) {
            appStoreView_ = std::make_shared<WVStarRatingAppStoreView>(Rect(start, 20, W, 0));
            appStoreView_->setAccessibilityIdentifier("starRating.storePage");
            addBack(appStoreView_, "starRating.store.back");
            appStoreView_->setRatingDone([weak] { if (auto me = weak.lock()) me->storeReview(); });
            mainScrollView_->addSubview(appStoreView_);
        }
        slideIn(appStoreView_, true);
    } else {
        if (!feedBackView_) {
            feedBackView_ = std::make_shared<WVStarRatingFeedbackView>(Rect(start, 20, W, 0));
            feedBackView_->setAccessibilityIdentifier("starRating.feedbackPage");
            addBack(feedBackView_, "starRating.feedback.back");
            feedBackView_->setFeedbackDone([weak](int64_t type, const std::string&) {
                auto me = weak.lock();
                if (!me) return;
                // Contact support opens the mail at once and leaves the page in place, while a
                // submit goes on to the delayed thanks.
                if (type == WVStarRatingFeedbackView::kContactSupport) me->sendMail();
                else me->thanksLater();
            });
            mainScrollView_->addSubview(feedBackView_);
        }
        slideIn(feedBackView_, false);
    }
}

void WVStarRatingVC::slideIn(const ViewPtr& page, bool restartHearts) {
    const double W = view()->bounds().size.width;
    Size content = mainScrollView_->contentSize();
    // The scroll content grows to fit a taller page and is not shrunk again, so it covers the
    // tallest page shown so far.
    if (content.height < page->frame().maxY() + 20) {
        content.height = page->frame().maxY() + 20;
        mainScrollView_->setContentSize(content);
    }
    // Needed on a second visit, because back2RatingView() hides the pages after they have slid
    // out.
    page->setHidden(false);
    const double away = WVStarRateTool::isRightAlign() ? W : -W;
    auto weak = weakFrom(this);
    std::weak_ptr<View> weakPage = page;
    // The first block captures locals by reference and so has to run before this method returns.
    // The completion comes later, which is why it holds the controller and the page weakly.
    View::animateWithDuration(
        kSlideDuration,
        [&] {
            Rect frame = page->frame();
            frame.origin.x = 0;
            page->setFrame(frame);
            Rect rating = ratingView_->frame();
            rating.origin.x = away;
            ratingView_->setFrame(rating);
        },
        [weak, weakPage, restartHearts](bool) {
            auto me = weak.lock();
            auto target = weakPage.lock();
            if (!me || !target || !restartHearts) return;
            // likeEmitter_ can remember one emitter, so the hearts on the star page are removed
            // before new ones start on this page. The feedback page skips this.
            me->stopEmitter();
            me->addPaopaoEmitter(target->layer());
        });
}

// The thanks follow either way and do not wait to learn whether a review was written.
void WVStarRatingVC::storeReview() {
    if (StoreReviewController::isAvailable()) {
        StoreReviewController::requestReview();
    } else {
        auto config = WVStarRateManager::share().config();
        Application::shared().openURL(config ? config->storeUrl : std::string());
    }
    thanksLater();
}

// Both pages end here. The weak capture means that closing the screen during the delay leaves
// nothing to do when it fires.
void WVStarRatingVC::thanksLater() {
    auto weak = weakFrom(this);
    DispatchQueue::main().after(kThanksDelay, [weak] {
        auto me = weak.lock();
        if (!me) return;
        // The star page must be on its way back before it changes, since the thanks are shown on
        // it and not on the second page.
        me->back2RatingView();
        me->thankYouView();
    });
}

void WVStarRatingVC::back2RatingView() {
    const double W = view()->bounds().size.width;
    const double away = WVStarRateTool::isRightAlign() ? -W : W;
    auto weak = weakFrom(this);
    View::animateWithDuration(
        kSlideDuration,
        [&] {
            // Either page may not exist yet, so null is skipped. Whichever exists goes back to its
            // starting side.
            for (ViewPtr page : {ViewPtr(appStoreView_), ViewPtr(feedBackView_)}) {
                if (!page) continue;
                Rect frame = page->frame();
                frame.origin.x = away;
                page->setFrame(frame);
            }
            Rect rating = ratingView_->frame();
            rating.origin.x = 0;
            ratingView_->setFrame(rating);
        },
        [weak](bool) {
            auto me = weak.lock();
            if (!me) return;
            // Hiding the page and clearing its ticks wait for the end of the slide, so the user
            // does not see the boxes change on the way out.
            if (me->feedBackView_) {
                me->feedBackView_->setHidden(true);
                me->feedBackView_->refreshReasonBtn();
            }
            if (me->appStoreView_) me->appStoreView_->setHidden(true);
            // The store page had taken the hearts over, so they start again behind the star page.
            // After the thanks this replaces the emitter that thankYouView() added, which leaves
            // one running.
            if (me->rating_ == 4) {
                me->stopEmitter();
                me->addPaopaoEmitter(me->ratingView_->layer());
            }
        });
}

// Turns the star page into the closing page by reusing its emoji, first label and button. Members
// that may already be gone are tested, so a second run does no harm.
void WVStarRatingVC::thankYouView() {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setBool(WVStarRateTool::kRateAgain, false);
    defaults.synchronize();
    // From here on the rate button closes the screen instead of opening a page.
    thankYou_ = true;

    if (starRatingView_) {
        starRatingView_->removeFromSuperview();
        starRatingView_.reset();
    }
    // Runs before the new hearts are added below, because adding them overwrites the pointer that
    // is needed to remove the old ones.
    stopEmitter();
    removeView(heartLab_);
    removeView(feedbackDesLab_);
    if (tipImageView_) {
        tipImageView_->removeFromSuperview();
        tipImageView_.reset();
    }

    const auto device = WVStarRateDevice::current();
    emojiLab_->setText("\U0001F603");
    Rect emoji = emojiLab_->frame();
    const bool shortScreen = device.tablet || (device.phone && (device.longSide <= 568 || device.width == 320));
    // On short screens the emoji is centred between the page's top and the button: with the button
    // at 400 and a height of 60 it lands at 170. Other screens use a fixed 216.
    emoji.origin.y = shortScreen ? (rateBtn_->frame().minY() - emoji.size.height) / 2 : 216;
    emojiLab_->setFrame(emoji);

    // Comes after the move, since the emitter takes its position from the emoji's frame once and
    // does not follow it.
    addPaopaoEmitter(ratingView_->layer());

    const double W = view()->bounds().size.width;
    if (feedbackLab_) {
        feedbackLab_->setFont(WVStarRateTool::wv_starRate_BFont(22));
        feedbackLab_->setText(WVStarRateTool::wv_starRateLocalized("thanks"));
        const double height =
            std::max(21.0, WVStarRateTool::textSize(feedbackLab_->text(), feedbackLab_->font(), Size(W - 40, 40)).height);
        feedbackLab_->setFrame(Rect(20, emoji.maxY() + 34, W - 40, height));
    }

    rateBtn_->setBackgroundColor(Color::whiteColor());
    rateBtn_->setTitle(WVStarRateTool::wv_starRateLocalized("done"), kControlStateNormal);
    rateBtn_->setTitleColor(WVStarRateTool::mainColor(), kControlStateNormal);
    rateBtn_->setTitleColor(highlightedRateTitle(), kControlStateHighlighted);
    rateBtn_->setAccessibilityIdentifier("starRating.done");
}

void WVStarRatingVC::dismissVC() { goBack(); }

void WVStarRatingVC::goBack() {
    // The notification goes out when the dismissal has completed, not at the tap. The block
    // captures nothing, so it does not depend on the controller still being alive.
    dismissViewControllerAnimated(true, [] { NotificationCenter::defaultCenter().post(kClosedNotification); });
}

// Starts hearts behind the given page. A running emitter has to be stopped first, as likeEmitter_
// is overwritten at the end.
void WVStarRatingVC::addPaopaoEmitter(Layer& target) {
    std::shared_ptr<Label> anchor = emojiLab_;
    // The layer's address tells which page is meant; anything but the store page uses the star
    // page's emoji.
    if (appStoreView_ && &target == &appStoreView_->layer()) {
        anchor = appStoreView_->emojiLab();
        appStoreView_->setConfig(WVStarRateManager::share().config());
    }
    const Rect frame = anchor->frame();
    auto emitter = EmitterLayer::make();
    emitter->setFrame(target.bounds());
    // The emitter covers the page's bounds, so label coordinates fit without conversion. An emoji
    // at (152.5, 125) of 70 by 60 gives the point (187.5, 175), 10 above its bottom edge.
    emitter->emitterPosition = Point(frame.midX(), frame.maxY() - 10);
    emitter->emitterSize = Size(10, 5);
    emitter->emitterMode = EmitterLayer::Mode::Outline;
    emitter->emitterShape = EmitterLayer::Shape::Line;
    emitter->renderMode = EmitterLayer::RenderMode::OldestLast;

    auto cell = EmitterCell::emitterCell();
    cell->name = kEmitterCellName;
    cell->contents = WVStarRateTool::wv_starRateImageNamed("rating_heart");
    // Three hearts a second that live about 4 seconds each, between 2.5 and 5.5, keep roughly
    // twelve on screen.
    cell->birthRate = 3;
    cell->lifetime = 4;
    cell->lifetimeRange = 1.5;
    cell->color = Color::whiteColor();
    cell->velocity = 40;
    cell->velocityRange = 5;
    cell->emissionLongitude = 2 * std::numbers::pi;
    cell->emissionRange = 2 * std::numbers::pi / 5;
    cell->spinRange = std::numbers::pi / 4;
    // A heart grows by 0.05 a second, from about 0.2 to 0.4 in 4 seconds, while the alpha below
    // falls by 0.12 a second, to about half in the same time.
    cell->scale = 0.2;
    cell->scaleRange = 0.1;
    cell->scaleSpeed = 0.05;
    cell->alphaRange = 0.1;
    cell->alphaSpeed = -0.12;
    emitter->setEmitterCells({cell});

    // Index 0 puts the hearts behind the page's emoji, texts and buttons.
    target.insertSublayerAt(emitter, 0);
    likeEmitter_ = emitter;
}

// Does nothing when no emitter is running, so callers need not check. Clearing the pointer is what
// makes a repeated call harmless.
void WVStarRatingVC::stopEmitter() {
    if (!likeEmitter_) return;
    likeEmitter_->removeAllAnimations();
    likeEmitter_->removeFromSuperlayer();
    likeEmitter_->birthRate = 0;
    likeEmitter_.reset();
}

Image::Ptr WVStarRatingVC::backImageFromColor(const Color& color, double width, double height) {
    return GeneratedImage::solidColor(color, Size(width, height), 1);
}
