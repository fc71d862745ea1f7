// The logger screen moves its own content over the keypad: the bottom bar rides on the keyboard, the list
// scrolls the edited field (or memo) clear of it, with room below a set row for the recent sets, and the
// card last edited commits its values when the keyboard has gone.
#include <algorithm>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// Replaces the bar's constraints, so it can be called repeatedly with a new inset. An inset of 300
// puts the bar's lower edge 300 above the bottom of the screen. The list's bottom is tied to the
// bar's top in layoutListNormally, so the list shrinks and grows along with it.
void VeskWorkoutLoggerViewController::layoutBottomBar(double bottomInset) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    bottomActionView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(rootItem);
        make.bottom().equalTo(rootItem).offset(-bottomInset);
        make.height().equalTo(VeskLoggerActionView::heightForView());
    });
}

// Remembers the field for avoidKeyboard, which scrolls to it and then forgets it. An object that
// is not a view leaves the earlier value in place.
void VeskWorkoutLoggerViewController::tfBeginEdit(const platform::Notification& n) {
    if (auto field = std::dynamic_pointer_cast<platform::View>(n.object)) editView_ = field;
}

void VeskWorkoutLoggerViewController::tvBeginEdit(const platform::Notification& n) {
    if (auto memo = std::dynamic_pointer_cast<platform::View>(n.object)) tempMemoTextView_ = memo;
}

void VeskWorkoutLoggerViewController::keyboadWillShow(const platform::Notification& n) {
    auto change = keyboardChangeOf(n);
    keyboardHeight_ = change.height;
    // Zero means that no memo height has been seen for this keyboard yet;
    // memoTextViewHeightChanged then records the first one without scrolling.
    tempMemoTextViewChangedHeight_ = 0;
    // Shifting the curve by 16 puts it where the animation options expect it. The layoutIfNeeded
    // inside the block is what makes the constraint change move with the keyboard instead of
    // jumping.
    platform::View::animateWithDuration(change.duration, 0, change.curve << 16, [this] {
        bottomActionView_->setBackgroundColor(colorWithHexString("#DFE0E5"));
        layoutBottomBar(keyboardHeight_);
        view()->layoutIfNeeded();
    });

    auto field = editView_.lock();
    if (!field && !tempMemoTextView_) {
        // Nothing to bring into sight: the list holds still while the keyboard comes.
        listView_->setScrollEnabled(false);
        onMainAfter(0.2, [](VeskWorkoutLoggerViewController& self) { self.listView_->setScrollEnabled(true); });
        return;
    }
    onMainAfter(0.15, [](VeskWorkoutLoggerViewController& self) { self.avoidKeyboard(); });
}

// Runs shortly after the keyboard starts to show and scrolls when the edited view would be too
// close to the bar or behind it. A field takes precedence over a memo.
void VeskWorkoutLoggerViewController::avoidKeyboard() {
    listView_->setScrollEnabled(true);
    const auto& root = view();
    double barHeight = VeskLoggerActionView::heightForView();
    if (auto field = editView_.lock()) {
        double need = 10;
        if (editIndex_) {
            auto e = exerciseAt(platform::numbers::integerValue(*editIndex_));
            // Room for the strip of recent sets under the edited row.
            if (e && VeskWorkoutActionCardView::recentSetDataCount(*e) > 0) need = 85;
        }
        double bottom = field->convertRectToView(field->bounds(), root.get()).maxY();
        // Free space between the field and the bar. With a root height of 800, a field ending at
        // 500, a keyboard of 250 and a bar of 50, nothing is left, which is less than 10, so the
        // list scrolls.
        double left = root->bounds().height() - bottom - keyboardHeight_ - barHeight;
        if (left < need) {
            double inList = field->convertRectToView(field->bounds(), listView_.get()).maxY();
            // Puts the field's lower edge the needed distance above the list's lower edge. A field
            // ending at 900 in the content, a list 400 high and a need of 10 give an offset of
            // 510.
            listView_->setContentOffset(platform::Point{0, inList - listView_->bounds().height() + need}, true);
        }
        // Forgotten once handled, so the next keyboard does not scroll to a field that is no
        // longer edited.
        editView_.reset();
        return;
    }
    if (auto memo = tempMemoTextView_) {
        double bottom = memo->convertRectToView(memo->bounds(), root.get()).maxY();
        double left = root->bounds().height() - bottom - keyboardHeight_;
        // The bar was not subtracted above, so it is the threshold here: 30 left above the
        // keyboard with a bar of 50 means the memo is partly behind the bar.
        if (left < barHeight) {
            double inList = memo->convertRectToView(memo->bounds(), listView_.get()).maxY();
            listView_->setContentOffset(platform::Point{0, inList - listView_->bounds().height() + 10}, true);
        }
        tempMemoTextView_.reset();
    }
}

void VeskWorkoutLoggerViewController::keyboardWillHide(const platform::Notification& n) {
    auto change = keyboardChangeOf(n);
    platform::View::animateWithDuration(change.duration, 0, change.curve << 16, [this] {
        bottomActionView_->setBackgroundColor(platform::Color::clearColor());
        layoutBottomBar(VeskScreen::bottomSafeHeight());
        view()->layoutIfNeeded();
    });
}

// Commits the last edited card and then asks for a save, in that order, so the stored copy
// includes the committed values.
void VeskWorkoutLoggerViewController::keyboardHide() {
    if (!lastEditIndex_) return;
    if (auto cell = cellAtSection(platform::numbers::integerValue(*lastEditIndex_))) cell->saveSetData();
    setNeedsSaveOnGoing();
}

// Shifts the list by the amount the memo grew or shrank. A change from 40 to 60 adds 20 to the
// offset. A notice without a height, or with the same height as before, changes nothing.
void VeskWorkoutLoggerViewController::memoTextViewHeightChanged(const platform::Notification& n) {
    const platform::Dict* info = n.userInfo.asDict();
    const auto* height = info ? info->find("height") : nullptr;
    if (!height) return;
    double h = height->doubleValue();
    if (tempMemoTextViewChangedHeight_ != 0) {
        if (tempMemoTextViewChangedHeight_ == h) return;
        // The caret stays where it was on screen.
        auto offset = listView_->contentOffset();
        listView_->setContentOffset(platform::Point{offset.x, offset.y + h - tempMemoTextViewChangedHeight_});
    }
    tempMemoTextViewChangedHeight_ = h;
}
