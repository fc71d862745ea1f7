/*
 * Shows a list with one section per history item, plus an optional table header of selectable
 * bubbles over a chart. viewDidLoad builds the views empty, lets pageData work on the global
 * queue, then returns to the main queue, where data_ is replaced and reloadView reveals either the
 * list or the empty view. The background block works on copied values and never touches the page's
 * members. The table callbacks and headerView read data_, so it must be in place before the table
 * reloads. Later bubble taps reach didSelectBubbleView, which swaps the chart's series and title
 * and leaves the list alone.
 */
#include "app/Daily/VeskActionRecordViewController.h"

#include <algorithm>

#include "app/Daily/Views/VeskActionRecordHistoryCell.h"
#include "app/Daily/Views/VeskActionRecordHistoryHeaderView.h"
#include "app/Daily/Views/VeskHistoryEmptyView.h"
#include "app/Daily/Views/VeskRMChartView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressHud.h"

using platform::ConstraintMaker;

namespace {
const char* const kHistoryCellIdentifier = "VeskActionRecordHistoryCell";
constexpr double kHeaderHeight = 52;
}  // namespace

// The page must already be owned by a shared_ptr when this is called, since the result shares that
// ownership; viewDidLoad and setContentUI both rely on it.
std::shared_ptr<VeskActionRecordViewController> VeskActionRecordViewController::self() {
    return platform::sharedFrom(this);
}

// A page without an action counts as type 0, so the data then decides. An exercise of type 0 whose
// listed sets sum to a weight of 0 still fills the list but gets no header, and so no bubbles or
// chart.
bool VeskActionRecordViewController::showsHeader() const {
    const int64_t type = action_ ? action_->actionSetType() : 0;
    return (type == 0 || type == 1) && data_.historyTotalWeight != 0 && !data_.headerDatas.empty();
}

// ---- Life cycle

void VeskActionRecordViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    setContentUI();
    platform::ProgressHud::showHUDAddedTo(view(), true);

    // The three inputs are copied out here so that the background block need not read action_ from
    // another thread. Without an action they become 0, 0 and false.
    const int64_t actionId = action_ ? action_->ID : 0;
    const int64_t type = action_ ? action_->actionSetType() : 0;
    const bool isSelfWeight = action_ && action_->isSelfWeight();
    // Held weakly, so a page closed during the read can be freed; the main-queue block then finds
    // nothing to lock and drops the result.
    std::weak_ptr<VeskActionRecordViewController> weak = self();
    platform::DispatchQueue::global().async([weak, actionId, type, isSelfWeight] {
        // The shared pointer lets the result pass through both closures without copying its
        // vectors; its contents are moved into the page at the end.
        auto data = std::make_shared<PageData>(pageData(actionId, type, isSelfWeight));
        platform::DispatchQueue::main().async([weak, data] {
            auto page = weak.lock();
            if (!page) return;
            page->data_ = std::move(*data);
            // Runs after data_ is replaced because the reload asks the table callbacks for
            // sections and cells at once. The HUD goes last, when the list or the empty view is
            // already in place.
            page->reloadView();
            platform::ProgressHud::hideHUDForView(page->view(), true);
        });
    });
}

// Creates the views that reloadView and gotBanner dereference without a check, so it must run
// before either. The subview order matters too: the done button is added last and so floats over
// the list.
void VeskActionRecordViewController::setContentUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self()));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self()));
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setShowsVerticalScrollIndicator(false);
    // Row heights come from each cell's own constraints, which is what lets a card change its
    // height when it is expanded.
    listView_->setRowHeight(platform::TableView::kAutomaticDimension);
    // Keeps the last card clear of the floating button. With a bottom safe height of 34 the button
    // spans 49 to 99 points from the bottom edge, and the inset of 114 leaves 15 points above it.
    listView_->setContentInset(platform::EdgeInsets(0, 0, VeskScreen::bottomSafeHeight() + 80, 0));
    // cellForRowAtIndexPath casts whatever it dequeues under this identifier to
    // VeskActionRecordHistoryCell without a check, so this factory must go on producing that type.
    listView_->registerCellFactory(kHistoryCellIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskActionRecordHistoryCell>(platform::TableViewCellStyle::Default,
                                                                          kHistoryCellIdentifier);
    });
    // The list and the empty view both start hidden, so neither shows while the data is being
    // read; reloadView then reveals exactly one of them.
    listView_->setHidden(true);
    listView_->setAccessibilityIdentifier("records.list");
    root->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    sectionHeaderView_ =
        std::make_shared<VeskActionRecordHistoryHeaderView>(platform::Rect(0, 0, VeskScreen::width(), kHeaderHeight));

    emptyView_ = std::make_shared<VeskHistoryEmptyView>();
    emptyView_->setHidden(true);
    emptyView_->setAccessibilityIdentifier("records.empty");
    root->addSubview(emptyView_);
    // Only the top and the sides are pinned, so the height has to come from the view's own
    // content.
    emptyView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(rootItem).offset(100);
        make.left().equalTo(rootItem).offset(58);
        make.right().equalTo(rootItem).offset(-58);
    });

    doneButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    doneButton_->setTitle(platform::text::uppercase(localizedText("done")), platform::kControlStateNormal);
    doneButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    doneButton_->titleLabel()->setFont(veskFontOf(13, 20));
    doneButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    doneButton_->layer().setCornerRadius(10);
    doneButton_->setAccessibilityIdentifier("records.done");
    // The page owns the button and the button owns this handler, so a strong capture would form a
    // cycle and keep the page alive.
    std::weak_ptr<VeskActionRecordViewController> weak = self();
    doneButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->doneAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(doneButton_);
    doneButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(20);
        make.right().equalTo(rootItem).offset(-20);
        make.height().equalTo(50);
        make.bottom().equalTo(rootItem).offset(-(15 + VeskScreen::bottomSafeHeight()));
    });
}

// Must come after setContentUI, as it changes views made there. The button's bottom moves to 65
// points above the edge, so with its height of 50 it ends at 115, and the inset of 145 leaves 30
// points below the last card. The other constraints of the button stay as they were.
void VeskActionRecordViewController::gotBanner() {
    listView_->setContentInset(platform::EdgeInsets(0, 0, 145, 0));
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    doneButton_->mas_updateConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(rootItem).offset(-65); });
}

// The page may sit inside a parent controller, and it is the parent that was presented, so the
// dismissal is asked of the parent's presenter and closes the whole sheet. Without a parent the
// page itself is used, and if nothing presented it the tap does nothing.
void VeskActionRecordViewController::doneAction() {
    auto sheet = parentViewController() ? parentViewController() : std::static_pointer_cast<platform::ViewController>(self());
    if (auto presenter = sheet->presentingViewController()) presenter->dismissViewControllerAnimated(true);
}

// Expects data_ to be final. The header is built here rather than in setContentUI because its
// bubbles and chart take their content from data_.
void VeskActionRecordViewController::reloadView() {
    ready_ = true;
    listView_->reloadData();
    listView_->setHidden(data_.dataSource.empty());
    emptyView_->setHidden(!data_.dataSource.empty());
    if (showsHeader()) listView_->setTableHeaderView(headerView());
}

// ---- The record header

platform::ViewPtr VeskActionRecordViewController::headerView() {
    // Before the first layout the view's width can still be 0; the screen's width then stands in.
    const double width = view()->bounds().width() > 0 ? view()->bounds().width() : VeskScreen::width();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // The height of 387 is provisional; the real one is set at the end, once the chart's bottom
    // edge is known.
    auto container = std::make_shared<platform::View>(platform::Rect(0, 0, width, 387));
    container->setAccessibilityIdentifier("records.header");

    bubbleStrip_ = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, width, 100));
    bubbleStrip_->setShowsHorizontalScrollIndicator(false);
    container->addSubview(bubbleStrip_);
    // A second call builds new bubbles, and didSelectBubbleView goes by index in this vector, so
    // the old ones must not stay in it.
    bubbleViews_.clear();
    double height = 0, right = 0, leading = 15;
    for (size_t i = 0; i < data_.headerDatas.size(); ++i) {
        auto bubble = std::make_shared<VeskBubbleView>();
        bubble->setDelegate(std::static_pointer_cast<VeskBubbleViewDelegate>(self()));
        bubble->setAccessibilityIdentifier("records.bubble." + std::to_string(i));
        bubbleStrip_->addSubview(bubble);
        // The texts and the selected state are set before measuring, because the fitting size
        // depends on what the bubble shows.
        bubble->setDataDict(data_.headerDatas[i]);
        bubble->setSelected(i == 0);
        const platform::Size size = bubble->systemLayoutSizeFittingSize({0, 0});
        // Placed from the strip's leading edge, so that in right to left the first bubble stands at the right.
        bubble->setFrame(platform::Rect(leading, 20, size.width, size.height));
        // Bubbles of widths 100, 120 and 90 start at 15, 130 and 265. The last ends at 355, and
        // the closing margin makes the content 370 wide.
        leading += size.width + 15;
        height = std::max(height, bubble->frame().maxY()) + 10;
        right = std::max(right, bubble->frame().maxX());
        bubbleViews_.push_back(bubble);
    }
    bubbleStrip_->setFrame(platform::Rect(0, 0, width, height));
    bubbleStrip_->setContentSize({right + 15, height});
    if (rtl) {
        // Laid out from the right: the strip's content mirrors.
        for (const auto& bubble : bubbleViews_) {
            auto frame = bubble->frame();
            // Mirrors each frame within the content width. In the example of widths 100, 120 and
            // 90 the content is 370 wide, so the first bubble moves from 15 to 255, the second
            // from 130 to 120 and the third from 265 to 15.
            frame.origin.x = right + 15 - frame.maxX();
            bubble->setFrame(frame);
        }
        // The first bubble now lies at the far right, so the strip is scrolled to its end a moment
        // later. A content of 370 in a strip of 320 gives an offset of 50; in a strip of 390 the
        // difference is negative and max keeps it at 0. The weak pointer covers a strip released
        // within the 0.1 seconds.
        std::weak_ptr<platform::ScrollView> strip = bubbleStrip_;
        platform::DispatchQueue::main().after(0.1, [strip] {
            if (auto s = strip.lock())
                s->setContentOffset({std::max(0.0, s->contentSize().width - s->bounds().width()), 0});
        });
    }

    const auto alignment = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    chartNameLabel_ = std::make_shared<platform::Label>();
    chartNameLabel_->setFont(veskFontOf(13, 14));
    chartNameLabel_->setTextColor(platform::Color::blackColor());
    chartNameLabel_->setText(oneRMTitle());
    chartNameLabel_->setTextAlignment(alignment);
    chartNameLabel_->setAccessibilityIdentifier("records.chart.name");
    container->addSubview(chartNameLabel_);
    unitLabel_ = std::make_shared<platform::Label>();
    unitLabel_->setFont(veskFontOf(10, 12));
    unitLabel_->setTextColor(platform::Color::blackColor());
    unitLabel_->setText(platform::format("(%@)", {VeskDataManager::currentWeightUnitStr()}));
    unitLabel_->setTextAlignment(alignment);
    container->addSubview(unitLabel_);
    auto* containerItem = static_cast<platform::LayoutItem*>(container.get());
    chartNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(containerItem).offset(115);
        make.leading().equalTo(containerItem).offset(15);
    });
    // Tied to the name label's trailing edge, so the unit moves along when didSelectBubbleView
    // puts in a shorter or longer name.
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(chartNameLabel_->mas_bottom());
        make.leading().equalTo(chartNameLabel_->mas_trailing()).offset(3);
    });
    // The chart is placed by frame, not by constraints, so the labels must be laid out now or the
    // name label's maxY below would not be valid yet.
    container->layoutIfNeeded();

    if (!rmChartView_) {
        rmChartView_ = std::make_shared<VeskRMChartView>(
            platform::Rect(15, chartNameLabel_->frame().maxY() + 14, VeskScreen::width() - 30, 265));
        rmChartView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
        rmChartView_->layer().setCornerRadius(10);
        rmChartView_->setClipsToBounds(true);
        rmChartView_->setAccessibilityIdentifier("records.chart");
    } else {
        // A chart from an earlier call is reused and only its vertical position is recomputed;
        // adding it below moves it into the new container.
        auto frame = rmChartView_->frame();
        frame.origin.y = chartNameLabel_->frame().maxY() + 14;
        rmChartView_->setFrame(frame);
    }
    container->addSubview(rmChartView_);
    // Matches the start state set above, with bubble 0 selected and the 1RM title; the three have
    // to agree.
    rmChartView_->setAllWork(data_.rmDataSoure);
    auto frame = container->frame();
    // The table takes the header's height from its frame, so it must be final before the view is
    // returned. A name label ending at 131 puts the chart at 145, and its height of 265 makes the
    // container 410 high.
    frame.size.height = rmChartView_->frame().maxY();
    container->setFrame(frame);
    return container;
}

// Finds the tapped bubble by identity and uses its index as the choice of measure, so the cases
// below depend on the order of headerDatas. A bubble that is not in the vector leaves position at
// -1, which clears every selection and keeps the chart as it is.
void VeskActionRecordViewController::didSelectBubbleView(VeskBubbleView& bubble) {
    int64_t position = -1;
    for (size_t i = 0; i < bubbleViews_.size(); ++i) {
        const bool chosen = bubbleViews_[i].get() == &bubble;
        bubbleViews_[i]->setSelected(chosen);
        if (chosen) position = static_cast<int64_t>(i);
    }
    if (!rmChartView_ || !chartNameLabel_) return;
    switch (position) {
        case 0:
            rmChartView_->setAllWork(data_.rmDataSoure);
            chartNameLabel_->setText(oneRMTitle());
            VeskDataManager::addTrackerWithEventName("records_rm_click", std::nullopt);
            break;
        case 1:
            rmChartView_->setAllWork(data_.weightDataSoure);
            chartNameLabel_->setText(platform::text::uppercase(localizedText("weight")));
            VeskDataManager::addTrackerWithEventName("records_weight_click", std::nullopt);
            break;
        case 2:
            rmChartView_->setAllWork(data_.totalWeightDataSoure);
            chartNameLabel_->setText(platform::text::uppercase(localizedText("vesk_volume")));
            VeskDataManager::addTrackerWithEventName("records_volume_click", std::nullopt);
            break;
        default:
            break;
    }
}

// ---- Table

int64_t VeskActionRecordViewController::numberOfSectionsInTableView(platform::TableView&) {
    // One section per card, so that section footers can form the gaps between cards.
    return static_cast<int64_t>(data_.dataSource.size());
}

int64_t VeskActionRecordViewController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskActionRecordViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskActionRecordHistoryCell>(
        tableView.dequeueReusableCellWithIdentifier(kHistoryCellIdentifier, indexPath));
    const auto section = static_cast<size_t>(indexPath.section);
    // An index past the data leaves the cell unconfigured instead of reading beyond the vector.
    if (section < data_.dataSource.size()) cell->configWithModel(data_.dataSource[section]);
    std::weak_ptr<VeskActionRecordViewController> weak = self();
    // Set again on each dequeue, since a reused cell may carry an older block. The empty batch
    // update makes the table measure its rows again without reloading them, so the card can grow
    // or shrink; it is queued so that it runs after the tap's own handling has returned.
    cell->itemView()->expandBtnClickedBlock = [weak](bool) {
        platform::DispatchQueue::main().async([weak] {
            if (auto page = weak.lock()) page->listView_->performBatchUpdates({});
        });
    };
    return cell;
}

std::optional<double> VeskActionRecordViewController::heightForRowAtIndexPath(platform::TableView&,
                                                                              const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

platform::ViewPtr VeskActionRecordViewController::viewForHeaderInSection(platform::TableView&, int64_t section) {
    // The single header view is kept by the page and given to the first section only, because a
    // view can have just one place in the table.
    return section == 0 ? std::static_pointer_cast<platform::View>(sectionHeaderView_) : nullptr;
}

std::optional<double> VeskActionRecordViewController::heightForHeaderInSection(platform::TableView&, int64_t section) {
    return section == 0 ? kHeaderHeight : platform::TableView::kSmallestHeight;
}

platform::ViewPtr VeskActionRecordViewController::viewForFooterInSection(platform::TableView&, int64_t) { return nullptr; }

std::optional<double> VeskActionRecordViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    // With no footer view, these 10 points are the blank gap after each card.
    return 10;
}
