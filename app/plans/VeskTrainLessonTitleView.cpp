/*
 * Shows a plan's title, use line and badge in one of two layouts, chosen on each call of
 * configWithTitle. That method sets texts and colours, rebuilds the constraints and lays out once
 * to learn the title's width and the height left for it. It then picks a fitting font, hyphenates
 * the title for that font and lays out again. The first pass measures with the font the title
 * label holds at that moment, so setTitleFont belongs before configWithTitle.
 */
#include "app/plans/VeskTrainLessonTitleView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskTextLines.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
const char* const kTitleAccent = "#354AD8";
constexpr double kBadgeSide = 80;
constexpr double kBuiltInHeight = 120;
}  // namespace

// Starts at the largest size and goes down until the wrapped title fits. A title that first fits
// at 27.4 points takes 26 steps, from 300 tenths to 274. When nothing fits, or room is zero or
// negative, the loop ends at 120 tenths and returns the 12-point font, so the result can still be
// taller than room.
platform::FontPtr VeskTrainLessonTitleView::fittingTitleFont(const std::string& title, double width, double room) {
    platform::FontPtr font = veskFontOf(13, kLargestTitleSize);
    // Whole tenths keep the steps exact however many are taken.
    auto tenths = static_cast<int64_t>(std::llround(font->pointSize() * 10));
    const auto floor = static_cast<int64_t>(kSmallestTitleSize * 10);
    while (tenths > floor && textAutoHeightWithWidth(title, width, font) > room) {
        --tenths;
        font = font->fontWithSize(static_cast<double>(tenths) / 10);
    }
    return font;
}

// Creates the views and their fixed looks. Apart from the badge, which is pinned to the picture,
// they get no constraints until configWithTitle runs.
VeskTrainLessonTitleView::VeskTrainLessonTitleView(const platform::Rect& frame) : platform::View(frame) {
    const platform::TextAlignment side =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    containerView_ = std::make_shared<platform::View>();
    contentView_ = std::make_shared<platform::View>();
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(veskFontOf(13, kLargestTitleSize));
    titleLabel_->setTextAlignment(side);
    titleLabel_->setAccessibilityIdentifier("detail.title");
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setNumberOfLines(0);
    timeLabel_->setFont(veskFontOf(10, 15));
    timeLabel_->setTextAlignment(side);
    timeLabel_->setAccessibilityIdentifier("detail.useLine");
    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setClipsToBounds(true);
    // Half the side makes the 80-point square a circle; the clipping is what cuts the image to it.
    iconImageView_->layer().setCornerRadius(kBadgeSide / 2);
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    iconImageView_->setAccessibilityIdentifier("detail.picture");
    abbreviatedNameLabel_ = std::make_shared<platform::Label>();
    abbreviatedNameLabel_->setFont(veskFontOf(13, 25));
    abbreviatedNameLabel_->setTextColor(platform::Color::whiteColor());
    abbreviatedNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    abbreviatedNameLabel_->setClipsToBounds(true);
    abbreviatedNameLabel_->layer().setCornerRadius(kBadgeSide / 2);
    abbreviatedNameLabel_->setAccessibilityIdentifier("detail.badge");

    addSubview(containerView_);
    addSubview(contentView_);
    addSubview(iconImageView_);
    addSubview(abbreviatedNameLabel_);
    contentView_->addSubview(titleLabel_);
    contentView_->addSubview(timeLabel_);
    // The badge takes the picture's frame, so it follows in both layouts and needs no constraints
    // of its own later.
    abbreviatedNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*iconImageView_); });
}

// A null font clears the stored one but leaves the label's font as it was.
void VeskTrainLessonTitleView::setTitleFont(platform::FontPtr font) {
    titleFont_ = std::move(font);
    if (titleFont_) titleLabel_->setFont(titleFont_);
}

// Lays out from the topmost ancestor, because this view's width can depend on constraints further
// up. Laying out this view alone could leave old frames for configWithTitle to read.
void VeskTrainLessonTitleView::layoutFromTop() {
    platform::View* top = this;
    while (top->superview()) top = top->superview().get();
    top->layoutIfNeeded();
}

void VeskTrainLessonTitleView::configWithTitle(const std::string& title, const std::string& time,
                                               const platform::Image::Ptr& image, const platform::Color& color,
                                               const std::string& abbName, bool isInsideWorkout) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const bool inside = isInsideWorkout;
    titleLabel_->setTextColor(inside ? platform::Color::blackColor() : platform::Color::whiteColor());
    timeLabel_->setTextColor(inside ? colorWithHexString("#444444") : platform::Color::whiteColor());
    setBackgroundColor(inside ? platform::Color::clearColor() : colorWithHexString(kTitleAccent));
    timeLabel_->setText(time);
    iconImageView_->setImage(image);
    // Inside a built-in plan exactly one of the two shows: the picture if there is one, else the
    // badge. Otherwise both are hidden.
    iconImageView_->setHidden(!(inside && image));
    abbreviatedNameLabel_->setHidden(!(inside && !image));
    if (!abbName.empty()) {
        abbreviatedNameLabel_->setBackgroundColor(color);
        auto paragraph = platform::ParagraphStyle::make();
        paragraph->alignment = platform::TextAlignment::Center;
        paragraph->paragraphSpacing = 2;
        platform::TextAttributes attributes;
        attributes.font = veskFontOf(13, 25);
        attributes.foregroundColor = platform::Color::whiteColor();
        attributes.paragraphStyle = paragraph;
        abbreviatedNameLabel_->setAttributedText(platform::AttributedString(abbName, attributes));
    } else {
        // Wipes the letters of an earlier call, since the same view can be configured again.
        abbreviatedNameLabel_->setAttributedText(std::nullopt);
    }

    const bool hasTime = !time.empty();
    // Remaking drops the constraints of the previous call, so one view can change between the two
    // layouts. On a 375-point width the text column is 239 points beside the picture (375 - 18 -
    // 80 - 20 - 18), and 337 when the picture shrinks to nothing.
    containerView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.leading().equalTo(self).offset(18);
        make.trailing().equalTo(iconImageView_->mas_leading()).offset(-20);
        if (inside) make.height().equalTo(kBuiltInHeight);
    });
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (inside) {
            make.leading().trailing().equalTo(*containerView_);
            make.centerY().equalTo(*containerView_);
        } else {
            // With the content tied to all edges and no fixed height, the block's height comes
            // from the texts and their insets.
            make.edges().equalTo(*containerView_);
        }
    });
    iconImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(self);
        if (inside) {
            make.trailing().equalTo(self).offset(-18);
            make.size().equalTo(platform::Size{kBadgeSide, kBadgeSide});
        } else {
            make.trailing().equalTo(self);
            make.size().equalTo(platform::Size{0, 0});
        }
    });
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (inside) {
            make.top().greaterThanOrEqualTo(*contentView_);
        } else {
            make.top().equalTo(*contentView_).offset(10);
        }
        make.leading().trailing().equalTo(*contentView_);
    });
    timeLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        // Without a use line the gap and the line's height both become 0, so no blank strip is
        // left under the title.
        make.top().equalTo(titleLabel_->mas_bottom()).offset(hasTime ? (inside ? 7 : 5) : 0);
        make.leading().trailing().equalTo(*titleLabel_);
        if (inside) {
            make.bottom().lessThanOrEqualTo(*contentView_);
        } else {
            make.bottom().equalTo(*contentView_).offset(-33);
        }
        if (hasTime) {
            make.height().greaterThanOrEqualTo(0);
        } else {
            make.height().equalTo(0);
        }
    });

    titleLabel_->setText(title);
    // The frames read below are only valid after this pass, which measures the unhyphenated title.
    layoutFromTop();

    double reserve = 0;
    if (inside) {
        // A use line of 18 points reserves 25, leaving the title 95 of the 120 points.
        reserve = hasTime ? timeLabel_->frame().size.height + 7 : 0;
    } else {
        // The reserve is everything but the title: 10 above it, 5 between, 33 below. With an
        // 18-point use line and an 80-point title the container is 146 high and the reserve 66, so
        // the title's room is the 80 points it just took.
        reserve = hasTime ? timeLabel_->frame().size.height + 15 + 33 : 43;
    }
    const double width = titleLabel_->frame().size.width;
    platform::FontPtr font = fittingTitleFont(title, width, containerView_->frame().size.height - reserve);
    titleLabel_->setFont(font);
    // Hyphenation comes after the font is chosen, because the line breaks depend on its size.
    titleLabel_->setText(hyphenatedWith(title, font, width));
    setNeedsLayout();
    layoutFromTop();
}
