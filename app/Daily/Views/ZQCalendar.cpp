/*
 * Builds the month calendar's views once and then moves them month by month. The factory creates
 * the views, makes the calendar the page's delegate and shows the starting month. After that an
 * arrow asks the page for the neighbouring month's date, updates the arrows and hands the date to
 * setCurrentDate. The page holds the month on show, while date_ keeps the starting date. When the
 * page reports five or six rows, the calendar resizes itself before telling its own delegate.
 */
#include "app/Daily/Views/ZQCalendar.h"

#include <algorithm>
#include <cmath>

#include "app/Daily/ZQCalendarMonth.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"

namespace {
constexpr double kTitleBarHeight = 56;
// The month page starts where the week labels end: they sit at y 68 and are 20 high.
constexpr double kPageTop = 88;

struct YearMonth {
    int64_t year;
    int64_t month;
};
YearMonth yearMonth(platform::Date date) {
    const auto calendar = VeskDate::currentCalendar();
    return {calendar.component(platform::CalendarUnitYear, date), calendar.component(platform::CalendarUnitMonth, date)};
}
// Compares year and month only, so two days of one month, such as 3 and 28 May, do not count as
// earlier in either order.
bool isEarlierMonth(platform::Date a, platform::Date b) {
    const auto x = yearMonth(a), y = yearMonth(b);
    return ZQCalendarMonth::isEarlierMonth(x.year, x.month, y.year, y.month);
}
}  // namespace

ZQCalendar::ZQCalendar() = default;

// Make calendars here, not with the bare constructor, which leaves the views null although
// setCurrentDate and the arrow actions dereference them. The weak references taken during setup
// also need a calendar that a shared_ptr already owns.
std::shared_ptr<ZQCalendar> ZQCalendar::initWithCurrentDate(platform::Date date, std::weak_ptr<ZQCalendarDelegate> delegate,
                                                            std::vector<std::string> workArr) {
    auto calendar = std::make_shared<ZQCalendar>();
    const double width = VeskScreen::width();
    // Its width first, so that views placed by their leading edge mirror across it.
    calendar->setFrame(platform::Rect(0, 0, width, 0));
    calendar->backView_ = std::make_shared<platform::View>(platform::Rect(12, 0, width - 24, 0));
    calendar->backView_->setBackgroundColor(platform::Color::whiteColor());
    calendar->backView_->layer().setCornerRadius(12);
    calendar->addSubview(calendar->backView_);

    calendar->delegate_ = std::move(delegate);
    calendar->date_ = date;
    calendar->allWorkout_ = std::move(workArr);

    calendar->setupTitleBar();
    calendar->setupWeekHeader();
    calendar->centerCalendarItem_ = std::make_shared<ZQCalendarItem>();
    calendar->centerCalendarItem_->setAllWorkout(calendar->allWorkout_);
    calendar->centerCalendarItem_->setDelegate(std::weak_ptr<ZQCalendarItemDelegate>(calendar));
    // The scroll view takes the page's size as it is before a date is set; setSelfFrame later
    // changes only the calendar and its card, not this frame.
    const auto pageSize = calendar->centerCalendarItem_->bounds().size;
    calendar->scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect({0, kPageTop}, pageSize));
    calendar->scrollView_->addSubview(calendar->centerCalendarItem_);
    calendar->scrollView_->setContentSize(pageSize);
    calendar->scrollView_->setContentOffset({0, 0});
    calendar->scrollView_->setPagingEnabled(true);
    calendar->scrollView_->setScrollEnabled(false);
    calendar->scrollView_->setShowsHorizontalScrollIndicator(false);
    calendar->scrollView_->setShowsVerticalScrollIndicator(false);
    calendar->scrollView_->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(calendar));
    calendar->addSubview(calendar->scrollView_);

    // Needs the title button, the page and both delegates in place, since it writes to the first
    // two and the host is called from inside it.
    calendar->setCurrentDate(date);
    const auto& page = *calendar->centerCalendarItem_;
    // A 31-day month that begins in the last column fills 6 + 31 = 37 cells, more than the 35 of
    // five rows, so it takes a sixth.
    calendar->setSelfFrame(ZQCalendarMonth::needsSixRows(page.firstWeekday(), page.totalDaysOfMonth()));
    return calendar;
}

void ZQCalendar::setupTitleBar() {
    const double width = VeskScreen::width();
    auto bar = std::make_shared<platform::View>(platform::Rect(0, 0, width, kTitleBarHeight));
    addSubview(bar);
    auto arrowImage = imageNamed("icon_general_back");
    if (arrowImage && RBInternationalHandler::isNeedRTL()) arrowImage = arrowImage->withHorizontallyFlippedOrientation();

    auto makeArrow = [&](double leading, const char* identifier, void (ZQCalendar::*action)()) {
        auto button = WVSignButton::buttonWithType(platform::ButtonType::Custom);
        button->setFrame(platform::Rect(leading, 0, 50, kTitleBarHeight));
        button->setImageFrame(platform::Rect(15, 18, 20, 20));
        setNormalImage(*button, arrowImage);
        button->setAccessibilityIdentifier(identifier);
        // The calendar owns the button and the button keeps this action, so a strong reference
        // here would form a cycle and the calendar would not be freed.
        std::weak_ptr<ZQCalendar> weak = platform::weakFrom(this);
        button->addTarget(
            [weak, action](platform::Control&, const platform::Event*) {
                if (auto calendar = weak.lock()) ((*calendar).*action)();
            },
            platform::kControlEventTouchUpInside);
        bar->addSubview(button);
        VeskFrame::setLeading(*button, leading);
        return button;
    };
    leftButton_ = makeArrow(12, "calendar.previous", &ZQCalendar::setPreviousMonthDate);
    rightButton_ = makeArrow(width - 62, "calendar.next", &ZQCalendar::setNextMonthDate);
    // Both arrows share the back image; half a turn makes this one point the other way, in right
    // to left too, where the shared image is already flipped.
    rightButton_->setTransform(platform::AffineTransform::makeRotation(M_PI));
    setButton(*leftButton_, false);
    setButton(*rightButton_, false);
    // Without workouts both arrows stay disabled and firstDate_ stays empty.
    if (!allWorkout_.empty()) {
        auto keys = allWorkout_;
        // Sorting the "yyyyMMdd" keys as text also sorts them by day, so the front is the earliest
        // workout and the back the latest.
        std::sort(keys.begin(), keys.end());
        const auto& formatter = VeskManager::shareManager().dateFormatter();
        firstDate_ = formatter.dateFromString(keys.front());
        const auto lastDay = formatter.dateFromString(keys.back());
        if (firstDate_ && isEarlierMonth(*firstDate_, date_)) setButton(*leftButton_, true);
        // The last workout only decides the arrow's starting state; afterwards setNextMonthDate
        // stops at the current month.
        if (lastDay && isEarlierMonth(date_, *lastDay)) setButton(*rightButton_, true);
    }

    titleButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The x works out at 102 for every width. At 390 the title spans 102 to 288, which leaves 40
    // points to each arrow (12 to 62 and 328 to 378).
    titleButton_->setFrame(platform::Rect((width - (width - 204)) / 2, 0, width - 204, kTitleBarHeight));
    setNormalTitleColor(*titleButton_, platform::Color::blackColor());
    setTitleFont(*titleButton_, veskFontOf(12, 18));
    titleButton_->setAccessibilityIdentifier("calendar.title");
    bar->addSubview(titleButton_);
}

void ZQCalendar::setupWeekHeader() {
    const double width = VeskScreen::width();
    const auto language = platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("");
    platform::DateFormatter formatter("", platform::Locale(language));
    const auto symbols = ZQCalendarMonth::weekHeaderSymbols(
        formatter.weekdaySymbols(platform::DateFormatter::SymbolWidth::VeryShort,
                                 platform::DateFormatter::SymbolContext::Standalone),
        VeskDataManager::getFirstDayOfWeek());
    // Seven equal columns between margins of 20: at a width of 390 each is 50 wide and the last
    // ends at 370.
    const double side = (width - 40) / 7;
    for (size_t i = 0; i < symbols.size(); ++i) {
        auto label = std::make_shared<platform::Label>(platform::Rect(20 + side * static_cast<double>(i), 68, side, 20));
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(platform::Color::rgb(136 / 255.0, 136 / 255.0, 136 / 255.0));
        label->setFont(veskFontOf(10, 12));
        label->setText(symbols[i]);
        addSubview(label);
        // The header follows the grid, which mirrors in right to left.
        VeskFrame::setLeading(*label, 20 + side * static_cast<double>(i));
        weekLabels_.push_back(label);
    }
}

std::string ZQCalendar::stringFromDate(platform::Date date) {
    // The formatter is made at the first title and kept for the later ones.
    if (!dateFormattor_) {
        dateFormattor_ = VeskDate::enFormat();
        dateFormattor_->setDateFormat("MMM yyyy");
    }
    return dateFormattor_->stringFromDate(date);
}

void ZQCalendar::setCurrentDate(platform::Date date) {
    // The page comes first: it may call shortCalendar or longCalendar, so the height is settled
    // before the host hears of the month.
    centerCalendarItem_->setDate(date);
    setNormalTitle(*titleButton_, stringFromDate(date));
    if (auto d = delegate_.lock()) d->didChangeMonth(date);
}

void ZQCalendar::setButton(platform::Button& button, bool enabled) {
    button.setEnabled(enabled);
    button.setAlpha(enabled ? 1 : 0.5);
}

// Going back means there is a later month, so the next arrow comes on. With a first workout in
// March and April on show, the step lands in March and turns this arrow off.
void ZQCalendar::setPreviousMonthDate() {
    if (!rightButton_->isEnabled()) setButton(*rightButton_, true);
    const auto previous = centerCalendarItem_->previousMonthDate();
    if (leftButton_->isEnabled() && firstDate_ && VeskDate::isSameMonthAsDate(previous, *firstDate_))
        setButton(*leftButton_, false);
    setCurrentDate(previous);
}

// Mirror of the step back, except that the upper bound is today's month, checked at each tap, and
// not a stored date.
void ZQCalendar::setNextMonthDate() {
    if (!leftButton_->isEnabled()) setButton(*leftButton_, true);
    const auto next = centerCalendarItem_->nextMonthDate();
    if (VeskDate::isThisMonth(next) && rightButton_->isEnabled()) setButton(*rightButton_, false);
    setCurrentDate(next);
}

// Puts the origin back at (0, 0) on each call, so a position given by the host is lost when the
// row count is reported. At a width of 360 the height is 338 for five rows and 388 for six.
void ZQCalendar::setSelfFrame(bool sixRows) {
    const double width = VeskScreen::width();
    const double height = ZQCalendarMonth::calendarHeight(sixRows, width);
    setFrame(platform::Rect(0, 0, width, height));
    VeskFrame::setHeight(*backView_, height);
}

void ZQCalendar::shortCalendar() {
    // Resized first, because the host reads the new height during the call below.
    setSelfFrame(false);
    if (auto d = delegate_.lock()) d->shortCalendar();
}

void ZQCalendar::longCalendar() {
    setSelfFrame(true);
    if (auto d = delegate_.lock()) d->longCalendar();
}
