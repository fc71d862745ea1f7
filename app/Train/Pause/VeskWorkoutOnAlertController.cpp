/*
 * Asks whether to start a new workout while another is open, and reports only a yes. presentOver
 * creates the alert, hands it the name and the delegate and presents it; setContentUI then builds
 * a backdrop and a card whose height follows its texts. The three animation hooks set the states
 * for fading in and out. Cancel and a tap on the backdrop just dismiss, whereas yes dismisses
 * first and then calls the delegate's sure.
 */
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The shared look of the card's three texts. They wrap without a line limit, so a long workout
// name makes the card taller instead of being cut off.
std::shared_ptr<platform::Label> makeLabel(int64_t style, double size, const platform::Color& color,
                                           const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, size));
    label->setTextColor(color);
    label->setNumberOfLines(0);
    label->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                : platform::TextAlignment::Left);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

// Both buttons have a fixed height and share the card's width, so a long title shrinks instead of
// wrapping, down to half its size: from 16 to 8.
std::shared_ptr<platform::Button> makeButton(const std::string& title, const platform::Color& titleColor,
                                             const platform::Color& back, const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(title, platform::kControlStateNormal);
    button->setTitleColor(titleColor, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(13, 16));
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumScaleFactor(0.5);
    button->setBackgroundColor(back);
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

// Name and delegate are set before presenting because setContentUI copies the name into its label
// once, when the view loads; a name set later would not be shown. The returned alert is already
// being presented.
std::shared_ptr<VeskWorkoutOnAlertController> VeskWorkoutOnAlertController::presentOver(
    platform::ViewController& presenter, platform::WeakRef<VeskWorkoutOnAlertControllerDelegate> delegate,
    std::string workoutName) {
    auto alert = platform::ViewController::make<VeskWorkoutOnAlertController>();
    alert->setWorkoutName(std::move(workoutName));
    alert->setDelegate(std::move(delegate));
    presenter.presentViewController(alert, true);
    return alert;
}

void VeskWorkoutOnAlertController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    setContentUI();
}

void VeskWorkoutOnAlertController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskWorkoutOnAlertController> weak = platform::weakFrom(this);
    // Connects a button to a member function. The stored handler takes its own copies of the weak
    // reference and the function pointer, so it outlives this method and does nothing once the
    // alert is gone.
    auto on = [&](const std::shared_ptr<platform::Control>& control, void (VeskWorkoutOnAlertController::*action)()) {
        control->addTarget(
            [weak, action](platform::Control&, const platform::Event*) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            platform::kControlEventTouchUpInside);
    };

    // Made before the card, so that the card, added to the root afterwards, lies above it.
    bgView_ = addBackdrop("workoutOn.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->layer().setCornerRadius(20);
    contentView_->setAccessibilityIdentifier("workoutOn.card");
    root->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Left and right can stand in for leading and trailing because both insets are 25, so the
        // reading direction makes no difference.
        make.left().equalTo(rootItem).offset(25);
        make.right().equalTo(rootItem).offset(-25);
        make.centerY().equalTo(rootItem);
    });
    auto* card = contentView_.get();

    titleLabel_ = makeLabel(13, 24, platform::Color::blackColor(), "workoutOn.title");
    titleLabel_->setText(localizedText("you_have_an_ongoing_workout"));
    nameLabel_ = makeLabel(12, 18, colorWithHexString("#354AD8"), "workoutOn.name");
    nameLabel_->setText(workoutName_);
    desLabel_ = makeLabel(10, 16, platform::Color::blackColor(), "workoutOn.question");
    desLabel_->setText(localizedText("sure_to_start_new_workout"));
    // The labels join the card before any constraint is made, since a constraint between two views
    // needs them in one view tree.
    for (const auto& label : {titleLabel_, nameLabel_, desLabel_}) contentView_->addSubview(label);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.leading().trailing().equalTo(titleLabel_.get());
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(15);
        make.leading().trailing().equalTo(titleLabel_.get());
    });

    cancelButton_ = makeButton(platform::text::uppercase(localizedText("action_cancel")), platform::Color::blackColor(),
                               colorWithHexString("#F4F4F4"), "workoutOn.cancel");
    on(cancelButton_, &VeskWorkoutOnAlertController::cancelAction);
    sureButton_ = makeButton(localizedText("yes"), platform::Color::whiteColor(), colorWithHexString("#354AD8"),
                             "workoutOn.yes");
    on(sureButton_, &VeskWorkoutOnAlertController::sureAction);
    contentView_->addSubview(cancelButton_);
    contentView_->addSubview(sureButton_);
    // Pinning this button to the bottom of the card completes the vertical chain that gives the
    // card its height: 20 + 15 + 15 + 15 + 50 + 20 = 135 plus the three texts. With texts of 30,
    // 22 and 20 the card is 207 high.
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(desLabel_->mas_bottom()).offset(15);
        make.leading().equalTo(card).offset(20);
        make.height().equalTo(50);
        make.bottom().equalTo(card).offset(-20);
    });
    // Equal widths together with both outer edges fix the size of the buttons. On a 375 wide
    // screen the card is 325, which leaves 325 - 20 - 15 - 20 = 270, or 135 for each.
    sureButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().equalTo(cancelButton_.get());
        make.leading().equalTo(cancelButton_->mas_trailing()).offset(15);
        make.trailing().equalTo(card).offset(-20);
    });
}

// The card starts transparent and 1.3 times its size, so it settles inwards as it appears. The
// transform leaves the constraints alone, and afterAnimation must reset it to identity or the card
// would stay enlarged.
void VeskWorkoutOnAlertController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
    contentView_->setTransform(platform::AffineTransform::makeScale(1.3, 1.3));
}

void VeskWorkoutOnAlertController::afterAnimation() {
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
    contentView_->setTransform(platform::AffineTransform::identity());
}

// Only the alphas change here, so the card fades out at its normal size instead of growing again.
void VeskWorkoutOnAlertController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

// A tap beside the card has the same result as cancel: the delegate is told nothing and the open
// workout is left as it is.
void VeskWorkoutOnAlertController::bgClicked() { dismissViewControllerAnimated(true); }

void VeskWorkoutOnAlertController::cancelAction() { dismissViewControllerAnimated(true); }

// sure runs in the completion, after the alert has gone, so the delegate can present or push a
// screen without colliding with the dismissal. The completion holds its own copy of the weak
// delegate and therefore does not need the alert; a delegate that no longer exists is skipped.
void VeskWorkoutOnAlertController::sureAction() {
    auto delegate = delegate_;
    dismissViewControllerAnimated(true, [delegate] {
        if (auto answer = delegate.lock()) answer->sure();
    });
}
