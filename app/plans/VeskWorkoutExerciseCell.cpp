/*
 * Lays out and fills the card that shows one plan exercise. setContentUI creates the views and
 * constraints and has to run before configWithExercise is given an entry, because that method
 * dereferences the views. configWithExercise then picks the background and line images by the
 * entry's place in a superset, chooses between picture and initials, and writes the line built by
 * summaryText. That function is static and reads only its arguments, the localized texts and the
 * formatting helpers. Text direction is read on each configuration, so it affects alignment,
 * picture orientation and summary order together.
 */
#include "app/plans/VeskWorkoutExerciseCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLabelHelpers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Tool/VeskTextClasses.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TableView.h"

using platform::ConstraintMaker;

namespace {

// Width and height of the picture. The cover and the initials are pinned to the picture's edges,
// so they follow this value.
constexpr double kPictureSide = 60;

// The plural text is used only above 1, so both 0 and 1 take the singular one: counted("xx_sets",
// "xx_set", 3) formats "xx_sets" with "3", while a count of 0 formats "xx_set" with "0".
std::string counted(const char* many, const char* one, int64_t count) {
    return platform::formatRuntime(localizedText(count > 1 ? many : one), {std::to_string(count)});
}

}  // namespace

// ---- The summary

std::string VeskWorkoutExerciseCell::summaryText(const VeskActionModel& exercise, bool isTimesCount,
                                                 bool rightToLeft) {
    // The first round stands for all of them, and the isAll... tests below confirm that before it
    // is shown. Four rounds of 12 give n = 4 and r = 12, hence the sets text for 4 paired with the
    // reps text for 12. An empty list gives r = 0, which rules out both pairs and leaves the sets
    // text alone.
    const auto n = static_cast<int64_t>(exercise.roundList.size());
    const int64_t r = exercise.roundList.empty() ? 0 : exercise.roundList.front()->reps;
    const std::string sets = counted("xx_sets", "xx_set", n);
    const std::string superset = localizedText("superset_gpt");

    // Stays empty when the first value is 0 or the rounds differ, for example 12 and 10
    // repetitions; the text then falls back to the number of sets.
    std::optional<std::string> paired;  // the first two cases: both sides of the ×
    if (r != 0 && isTimesCount && exercise.isAllTimeSame()) {
        const std::string time = VeskDate::minStringWithSecond(r);
        // Here the whole pair is wrapped as one left-to-right run, whereas the repetitions case
        // wraps each side separately.
        paired = rightToLeft ? getLTRString(platform::format("%@ × %@", {time, sets}))
                             : platform::format("%@ × %@", {sets, time});
    } else if (r != 0 && !isTimesCount && exercise.isAllRepsSame()) {
        const std::string reps = counted("x_reps", "x_rep", r);
        paired = rightToLeft ? platform::format("%@ × %@", {getLTRString(reps), getLTRString(sets)})
                             : platform::format("%@ × %@", {sets, reps});
    }

    std::string text;
    if (!exercise.inSuperset) {
        text = paired.value_or(sets);
    } else if (paired && rightToLeft) {
        // Only a right-to-left pair puts the superset word first in the string. Without a pair,
        // both directions use the branch below.
        text = platform::format("%@ · %@", {getLTRString(superset), *paired});
    } else {
        text = platform::format("%@ · %@", {paired.value_or(sets), superset});
    }
    // Capitalising comes last so that it covers the localized pieces and the superset word alike.
    return platform::text::capitalized(text);
}

// ---- Images

#define VESK_KEPT_IMAGE(member, maker)                                      \
    const platform::Image::Ptr& VeskWorkoutExerciseCell::member() {         \
        if (!member##_) member##_ = VeskSupersetImages::maker();            \
        return member##_;                                                   \
    }
// Each expansion defines one getter that fills its member on the first call. The images are kept
// per cell, not shared between cells, and a null result would be requested again on the next call.
VESK_KEPT_IMAGE(headBgImage, supersetBodyHeadImage)
VESK_KEPT_IMAGE(bodyBgImage, supersetBodyImage)
VESK_KEPT_IMAGE(footBgImage, supersetBodyFootImage)
VESK_KEPT_IMAGE(cornerBodyBgImage, supersetCornerBodyImage)
VESK_KEPT_IMAGE(headLineImage, supersetLineHeadImage)
VESK_KEPT_IMAGE(bodyLineImage, supersetLineBodyImage)
VESK_KEPT_IMAGE(footLineImage, supersetLineFootImage)
#undef VESK_KEPT_IMAGE

double VeskWorkoutExerciseCell::heightForCell() { return platform::TableView::kAutomaticDimension; }

// ---- Views

void VeskWorkoutExerciseCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());

    // The card fills the content view without a margin, so the backgrounds of neighbouring
    // superset rows can meet. All the other views sit inside it, directly or through
    // containerView_.
    bgView_ = std::make_shared<platform::ImageView>();
    bgView_->setUserInteractionEnabled(true);
    bgView_->setAccessibilityIdentifier("exercise.card");
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*contentView()); });

    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    iconImageView_->setClipsToBounds(true);
    iconImageView_->layer().setCornerRadius(10);
    iconImageView_->setAccessibilityIdentifier("exercise.card.picture");

    // A faint black layer with the picture's corner radius. configWithExercise never hides it, so
    // it tints a picture and also serves as the square behind the initials.
    coverView_ = std::make_shared<platform::View>();
    coverView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.03));
    coverView_->layer().setCornerRadius(10);

    abbreviatedNameLabel_ = std::make_shared<platform::Label>();
    abbreviatedNameLabel_->setFont(veskFontOf(13, 24));
    abbreviatedNameLabel_->setTextColor(platform::Color::blackColor());
    abbreviatedNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    abbreviatedNameLabel_->setAccessibilityIdentifier("exercise.card.initials");

    signImageView_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalImage(*signImageView_, imageNamed("icon_general_help"));
    signImageView_->setBackgroundColor(platform::Color::whiteColor());
    // Half of the 19-point size set below, which makes the badge a circle.
    signImageView_->layer().setCornerRadius(9.5);
    signImageView_->layer().setBorderWidth(2);
    signImageView_->layer().setBorderColor(platform::Color::whiteColor());
    signImageView_->setContentEdgeInsets(platform::EdgeInsets::all(2));
    // The button only displays its icon here; it takes no taps itself.
    signImageView_->setUserInteractionEnabled(false);

    containerView_ = std::make_shared<platform::View>();

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(12, 18));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setAccessibilityIdentifier("exercise.card.name");

    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(veskFontOf(10, 16));
    contentLabel_->setTextColor(platform::Color::blackColor());
    contentLabel_->setAdjustsFontSizeToFitWidth(true);
    contentLabel_->setAccessibilityIdentifier("exercise.card.summary");

    supersetLineView_ = std::make_shared<platform::ImageView>();
    supersetLineView_->setUserInteractionEnabled(false);

    // The order is the stacking order: cover over picture, initials over cover, badge over those.
    // Adding comes before the constraints below because a constraint between two views needs them
    // to share an ancestor.
    for (const auto& view : std::vector<platform::ViewPtr>{iconImageView_, coverView_, abbreviatedNameLabel_,
                                                           signImageView_, containerView_, supersetLineView_}) {
        bgView_->addSubview(view);
    }
    containerView_->addSubview(nameLabel_);
    containerView_->addSubview(contentLabel_);

    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*bgView_).offset(18);
        make.centerY().equalTo(*bgView_);
        make.size().equalTo(platform::Size{kPictureSide, kPictureSide});
    });
    coverView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*iconImageView_); });
    abbreviatedNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*iconImageView_); });
    signImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().bottom().equalTo(*iconImageView_);
        make.size().equalTo(platform::Size{19, 19});
    });
    // This container sets the row height: 25 above, the name, a gap of 3, the summary, 25 below.
    // The picture is only centred, so it adds nothing to the height. The text starts 18 + 60 + 16
    // = 94 points from the leading edge.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_).offset(25);
        make.bottom().equalTo(*bgView_).offset(-25);
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(16);
        make.trailing().equalTo(*bgView_).offset(-75);
    });
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(*containerView_); });
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(3);
        // Pinning the bottom closes the vertical chain from card top to card bottom; without it
        // the row could not derive its height from the labels.
        make.leading().trailing().bottom().equalTo(*containerView_);
    });
    supersetLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().leading().equalTo(*bgView_);
        make.width().equalTo(8);
    });
}

void VeskWorkoutExerciseCell::configWithExercise(const std::shared_ptr<VeskActionModel>& exercise) {
    // Stored before the null test, so exercise() reports null after a null call, which touches no
    // view.
    exercise_ = exercise;
    if (!exercise) return;

    if (!exercise->inSuperset) {
        bgView_->setImage(cornerBodyBgImage());
        supersetLineView_->setHidden(true);
        supersetLineView_->setImage(nullptr);
    } else {
        supersetLineView_->setHidden(false);
        const bool head = exercise->isSupersetHead;
        // The head flag wins when both flags are set, and a member with neither flag gets the
        // middle shape. The background and the line below use the same choice, so they stay
        // matched.
        const bool foot = !head && exercise->isSupersetFoot;
        bgView_->setImage(head ? headBgImage() : foot ? footBgImage() : bodyBgImage());
        supersetLineView_->setImage(head ? headLineImage() : foot ? footLineImage() : bodyLineImage());
    }

    const bool rtl = RBInternationalHandler::isNeedRTL();
    const platform::TextAlignment side = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    nameLabel_->setTextAlignment(side);
    contentLabel_->setTextAlignment(side);
    // Cleared first so that the previous entry's name is gone whatever the helper writes.
    nameLabel_->setText("");
    showActionNameWithActionId(*nameLabel_, exercise->actionId);

    // The detail may be missing, so each use below tests it first.
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(exercise->actionId));
    // The thumbnail found by action id has priority; the custom header image is tried only when
    // there is none and a detail supplies the ID.
    platform::Image::Ptr picture = VeskExerciseImage::getExerciseThumbImageWithActionId(exercise->actionId);
    if (!picture && detail) picture = VeskDataManager::getCustomExerciseHeaderImageWithActionID(detail->ID);
    if (picture) {
        iconImageView_->setImage(rtl ? picture->withHorizontallyFlippedOrientation() : picture);
        iconImageView_->setHidden(false);
        abbreviatedNameLabel_->setHidden(true);
    } else {
        // The picture and the initials swap visibility in both branches, so exactly one of them
        // shows after any reuse. Without a detail the initials are made from an empty name.
        iconImageView_->setImage(nullptr);
        iconImageView_->setHidden(true);
        abbreviatedNameLabel_->setHidden(false);
        abbreviatedNameLabel_->setText(platform::text::uppercase(abbreviatedName(detail ? detail->name() : "")));
    }

    // An exercise without a detail counts as not timed, so its rounds are summarised as
    // repetitions.
    contentLabel_->setText(summaryText(*exercise, detail && detail->isTimesCount(), rtl));
    contentLabel_->setHidden(false);
}
