/*
 * Builds a page of title, option list and Next button, and runs it through hooks that each
 * question page fills in. setUp creates the views, starts the entrance and loads the stored
 * answer, then queues a first layout and a later scroll check on the main queue. Layout requests
 * meet in layoutList, which records the list's size so that layoutSubviews can skip passes that
 * didn't change it. The free functions at the end keep a multiple choice in memory and convert it
 * to and from its stored texts.
 */
#include "app/Guide/View/VeskGuideListPageView.h"

#include <algorithm>

#include "app/Guide/View/VeskGuideEntrance.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

namespace {
constexpr double kSlideDuration = 0.25;
// The leading :: is needed: inside this namespace the two-argument overload hides the global
// function that takes a duration.
void enterFromTrailing(const platform::ViewPtr& view, double delay) { ::enterFromTrailing(view, kSlideDuration, delay); }
}  // namespace

VeskGuideListPageView::VeskGuideListPageView(std::string idPrefix, std::string titleKey, double titleInset)
    : platform::View(platform::Rect()),
      idPrefix_(std::move(idPrefix)),
      titleKey_(std::move(titleKey)),
      titleInset_(titleInset) {}

// Runs after construction because it calls the derived page's hooks and needs shared ownership of
// the page. The views must exist before loadData, since a page may call setNextEnabled or
// reloadList there, and both use them unchecked.
void VeskGuideListPageView::setUp() {
    buildViews();
    startEntrance();
    loadData();
    // Both queued blocks hold the page weakly, so a page closed within the 0.1 s is neither kept
    // alive nor touched.
    auto weak = platform::weakFrom(this);
    // Once the page is placed, the list lays its rows out at its size.
    platform::DispatchQueue::main().async([weak] {
        if (auto page = weak.lock()) page->layoutList();
    });
    platform::DispatchQueue::main().after(0.1, [weak] {
        if (auto page = weak.lock()) page->checkScrolling();
    });
}

void VeskGuideListPageView::buildViews() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText(titleKey_));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier(idPrefix_ + ".title");

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Plain);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setShowsVerticalScrollIndicator(false);
    listView_->setTableFooterView(std::make_shared<platform::View>(platform::Rect{0, 0, VeskScreen::width(), 5}));
    listView_->setAccessibilityIdentifier(idPrefix_ + ".list");
    // The page registers its cell kind before the data source is attached, so the list can't ask
    // for a row it has no cell for.
    configList(*listView_);
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(platform::sharedFrom(this)));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(platform::sharedFrom(this)));

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    const std::string next = localizedText("km_next");
    setNormalTitle(*nextButton_, next);
    setDisabledTitle(*nextButton_, next);
    setHighlightTitle(*nextButton_, next);
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setDisabledTitleColor(*nextButton_, platform::Color::white(1, 0.3));
    setHighlightTitleColor(*nextButton_, platform::Color::white(1, 0.5));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    nextButton_->layer().setCornerRadius(12);
    nextButton_->setTimeInterval(2);
    nextButton_->setEnabled(false);
    nextButton_->setAccessibilityIdentifier(idPrefix_ + ".next");
    auto weak = platform::weakFrom(this);
    nextButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->nextAction();
        },
        platform::kControlEventTouchUpInside);

    // All three views join the page before any constraint is made, because the constraints tie
    // them to the page and to each other.
    addSubview(titleLabel_);
    addSubview(listView_);
    addSubview(nextButton_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(titleInset_);
        make.right().equalTo(self).offset(-titleInset_);
    });
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37);
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(60);
    });
    // The list takes whatever height is left. With the title ending at 80 and the button starting
    // at 700, it runs from 120 to 685, so a title that wraps to more lines shortens it.
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(40);
        make.left().right().equalTo(self);
        make.bottom().equalTo(nextButton_->mas_top()).offset(-15);
    });
}

void VeskGuideListPageView::startEntrance() {
    enterFromTrailing(titleLabel_, 0.05);
    enterFromTrailing(nextButton_, 0.35);
}

void VeskGuideListPageView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = listView_->bounds().size;
    // Without this test each layout pass of the page would force another layout of the list.
    if (size.width == laidOutListSize_.width && size.height == laidOutListSize_.height) return;
    layoutList();
}

void VeskGuideListPageView::reloadList() {
    listView_->reloadData();
    layoutList();
}

void VeskGuideListPageView::layoutList() {
    // Recorded even when the size is empty, so the first real size differs from it and
    // layoutSubviews lays the list out then.
    laidOutListSize_ = listView_->bounds().size;
    // Only at a real size: rows shown at none would take their slide-in there.
    if (laidOutListSize_.width <= 0 || laidOutListSize_.height <= 0) return;
    listView_->setNeedsLayout();
    listView_->layoutIfNeeded();
}

void VeskGuideListPageView::checkScrolling() {
    // Laying out first brings the content height up to date before it is compared. Content of 480
    // in a list of 500 turns scrolling off, as does content of exactly 500; 520 turns it on.
    layoutList();
    listView_->setScrollEnabled(listView_->bounds().height() < listView_->contentSize().height);
}

void VeskGuideListPageView::nextAction() {
    // The answer is stored before the delegate can move to another page. Saving and the event
    // happen even when no delegate is left.
    saveData();
    VeskDataManager::addTrackerWithEventName(nextEventName(), nextEventParam());
    auto d = delegate_.lock();
    if (d && d->respondsToNext()) d->next();
}

std::optional<double> VeskGuideListPageView::heightForHeaderInSection(platform::TableView&, int64_t) {
    return platform::TableView::kSmallestHeight;
}

std::optional<double> VeskGuideListPageView::heightForFooterInSection(platform::TableView&, int64_t) {
    return platform::TableView::kSmallestHeight;
}

void VeskGuideListPageView::slideInRow(platform::TableViewCell& cell, double delay, std::function<void()> finished) {
    auto content = cell.contentView();
    // Set outside the animation, so the content already waits one cell width away during the
    // delay: 375 for a cell 375 wide. Only the content view moves; the cell keeps the frame the
    // list gave it.
    VeskFrame::setLeading(*content, VeskFrame::width(cell));
    platform::View::animateWithDuration(
        kSlideDuration, delay, platform::kViewAnimationOptionCurveEaseOut,
        [content] { VeskFrame::setLeading(*content, 0); },
        [finished = std::move(finished)](bool done) {
            // A slide-in that was cut short reports false and skips the callback, which leaves the
            // row's flag unset. The callback may be empty.
            if (done && finished) finished();
        });
}

// The flag is looked up again at the end instead of keeping the first pointer, because the rows
// may have been reloaded or removed during the animation. The page is checked before that second
// lookup, so the function may reach into the page's own data.
void VeskGuideListPageView::slideInOnce(platform::TableViewCell& cell, double delay,
                                        const std::function<bool*()>& flag) {
    bool* done = flag();
    if (!done || *done) return;
    auto page = platform::weakFrom(this);
    slideInRow(cell, delay, [page, flag] {
        if (!page.lock()) return;
        if (bool* f = flag()) *f = true;
    });
}

std::string VeskGuideListPageView::rowId(int64_t index) const { return idPrefix_ + ".row." + std::to_string(index); }

// From [2, 5], toggling 2 gives [5] and false; toggling 2 again gives [5, 2] and true, as a
// renewed choice goes to the end.
bool toggleChoice(std::vector<int64_t>& chosen, int64_t value) {
    if (std::find(chosen.begin(), chosen.end(), value) != chosen.end()) {
        std::erase(chosen, value);
        return false;
    }
    chosen.push_back(value);
    return true;
}

std::vector<int64_t> storedChoices(const platform::Value& stored, int64_t first, int64_t last) {
    std::vector<int64_t> values;
    const auto texts = platform::Json::stringArray(stored);
    if (!texts) return values;
    // Both ends are included, and each value is added at most once however often it is stored.
    // With the range 1 to 4, ["3", "1", "9", "3"] gives [1, 3], so the order of choosing doesn't
    // survive a reload. The match is on the exact text: "03" isn't 3.
    for (int64_t v = first; v <= last; ++v)
        if (std::find(texts->begin(), texts->end(), std::to_string(v)) != texts->end()) values.push_back(v);
    return values;
}

platform::Value choicesValue(const std::vector<int64_t>& chosen) {
    platform::Array texts;
    // Written with the same std::to_string that storedChoices compares against; another number
    // format would make the stored answer unreadable there.
    for (int64_t v : chosen) texts.emplace_back(std::to_string(v));
    return texts;
}

std::string joinedSigns(const std::vector<int64_t>& chosen, const std::function<std::string(int64_t)>& sign) {
    std::string text;
    for (size_t i = 0; i < chosen.size(); ++i) {
        // The separator goes before each sign but the first, so [3, 1] with the signs "c" and "a"
        // gives "c_a", and no choice gives an empty text.
        if (i) text += "_";
        text += sign(chosen[i]);
    }
    return text;
}
