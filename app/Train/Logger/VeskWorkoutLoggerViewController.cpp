// The logger screen: building the screen, its notices, the list and the cards' events.
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/Logger/VeskCardListAdapter.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/services/CoreEvent.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TableViewCell.h"

using platform::ConstraintMaker;

// The list's data source and delegate; the screen answers through it.
class VeskWorkoutLoggerViewController::ListAdapter : public VeskCardListAdapter<VeskWorkoutLoggerViewController> {
public:
    using VeskCardListAdapter::VeskCardListAdapter;

    // One section stands for one exercise, with its card in row 0, so section numbers double as
    // positions in the working copy.
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return screen_.exerciseCount(); }
    platform::ViewPtr viewForFooterInSection(platform::TableView& table, int64_t) override {
        auto footer = table.dequeueReusableHeaderFooterViewWithIdentifier("TableViewHeaderFooterView");
        if (footer) footer->contentView()->setBackgroundColor(colorWithHexString("#F2F2F4"));
        return footer;
    }
};

VeskWorkoutLoggerViewController::VeskWorkoutLoggerViewController() = default;

// The observers hold the screen weakly and so do not keep it alive, but their tokens stay
// registered with the center until they are removed here.
VeskWorkoutLoggerViewController::~VeskWorkoutLoggerViewController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_) center.removeObserver(token);
    if (timer_) timer_->cancel();
}

// The order matters: setContentUI creates the navigation view, list and bar that dealData then
// fills.
void VeskWorkoutLoggerViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setNotifications();
    // Until the guide has been shown, touches are off; showGuide turns them on once the guide is
    // up.
    view()->setUserInteractionEnabled(VeskDataManager::hasShowLoggerGuide());
    setContentUI();
    dealData();
}

void VeskWorkoutLoggerViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // The screen moves its own content over the keypad.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    // The keyboard manager is shared, so these settings reach beyond this screen. Left on, its own
    // scrolling would compete with avoidKeyboard.
    keyboard.setEnable(false);
    keyboard.setShouldResignOnTouchOutside(false);
    keyboard.setEnableAutoToolbar(false);
}

void VeskWorkoutLoggerViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("log_show", std::nullopt);
    platform::CoreEvent::sendCoreEvent("log_show");
    // On the first use the guide takes over, and the timer is started from skip instead.
    if (VeskDataManager::hasShowLoggerGuide()) {
        startTimer();
        loadEndInterstital();
    } else {
        showGuide();
    }
}

// Turns the back swipe into the pause sheet. Returning false stops the swipe from popping the
// screen before the user has chosen.
bool VeskWorkoutLoggerViewController::backGestureShouldRespond() {
    view()->endEditing(true);
    backAction();
    return false;
}

// Registers the notices through one helper that keeps the token for the destructor and locks the
// weak screen before calling the handler. An observer added without the helper would need both
// done by hand.
void VeskWorkoutLoggerViewController::setNotifications() {
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    auto on = [&](const char* name,
                  std::function<void(VeskWorkoutLoggerViewController&, const platform::Notification&)> f) {
        observers_.push_back(center.addObserver(name, [weak, f](const platform::Notification& n) {
            if (auto self = weak.lock()) f(*self, n);
        }));
    };
    on(platform::UIApplicationWillTerminateNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification&) { s.appWillTerminate(); });
    on(platform::UIApplicationDidEnterBackgroundNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification&) { s.appDidEnterBackground(); });
    on(VeskWorkoutActionSetItemView::kWorkoutKeyboardNext,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) {
           // A notice without a usable value counts as false.
           s.isKeyboardNext_ = VeskNotificationNumber::boolOf(n).value_or(false);
       });
    // Memo keystrokes change the working copy.
    on(VeskAddMemoView::kMemoTextFiledChangedHeightNotifi,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) {
           s.memoTextViewHeightChanged(n);
           s.setNeedsSaveOnGoing();
       });
    // Text field and text view notices are kept apart because avoidKeyboard leaves different room
    // for each: a field may need space for the recent sets, a memo does not.
    on(platform::UITextFieldTextDidBeginEditingNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) { s.tfBeginEdit(n); });
    on(platform::UITextViewTextDidBeginEditingNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) { s.tvBeginEdit(n); });
    on(platform::UIKeyboardWillShowNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) { s.keyboadWillShow(n); });
    on(platform::UIKeyboardWillHideNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification& n) { s.keyboardWillHide(n); });
    // The commit waits for the keyboard to be fully gone, whereas the bar already moves back on
    // the will-hide notice.
    on(platform::UIKeyboardDidHideNotification,
       [](VeskWorkoutLoggerViewController& s, const platform::Notification&) { s.keyboardHide(); });
    on("interstital_ads_will_close",
       [](VeskWorkoutLoggerViewController& s, const platform::Notification&) { s.goFinishAgain(); });
}

// Creates the views, adds them to the root and then ties them together. The bar carries the lower
// part of the layout: the list ends at its top and the shadow view starts where the list ends, so
// moving the bar moves them all.
void VeskWorkoutLoggerViewController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(colorWithHexString("#F2F2F4"));
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);

    navigationView_ = std::make_shared<VeskTrainLoggerNavigationView>();
    navigationView_->setDelegate(platform::WeakRef<VeskTrainLoggerNavigationViewDelegate>(weak));

    shadowView_ = std::make_shared<platform::View>();
    shadowView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    VeskAppearance::addShadowWithColor(*shadowView_, platform::Color::blackColor(), 5, platform::Size{0, -2.5}, 0.1);

    bottomActionView_ = std::make_shared<VeskLoggerActionView>();
    // Wraps a bar action so that it runs on the next main queue turn and ends editing afterwards.
    // The action therefore still finds the field being edited, and the keyboard closes after it.
    auto later = [weak](void (VeskWorkoutLoggerViewController::*op)()) {
        platform::DispatchQueue::main().async([weak, op] {
            auto self = weak.lock();
            if (!self) return;
            ((*self).*op)();
            self->view()->endEditing(true);
        });
    };
    bottomActionView_->setAllBlock([later] {
        VeskDataManager::addTrackerWithEventName("log_all_click", std::nullopt);
        later(&VeskWorkoutLoggerViewController::allAction);
    });
    bottomActionView_->setNextBlock([later] {
        VeskDataManager::addTrackerWithEventName("log_next_click", std::nullopt);
        later(&VeskWorkoutLoggerViewController::nextAction);
    });

    listView_ = std::make_shared<platform::DragReorderTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    // Switches height estimates off, so row positions and content height are real values. dealData
    // depends on them when it scrolls to the current exercise.
    listView_->setEstimatedRowHeight(0);
    listView_->setEdgeScrollTriggerRange(65);
    listView_->setHapticFeedbackEnabled(true);
    listView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>("TableViewHeaderFooterView");
    listView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    listView_->setSectionHeaderTopPadding(0);
    listView_->setAccessibilityIdentifier("logger.list");
    // The adapter works on a reference to this screen, which owns it through adapter_.
    adapter_ = std::make_shared<ListAdapter>(*this);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);

    footerView_ = std::make_shared<VeskWorkoutAddTableFooterView>(platform::Rect(0, 0, VeskScreen::width(), 65));
    // Weak, because the screen owns the footer and a strong capture would make the two keep each
    // other alive.
    footerView_->setAddBlock([weak] {
        if (auto self = weak.lock()) self->addExerciseAction();
    });
    listView_->setTableFooterView(footerView_);

    // The views are added before their constraints are made, since constraints between views need
    // a common ancestor. The order also sets the stacking: the shadow lies over the list and the
    // bar over both.
    root->addSubview(navigationView_);
    root->addSubview(listView_);
    root->addSubview(shadowView_);
    root->addSubview(bottomActionView_);
    navigationView_->mas_makeConstraints(
        [&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(rootItem); });
    layoutBottomBar(VeskScreen::bottomSafeHeight());
    layoutListNormally();
    shadowView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(listView_->mas_bottom());
        make.leading().trailing().bottom().equalTo(rootItem);
    });
}

// The list's normal place between the top bar and the bottom bar. Used at set-up and again by
// skip, after showGuide has replaced these constraints.
void VeskWorkoutLoggerViewController::layoutListNormally() {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    listView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom()).offset(10);
        make.leading().trailing().equalTo(rootItem);
        make.bottom().equalTo(bottomActionView_->mas_top());
    });
}

// ---- The list ----

std::shared_ptr<VeskTrainLoggerTableCell> VeskWorkoutLoggerViewController::getCellWithAction(
    const VeskActionModel& exercise) const {
    // Cards are cached by the exercise's identity key and not by position, so a card stays with
    // its exercise when the order changes.
    auto it = cacheDic_.find(exercise.identityKey());
    return it == cacheDic_.end() ? nullptr : it->second;
}

void VeskWorkoutLoggerViewController::updateCellWithAction(const VeskActionModel& exercise,
                                                           std::shared_ptr<VeskTrainLoggerTableCell> cell) {
    cacheDic_[exercise.identityKey()] = std::move(cell);
}

void VeskWorkoutLoggerViewController::clearCellWithAction(const VeskActionModel& exercise) {
    cacheDic_.erase(exercise.identityKey());
}

// Finds or builds the card for a section; null for a section out of range. Cards come from this
// screen's own cache, so callers may change the card returned and the list will show that same
// one.
std::shared_ptr<VeskTrainLoggerTableCell> VeskWorkoutLoggerViewController::cellAtSection(int64_t section) {
    if (!lessonCopy_) return nullptr;
    const auto& exercises = lessonCopy_->exercises();
    if (section < 0 || section >= int64_t(exercises.size()) || !exercises[size_t(section)]) return nullptr;
    // While a drag runs the rows stand in the drag data's order.
    bool dragged = isDraging_ && dataSource_ && section < dataSource_->sectionCount() &&
                   !dataSource_->sections[size_t(section)].empty() && dataSource_->sections[size_t(section)][0];
    // If the drag data reads B, A, C while the working copy still reads A, B, C, section 0 must
    // give B's card.
    const auto& exercise = dragged ? dataSource_->sections[size_t(section)][0] : exercises[size_t(section)];
    auto cell = getCellWithAction(*exercise);
    if (!cell) {
        cell = VeskTrainLoggerTableCell::cellForExercise(
            exercise,
            platform::WeakRef<VeskTrainLoggerTableCellDelegate>(
                std::weak_ptr<VeskWorkoutLoggerViewController>(platform::weakFrom(this))),
            0, exercise->isFocus ? currentSelectIndexPath().row : 0);
        updateCellWithAction(*exercise, cell);
    }
    // Set on every call, because a cached card may have moved to another section since it was last
    // used.
    cell->setIndex(section);
    return cell;
}

double VeskWorkoutLoggerViewController::heightForRow(int64_t section) const {
    if (!lessonCopy_) return 0;
    const auto& exercises = lessonCopy_->exercises();
    if (section < 0 || section >= int64_t(exercises.size())) return 0;
    // While a drag runs every card shows its header only.
    if (isDraging_) return kFoldedCardHeight;
    // The edited card is measured differently, so whoever changes editIndex_ must call reloadRows
    // for the height to follow.
    bool edited = editIndex_ && platform::numbers::integerValue(*editIndex_) == section;
    return VeskTrainLoggerTableCell::heightForCellWithExercise(*exercises[size_t(section)], edited);
}

// A footer is the gap below a card. Superset members stay joined by the smallest height, and the
// gap of 10 follows the foot. For a superset of A and B followed by a single C, A gets the
// smallest height and B and C get 10. During a drag the gap is 10 throughout, to match the even
// spacing of folded cards.
double VeskWorkoutLoggerViewController::heightForFooter(int64_t section) const {
    if (!lessonCopy_) return platform::TableView::kSmallestHeight;
    const auto& exercises = lessonCopy_->exercises();
    if (section < 0 || section >= int64_t(exercises.size())) return platform::TableView::kSmallestHeight;
    const auto& e = *exercises[size_t(section)];
    return !e.inSuperset || e.isSupersetFoot || isDraging_ ? 10 : platform::TableView::kSmallestHeight;
}

// An empty update makes the table ask for its heights again and animate the change without
// reloading the cards, so a field being edited keeps the keyboard.
void VeskWorkoutLoggerViewController::reloadRows() {
    listView_->beginUpdates();
    listView_->endUpdates();
}

// ---- The top bar ----

void VeskWorkoutLoggerViewController::back() { backAction(); }

// ---- The cards' events ----

void VeskWorkoutLoggerViewController::showExplainAtIndexPath(const Location& location) {
    auto exercise = exerciseAt(location.section);
    if (!exercise) return;
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    sheet->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(exercise->actionId)));
    sheet->setPageSoureType(1);
    sheet->setActionReps(actionRepsForExplain(*exercise, location.row));
    presentViewController(sheet, true);
}

// With sets of 12, 10 and 8 repetitions, a tap on row 1 of the focused exercise gives 10. The same
// tap on an exercise without focus gives 12, and an exercise without sets gives 0.
int64_t VeskWorkoutLoggerViewController::actionRepsForExplain(const VeskActionModel& exercise, int64_t row) {
    const auto& sets = exercise.roundList;
    // The tapped set's repetitions where the focused exercise's sets differ; else the first set's.
    if (!exercise.isAllRepsSame() && exercise.isFocus && row >= 0 && row < int64_t(sets.size()) && sets[size_t(row)])
        return sets[size_t(row)]->reps;
    return sets.empty() || !sets.front() ? 0 : sets.front()->reps;
}

void VeskWorkoutLoggerViewController::currentInputViewEndEditAtLocation(const Location&) {
    // Cleared before reloadRows, because heightForRow reads it to decide whether the card counts
    // as edited.
    editIndex_.reset();
    reloadRows();
    isKeyboardNext_ = false;
    checkAllButtonShowStatus();
    setNeedsSaveOnGoing();
}

// Called while a value is being changed. editIndex_ stays as it is, so the card keeps its height
// for editing.
void VeskWorkoutLoggerViewController::currentInputViewChangedAtIndex(int64_t) {
    reloadRows();
    checkAllButtonShowStatus();
    checkFinishButtonShowStatus();
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::actionSetAddedAtIndex(int64_t index) {
    // The card has added the set itself.
    reconfigureCell(index, false);
    checkAllButtonShowStatus();
    checkFinishButtonShowStatus();
    checkIndicatorAtIndex(index);
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::showWithSwitch(bool isOpen, int64_t index) {
    // The card changes its state first, so that the heights read by reloadRows are the new ones.
    if (auto cell = cellAtSection(index)) cell->changeShowWithIsOpen(isOpen);
    reloadRows();
    checkAllButtonShowStatus();
    setNeedsSaveOnGoing();
}

// Removes a set from the working copy and brings the card, the buttons and the indicator up to
// date. A location that no longer names a set is ignored, which covers a late event from a card
// that has since changed.
void VeskWorkoutLoggerViewController::deleteSetAtLocation(const Location& location) {
    auto exercise = exerciseAt(location.section);
    if (!exercise || location.row < 0 || location.row >= int64_t(exercise->roundList.size())) return;
    // The removal is made on a copy that is then put back as a whole.
    auto sets = exercise->roundList;
    sets.erase(sets.begin() + location.row);
    exercise->roundList = std::move(sets);
    // The only open set is gone: the exercise is done and gives the focus up.
    if (exercise->isAllSetFinished()) exercise->isFocus = false;
    // The card has not removed the set itself, so it is configured again from the shortened list
    // before the buttons are checked.
    reconfigureCell(location.section, true);
    checkAllButtonShowStatus();
    checkFinishButtonShowStatus();
    checkIndicatorAtIndex(location.section);
    setNeedsSaveOnGoing();
}

void VeskWorkoutLoggerViewController::showRPEBoardWithRPE(const std::optional<std::string>&, const Location&) {}

void VeskWorkoutLoggerViewController::refreshMemoViewHeightAtIndex(int64_t index) {
    // The memo part expands before the rows are measured again.
    if (auto cell = cellAtSection(index)) cell->memoViewExpandWithAnimation();
    reloadRows();
    setNeedsSaveOnGoing();
}
