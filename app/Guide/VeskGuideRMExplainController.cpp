/*
 * Slides a card up from the bottom over a black backdrop by changing two kept constraints, the
 * card's bottom and its height. viewDidLoad builds the views, parks the card far below the screen
 * with height 0 and starts an observation that gives it its height from the content size. The
 * three animation methods only move the bottom and change the backdrop's alpha, so viewDidLoad
 * must have run before them. Both ways of closing end in the same animated dismissal.
 */
#include "app/Guide/VeskGuideRMExplainController.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskGuideRMExplainController::VeskGuideRMExplainController() = default;
VeskGuideRMExplainController::~VeskGuideRMExplainController() = default;

// The 20 and the bottom safe area are the gap afterAnimation leaves under the card, so a card at
// this height has its top at the status bar's lower edge. With a screen of 844, a bottom area of
// 34 and a status bar of 47, the limit is 743.
double VeskGuideRMExplainController::getContentMaxHeight() {
    return VeskScreen::height() - 20 - VeskScreen::bottomSafeHeight() - VeskScreen::statusBarHeight();
}

void VeskGuideRMExplainController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The handlers below are held by views this controller owns; a strong capture would form a
    // cycle and keep the controller alive.
    std::weak_ptr<VeskGuideRMExplainController> weak = platform::weakFrom(this);
    const auto alignment = RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                               : platform::TextAlignment::Left;

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("rmExplain.backdrop");
    bgView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->bgTapWithSender();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    containerView_ = std::make_shared<platform::ScrollView>();
    containerView_->setBackgroundColor(platform::Color::whiteColor());
    containerView_->layer().setCornerRadius(22);
    containerView_->setClipsToBounds(true);
    containerView_->setAccessibilityIdentifier("rmExplain.card");
    // Added after the backdrop, so the card lies above it and a tap on the card does not land on
    // the backdrop.
    root->addSubview(containerView_);
    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("what_is_1rm"));
    titleLabel_->setFont(veskFontOf(12, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setTextAlignment(alignment);
    titleLabel_->setAccessibilityIdentifier("rmExplain.title");
    contentView_->addSubview(titleLabel_);
    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setText(localizedText("what_is_1rm_detail"));
    contentLabel_->setFont(veskFontOf(10, 16));
    contentLabel_->setTextColor(platform::Color::blackColor());
    // Zero lifts the line limit, so the label's wrapped height sets the height of the content.
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextAlignment(alignment);
    contentLabel_->setAccessibilityIdentifier("rmExplain.text");
    contentView_->addSubview(contentLabel_);

    doneButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    doneButton_->setTitle(localizedText("achievement_btn"), platform::kControlStateNormal);
    doneButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    setTitleFont(*doneButton_, veskFontOf(13, 20));
    doneButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    doneButton_->layer().setCornerRadius(10);
    doneButton_->setAccessibilityIdentifier("rmExplain.done");
    doneButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->doneActionWithSender();
        },
        platform::kControlEventTouchUpInside);
    // A child of the root and not of the scroll view, so it does not move with the text; its
    // constraints still tie it to the card's edges.
    root->addSubview(doneButton_);

    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(15);
        make.right().equalTo(rootItem).offset(-15);
        // The handles are kept so that placeCard and the size observation can change the constants
        // later without remaking the constraints.
        cardBottom_ = make.bottom().equalTo(rootItem).offset(VeskScreen::height()).handle();
        cardHeight_ = make.height().equalTo(0).handle();
    });
    auto* card = static_cast<platform::LayoutItem*>(containerView_.get());
    // The edges give the scroll view its content size, and the equal width rules out sideways
    // scrolling and makes the text wrap at the card's width. The height is left to the labels.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(card);
        make.width().equalTo(card);
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(25);
        make.left().equalTo(content).offset(20);
        make.right().equalTo(content).offset(-20);
    });
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(13.5);
        make.left().right().equalTo(titleLabel_.get());
        // The button takes 17 + 50 = 67 points at the card's bottom, so 93 leaves 26 points
        // between the end of the text and the button when scrolled to the end.
        make.bottom().equalTo(content).offset(-93);
    });
    doneButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        make.bottom().equalTo(card).offset(-17);
        make.height().equalTo(50);
    });
    // The card grows with its content up to the greatest height, and scrolls beyond.
    contentSizeObservation_ = containerView_->contentSizeProperty().observe(
        [weak](const platform::Size&, const platform::Size& size) {
            auto self = weak.lock();
            if (!self) return;
            // With a limit of 743, content of 400 gives a card of 400, and content of 900 gives a
            // card of 743 that scrolls. The content's height comes from its labels and not from
            // the card, so this change does not set off another one.
            self->cardHeight_->offset(std::min(size.height, getContentMaxHeight()));
            self->view()->setNeedsLayout();
        },
        true);
}

// Only the constant changes here; the card moves at the next layout, which is why the callers lay
// out straight afterwards.
void VeskGuideRMExplainController::placeCard(double bottom) { cardBottom_->offset(bottom); }

// Sets the starting state, clear backdrop and card out of view. With a screen of 844 and a
// navigation bar of 44 the card's bottom lies 800 below the view's, so a card of 743 has its top
// at 901, under the screen's edge.
void VeskGuideRMExplainController::beforeAnimation() {
    bgView_->setAlpha(0);
    placeCard(VeskScreen::height() - VeskScreen::navigationBarHeight());
    view()->layoutIfNeeded();
}

void VeskGuideRMExplainController::afterAnimation() {
    bgView_->setAlpha(0.5);
    placeCard(-(20 + VeskScreen::bottomSafeHeight()));
    // Applies the new position at once, so a caller that runs this inside an animation block gets
    // a slide and not a later jump.
    view()->layoutIfNeeded();
}

// Returns to the same state as beforeAnimation, so the card leaves by the way it came.
void VeskGuideRMExplainController::dismissAnimation() {
    bgView_->setAlpha(0);
    placeCard(VeskScreen::height() - VeskScreen::navigationBarHeight());
    view()->layoutIfNeeded();
}

void VeskGuideRMExplainController::bgTapWithSender() { dismissViewControllerAnimated(true); }

void VeskGuideRMExplainController::doneActionWithSender() { dismissViewControllerAnimated(true); }
