/*
 * Lays out a card's header and fills it from an exercise: fold arrow, picture or initials, name
 * over a count line with an optional check, and a menu button. The views and their constraints are
 * made once; configWithExercise then refreshes the cheap parts on each call and the picture and
 * name only when the exercise id changes. Taps are reported through tell() and leave the header as
 * it is. The arrow follows the exercise's isOpening, so a fold shows here only after the header is
 * configured again.
 */
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

std::shared_ptr<platform::Button> plainButton() { return std::make_shared<platform::Button>(); }

// Leading and trailing constraints mirror by themselves, but Left and Right are fixed sides, so
// the side is chosen here by reading direction.
platform::TextAlignment readingAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

}  // namespace

VeskWorkoutActionCardHeaderView::VeskWorkoutActionCardHeaderView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskWorkoutActionCardHeaderView::setContentUI() {
    auto black = platform::Color::blackColor();
    auto* self = static_cast<platform::LayoutItem*>(this);

    showButton_ = plainButton();
    showButton_->setImage(imageNamed("icon_general_arrowr_b"), platform::kControlStateNormal);
    // Selected stands for an open card: configWithExercise sets it from isOpening, and showAction
    // reads it back.
    showButton_->setImage(imageNamed("icon_general_arrowr_a"), platform::kControlStateSelected);
    showButton_->setAlpha(0.5);
    // Leaves 22 points for the arrow inside the 38-point button, so the touch area is larger than
    // the picture.
    showButton_->setContentEdgeInsets(platform::EdgeInsets::all(8));
    showButton_->setAccessibilityIdentifier("exerciseCard.fold");
    addSubview(showButton_);
    showButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(8);
        make.centerY().equalTo(self);
        make.width().height().equalTo(38);
    });

    iconImageButton_ = plainButton();
    VeskAppearance::setCornerRadius(*iconImageButton_, 10);
    iconImageButton_->setClipsToBounds(true);
    iconImageButton_->setAccessibilityIdentifier("exerciseCard.picture");
    addSubview(iconImageButton_);
    iconImageButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(showButton_->mas_trailing());
        make.centerY().equalTo(showButton_.get());
        make.width().height().equalTo(66);
    });

    // Covers the same square as the picture button. configWithExercise hides one of the two, so
    // the visible one takes the tap.
    abbreviatedBtn_ = plainButton();
    abbreviatedBtn_->setTitleColor(black, platform::kControlStateNormal);
    abbreviatedBtn_->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 22));
    abbreviatedBtn_->setAccessibilityIdentifier("exerciseCard.initials");
    addSubview(abbreviatedBtn_);

    coverView_ = std::make_shared<platform::View>();
    coverView_->setBackgroundColor(black.withAlphaComponent(0.03));
    VeskAppearance::setCornerRadius(*coverView_, 10);
    // The tint lies above the picture and the initials because it is added after them; with
    // interaction off, taps still reach the button beneath.
    coverView_->setUserInteractionEnabled(false);
    addSubview(coverView_);
    for (const auto& square : {platform::ViewPtr(abbreviatedBtn_), platform::ViewPtr(coverView_)})
        square->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(iconImageButton_.get()); });

    askImageView_ = plainButton();
    askImageView_->setImage(imageNamed("icon_general_help"), platform::kControlStateNormal);
    askImageView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setBorderWidth(*askImageView_, 2);
    VeskAppearance::setBorderColor(*askImageView_, platform::Color::whiteColor());
    // Half of the 19-point side, which makes the badge a circle.
    VeskAppearance::setCornerRadius(*askImageView_, 9.5);
    askImageView_->setContentEdgeInsets(platform::EdgeInsets::all(2));
    // The badge is only a mark: a tap on it falls through to the picture, which opens the
    // explanation.
    askImageView_->setUserInteractionEnabled(false);
    addSubview(askImageView_);
    askImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().trailing().equalTo(iconImageButton_.get());
        make.width().height().equalTo(19);
    });

    moreButton_ = plainButton();
    // May be null, in which case the steps below are skipped and the button simply has no image.
    auto more = imageNamed("icon_general_more");
    // Turned a quarter, at the picture's own scale.
    if (more)
        more =
            more->rotatedByDegrees(90)->withOrientation(platform::ImageOrientation::Up, more->scale())->tinted(black);
    moreButton_->setImage(more, platform::kControlStateNormal);
    moreButton_->setContentEdgeInsets(platform::EdgeInsets::all(10));
    moreButton_->setAccessibilityIdentifier("exerciseCard.more");
    addSubview(moreButton_);
    moreButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-6);
        make.centerY().equalTo(showButton_.get());
        make.width().height().equalTo(36);
    });

    // A button rather than a plain view, so that a tap on the name or count folds the card just as
    // the arrow does. The labels inside have interaction off for that reason.
    containerView_ = plainButton();
    containerView_->setAccessibilityIdentifier("exerciseCard.nameArea");
    addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The column starts 127 points in (8 + 38 + 66 + 15) and ends 47 before the trailing edge
        // (6 + 36 + 5).
        make.leading().equalTo(iconImageButton_->mas_trailing()).offset(15);
        make.centerY().equalTo(showButton_.get());
        make.trailing().equalTo(moreButton_->mas_leading()).offset(-5);
    });
    auto* container = containerView_.get();

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
    titleLabel_->setTextColor(black);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextAlignment(readingAlignment());
    titleLabel_->setUserInteractionEnabled(false);
    containerView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints(
        [&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(container); });

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16));
    countLabel_->setTextColor(black);
    countLabel_->setAdjustsFontSizeToFitWidth(true);
    countLabel_->setTextAlignment(readingAlignment());
    countLabel_->setUserInteractionEnabled(false);
    countLabel_->setAccessibilityIdentifier("exerciseCard.count");
    containerView_->addSubview(countLabel_);
    // No leading edge is set here: it comes from the check's trailing edge in anchorSign. Top and
    // bottom close the chain that gives the name area its height, so it stays centred on the arrow
    // with one or two lines of name.
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(4);
        make.bottom().trailing().equalTo(container);
    });

    auto check = imageNamed("icon_plan_check");
    // A missing image gives an empty view; its size comes from the constraints, so the layout does
    // not depend on it.
    signImageView_ =
        std::make_shared<platform::ImageView>(check ? check->tinted(colorWithHexString("#388E3C")) : nullptr);
    signImageView_->setAccessibilityIdentifier("exerciseCard.check");
    containerView_->addSubview(signImageView_);
    // Needed before any exercise is set, as the count label has no horizontal start without it.
    // Both labels must already be in the container.
    anchorSign(false);

    supersetLinkButton_ = plainButton();
    supersetLinkButton_->setImage(imageNamed("link_alt"), platform::kControlStateNormal);
    supersetLinkButton_->setHidden(true);
    // Added to the header and not to the picture button, which clips its content and would cut off
    // the part that sticks out.
    addSubview(supersetLinkButton_);
    supersetLinkButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Half of the 24-point side is 12, so the button's centre lies on the picture's top
        // leading corner.
        make.top().equalTo(iconImageButton_->mas_top()).offset(-12);
        make.leading().equalTo(iconImageButton_->mas_leading()).offset(-12);
        make.width().height().equalTo(24);
    });

    // The buttons are the header's own subviews: their actions cannot outlive it.
    showButton_->addTarget([this](platform::Control&, const platform::Event*) { showAction(); },
                           platform::kControlEventTouchUpInside);
    containerView_->addTarget([this](platform::Control&, const platform::Event*) { showAction(); },
                              platform::kControlEventTouchUpInside);
    // Whichever of the two is visible leads to the same action.
    for (const auto& picture : {iconImageButton_, abbreviatedBtn_})
        picture->addTarget([this](platform::Control&, const platform::Event*) { explainAction(); },
                           platform::kControlEventTouchUpInside);
    moreButton_->addTarget([this](platform::Control&, const platform::Event*) { moreAction(); },
                           platform::kControlEventTouchUpInside);
    supersetLinkButton_->addTarget([this](platform::Control&, const platform::Event*) { supersetLinkTap(); },
                                   platform::kControlEventTouchUpInside);
}

// Places the check between the name's leading edge and the count. Shown, it takes 15 points and a
// gap of 5, so the count starts 20 points in; otherwise both are 0 and the count lines up with the
// name. The constraints are remade because adding a second set on each call would conflict with
// the first.
void VeskWorkoutActionCardHeaderView::anchorSign(bool shown) {
    checkShown_ = shown;
    auto* container = containerView_.get();
    signImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_leading());
        make.trailing().equalTo(countLabel_->mas_leading()).offset(shown ? -5 : 0);
        make.centerY().equalTo(countLabel_.get());
        make.width().height().equalTo(shown ? 15 : 0);
    });
    (void)container;
}

// Type 0 shows progress, any other type just the number of sets. A null exercise is stored, but
// the views keep what they showed before.
void VeskWorkoutActionCardHeaderView::configWithExercise(const std::shared_ptr<VeskActionModel>& exercise,
                                                         int64_t type) {
    exercise_ = exercise;
    if (!exercise) return;
    showButton_->setSelected(exercise->isOpening);

    // The picture and the name are read once per exercise shown: a tick or a typed value reconfigures the
    // header, and the thumbnail is a file read and decoded.
    if (!shownActionId_ || *shownActionId_ != exercise->actionId) {
        // Noted before the lookups, so an id for which nothing is found is not looked up again on
        // the next call. Going from 12 to 12 skips this block; from 12 to 15 runs it.
        shownActionId_ = exercise->actionId;
        auto entry = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(exercise->actionId));
        platform::Image::Ptr picture = VeskExerciseImage::getExerciseThumbImageWithActionId(exercise->actionId);
        if (picture && RBInternationalHandler::isNeedRTL())
            picture = picture->imageFlippedForRightToLeftLayoutDirection();
        // The second choice, tried only when there is no thumbnail and the entry exists. It comes
        // after the mirroring step, so a custom picture is shown unflipped.
        if (!picture && entry) picture = VeskDataManager::getCustomExerciseHeaderImageWithActionID(entry->ID);
        iconImageButton_->setImage(picture, platform::kControlStateNormal);
        // This line and the next use opposite conditions, so exactly one of picture and initials
        // is visible.
        iconImageButton_->setHidden(!picture);
        abbreviatedBtn_->setHidden(picture != nullptr);
        // Without an entry the name is empty, and so is the label.
        std::string name = entry ? entry->name() : "";
        // With a picture the initials are left alone: the button is hidden, so an older title on
        // it is not seen.
        if (!picture)
            abbreviatedBtn_->setTitle(platform::text::uppercase(abbreviatedName(name)), platform::kControlStateNormal);
        titleLabel_->setText(name);
    }

    // Signed, to match the finished count it is compared with and the %ld in the format below.
    int64_t sets = static_cast<int64_t>(exercise->roundList.size());
    int64_t done = exercise->finishedSetCount();
    std::string count;
    if (type == 0) {
        // With 3 of 4 sets finished, "3/4" is put into the localized text.
        count = platform::formatRuntime(localizedText("x_done"), {platform::format("%ld/%ld", {done, sets})});
    } else {
        // The plural text starts at 2; both 0 and 1 use the singular one.
        count = platform::formatRuntime(localizedText(sets > 1 ? "xx_sets" : "xx_set"), {std::to_string(sets)});
    }
    if (exercise->inSuperset) count += platform::format(" · %@", {localizedText("superset_gpt")});
    countLabel_->setText(count);
    // In type 0, 3 of 4 hides the check and 4 of 4 shows it. An exercise without sets also meets
    // the condition, since 0 >= 0.
    anchorSign(type == 0 && done >= sets);
    setNeedsLayout();
}

// Reports the wanted state, the opposite of the current one: a closed card gives true. The
// button's own selection is not touched here.
void VeskWorkoutActionCardHeaderView::showAction() {
    bool open = !showButton_->isSelected();
    tell([open](VeskWorkoutActionCardHeaderViewDelegate& d) { d.showWithSwitch(open); });
}

void VeskWorkoutActionCardHeaderView::explainAction() {
    // Ends a running edit before the delegate acts, so the field's closing events come first.
    // Folding has no such step here; the table cell ends the edit itself when a card closes.
    platform::KeyboardManager::sharedManager().resignFirstResponder();
    tell([](VeskWorkoutActionCardHeaderViewDelegate& d) { d.showExplain(); });
}

void VeskWorkoutActionCardHeaderView::moreAction() {
    // Same order as in explainAction: the edit is over by the time the menu is asked for.
    platform::KeyboardManager::sharedManager().resignFirstResponder();
    tell([](VeskWorkoutActionCardHeaderViewDelegate& d) { d.showMenu(); });
}

// Leaves the keyboard alone, unlike the explanation and menu taps, so a field being edited stays
// active as far as the header is concerned.
void VeskWorkoutActionCardHeaderView::supersetLinkTap() {
    tell([](VeskWorkoutActionCardHeaderViewDelegate& d) { d.supersetLinkClicked(); });
}
