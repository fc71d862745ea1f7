/*
 * Builds the notice and turns a touch on the backdrop or either button into one run of the
 * matching closure. viewDidLoad creates the views, lays them out and subscribes to the three touch
 * sources, each of which names its closure to close(). close() empties all three closures,
 * dismisses the notice and runs the chosen one from the dismissal's completion. The animation
 * methods only set alpha and scale on views made by viewDidLoad, so they must come after it.
 */
#include "app/Setting/VC/VeskSyncAlertController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Sets the look the two buttons share. Position and height are left to the constraints in
// viewDidLoad.
std::shared_ptr<platform::Button> makeButton(const std::string& title, const platform::Color& titleColor,
                                             const platform::Color& background, const char* identifier) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::kControlStateNormal);
    button->setTitleColor(titleColor, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(13, 16));
    button->setBackgroundColor(background);
    VeskAppearance::setCornerRadius(*button, 10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

void VeskSyncAlertController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    // With no background on the root, the screen behind stays visible and the backdrop's alpha
    // alone decides how dark it gets.
    root->setBackgroundColor(std::nullopt);
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The constraints below use leading and trailing, but the text alignment is an explicit left
    // or right, so it is picked here from the app's own right-to-left check.
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    // A Control rather than a plain View, because the cancel touch is read from its
    // touch-up-inside event. It is added before the card so that the card lies over it.
    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("syncNotice.backdrop");
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*contentView_, 22);
    contentView_->setAccessibilityIdentifier("syncNotice.card");
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 21));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setTextAlignment(alignment);
    titleLabel_->setText(localizedText("notice"));
    contentView_->addSubview(titleLabel_);

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 16.5));
    desLabel_->setTextColor(platform::Color::blackColor());
    // Zero means no line limit, so a long translation wraps and makes the card taller.
    desLabel_->setNumberOfLines(0);
    desLabel_->setTextAlignment(alignment);
    desLabel_->setText(localizedText("cloud_new_data"));
    contentView_->addSubview(desLabel_);

    updateButton_ = makeButton(localizedText("update"), platform::Color::whiteColor(), colorWithHexString("#354AD8"),
                               "syncNotice.update");
    contentView_->addSubview(updateButton_);
    continueButton_ = makeButton(localizedText("btn_continue"), platform::Color::blackColor(),
                                 colorWithHexString("#F4F4F4"), "syncNotice.continue");
    contentView_->addSubview(continueButton_);

    // The card gets no height here. It follows from the chain of constraints from the title down
    // to the continue button: 30 + 8 + 13 + 44 + 8 + 44 + 20 = 167, plus the heights of the two
    // labels.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(rootItem).offset(25);
        make.trailing().equalTo(rootItem).offset(-25);
        make.centerY().equalTo(rootItem);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(30);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(8);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });
    updateButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(desLabel_->mas_bottom()).offset(13);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
        make.height().equalTo(44);
    });
    continueButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(updateButton_->mas_bottom()).offset(8);
        make.leading().trailing().equalTo(updateButton_.get());
        make.height().equalTo(44);
        // This closes the chain. Without it nothing would tie the card's bottom edge to its
        // contents.
        make.bottom().equalTo(card).offset(-20);
    });

    // The notice owns the bag and the bag owns the subscriptions, so a strong capture would be a
    // cycle that keeps the notice alive.
    std::weak_ptr<VeskSyncAlertController> weak = platform::weakFrom(this);
    // Each subscription keeps a pointer to the member, not a copy of the closure. The closure is
    // looked up at the touch, so one set after viewDidLoad still counts.
    auto on = [&](platform::rx::Observable<platform::rx::Unit> taps, Closure VeskSyncAlertController::*closure) {
        taps.subscribe([weak, closure](const platform::rx::Unit&) {
                if (auto self = weak.lock()) self->close(closure);
            })
            .disposed(disposeBag_);
    };
    on(platform::rx::controlEvent(bgView_, platform::kControlEventTouchUpInside),
       &VeskSyncAlertController::cancelClosure_);
    on(platform::rx::tap(updateButton_), &VeskSyncAlertController::updateClosure_);
    on(platform::rx::tap(continueButton_), &VeskSyncAlertController::continueClosure_);
}

void VeskSyncAlertController::close(Closure VeskSyncAlertController::*closure) {
    // The closure is taken now: a second touch while the notice leaves runs nothing.
    Closure chosen = std::move(this->*closure);
    // All three are cleared, the chosen one too, because a moved-from std::function is not
    // guaranteed to be empty.
    continueClosure_ = nullptr;
    updateClosure_ = nullptr;
    cancelClosure_ = nullptr;
    // The completion owns the chosen closure, so it does not need the notice's members by then.
    // The test matters because calling an empty std::function throws.
    dismissViewControllerAnimated(true, [chosen = std::move(chosen)] {
        if (chosen) chosen();
    });
}

void VeskSyncAlertController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
    // The scale is a transform, so the constraints stay as they were set.
    contentView_->setTransform(platform::AffineTransform::makeScale(1.3, 1.3));
}

void VeskSyncAlertController::afterAnimation() {
    // The card is a sibling of the backdrop, not its child, so this half alpha does not make the
    // card see-through.
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
    contentView_->setTransform(platform::AffineTransform{});
}

// The transform is left alone, so the card fades out at its normal size.
void VeskSyncAlertController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}
