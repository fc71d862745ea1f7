/*
 * Chains workout rows from top to bottom in a white panel, or shows the empty cover there. The
 * constructor builds the fixed parts and then runs configWithRecords without records; each later
 * call rebuilds the rows and their subscriptions. Taps travel from a row's control events to the
 * callbacks the owner has set, carrying the row's own record. Two dispose bags split the
 * lifetimes: one lasts as long as the card, the other as long as the current rows.
 */
#include "app/Daily/Views/VeskReportHistoryView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskReportHistoryView::Records VeskReportHistoryView::recordsOfLatestDay(const Records& records) {
    Records day;
    if (records.empty()) return day;
    const platform::Date first = VeskDate::dateWithMSTimestamp(records.front().startTime);
    const double dayStart = VeskDate::dateAtStartOfDay(first).secondsSince1970;
    const double nextDay = VeskDate::dateByAddingDays(VeskDate::dateAtStartOfDay(first), 1).secondsSince1970;
    for (const auto& record : records) {
        // Drops the milliseconds, then compares with a range that includes its start and excludes
        // the next midnight. For a day from 0 to 86400, a start of 86399999 becomes 86399 and
        // counts, while 86400000 becomes 86400 and does not.
        const auto start = static_cast<double>(record.startTime / 1000);
        if (start >= dayStart && start < nextDay) day.push_back(record);
    }
    return day;
}

VeskReportHistoryView::VeskReportHistoryView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      allButton_(platform::Button::buttonWithType(platform::ButtonType::Custom)),
      bgView_(std::make_shared<platform::View>()),
      coverView_(std::make_shared<VeskReportHistoryEmptyCoverView>()) {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(localizedText("history"));
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    // Lower than the button's 750 below, so when both do not fit, the title is cut short and "view
    // all" keeps its width.
    titleLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    allButton_->setTitle(localizedText("view_all"), platform::kControlStateNormal);
    allButton_->setTitleColor(colorWithHexString("#354AD8"), platform::kControlStateNormal);
    allButton_->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16));
    allButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    allButton_->setContentHorizontalAlignment(rtl ? platform::ContentHorizontalAlignment::Right
                                                  : platform::ContentHorizontalAlignment::Left);
    allButton_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    allButton_->setAccessibilityIdentifier("report.history.all");
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 12);
    layout();

    std::weak_ptr<const int> alive = life_;
    platform::rx::tap(allButton_)
        .subscribe([this, alive](platform::rx::Unit) {
            if (alive.lock() && seeAllClosure) seeAllClosure();
        })
        .disposed(disposeBag_);
    // Gives the cover its first constraints, as layout only adds it to the panel.
    configWithRecords({});
}

void VeskReportHistoryView::layout() {
    addSubview(titleLabel_);
    addSubview(allButton_);
    addSubview(bgView_);
    bgView_->addSubview(coverView_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(27);
        make.leading().equalTo(self).offset(18);
        make.trailing().equalTo(allButton_->mas_leading()).offset(-15);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    allButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-15);
        make.centerY().height().equalTo(titleLabel_.get());
    });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.left().right().bottom().equalTo(self);
    });
}

// Remakes the constraints because the height of 0 belongs to the hidden state alone. Shown, the
// cover's content sets the panel's height through the bottom tie. Hidden, top and height are
// required and the rows size the panel, so the bottom tie of 900 is the one that gives way.
void VeskReportHistoryView::layoutCover(bool hidden) {
    coverView_->setHidden(hidden);
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    coverView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(panel);
        make.bottom().equalTo(panel).priority(900);
        if (hidden) make.height().equalTo(0);
    });
}

void VeskReportHistoryView::configWithRecords(const Records& records) {
    // Replacing the bag ends the old rows' subscriptions before those rows are taken out, so none
    // of them can still run a callback.
    dataDisposeBag_ = platform::rx::DisposeBag();
    layoutCover(!records.empty());
    for (const auto& cell : cells_) cell->removeFromSuperview();
    cells_.clear();

    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    std::weak_ptr<const int> alive = life_;
    for (size_t i = 0; i < records.size(); ++i) {
        auto row = std::make_shared<VeskReportHistoryItemView>();
        bgView_->addSubview(row);
        // Read before the push, or it would be the new row itself. The plain pointer stays valid
        // because cells_ shares ownership of the row.
        VeskReportHistoryItemView* above = cells_.empty() ? nullptr : cells_.back().get();
        cells_.push_back(row);
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(panel);
            if (above) {
                make.top().equalTo(above->mas_bottom());
            } else {
                make.top().equalTo(panel);
            }
            // The last row ends 2 points above the panel's bottom, so the rows decide the panel's
            // height; a single record gets both the top tie and this one.
            if (i + 1 == records.size()) make.bottom().equalTo(panel).offset(-2);
        });
        row->configWithRecord(records[i]);
        // A strong pointer in the row's own subscription would keep the row alive for as long as
        // the subscription lasts.
        std::weak_ptr<VeskReportHistoryItemView> weakRow = row;
        platform::rx::controlEvent(row, platform::kControlEventTouchUpInside)
            .subscribe([this, alive, weakRow](platform::rx::Unit) {
                auto tapped = weakRow.lock();
                if (alive.lock() && tapped && recordTapedClosure) recordTapedClosure(tapped->record());
            })
            .disposed(dataDisposeBag_);
        platform::rx::tap(row->moreButton())
            .subscribe([this, alive, weakRow](platform::rx::Unit) {
                auto tapped = weakRow.lock();
                if (!alive.lock() || !tapped) return;
                const auto anchor = tapped->menuAnchor();
                // A row outside a window has no anchor, and the tap then does nothing.
                if (anchor && recordMenuClosure) recordMenuClosure(tapped->record(), *anchor);
            })
            .disposed(dataDisposeBag_);
    }
}
