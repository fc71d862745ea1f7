/*
 * Gives a sheet its animated entrance and exit by acting as its own transitioning delegate.
 * Loading the view installs the sheet as delegate; a presentation or dismissal then asks it for an
 * animator, which gets the matching duration. The three hooks move the stored card and backdrop
 * between a hidden and a shown state, and do nothing visible when no card or backdrop was set. A
 * subclass adds a backdrop and hands it over with its card once the view exists.
 */
#include "app/shell/VeskCustomPresentBaseViewController.h"

#include "app/Tool/VeskScreen.h"
#include "app/shell/KMCustomPresentAlertAnimator.h"
#include "app/shell/VeskCustomDismissAnimator.h"
#include "platform/ui/ConstraintMaker.h"

VeskCustomPresentBaseViewController::VeskCustomPresentBaseViewController() {
    setModalPresentationStyle(platform::ModalPresentationStyle::Custom);
}

double VeskCustomPresentBaseViewController::presentAnimationTime() {
    // Zero stands for unset, so setting the time to 0 gives 0.25 s and not an instant transition.
    if (presentAnimationTime_ == 0) presentAnimationTime_ = kDefaultAnimationTime;
    return presentAnimationTime_;
}

double VeskCustomPresentBaseViewController::dismissAnimationTime() {
    if (dismissAnimationTime_ == 0) dismissAnimationTime_ = kDefaultAnimationTime;
    return dismissAnimationTime_;
}

void VeskCustomPresentBaseViewController::loadView() {
    platform::ViewController::loadView();
    // The view loads before a presentation asks for the animators.
    auto self = platform::sharedFrom(this);
    // The sheet needs a shared pointer to itself here, which does not exist yet while the
    // constructor runs.
    setTransitioningDelegate(std::shared_ptr<platform::ViewControllerTransitioningDelegate>(self));
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
VeskCustomPresentBaseViewController::animationControllerForPresentedController(const platform::ViewControllerPtr&,
                                                                               const platform::ViewControllerPtr&,
                                                                               const platform::ViewControllerPtr&) {
    // Each presentation gets a new animator with the duration read now, so a later change of the
    // time affects only later presentations.
    auto animator = std::make_shared<KMCustomPresentAlertAnimator>();
    animator->setAnimateTime(presentAnimationTime());
    return animator;
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
VeskCustomPresentBaseViewController::animationControllerForDismissedController(const platform::ViewControllerPtr&) {
    auto animator = std::make_shared<VeskCustomDismissAnimator>();
    animator->setAnimateTime(dismissAnimationTime());
    return animator;
}

std::shared_ptr<platform::Control> VeskCustomPresentBaseViewController::addBackdrop(const char* identifier,
                                                                                  std::function<void()> onTap) {
    const auto& root = view();
    auto backdrop = std::make_shared<platform::Control>();
    backdrop->setBackgroundColor(platform::Color::blackColor());
    backdrop->setAccessibilityIdentifier(identifier);
    // With an empty onTap no target is added, so a tap on the backdrop runs nothing here.
    if (onTap) {
        backdrop->addTarget([onTap](platform::Control&, const platform::Event*) { onTap(); },
                            platform::kControlEventTouchUpInside);
    }
    root->addSubview(backdrop);
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    backdrop->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(rootItem); });
    return backdrop;
}

void VeskCustomPresentBaseViewController::setBottomCard(platform::ViewPtr backdrop, platform::ViewPtr card,
                                                        double cardHeight) {
    bottomBackdrop_ = std::move(backdrop);
    bottomCard_ = std::move(card);
    bottomCardHeight_ = cardHeight;
    if (bottomBackdrop_) bottomBackdrop_->setAlpha(0);
    placeBottomCard(false);
}

void VeskCustomPresentBaseViewController::placeCenteredCard(platform::View& card, std::optional<double> top) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    // Remaking drops the card's earlier constraints, so a call with another top does not conflict
    // with the previous placement.
    card.mas_remakeConstraints([&](platform::ConstraintMaker& make) {
        make.leading().equalTo(rootItem).offset(15);
        // The trailing offset is negative to move inwards: in a view 375 wide the card runs from
        // 15 to 360, which makes it 345 wide.
        make.trailing().equalTo(rootItem).offset(-15);
        if (top)
            make.top().equalTo(rootItem).offset(*top);
        else
            make.centerY().equalTo(rootItem);
    });
}

void VeskCustomPresentBaseViewController::placeBottomCard(bool shown) {
    if (!bottomCard_) return;
    // With a screen 800 high and a card of 300, the top is 500 when shown and 800, just below the
    // screen, when hidden.
    const double top = shown ? VeskScreen::height() - bottomCardHeight_ : VeskScreen::height();
    bottomCard_->setFrame(platform::Rect(0, top, VeskScreen::width(), bottomCardHeight_));
}

void VeskCustomPresentBaseViewController::beforeAnimation() {
    // Loading first lets a card that a subclass sets while its view loads exist before it is
    // placed.
    loadViewIfNeeded();
    if (bottomBackdrop_) bottomBackdrop_->setAlpha(0);
    placeBottomCard(false);
}

void VeskCustomPresentBaseViewController::afterAnimation() {
    if (bottomBackdrop_) bottomBackdrop_->setAlpha(0.5);
    placeBottomCard(true);
}

// Returns to the same hidden state as beforeAnimation, but inside an animation, so the card slides
// out and the backdrop fades.
void VeskCustomPresentBaseViewController::dismissAnimation() {
    if (bottomBackdrop_) bottomBackdrop_->setAlpha(0);
    placeBottomCard(false);
}
