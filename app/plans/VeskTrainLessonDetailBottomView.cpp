/*
 * Lays out a bottom bar whose lower row switches between two small buttons and one large one. The
 * constructor makes the views and the constraints common to both forms; configWithIsOnGoing adds
 * the rest, so it has to be called before the bar has a complete layout. The edit button's frame
 * hangs on the regenerate button even while that one is hidden, so a change to one moves the
 * other. A tap finds the bar through the button's superview and passes through an action method to
 * the weakly held delegate.
 */
#include "app/plans/VeskTrainLessonDetailBottomView.h"

#include <cmath>

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/Path.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kBottomAccent = "#354AD8";
constexpr int64_t kImageBeforeTitle = 1;

// Looks the bar up from the sender at tap time instead of capturing it. This works from the
// constructor, where no shared pointer to the bar exists yet, and makes no ownership cycle. It
// requires the button to be a direct subview of the bar; under another parent the cast gives null
// and the tap does nothing.
template <class Button>
void onTap(Button& button, void (VeskTrainLessonDetailBottomView::*action)()) {
    button.addTarget(
        [action](platform::Control& sender, const platform::Event*) {
            if (auto bar = std::dynamic_pointer_cast<VeskTrainLessonDetailBottomView>(sender.superview()))
                ((*bar).*action)();
        },
        platform::kControlEventTouchUpInside);
}

}  // namespace

VeskTrainLessonDetailBottomView::VeskTrainLessonDetailBottomView(const platform::Rect& frame) : platform::View(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::addShadowWithColor(*this, colorWithHexString("#83848C"), 12, {0, 0}, 0.1);

    startButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitleColor(*startButton_, platform::Color::whiteColor());
    startButton_->titleLabel()->setFont(veskFontOf(13, 20));
    startButton_->setBackgroundColor(colorWithHexString(kBottomAccent));
    startButton_->layer().setCornerRadius(10);
    startButton_->setAccessibilityIdentifier("detail.start");
    onTap(*startButton_, &VeskTrainLessonDetailBottomView::startAction);
    addSubview(startButton_);

    regenerateButton_ = std::make_shared<VeskImageTitleButton>();
    regenerateButton_->setNormalTitle(localizedText("regenerate"));
    regenerateButton_->setNormalTitleColor(platform::Color::blackColor());
    regenerateButton_->setTitleFont(veskFontOf(10, 16));
    regenerateButton_->setNormalImage(imageNamed("icon_general_rotate"));
    regenerateButton_->setAdjustsFontSizeToFitWidth(true);
    regenerateButton_->configWithImageDirection(kImageBeforeTitle, {16, 16}, 7);
    regenerateButton_->setAccessibilityIdentifier("detail.regenerate");
    onTap(*regenerateButton_, &VeskTrainLessonDetailBottomView::regenerateAction);
    addSubview(regenerateButton_);

    editButton_ = std::make_shared<VeskImageTitleButton>();
    editButton_->setNormalTitleColor(platform::Color::blackColor());
    editButton_->setNormalImage(imageNamed("icon_general_edit_a"));
    editButton_->setAccessibilityIdentifier("detail.edit");
    onTap(*editButton_, &VeskTrainLessonDetailBottomView::editAction);
    addSubview(editButton_);

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797"));
    addSubview(lineView_);

    // Holds in both forms of the bar. The lower row takes its edges from this button, so the
    // 20-point side margins are set here for the whole bar.
    startButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(15);
        make.leading().equalTo(self).offset(20);
        make.trailing().equalTo(self).offset(-20);
        make.height().equalTo(50);
    });
    // The top, height and leading edge follow the regenerate button, so configWithIsOnGoing
    // rearranges the row by remaking that button's constraints alone.
    editButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(regenerateButton_->mas_top());
        make.leading().equalTo(regenerateButton_->mas_trailing()).offset(20);
        make.trailing().equalTo(startButton_->mas_trailing());
        make.height().equalTo(*regenerateButton_);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // One device pixel wide: at a screen scale of 3 this is a third of a point.
        make.width().equalTo(1.0 / VeskScreen::scale());
        make.height().equalTo(20);
        make.centerX().equalTo(self);
        make.centerY().equalTo(regenerateButton_->mas_centerY());
    });
}

// May be called again with other values. Both branches set the same properties of the edit button,
// so neither form leaves its border, font or background behind in the other.
void VeskTrainLessonDetailBottomView::configWithIsOnGoing(bool isOnGoing, bool canRegenerate) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    setNormalTitle(*startButton_, platform::text::uppercase(localizedText(isOnGoing ? "action_continue" : "start")));
    regenerateButton_->setHidden(!canRegenerate);
    lineView_->setHidden(!canRegenerate);
    const double inset = VeskScreen::bottomSafeHeight();
    if (canRegenerate) {
        editButton_->layer().setCornerRadius(0);
        editButton_->layer().setBorderWidth(0);
        editButton_->setBackgroundColor(platform::Color::clearColor());
        editButton_->setTitleFont(veskFontOf(10, 16));
        editButton_->setNormalTitle(localizedText("edit"));
        editButton_->configWithImageDirection(kImageBeforeTitle, {16, 16}, 7);
        // Read after setTitleFont, since it measures the font just set. Rounding up keeps a
        // fractional line from being cut: 18.2 becomes 19.
        const double lineHeight = std::ceil(editButton_->titleFont()->lineHeight());
        // The regenerate button ends 10 points before the divider and the edit button starts 20
        // points after that end, so the pair sits about evenly around it. The chain from top to
        // bottom gives the bar's height: with a line height of 19 it is 15 + 50 + 15 + 19 + 18 =
        // 117 plus the safe area.
        regenerateButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(startButton_->mas_bottom()).offset(15);
            make.leading().equalTo(startButton_->mas_leading());
            make.bottom().equalTo(self).offset(-(18 + inset));
            make.trailing().equalTo(lineView_->mas_leading()).offset(-10);
            make.height().equalTo(lineHeight);
        });
    } else {
        editButton_->setBackgroundColor(platform::Color::whiteColor());
        editButton_->setTitleFont(veskFontOf(13, 20));
        editButton_->setNormalTitle(platform::text::uppercase(localizedText("edit")));
        editButton_->configWithImageDirection(kImageBeforeTitle, {20, 20}, 10);
        editButton_->layer().setCornerRadius(10);
        editButton_->layer().setBorderWidth(1.0 / VeskScreen::scale());
        editButton_->layer().setBorderColor(colorWithHexString("#979797"));
        // The hidden button shrinks to zero width 20 points before the start button's leading
        // edge. The edit button's own 20-point offset cancels that, so it begins exactly under the
        // start button. The bar is then 15 + 50 + 10 + 50 + 20 = 145 points high plus the safe
        // area.
        regenerateButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(startButton_->mas_bottom()).offset(10);
            make.leading().equalTo(startButton_->mas_leading()).offset(-20);
            make.bottom().equalTo(self).offset(-(20 + inset));
            make.height().equalTo(50);
            make.width().equalTo(0);
        });
    }
}

void VeskTrainLessonDetailBottomView::layoutSubviews() {
    platform::View::layoutSubviews();
    // An explicit shadow path does not grow with the view, so it is set again after each layout,
    // when the bounds are current.
    layer().setShadowPath(platform::Path::rect(bounds()));
}

void VeskTrainLessonDetailBottomView::startAction() {
    // The delegate is held weakly, so it is locked for the length of the call; once it is gone the
    // tap has no effect.
    if (auto d = delegate()) d->start();
}

void VeskTrainLessonDetailBottomView::regenerateAction() {
    if (auto d = delegate()) d->regenerate();
}

void VeskTrainLessonDetailBottomView::editAction() {
    if (auto d = delegate()) d->edit();
}
