/*
 * Builds, fills and lays out the banner, small, large and gift cards with frames computed in code.
 * A constructor makes the slots and gives them starting frames, awakeFromNib sets a provisional
 * card size and empties the advertiser, and retrieveAdViewWithAdapter fills the slots through the
 * base class, measures the texts and places the views. That order matters, because the layouts
 * read back some frames set earlier, such as the card's width or the badge's size.
 * registerWVNativeCards makes the cards available by name.
 */
#include "app/ads/WVNativeCards.h"

#include <algorithm>
#include <limits>

#include "app/ads/WVSelfNative.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewFactory.h"

namespace {

// Passed as the width to get a text's natural width, which the layout then caps itself.
constexpr double kUnbounded = std::numeric_limits<double>::max();
// The font the cards' medium texts use.
constexpr const char* kMediumFontName = ".SFUIText-Medium";

// Read anew on each call, so a layout uses the screen bounds of that moment and not those at the
// card's creation.
double screenWidth() { return platform::Screen::main()->bounds().width(); }
double screenLongerSide() {
    const auto bounds = platform::Screen::main()->bounds();
    return std::max(bounds.width(), bounds.height());
}

// A text that does not parse as a colour gives black, so callers need not handle an empty
// optional.
platform::Color hex(const char* text) { return platform::Color::fromHex(text).value_or(platform::Color::blackColor()); }

platform::FontPtr mediumFont(double size) {
    // The lookup by name can give no font; the system font of medium weight then takes its place
    // at the same size.
    auto font = platform::Font::fontWithName(kMediumFontName, size);
    return font ? font : platform::Font::systemFontOfSize(size, platform::SystemFontWeight::Medium);
}

void setRect(platform::View& view, double x, double y, double width, double height) {
    view.setFrame({{x, y}, {width, height}});
}

void setY(platform::View& view, double y) {
    auto frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

// Centres the view vertically on another's middle.
void centreOn(platform::View& view, const platform::View& other) {
    // Both frames have to be final in height before this runs: a badge 14 high beside a title from
    // 9 to 26 goes to 17.5 - 7 = 10.5.
    setY(view, other.frame().midY() - view.frame().height() / 2);
}

// The call to action: rounded, clipped, its font shrinking to its width unless told otherwise.
void styleCallToAction(platform::Label& label, double radius, bool shrinks = true) {
    label.setClipsToBounds(true);
    label.layer().setCornerRadius(radius);
    label.setAdjustsFontSizeToFitWidth(shrinks);
    // A text too long for the button may shrink to half its font size before it is cut.
    if (shrinks) label.setMinimumScaleFactor(0.5);
}

void roundIcon(platform::ImageView& icon) {
    icon.layer().setCornerRadius(4);
    icon.setClipsToBounds(true);
}

bool nonEmpty(const std::shared_ptr<platform::Label>& label) { return label && !label->text().empty(); }

// Both entries are needed under the same name: WVNativeBaseView::makeCard first creates the class
// from the class registry, then loads the card from the view factory by its nibName. With the
// first entry alone the load finds no card, and with the second alone the class is never found.
template <class Card>
void registerCard(const char* name) {
    platform::ClassRegistry::shared().add<Card>(name);
    platform::ViewFactory::registerView(name, [] { return std::make_shared<Card>(); });
}

}  // namespace

void registerWVNativeCards() {
    registerCard<KRBannerView>("KRBannerView");
    registerCard<RBBannerView>("RBBannerView");
    registerCard<RBAdmobNativeInstallSmallCard>("RBAdmobNativeInstallSmallCard");
    registerCard<RBAdmobNativeInstallLargeCard>("RBAdmobNativeInstallLargeCard");
    registerCard<RBGiftAdCard>("RBGiftAdCard");
    // Entered in the class registry only, with no view factory entry, since it is not registered
    // as a card.
    platform::ClassRegistry::shared().add<WVSelfNative>("WVSelfNative");
}

// ---- Banner cards ----

WVNativeBannerCard::WVNativeBannerCard() {
    // The slots have to exist before the lines below, which use them without a null check.
    makeSlots();
    labTitle->setFont(platform::Font::boldSystemFontOfSize(14));
    labBody->setFont(platform::Font::systemFontOfSize(12));
    labAdvertiserName->setFont(platform::Font::systemFontOfSize(10));
    labButtonTitle->setFont(platform::Font::boldSystemFontOfSize(12));
    labButtonTitle->setTextColor(platform::Color::whiteColor());
    labButtonTitle->setBackgroundColor(hex("#354AD8"));
    setRect(*iconImgView, 10, 8, 34, 34);
    // The height of 30 is kept by the layout, which reads it back; x, y and width are placeholders
    // that it replaces.
    setRect(*labButtonTitle, 0, 10, 76, 30);
    // Without a badge picture a size of 20 by 20 is assumed, which gives a badge of 14 by 14. The
    // layout later takes this width off the room for the title.
    const auto badge = adIcon->image() ? adIcon->image()->size() : platform::Size{20, 20};
    setRect(*adIcon, 0, 0, badge.width * 0.7, badge.height * 0.7);
    setRect(*privacyImgView, 0, 0, 15, 15);
}

void WVNativeBannerCard::awakeFromNib() {
    // The base fill leaves a label alone when its asset is missing, so the advertiser starts empty
    // and then takes no height in the layout.
    labAdvertiserName->setText("");
    setRect(*this, 0, 0, screenWidth(), 50);
}

platform::ViewPtr WVNativeBannerCard::retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
    // The texts have to be in the labels before the measuring below.
    WVNativeBaseView::retrieveAdViewWithAdapter(adapter);
    const auto properties = adapter.properties();
    const double width = screenWidth(), height = 50;
    setRect(*this, frame().origin.x, frame().origin.y, width, height);

    auto& cta = *labButtonTitle;
    // The button follows its text with 16 of padding, kept between 60 and 96: a text 30 wide gives
    // 60, 70 gives 86 and 100 gives 96. On a card 375 wide, the 86 wide button starts at 375 - 8 -
    // 86 = 281.
    const double ctaWidth = std::clamp(fitted(cta, kUnbounded, 30).width + 16, 60.0, 96.0);
    setRect(cta, width - 8 - ctaWidth, (height - cta.frame().height()) / 2, ctaWidth, cta.frame().height());
    const double ctaLeft = cta.frame().minX();

    const bool icon = hasIcon(properties);
    iconImgView->setHidden(!icon);
    roundIcon(*iconImgView);
    setRect(*iconImgView, iconLeadingConstraint, (height - 34) / 2, 34, 34);
    const double iconRight = iconImgView->frame().maxX();
    const double badgeWidth = adIcon->frame().width();
    const double left = icon ? iconRight : 10;
    const double textX = icon ? iconRight + 8 : 10;
    // The title leaves room for the badge that follows it. With the button at 281, the icon ending
    // at 44 and a badge 14 wide, the title gets at most 281 - 14 - 2 - 44 - 11 = 210. It starts at
    // 52 and ends at 262, so the badge ends at 278, 3 before the button. The body has no badge and
    // may take 226, which ends at 278 too.
    const double titleWidth = std::min(fitted(*labTitle, kUnbounded, 60).width, ctaLeft - badgeWidth - 2 - left - 11);
    const double bodyWidth = ctaLeft - left - 11;
    // An empty text counts as height 0, so the remaining lines are centred without a gap for it.
    const double titleHeight = labTitle->text().empty() ? 0 : fitted(*labTitle, titleWidth, 60).height;
    const double bodyHeight = labBody->text().empty() ? 0 : fitted(*labBody, bodyWidth, 60).height;
    const auto advertiser = fitted(*labAdvertiserName, kUnbounded, 60);
    const double advertiserHeight = nonEmpty(labAdvertiserName) ? advertiser.height : 0;

    // The three texts are stacked without gaps and centred as one block: a title of 17 and a body
    // of 15 make 32, so the title starts at (50 - 32) / 2 = 9. Each label is placed from the
    // bottom of the one above, so their order here matters.
    const double block = titleHeight + bodyHeight + advertiserHeight;
    // On a narrow card the computed width can fall below zero; the frame then gets 0.
    setRect(*labTitle, textX, (height - block) / 2, std::max(0.0, titleWidth), titleHeight);
    setRect(*labBody, textX, labTitle->frame().maxY(), std::max(0.0, bodyWidth), bodyHeight);
    setRect(*labAdvertiserName, textX, labBody->frame().maxY(), std::min(advertiser.width, std::max(0.0, bodyWidth)),
            advertiserHeight);
    auto badge = adIcon->frame();
    // The badge follows the title's final right edge and middle, so it is moved only after the
    // title is placed.
    badge.origin.x = labTitle->frame().maxX() + 2;
    adIcon->setFrame(badge);
    centreOn(*adIcon, *labTitle);

    // Only the presence of the network's view is tested here; the view itself is not added to the
    // card. The advertiser is shown together with the privacy slot.
    const bool privacy = adapter.privacyInformationIconView() != nullptr;
    privacyImgView->setHidden(!privacy);
    labAdvertiserName->setHidden(!privacy);
    return std::static_pointer_cast<platform::View>(shared_from_this());
}

KRBannerView::KRBannerView() {
    setBackgroundColor(platform::Color::rgb(236 / 255.0, 236 / 255.0, 238 / 255.0));
    labTitle->setTextColor(platform::Color::blackColor());
    labBody->setTextColor(platform::Color::blackColor());
    labBody->setNumberOfLines(2);
    labAdvertiserName->setTextColor(platform::Color::darkGrayColor());
    // The slots must already exist when this body runs, as it makes none itself. The button gets
    // slightly rounded corners here.
    styleCallToAction(*labButtonTitle, 4);
}

RBBannerView::RBBannerView() {
    setBackgroundColor(platform::Color::whiteColor());
    labTitle->setTextColor(hex("#1C1C1E"));
    labBody->setTextColor(hex("#6B6B70"));
    labBody->setNumberOfLines(2);
    labAdvertiserName->setTextColor(hex("#8E8E93"));
    // A radius of 15 is half the button's height of 30, which gives fully round ends.
    styleCallToAction(*labButtonTitle, 15);
}

// ---- Small card ----

RBAdmobNativeInstallSmallCard::RBAdmobNativeInstallSmallCard() {
    makeSlots();
    labButtonTitle->setFont(platform::Font::boldSystemFontOfSize(12));
    labButtonTitle->setTextColor(platform::Color::whiteColor());
    labButtonTitle->setBackgroundColor(hex("#00C3D9"));
    labAdvertiserName->setTextColor(platform::Color::lightGrayColor());
    setRect(*iconImgView, 10, 10, 50, 50);
    // The title's y of 8 and the button's y and size are not placeholders: the layout reads them
    // back as its starting point.
    setRect(*labTitle, 70, 8, 0, 20);
    setRect(*labButtonTitle, 0, 20, 72, 30);
    const auto badge = adIcon->image() ? adIcon->image()->size() : platform::Size{20, 20};
    setRect(*adIcon, 0, 0, badge.width * 0.7, badge.height * 0.7);
}

void RBAdmobNativeInstallSmallCard::awakeFromNib() {
    labAdvertiserName->setText("");
    // The width set here is the one the layout keeps: a screen 375 wide gives a card of 361.
    setRect(*this, 0, 0, screenWidth() - 14, kHeight);
    setBackgroundColor(platform::Color::white(0, 0.8));
    labTitle->setTextColor(platform::Color::whiteColor());
    labBody->setTextColor(platform::Color::whiteColor());
    styleCallToAction(*labButtonTitle, 2);
    roundIcon(*iconImgView);
    // With no resizing mask the card keeps its computed frame when its superview changes size.
    setAutoresizingMask(0);
}

platform::ViewPtr RBAdmobNativeInstallSmallCard::retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
    WVNativeBaseView::retrieveAdViewWithAdapter(adapter);
    const auto properties = adapter.properties();
    labTitle->setFont(platform::Font::systemFontOfSize(16));
    labBody->setFont(platform::Font::systemFontOfSize(12));
    labBody->setNumberOfLines(2);
    labAdvertiserName->setFont(platform::Font::systemFontOfSize(10));
    const double width = frame().width();
    setRect(*this, frame().origin.x, frame().origin.y, width, kHeight);

    auto& cta = *labButtonTitle;
    // Only x changes: a button 72 wide on a card 361 wide starts at 361 - 8 - 72 = 281.
    setRect(cta, width - 8 - cta.frame().width(), cta.frame().origin.y, cta.frame().width(), cta.frame().height());
    const bool icon = hasIcon(properties);
    iconImgView->setHidden(!icon);
    if (icon) {
        if (auto url = textAsset(properties, "iconimage")) fillImage(iconImgView, platform::Value(*url));
    }
    const double textX = icon ? iconImgView->frame().maxX() + 10 : 10;
    // The 25 taken off leave room for the badge and its gaps. With the button at 281 and text from
    // 70, the title gets at most 186 and ends at 256; the badge starts at 260 and, when 14 wide,
    // ends at 274.
    const double titleWidth = std::min(fitted(*labTitle, kUnbounded, 20).width, cta.frame().minX() - textX - 17 - 8);
    setRect(*labTitle, textX, labTitle->frame().origin.y, std::max(0.0, titleWidth), 20);

    const double available = std::max(0.0, cta.frame().minX() - textX - 8);
    const bool advertiser = nonEmpty(labAdvertiserName);
    // An advertiser line needs room below, so the body is then held to 20 high instead of 34.
    const double limit = advertiser ? 20 : 34;
    auto body = fitted(*labBody, available, limit);
    body.height = std::min(body.height, limit);
    setRect(*labBody, textX, labTitle->frame().maxY(), std::min(body.width, available), body.height);

    if (advertiser) {
        const auto size = fitted(*labAdvertiserName, kUnbounded, 20);
        setRect(*labAdvertiserName, textX, labBody->frame().maxY() + 4, std::min(size.width, available), size.height);
        const double top = labTitle->frame().minY();
        // Centres the stacked texts as one block, whose height is the advertiser's bottom less the
        // title's top. A title from 8 to 28, a body of 15, a gap of 4 and an advertiser of 12 end
        // at 59, so the block is 51 high and the title moves to (kHeight - 51) / 2. The body and
        // advertiser are then stacked again below it.
        setY(*labTitle, (top - labAdvertiserName->frame().maxY() + kHeight) / 2);
        setY(*labBody, labTitle->frame().maxY());
        setY(*labAdvertiserName, labBody->frame().maxY() + 4);
        setY(cta, 14);
    } else if (body.height < 20) {
        // Without an advertiser, a short body would leave the texts too high, so title and body
        // are centred together: a body of 15 puts the title at (kHeight - 35) / 2. A body of 20 or
        // more keeps the title where it was.
        setY(*labTitle, (kHeight - (body.height + 20)) / 2);
        setY(*labBody, labTitle->frame().maxY());
    }
    auto badge = adIcon->frame();
    badge.origin.x = labTitle->frame().maxX() + 4;
    adIcon->setFrame(badge);
    centreOn(*adIcon, *labTitle);
    // Replaces the radius of 2 from awakeFromNib with half the height, 15 for a button 30 high,
    // for round ends.
    cta.layer().setCornerRadius(cta.frame().height() / 2);
    return std::static_pointer_cast<platform::View>(shared_from_this());
}

// ---- Large card ----

RBAdmobNativeInstallLargeCard::RBAdmobNativeInstallLargeCard() {
    makeSlots();
    bigImgView = std::make_shared<platform::ImageView>();
    bigImgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Inserted at the back, so the slots made before it, such as the badge, stay visible above the
    // picture.
    insertSubviewAt(bigImgView, 0);
    labButtonTitle->setTextColor(platform::Color::whiteColor());
    labButtonTitle->setBackgroundColor(hex("#354AD8"));
    labAdvertiserName->setTextColor(platform::Color::lightGrayColor());
    labBody->setNumberOfLines(2);
    const auto badge = adIcon->image() ? adIcon->image()->size() : platform::Size{20, 20};
    setRect(*adIcon, 4, 0, badge.width * 0.7, badge.height * 0.7);
    setRect(*privacyImgView, 0, 0, 15, 15);
}

void RBAdmobNativeInstallLargeCard::awakeFromNib() {
    labAdvertiserName->setText("");
    // The height of 300 is provisional; the layout keeps the width and sets the height from its
    // content.
    setRect(*this, 0, 0, screenWidth() - 24, 300);
    setBackgroundColor(platform::Color::white(0, 0.8));
    labTitle->setTextColor(platform::Color::whiteColor());
    labBody->setTextColor(platform::Color::whiteColor());
    // The main image is one of the contentViews that take the ad's taps, so it has to accept
    // touches.
    bigImgView->setUserInteractionEnabled(true);
}

platform::ViewPtr RBAdmobNativeInstallLargeCard::retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
    WVNativeBaseView::retrieveAdViewWithAdapter(adapter);
    const auto properties = adapter.properties();
    labTitle->setFont(mediumFont(14));
    labBody->setFont(platform::Font::systemFontOfSize(11));
    labAdvertiserName->setFont(platform::Font::systemFontOfSize(14));
    labButtonTitle->setFont(platform::Font::boldSystemFontOfSize(12));
    const double width = frame().width();
    // A positive height from the adapter wins; otherwise the picture keeps the ratio 600 to 314,
    // so a card 351 wide gets 351 * 314 / 600, about 183.7.
    bigImageHeight = adapter.mediaViewHeight() > 0 ? adapter.mediaViewHeight() : width * 314 / 600;
    setRect(*bigImgView, 0, 0, width, bigImageHeight);
    // The picture is scaled to fill, so without clipping it would spill over the texts below.
    bigImgView->setClipsToBounds(true);
    styleCallToAction(*labButtonTitle, 17);
    roundIcon(*iconImgView);
    const double mainBottom = bigImgView->frame().maxY();

    const bool icon = hasIcon(properties);
    iconImgView->setHidden(!icon);
    if (icon) {
        setRect(*iconImgView, 16, mainBottom + 16, iconWidthConstraint, iconHeightConstraint);
        const double textWidth = width - 166;
        const double titleWidth = std::min(fitted(*labTitle, kUnbounded, 20).width, textWidth);
        const double titleHeight = labTitle->text().empty() ? 0 : 20;
        const auto body = fitted(*labBody, textWidth, 30);
        const double bodyHeight = std::min(body.height, 30.0);
        const double x = iconImgView->frame().maxX() + 16;
        const double iconY = iconImgView->frame().minY();
        // A body higher than 20 fills the space beside the icon, so the title starts level with
        // the icon's top. A shorter one is centred with its title: 20 and 14 put the title
        // (iconHeightConstraint - 34) / 2 below that top.
        const double titleY = bodyHeight > 20 ? iconY : iconY + (iconHeightConstraint - (titleHeight + bodyHeight)) / 2;
        setRect(*labTitle, x, titleY, std::max(0.0, titleWidth), titleHeight);
        // The y of 0 is a placeholder in both branches; the body is moved under the title once the
        // title is placed.
        setRect(*labBody, x, 0, std::min(body.width, textWidth), bodyHeight);
    } else {
        // The 127 is the left margin of 16, a gap of 16, the button of 79 and its right margin of
        // 16. On a card 351 wide the text gets 224 and ends at 240, and the button starts at 256.
        const double textWidth = width - 127;
        const double titleWidth = std::min(fitted(*labTitle, kUnbounded, 20).width, textWidth);
        setRect(*labTitle, 16, bigImageHeight + 16, std::max(0.0, titleWidth), labTitle->text().empty() ? 0 : 20);
        setRect(*labBody, 16, 0, textWidth, std::min(fitted(*labBody, textWidth, 30).height, 30.0));
    }
    setY(*labBody, labTitle->frame().maxY());
    setY(*adIcon, mainBottom + 2);
    setRect(*labButtonTitle, width - 16 - 79, mainBottom + 18, 79, 34);

    double bottom = labBody->frame().maxY();
    // The icon may reach lower than a short text, so the card's end is taken from the lower of the
    // two. A hidden icon must not count, because its frame is not updated.
    if (icon) bottom = std::max(bottom, iconImgView->frame().maxY());
    const bool privacy = adapter.privacyInformationIconView() != nullptr;
    privacyImgView->setHidden(!privacy);
    labAdvertiserName->setHidden(false);
    if (privacy) {
        const double advertiserWidth = std::min(fitted(*labAdvertiserName, kUnbounded, 17).width, width - 96);
        setRect(*labAdvertiserName, 8, bottom + 5, advertiserWidth, 17);
        setRect(*privacyImgView, width - 23, bottom + 6, 15, 15);
    }
    // The privacy row ends 22 below the content, so 27 leaves a margin of 5; without the row 12 is
    // enough. Content ending at 250 gives a card 277 or 262 high.
    setRect(*this, frame().origin.x, frame().origin.y, width, bottom + (privacy ? 27 : 12));
    return std::static_pointer_cast<platform::View>(shared_from_this());
}

// ---- Gift card ----

RBGiftAdCard::RBGiftAdCard() {
    makeSlots();
    bigSupView = std::make_shared<platform::View>();
    bigImgView = std::make_shared<platform::ImageView>();
    bigImgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // The picture lies in a container of its own, and the container goes to the back, so the badge
    // at 6, 6 shows on top of the picture.
    bigSupView->addSubview(bigImgView);
    insertSubviewAt(bigSupView, 0);
    labTitle->setTextColor(hex("#1C1C1E"));
    labBody->setTextColor(hex("#6B6B70"));
    labBody->setNumberOfLines(2);
    labAdvertiserName->setTextColor(hex("#8E8E93"));
    labButtonTitle->setTextColor(platform::Color::whiteColor());
    const auto badge = adIcon->image() ? adIcon->image()->size() : platform::Size{20, 20};
    setRect(*adIcon, 6, 6, badge.width * 0.7, badge.height * 0.7);
    setRect(*privacyImgView, 0, 0, 15, 15);
}

void RBGiftAdCard::awakeFromNib() {
    labAdvertiserName->setText("");
    setBackgroundColor(platform::Color::whiteColor());
    setRect(*this, 0, 0, screenWidth() - 16, 300);
}

void RBGiftAdCard::layoutSubviews() {
    WVNativeBaseView::layoutSubviews();
    auto& l = layer();
    l.setShadowColor(platform::Color::lightGrayColor());
    l.setShadowOpacity(0.6);
    l.setShadowOffset({0, 1});
    l.setCornerRadius(13);
    // The shadow's path is fixed and does not follow the card by itself, so each layout pass
    // rebuilds it with the current height. Its width is the one retrieveAdViewWithAdapter gives
    // the card; a change to one needs the same change in the other.
    l.setShadowPath(platform::Path::rect({{0, 0}, {screenWidth() - 16, bounds().height()}}));
    setClipsToBounds(true);
}

platform::ViewPtr RBGiftAdCard::retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
    WVNativeBaseView::retrieveAdViewWithAdapter(adapter);
    const auto properties = adapter.properties();
    const double a = screenWidth() - 16;
    // When the screen's longer side is under 568 the picture is held to 159 and the adapter's
    // height is ignored. Otherwise the ratio 600 to 314 gives about 187.9 for a width of 359,
    // unless the adapter has a positive height.
    if (screenLongerSide() < 568) {
        bigImageHeight = 159;
    } else {
        bigImageHeight = a / 600 * 314;
        if (adapter.mediaViewHeight() > 0) bigImageHeight = adapter.mediaViewHeight();
    }
    viewHeight = bigImageHeight;
    setRect(*bigSupView, 0, 0, a, viewHeight);
    setRect(*bigImgView, 0, 0, a, bigImageHeight);
    bigImgView->setClipsToBounds(true);
    labTitle->setFont(mediumFont(15));
    labButtonTitle->setFont(mediumFont(16));
    labBody->setFont(platform::Font::systemFontOfSize(14));
    labAdvertiserName->setFont(platform::Font::systemFontOfSize(14));
    roundIcon(*iconImgView);
    const double supBottom = bigSupView->frame().maxY();

    const bool icon = hasIcon(properties);
    iconImgView->setHidden(!icon);
    // With an icon, text starts at 83: a margin of 14, the icon's 55 and a gap of 14. On a card
    // 359 wide this leaves 359 - 14 - 83 = 262 for the text, or 331 without an icon.
    titleLeadingConstraint = icon ? 83 : 14;
    iconWidthConstraint = icon ? 55 : 0;
    iconHeightConstraint = 55;
    setRect(*iconImgView, 14, supBottom + 16, iconWidthConstraint, iconHeightConstraint);
    const double textWidth = icon ? a - 14 - 83 : a - 28;
    const double h = labBody->text().empty() ? 0 : fitted(*labBody, textWidth, 35).height;
    const bool title = !labTitle->text().empty();
    const double titleHeight = title ? fitted(*labTitle, textWidth, 40).height : 0;

    titleFrameY = supBottom + 16;
    // A body of one line is centred with its title beside the 55 high icon. A title of 18, a gap
    // of 3 and a body of 17 make 38, so the title moves down by (55 - 38) / 2 = 8.5 from the
    // icon's top.
    if (title && icon && h > 0 && h < 20)
        titleFrameY = supBottom + (55 - ((titleHeight > 0 ? titleHeight + 3 : 0) + h)) / 2 + 16;
    setRect(*labTitle, titleLeadingConstraint, titleFrameY, textWidth, titleHeight);
    // Without a title the body alone is centred on the same 55: a height of 17 puts it 19 + 16 =
    // 35 below the picture.
    bodyFrameY = title ? labTitle->frame().maxY() + 3 : supBottom + (55 - h) / 2 + 16;
    setRect(*labBody, titleLeadingConstraint, bodyFrameY, textWidth, std::min(h, 35.0));

    const double bodyBottom = labBody->frame().maxY();
    const double iconBottom = iconImgView->frame().maxY();
    // Beside an icon a body under 20 high is centred on it, so the icon's bottom decides. With the
    // picture ending at 188, the icon ends at 259 and the button starts at 270. A higher body may
    // pass the icon, so the lower end counts: a body ending at 277 puts the button at 288.
    littleBtnY = (h > 0 && h < 20) ? (icon ? iconBottom : bodyBottom) + 11 : std::max(bodyBottom, icon ? iconBottom : 0.0) + 11;
    setRect(*labButtonTitle, 14, littleBtnY, a - 28, 48);
    // A radius of 24 is half the height of 48, for round ends; the font keeps its size here, as
    // the button spans nearly the whole card.
    styleCallToAction(*labButtonTitle, 24, false);
    labButtonTitle->setBackgroundColor(hex("#FF9247"));

    const bool privacy = adapter.privacyInformationIconView() != nullptr;
    privacyImgView->setHidden(!privacy);
    labAdvertiserName->setHidden(!privacy);
    const double ctaBottom = labButtonTitle->frame().maxY();
    if (privacy) {
        setRect(*labAdvertiserName, 14, ctaBottom + 6, std::min(fitted(*labAdvertiserName, kUnbounded, 17).width, a - 60), 17);
        setRect(*privacyImgView, a - 29, ctaBottom + 8, 15, 15);
    }
    // The privacy row ends 23 below the button, so 29 leaves a margin of 6. A button from 270 to
    // 318 gives a card 347 high with the row and 330 without it.
    setRect(*this, frame().origin.x, frame().origin.y, a, ctaBottom + (privacy ? 29 : 12));
    return std::static_pointer_cast<platform::View>(shared_from_this());
}
