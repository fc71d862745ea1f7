// The logger screen: the working copy, the running record and the place left (dealData), and the first-use
// tutorial.
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Train/Logger/VeskWorkoutLoggerGuideController.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFinishMarker.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// A missing key reads as 0, which dealData treats as "not set" for the start and end times.
int64_t integerIn(const platform::Dict& dict, const char* key) {
    const platform::Value* value = dict.find(key);
    return value ? value->integerValue() : 0;
}

// The template's exercise, made ready for logging.
void prepare(VeskActionModel& exercise, int64_t workoutId) {
    exercise.workoutId = workoutId;
    exercise.originalIndex = exercise.orderIndex;
    exercise.replacedActionId = 0;
    exercise.replaceOriginalIndex = 0;
    exercise.isOpening = false;
    exercise.isFocus = false;
    for (const auto& set : exercise.roundList) {
        if (!set) continue;
        set->workoutId = workoutId;
        set->actionId = exercise.actionId;
    }
}

}  // namespace

// Builds the state of the screen: plan and working copy, then the place left, then the record and
// times, then the title and buttons. It runs on load, after the tutorial and on restart, so it
// first resets what an earlier run left behind. The views must already exist, because it writes to
// the navigation view and queues a reload of the list.
void VeskWorkoutLoggerViewController::dealData() {
    // A finish cut short whose record is stored leaves nothing to continue.
    if (VeskFinishMarker::settle()) isContinue_ = false;
    currentAction_.reset();
    currentSetIndex_ = 0;
    cacheDic_.clear();
    seconds_ = 0;

    if (isContinue_ && lesson_) {
        // When continuing, lesson_ arrives holding the unfinished workout. It is copied before
        // lesson_ is replaced by the stored plan with the same workoutId.
        lessonCopy_ = lesson_->copy();
        auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
            platform::Dict{{"workoutId", lessonCopy_->workoutId}});
        // The plan may no longer be stored. lesson_ is then null and the title and templateId
        // further down come from the working copy.
        lesson_ = row ? std::make_shared<VeskWorkoutModel>(std::move(*row)) : nullptr;
        if (lesson_) {
            for (const auto& e : lesson_->exercises()) {
                if (!e) continue;
                prepare(*e, lesson_->workoutId);
                for (const auto& set : e->roundList)
                    if (set) set->rpe.reset();
            }
        }
    } else {
        if (!lesson_) lesson_ = std::make_shared<VeskWorkoutModel>();
        for (const auto& e : lesson_->exercises())
            if (e) prepare(*e, lesson_->workoutId);
        // Copied after prepare, so the working copy carries the workout ids and original positions
        // set there.
        lessonCopy_ = lesson_->copy();
    }
    // The drag data is built from the working copy on demand, so data made from the previous copy
    // has to go.
    dataSource_.reset();

    auto away = platform::UserDefaults::standardUserDefaults().dictionaryForKey(VeskDataManager::kUserWorkoutAwayInfo);
    platform::Dict info = away.value_or(platform::Dict{});
    startTimeControlType_ = integerIn(info, "startTimeControlType");
    endTimeControlType_ = integerIn(info, "endTimeControlType");
    const auto& exercises = lessonCopy_->exercises();
    std::shared_ptr<VeskActionModel> resumed;
    int64_t resumedSet = 0;
    if (away) {
        int64_t cell = integerIn(info, "cell");
        // The stored place counts only if it still names an exercise with an open set. With three
        // exercises a cell of 3 is out of range, and the first exercise is opened instead.
        if (cell >= 0 && cell < int64_t(exercises.size()) && exercises[size_t(cell)] &&
            !exercises[size_t(cell)]->isAllSetFinished()) {
            resumed = exercises[size_t(cell)];
            resumedSet = integerIn(info, "setIndex");
        }
    }
    if (!exercises.empty()) {
        currentAction_ = resumed ? resumed : exercises.front();
        currentSetIndex_ = resumed ? resumedSet : 0;
        currentAction_->isOpening = true;
        currentAction_->isFocus = true;
    }

    auto stored = VeskDataManager::getWorkoutRecordOnGoing();
    // A stored record belongs here only if it was started from the same workout. Otherwise a new
    // one is begun with the plan's title and id.
    if (stored && stored->templateId == lessonCopy_->workoutId) {
        historyModel_ = *stored;
    } else {
        historyModel_ = VeskWorkoutRecordModel();
        const auto& plan = lesson_ ? *lesson_ : *lessonCopy_;
        historyModel_->title = plan.showTitle();
        historyModel_->templateId = plan.workoutId;
    }
    int64_t now = VeskDate::nowTimeinterval();
    if (historyModel_->startTime == 0) historyModel_->startTime = now;
    startTime_ = historyModel_->startTime;
    // Times stored with the place override the record's start time; 0 means none was stored.
    if (int64_t s = integerIn(info, "startTime"); s != 0) startTime_ = s;
    if (int64_t e = integerIn(info, "endTime"); e != 0) endTime_ = e;
    if (historyModel_->timeStamp > 0) {
        seconds_ = double(historyModel_->duration / 1000);
        // Adds the time since the last save to the time already spent away. With 50 away so far, a
        // save at 700 and a return at 1000, the result is 350.
        historyModel_->awayTime = now + historyModel_->awayTime - historyModel_->timeStamp;
    }

    navigationView_->configWithTitle(lessonCopy_->showTitle());
    navigationView_->changeTitleShowWithTimeStr(VeskDate::hourStringWithSecond(int64_t(seconds_)));
    checkFinishButtonShowStatus();
    checkAllButtonShowStatus();
    // Set once the models are complete, because it opens the gate in isKeepingWorkout. Clearing
    // discarded_ lets a rebuilt workout be saved again.
    dealt_ = true;
    discarded_ = false;

    bool focused = !exercises.empty();
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    // The reload waits for the next main queue turn. The block holds the screen weakly, so a
    // screen closed in the meantime is simply skipped.
    platform::DispatchQueue::main().async([weak, focused] {
        auto self = weak.lock();
        if (!self) return;
        auto& list = *self->listView_;
        list.reloadData();
        if (!focused) return;
        // The reloaded rows must be laid out before their positions and the content height are
        // read.
        list.layoutIfNeeded();
        auto location = self->currentSelectIndexPath();
        platform::Rect row = list.rectForRowAtIndexPath({location.section, 0});
        platform::Rect bounds = list.bounds();
        if (!bounds.contains(row)) {
            // Brings the row to the top without scrolling past the end. With content of 1200 and a
            // height of 500 the limit is 700, so a row at 900 gives 700 and a row at 300 gives
            // 300. Content shorter than the list gives 0.
            double top = std::min(row.minY(), std::max(0.0, list.contentSize().height - bounds.height()));
            list.setContentOffset(platform::Point{0, top}, true);
        }
        platform::DispatchQueue::main().after(0.3, [weak] {
            // The place is asked for again, since the focus may have moved during the delay.
            if (auto s = weak.lock()) s->changeFocusToLoaction(s->currentSelectIndexPath());
        });
    });
}

// Takes a picture of the screen as the guide's background, slides the list out below the bottom
// edge and then presents the guide. skip brings the list back.
void VeskWorkoutLoggerViewController::showGuide() {
    auto guide = platform::ViewController::make<VeskWorkoutLoggerGuideController>();
    // Taken before the animation, while the list is still in place.
    guide->setBgImage(VeskImage::imageFromView(*view()));
    guide->setDelegate(std::static_pointer_cast<VeskTrainGuideViewControllerDelegate>(
        std::shared_ptr<VeskWorkoutLoggerViewController>(platform::sharedFrom(this))));
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    platform::View::animateWithDuration(
        0.2,
        [this, rootItem] {
            listView_->mas_remakeConstraints([&](ConstraintMaker& make) {
                // Tying the list's top to the bottom of the root moves it out of sight. It needs a
                // height of its own here, as its bottom is no longer tied to the bar.
                make.top().equalTo(rootItem->mas_bottom());
                make.leading().trailing().equalTo(rootItem);
                make.height().equalTo(500).priority(900);
            });
            view()->layoutIfNeeded();
        },
        [weak, guide](bool) {
            auto self = weak.lock();
            if (!self) return;
            // The guide is held weakly in its own presentation callback, so that callback does not
            // keep it alive.
            std::weak_ptr<VeskWorkoutLoggerGuideController> weakGuide = guide;
            self->presentViewController(guide, true, [weak, weakGuide] {
                if (auto g = weakGuide.lock()) g->startGuide();
                // viewDidLoad switches touches off while the guide has not been shown; this
                // switches them on again.
                if (auto s = weak.lock()) s->view()->setUserInteractionEnabled(true);
            });
        });
}

// Ends the tutorial: the list slides back to its normal constraints, and only then is the state
// rebuilt and the timer started, which viewDidAppear had left out for the guide.
void VeskWorkoutLoggerViewController::skip() {
    std::weak_ptr<VeskWorkoutLoggerViewController> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(
        0.2,
        [this] {
            layoutListNormally();
            view()->layoutIfNeeded();
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->dealData();
            self->startTimer();
        });
}
