// TableView: swipe to delete.
#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"

namespace platform {
namespace {

// Smallest width of the open delete button, and the width assumed while no button exists.
constexpr double kMinimumButtonWidth = 74;
// Added on both sides of the title: a title 60 points wide gives 90, while one of 30 gives 60,
// which is raised to the 74 minimum.
constexpr double kButtonPadding = 15;
// A swipe faster than this (points per second) opens or closes whatever its length.
constexpr double kSwipeFlickSpeed = 400;
constexpr double kSwipeAnimationDuration = 0.25;

}  // namespace

// Lets the swipe begin only across a row that may be deleted.
class TableView::Swipe : public GestureRecognizerDelegate {
public:
    explicit Swipe(TableView* table) : table_(table) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return table_ && table_->swipeShouldBegin(); }
    TableView* table_;
};

// Needs the table to be owned by a shared_ptr already, since the target below holds a weak
// reference to it, so it can't do its work from the constructor. The first successful call sets
// swipe_, and later calls return at once.
void TableView::attachSwipe() {
    if (swipe_ || weak_from_this().expired()) return;
    auto delegate = std::make_shared<Swipe>(this);
    swipeDelegate_ = delegate;
    swipe_ = std::make_shared<PanGestureRecognizer>();
    swipe_->setMaximumNumberOfTouches(1);
    swipe_->setDelegate(swipeDelegate_);
    // The table holds the recognizer, which holds this closure; a strong reference here would form
    // a cycle and keep the table alive.
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    swipe_->addTarget([weak](GestureRecognizer& g) {
        if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->handleSwipe(static_cast<PanGestureRecognizer&>(g));
    });
    addGestureRecognizer(swipe_);
}

// Besides answering, this records the row in swiping_, without which handleSwipe ignores the
// gesture.
bool TableView::swipeShouldBegin() {
    Point t = swipe_->translationInView(this);
    // Ties go to vertical scrolling: a move of (-12, 5) may open a row, (-5, 5) may not.
    if (std::fabs(t.x) <= std::fabs(t.y)) return false;
    // Opening goes towards the leading edge; an open row may be swiped either way.
    bool towardsLeading = isRightToLeft() ? t.x > 0 : t.x < 0;
    auto ip = indexPathForRowAtPoint(swipe_->locationInView(this));
    if (!ip) return false;
    if (swiped_ && *swiped_ == *ip) {
        swiping_ = ip;
        return true;
    }
    if (!towardsLeading) return false;
    auto ds = source();
    if (!ds || !ds->canEditRowAtIndexPath(*this, *ip)) return false;
    auto d = tableDelegate();
    // No answer counts as Delete, so a delegate has to name another style to keep an editable row
    // from being swiped.
    auto style = d ? d->editingStyleForRowAtIndexPath(*this, *ip) : std::nullopt;
    if (style.value_or(TableViewCellEditingStyle::Delete) != TableViewCellEditingStyle::Delete) return false;
    // The button is placed inside the row's cell, so a row without a cell in view can't be swiped.
    if (!cellForRowAtIndexPath(*ip)) return false;
    swiping_ = ip;
    return true;
}

double TableView::deleteButtonWidth() const {
    if (!deleteButton_) return kMinimumButtonWidth;
    Label measure;
    measure.setFont(Font::systemFontOfSize(17));
    measure.setText(deleteButton_->currentTitle().value_or(""));
    return std::max(kMinimumButtonWidth, measure.intrinsicContentSize().width + 2 * kButtonPadding);
}

// The offset is negative when a row opens in a left-to-right layout and positive in a
// right-to-left one. The button fills the uncovered strip: in a left-to-right cell 320 wide, an
// offset of -74 puts it at x 246 with width 74.
void TableView::setSwipeOffset(TableViewCell& cell, double offset, bool animated) {
    auto apply = [&] {
        cell.swipeOffset_ = offset;
        cell.setNeedsLayout();
        cell.layoutIfNeeded();
        if (deleteButton_ && deleteButton_->superviewPointer() == &cell) {
            Rect b = cell.bounds();
            double w = std::fabs(offset);
            deleteButton_->setFrame(isRightToLeft() ? Rect(0, 0, w, b.height()) : Rect(b.width() - w, 0, w, b.height()));
        }
    };
    if (animated)
        View::animateWithDuration(kSwipeAnimationDuration, apply);
    else
        apply();
}

void TableView::handleSwipe(PanGestureRecognizer& pan) {
    if (!swiping_) return;
    auto cell = cellForRowAtIndexPath(*swiping_);
    double sign = isRightToLeft() ? 1 : -1;  // the direction that opens
    switch (pan.state()) {
        case GestureRecognizerState::Began: {
            if (swiped_ && *swiped_ != *swiping_) closeSwipe();
            if (!cell) break;
            if (!swiped_) {
                if (auto d = tableDelegate()) d->willBeginEditingRowAtIndexPath(*this, *swiping_);
                auto d = tableDelegate();
                auto title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *swiping_) : std::nullopt;
                deleteButton_ = Button::buttonWithType(ButtonType::Custom);
                deleteButton_->setBackgroundColor(Color::fromHex("#FF3B30").value());
                deleteButton_->setTitle(title.value_or("Delete"), kControlStateNormal);
                deleteButton_->setTitleColor(Color::whiteColor(), kControlStateNormal);
                // The button is as narrow as the swipe is short, so its title has to be cut at its
                // edges.
                deleteButton_->setClipsToBounds(true);
                std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
                deleteButton_->addTarget(
                    [weak](Control&, const Event*) {
                        if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->commitDelete();
                    },
                    kControlEventTouchUpInside);
                cell->addSubview(deleteButton_);
            }
            // Seeding the translation with the current offset lets a swipe on an open row go on
            // from there: from -74, a finger moving 10 to the right gives -64.
            pan.setTranslation(Point{cell->swipeOffset_, 0}, this);
            break;
        }
        case GestureRecognizerState::Changed: {
            if (!cell) break;
            double x = pan.translationInView(this).x;
            double open = deleteButtonWidth();
            // Past the button's width the content follows at a third of the finger's pace.
            double reach = std::max(0.0, x * sign);
            // With a 74 wide button, a finger at 104 shows 74 + 30 / 3 = 84.
            if (reach > open) reach = open + (reach - open) / 3;
            setSwipeOffset(*cell, sign * reach, false);
            break;
        }
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled: {
            if (!cell) {
                swiping_.reset();
                break;
            }
            double reach = cell->swipeOffset_ * sign;
            // A cancelled gesture counts as having no speed, so the distance alone decides.
            double speed = pan.state() == GestureRecognizerState::Ended ? pan.velocityInView(this).x * sign : 0;
            // For a 74 wide button a slow release opens beyond 37; at -500 points per second the
            // row closes even when fully open.
            bool open = speed > kSwipeFlickSpeed || (speed > -kSwipeFlickSpeed && reach > deleteButtonWidth() / 2);
            if (open)
                openSwipe(*swiping_, true);
            else
                closeSwipe();
            swiping_.reset();
            break;
        }
        default:
            break;
    }
}

void TableView::openSwipe(const IndexPath& ip, bool animated) {
    auto cell = cellForRowAtIndexPath(ip);
    if (!cell) return;
    swiped_ = ip;
    setSwipeOffset(*cell, (isRightToLeft() ? 1 : -1) * deleteButtonWidth(), animated);
}

// Ends an open swipe as well as one still under the finger, for which only swiping_ is set. With
// neither a row nor a button it returns early, so the delegate isn't told of an end twice.
void TableView::closeSwipe() {
    std::optional<IndexPath> ip = swiped_ ? swiped_ : swiping_;
    if (!ip && !deleteButton_) return;
    swiped_.reset();
    swiping_.reset();
    // The member is emptied first, so setSwipeOffset below resets the cell without touching the
    // button.
    auto button = std::exchange(deleteButton_, nullptr);
    if (button) button->removeFromSuperview();
    if (ip)
        if (auto cell = cellForRowAtIndexPath(*ip)) setSwipeOffset(*cell, 0, false);
    if (auto d = tableDelegate()) d->didEndEditingRowAtIndexPath(*this, ip);
}

// The swipe state is cleared before the data source is called, because it may reload the table
// from there; closeSwipe then finds nothing to end, and the delegate hears of the end once, from
// here.
void TableView::commitDelete() {
    if (!swiped_) return;
    IndexPath ip = *swiped_;
    swiped_.reset();
    // The local pointer keeps the button alive while its own action is still running.
    auto button = std::exchange(deleteButton_, nullptr);
    if (button) button->removeFromSuperview();
    if (auto cell = cellForRowAtIndexPath(ip)) setSwipeOffset(*cell, 0, false);
    if (auto ds = source()) ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, ip);
    if (auto d = tableDelegate()) d->didEndEditingRowAtIndexPath(*this, ip);
}

}  // namespace platform
