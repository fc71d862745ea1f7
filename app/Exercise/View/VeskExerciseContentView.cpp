/*
 * Lays out and fills the content of an exercise row: a square with a picture or initials, and
 * beside it the name over the body parts. The constructor builds all views, and configWithModel
 * can then be called again and again, since it sets text, images and visibility afresh each time.
 * Search words go through attributedText to highlightRanges, which picks the stretches to colour.
 * The picture is looked up in two places before the initials take over.
 */
#include "app/Exercise/View/VeskExerciseContentView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kHighlightColor = "#354AD8";

// Asked only while the labels are being built, so a view that already exists keeps its alignment
// if the direction changes.
platform::TextAlignment naturalAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

// Starts from the label's font and colour and lays the highlight on top. The highlight sets a
// colour only, so matched letters keep the font. Empty text gives no string at all, which clears
// the label.
std::optional<platform::AttributedString> attributedText(const std::string& text, const std::string& keywords,
                                                         const platform::Label& label) {
    if (text.empty()) return std::nullopt;
    platform::TextAttributes base;
    base.font = label.font();
    base.foregroundColor = label.textColor();
    platform::AttributedString attributed(text, base);
    if (keywords.empty()) return attributed;
    platform::TextAttributes highlight;
    highlight.foregroundColor = colorWithHexString(kHighlightColor);
    for (const auto& range : VeskExerciseContentView::highlightRanges(text, keywords)) {
        attributed.addAttributes(highlight, range);
    }
    return attributed;
}

}  // namespace

VeskExerciseContentView::VeskExerciseContentView() { setContentUI(); }

// Prefers one unbroken match and returns only its first occurrence: "press" in "Bench Press" gives
// location 6, length 5, and "leg" in "Leg Press to Leg Curl" marks just the first word. Keywords
// that do not occur as one piece, such as "bpr" in "Bench Press", go to inOrderMatches.
std::vector<platform::Range> VeskExerciseContentView::highlightRanges(const std::string& text,
                                                                     const std::string& keywords) {
    if (keywords.empty() || text.empty()) return {};
    if (platform::text::contains(platform::text::lowercase(text), platform::text::lowercase(keywords))) {
        // Searches the original text again instead of using a position from the lower-cased one,
        // because changing case can change a string's length and the range has to fit the text on
        // screen. If this search finds nothing, the in-order matching below still gets its turn.
        auto found = platform::text::find(text, keywords, {.caseInsensitive = true});
        if (found.location != platform::kNotFound) return {found};
    }
    return platform::graphemes::inOrderMatches(text, keywords);
}

void VeskExerciseContentView::setContentUI() {
    // The view takes no touches itself, so they go to whatever lies behind it, such as the row
    // that holds it.
    setUserInteractionEnabled(false);
    setAccessibilityIdentifier("exerciseRow.content");
    auto* self = static_cast<platform::LayoutItem*>(this);

    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    iconImageView_->setAccessibilityIdentifier("exerciseRow.picture");
    VeskAppearance::setCornerRadius(*iconImageView_, 10);

    abbreviatedNameLabel_ = std::make_shared<platform::Label>();
    abbreviatedNameLabel_->setTextColor(platform::Color::blackColor());
    abbreviatedNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    abbreviatedNameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 22));
    abbreviatedNameLabel_->setAccessibilityIdentifier("exerciseRow.initials");

    coverView_ = std::make_shared<platform::View>();
    coverView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.03));
    VeskAppearance::setCornerRadius(*coverView_, 10);

    containerView_ = std::make_shared<platform::View>();
    // The cover is added after the picture and the initials so that its faint tint lies over
    // whichever of them is showing.
    addSubview(iconImageView_);
    addSubview(abbreviatedNameLabel_);
    addSubview(coverView_);
    addSubview(containerView_);

    // All three get the same frame, so swapping picture and initials moves nothing else in the
    // row.
    for (const platform::ViewPtr& square : {platform::ViewPtr(iconImageView_), platform::ViewPtr(abbreviatedNameLabel_),
                                            platform::ViewPtr(coverView_)}) {
        square->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(self);
            make.centerY().equalTo(self);
            make.width().height().equalTo(kPictureSide);
        });
    }
    // Tied to the top and bottom, so the text sets the height of the row: a name of 23 points and
    // body parts of 18 ask for 9 + 23 + 5 + 18 + 9 = 64.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(9);
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(16);
        make.bottom().equalTo(self).offset(-9);
        make.trailing().equalTo(self);
    });

    hotImageView_ = std::make_shared<platform::ImageView>();
    hotImageView_->setImage(imageNamed("icon_general_hot"));
    hotImageView_->setAccessibilityIdentifier("exerciseRow.hot");

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setTextAlignment(naturalAlignment());
    nameLabel_->setAccessibilityIdentifier("exerciseRow.name");

    typeLabel_ = std::make_shared<platform::Label>();
    typeLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    typeLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.7));
    typeLabel_->setNumberOfLines(0);
    typeLabel_->setTextAlignment(naturalAlignment());
    typeLabel_->setAccessibilityIdentifier("exerciseRow.bodyParts");

    containerView_->addSubview(hotImageView_);
    containerView_->addSubview(nameLabel_);
    containerView_->addSubview(typeLabel_);
    auto* column = static_cast<platform::LayoutItem*>(containerView_.get());
    // Has to come after the three views have been added, because its constraints refer to both the
    // column and the name label.
    setHotShown(false);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(column);
        // The name begins where the hot icon ends, while the body parts below begin at the
        // column's edge and so run under the icon.
        make.leading().equalTo(hotImageView_->mas_trailing());
        make.trailing().equalTo(column);
    });
    typeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(5);
        make.leading().trailing().bottom().equalTo(column);
    });
}

// A hidden view still takes up its place in the layout, so the icon is also shrunk to 0, which
// lets the name move to the leading edge. The constraints are remade rather than added to, since
// two different fixed sizes would conflict.
void VeskExerciseContentView::setHotShown(bool shown) {
    double side = shown ? kHotSide : 0;
    auto* column = static_cast<platform::LayoutItem*>(containerView_.get());
    hotImageView_->setHidden(!shown);
    hotImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(column);
        make.centerY().equalTo(nameLabel_);
        make.width().height().equalTo(side);
    });
}

void VeskExerciseContentView::configWithModel(const VeskExerciseListModel& model, const std::string& keywords,
                                              bool isRecent) {
    std::string name = model.name();
    nameLabel_->setAttributedText(attributedText(name, keywords, *nameLabel_));
    typeLabel_->setAttributedText(attributedText(model.bodyParts(), keywords, *typeLabel_));
    // The hot icon appears only among search results: without keywords, or in the recent list,
    // even a hot exercise goes without it.
    setHotShown(model.isHot() && !keywords.empty() && !isRecent);

    // A model without an action uses id 0 for both picture lookups.
    int64_t actionId = model.action() ? model.action()->ID : 0;
    platform::Image::Ptr picture = VeskExerciseImage::getExerciseThumbImageWithActionId(actionId);
    if (picture) {
        // Only the thumbnail from the first lookup is mirrored; a custom exercise's own picture is
        // shown as it is.
        if (RBInternationalHandler::isNeedRTL()) picture = picture->imageFlippedForRightToLeftLayoutDirection();
    } else {
        picture = VeskDataManager::getCustomExerciseHeaderImageWithActionID(actionId);
    }
    // Set even when null, so that a reused view drops the picture of the exercise before it. The
    // two hidden flags are opposites, so either the picture or the initials are visible, never
    // both.
    iconImageView_->setImage(picture);
    iconImageView_->setHidden(!picture);
    abbreviatedNameLabel_->setHidden(picture != nullptr);
    // The initials come from the plain name, not the highlighted text, and are emptied when there
    // is a picture so that no old letters remain in the hidden label.
    abbreviatedNameLabel_->setText(picture ? std::string() : platform::text::uppercase(abbreviatedName(name)));
}
