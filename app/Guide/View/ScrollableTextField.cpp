/*
 * Text changes and selection changes reach the scroll view by two separate paths. An edit, typed
 * or set by code, sends editing-changed to handleTextField, which widens the content if needed and
 * then jumps to the caret; a new selection goes through the inner field's block to follow, which
 * animates. Both paths only set the content offset, and scrollViewDidScroll then cuts that offset
 * back to the limit set by the text. Both work from xPosition and textWidth, so caret and text end
 * are measured in the same way and can be compared directly.
 */
#include "app/Guide/View/ScrollableTextField.h"

#include <cmath>
#include <limits>

#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

namespace {
constexpr double kCaretMargin = 3;
constexpr double kFollowMargin = 15;
// Must stay larger than kCaretMargin. With the caret at the text's end handleTextField scrolls to
// T - W + 3, which passes the limit of T - W + 6; with a smaller limit scrollViewDidScroll would
// pull that offset back.
constexpr double kPastTheEnd = 6;
constexpr double kFollowSeconds = 0.1;
}  // namespace

// ---- The inner field

TextRangeChangedType InnerTextField::classify(const platform::TextRange& from, const platform::TextRange& to) {
    // Offsets are compared as plain numbers, and the first matching case wins. A caret at 3
    // extended to [3, 5] keeps its start, so it is rightAndForward; [2, 5] collapsing to a caret
    // at 5 keeps its end, so it is leftAndForward.
    const size_t a = from.start.offset, b = from.end.offset, d = to.start.offset, g = to.end.offset;
    if (a == d && g > b) return TextRangeChangedType::rightAndForward;
    if (a == d && g < b) return TextRangeChangedType::rightAndBack;
    if (b == g && d < a) return TextRangeChangedType::leftAndBack;
    if (b == g && d > a) return TextRangeChangedType::leftAndForward;
    // With both ends moved, only a caret going to another caret still has a direction: 3 to 5 is
    // forward, 5 to 3 is back. [1, 4] becoming [2, 6] falls through to none.
    if (a != d && b != g && a == b && d == g) {
        return d > a ? TextRangeChangedType::rightAndForward : TextRangeChangedType::leftAndBack;
    }
    return TextRangeChangedType::none;
}

void InnerTextField::setText(std::string text) {
    platform::TextField::setText(std::move(text));
    sendActionsForControlEvents(platform::kControlEventEditingChanged);
}

void InnerTextField::setSelectedTextRange(std::optional<platform::TextRange> range) {
    const auto current = selectedTextRange();
    if (current && range) {
        const TextRangeChangedType type = classify(*current, *range);
        // A move classed as none is not reported, but the range is still applied below.
        if (type != TextRangeChangedType::none) {
            // The x reported is that of the end that moved, so extending a long selection to the
            // right scrolls to its right end and not to its fixed start.
            const bool end = type == TextRangeChangedType::rightAndBack || type == TextRangeChangedType::rightAndForward;
            const auto x = xPosition(end ? range->end : range->start);
            if (x && selectedTextRangeChangedBlock) selectedTextRangeChangedBlock(type, *x);
        }
    }
    platform::TextField::setSelectedTextRange(range);
}

double InnerTextField::textWidth(std::string_view text) const {
    const platform::FontPtr measureFont = font() ? font() : platform::Font::systemFontOfSize(15);
    // As a label sized to fit: whole points.
    return std::ceil(textAutoWidthWithHeight(text, std::numeric_limits<double>::max(), measureFont));
}

std::optional<double> InnerTextField::xPosition(platform::TextPosition position) const {
    const std::string content = text();
    if (content.empty()) return std::nullopt;
    const int64_t offset = offsetFromPosition(beginningOfDocument(), position);
    // The offset counts UTF-16 units, so it is checked against the UTF-16 length and not the byte
    // size of the string. An offset equal to the length is valid and gives the full text width.
    if (offset < 0 || static_cast<size_t>(offset) > platform::utf16::length(content)) return std::nullopt;
    return textWidth(platform::utf16::substringTo(content, static_cast<size_t>(offset)));
}

// ---- The component

ScrollableTextField::ScrollableTextField() : platform::View(platform::Rect()) {
    // The screen width is both the unit of the starting width and the step by which
    // handleTextField grows the content.
    oneCutWidth_ = platform::Screen::main()->bounds().width();
    defaultCutTimes_ = 3;
}

std::shared_ptr<ScrollableTextField> ScrollableTextField::make() {
    auto view = std::make_shared<ScrollableTextField>();
    // Building can't happen in the constructor: build takes weak and shared pointers to this
    // object, which need the shared_ptr created above.
    view->build();
    return view;
}

// The cast holds because build stores nothing but an InnerTextField in textField_.
InnerTextField* ScrollableTextField::inner() const { return static_cast<InnerTextField*>(textField_.get()); }

void ScrollableTextField::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const double start = oneCutWidth_ * defaultCutTimes_;
    auto weak = platform::weakFrom(this);

    scrollView_ = std::make_shared<platform::ScrollView>();
    // A content height of 0 leaves nothing to scroll vertically.
    scrollView_->setContentSize({start, 0});
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(platform::sharedFrom(this)));
    scrollView_->setBackgroundColor(platform::Color::clearColor());
    addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });

    auto field = std::make_shared<InnerTextField>();
    // The component owns the field, and the field owns its targets and block. They hold the
    // component weakly, since a strong capture would be a cycle that keeps both alive.
    field->addTarget(
        [weak](platform::Control& sender, const platform::Event*) {
            if (auto component = weak.lock()) component->handleTextField(sender);
        },
        platform::kControlEventEditingChanged);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget([weak](platform::GestureRecognizer& g) {
        if (auto component = weak.lock()) component->handleTap(g);
    });
    tap->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(platform::sharedFrom(this)));
    field->addGestureRecognizer(tap);
    tapGesture_ = tap;
    field->selectedTextRangeChangedBlock = [weak](TextRangeChangedType, double x) {
        if (auto component = weak.lock()) component->follow(x);
    };
    textField_ = field;
    scrollView_->addSubview(textField_);
    textField_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(scrollView_.get());
        // Top and bottom follow the component and not the scroll view's content, whose height is
        // 0. The width constraint is kept so that handleTextField can change it later.
        make.top().bottom().equalTo(self);
        textFiledWidthConstraint_ = make.width().equalTo(start);
    });
}

void ScrollableTextField::handleTap(platform::GestureRecognizer& recognizer) {
    if (!textField_) return;
    const platform::Point at = recognizer.locationInView(textField_.get());
    const platform::TextPosition position = textField_->closestPositionToPoint(at);
    // An empty range is a caret. Setting it goes through InnerTextField's override, so a tap near
    // an edge also makes follow scroll.
    textField_->setSelectedTextRange(platform::TextRange{position, position});
}

bool ScrollableTextField::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) {
    // Only the component's own tap is held back until the field is being edited; other recognizers
    // get the base class's answer.
    if (auto own = tapGesture_.lock(); own && own.get() == &recognizer) return textField_ && textField_->isFirstResponder();
    return platform::View::gestureRecognizerShouldBegin(recognizer);
}

void ScrollableTextField::handleTextField(platform::Control& sender) {
    auto* field = inner();
    if (!field || &sender != field || !scrollView_) return;
    const auto selection = field->selectedTextRange();
    if (!selection) return;
    const auto caret = field->xPosition(selection->start);
    if (!caret) return;
    const std::string text = field->text();
    const double T = field->textWidth(text);
    const double W = bounds().width();
    // Without a width the steps below would take each caret as out of view and scroll to caret +
    // 3, past it.
    if (W == 0) return;

    const double C = scrollView_->contentSize().width;
    // Leaves at least one step of room after the text. With a step of 400 and content of 1200, a
    // text of 850 has 350 left and the content grows to 1600; a pasted text of 1300 is already
    // wider than the content, so it grows to 1700.
    if (C - T < oneCutWidth_) {
        const double grown = C <= T ? T + oneCutWidth_ : C + oneCutWidth_;
        scrollView_->setContentSize({grown, scrollView_->contentSize().height});
        // The field has to be as wide as the content, so both take the same value.
        if (textFiledWidthConstraint_) textFiledWidthConstraint_->offset(grown);
        layoutIfNeeded();
    }

    const double O = scrollView_->contentOffset().x;
    const double y = scrollView_->contentOffset().y;
    // A caret that fits in the first screenful always brings the view back to the start. At a
    // width of 300, that is any caret below 297.
    if (*caret < W - kCaretMargin) {
        scrollView_->setContentOffset({0, y});
    } else if (!(*caret - O >= 0 && *caret - O < W)) {
        // Reached only when the caret is out of view. At a width of 300 a caret at 500 gives an
        // offset of 203, so it shows at 297, 3 inside the right edge.
        scrollView_->setContentOffset({std::max(0.0, *caret - W + kCaretMargin), y});
    }
}

void ScrollableTextField::scrollViewDidScroll(platform::ScrollView& scrollView) {
    auto* field = inner();
    if (!field) return;
    const double T = field->textWidth(field->text());
    const double F = frame().width();
    const platform::Point offset = scrollView.contentOffset();
    // Setting the offset can call this method again, so each branch writes only when the offset is
    // outside its limit; the corrected value then ends the recursion.
    if (T < F) {
        if (offset.x != 0) scrollView.setContentOffset({0, offset.y});
    } else if (offset.x > T - F + kPastTheEnd) {
        scrollView.setContentOffset({T - F + kPastTheEnd, offset.y});
    }
}

void ScrollableTextField::layoutSubviews() {
    platform::View::layoutSubviews();
    if (scrollView_) scrollViewDidScroll(*scrollView_);
}

void ScrollableTextField::follow(double x) {
    if (!scrollView_) return;
    const double O = scrollView_->contentOffset().x;
    const double S = scrollView_->bounds().width();
    std::optional<double> target;
    // With an offset of 100 and a width of 300, positions from 115 to 385 cause no scrolling. An x
    // of 390 gives 105, and an x of 110 gives 95. At the text's end the 15 asked for here is cut
    // to 6 by scrollViewDidScroll.
    if (x < O + kFollowMargin) {
        target = std::max(0.0, x - kFollowMargin);
    } else if (x > O + S - kFollowMargin) {
        target = x - S + kFollowMargin;
    }
    if (!target) return;
    std::weak_ptr<platform::ScrollView> weakScroll = scrollView_;
    const double to = *target;
    platform::View::animateWithDuration(kFollowSeconds, [weakScroll, to] {
        if (auto scroll = weakScroll.lock()) scroll->setContentOffset({to, scroll->contentOffset().y});
    });
}
