/*
 * Runs the sheet on which the user picks exercises to join into a superset or add to one.
 * configWith() loads the view, sets the texts and has buildRows() make one model per row; taps
 * then go through the list adapter to didSelectSection(), which keeps selectActions_ in tap order.
 * The workout entries stay untouched until createAction() passes the picks to createSuperset() or
 * addToSuperset(), and both end in placeBlock(), which writes the superset fields and the new
 * order. The animation hooks move the sheet by swapping its constraints in placeSheet().
 */
#include "app/Train/Superset/VeskSupersetCreateViewController.h"

#include <algorithm>

#include "app/Tool/VeskAlertObservable.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Superset/VeskSupersetActionCell.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Uuid.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/reactive/TableBindings.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using Section = VeskSupersetCreateListSectionModel;
using Actions = VeskSupersetCreateViewController::Actions;

namespace {

// Entries are matched by isEqual, not by pointer, and null items in the list never match.
bool contains(const Actions& list, const VeskActionModel& e) {
    return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x && x->isEqual(e); });
}

// An absent id and an empty one both mean that the entry stands alone.
bool hasNoSuperset(const VeskActionModel& e) { return e.supersetId().value_or("").empty(); }

// The members take the superset's id, their positions and the count, in that order; then the members stand
// as one block before the first other entry (in orderIndex order) that came after the anchor, and every
// entry is renumbered.
void placeBlock(const Actions& members, const std::optional<std::string>& supersetId, int64_t anchor,
                const Actions& actions) {
    // Members must not be null here. Their order in the list becomes their order inside the
    // superset: of three members the first gets index 0 and the last 2, and all get the count 3.
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->setSupersetId(supersetId);
        members[i]->setSupersetInsideIndex(int64_t(i));
        members[i]->setSupersetActionCount(int64_t(members.size()));
    }
    Actions rest;
    // Members are left out here and put back as a block below, so that none stands in the order
    // twice.
    for (const auto& e : actions)
        if (e && !contains(members, *e)) rest.push_back(e);
    // The passed list need not be in workout order, so the rest is sorted by orderIndex; entries
    // with equal numbers keep their order from the list.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a->orderIndex < b->orderIndex; });
    // Take A0, B1, C2, D3 with B as the entrance and D picked: the rest is A0, C2 and the anchor
    // is 1. C is the first above it, so the result is A, B, D, C. If nothing is above the anchor,
    // the block goes last.
    auto at = std::find_if(rest.begin(), rest.end(), [anchor](const auto& e) { return e->orderIndex > anchor; });
    rest.insert(at, members.begin(), members.end());
    // Renumbering comes last because the sort and the search need the old numbers. In the example
    // D goes from 3 to 2 and C from 2 to 3, which leaves no gaps.
    for (size_t i = 0; i < rest.size(); ++i) rest[i]->orderIndex = int64_t(i);
}

}  // namespace

class VeskSupersetCreateViewController::ListAdapter : public platform::TableViewDelegate {
public:
    explicit ListAdapter(VeskSupersetCreateViewController& sheet) : sheet_(sheet) {}
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return platform::TableView::kAutomaticDimension;
    }
    // The header is empty and as low as the table allows, so the spacing between cards comes from
    // the 10 point footer.
    std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t) override {
        return platform::TableView::kSmallestHeight;
    }
    platform::ViewPtr viewForHeaderInSection(platform::TableView&, int64_t) override {
        return std::make_shared<platform::View>();
    }
    std::optional<double> heightForFooterInSection(platform::TableView&, int64_t) override { return 10.0; }
    platform::ViewPtr viewForFooterInSection(platform::TableView&, int64_t) override {
        return std::make_shared<platform::View>();
    }
    // The section alone names the row, because each section holds a single one.
    void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override {
        sheet_.didSelectSection(ip.section);
    }

private:
    // A plain reference that keeps nothing alive: the sheet holds this adapter in adapter_ and
    // must exist whenever the table calls it.
    VeskSupersetCreateViewController& sheet_;
};

VeskSupersetCreateViewController::VeskSupersetCreateViewController() = default;
VeskSupersetCreateViewController::~VeskSupersetCreateViewController() = default;

// ---- Create and add

void VeskSupersetCreateViewController::createSuperset(const std::shared_ptr<VeskActionModel>& entrance,
                                                      const Actions& picks, const Actions& actions) {
    if (!entrance) return;
    // The entrance leads the block and the picks follow in the order given. Its present orderIndex
    // is the anchor, so the superset stands where the entrance stood.
    Actions members{entrance};
    members.insert(members.end(), picks.begin(), picks.end());
    placeBlock(members, platform::Uuid::random().string(), entrance->orderIndex, actions);
}

void VeskSupersetCreateViewController::addToSuperset(const std::shared_ptr<VeskActionModel>& entrance,
                                                     const Actions& picks, const Actions& actions) {
    if (!entrance) return;
    const auto supersetId = entrance->supersetId();
    Actions members;
    for (const auto& e : actions)
        if (e && e->supersetId() == supersetId) members.push_back(e);
    // Present members are gathered in list order and stay ahead of the picks. If no entry of the
    // list carries the entrance's id, nothing is changed.
    if (members.empty()) return;
    // The anchor is read before placeBlock() renumbers anything. With A0 and B1 in the superset,
    // C2 and D3 free and D picked, the anchor 0 gives A, B, D, C.
    const int64_t anchor = members.front()->orderIndex;
    members.insert(members.end(), picks.begin(), picks.end());
    placeBlock(members, supersetId, anchor, actions);
}

// ---- Configuration

void VeskSupersetCreateViewController::configWith(int64_t editType, uint64_t fromSource,
                                                  std::shared_ptr<VeskActionModel> entranceAction, Actions actions,
                                                  const Actions&) {
    editType_ = editType;
    fromSource_ = fromSource;
    entranceAction_ = std::move(entranceAction);
    allActions_ = std::move(actions);
    // The title label, the picks view and the list are made in viewDidLoad(), so the view must be
    // loaded before texts and rows are set.
    loadViewIfNeeded();
    const std::string superset = localizedText("superset_gpt");
    // Any other edit type leaves both texts empty, and buildRows() then makes no rows.
    std::string title, caption;
    if (editType_ == VeskSupersetEditTypeCreate) {
        title = platform::formatRuntime(localizedText("create_superset"), {superset});
        caption = platform::text::uppercase(localizedText("main_tab_create"));
    } else if (editType_ == VeskSupersetEditTypeAdd) {
        title = platform::formatRuntime(localizedText("add_to_x"), {superset});
        caption = platform::text::uppercase(localizedText("add_text_button"));
    }
    titleLabel_->setText(title);
    setNormalTitle(*selectView_->createButton(), caption);
    buildRows();
}

void VeskSupersetCreateViewController::buildRows() {
    const uint64_t source = fromSource_.value_or(0);
    std::vector<std::shared_ptr<VeskSupersetActionCellModel>> rows;
    auto row = [&](const std::shared_ptr<VeskActionModel>& e, bool canBeSelected) {
        auto model = std::make_shared<VeskSupersetActionCellModel>(e, source);
        model->isSelected.accept(false);
        model->isCanBeSelected.accept(canBeSelected);
        rows.push_back(std::move(model));
    };
    if (entranceAction_ && editType_ == VeskSupersetEditTypeCreate) {
        // The entrance is part of the new superset in any case, so its row comes first and can't
        // be picked or dropped.
        row(entranceAction_, false);
        for (const auto& e : allActions_)
            if (e && !e->isEqual(*entranceAction_) && hasNoSuperset(*e)) row(e, true);
    } else if (entranceAction_ && editType_ == VeskSupersetEditTypeAdd) {
        const auto supersetId = entranceAction_->supersetId();
        for (const auto& e : allActions_)
            if (e && e->supersetId() == supersetId) row(e, false);
        // Free entries follow the fixed members; entries of other supersets are not listed. The
        // comparison with supersetId stops an entry from appearing in both groups when the
        // entrance's own id is absent or empty.
        for (const auto& e : allActions_)
            if (e && hasNoSuperset(*e) && e->supersetId() != supersetId) row(e, true);
    }
    viewModels_ = rows;

    std::vector<Section> sections;
    // One section per row lets the footer act as the gap between cards. It also makes a section
    // number the index into viewModels_, which didSelectSection() and scrollToActionWithId() rely
    // on.
    for (const auto& model : viewModels_) sections.push_back(Section{{model}});
    dataSource_ = std::make_shared<platform::rx::SectionedReloadDataSource<Section>>(
        [](auto&, platform::TableView& table, const platform::IndexPath& ip, const auto& model) {
            // The cast relies on viewDidLoad() having registered the factory for this cell type
            // under the same identifier.
            auto cell = std::dynamic_pointer_cast<VeskSupersetActionCell>(
                table.dequeueReusableCellWithIdentifier(VeskSupersetActionCell::kReuseIdentifier, ip));
            cell->configWithModel(model);
            cell->setAccessibilityIdentifier("supersetRow." + std::to_string(ip.section));
            return std::static_pointer_cast<platform::TableViewCell>(cell);
        });
    // The sections are sent just once; later picks reach the cells through the relays of each
    // row's model.
    platform::rx::bindItems(platform::rx::Observable<std::vector<Section>>::just(sections), listView_, dataSource_)
        .disposed(disposeBag_);
}

// ---- The views

void VeskSupersetCreateViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskSupersetCreateViewController> weak = platform::weakFrom(this);
    // Makes a touch handler from a member function. It holds the sheet weakly, because the sheet
    // owns the controls that keep the handlers.
    auto tapped = [weak](void (VeskSupersetCreateViewController::*action)()) {
        return [weak, action](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAlpha(0);
    bgView_->setAccessibilityIdentifier("superset.backdrop");
    bgView_->addTarget(tapped(&VeskSupersetCreateViewController::bgTaped), platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    contentView_->setAccessibilityIdentifier("superset.sheet");
    root->addSubview(contentView_);
    auto* sheet = static_cast<platform::LayoutItem*>(contentView_.get());

    cancelButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    cancelButton_->setImage(imageNamed("icon_general_close"), platform::kControlStateNormal);
    cancelButton_->setAccessibilityIdentifier("superset.close");
    cancelButton_->addTarget(tapped(&VeskSupersetCreateViewController::cancelAction),
                             platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sheet).offset(18);
        make.trailing().equalTo(sheet).offset(-15);
        make.width().height().equalTo(24);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setAccessibilityIdentifier("superset.title");
    // The title's trailing edge lies 40 points past the button's leading edge, so the two overlap;
    // placed below, the title can't cover the button.
    contentView_->insertSubviewBelow(titleLabel_, cancelButton_.get());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sheet).offset(19);
        make.leading().equalTo(sheet).offset(15);
        make.trailing().equalTo(cancelButton_->mas_leading()).offset(40);
    });

    selectView_ = VeskSupersetSelectActionsView::create();
    selectView_->setHidden(true);
    selectView_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Vertical);
    // Added before the list, whose bottom is tied to this view's top. Its own constraints wait for
    // updateSelectView(), which needs the list as well.
    contentView_->addSubview(selectView_);

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(0, 0, VeskScreen::width(), 0),
                                                    platform::TableViewStyle::Grouped);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setShowsVerticalScrollIndicator(false);
    listView_->setEstimatedRowHeight(90);
    listView_->setEstimatedSectionHeaderHeight(1);
    listView_->setEstimatedSectionFooterHeight(10);
    // When height is short, the list with 250 gives way before the picks view with 750, since the
    // list can scroll.
    listView_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Vertical);
    listView_->setAccessibilityIdentifier("superset.list");
    listView_->registerCellFactory(VeskSupersetActionCell::kReuseIdentifier,
                                   [] { return VeskBaseTableViewCell::create<VeskSupersetActionCell>(); });
    adapter_ = std::make_shared<ListAdapter>(*this);
    listView_->setDelegate(adapter_);
    contentView_->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(28);
        make.left().right().equalTo(sheet);
        make.bottom().equalTo(selectView_->mas_top());
    });
    updateSelectView();

    platform::rx::tap(selectView_->createButton())
        .subscribe([weak](const platform::rx::Unit&) {
            if (auto self = weak.lock()) self->createAction();
        })
        .disposed(disposeBag_);
    selectView_->idTaped.asObservable()
        .subscribe([weak](const std::optional<int64_t>& id) {
            if (auto self = weak.lock()) self->scrollToActionWithId(id);
        })
        .disposed(disposeBag_);
    // The sheet starts below the screen, ready to slide in.
    placeSheet(false);
}

void VeskSupersetCreateViewController::viewDidLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewDidLayoutSubviews();
    if (!contentView_) return;
    contentView_->layer().setCornerRadius(kCornerRadius);
    // Only the top corners are rounded, as the bottom edge of the shown sheet meets the bottom of
    // the screen.
    contentView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
}

void VeskSupersetCreateViewController::updateSelectView() {
    const bool empty = selectActions_.empty();
    selectView_->setHidden(empty);
    auto* sheet = static_cast<platform::LayoutItem*>(contentView_.get());
    // The constraints are made anew because the height rule changes with the picks. With none, the
    // height is 0 and the list reaches the sheet's bottom; with some, the view's content sets the
    // height.
    selectView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(listView_->mas_bottom());
        make.left().right().bottom().equalTo(sheet);
        if (empty)
            make.height().equalTo(0);
        else
            make.height().greaterThanOrEqualTo(0);
    });
}

void VeskSupersetCreateViewController::placeSheet(bool shown) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    const double height = VeskScreen::height() - VeskScreen::statusBarHeight();
    // Remaking drops the earlier vertical constraint; with both top and bottom rules active the
    // sheet could not move. On a screen 800 high with a status bar of 20, the sheet is 780 high in
    // either position.
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(rootItem);
        make.height().equalTo(height);
        if (shown)
            make.bottom().equalTo(rootItem);
        else
            make.top().equalTo(rootItem->mas_bottom());
    });
}

void VeskSupersetCreateViewController::beforeAnimation() {
    VeskCustomPresentBaseViewController::beforeAnimation();
    bgView_->setAlpha(0);
    placeSheet(false);
    // Lays the view out at once, so the starting position below the screen is in force before the
    // sheet moves.
    view()->layoutIfNeeded();
}

// Sets the shown state: the backdrop at half strength and the sheet at the bottom edge. The layout
// call applies the new constraints within this hook, not at some later pass.
void VeskSupersetCreateViewController::afterAnimation() {
    VeskCustomPresentBaseViewController::afterAnimation();
    bgView_->setAlpha(0.5);
    placeSheet(true);
    view()->layoutIfNeeded();
}

// Returns to the same state that beforeAnimation() sets, so the sheet leaves the way it came.
void VeskSupersetCreateViewController::dismissAnimation() {
    VeskCustomPresentBaseViewController::dismissAnimation();
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

// ---- Picking

void VeskSupersetCreateViewController::didSelectSection(int64_t section) {
    if (section < 0 || section >= int64_t(viewModels_.size())) return;
    const auto& model = viewModels_[size_t(section)];
    // Fixed rows ignore the tap, and a row without an entry has nothing to add. This also keeps
    // null out of selectActions_, whose items are read without a check below and in
    // createAction().
    if (!model->isCanBeSelected.value() || !model->action) return;
    // The mark and selectActions_ must change together, as the mark is what the user sees and the
    // list is what createAction() uses.
    model->isSelected.accept(!model->isSelected.value());
    const auto& e = *model->action;
    auto at =
        std::find_if(selectActions_.begin(), selectActions_.end(), [&](const auto& x) { return x && x->isEqual(e); });
    // A second tap removes the pick, and a new pick goes last. Tapping C, A, C and C again leaves
    // A, C, which is also the order they take in the superset.
    if (at != selectActions_.end())
        selectActions_.erase(at);
    else
        selectActions_.push_back(model->action);
    std::vector<int64_t> ids;
    for (const auto& x : selectActions_) ids.push_back(x->actionId);
    // The picks view gets its ids before updateSelectView() shows it or folds it away.
    selectView_->ids.accept(ids);
    updateSelectView();
    view()->setNeedsLayout();
}

void VeskSupersetCreateViewController::scrollToActionWithId(std::optional<int64_t> actionId) {
    if (!actionId) return;
    // Ids are exercise ids, so if two rows share one, the first is scrolled to.
    auto at = std::find_if(viewModels_.begin(), viewModels_.end(),
                           [&](const auto& m) { return m->action && m->action->actionId == *actionId; });
    if (at == viewModels_.end()) return;
    const int64_t section = int64_t(at - viewModels_.begin());
    std::weak_ptr<VeskSupersetCreateViewController> weak = platform::weakFrom(this);
    // The scroll is put off to a later turn of the main queue, after the current tap has been
    // handled. The sheet may be gone by then, hence the weak pointer.
    platform::DispatchQueue::main().async([weak, section] {
        if (auto self = weak.lock())
            self->listView_->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Top, true);
    });
}

// ---- Closing

void VeskSupersetCreateViewController::createAction() {
    // The entries are changed before the sheet closes, so createClosure, which runs after the
    // dismissal, finds the new order in place. An unknown edit type changes nothing and leaves the
    // sheet open.
    if (editType_ == VeskSupersetEditTypeCreate)
        createSuperset(entranceAction_, selectActions_, allActions_);
    else if (editType_ == VeskSupersetEditTypeAdd)
        addToSuperset(entranceAction_, selectActions_, allActions_);
    else
        return;
    std::weak_ptr<VeskSupersetCreateViewController> weak = platform::weakFrom(this);
    dismissViewControllerAnimated(true, [weak] {
        auto self = weak.lock();
        if (self && self->createClosure) self->createClosure();
    });
    std::string ids;
    // The ids are joined in tap order with underscores between them: picks 12 and 7 from source 0
    // are sent as "log|12_7".
    for (const auto& e : selectActions_) {
        if (!ids.empty()) ids += "_";
        ids += std::to_string(e->actionId);
    }
    const char* event = editType_ == VeskSupersetEditTypeCreate ? "createsuper_click" : "addsuper_click";
    VeskDataManager::addTrackerWithEventName(event, std::string(fromSource_ == 0u ? "log" : "Edit") + "|" + ids);
}

void VeskSupersetCreateViewController::cancelAction() {
    // With no picks there is nothing to lose, so the sheet closes without a question.
    if (selectActions_.empty()) {
        dismissViewControllerAnimated(true);
        return;
    }
    std::weak_ptr<VeskSupersetCreateViewController> weak = platform::weakFrom(this);
    showAlertObservable(localizedText("sure_to_unsaved_changes_gpt"), std::nullopt,
                        platform::text::uppercase(localizedText("yes")), platform::text::uppercase(localizedText("no")),
                        weak)
        .subscribe([weak](platform::AlertActionStyle style) {
            auto self = weak.lock();
            // Only an answer other than Cancel closes the sheet; after Cancel the picks are still
            // there.
            if (self && style != platform::AlertActionStyle::Cancel) self->dismissViewControllerAnimated(true);
        })
        .disposed(disposeBag_);
}

// Closes without the question that cancelAction() asks. The picks are dropped and the workout
// entries stay as they were, since only createAction() applies them.
void VeskSupersetCreateViewController::bgTaped() { dismissViewControllerAnimated(true); }
