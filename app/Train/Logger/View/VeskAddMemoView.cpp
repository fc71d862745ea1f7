/*
 * Switches an exercise memo between a folding label for reading and a text view for editing, and
 * keeps the entry's height fields up to date. A tap on the label starts editing through tapClick;
 * the text view's delegate calls then carry the text to the entry and the label, and the end of
 * editing brings the label back. Display heights come from the label's last measurement, so the
 * label must get its text before updateHeights runs. The delegate and the label's height callback
 * are connected by wireSelf, which needs a shared pointer to own the strip.
 */
#include "app/Train/Logger/View/VeskAddMemoView.h"

#include <limits>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::ConstraintMaker;

namespace {
const char* const kStripBackground = "#F2F2F4";
// Must agree with heightForHeader() and with the 36 in clearBtnClick, which becomes 38 once the 2
// points under the content view are added.
constexpr double kLeastHeight = 38;
}  // namespace

VeskAddMemoView::VeskAddMemoView(const platform::Rect& frame) : platform::View(frame) {
    textFont_ = veskFontOf(10, 14);
    setContentUI();
}

void VeskAddMemoView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(colorWithHexString(kStripBackground));
    VeskAppearance::setCornerRadius(*contentView_, 8);
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.left().equalTo(self).offset(15);
        make.right().equalTo(self).offset(-15);
        // Below required priority, so this edge can give way while the strip's own height is
        // briefly at odds with its content.
        make.bottom().equalTo(self).offset(-2).priority(950);
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    textView_ = std::make_shared<platform::TextView>();
    textView_->setBackgroundColor(colorWithHexString(kStripBackground));
    textView_->setFont(textFont_);
    textView_->setTextColor(platform::Color::blackColor());
    // Without scrolling, the field has to be as tall as its text, which is why its height is
    // recomputed on every change.
    textView_->setScrollEnabled(false);
    textView_->setTextContainerInset({9, 0, 9, 0});
    // Typed text gets the same font and line spacing as styledText, so the memo keeps its look
    // when the label takes over.
    platform::TextAttributes typing;
    typing.font = textFont_;
    typing.paragraphStyle = platform::ParagraphStyle::make();
    typing.paragraphStyle->lineSpacing = 3;
    textView_->setTypingAttributes(typing);
    setDoneToolBar(*textView_);
    textView_->setAccessibilityIdentifier("memo.textView");
    contentView_->addSubview(textView_);
    textView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.leading().equalTo(content).offset(13);
        // The cross takes up 10 + 16 = 26 points at this edge, so 40 leaves a gap of 14 between it
        // and the text.
        make.trailing().equalTo(content).offset(-40);
        make.bottom().equalTo(content).priority(800);
        make.height().greaterThanOrEqualTo(18);
    });

    placeHolderLab_ = std::make_shared<platform::Label>();
    placeHolderLab_->setFont(textFont_);
    placeHolderLab_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
    placeHolderLab_->setText(localizedText("add_memo"));
    // The placeholder lies over the text view, so it must let touches through for a tap to start
    // editing.
    placeHolderLab_->setUserInteractionEnabled(false);
    contentView_->addSubview(placeHolderLab_);
    placeHolderLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(textView_.get()).offset(5);
        make.top().bottom().equalTo(content);
        make.trailing().equalTo(content).offset(-15);
    });

    clearBtn_ = std::make_shared<platform::Button>();
    auto cross = imageNamed("icon_general_close");
    if (cross) cross = cross->tinted(platform::Color::blackColor().withAlphaComponent(0.5));
    clearBtn_->setImage(cross, platform::kControlStateNormal);
    // Negative insets enlarge the touch area of the 16-point cross to 36 by 36.
    clearBtn_->setHitEdgeInsets({-10, -10, -10, -10});
    clearBtn_->setHidden(true);
    clearBtn_->setAccessibilityIdentifier("memo.clear");
    clearBtn_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // The strip is looked up from the sender because no weak pointer to it can be had
            // while its constructor runs.
            if (auto strip = sender.nearestAncestor<VeskAddMemoView>()) strip->clearBtnClick();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(clearBtn_);
    clearBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(content).offset(-10);
        make.top().equalTo(content).offset(10);
        make.width().height().equalTo(16);
    });

    // The label measures text against its current width, possibly before any layout, so it is
    // created at its final width: 56 is the two side margins of 15 plus the two of 13. On a screen
    // 390 wide that gives 334. Change those offsets and this number together.
    memoLab_ = std::make_shared<VeskExpandAnimationLab>(platform::Rect(0, 0, VeskScreen::width() - 56, 0));
    memoLab_->setHidden(true);
    memoLab_->animaitionView()->setBackgroundColor(colorWithHexString(kStripBackground));
    memoLab_->setAccessibilityIdentifier("memo.label");
    // One of the two labels is hidden at a time, so both need the tap. The more-or-less control
    // lies outside them and keeps its own action.
    for (const auto& label : {memoLab_->foldMemoLab(), memoLab_->expandMemoLab()}) {
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([](platform::GestureRecognizer& tap) {
            if (auto view = tap.view())
                if (auto strip = view->nearestAncestor<VeskAddMemoView>()) strip->tapClick();
        }));
    }
    contentView_->addSubview(memoLab_);
    memoLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(13);
        make.right().equalTo(content).offset(-13);
        make.top().equalTo(content).offset(7);
        make.bottom().equalTo(content).offset(-11).priority(900);
    });
}

// Connects the callbacks that need a weak pointer to the strip, which does not exist during
// construction. It is called from both didMoveToWindow and setActionModel, whichever comes first;
// wired_ is set after the pointer is obtained, so a call made too early is simply retried later.
void VeskAddMemoView::wireSelf() {
    if (wired_) return;
    auto self = std::static_pointer_cast<VeskAddMemoView>(platform::weakFrom(this).lock());
    if (!self) return;
    wired_ = true;
    textView_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
        std::static_pointer_cast<platform::TextViewDelegate>(self)));
    // The strip owns the label and the label owns this block, so a strong capture would keep both
    // alive for ever.
    std::weak_ptr<VeskAddMemoView> weak = self;
    memoLab_->setMemoViewHeightChangedBlock([weak](double) {
        if (auto strip = weak.lock()) strip->updateHeights(false);
    });
}

void VeskAddMemoView::didMoveToWindow() {
    platform::View::didMoveToWindow();
    wireSelf();
}

platform::AttributedString VeskAddMemoView::styledText(const std::string& text) const {
    platform::TextAttributes attributes;
    attributes.font = textFont_;
    attributes.paragraphStyle = platform::ParagraphStyle::make();
    attributes.paragraphStyle->lineSpacing = 3;
    attributes.foregroundColor = platform::Color::blackColor().withAlphaComponent(0.5);
    return platform::AttributedString(text, attributes);
}

// A null entry is stored too, but then the display stays as it was.
void VeskAddMemoView::setActionModel(std::shared_ptr<VeskActionModel> model) {
    actionModel_ = std::move(model);
    wireSelf();
    refreshDisplay();
}

// Chooses between label and field from memoContentStr_, the text handed in by the card, not from
// the entry. During editing the field stays in place, so a refresh does not take it away from
// under the user.
void VeskAddMemoView::refreshDisplay() {
    if (!actionModel_) return;
    if (!memoContentStr_.empty() && !isEditing_) {
        textView_->setHidden(true);
        clearBtn_->setHidden(true);
        placeHolderLab_->setHidden(true);
        memoLab_->setHidden(false);
        // Must come before the text, because setAttributedText reads this state to decide whether
        // a long memo opens folded or whole.
        memoLab_->setIsExpand(actionModel_->isExpandMemoContentLab);
        memoLab_->setAttributedText(styledText(memoContentStr_));
    } else {
        memoLab_->setHidden(true);
        textView_->setHidden(false);
        placeHolderLab_->setHidden(!textView_->text().empty());
    }
}

// Outside editing the placeholder is left as the last edit set it, so a memo that was emptied goes
// on showing it over the blank label.
void VeskAddMemoView::applyVisibility() {
    textView_->setHidden(!isEditing_);
    memoLab_->setHidden(isEditing_);
    if (isEditing_) {
        const bool empty = textView_->text().empty();
        placeHolderLab_->setHidden(!empty);
        clearBtn_->setHidden(empty);
    } else {
        clearBtn_->setHidden(true);
    }
}

// Derives the entry's cached heights from the label's measurements. The editing flag is kept even
// without an entry; everything else needs one.
void VeskAddMemoView::updateHeights(bool editing) {
    isEditing_ = editing;
    if (!actionModel_) return;
    auto& entry = *actionModel_;
    entry.isEditingMemo = editing;
    const double f = memoLab_->foldHeight(), e = memoLab_->expandHeight();
    double c = 0, b = 0;
    // A long memo also needs the control's row. With a fold height of 61 and an expand height of
    // 81, the folded strip is 61 + 7 + 20 + 11 = 99 and the open one 119, where 7 and 11 are the
    // label's top and bottom offsets. The fold total is 61 + 31 + 7 = 99 in either state, so both
    // formulas must change together.
    if (f < e) {
        const bool selected = memoLab_->expandBtn()->isSelected();
        entry.isExpandMemoContentLab = selected;
        entry.memoContentIsMoreThanThreeLines = true;
        c = (selected ? e : f) + 7 + VeskExpandAnimationLab::kRowHeight;
        b = f + 31;
    } else {
        // Nothing to fold, so both totals agree: an expand height of 40 gives 40 + 7 + 11 = 58.
        entry.memoContentIsMoreThanThreeLines = false;
        c = e + 7;
        b = e + 11;
    }
    // A single line measured at 18 would give 36, so it is raised to 38.
    if (c + 11 < kLeastHeight) {
        entry.memoViewTotalHeight = kLeastHeight;
        entry.memoViewFoldTotalHeight = kLeastHeight;
    } else {
        entry.memoViewTotalHeight = c + 11;
        entry.memoViewFoldTotalHeight = b + 7;
    }
    // Silent during editing, when textViewDidChange has already reported the height of the field
    // itself.
    if (!editing && memoViewHeightChangedBlock_) memoViewHeightChangedBlock_(entry.memoViewTotalHeight);
}

void VeskAddMemoView::animateTextViewHeight() {
    // The block holds a weak field and a copy of the height, so it neither keeps the strip alive
    // nor depends on later changes to textViewHeight_.
    std::weak_ptr<platform::TextView> field = textView_;
    const double height = textViewHeight_;
    platform::View::animateWithDuration(kAnimationDuration, [field, height] {
        if (auto f = field.lock()) {
            const auto frame = f->frame();
            f->setFrame(platform::Rect(frame.minX(), frame.minY(), frame.width(), height));
        }
    });
}

// Enters editing with the entry's stored text, or an empty field if there is none. The field is
// measured at its present width with unlimited height; a result of 70 makes the strip 72, the
// extra 2 being the gap under the content view.
void VeskAddMemoView::tapClick() {
    isEditing_ = true;
    if (actionModel_) actionModel_->isEditingMemo = true;
    textView_->setHidden(false);
    clearBtn_->setHidden(false);
    memoLab_->setHidden(true);
    textView_->becomeFirstResponder();
    textView_->setText(actionModel_ ? actionModel_->memoContentStr.value_or("") : "");
    textViewHeight_ = textView_->sizeThatFits({textView_->frame().width(), std::numeric_limits<double>::max()}).height;
    animateTextViewHeight();
    if (actionModel_) {
        actionModel_->memoViewTotalHeight = textViewHeight_ + 2;
        if (memoViewHeightChangedBlock_) memoViewHeightChangedBlock_(actionModel_->memoViewTotalHeight);
    }
}

void VeskAddMemoView::textViewDidChange(platform::TextView& view) {
    isEditing_ = true;
    if (actionModel_) actionModel_->isEditingMemo = true;
    applyVisibility();
    const auto text = view.text();
    // The limit counts UTF-16 units, not words. With 299 units in place, an emoji of two units
    // makes 301, so the whole emoji is dropped and 299 remain.
    if (platform::utf16::length(text) > static_cast<size_t>(maxWords_)) {
        view.setText(platform::graphemes::prefixFittingUnits(text, static_cast<size_t>(maxWords_)));
        const auto warning = platform::formatRuntime(localizedText("note_max_length_toast"),
                                                     {std::to_string(maxWords_)});
        VeskWorkoutLibApi::share().showToast(warning, VeskWorkoutLibApi::kToastWarning, currentTopViewController());
        // Run again because the field's text has just been replaced.
        applyVisibility();
    }
    if (!actionModel_) return;
    auto& entry = *actionModel_;
    // Read from the view again, since the local text may still be the uncut input.
    entry.memoContentStr = view.text();
    textViewHeight_ = view.sizeThatFits({view.frame().width(), std::numeric_limits<double>::max()}).height;
    animateTextViewHeight();
    entry.memoViewTotalHeight = textViewHeight_ + 2;
    if (memoViewHeightChangedBlock_) memoViewHeightChangedBlock_(entry.memoViewTotalHeight);
    platform::Dict info;
    info["height"] = platform::Value(entry.memoViewTotalHeight);
    platform::NotificationCenter::defaultCenter().post(kMemoTextFiledChangedHeightNotifi, nullptr,
                                                       platform::Value(std::move(info)));
    // The hidden label is measured on each change as well, so the entry's three-line flag and fold
    // height are current before editing ends. This follows the callback and the notification,
    // which carry the field's height.
    memoLab_->setAttributedText(styledText(view.text()));
    updateHeights(true);
}

// Stores the final text and returns to the label. The label is given the text before
// updateHeights, which would otherwise report the height of the previous memo.
void VeskAddMemoView::textViewDidEndEditing(platform::TextView& view) {
    isEditing_ = false;
    if (actionModel_) actionModel_->memoContentStr = view.text();
    memoLab_->setAttributedText(styledText(view.text()));
    applyVisibility();
    updateHeights(false);
}

// Returns the strip to its empty size while editing goes on: 36 for the field, 38 for the strip.
// The entry's text is written by the text view callbacks, not here.
void VeskAddMemoView::clearBtnClick() {
    textView_->setText("");
    clearBtn_->setHidden(true);
    placeHolderLab_->setHidden(false);
    textViewHeight_ = 36;
    animateTextViewHeight();
    if (actionModel_) actionModel_->memoViewTotalHeight = kLeastHeight;
    // An empty text measures 18 for both heights, so the label also drops its control row.
    memoLab_->setAttributedText(styledText(""));
    memoLab_->expandBtn()->setSelected(false);
    if (memoViewHeightChangedBlock_) memoViewHeightChangedBlock_(kLeastHeight);
}
