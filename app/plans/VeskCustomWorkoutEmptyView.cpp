/*
 * Builds the panel in two steps: the constructor styles the panel itself, and setContentUI fills
 * it from top to bottom. Each element hangs from the one above it, and the last is tied to the
 * container's bottom, so the texts decide the height of the block. A tap on the button goes
 * through a weak pointer to startAction and from there to the block the owner has set.
 */
#include "app/plans/VeskCustomWorkoutEmptyView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

std::shared_ptr<VeskCustomWorkoutEmptyView> VeskCustomWorkoutEmptyView::make(const platform::Rect& frame) {
    // The content can't be built in the constructor: setContentUI calls shared_from_this, which
    // throws until a shared_ptr owns the view. A panel made without this function stays blank
    // until setContentUI is called, and a second call would add a second set of views.
    auto view = std::make_shared<VeskCustomWorkoutEmptyView>(frame);
    view->setContentUI();
    return view;
}

VeskCustomWorkoutEmptyView::VeskCustomWorkoutEmptyView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    layer().setCornerRadius(12);
    setAccessibilityIdentifier("custom.empty");
}

void VeskCustomWorkoutEmptyView::setContentUI() {
    const bool narrow = VeskScreen::isWidthLessThan375();

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    // Only the sides and the vertical centre are fixed. The height follows from the chain inside:
    // 150 + 20 + 16 + 30 + 50 = 266 plus the two texts, or 120 + 10 + 8 + 15 + 50 = 203 plus the
    // texts on a narrow screen.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*this);
        make.centerY().equalTo(*this);
    });

    imageView_ = std::make_shared<platform::ImageView>();
    platform::Image::Ptr picture = imageNamed("img_custom_null");
    // Mirrored for right-to-left languages, to match the leading and trailing edges used below. A
    // missing picture stays null and still takes up its square.
    if (picture && RBInternationalHandler::isNeedRTL()) picture = picture->withHorizontallyFlippedOrientation();
    imageView_->setImage(picture);
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    containerView_->addSubview(imageView_);
    imageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*containerView_);
        make.centerX().equalTo(*containerView_);
        make.width().height().equalTo(narrow ? 120 : 150);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("create_your_first_custom_workout"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    // Zero means no limit on lines, so a long translation wraps and pushes down what is below it.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setAccessibilityIdentifier("custom.empty.title");
    containerView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(imageView_->mas_bottom()).offset(narrow ? 10 : 20);
        make.leading().equalTo(*containerView_).offset(36);
        make.trailing().equalTo(*containerView_).offset(-36);
    });

    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setText(localizedText("setup_your_own_routine"));
    contentLabel_->setFont(veskFontOf(10, 16));
    contentLabel_->setTextColor(platform::Color::blackColor());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextAlignment(platform::TextAlignment::Center);
    containerView_->addSubview(contentLabel_);
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(narrow ? 8 : 16);
        make.leading().trailing().equalTo(*titleLabel_);
    });

    startBtn_ = std::make_shared<VeskImageTitleButton>();
    startBtn_->setNormalTitle(platform::text::uppercase(localizedText("start")));
    startBtn_->setNormalTitleColor(platform::Color::whiteColor());
    startBtn_->setTitleFont(veskFontOf(13, 18));
    platform::Image::Ptr plus = imageNamed("icon_plan_plus");
    startBtn_->setNormalImage(plus ? plus->tinted(platform::Color::whiteColor()) : nullptr);
    startBtn_->configWithImageDirection(1, {18, 18}, 6);
    startBtn_->setBackgroundColor(colorWithHexString("#354AD8"));
    startBtn_->layer().setCornerRadius(10);
    startBtn_->setAccessibilityIdentifier("custom.empty.start");
    containerView_->addSubview(startBtn_);
    startBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(contentLabel_->mas_bottom()).offset(narrow ? 15 : 30);
        make.leading().equalTo(*containerView_).offset(30);
        make.trailing().equalTo(*containerView_).offset(-30);
        make.height().equalTo(50);
        // Closes the chain from top to bottom; without it the container would have no height of
        // its own and could not be centred as a block.
        make.bottom().equalTo(*containerView_);
    });
    // The view owns the button, so a strong pointer in the handler would form a cycle and neither
    // would be freed.
    std::weak_ptr<VeskCustomWorkoutEmptyView> weak =
        std::static_pointer_cast<VeskCustomWorkoutEmptyView>(shared_from_this());
    startBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto view = weak.lock()) view->startAction();
        },
        platform::kControlEventTouchUpInside);
}

void VeskCustomWorkoutEmptyView::startAction() {
    // Calling an empty std::function throws, so a tap before the owner sets a block does nothing.
    if (startBlock_) startBlock_();
}
