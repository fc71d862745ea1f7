/*
 * Shows one exercise as a card: a header, a memo that can fold to nothing, and a list with one
 * section per set and an add button below it. configWithExercise starts everything, storing the
 * shared exercise model, wiring the callbacks and filling the parts. Events from the rows and the
 * header then come back to the card, which updates the model, header, heights and footers and
 * passes them on to its delegate. Heights are computed by formula from the model and editIndex_,
 * so both must be up to date before refreshListHeight runs. Work that needs laid-out rows is put
 * off on the main queue with weak references, so it lapses when the card is gone.
 */
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Window.h"

using platform::ConstraintMaker;

namespace {

// Must equal VeskWorkoutActionCardHeaderView::heightForView(), which sizes the real header, or the
// card's computed height and its layout drift apart.
constexpr double kHeaderHeight = 102;
// Used for the list's height and for centring the arrow, while the table itself asks
// VeskTrainLoggerCardCell::heightForCell(); the two have to agree.
constexpr double kCardRowHeight = 58;
constexpr double kCardFooterHeight = 81;
constexpr double kSectionGap = 8;
constexpr double kArrowHeight = 18;
// Weights are held in pounds in the model, so showing kilograms means dividing by this.
constexpr double kPoundsPerKilogram = 2.20462262185;

// Weights are compared as text with five decimals, so the tiny errors left by converting between
// units do not make equal weights look different.
std::string fixed5(double value) { return platform::numbers::fixed(value, 5); }

}  // namespace

// The inner list's data source and delegate: the card answers through it.
class VeskWorkoutActionCardView::ListAdapter : public platform::TableViewDataSource,
                                               public platform::TableViewDelegate {
public:
    explicit ListAdapter(VeskWorkoutActionCardView& card) : card_(card) {}

    // A set is a section with a single row, so a section number is also the set's index in
    // roundList throughout this class.
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return card_.setCount(); }
    int64_t numberOfRowsInSection(platform::TableView&, int64_t) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath& ip) override {
        // setCellAt gives null for an index out of range or an empty slot in roundList; the table
        // still gets a plain cell.
        auto cell = card_.setCellAt(ip.section);
        return cell ? cell : std::make_shared<platform::TableViewCell>();
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return VeskTrainLoggerCardCell::heightForCell();
    }
    std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t section) override {
        // The first section alone has a gap above it; the other gaps come from the footers, so n
        // sets do not get doubled spacing.
        return section == 0 ? kSectionGap : platform::TableView::kSmallestHeight;
    }
    platform::ViewPtr viewForHeaderInSection(platform::TableView&, int64_t) override { return nullptr; }
    std::optional<double> heightForFooterInSection(platform::TableView&, int64_t section) override {
        // The set being edited trades its 8-point gap for the 81-point recent-values footer, which
        // is the same sum getListViewHeightWithAction makes.
        return card_.showsFooterAt(section) ? kCardFooterHeight : kSectionGap;
    }
    platform::ViewPtr viewForFooterInSection(platform::TableView&, int64_t section) override {
        auto footer = card_.footerAt(section);
        if (!footer) return nullptr;
        // A footer from footerAt means the index is in range and the set is there, so exercise_
        // and the slot need no further check.
        footer->configWith(card_.exercise_->roundList[size_t(section)]);
        // The card keeps its footers in footerCache_, so a closure with a strong reference to the
        // card would make the two keep each other alive.
        std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(&card_);
        // The footer reports reps first and weight second, while usePreviousAtIndex takes them the
        // other way round. The section is captured as it is now and is set again whenever the
        // table asks for this footer.
        footer->setUseRecentDataClosure([weak, section](int64_t reps, double weight) {
            if (auto card = weak.lock()) card->usePreviousAtIndex(section, weight, reps);
        });
        footer->setHidden(!card_.showsFooterAt(section));
        return footer;
    }
    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        // The last remaining set cannot be swiped away, so an exercise keeps at least one through
        // this route.
        return card_.setCount() > 1;
    }
    std::optional<platform::TableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override {
        return platform::TableViewCellEditingStyle::Delete;
    }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(platform::TableView&,
                                                                                 const platform::IndexPath&) override {
        // Capitalised when the app language's own table has the word; the English fallback as it stands.
        auto bundle = RBInternationalHandler::bundle();
        // Getting the key itself back counts as having no translation, as does an empty string or
        // a null bundle; all three lead to the fallback below.
        std::string own = bundle ? bundle->localizedStringForKey("delete", "", "Localizable") : "";
        if (!own.empty() && own != "delete") return platform::text::capitalized(own);
        return localizedText("delete");
    }
    void commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle,
                            const platform::IndexPath& ip) override {
        card_.deleteSetWithIndex(ip.section);
    }
    void willBeginEditingRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override {
        // The list was added after the superset line and so lies over it; this lifts the line
        // above the row while the row slides sideways.
        card_.bringSubviewToFront(card_.supersetLineView_.get());
        swapArrows(ip.section, true);
    }
    void didEndEditingRowAtIndexPath(platform::TableView&, const std::optional<platform::IndexPath>& ip) override {
        if (ip) swapArrows(ip->section, false);
    }

private:
    // While a row's delete button is out, the focused row shows its own arrow in place of the card's.
    void swapArrows(int64_t section, bool out) {
        // Rows other than the one the card's arrow points at have nothing to swap, and without
        // focus there is no arrow on show.
        if (section != card_.indIndex_ || !card_.exercise_ || !card_.exercise_->isFocus) return;
        auto cell = card_.existingCellAt(section);
        card_.indicatorImageView_->setHidden(out);
        if (cell) cell->itemView()->indicatorImageView()->setHidden(!out);
    }

    // A plain reference, since the card creates and holds the adapter; the adapter must not be
    // used once the card is gone.
    VeskWorkoutActionCardView& card_;
};

VeskWorkoutActionCardView::VeskWorkoutActionCardView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

VeskWorkoutActionCardView::~VeskWorkoutActionCardView() = default;

void VeskWorkoutActionCardView::setContentUI() {
    // The list does not clip its own rows, so when it is folded to a height of 0 it is the clip at
    // the card's edge that hides them.
    setClipsToBounds(true);
    setBackgroundColor(platform::Color::clearColor());
    auto* self = static_cast<platform::LayoutItem*>(this);
    double width = VeskScreen::width();

    bgImageView_ = std::make_shared<platform::ImageView>();
    bgImageView_->setUserInteractionEnabled(true);
    addSubview(bgImageView_);
    bgImageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });

    headerView_ = std::make_shared<VeskWorkoutActionCardHeaderView>();
    addSubview(headerView_);
    headerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(self);
        make.height().equalTo(VeskWorkoutActionCardHeaderView::heightForView());
    });

    addMemoView_ = std::make_shared<VeskAddMemoView>(platform::Rect(0, 0, width, VeskAddMemoView::heightForHeader()));
    // Folded to nothing while there is no memo.
    addMemoView_->setClipsToBounds(true);
    addSubview(addMemoView_);
    addMemoView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.top().equalTo(headerView_->mas_bottom());
        // Kept so that setMemoHeight can move the offset later; starting from 0, the offset is the
        // whole height.
        memoHeightConstraint_ = make.height().equalTo(0);
    });

    supersetLineView_ = std::make_shared<platform::ImageView>();
    addSubview(supersetLineView_);
    supersetLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().bottom().equalTo(self);
        make.width().equalTo(8);
    });

    containerView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    // listHeightConstraint_ gives the list its full content height, so there is nothing to scroll
    // inside the card.
    containerView_->setScrollEnabled(false);
    containerView_->setBackgroundColor(platform::Color::clearColor());
    containerView_->setContentInset(platform::EdgeInsets{0, 0, 15, 0});
    containerView_->setClipsToBounds(false);
    containerView_->setAccessibilityIdentifier("exerciseCard.sets");
    adapter_ = std::make_shared<ListAdapter>(*this);
    containerView_->setDataSource(adapter_);
    containerView_->setDelegate(adapter_);
    addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(addMemoView_->mas_bottom());
        make.leading().trailing().equalTo(self);
        // Below the required priority, so while the card's frame and the sum of its parts differ,
        // as during folding, this edge gives way and the explicit list height holds.
        make.bottom().equalTo(self).priority(900);
        listHeightConstraint_ = make.height().equalTo(0);
    });

    addView_ = std::make_shared<platform::View>(platform::Rect(0, 0, width, 50));
    addButton_ = std::make_shared<VeskImageTitleButton>();
    addButton_->setBackgroundColor(colorWithHexString("#F4F4F4"));
    VeskAppearance::setCornerRadius(*addButton_, 16);
    addButton_->setNormalTitle(localizedText("add_a_set"));
    addButton_->setNormalTitleColor(platform::Color::blackColor());
    addButton_->setTitleFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
    addButton_->setNormalImage(imageNamed("ic_add"));
    addButton_->configWithImageDirection(1, platform::Size{12, 12}, 6);
    addButton_->setAccessibilityIdentifier("exerciseCard.addSet");
    addView_->addSubview(addButton_);
    auto* addView = addView_.get();
    addButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(addView);
        // Before the view has its width, the two 15-point margins may not fit; the leading one
        // then yields instead of conflicting.
        make.leading().equalTo(addView).offset(15).priority(900);
        make.trailing().equalTo(addView).offset(-15);
    });
    // The button is the card's own: its action cannot outlive it.
    addButton_->addTarget([this](platform::Control&, const platform::Event*) { addAction(); },
                          platform::kControlEventTouchUpInside);
    containerView_->setTableFooterView(addView_);

    // The top of 13.5 is a starting value that placeIndicator replaces once the rows are laid out.
    indicatorImageView_ = std::make_shared<platform::ImageView>(platform::Rect(0, 13.5, 10, kArrowHeight));
    indicatorImageView_->setAccessibilityIdentifier("exerciseCard.arrow");
    // Being a child of the list, the arrow shares its coordinates, so placeIndicator can use the
    // row's rect without converting it.
    containerView_->addSubview(indicatorImageView_);
    VeskFrame::setLeading(*indicatorImageView_, 0);
}

// A weak reference to the card cannot be had inside its constructor, so the wiring waits for the
// first configWithExercise. wired_ is set after the reference proves live, so a call made too
// early leaves the next one free to try again.
void VeskWorkoutActionCardView::wireSelf() {
    if (wired_) return;
    auto self = platform::weakFrom(this);
    if (self.expired()) return;
    wired_ = true;
    headerView_->setDelegate(self);
    // The height passed in is dropped; the delegate learns that something changed and has to read
    // the new height from the model.
    addMemoView_->setMemoViewHeightChangedBlock([self](double) {
        if (auto card = self.lock())
            card->tell([](VeskWorkoutActionCardViewDelegate& d) { d.refreshMemoViewHeight(); });
    });
}

// ---- Sizes ----

int64_t VeskWorkoutActionCardView::recentSetDataCount(const VeskActionModel& exercise) {
    // This is a database count, so callers test their cheaper conditions first and come here last.
    return VeskDataManager::sharedInstance().globalHelper().count<VeskRecentActionSetDataModel>(
        platform::Dict{{"exerciseId", exercise.actionId}});
}

// Folded gives 0. With three sets and no edit it is 78 + 3 * 58 + 3 * 8 = 276. While a set is
// edited and recent values exist, one gap becomes the footer: 78 + 174 + 81 + 2 * 8 = 349. It has
// to follow the heights ListAdapter hands the table, or rows are cut off or leave a blank strip.
double VeskWorkoutActionCardView::getListViewHeightWithAction(const VeskActionModel& exercise, bool isActiveEdit) {
    if (!exercise.isOpening) return 0;
    auto n = static_cast<double>(exercise.roundList.size());
    double height = 78 + kCardRowHeight * n;
    if (isActiveEdit && recentSetDataCount(exercise) > 0)
        height += kCardFooterHeight + kSectionGap * (n - 1);
    else
        height += kSectionGap * n;
    return height;
}

// Static, so the card's height can be worked out from the model without a view. A folded card is
// the header alone, 102, even with a memo; three sets without a memo or an edit give 102 + 276 =
// 378.
double VeskWorkoutActionCardView::heightForViewWithAction(const VeskActionModel& exercise, bool isActiveEdit) {
    double memo = 0;
    if (exercise.isAddedMemo && exercise.isOpening) {
        double measured = (exercise.isEditingMemo || exercise.isExpandMemoContentLab)
                              ? exercise.memoViewTotalHeight
                              : exercise.memoViewFoldTotalHeight;
        // The stored heights may still be 0 before the memo has been measured, so heightForHeader
        // is the floor.
        memo = std::max(VeskAddMemoView::heightForHeader(), measured);
    }
    return kHeaderHeight + getListViewHeightWithAction(exercise, isActiveEdit) + memo;
}

// ---- Sets and their rows ----

int64_t VeskWorkoutActionCardView::setCount() const {
    return exercise_ ? static_cast<int64_t>(exercise_->roundList.size()) : 0;
}

// Cells are keyed by the set's identityKey and not by position, so when a deletion shifts the
// indices a set does not pick up its neighbour's cell.
std::shared_ptr<VeskTrainLoggerCardCell> VeskWorkoutActionCardView::cellForSet(const VeskActionSetModel& set) const {
    auto it = cellDic_.find(set.identityKey());
    return it == cellDic_.end() ? nullptr : it->second;
}

std::shared_ptr<VeskWorkoutExerciseCardFooterView> VeskWorkoutActionCardView::footerForSet(
    const VeskActionSetModel& set) const {
    auto it = footerCache_.find(set.identityKey());
    return it == footerCache_.end() ? nullptr : it->second;
}

// Looks up without creating or refilling anything, so it can touch a row in the middle of an edit.
// Null means a bad index, an empty slot or a row not built so far, and callers just skip it.
std::shared_ptr<VeskTrainLoggerCardCell> VeskWorkoutActionCardView::existingCellAt(int64_t index) const {
    if (index < 0 || index >= setCount()) return nullptr;
    const auto& set = exercise_->roundList[size_t(index)];
    return set ? cellForSet(*set) : nullptr;
}

// Creates the row's cell if needed and fills it again from the model on every call, unlike
// existingCellAt. Use it when the row must exist even if the table has not asked for it.
std::shared_ptr<VeskTrainLoggerCardCell> VeskWorkoutActionCardView::setCellAt(int64_t index) {
    if (index < 0 || index >= setCount()) return nullptr;
    const auto& set = exercise_->roundList[size_t(index)];
    if (!set) return nullptr;
    // A reference into the map: the lookup adds an empty entry for a new key, and the assignment
    // below fills that entry in place.
    auto& cell = cellDic_[set->identityKey()];
    if (!cell)
        cell = VeskBaseTableViewCell::create<VeskTrainLoggerCardCell>(platform::TableViewCellStyle::Default,
                                                                      set->identityKey());
    cell->setDelegate(platform::WeakRef<VeskTrainLoggerCardCellDelegate>(platform::weakFrom(this)));
    // Indices count from 0, while the row is given its number counted from 1.
    cell->configWithRound(set, index + 1, type_, exercise_->actionSetType());
    return cell;
}

// Creates the footer on first use but neither fills nor shows it; viewForFooterInSection and
// reloadFooterAt do that.
std::shared_ptr<VeskWorkoutExerciseCardFooterView> VeskWorkoutActionCardView::footerAt(int64_t index) {
    if (index < 0 || index >= setCount()) return nullptr;
    const auto& set = exercise_->roundList[size_t(index)];
    if (!set) return nullptr;
    auto& footer = footerCache_[set->identityKey()];
    if (!footer)
        footer = std::make_shared<VeskWorkoutExerciseCardFooterView>(platform::Rect(0, 0, VeskScreen::width(), 0));
    return footer;
}

std::optional<int64_t> VeskWorkoutActionCardView::editIndexValue() const {
    // Empty means no field is being edited. The index is held as text, like lastEditIndex in the
    // model.
    if (!editIndex_) return std::nullopt;
    return platform::numbers::integerValue(*editIndex_);
}

bool VeskWorkoutActionCardView::showsFooterAt(int64_t index) const {
    auto edit = editIndexValue();
    // The database count stands last, so it is made for the edited set alone and not for every
    // section the table asks about.
    return edit && *edit == index && exercise_ && recentSetDataCount(*exercise_) > 0;
}

// Reads editIndex_ and the exercise's isOpening, so change those before calling. It sets the
// constraint and remembers the value for isOpened, but does not lay anything out.
void VeskWorkoutActionCardView::refreshListHeight() {
    listHeight_ = exercise_ ? getListViewHeightWithAction(*exercise_, editIndex_.has_value()) : 0;
    listHeightConstraint_->offset(listHeight_);
}

// ---- Configuring ----

void VeskWorkoutActionCardView::configWithExercise(const std::shared_ptr<VeskActionModel>& exercise, int64_t type,
                                                   bool isChangeIndicator) {
    // Must come before the early return, so that even a call without an exercise connects the
    // header and the memo.
    wireSelf();
    exercise_ = exercise;
    type_ = type;
    if (!exercise) return;

    supersetLineView_->setHidden(!exercise->inSuperset);
    if (exercise->inSuperset) {
        // An exercise marked both head and foot is drawn as the head, since that test comes first.
        if (exercise->isSupersetHead) {
            bgImageView_->setImage(VeskSupersetImages::supersetBodyHeadImage());
            supersetLineView_->setImage(VeskSupersetImages::supersetLineHeadImage());
        } else if (exercise->isSupersetFoot) {
            bgImageView_->setImage(VeskSupersetImages::supersetBodyFootImage());
            supersetLineView_->setImage(VeskSupersetImages::supersetLineFootImage());
        } else {
            bgImageView_->setImage(VeskSupersetImages::supersetBodyImage());
            supersetLineView_->setImage(VeskSupersetImages::supersetLineBodyImage());
        }
    } else {
        bgImageView_->setImage(VeskSupersetImages::supersetCornerBodyImage());
        supersetLineView_->setImage(nullptr);
    }

    headerView_->configWithExercise(exercise, type);
    containerView_->reloadData();
    changeShowWithIsOpen(exercise->isOpening);

    // Without a request to move, the arrow stays on the set it was on, so a plain refresh does not
    // make it jump to the first unfinished one.
    int64_t target = isChangeIndicator ? exercise->firstUnFinishedSetAtIndex() : indIndex_;
    auto arrow = imageNamed("icon_choosea_triangle");
    if (arrow && type == kPlanEditorMode) arrow = arrow->tinted(colorWithHexString("#354AD8"));
    if (arrow && RBInternationalHandler::isNeedRTL()) arrow = arrow->imageFlippedForRightToLeftLayoutDirection();
    indicatorImageView_->setImage(arrow);
    changeSelectIndicatorWithIndex(target, false);

    if (exercise->isAddedMemo) configMemoWithExercise(exercise);
}

// Whether the list folds is decided by the exercise's isOpening, so update the model before
// calling this. The header is filled again too, which keeps its arrow and count in step.
void VeskWorkoutActionCardView::changeShowWithIsOpen(bool) {
    if (exercise_) headerView_->configWithExercise(exercise_, type_);
    refreshListHeight();
}

// ---- The arrow ----

void VeskWorkoutActionCardView::changeSelectIndicatorWithIndex(int64_t index, bool animate) {
    indicatorImageView_->setHidden(!(exercise_ && exercise_->isFocus));
    // The index is stored at once although the arrow moves later, so code running in between, such
    // as showExplain, already sees the new target.
    indIndex_ = index;
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    // The short wait lets a reload or height change from the same pass settle before the row's
    // rect is read. If two calls come close together, both placements run in order and the later
    // one decides.
    platform::DispatchQueue::main().after(0.05, [weak, index, animate] {
        if (auto card = weak.lock()) card->placeIndicator(index, animate);
    });
}

void VeskWorkoutActionCardView::placeIndicator(int64_t index, bool animate) {
    if (!exercise_) return;
    // Forces any pending layout, otherwise rectForRowAtIndexPath could answer with the rows' old
    // places.
    containerView_->layoutIfNeeded();
    // Centres the arrow on the row: a row starting at 8 gives 8 + (58 - 18) / 2 = 28.
    double top = containerView_->rectForRowAtIndexPath({index, 0}).minY() + (kCardRowHeight - kArrowHeight) / 2;
    // In a superset, 10 clears the 8-point line along the leading edge.
    double leading = exercise_->inSuperset ? 10 : 0;
    auto place = [this, top, leading] {
        VeskFrame::setTop(*indicatorImageView_, top);
        VeskFrame::setLeading(*indicatorImageView_, leading);
    };
    if (animate)
        platform::View::animateWithDuration(0.15, place);
    else
        place();
    // With focus, the target row is marked only in a superset with the arrow visible; a swipe or
    // hideIndicator may have hidden it during the wait. Without focus, the marks on all built rows
    // are cleared.
    if (exercise_->isFocus) {
        if (auto cell = existingCellAt(index))
            cell->indicatorSelectWithAnimate(animate, exercise_->inSuperset && !indicatorImageView_->isHidden());
    } else {
        for (int64_t i = 0; i < setCount(); ++i)
            if (auto cell = existingCellAt(i)) cell->indicatorSelectWithAnimate(animate, false);
    }
}

// The chosen row goes through the usual delayed move, and the others are cleared after the same
// 0.05 seconds, so old and new marks change together. An index out of range clears every built row
// and leaves indIndex_ alone.
void VeskWorkoutActionCardView::changeIndicatorToIndex(int64_t index) {
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    for (int64_t i = 0; i < setCount(); ++i) {
        if (i == index) {
            changeSelectIndicatorWithIndex(index, true);
            continue;
        }
        platform::DispatchQueue::main().after(0.05, [weak, i] {
            if (auto card = weak.lock())
                if (auto cell = card->existingCellAt(i)) cell->indicatorSelectWithAnimate(false, false);
        });
    }
}

// indIndex_ is kept, so a later configWithExercise can bring the arrow back to the same set.
void VeskWorkoutActionCardView::hideIndicator() {
    indicatorImageView_->setHidden(true);
    if (auto cell = existingCellAt(indIndex_)) cell->indicatorSelectWithAnimate(true, false);
}

// ---- Operations on one set ----

void VeskWorkoutActionCardView::selectWithIndex(int64_t index) {
    if (auto cell = existingCellAt(index)) cell->selectAction();
}

void VeskWorkoutActionCardView::changeWeight(const std::string& weight, int64_t index) {
    if (auto cell = existingCellAt(index)) cell->changeWeight(weight);
}

void VeskWorkoutActionCardView::changeRPE(const std::optional<std::string>& rpe, int64_t index) {
    if (auto cell = existingCellAt(index)) cell->changeRPE(rpe);
}

void VeskWorkoutActionCardView::saveSetData() {
    // lastEditIndex is cleared after the save, so a second call does nothing until another field
    // is edited.
    if (!exercise_ || !exercise_->lastEditIndex) return;
    if (auto cell = existingCellAt(platform::numbers::integerValue(*exercise_->lastEditIndex))) cell->saveSetData();
    exercise_->lastEditIndex.reset();
}

std::shared_ptr<VeskWorkoutActionSetItemView> VeskWorkoutActionCardView::getSetViewAtIndex(int64_t index) const {
    if (index < 0 || index >= setCount()) return nullptr;
    auto cell = existingCellAt(index);
    // A cached cell may be out of the list at the moment; its view is handed out only while it
    // really sits there.
    if (!cell || cell->superviewPointer() != containerView_.get()) return nullptr;
    return cell->itemView();
}

// Goes by the height last applied, not by isOpening, so the two differ between a tap on the header
// and the next refresh. An open list is at least 78 high, so 0 can only mean folded or no
// exercise.
bool VeskWorkoutActionCardView::isOpened() const { return listHeight_ != 0; }

// Raising the counter makes retries still waiting for an earlier request stop, so two requests
// cannot pull the keyboard back and forth.
void VeskWorkoutActionCardView::changeNextResponderWithIndex(int64_t index) { tryFocus(index, 1, ++focusRequest_); }

void VeskWorkoutActionCardView::tryFocus(int64_t index, int tries, uint64_t request) {
    // A newer request, a set that is gone, a card off screen: nothing to wait for.
    if (request != focusRequest_ || index < 0 || index >= setCount() || !window()) return;
    // Success needs the row to be in the list and its field to accept the focus. A row just added
    // may not be there yet, hence the retries.
    auto cell = setCellAt(index);
    if (cell && cell->superviewPointer() == containerView_.get() && cell->activeNextResponder()) return;
    // Counting starts at 1, so kFocusTries is the total number of attempts, half a second apart.
    if (tries >= kFocusTries) return;
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(0.5, [weak, index, tries, request] {
        if (auto card = weak.lock()) card->tryFocus(index, tries + 1, request);
    });
}

// ---- Events of the set rows ----

void VeskWorkoutActionCardView::selectActionWithIsSelect(bool isSelect, int64_t index) {
    // Fills the header again so its count of done sets follows the tick.
    if (exercise_) headerView_->configWithExercise(exercise_, type_);
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.selectActionWithIsSelect(isSelect, index); });
}

void VeskWorkoutActionCardView::inputBeginEditAtIndex(int64_t index, int64_t type, bool isLastSetInput) {
    for (int64_t i = 0; i < setCount(); ++i)
        if (i != index)
            if (auto cell = existingCellAt(i)) cell->indicatorSelectWithAnimate(true, false);
    auto delegate = delegate_.lock();
    if (!delegate || !exercise_) return;
    // Taken before any typing, so mirrorsInto can later judge by how the sets stood when the edit
    // began.
    changeModel_ = VeskActionSetValueChangeModel::withAction(*exercise_, index, type);
    std::string text = std::to_string(index);
    // A reference to the model's field, not a copy: the save and the delay below must read it
    // before the new index is written there.
    const auto& last = exercise_->lastEditIndex;
    if (last && *last != text)
        if (auto cell = existingCellAt(platform::numbers::integerValue(*last))) cell->saveSetData();
    delegate->inputBeginEditAtIndex(index, isLastSetInput);
    // Moving from set 0 to set 2 saves row 0 and waits 0.2 seconds for the footer, as does the
    // first edit of all; going to another field in the same set does not wait.
    double footerDelay = last && *last == text ? 0 : 0.2;
    // Set before the height refresh, which makes room for the footer only while this has a value.
    editIndex_ = text;
    exercise_->lastEditIndex = text;
    // The empty update pair makes the table ask for its heights again without reloading the cells,
    // so the field being edited keeps the keyboard.
    containerView_->beginUpdates();
    refreshListHeight();
    containerView_->endUpdates();
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(footerDelay, [weak, index] {
        if (auto card = weak.lock()) card->reloadFooterAt(index);
    });
}

// Changes the footer's content and visibility but not the space it gets; the height comes from
// refreshListHeight and the table's own update.
void VeskWorkoutActionCardView::reloadFooterAt(int64_t index) {
    auto footer = footerAt(index);
    if (!footer) return;
    if (showsFooterAt(index)) {
        footer->setHidden(false);
        footer->configWith(exercise_->roundList[size_t(index)]);
    } else {
        footer->setHidden(true);
    }
}

// Decides whether typing in the first set also fills the others. It takes logger mode, the same
// set and field the edit began with, not the first value change as changeModel_ reports it, and a
// field whose values changeModel_ calls the same in all sets.
bool VeskWorkoutActionCardView::mirrorsInto(int64_t index, int64_t type) const {
    if (type_ != kLoggerMode || !changeModel_ || index != 0) return false;
    if (changeModel_->index() != index || changeModel_->changeType() != type || changeModel_->isFirstValueChange())
        return false;
    switch (type) {
        case VeskWorkoutActionSetItemView::kWeightField:
            return changeModel_->isAllWeightSame();
        case VeskWorkoutActionSetItemView::kRepsField:
            return changeModel_->isAllRepsSame();
        case VeskWorkoutActionSetItemView::kTimeField:
            return changeModel_->isAllDurationSame();
        default:
            return false;
    }
}

void VeskWorkoutActionCardView::inputChangedAtIndex(int64_t index, int64_t type, const std::string& text) {
    if (mirrorsInto(index, type)) {
        for (int64_t i = 1; i < setCount(); ++i) {
            // setCellAt and not existingCellAt, so rows not built so far get the value too. Typing
            // "65" as the weight of the first of three sets puts "65" into rows 1 and 2.
            auto cell = setCellAt(i);
            if (!cell) continue;
            if (type == VeskWorkoutActionSetItemView::kWeightField)
                cell->changeWeight(text);
            else if (type == VeskWorkoutActionSetItemView::kRepsField)
                cell->changeReps(text);
            else
                cell->changeTime(text);
        }
    }
    reloadFooterAt(index);
    changeShowWithIsOpen(true);
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.inputChangedAtIndex(index); });
}

void VeskWorkoutActionCardView::inputEndEditAtIndex(int64_t index, int64_t type) {
    // The delegate hears of the end while editIndex_ is still set; the footer's space is taken
    // back after that.
    if (exercise_) tell([&](VeskWorkoutActionCardViewDelegate& d) { d.inputEndEditAtIndex(index); });
    // While typing, the other rows received the raw time text; now that the edit is over, they are
    // told to format it.
    if (type == VeskWorkoutActionSetItemView::kTimeField && mirrorsInto(index, type))
        for (int64_t i = 0; i < setCount(); ++i)
            if (i != index)
                if (auto cell = existingCellAt(i)) cell->formatTimeShow();
    // From here showsFooterAt is false for every set and the height loses the footer, 349 back to
    // 276 for three sets. lastEditIndex stays, as it tells which footer to hide below and which
    // row saveSetData must still save.
    editIndex_.reset();
    refreshListHeight();
    if (exercise_ && exercise_->lastEditIndex) {
        containerView_->beginUpdates();
        reloadFooterAt(platform::numbers::integerValue(*exercise_->lastEditIndex));
        containerView_->endUpdates();
    }
}

void VeskWorkoutActionCardView::inputActiveNextAtIndex(int64_t index) {
    // The next set's index is passed. After the last row that is one past the end, which
    // changeNextResponderWithIndex ignores.
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.inputActiveNextAtIndex(index + 1); });
}

void VeskWorkoutActionCardView::showPlateCalculatorBoardWithWeight(const std::string& weight, int64_t index) {
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.showPlateCalculatorBoardWithWeight(weight, index); });
}

void VeskWorkoutActionCardView::showRPEBoardWithRPE(const std::optional<std::string>& rpe, int64_t index) {
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.showRPEBoardWithRPE(rpe, index); });
}

// ---- Recent values, adding and deleting sets ----

void VeskWorkoutActionCardView::usePreviousAtIndex(int64_t index, double weight, int64_t reps) {
    if (index < 0 || index >= setCount()) return;
    const auto& set = exercise_->roundList[size_t(index)];
    if (!set) return;
    int64_t setType = exercise_->actionSetType();
    bool weighted = setType == VeskActionSetType::kWeightAndReps || setType == VeskActionSetType::kWeightAndTime;
    // Taken before the new values are written, as it decides at the end whether the row's status
    // is checked. For a weighted set, a missing weight or missing reps counts as empty.
    bool wasEmpty = weighted ? (set->weight() == 0 || set->reps == 0) : set->reps == 0;

    bool kilograms = VeskDataManager::getUserWeightUnit() == 1;
    double shown = set->weight();
    // A default weight is compared after rounding to a whole number in the user's unit. In
    // kilograms, 45 pounds is 20.41, rounded to 20, which is 44.09245 pounds again, so a recent
    // value of 20 kilograms matches it.
    if (set->isDefaultWeight()) {
        shown = kilograms ? platform::numbers::roundHalfAwayFromZero(shown / kPoundsPerKilogram) * kPoundsPerKilogram
                          : platform::numbers::roundHalfAwayFromZero(shown);
    }
    // Using values the set already has works as a switch: both are cleared to 0.
    if (fixed5(weight) == fixed5(shown) && reps == set->reps) {
        weight = 0;
        reps = 0;
    }
    set->setWeight(weight);
    set->reps = reps;

    // The model keeps pounds; only the text for the row is converted.
    double inUnit = kilograms ? weight / kPoundsPerKilogram : weight;
    // A zero becomes an empty text, so the field is left blank instead of reading 0.
    std::string weightText = weight == 0 ? "" : getFloatNumStringWithFloat(inUnit);
    std::string repsText = reps == 0 ? "" : std::to_string(reps);
    // For timed sets the reps field holds seconds, so the same number is also turned into a time
    // text.
    std::string timeText = reps == 0 ? "" : VeskDate::hourStringWithSecond(reps);
    auto cell = setCellAt(index);
    if (cell) {
        switch (setType) {
            case VeskActionSetType::kWeightAndReps:
                cell->userRecentWeight(weightText);
                cell->changeReps(repsText);
                break;
            case VeskActionSetType::kWeightAndTime:
                cell->userRecentWeight(weightText);
                cell->changeTime(timeText);
                break;
            case VeskActionSetType::kRepsOnly:
                cell->changeReps(repsText);
                break;
            // Sets that are neither weighted nor counted in reps are treated as timed.
            default:
                cell->changeTime(timeText);
                break;
        }
        if (wasEmpty) cell->checkItemStatus();
    }
    // The row's place in the table is preferred, with the given index as the fallback while the
    // row is not in the list.
    int64_t section = index;
    if (cell)
        if (auto place = containerView_->indexPathForCell(*cell)) section = place->section;
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.inputChangedAtIndex(section); });
    reloadFooterAt(index);
}

void VeskWorkoutActionCardView::addAction() {
    // Ends any edit under way first, so the last set is copied after its field has closed.
    platform::KeyboardManager::sharedManager().resignFirstResponder();
    if (exercise_ && !exercise_->roundList.empty() && exercise_->roundList.back()) {
        // The new set starts with the last one's values but is neither done nor rated. With no set
        // to copy, nothing is added, yet the delegate is still told.
        auto set = exercise_->roundList.back()->copy();
        set->isFinished = false;
        set->rpe.reset();
        auto list = exercise_->roundList;
        list.push_back(set);
        exercise_->roundList = std::move(list);
    }
    // The list is not reloaded here; the new row shows when the card is next configured.
    tell([](VeskWorkoutActionCardViewDelegate& d) { d.addAction(); });
}

void VeskWorkoutActionCardView::deleteSetWithIndex(int64_t index) {
    // The set is not removed here: the delegate changes the model, so without one even the
    // keyboard stays up.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    platform::KeyboardManager::sharedManager().resignFirstResponder();
    delegate->deleteActionAtIndex(index);
}

// ---- Events of the header ----

void VeskWorkoutActionCardView::showWithSwitch(bool isOpen) {
    // Only the model changes here; the list keeps its height until changeShowWithIsOpen or
    // configWithExercise runs.
    if (exercise_) exercise_->isOpening = isOpen;
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.showWithSwitch(isOpen); });
}

void VeskWorkoutActionCardView::showMenu() {
    tell([](VeskWorkoutActionCardViewDelegate& d) { d.showMenu(); });
}

void VeskWorkoutActionCardView::showExplain() {
    // The header does not know which set the arrow is on, so the card adds it.
    tell([&](VeskWorkoutActionCardViewDelegate& d) { d.showExplainWithIndicatorIndex(indIndex_); });
}

void VeskWorkoutActionCardView::supersetLinkClicked() {
    tell([](VeskWorkoutActionCardViewDelegate& d) { d.supersetLinkClicked(); });
}

// ---- The memo ----

double VeskWorkoutActionCardView::currentMemoHeight() const {
    if (!exercise_) return VeskAddMemoView::heightForHeader();
    double h = 0;
    // A hidden text view means the memo is being read, where the folded height may apply; during
    // editing it is always the full one. heightForViewWithAction makes the same choice from
    // isEditingMemo, so flag and view must agree or the card is sized wrongly.
    if (addMemoView_->textView()->isHidden())
        h = exercise_->isExpandMemoContentLab ? exercise_->memoViewTotalHeight : exercise_->memoViewFoldTotalHeight;
    else
        h = exercise_->memoViewTotalHeight;
    return std::max(VeskAddMemoView::heightForHeader(), h);
}

void VeskWorkoutActionCardView::setMemoHeight(double height, bool animated) {
    memoHeight_ = height;
    // The layout has to run inside the animated block for the constraint's change to be animated.
    // It starts from the parent where there is one, so the views around the card move along with
    // it.
    auto apply = [this, height] {
        memoHeightConstraint_->offset(height);
        if (auto sup = superview())
            sup->layoutIfNeeded();
        else
            layoutIfNeeded();
    };
    if (animated)
        platform::View::animateWithDuration(0.3, apply);
    else
        apply();
}

// Needs exercise_ to be set; both callers check it first.
void VeskWorkoutActionCardView::fillMemoFromExercise() {
    addMemoView_->setMemoContentStr(exercise_->memoContentStr.value_or(""));
    addMemoView_->setActionModel(exercise_);
    addSubview(addMemoView_);
}

void VeskWorkoutActionCardView::setIsNeedToAddMemo(bool isNeed) {
    isNeedToAddMemo_ = isNeed;
    if (!exercise_) return;
    if (isNeed) {
        // Opens the card before the memo is sized, because a memo counts towards the card's height
        // only while the card is open.
        showWithSwitch(true);
        fillMemoFromExercise();
        setMemoHeight(currentMemoHeight(), true);
        return;
    }
    if (isOpened()) {
        deleteMemoView();
        return;
    }
    // A folded card is opened first and the memo removed 0.4 seconds later, once the opening has
    // had time to finish.
    showWithSwitch(true);
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(0.4, [weak] {
        if (auto card = weak.lock()) card->deleteMemoView();
    });
}

void VeskWorkoutActionCardView::configMemoWithExercise(const std::shared_ptr<VeskActionModel>& exercise) {
    // Null keeps the current exercise, so the call can also serve as a plain refresh of the memo.
    if (exercise) exercise_ = exercise;
    if (!exercise_) return;
    fillMemoFromExercise();
    setMemoHeight(currentMemoHeight(), false);
}

void VeskWorkoutActionCardView::deleteMemoView() {
    // The stored heights go together with the text, or currentMemoHeight would bring back the old
    // size. isAddedMemo is not touched, and while it is set heightForViewWithAction still counts
    // at least heightForHeader for an open card.
    if (exercise_) {
        exercise_->memoContentStr = std::string();
        exercise_->memoViewTotalHeight = 0;
        exercise_->memoViewFoldTotalHeight = 0;
    }
    addMemoView_->setMemoContentStr("");
    addMemoView_->textView()->setText("");
    setMemoHeight(0, true);
}

void VeskWorkoutActionCardView::showKeyboard() {
    std::weak_ptr<VeskWorkoutActionCardView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(0.25, [weak] {
        if (auto card = weak.lock()) card->addMemoView_->textView()->becomeFirstResponder();
    });
}

// The new height is read from the exercise, so isExpandMemoContentLab and the memo heights must be
// updated before this call.
void VeskWorkoutActionCardView::memoViewExpandWithAnimation() { setMemoHeight(currentMemoHeight(), true); }
