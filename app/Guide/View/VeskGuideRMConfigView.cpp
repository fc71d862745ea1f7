/*
 * Lays out the benchmark-lift page and turns what its rows report into a live one-repetition
 * estimate and, on request, stored user data. Construction goes through make, which builds the
 * views, and configWithType then fits texts, constraints and the starting selection to the mode.
 * Rows call back through their delegate interfaces, and those callbacks change only page fields
 * and what is shown. Stored values change in two places, saveData and the beginner branch of
 * subNextAction. The page's own delegate is held weakly and locked for each call, so every report
 * to it is skipped once it is gone.
 */
#include "app/Guide/View/VeskGuideRMConfigView.h"

#include <algorithm>

#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Guide/View/VeskGuideEntrance.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
constexpr double kRowHeight = 60;
// Posted by saveData after its values are stored, so an observer that reads them in response gets
// the new ones.
constexpr const char* kHealthUnitUpdateNotification = "kHealthUnitUpdateNotification";

// What the beginner link stores for a gender: bench press, this many pounds, 5 repetitions.
double beginnerPounds(int64_t gender) {
    switch (gender) {
        case 1: return 88;
        case 2: return 33;
        default: return 0;
    }
}
}  // namespace

VeskGuideRMConfigView::VeskGuideRMConfigView() : platform::View(platform::Rect()) {}

// Building is kept out of the constructor because build takes weak and shared pointers to the
// page, and those need a shared_ptr that already owns it.
std::shared_ptr<VeskGuideRMConfigView> VeskGuideRMConfigView::make() {
    auto page = std::make_shared<VeskGuideRMConfigView>();
    page->build();
    return page;
}

// Creates each view once, adds it, and sets the constraints that are the same in every mode. The
// mode-dependent ones are left to layoutForMode, called at the end while type_ is still 0.
void VeskGuideRMConfigView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // The page owns its buttons and the buttons own their handlers, so the handlers capture this
    // weak pointer. A strong capture would form a cycle and the page would never be freed.
    auto weak = platform::weakFrom(this);
    auto shared = platform::sharedFrom(this);
    // Starting from the stored unit means saveData writes the same unit back when the user never
    // touches the unit control.
    weightUnit_ = VeskDataManager::getUserWeightUnit();
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("guide_fitness_level_title"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.rm.title");
    addSubview(titleLabel_);

    bgScrollView_ = std::make_shared<platform::ScrollView>();
    bgScrollView_->setShowsVerticalScrollIndicator(false);
    bgScrollView_->setAccessibilityIdentifier("guide.rm.scroll");
    addSubview(bgScrollView_);
    contentView_ = std::make_shared<platform::View>();
    bgScrollView_->addSubview(contentView_);

    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setBackgroundColor(platform::Color::cyanColor());
    iconImageView_->setAccessibilityIdentifier("guide.rm.picture");
    contentView_->addSubview(iconImageView_);

    benchmarkView_ = VeskGuideRMConfigBenchmarkView::make();
    // The page inherits four row delegate interfaces, so each row is given a pointer cast to its
    // own one. The shared pointer itself lasts only until build returns.
    benchmarkView_->setDelegate(std::static_pointer_cast<VeskGuideRMConfigBenchmarkViewDelegate>(shared));
    liftView_ = VeskGuideRMConfigLiftView::make();
    liftView_->setDelegate(std::static_pointer_cast<VeskGuideRMConfigLiftViewDelegate>(shared));
    repsView_ = VeskGuideRMConfigRepsView::make();
    repsView_->setDelegate(std::static_pointer_cast<VeskGuideRMConfigRepsViewDelegate>(shared));
    resultView_ = VeskGuideRMConfigResultView::make();
    resultView_->setDelegate(std::static_pointer_cast<VeskGuideRMConfigResultViewDelegate>(shared));
    for (const platform::ViewPtr& row : {platform::ViewPtr(benchmarkView_), platform::ViewPtr(liftView_),
                                         platform::ViewPtr(repsView_), platform::ViewPtr(resultView_)})
        contentView_->addSubview(row);

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setHighlightTitleColor(*nextButton_, platform::Color::white(1, 0.3));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->layer().setCornerRadius(12);
    nextButton_->setClipsToBounds(true);
    nextButton_->setTimeInterval(2);
    nextButton_->setAccessibilityIdentifier("guide.rm.next");
    // The mode is read when the tap arrives, not when the handler is added, so a handler installed
    // here still follows a later configWithType.
    nextButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            auto page = weak.lock();
            if (!page) return;
            if (page->type_ == 1) page->updateAction();
            else page->nextAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(nextButton_);

    subNextButton_ = std::make_shared<VeskImageTitleButton>();
    subNextButton_->setNormalTitleColor(platform::Color::blackColor());
    subNextButton_->setSelectedTitleColor(platform::Color::blackColor());
    subNextButton_->setTitleFont(veskFontOf(10, 15));
    subNextButton_->setAdjustsFontSizeToFitWidth(true);
    subNextButton_->setClipsToBounds(true);
    subNextButton_->setAccessibilityIdentifier("guide.rm.sub");
    subNextButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->subNextAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(subNextButton_);

    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        // Priority 900 is just below required, so this edge gives way, rather than conflicting,
        // when the page briefly has no usable width.
        make.right().equalTo(self).offset(-37).priority(900);
        make.height().equalTo(60);
    });
    // Tying the edges to the scroll view makes the content define the scrollable area, while the
    // equal width rules out sideways scrolling.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(bgScrollView_.get());
        make.width().equalTo(bgScrollView_.get());
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // Width is derived from height to keep the picture's 227 to 211 proportions. With a screen
    // factor of 1 it is 211 high and 227 wide, with a factor of 2 it is 422 by 454.
    const double pictureHeight = 211 * VeskScreen::aspect375();
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.centerX().equalTo(content);
        make.height().equalTo(pictureHeight);
        make.width().equalTo(pictureHeight * 227 / 211);
    });
    // Each row hangs from the bottom of the view before it. Only the first keeps a gap, 30 below
    // the picture, after which the gap drops to 0 and the rows touch.
    platform::View* above = iconImageView_.get();
    double gap = 30;
    for (const platform::ViewPtr& row : {platform::ViewPtr(benchmarkView_), platform::ViewPtr(liftView_),
                                         platform::ViewPtr(repsView_), platform::ViewPtr(resultView_)}) {
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(above->mas_bottom()).offset(gap);
            make.left().right().equalTo(content);
            make.height().equalTo(kRowHeight);
        });
        above = row.get();
        gap = 0;
    }
    // Closes the vertical chain from the content's top to its bottom, which gives the scroll view
    // its content height. With a screen factor of 1 that is 211 + 30 + 4 × 60 + 40 = 521.
    resultView_->mas_makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(content).offset(-40); });
    layoutForMode();
}

// Runs once from build and again from configWithType, so it uses remake, which drops the
// constraints of the earlier pass instead of adding conflicting ones. From the bottom up, the
// secondary button is pinned to the page, the main button sits on it, and the scroll view takes
// what is left under the title.
void VeskGuideRMConfigView::layoutForMode() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Any mode other than 1 and 2 is laid out as the questionnaire, the same split configWithType
    // uses for its texts.
    const bool questionnaire = type_ != 1 && type_ != 2;
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (questionnaire) {
            make.top().equalTo(self).offset(12);
            make.left().equalTo(self).offset(45);
            make.right().equalTo(self).offset(-45).priority(900);
        } else {
            make.top().equalTo(self).offset(10);
            make.left().equalTo(self).offset(45);
            make.right().equalTo(self).offset(-45);
            // The title stays in the layout at zero height because the scroll view's top hangs
            // from its bottom. The scroll view then starts 10 below the page's top.
            make.height().equalTo(0);
        }
    });
    bgScrollView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(questionnaire ? 45 : 0);
        make.left().right().equalTo(self);
        make.bottom().equalTo(nextButton_->mas_top()).offset(-20);
    });
    // In mode 2 the hidden secondary button shrinks to nothing but still links the main button to
    // the page's bottom. The main button then ends 20 plus the bottom safe area above the edge.
    const double subHeight = type_ == 2 ? 0 : veskFontOf(10, 15)->lineHeight();
    subNextButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (type_ == 2) make.top().equalTo(nextButton_->mas_bottom());
        else if (questionnaire) make.top().equalTo(nextButton_->mas_bottom()).offset(10).priority(900);
        else make.top().equalTo(nextButton_->mas_bottom()).offset(10);
        make.height().equalTo(subHeight);
        make.centerX().equalTo(self);
        make.width().lessThanOrEqualTo(nextButton_.get());
        make.bottom().equalTo(self).offset(-(20 + VeskScreen::bottomSafeHeight()));
    });
}

// Sets the mode first because layoutForMode and the tap handlers read it. Texts and images come
// next, then constraints, then the stored selection, and the slide-in last so that it starts from
// the finished layout.
void VeskGuideRMConfigView::configWithType(uint64_t type) {
    type_ = type;
    if (type == 2) {
        nextButton_->setTitle(platform::text::uppercase(localizedText("km_next")), platform::kControlStateNormal);
        subNextButton_->setHidden(true);
    } else if (type == 1) {
        subNextButton_->setNormalImage(imageNamed("icon_plan_circle"));
        auto done = imageNamed("icon_plan_done_a");
        // The image lookup may yield nothing, so the tint is applied only to an image that exists.
        subNextButton_->setSelectedImage(done ? done->tinted(colorWithHexString("#354AD8")) : nullptr);
        const std::string title = localizedText("update_all_workouts_for_me");
        subNextButton_->setNormalTitle(title);
        // Both states carry the same title, so ticking the button changes only its icon.
        subNextButton_->setSelectedTitle(title);
        subNextButton_->configWithImageDirection(1, {16, 16}, 5);
        subNextButton_->setIsSelected(false);
        nextButton_->setTitle(platform::text::uppercase(localizedText("update")), platform::kControlStateNormal);
    } else {
        auto arrow = imageNamed("icon_general_arrowr_a");
        if (arrow) arrow = arrow->rotatedByOrientationCode(3);
        // Mirroring comes after the rotation, so in right-to-left languages the already turned
        // arrow is the one that flips.
        if (arrow && RBInternationalHandler::isNeedRTL()) arrow = arrow->imageFlippedForRightToLeftLayoutDirection();
        subNextButton_->setNormalImage(arrow);
        subNextButton_->setNormalTitle(localizedText("i_m_a_beginner_and_i_don_t_know"));
        subNextButton_->configWithImageDirection(3, {16, 16}, 0);
        nextButton_->setTitle(localizedText("km_next"), platform::kControlStateNormal);
    }
    layoutForMode();
    // The settings modes have no title, so the inset supplies the space above the picture. In mode
    // 1 it is 45 and the offset below becomes -45, which is the scroll view's resting position at
    // the top.
    const double inset = type == 1 ? 45.0 : type == 2 ? 35.0 : 0.0;
    bgScrollView_->setContentInset({inset, 0, 0, 0});
    // The room above the picture shows from the start, not after the first touch.
    bgScrollView_->setContentOffset({0, -inset});
    titleLabel_->setHidden(type == 1 || type == 2);

    // The picture and the result row are set from the stored lift here, and the estimate is
    // computed from what the weight and repetition rows currently hold.
    selectedType_ = VeskDataManager::getUserSelectBenchmark();
    changeImageViewShowWithType(selectedType_);
    caculateValueChangedShow();
    resultView_->changeShowTypeWithType(selectedType_);
    if (type != 1 && type != 2) startAnimate();
}

void VeskGuideRMConfigView::changeImageViewShowWithType(int64_t type) {
    iconImageView_->setImage(imageNamed(VeskGuideBenchmarkModel::initWithType(type).imageName));
}

// Feeds the rows' current values, not the stored ones, into the estimate, so it follows edits
// before anything is saved. The result comes out in the weight row's unit, since no conversion
// takes place here.
void VeskGuideRMConfigView::caculateValueChangedShow() {
    resultView_->changeShowValue(VeskDataManager::getRMWithLiftWeight(liftView_->currentValue(), repsView_->currentValue()));
}

// Steps through types_ and wraps round: 0, 1, 2, then 0 again. A selection that is not in the
// list, such as an unexpected stored value, also falls back to the first entry.
void VeskGuideRMConfigView::changeBenchmark() {
    const auto it = std::find(types_.begin(), types_.end(), selectedType_);
    selectedType_ = (it == types_.end() || it + 1 == types_.end()) ? types_.front() : *(it + 1);
    benchmarkView_->changeMarkNameWithType(selectedType_);
    changeImageViewShowWithType(selectedType_);
    resultView_->changeShowTypeWithType(selectedType_);
}

// The number and its unit label are refreshed together, otherwise the result row could show a
// kilogram figure marked as pounds. The unit is kept in weightUnit_ until saveData stores it.
void VeskGuideRMConfigView::changeLiftValueWithUnit(int64_t unit) {
    weightUnit_ = unit;
    caculateValueChangedShow();
    resultView_->changeUnitValue(VeskDataManager::getWeightUnitStrWith(unit));
}

void VeskGuideRMConfigView::changeRepsValue() { caculateValueChangedShow(); }

void VeskGuideRMConfigView::explain() {
    if (auto d = delegate_.lock()) d->explainRM();
}

void VeskGuideRMConfigView::saveData() {
    VeskDataManager::setUserSelectBenchmark(selectedType_);
    const double weight = liftView_->currentValue();
    // Unit 1 is kilograms, so 100 becomes 220.462262185 before storing, while a weight in pounds
    // passes through unchanged. Code that reads the stored weight has to convert it back, as the
    // result page does.
    VeskDataManager::setUserLiftWeigth(weightUnit_ == 1 ? weight * VeskDefaultWeight::kPoundsPerKilogram : weight);
    VeskDataManager::setUserLiftReps(static_cast<int64_t>(repsView_->currentValue()));
    VeskDataManager::setUserWeightUnit(weightUnit_);
    // Comes after all four setters so that observers never see a half-written set.
    if (type_ == 0) platform::NotificationCenter::defaultCenter().post(kHealthUnitUpdateNotification);
}

// In mode 0 the values are stored before the delegate is told, so whatever it opens next can
// already read them.
void VeskGuideRMConfigView::nextAction() {
    if (type_ == 0) {
        VeskDataManager::addTrackerWithEventName("guide_1rm_next", std::nullopt);
        saveData();
    }
    if (auto d = delegate_.lock()) d->next();
}

void VeskGuideRMConfigView::updateAction() {
    // The delegate is checked before saving, so with nobody to carry out the update the stored
    // values stay as they were. The locked pointer also keeps the delegate alive through the call.
    auto d = delegate_.lock();
    if (!d || !d->respondsToUpdateWithIsAll()) return;
    saveData();
    d->updateWithIsAll(subNextButton_->isSelected());
}

// In mode 1 this is a tick box whose state updateAction later passes on. In the questionnaire it
// is a shortcut that leaves the page.
void VeskGuideRMConfigView::subNextAction() {
    if (type_ == 1) {
        // Tested before the toggle, so the event is sent when the tick goes on and not when it is
        // cleared.
        if (!subNextButton_->isSelected()) VeskDataManager::addTrackerWithEventName("profile_rm_updateall", std::nullopt);
        subNextButton_->setIsSelected(!subNextButton_->isSelected());
        return;
    }
    if (type_ == 2) return;
    VeskDataManager::addTrackerWithEventName("guide_benginner_click", std::nullopt);
    const int64_t gender = VeskDataManager::getUserGender();
    // These values go straight to storage without saveData, so whatever the rows show is ignored
    // and the stored weight unit is left alone. The weight is already in pounds and needs no
    // conversion.
    VeskDataManager::setUserSelectBenchmark(0);
    VeskDataManager::setUserLiftWeigth(beginnerPounds(gender));
    VeskDataManager::setUserLiftReps(5);
    if (auto d = delegate_.lock()) d->next();
}

void VeskGuideRMConfigView::startAnimate() {
    // Settles the frames first, so the parts slide towards their final positions. The animation
    // waits for the main queue's next turn, and the weak pointer lets it lapse if the page is gone
    // by then.
    layoutIfNeeded();
    auto weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto page = weak.lock();
        if (!page) return;
        const platform::ViewPtr parts[] = {page->titleLabel_,   page->iconImageView_, page->benchmarkView_,
                                           page->liftView_,     page->repsView_,      page->resultView_,
                                           page->nextButton_,   page->subNextButton_};
        // The last argument grows by 0.1 for each part in the array's order, from 0.1 for the
        // title to 0.8 for the secondary button, so the parts follow one another down the page.
        for (size_t i = 0; i < std::size(parts); ++i) enterFromTrailing(parts[i], 0.25, 0.1 + 0.1 * static_cast<double>(i));
    });
}
