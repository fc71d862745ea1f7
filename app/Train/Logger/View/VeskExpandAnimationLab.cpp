/*
 * Shows a text through two stacked labels, one limited to three lines and one unlimited, with a
 * control row placed under the visible one. setAttributedText measures the text, picks the label
 * and sets the constraints; expandBtnClick then swaps labels and slides the row between the two
 * measured heights. The block's bottom edge is tied to both the fold label and the row, and
 * constraint priorities decide which of them counts.
 */
#include "app/Train/Logger/View/VeskExpandAnimationLab.h"

#include <cmath>
#include <limits>

#include "app/Tool/VeskFont.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TableViewCell.h"

using platform::ConstraintMaker;

namespace {
// The order short 700, row 600, long 500 matters. For a short text the fold label's bottom
// outranks the hidden row, whose constraints still exist; for a long text the row's bottom wins
// and the block ends under the control.
constexpr double kLongTextPriority = 500;
constexpr double kShortTextPriority = 700;
constexpr double kRowBottomPriority = 600;
constexpr double kInitialRowTop = 51;
}  // namespace

VeskExpandAnimationLab::VeskExpandAnimationLab(const platform::Rect& frame) : platform::View(frame) {
    // Cuts off the part of the whole text that reaches past the block while it is folding.
    setClipsToBounds(true);
    setContentUI();
}

void VeskExpandAnimationLab::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto makeLabel = [](int64_t lines) {
        auto label = std::make_shared<platform::Label>();
        label->setFont(veskFontOf(10, 14));
        label->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
        label->setNumberOfLines(lines);
        return label;
    };
    foldMemoLab_ = makeLabel(3);
    foldMemoLab_->setAccessibilityIdentifier("memo.fold");
    addSubview(foldMemoLab_);
    remakeFoldLabel(0, kLongTextPriority);

    expandMemoLab_ = makeLabel(0);
    expandMemoLab_->setHidden(true);
    expandMemoLab_->setAccessibilityIdentifier("memo.expand");
    addSubview(expandMemoLab_);
    expandMemoLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        // Stays at zero until a long text arrives; setAttributedText then updates this same
        // constraint.
        make.height().equalTo(0);
    });

    animaitionView_ = std::make_shared<platform::View>();
    // An opaque row covers the text it slides across, so an owner with another background must
    // recolour it, as the memo strip does.
    animaitionView_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(animaitionView_);
    animaitionView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(kInitialRowTop);
        make.left().right().equalTo(self);
        make.bottom().equalTo(self).priority(kRowBottomPriority);
        make.height().equalTo(kRowHeight);
    });

    expandBtn_ = std::make_shared<VeskExpandControl>(platform::Rect(0, 0, 80, 20));
    expandBtn_->setAccessibilityIdentifier("memo.expandButton");
    expandBtn_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto block = sender.nearestAncestor<VeskExpandAnimationLab>()) block->expandBtnClick();
        },
        platform::kControlEventTouchUpInside);
    animaitionView_->addSubview(expandBtn_);
    auto* row = static_cast<platform::LayoutItem*>(animaitionView_.get());
    expandBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(row);
        make.top().equalTo(row);
        make.height().equalTo(kRowHeight);
    });
}

// Compares the height of three lines with that of the whole text, taking the first character's
// attributes as valid throughout. With a descender of 3.5, spacing 3 and a line height of 17,
// folding gives 3.5 + 6 + 51 = 60.5, rounded up to 61; a text box 77 high gives 81, so the text is
// long. An empty text keeps the defaults of 18 and 18 and counts as short.
VeskExpandAnimationLab::Measure VeskExpandAnimationLab::measure(const platform::AttributedString& text, double width) {
    Measure m;
    if (text.length() == 0) return m;
    const auto& attributes = text.attributesAtIndex(0);
    const double spacing = attributes.paragraphStyle ? attributes.paragraphStyle->lineSpacing : 0;
    const double descender = attributes.font ? std::fabs(attributes.font->descender()) : 0.5;
    const double line = platform::AttributedString("test", attributes).size().height;
    m.foldHeight = std::ceil(descender + 2 * spacing + 3 * line);
    const auto box = text.boundingRect({width, std::numeric_limits<double>::max()},
                                       platform::kStringDrawingUsesLineFragmentOrigin |
                                           platform::kStringDrawingUsesFontLeading);
    m.expandHeight = std::ceil(descender + box.height());
    m.isGreaterThanThreeLines = m.foldHeight < m.expandHeight;
    return m;
}

void VeskExpandAnimationLab::remakeFoldLabel(double height, double priority) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Remade rather than updated, because the priority of the bottom edge changes along with the
    // height.
    foldMemoLab_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().top().right().equalTo(self);
        make.bottom().equalTo(self).priority(priority);
        make.height().equalTo(height);
    });
}

void VeskExpandAnimationLab::setRowTop(double top) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    animaitionView_->mas_updateConstraints([&](ConstraintMaker& make) { make.top().equalTo(self).offset(top); });
}

void VeskExpandAnimationLab::setAttributedText(std::optional<platform::AttributedString> text) {
    if (!text) return;
    platform::AttributedString copy = *text;
    // Measured before the truncating mode is set below. That mode lands in the paragraph style
    // shared with the caller's text, so a caller should bring a fresh style each time, as
    // styledText does.
    const Measure m = measure(copy, bounds().width());
    isGreaterThanThreeLines_ = m.isGreaterThanThreeLines;
    foldHeight_ = m.foldHeight;
    expandHeight_ = m.expandHeight;
    if (copy.length() > 0) {
        // The owner's own paragraph style object: the ellipsis ends the third line.
        if (const auto& style = copy.attributesAtIndex(0).paragraphStyle)
            style->lineBreakMode = platform::LineBreakMode::TruncatingTail;
    }
    attributedText_ = copy;
    foldMemoLab_->setAttributedText(copy);
    expandMemoLab_->setAttributedText(copy);
    if (isGreaterThanThreeLines_) {
        // The state comes from isExpand_, which a tap does not change, so an owner that wants to
        // keep the user's choice must pass it to setIsExpand before setting the text again.
        expandBtn_->setSelected(isExpand_);
        const bool expanded = expandBtn_->isSelected();
        expandMemoLab_->setHidden(!expanded);
        foldMemoLab_->setHidden(expanded);
        remakeFoldLabel(foldHeight_, kLongTextPriority);
        expandMemoLab_->mas_updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(expandHeight_); });
        setRowTop(expanded ? expandHeight_ : foldHeight_);
        animaitionView_->setHidden(false);
    } else {
        expandMemoLab_->setHidden(true);
        foldMemoLab_->setHidden(false);
        // A short text never exceeds the three-line height, so its full height fits the fold
        // label, and the higher priority lets that label set the block's bottom.
        remakeFoldLabel(expandHeight_, kShortTextPriority);
        animaitionView_->setHidden(true);
    }
}

// Opening swaps the labels at once, so the moving row uncovers the whole text; folding leaves the
// swap to the end of the animation. With heights 61 and 81, opening moves the row's top from 61 to
// 81 and reports 81, without the row's own 20.
void VeskExpandAnimationLab::expandBtnClick() {
    expandBtn_->setSelected(!expandBtn_->isSelected());
    double h = foldHeight_;
    if (expandBtn_->isSelected()) {
        h = expandHeight_;
        foldMemoLab_->setHidden(true);
        expandMemoLab_->setHidden(false);
    }
    std::weak_ptr<VeskExpandAnimationLab> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(
        kToggleDuration,
        [weak, h] {
            auto self = weak.lock();
            if (!self) return;
            self->setRowTop(h);
            std::shared_ptr<platform::View> host;
            // Inside a table cell the cell's content view is laid out, so the views around the
            // block move in the same animation.
            if (auto cell = self->nearestAncestor<platform::TableViewCell>()) host = cell->contentView();
            if (!host) host = self;
            host->layoutIfNeeded();
        },
        [weak](bool) {
            auto self = weak.lock();
            // If the control was tapped open again before the animation ended, the whole text must
            // stay.
            if (!self || self->expandBtn_->isSelected()) return;
            // The whole text stays visible while the block shrinks; the three lines come back at the end.
            self->foldMemoLab_->setHidden(false);
            self->expandMemoLab_->setHidden(true);
        });
    // Called right after the animation is started, not when it ends. The button is already
    // switched, which the memo strip relies on when it recomputes its heights from it.
    if (memoViewHeightChangedBlock_) memoViewHeightChangedBlock_(h);
}
