/*
 * Turns workout records into weekly bars grouped by year, with level lines behind them. A record
 * list passes through update(): makeWeekData() builds the week models and the scale, the lines are
 * redrawn if the scale changed, the list reloads or refreshes its visible cells, and
 * selectLatestWeek() picks a bar and schedules a scroll. The order matters, since the later steps
 * read dataSource_ and scale_ as makeWeekData() leaves them. The Adapter passes the list's
 * questions and taps on to the chart, which answers from the same dataSource_.
 */
#include "app/Daily/Views/VeskTrainTimesChartView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "app/Daily/Views/VeskTrainTimesChartCell.h"
#include "app/Daily/Views/VeskTrainTimesChartHeaderView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using platform::IndexPath;

namespace {

const char* const kCellId = "VeskTrainTimesChartCell";
const char* const kHeaderId = "VeskTrainTimesChartHeaderView";
// Names the plain view registered for section footers; the adapter dequeues it for any kind other
// than a section header.
const char* const kReusableId = "UICollectionReusableView";
// The name is the whole contract with the sender, as the chart reads nothing from the notification
// itself.
const char* const kShowLatestWeek = "ShowLatestWeekTrainTimes";
// Shared by the panel's height constraint and heightForView(), so the height given to the host
// matches the one laid out.
constexpr double kBgHeight = 251;
constexpr double kCellWidth = 12;

// Serves the chart title and the measuring of year labels. The header view sets the same face and
// size by itself, so a change here must be made there too, or the measured header width no longer
// fits its text.
platform::FontPtr yearFont() { return veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14); }

}  // namespace

// The list's data source and layout delegate, held by the chart (the list keeps weak ones).
class VeskTrainTimesChartView::Adapter : public platform::CollectionViewDataSource,
                                         public platform::CollectionViewDelegateFlowLayout {
public:
    // The adapter does not own the chart; the chart's destructor takes it off the list before this
    // reference can dangle.
    explicit Adapter(VeskTrainTimesChartView& owner) : owner_(owner) {}

    int64_t numberOfSectionsInCollectionView(platform::CollectionView&) override { return owner_.numberOfSections(); }
    int64_t numberOfItemsInSection(platform::CollectionView&, int64_t section) override {
        return owner_.numberOfItemsInSection(section);
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView&,
                                                                         const IndexPath& indexPath) override {
        return owner_.cellForItemAtIndexPath(indexPath);
    }
    std::shared_ptr<platform::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::CollectionView& list, const std::string& kind, const IndexPath& indexPath) override {
        if (kind == platform::kCollectionElementKindSectionHeader) return owner_.viewForHeaderAtIndexPath(indexPath);
        return list.dequeueReusableSupplementaryViewOfKind(kind, kReusableId, indexPath);
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const IndexPath& indexPath) override {
        owner_.didSelectItemAtIndexPath(indexPath);
    }
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView&, const IndexPath&) override {
        return owner_.sizeForItem();
    }
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView&, int64_t section) override {
        return owner_.insetForSectionAtIndex(section);
    }
    std::optional<platform::Size> referenceSizeForHeaderInSection(platform::CollectionView&, int64_t section) override {
        return owner_.referenceSizeForHeaderInSection(section);
    }

private:
    VeskTrainTimesChartView& owner_;
};

// Both divisions round up, so the top level is never below m and there are at most four levels.
// For m = 10, yLevelSpace is 13 / 4 = 3, levelCount is 12 / 3 = 4 and the lines lie 136 / 4 = 34
// points apart, with 12 at the top. m must be at least 1, because 0 gives a level space of 0,
// which is then the divisor.
VeskTrainTimesChartView::Scale VeskTrainTimesChartView::scaleForLargestWeek(int64_t m) {
    Scale scale;
    scale.yLevelSpace = (m + 3) / 4;
    scale.levelCount = (m + scale.yLevelSpace - 1) / scale.yLevelSpace;
    scale.lineVerticalSpace = dashLineShowAreaHeight / static_cast<double>(scale.levelCount);
    return scale;
}

double VeskTrainTimesChartView::heightForView() {
    auto font = yearFont();
    // The sum follows the constraints below: title, gap of 10, panel. The fixed 276 is the answer
    // when no font is available.
    return font ? font->lineHeight() + 10 + kBgHeight : 276;
}

VeskTrainTimesChartView::VeskTrainTimesChartView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      bgView_(std::make_shared<platform::View>()) {
    // The chart has to own the adapter: the list's weak references alone would let it expire when
    // the constructor ends.
    adapter_ = std::make_shared<Adapter>(*this);
    setBackgroundColor(platform::Color::whiteColor());
    titleLabel_->setFont(yearFont());
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(localizedText("workout_per_week"));
    bgView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    VeskAppearance::setCornerRadius(*bgView_, 12);

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // In a horizontal layout this is the gap between neighbouring columns, so with bars 12 points
    // wide a new bar begins every 36 points.
    layout->setMinimumLineSpacing(24);
    layout->setMinimumInteritemSpacing(20);
    layout->setSectionHeadersPinToVisibleBounds(true);
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->setContentInset(platform::EdgeInsets{0, 10, 0, 10});
    listView_->registerClass<VeskTrainTimesChartCell>(kCellId);
    listView_->registerClassForSupplementaryView<VeskTrainTimesChartHeaderView>(
        platform::kCollectionElementKindSectionHeader, kHeaderId);
    listView_->registerClassForSupplementaryView<platform::CollectionReusableView>(
        platform::kCollectionElementKindSectionFooter, kReusableId);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
    listView_->setAccessibilityIdentifier("report.weeks");

    addSubview(titleLabel_);
    addSubview(bgView_);
    bgView_->addSubview(listView_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(24);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.left().equalTo(self).offset(18);
        make.right().equalTo(self).offset(-18);
        make.height().equalTo(kBgHeight);
    });
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel).offset(yearTopSpace);
        make.leading().equalTo(panel).offset(dashLineLeft);
        make.trailing().equalTo(panel).offset(-dashLineRight);
        make.height().equalTo(kListHeight);
    });

    // The callbacks capture a raw this, so each one first checks this token, which expires
    // together with the chart.
    std::weak_ptr<const int> alive = life_;
    // A behavior relay hands its current value to a new subscriber, so update() can run right here
    // with the initial empty list. The list view, its adapter and the constraints must therefore
    // be set up before this point.
    workouts.asObservable()
        .subscribe([this, alive](const Records& records) {
            if (alive.lock()) update(records);
        })
        .disposed(disposeBag_);
    latestWeekToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kShowLatestWeek, [this, alive](const platform::Notification&) {
            if (alive.lock()) showLatestWeekData();
        });
}

VeskTrainTimesChartView::~VeskTrainTimesChartView() {
    // The observer and the adapter both point back at the chart. listView() hands out shared
    // ownership, so the list may outlive the chart and must not keep asking it for cells.
    platform::NotificationCenter::defaultCenter().removeObserver(latestWeekToken_);
    listView_->setDataSource({});
    listView_->setDelegate({});
}

void VeskTrainTimesChartView::configWith(const Records& records) { update(records); }

namespace {

// Whether two week lists have the same years and, in each, the same week starts.
bool sameWeeks(const VeskTrainTimesChartView::Weeks& a, const VeskTrainTimesChartView::Weeks& b) {
    if (a.size() != b.size()) return false;
    for (size_t s = 0; s < a.size(); ++s) {
        if (a[s].size() != b[s].size()) return false;
        // Comparing the ends is enough: the weeks of a section follow one another in seven-day
        // steps, so equal counts with equal first and last dates mean equal weeks in between. The
        // size check above guarantees that b's section is not empty either.
        if (!a[s].empty() && (a[s].front()->date != b[s].front()->date || a[s].back()->date != b[s].back()->date))
            return false;
    }
    return true;
}

}  // namespace

void VeskTrainTimesChartView::update(const Records& records) {
    // Copied first because makeWeekData() clears dataSource_. It also creates new week models
    // instead of changing the old ones, so this copy keeps the dates that the list is showing.
    const Weeks shown = dataSource_;
    const Scale shownScale = scale_;
    makeWeekData(records);
    // The lines depend on the scale alone, so new counts under an unchanged scale leave them in
    // place. The empty check forces the first drawing, when the scale may still hold its defaults.
    if (dashLines_.empty() || scale_.levelCount != shownScale.levelCount ||
        scale_.yLevelSpace != shownScale.yLevelSpace || scale_.lineVerticalSpace != shownScale.lineVerticalSpace)
        drawLevelLines();
    // On the first update the old list is empty and the new one normally is not, which leads to a
    // full reload.
    if (sameWeeks(shown, dataSource_)) {
        // The same weeks with new counts: the shown bars take their new values in place.
        for (const auto& indexPath : listView_->indexPathsForVisibleItems()) {
            auto cell =
                std::dynamic_pointer_cast<VeskTrainTimesChartCell>(listView_->cellForItemAtIndexPath(indexPath));
            auto week = weekAt(indexPath);
            if (cell && week) cell->configWithWeek(*week);
        }
    } else {
        listView_->reloadData();
    }
    selectLatestWeek();
}

void VeskTrainTimesChartView::makeWeekData(const Records& records) {
    // Index paths refer to positions in the old sections. Clearing latestIndexPath_ also tells
    // selectLatestWeek() to search again instead of reusing the old place.
    latestIndexPath_.reset();
    currentSelectIndexPath_.reset();
    // The first weekday is read once; one calendar serves every week start and every step.
    const platform::Calendar calendar = VeskDate::weekCalendarWithFirstWeekday(VeskDataManager::getFirstDayOfWeek());
    // The weeks shown: from the first that starts in 2018 to the current one, and the start of the week after.
    std::vector<platform::Date> starts;
    auto start = VeskDate::firstDayOfWeek(VeskDate::GregorianDateWithYear(2018, 1, 1), calendar);
    const auto end = VeskDate::firstDayOfWeek(platform::Clock::now(), calendar);
    // 1 January 2018 was a Monday. Weeks that begin on Monday start on that very day, while weeks
    // that begin on Sunday give 31 December 2017, which is moved on to 7 January 2018.
    if (start && calendar.component(platform::CalendarUnitYear, *start) <= 2017)
        start = VeskDate::dateByAddingDays(*start, 7, calendar);
    // The current week is included, and the loop leaves start at the week after it, which becomes
    // the exclusive upper bound below. A failed date step leaves start empty and ends the loop.
    while (start && end && start->secondsSince1970 <= end->secondsSince1970) {
        starts.push_back(*start);
        start = VeskDate::dateByAddingDays(*start, 7, calendar);
    }
    const double shownFrom = starts.empty() ? 0 : starts.front().secondsSince1970;
    // Without weeks, or without a following week start, the upper bound is 0 and the range is
    // empty, so the records are all handled by the slower path for outside weeks.
    const double shownUntil = starts.empty() || !start ? 0 : start->secondsSince1970;
    std::vector<double> startSeconds;
    startSeconds.reserve(starts.size());
    for (const auto& day : starts) startSeconds.push_back(day.secondsSince1970);

    // A record in a shown week is counted by that week's bounds; one outside them by its own week start, for
    // the scale and for its year's section.
    std::map<int64_t, std::vector<VeskWorkoutWeedDataModelPtr>> years;
    std::vector<int64_t> counts(starts.size(), 0);
    std::unordered_map<int64_t, int64_t> outside;
    int64_t largest = 0;
    for (const auto& record : records) {
        const auto seconds = static_cast<double>(record.startTime / 1000);
        if (seconds >= shownFrom && seconds < shownUntil) {
            // upper_bound finds the first week that starts after the record, and the one before it
            // holds the record. With starts on days 0, 7 and 14, a record on day 9 or exactly on
            // day 7 finds index 2 and so counts for week 1. The range check above keeps the result
            // from going below 0.
            const auto at =
                std::upper_bound(startSeconds.begin(), startSeconds.end(), seconds) - startSeconds.begin() - 1;
            largest = std::max(largest, ++counts[static_cast<size_t>(at)]);
            continue;
        }
        const auto weekStart = VeskDate::firstDayOfWeek(VeskDate::dateWithMSTimestamp(record.startTime), calendar);
        if (!weekStart) continue;
        // Indexing the map creates the year even though no week is added. A record from 2016 thus
        // yields an empty section ahead of 2018, and the section methods must cope with a section
        // that has no first week.
        years[calendar.component(platform::CalendarUnitYear, *weekStart)];
        largest = std::max(largest, ++outside[static_cast<int64_t>(weekStart->secondsSince1970 * 1000)]);
    }
    // Without any records the previous scale stays, which also keeps scaleForLargestWeek() from
    // dividing by zero.
    if (largest > 0) scale_ = scaleForLargestWeek(largest);

    // This pass has to follow the scale, because the models carry copies of its spacing for their
    // cells.
    for (size_t i = 0; i < starts.size(); ++i) {
        auto week = std::make_shared<VeskWorkoutWeedDataModel>();
        if (counts[i] > 0) {
            week->times = counts[i];
            week->yLevelCountSpace = scale_.yLevelSpace;
        }
        week->date = starts[i];
        week->yLevelViewSpace = scale_.lineVerticalSpace;
        // The year is that of the week's first day: a week starting on 30 December 2018 belongs to
        // 2018 although it runs into 2019. Going through starts in order keeps each section sorted
        // by date.
        years[calendar.component(platform::CalendarUnitYear, starts[i])].push_back(std::move(week));
    }
    dataSource_.clear();
    // The map is ordered by year, so sections run from oldest to newest; the backward searches for
    // the latest week depend on this.
    for (auto& [year, weeks] : years) dataSource_.push_back(std::move(weeks));
}

void VeskTrainTimesChartView::drawLevelLines() {
    // Clearing the vectors only drops references; without this removal the old lines and labels
    // would stay visible in the panel.
    for (const auto& line : dashLines_) line->removeFromSuperview();
    for (const auto& label : horizontalValues_) label->removeFromSuperview();
    dashLines_.clear();
    horizontalValues_.clear();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    // Offsets grow downwards while values grow upwards, and there is one line more than there are
    // levels. With 4 levels of 3 workouts, i = 4 lies at 63 + 136 = 199 and reads 0, and i = 0
    // lies at 63 and reads 12.
    for (int64_t i = scale_.levelCount; i >= 0; --i) {
        auto line = std::make_shared<VeskDashLineView>();
        bgView_->addSubview(line);
        line->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(panel).offset(dashLineStartY + scale_.lineVerticalSpace * static_cast<double>(i));
            make.leading().equalTo(panel).offset(dashLineLeft);
            make.trailing().equalTo(panel).offset(-dashLineRight);
            // One device pixel, whatever the screen's scale.
            make.height().equalTo(1 / VeskScreen::scale());
        });
        auto label = std::make_shared<platform::Label>();
        label->setText(std::to_string((scale_.levelCount - i) * scale_.yLevelSpace));
        label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 13));
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextColor(platform::Color::blackColor().withAlphaComponent(0.3));
        label->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
        bgView_->addSubview(label);
        label->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(panel);
            // Leaves the label 40 - 12 = 28 points, which is why its font may shrink for long
            // numbers.
            make.trailing().equalTo(line->mas_leading()).offset(-yLabelDashLineSpace);
            make.centerY().equalTo(line.get());
        });
        dashLines_.push_back(line);
        horizontalValues_.push_back(label);
    }
    // The new lines were added above the list and would otherwise be drawn across the bars.
    bgView_->bringSubviewToFront(listView_.get());
}

VeskWorkoutWeedDataModelPtr VeskTrainTimesChartView::weekAt(const IndexPath& indexPath) const {
    // Paths from the list or from an earlier selection may not fit the present sections, so an
    // unknown place gives null and callers must check for it.
    if (indexPath.section < 0 || indexPath.section >= numberOfSections()) return nullptr;
    const auto& weeks = dataSource_[static_cast<size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(weeks.size())) return nullptr;
    return weeks[static_cast<size_t>(indexPath.row)];
}

void VeskTrainTimesChartView::selectLatestWeek() {
    // After a rebuild there is no latest path, so the search runs backwards to the newest week
    // with at least one workout. If no week has one, nothing is selected and the next call
    // searches again. Otherwise the known path is reused and a tapped selection moves back to it.
    if (!latestIndexPath_) {
        for (int64_t s = numberOfSections() - 1; s >= 0 && !latestIndexPath_; --s) {
            for (int64_t i = numberOfItemsInSection(s) - 1; i >= 0; --i) {
                if (weekAt({s, i})->times < 1) continue;
                latestIndexPath_ = IndexPath{s, i};
                updateWeekSelection(*latestIndexPath_, true);
                break;
            }
        }
    } else if (currentSelectIndexPath_) {
        // The old week is cleared first because updateWeekSelection() records its path as the
        // current one even when it deselects; the call that selects has to come last.
        if (*currentSelectIndexPath_ != *latestIndexPath_) updateWeekSelection(*currentSelectIndexPath_, false);
        updateWeekSelection(*latestIndexPath_, true);
    }
    std::weak_ptr<const int> alive = life_;
    // Scheduled even when nothing could be selected, since the scroll goes to the newest week and
    // not to the selected one.
    platform::DispatchQueue::main().after(0.1, [this, alive] {
        if (alive.lock()) scrollToNewestWeek();
    });
}

void VeskTrainTimesChartView::updateWeekSelection(const IndexPath& indexPath, bool selected) {
    if (auto week = weekAt(indexPath)) {
        // The model holds the flag, so a week without a cell on screen still changes;
        // cellForItemAtIndexPath() hands the model over when the bar comes into view.
        week->isSelected = selected;
        if (auto cell =
                std::dynamic_pointer_cast<VeskTrainTimesChartCell>(listView_->cellForItemAtIndexPath(indexPath)))
            cell->configWithWeek(*week);
    }
    currentSelectIndexPath_ = indexPath;
}

void VeskTrainTimesChartView::scrollToNewestWeek() {
    // A record after the current week leaves its year without weeks: the newest week is the last one of the
    // last year that has weeks.
    for (int64_t s = numberOfSections() - 1; s >= 0; --s) {
        const int64_t count = numberOfItemsInSection(s);
        if (count == 0) continue;
        // After a reload the list may not have laid out its items yet, and the scroll needs their
        // final positions.
        listView_->layoutIfNeeded();
        listView_->scrollToItemAtIndexPath(IndexPath{s, count - 1},
                                           RBInternationalHandler::isNeedRTL()
                                               ? platform::kCollectionViewScrollPositionLeft
                                               : platform::kCollectionViewScrollPositionRight,
                                           false);
        return;
    }
}

void VeskTrainTimesChartView::showLatestWeekData() { selectLatestWeek(); }

void VeskTrainTimesChartView::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    auto week = weekAt(indexPath);
    // Weeks without workouts cannot be selected, so a tap on one keeps the present selection.
    if (!week || week->times < 1) return;
    if (!currentSelectIndexPath_) {
        updateWeekSelection(indexPath, true);
        return;
    }
    if (*currentSelectIndexPath_ == indexPath) return;
    // Deselect before select, for the same reason as in selectLatestWeek(): the last call decides
    // currentSelectIndexPath_.
    updateWeekSelection(*currentSelectIndexPath_, false);
    updateWeekSelection(indexPath, true);
}

int64_t VeskTrainTimesChartView::numberOfItemsInSection(int64_t section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int64_t>(dataSource_[static_cast<size_t>(section)].size());
}

std::shared_ptr<platform::CollectionViewCell> VeskTrainTimesChartView::cellForItemAtIndexPath(
    const IndexPath& indexPath) {
    // The unchecked cast relies on kCellId being registered with this very class in the
    // constructor.
    auto cell = std::static_pointer_cast<VeskTrainTimesChartCell>(
        listView_->dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
    if (auto week = weekAt(indexPath)) cell->configWithWeek(*week);
    return cell;
}

std::shared_ptr<platform::CollectionReusableView> VeskTrainTimesChartView::viewForHeaderAtIndexPath(
    const IndexPath& indexPath) {
    auto header =
        std::static_pointer_cast<VeskTrainTimesChartHeaderView>(listView_->dequeueReusableSupplementaryViewOfKind(
            platform::kCollectionElementKindSectionHeader, kHeaderId, indexPath));
    // The year comes from the first week's start, the same date that sizes the header, so text and
    // width agree.
    if (auto first = weekAt({indexPath.section, 0}); first && first->date)
        header->yearLabel()->setText(VeskDate::stringWithFormat(*first->date, "yyyy"));
    return header;
}

// 222 - 15 = 207 points; with the top inset of 15 one bar fills the list's height, which leaves a
// single bar in each column.
platform::Size VeskTrainTimesChartView::sizeForItem() const { return {kCellWidth, kListHeight - yearHeight}; }

platform::Size VeskTrainTimesChartView::referenceSizeForHeaderInSection(int64_t section) const {
    auto first = weekAt({section, 0});
    // A year without weeks gets no header width and so takes no room for a label.
    if (!first || !first->date) return {0, 0};
    return {textAutoWidthWithHeight(VeskDate::stringWithFormat(*first->date, "yyyy"), yearHeight, yearFont()),
            kListHeight};
}

platform::EdgeInsets VeskTrainTimesChartView::insetForSectionAtIndex(int64_t section) const {
    if (numberOfItemsInSection(section) == 0) return {};
    const double w = referenceSizeForHeaderInSection(section).width;
    // A horizontal section places its header ahead of the items. The negative part cancels that
    // width so the bars start beneath the year, while the top inset keeps them below its text. For
    // a label 30 points wide, the first section gets -30 and begins at its edge; later ones get
    // -10, leaving 20 points after the previous year.
    return platform::EdgeInsets{yearHeight, section == 0 ? -w : 20 - w, 0, 0};
}
