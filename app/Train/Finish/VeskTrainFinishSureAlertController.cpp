/*
 * Asks for confirmation in a bottom sheet whose whole content is built once, when the view loads,
 * from the workout given before that. The sheet's height comes from its content, so showing and
 * hiding it only means swapping its vertical constraint in placeSheet. The presentation hooks use
 * this: one puts the sheet below the screen, one brings it up and one sends it back. All three
 * ways out dismiss the controller, and only the finish button passes on a completion that runs the
 * caller's block.
 */
#include "app/Train/Finish/VeskTrainFinishSureAlertController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Used for both the finish button and the highlighted words, so the two stay the same colour.
const char* const kSureAccent = "#354AD8";

// Centres the text, which suits the counts and captions; the title sets its own alignment
// afterwards and the tip takes it from its paragraph style.
std::shared_ptr<platform::Label> makeSureLabel(const platform::FontPtr& font, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(font);
    label->setTextColor(platform::Color::blackColor());
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

// The localized title is upper-cased here, so callers pass the plain text key.
std::shared_ptr<platform::Button> makeSureButton(const char* key, const platform::Color& title,
                                                 const platform::Color& back, const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
    button->setTitleColor(title, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(13, 18));
    button->setBackgroundColor(back);
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

platform::AttributedString VeskTrainFinishSureAlertController::tipText(bool rightToLeft) {
    const std::string highlighted = platform::text::lowercase(localizedText("completed_sets"));
    // The same lower-cased string is put into the sentence and searched for below, so the search
    // matches letter for letter.
    const std::string sentence = platform::formatRuntime(localizedText("finished_confirm_tip"), {highlighted});
    platform::TextAttributes plain;
    plain.font = veskFontOf(10, 16);
    plain.foregroundColor = platform::Color::blackColor();
    plain.paragraphStyle = platform::ParagraphStyle::make();
    plain.paragraphStyle->alignment = rightToLeft ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    platform::AttributedString text(sentence, plain);
    // Attribute ranges count UTF-16 units, not bytes: an accented é before the match is two bytes
    // in UTF-8 but one unit, so a byte offset would shift the highlight.
    const platform::Range at = platform::utf16::rangeOf(sentence, highlighted);
    // A translation whose sentence has no placeholder may not contain the words; the sentence then
    // stays plain.
    if (at.location != platform::kNotFound && !highlighted.empty()) {
        // Starts from a copy, so the highlighted part keeps the paragraph style when its
        // attributes are replaced.
        platform::TextAttributes strong = plain;
        strong.font = veskFontOf(12, 16);
        strong.foregroundColor = colorWithHexString(kSureAccent);
        text.setAttributes(strong, at);
    }
    return text;
}

void VeskTrainFinishSureAlertController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    setContentUI();
}

void VeskTrainFinishSureAlertController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    // The backdrop and both buttons belong to this controller's view, so a strong capture in their
    // handlers would form a cycle and keep the controller alive.
    std::weak_ptr<VeskTrainFinishSureAlertController> weak = platform::weakFrom(this);

    bgView_ = addBackdrop("finishSure.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->layer().setCornerRadius(22);
    contentView_->setAccessibilityIdentifier("finishSure.sheet");
    root->addSubview(contentView_);
    auto* sheet = static_cast<platform::LayoutItem*>(contentView_.get());

    titleLabel_ = makeSureLabel(veskFontOf(13, 30), "finishSure.title");
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setText(localizedText("finished_ask"));
    contentView_->addSubview(titleLabel_);
    // No trailing edge here: the title is as wide as its text and the icon follows it. The icon's
    // own limit of 20 from the sheet's edge is what makes a long title wrap.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sheet).offset(22.5);
        make.leading().equalTo(sheet).offset(20);
    });

    iconImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_plan_finish"));
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView_->addSubview(iconImageView_);
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(28);
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(6.5);
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().lessThanOrEqualTo(sheet).offset(-20);
    });

    subTitleLabel_ = makeSureLabel(veskFontOf(10, 16), "finishSure.tip");
    subTitleLabel_->setAttributedText(tipText(RBInternationalHandler::isNeedRTL()));
    contentView_->addSubview(subTitleLabel_);
    subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(2);
        make.leading().equalTo(titleLabel_.get());
        make.trailing().equalTo(sheet).offset(-20);
    });

    // Without a workout both counts are 0. With 8 sets of which 3 are finished, the columns show 3
    // and 5.
    const int64_t done = workout_ ? workout_->finishedSetCount() : 0;
    const int64_t undone = (workout_ ? workout_->totalSetCount() : 0) - done;
    leftContainerView_ = std::make_shared<platform::View>();
    rightContainerView_ = std::make_shared<platform::View>();
    contentView_->addSubview(leftContainerView_);
    contentView_->addSubview(rightContainerView_);
    leftContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(subTitleLabel_->mas_bottom()).offset(18);
        make.leading().equalTo(titleLabel_.get());
    });
    // Equal widths between insets of 20 put the border of the two columns at the sheet's centre: a
    // sheet 345 wide gives two columns of 152.5, meeting at 172.5. The divider below relies on
    // this when it centres itself on the sheet.
    rightContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(leftContainerView_.get());
        make.leading().equalTo(leftContainerView_->mas_trailing());
        make.width().equalTo(leftContainerView_.get());
        make.trailing().equalTo(sheet).offset(-20);
    });
    // Fills one column and hands the new labels back through the two reference parameters, which
    // are the member pointers. They are assigned before the constraints use them.
    auto column = [&](const platform::ViewPtr& container, int64_t count, const char* one, const char* many,
                      std::shared_ptr<platform::Label>& number, std::shared_ptr<platform::Label>& caption,
                      const char* numberId, const char* captionId) {
        number = makeSureLabel(veskFontOf(13, 40), numberId);
        number->setText(std::to_string(count));
        caption = makeSureLabel(veskFontOf(10, 16), captionId);
        // Counts of 0 and 1 take the first text, 2 and more the second.
        caption->setText(localizedText(count > 1 ? many : one));
        container->addSubview(number);
        container->addSubview(caption);
        auto* box = static_cast<platform::LayoutItem*>(container.get());
        number->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().centerX().equalTo(box);
        });
        caption->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(number->mas_bottom());
            make.leading().equalTo(box).offset(10);
            make.trailing().equalTo(box).offset(-10);
            // Only keeps the caption inside its box; it does not give the box a height.
            make.bottom().lessThanOrEqualTo(box);
        });
    };
    column(leftContainerView_, done, "completed_set", "completed_sets", leftNumLabel_, leftSetLabel_, "finishSure.done",
           "finishSure.doneCaption");
    column(rightContainerView_, undone, "incompleted_set", "incompleted_sets", rightNumLabel_, rightSetLabel_,
           "finishSure.undone", "finishSure.undoneCaption");
    // Makes the left container end at its caption, which gives it a height. The right container
    // copies its top and bottom, so both follow the left column.
    leftSetLabel_->mas_updateConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(leftContainerView_.get()); });
    // Both captions get one height, so a caption that wraps in only one column does not make the
    // two differ.
    rightSetLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(leftSetLabel_.get()); });

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.2));
    contentView_->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // One physical pixel wide, whatever the screen's scale.
        make.width().equalTo(1 / VeskScreen::scale());
        make.height().equalTo(57.5);
        make.centerX().equalTo(sheet);
        make.centerY().equalTo(leftContainerView_.get());
    });

    finishButton_ =
        makeSureButton("finish", platform::Color::whiteColor(), colorWithHexString(kSureAccent), "finishSure.finish");
    finishButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->finishAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(finishButton_);
    finishButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(leftContainerView_->mas_bottom()).offset(23);
        // Left and right instead of leading and trailing: the insets are equal, so the direction
        // of reading makes no difference.
        make.left().equalTo(sheet).offset(35);
        make.right().equalTo(sheet).offset(-35);
        make.height().equalTo(50);
    });
    cancelButton_ = makeSureButton("action_cancel", platform::Color::blackColor(), colorWithHexString("#F4F4F4"),
                                   "finishSure.cancel");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(finishButton_->mas_bottom()).offset(12);
        make.left().right().equalTo(finishButton_.get());
        make.height().equalTo(50);
        // The last link of the chain from the title down. It gives the sheet its height, which
        // placeSheet relies on, as it pins only one vertical edge.
        make.bottom().equalTo(sheet).offset(-20);
    });
    // Starts off screen, and must come after the content view has been added to the root, since
    // its constraints refer to both.
    placeSheet(false);
}

// Moves the sheet by constraints only; the caller has to run the layout for it to take effect.
// With a bottom safe area of 34 the shown sheet ends 49 above the root's bottom edge.
void VeskTrainFinishSureAlertController::placeSheet(bool shown) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    // Remade rather than added to: if the old vertical pin stayed, the sheet would be held below
    // the root and above its bottom edge at once.
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(15);
        make.right().equalTo(rootItem).offset(-15);
        if (shown)
            make.bottom().equalTo(rootItem).offset(-(15 + VeskScreen::bottomSafeHeight()));
        else
            make.top().equalTo(rootItem->mas_bottom());
    });
}

void VeskTrainFinishSureAlertController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    // Sent each time the view appears; without a workout the id passed on is 0.
    VeskDataManager::addTrackerWithEventName("confirm_show",
                                             VeskDataManager::getDataCollectWorkoutId(workout_ ? workout_->workoutId : 0));
}

// Sets the starting state and lays it out at once, so that the move in afterAnimation begins from
// below the screen.
void VeskTrainFinishSureAlertController::beforeAnimation() {
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

void VeskTrainFinishSureAlertController::afterAnimation() {
    bgView_->setAlpha(0.5);
    placeSheet(true);
    // Applies the new constraints during this call. Left to a later layout pass, the move would
    // fall outside an animation block around it.
    view()->layoutIfNeeded();
}

// Moves only the sheet; the backdrop's alpha is left as it is.
void VeskTrainFinishSureAlertController::dismissAnimation() {
    placeSheet(false);
    view()->layoutIfNeeded();
}

void VeskTrainFinishSureAlertController::finishAction() {
    // Copied so that the completion does not need this controller, which may be gone by the time
    // it runs. A block that was never set is skipped.
    auto block = finishBlock_;
    dismissViewControllerAnimated(true, [block] {
        if (block) block();
    });
}

void VeskTrainFinishSureAlertController::cancelAction() { dismissViewControllerAnimated(true); }

void VeskTrainFinishSureAlertController::bgClicked() { dismissViewControllerAnimated(true); }
