/*
 * Lays out an exercise row as a card in one of three arrangements and refills it for each model.
 * The first configuration with a known type builds the views; later ones change only what is
 * shown, selected or hidden. Views that an arrangement lacks stay null, so the configuration
 * checks each optional one before use. Touches on the two controls run through leftAction and
 * rightAction to the host's callbacks, while the layout pass places the content again whenever the
 * table resizes the cell.
 */
#include "app/Exercise/View/VeskExerciseTableCell.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TableView.h"

using platform::ConstraintMaker;

namespace {

// Below the required priority of 1000, so the bottom gap gives way without a constraint conflict
// while the table holds the cell at a height that does not fit its content.
constexpr double kCardGapPriority = 900;

}  // namespace

// A marker that asks the table to measure, not a height. The constraints then add the margins
// around the content: 50 points of content give 5 + 15 + 50 + 15 + 5 = 90.
double VeskExerciseTableCell::heightForCell() { return platform::TableView::kAutomaticDimension; }

// Expects a type of 0 to 2, which configWithModel checks, so the last branch below means type 2.
// It must run once per cell, as a second run would add a second card over the first.
void VeskExerciseTableCell::setContentUIWithType(uint64_t type) {
    builtType_ = type;
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    VeskAppearance::setCornerRadius(*contentView(), 12);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 12);
    bgView_->setAccessibilityIdentifier("exerciseRow.card");
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(5);
        make.left().right().equalTo(content);
        make.bottom().equalTo(content).offset(-5).priority(kCardGapPriority);
    });
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());

    containerView_ = std::make_shared<VeskExerciseContentView>();
    if (type == 1 || type == 2) {
        // The cell owns the controls and they hold these closures, so a strong capture would keep
        // the cell alive.
        std::weak_ptr<VeskExerciseTableCell> weak = platform::weakFrom(this);
        leftControl_ = std::make_shared<platform::Control>();
        leftControl_->setAccessibilityIdentifier("exerciseRow.detail");
        leftControl_->addTarget(
            [weak](platform::Control&, const platform::Event*) {
                if (auto self = weak.lock()) self->leftAction();
            },
            platform::kControlEventTouchUpInside);
        rightControl_ = std::make_shared<platform::Control>();
        rightControl_->setAccessibilityIdentifier("exerciseRow.replace");
        rightControl_->addTarget(
            [weak](platform::Control&, const platform::Event*) {
                if (auto self = weak.lock()) self->rightAction();
            },
            platform::kControlEventTouchUpInside);
    }

    if (type == 0) {
        bgView_->addSubview(containerView_);
        containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(card).offset(15);
            make.leading().equalTo(card).offset(20);
            make.bottom().equalTo(card).offset(-15);
            make.trailing().equalTo(card).offset(-20);
        });
    } else if (type == 1) {
        selectButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
        setNormalImage(*selectButton_, imageNamed("icon_plan_circle"));
        setSelectedImage(*selectButton_, imageNamed("icon_plan_done_b"));
        // The circle only displays the state; with interaction off, a tap on it counts as a tap on
        // the row.
        selectButton_->setUserInteractionEnabled(false);
        selectButton_->setAccessibilityIdentifier("exerciseRow.select");
        // Added before the content and so lying beneath it: the detail control gets a touch over
        // the thumbnail only where the content view lets it through.
        bgView_->addSubview(leftControl_);
        bgView_->addSubview(selectButton_);
        bgView_->addSubview(containerView_);
        selectButton_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(card).offset(15);
            make.centerY().equalTo(card);
            make.width().height().equalTo(20);
        });
        // The circle ends at 15 + 20 = 35 and the content starts 15 further on, at 50, which
        // equals the margin on the trailing side.
        containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(card).offset(15);
            make.bottom().equalTo(card).offset(-15);
            make.leading().equalTo(selectButton_->mas_trailing()).offset(15);
            make.trailing().equalTo(card).offset(-50);
        });
        leftControl_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().equalTo(card);
            make.leading().equalTo(containerView_->mas_leading());
            make.width().equalTo(50);
        });
    } else {
        replaceContainerView_ = std::make_shared<platform::View>();
        // The icon and word take no touches, so these reach rightControl_, which lies beneath
        // them.
        replaceContainerView_->setUserInteractionEnabled(false);
        replaceImageView_ = std::make_shared<platform::ImageView>();
        replaceImageView_->setImage(imageNamed("icon_general_replace"));
        replaceLabel_ = std::make_shared<platform::Label>();
        replaceLabel_->setText(localizedText("replace"));
        replaceLabel_->setTextColor(colorWithHexString("#354AD8"));
        replaceLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 12));
        replaceLabel_->setTextAlignment(platform::TextAlignment::Center);
        // The word has 70 - 15 - 15 = 40 points of width, so a longer translation shrinks to fit.
        replaceLabel_->setAdjustsFontSizeToFitWidth(true);
        replaceContainerView_->addSubview(replaceImageView_);
        replaceContainerView_->addSubview(replaceLabel_);
        lineView_ = std::make_shared<platform::View>();
        lineView_->setBackgroundColor(colorWithHexString("#F3F3F3"));
        for (const platform::ViewPtr& view : std::initializer_list<platform::ViewPtr>{
                 leftControl_, rightControl_, containerView_, replaceContainerView_, lineView_})
            bgView_->addSubview(view);

        auto* half = static_cast<platform::LayoutItem*>(replaceContainerView_.get());
        replaceImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(half);
            make.centerX().equalTo(half);
            make.width().height().equalTo(20);
        });
        replaceLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(replaceImageView_->mas_bottom()).offset(5);
            make.leading().equalTo(half).offset(15);
            make.trailing().equalTo(half).offset(-15);
            make.bottom().equalTo(half);
        });
        // Has no trailing edge of its own; the replace half below fixes it. On a card 343 wide the
        // content gets 343 - 15 - 15 - 70 = 243 points.
        containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(card).offset(15);
            make.leading().equalTo(card).offset(15);
            make.bottom().equalTo(card).offset(-15);
        });
        replaceContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(containerView_->mas_trailing()).offset(15);
            make.trailing().equalTo(card);
            make.centerY().equalTo(card);
            make.width().equalTo(70);
        });
        lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(card).offset(10);
            make.bottom().equalTo(card).offset(-10);
            make.leading().equalTo(replaceContainerView_->mas_leading());
            // One physical pixel: a third of a point on a screen of scale 3.
            make.width().equalTo(1 / VeskScreen::scale());
        });
        // Both controls end at the divider's leading edge, so the halves meet without a gap or an
        // overlap.
        leftControl_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().leading().equalTo(card);
            make.trailing().equalTo(lineView_->mas_leading());
        });
        rightControl_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().trailing().equalTo(card);
            make.leading().equalTo(lineView_->mas_leading());
        });
    }
}

// The arrangement stays that of the first valid type: a later call with another type hides or
// shows controls but moves nothing. A cell should therefore be reused for a single type.
void VeskExerciseTableCell::configWithModel(const VeskExerciseListModel& model, const std::string& keywords,
                                            uint64_t type, bool isRecent) {
    if (!containerView_ && type <= 2) setContentUIWithType(type);
    if (!containerView_) return;
    if (selectButton_) {
        selectButton_->setSelected(model.isSelected());
        selectButton_->setHidden(type != 1);
    }
    if (leftControl_) leftControl_->setHidden(type == 0);
    if (rightControl_) rightControl_->setHidden(type != 2);
    // Hidden views keep their constraints, so the content's width is the same whether or not this
    // half shows.
    if (replaceContainerView_) replaceContainerView_->setHidden(model.isBeReplacing());
    if (lineView_) lineView_->setHidden(model.isBeReplacing());
    containerView_->configWithModel(model, keywords, isRecent);
}

void VeskExerciseTableCell::layoutSubviews() {
    VeskBaseTableViewCell::layoutSubviews();
    // The table places its cells while the window's pass is under way, after that pass solved the
    // constraints; the content is laid out in a pass of its own so that it follows the cell's new size.
    if (layingOutContent_) return;
    // Laying out the content can lead back into this method; the flag ends such an inner call
    // after the base layout and so prevents endless recursion. setNeedsLayout is required because
    // layoutIfNeeded skips a view that is not marked.
    layingOutContent_ = true;
    contentView()->setNeedsLayout();
    contentView()->layoutIfNeeded();
    layingOutContent_ = false;
}

// Does nothing while the host has set no callback; the same holds for rightAction.
void VeskExerciseTableCell::leftAction() {
    if (showExplainBlock) showExplainBlock();
}

void VeskExerciseTableCell::rightAction() {
    if (replaceBlock) replaceBlock();
}
