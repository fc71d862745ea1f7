/*
 * Draws one answer option as a card with an emoji or image, a title and a tick. setContentUI()
 * stacks two looks of the card in the same place, a white one with a shadow and a clear one with a
 * black border, and configWithEmoji() shows one of them by the selected state. The constraints
 * stay the same in both states, so selecting an option does not move its contents. The title's
 * font is chosen for each text from the width titleRoom() gives.
 */
#include "app/Guide/View/VeskIconTitleCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextLines.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"

using platform::ConstraintMaker;

// Returns the three views without parents or constraints; the caller has to place cornerView
// inside shadowView and lay all of them out.
OptionCards OptionCards::make() {
    OptionCards cards;
    cards.shadowView = std::make_shared<platform::View>();
    cards.shadowView->setBackgroundColor(platform::Color::clearColor());
    VeskAppearance::addShadowWithColor(*cards.shadowView, platform::Color::blackColor(), 5, {0, 2.5}, 0.1);
    cards.cornerView = std::make_shared<platform::View>();
    cards.cornerView->setBackgroundColor(platform::Color::whiteColor());
    cards.cornerView->layer().setCornerRadius(12);
    cards.bgView = std::make_shared<platform::View>();
    cards.bgView->setBackgroundColor(platform::Color::clearColor());
    cards.bgView->layer().setCornerRadius(12);
    cards.bgView->layer().setBorderWidth(2);
    cards.bgView->layer().setBorderColor(platform::Color::blackColor());
    return cards;
}

// What the title's line loses to fixed parts: 25 + 18 + 28 + 15 = 86 before it and 10 + 20 + 15 +
// 25 = 70 after it, 156 in all. On a 375 wide screen 219 is left. Keep it in step with the
// constraints in setContentUI().
double VeskIconTitleCell::titleRoom() { return VeskScreen::width() - 156; }

void VeskIconTitleCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    auto& content = *contentView();

    const OptionCards cards = OptionCards::make();
    shadowView_ = cards.shadowView;
    cornerView_ = cards.cornerView;
    bgView_ = cards.bgView;

    emojiLabel_ = std::make_shared<platform::Label>();
    emojiLabel_->setFont(platform::Font::systemFontOfSize(30));
    emojiLabel_->setAdjustsFontSizeToFitWidth(true);
    emojiLabel_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    emojiImageView_ = std::make_shared<platform::ImageView>();
    emojiImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    emojiImageView_->setHidden(true);
    emojiImageView_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    // Lower than the emoji label's 750, so when the width is short the title gives way first.
    titleLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);

    selectImageView_ = std::make_shared<platform::ImageView>();
    selectImageView_->setImage(imageNamed("icon_general_select_black"));

    content.addSubview(shadowView_);
    // The border is a sibling of the shadow view, not its child, so it can show while the white
    // card is hidden. The contents are added after it and lie on top of both.
    content.addSubview(bgView_);
    content.addSubview(emojiImageView_);
    content.addSubview(emojiLabel_);
    content.addSubview(titleLabel_);
    content.addSubview(selectImageView_);
    // The white card sits inside the shadow view and is hidden together with it.
    shadowView_->addSubview(cornerView_);

    auto* contentItem = static_cast<platform::LayoutItem*>(&content);
    shadowView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(contentItem).offset(10);
        make.left().equalTo(contentItem).offset(25);
        make.right().equalTo(contentItem).offset(-25);
        // Below the required priority, so this edge yields instead of conflicting when the table
        // gives the cell another height.
        make.bottom().equalTo(contentItem).offset(-10).priority(900);
    });
    cornerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadowView_); });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadowView_); });
    emojiLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bgView_).offset(19);
        make.leading().equalTo(bgView_).offset(18);
        make.bottom().equalTo(bgView_).offset(-19);
        make.centerY().equalTo(bgView_);
        make.width().equalTo(28);
        // With 19 above and below, the card is at least 66 high, and the row at least 86 with its
        // margins of 10.
        make.height().greaterThanOrEqualTo(28);
    });
    // The image borrows the emoji label's frame. Hidden views still take part in the layout, so
    // the label keeps the place even when the image is shown.
    emojiImageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(emojiLabel_); });
    selectImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(bgView_).offset(-15);
        make.centerY().equalTo(bgView_);
        make.width().height().equalTo(20);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(emojiLabel_->mas_trailing()).offset(15);
        make.trailing().lessThanOrEqualTo(selectImageView_->mas_leading()).offset(-10);
        make.centerY().equalTo(bgView_);
        // As the title is centred, this keeps at least 5 free above and below it inside the card.
        make.height().lessThanOrEqualTo(shadowView_->mas_height()).offset(-10);
    });
}

void VeskIconTitleCell::configWithEmoji(const std::string& emoji, const std::string& title, bool isSelected,
                                        const std::optional<std::string>& imageName) {
    emojiLabel_->setText(emoji);
    // Both visibilities are set on every call, so a reused cell does not keep the look of its
    // earlier option; an old image may remain but is hidden.
    emojiLabel_->setHidden(imageName.has_value());
    emojiImageView_->setHidden(!imageName.has_value());
    if (imageName) emojiImageView_->setImage(imageNamed(*imageName));

    // Exactly one of the two cards is visible, and the tick goes with the bordered one.
    shadowView_->setHidden(isSelected);
    bgView_->setHidden(!isSelected);
    selectImageView_->setHidden(!isSelected);

    // Starts from the full-size font each time, so a font reduced for an earlier title is not
    // carried over. If no font is returned the label keeps the one it has.
    if (auto font = veskFontOf(12, 18)) {
        const double room = titleRoom();
        // A title of one or two lines at full size keeps that size; from three lines on the font
        // is measured against the same width. The size is decided before the text is set.
        const bool long_ = getSeparatedLinesWith(title, font, room).size() >= 3;
        titleLabel_->setFont(long_ ? getMaxFontWithWidth(title, room, font) : font);
    }
    titleLabel_->setText(title);
}
