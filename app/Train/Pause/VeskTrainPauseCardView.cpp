/*
 * Builds the card's views once in the constructor, then updates them along two separate paths.
 * Texts change when the owner calls reloadData, which reads the open record from VeskDataManager;
 * geometry changes in layoutSubviews. The button and the time label are held by constraints, while
 * the name label gets a frame computed by hand from the button's laid-out width. Taps leave
 * through continueActionWithSender.
 */
#include "app/Train/Pause/VeskTrainPauseCardView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kCardGreen = "#539A54";

}  // namespace

VeskTrainPauseCardView::VeskTrainPauseCardView() { setContentUI(); }

void VeskTrainPauseCardView::setContentUI() {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    auto* card = static_cast<platform::LayoutItem*>(this);

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString(kCardGreen));
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(card); });

    continueButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    continueButton_->setTitle(localizedText("action_continue"), platform::kControlStateNormal);
    continueButton_->setTitleColor(colorWithHexString(kCardGreen), platform::kControlStateNormal);
    setTitleFont(*continueButton_, veskFontOf(12, 14));
    continueButton_->setBackgroundColor(platform::Color::whiteColor());
    continueButton_->layer().setCornerRadius(18);
    continueButton_->setContentEdgeInsets(platform::EdgeInsets{0, 12, 0, 12});
    // Horizontal compression resistance sets how strongly the button keeps its title's full width
    // when the row gets tight.
    continueButton_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    continueButton_->setAccessibilityIdentifier("pauseCard.continue");
    continueButton_->addTarget(
        [this](platform::Control&, const platform::Event*) { continueActionWithSender(); },
        platform::kControlEventTouchUpInside);
    addSubview(continueButton_);
    continueButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(36);
        make.centerY().equalTo(card);
        make.trailing().equalTo(card).offset(-15);
    });

    nameLabel_ = std::make_shared<platform::MarqueeLabel>();
    nameLabel_->setFont(veskFontOf(12, 14));
    nameLabel_->setTextColor(platform::Color::whiteColor());
    nameLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    nameLabel_->setScrollSpeed(30);
    nameLabel_->setPauseInterval(1.7);
    nameLabel_->setLabelSpacing(30);
    nameLabel_->setFadeLength(12);
    nameLabel_->setScrollDirection(rtl ? platform::MarqueeScrollDirection::Right : platform::MarqueeScrollDirection::Left);
    nameLabel_->observeApplicationNotifications();
    nameLabel_->setAccessibilityIdentifier("pauseCard.name");
    addSubview(nameLabel_);

    // The name label has no constraints, so its line is reserved by hand: 12 above it plus one
    // line of its font. With a line height of 18 the time starts at 30. Keep this font the same as
    // the one set on nameLabel_ and the one used in layoutSubviews, or the two texts overlap or
    // drift apart.
    const double nameLine = veskFontOf(12, 14)->lineHeight();
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(veskFontOf(13, 24));
    timeLabel_->setTextColor(platform::Color::whiteColor());
    timeLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    timeLabel_->setAccessibilityIdentifier("pauseCard.time");
    addSubview(timeLabel_);
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(12 + nameLine);
        make.leading().equalTo(card).offset(15);
        make.bottom().equalTo(card).offset(-12);
        make.trailing().lessThanOrEqualTo(continueButton_->mas_leading()).offset(-10);
        make.height().greaterThanOrEqualTo(27);
    });
    // No layout here: the card takes its height from these constraints once a page places it, and laid out
    // at the zero size it has now they cannot hold. The name label follows the button in layoutSubviews.
}

// The base layout runs first because the button's frame is read further down.
void VeskTrainPauseCardView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = bounds().size;
    // roundedSize_ starts at -1 by -1, which no laid-out size equals, so the first pass rounds the
    // corners too; later passes do so only after a size change.
    if (size.width != roundedSize_.width || size.height != roundedSize_.height) {
        roundedSize_ = size;
        VeskAppearance::layer_roundingCorners(*bgView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                              platform::Size{20, 20});
    }
    const double buttonWidth = continueButton_->frame().width();
    // Assumes a card as wide as the screen. On a 375 wide screen with an 80 wide button the name
    // gets 375 - 30 - 80 - 16 = 249. Left to right it spans 15 to 264 and the button starts at
    // 280; right to left the button ends at 95 and the name spans 111 to 360. Both leave a gap of
    // 16.
    const double width = VeskScreen::width() - 30 - buttonWidth - 16;
    const double x = RBInternationalHandler::isNeedRTL() ? buttonWidth + 31 : 15;
    nameLabel_->setFrame(platform::Rect{x, 12, width, veskFontOf(12, 14)->lineHeight()});
}

void VeskTrainPauseCardView::reloadData() {
    const auto record = VeskDataManager::getWorkoutRecordOnGoing();
    nameLabel_->setText(record ? record->showName() : "");
    // The stored duration is divided by 1000 to get the seconds that the formatter takes, so
    // 125000 is shown as 125 s.
    timeLabel_->setText(VeskDate::minStringWithSecond(record ? record->duration / 1000 : 0));
}

// Both receivers are optional: a delegate that is gone is skipped, and the block is tested first
// because calling an empty std::function throws.
void VeskTrainPauseCardView::continueActionWithSender() {
    if (auto delegate = delegate_.lock()) delegate->continueAction();
    if (continueBlock_) continueBlock_();
}
