/*
 * Lays out one month as a fixed grid and draws the bands between neighbouring workout days.
 * setDate drives it: it stores the date, derives firstWeekday_ and totalDaysOfMonth_, then reloads
 * the grid and builds the bands. The cell provider, the day lookups and makeBands all read those
 * two numbers, so they must be current before any of them runs. setAllWorkout only stores the
 * keys, so a page needs them before setDate if its cells and bands are to show them. The delayed
 * blocks hold weak pointers and do nothing once their views have gone.
 */
#include "app/Daily/Views/ZQCalendarItem.h"

#include "app/Daily/Views/ZQCalendarCell.h"
#include "app/Daily/ZQCalendarMonth.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"

namespace {
const platform::Color kLightGrey = platform::Color::rgb(248 / 255.0, 248 / 255.0, 248 / 255.0);
}

platform::Color ZQCalendarItem::workoutColor() { return colorWithHexString("#354AD8"); }

// With a screen width of 390 a cell side is 50, so the grid is 350 × 300 at (20, 5) and the page
// 325 high, which leaves 20 under the grid. The data source waits for setDate, because a weak
// pointer to the page needs a shared pointer holding it.
ZQCalendarItem::ZQCalendarItem() : dateFormatter_(VeskDate::enFormat()) {
    // Workout keys are compared as text in this form, so 5 January 2025 has to arrive as
    // "20250105" to match.
    dateFormatter_.setDateFormat("yyyyMMdd");
    setBackgroundColor(platform::Color::clearColor());
    const double width = VeskScreen::width();
    const double side = ZQCalendarMonth::cellSide(width);
    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setItemSize({side, side});
    layout->setSectionInset(platform::EdgeInsets());
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    collectionView_ = std::make_shared<platform::CollectionView>(platform::Rect(20, 5, width - 40, 6 * side), layout);
    collectionView_->setBackgroundColor(platform::Color::clearColor());
    collectionView_->registerClass<ZQCalendarCell>(kCellIdentifier);
    collectionView_->setScrollEnabled(false);
    collectionView_->setAccessibilityIdentifier("calendar.grid");
    addSubview(collectionView_);
    setFrame(platform::Rect(0, 0, width, 6 * side + 25));
}

// The vector keeps the keys as given for allWorkout(); the set answers the lookups made for each
// cell and band, and duplicate keys fall together in it. Nothing is redrawn here.
void ZQCalendarItem::setAllWorkout(std::vector<std::string> keys) {
    allWorkout_ = std::move(keys);
    workoutDays_ = std::unordered_set<std::string>(allWorkout_.begin(), allWorkout_.end());
}

void ZQCalendarItem::setDate(platform::Date date) {
    // weekdayOfFirstDayInDate reads date_, so the assignment has to come before it.
    date_ = date;
    firstWeekday_ = weekdayOfFirstDayInDate();
    totalDaysOfMonth_ = totalDaysInMonthOfDate(date);
    if (auto d = delegate_.lock()) {
        if (ZQCalendarMonth::needsSixRows(firstWeekday_, totalDaysOfMonth_)) d->longCalendar();
        else d->shortCalendar();
    }
    // Bands are plain subviews of the grid rather than cells, so they are taken out by hand before
    // the new month gets its own.
    for (auto& band : colorViews_) band->removeFromSuperview();
    colorViews_.clear();
    collectionView_->setDataSource(platform::weakFrom(this));
    collectionView_->setDelegate(platform::weakFrom(this));
    collectionView_->reloadData();
    makeBands();
    std::weak_ptr<ZQCalendarItem> weak = platform::weakFrom(this);
    // The block keeps this month's bands, not colorViews_, which may belong to another month by
    // the time it runs. A band removed meanwhile has no superview and is skipped.
    std::vector<std::weak_ptr<platform::View>> bands(colorViews_.begin(), colorViews_.end());
    platform::DispatchQueue::main().after(0.1, [weak, bands] {
        auto page = weak.lock();
        if (!page) return;
        for (const auto& held : bands)
            if (auto band = held.lock(); band && band->superview()) page->collectionView_->sendSubviewToBack(band.get());
    });
}

// If the calendar yields no date, the page's own date comes back, so the caller stays on the same
// month.
platform::Date ZQCalendarItem::nextMonthDate() const {
    return VeskDate::currentCalendar().dateByAdding(platform::CalendarUnitMonth, 1, date_).value_or(date_);
}

platform::Date ZQCalendarItem::previousMonthDate() const {
    return VeskDate::currentCalendar().dateByAdding(platform::CalendarUnitMonth, -1, date_).value_or(date_);
}

int64_t ZQCalendarItem::weekdayOfFirstDayInDate() const {
    const auto calendar = VeskDate::currentCalendar();
    const auto first = calendar.startOfMonth(date_);
    return VeskDataManager::caculteDiffFirstDayOfWeekWithCurrentWeekday(
        calendar.component(platform::CalendarUnitWeekday, first));
}

int64_t ZQCalendarItem::totalDaysInMonthOfDate(platform::Date date) {
    return VeskDate::currentCalendar().daysInMonth(date);
}

// Only the year and month of date_ count; the day comes from the cell. With the first day in
// column 3 and 31 days, index 3 is day 1, index 33 is day 31, and indexes 2 and 34 give none.
std::optional<platform::Date> ZQCalendarItem::dateOfCell(int64_t index) const {
    const int64_t day = ZQCalendarMonth::dayOfCell(index, firstWeekday_, totalDaysOfMonth_);
    if (!day) return std::nullopt;
    const auto calendar = VeskDate::currentCalendar();
    return calendar.date(calendar.component(platform::CalendarUnitYear, date_),
                         calendar.component(platform::CalendarUnitMonth, date_), day);
}

// Turns the day back into its cell index so that dateOfCell can serve both lookups: with the first
// day in column 3, day 5 is index 7, and 7 - 3 + 1 is 5 again.
bool ZQCalendarItem::hasWorkoutOnDay(int64_t day) const {
    const auto date = dateOfCell(firstWeekday_ + day - 1);
    return date && workoutDays_.count(dateFormatter_.stringFromDate(*date)) > 0;
}

bool ZQCalendarItem::existRecord(const platform::IndexPath& indexPath) const {
    const auto date = dateOfCell(indexPath.row);
    return date && workoutDays_.count(dateFormatter_.stringFromDate(*date)) > 0;
}

bool ZQCalendarItem::isToday(const platform::IndexPath& indexPath) const {
    const auto date = dateOfCell(indexPath.row);
    return date && VeskDate::isToday(*date);
}

int64_t ZQCalendarItem::numberOfItemsInSection(platform::CollectionView&, int64_t) { return ZQCalendarMonth::kCells; }

std::shared_ptr<platform::CollectionViewCell> ZQCalendarItem::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    // The cast holds because the constructor registers ZQCalendarCell for this identifier.
    auto cell = std::static_pointer_cast<ZQCalendarCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->setBackgroundColor(platform::Color::clearColor());
    auto& label = *cell->dayLabel();
    // Cells are reused, so the text colour, the text and the circle's visibility are set again on
    // each pass; otherwise a white number or a hidden circle from another day would remain. The
    // plain-day branch relies on this black.
    label.setTextColor(platform::Color::blackColor());
    label.setFont(veskFontOf(12, 14));
    const int64_t day = ZQCalendarMonth::dayOfCell(indexPath.row, firstWeekday_, totalDaysOfMonth_);
    if (!day) {
        cell->dotView()->setHidden(true);
        label.setText("");
        return cell;
    }
    label.setText(std::to_string(day));
    cell->dotView()->setHidden(false);
    if (existRecord(indexPath)) {
        cell->dotView()->setBackgroundColor(workoutColor());
        label.setTextColor(platform::Color::whiteColor());
    } else if (isToday(indexPath)) {
        cell->dotView()->setBackgroundColor(platform::Color::blackColor());
        label.setTextColor(platform::Color::whiteColor());
    } else {
        cell->dotView()->setBackgroundColor(kLightGrey);
    }
    return cell;
}

// A band runs from the left edge of the first circle to the right edge of the second. With a side
// of 50 and a circle of 31 the inset is 9.5 and the width 100 - 19 = 81; cell 9 (column 2, row 1)
// puts it at x 109.5, y 59.5. Three workout days in a row give two bands that overlap at the
// middle circle.
void ZQCalendarItem::makeBands() {
    const double side = ZQCalendarMonth::cellSide(VeskScreen::width());
    const double inset = (side - ZQCalendarCell::kCircleSide) / 2;
    const auto cells = ZQCalendarMonth::bandCells(firstWeekday_, totalDaysOfMonth_,
                                                  [this](int64_t day) { return hasWorkoutOnDay(day); });
    for (int64_t index : cells) {
        const double x = static_cast<double>(index % ZQCalendarMonth::kColumns) * side + inset;
        const double y = static_cast<double>(index / ZQCalendarMonth::kColumns) * side + inset;
        auto band = std::make_shared<platform::View>(
            platform::Rect(x, y, 2 * side - 2 * inset, ZQCalendarCell::kCircleSide));
        band->layer().setCornerRadius(ZQCalendarCell::kCircleSide / 2);
        band->setBackgroundColor(workoutColor().withAlphaComponent(0.5));
        // Stays hidden until setLeading has placed it, so that the position before mirroring is
        // not seen.
        band->setHidden(true);
        band->setUserInteractionEnabled(false);
        colorViews_.push_back(band);
        collectionView_->insertSubviewAt(band, 0);
        std::weak_ptr<platform::View> held = band;
        platform::DispatchQueue::main().after(0.01, [held, x] {
            auto view = held.lock();
            if (!view || !view->superview()) return;
            VeskFrame::setLeading(*view, x);
            view->setHidden(false);
        });
    }
}
