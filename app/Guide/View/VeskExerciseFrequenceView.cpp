/*
 * Builds the training-frequency page and keeps its dial, pointer, explanation and slider in step.
 * Touches on the dial and moves of the slider arrive as delegate calls, and both end in
 * rotatePointerTo and showExplanation. The page's own selectIndex_ is what gets saved and
 * reported; it is read from storage in build and afterwards written when the slider reports a
 * selected index. The page must be created through make, because build hands out shared and weak
 * references to it.
 */
#include "app/Guide/View/VeskExerciseFrequenceView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Guide/View/VeskGuideEntrance.h"
#include "app/Guide/View/VeskGuideInputPage.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

namespace {
// Rounds a slider position to a stop and keeps it in 0 to 3: 1.4 gives 1, 1.5 gives 2, and an
// overshoot such as 3.6 rounds to 4 and is clamped to 3.
int64_t nearestStop(double position) {
    return std::clamp<int64_t>(static_cast<int64_t>(platform::numbers::roundHalfAwayFromZero(position)), 0,
                               VeskExerciseFrequenceView::kRangeCount - 1);
}
}  // namespace

VeskExerciseFrequenceView::VeskExerciseFrequenceView() : platform::View(platform::Rect()) {}

// Building is kept out of the constructor because sharedFrom(this) needs a shared_ptr that already
// owns the page.
std::shared_ptr<VeskExerciseFrequenceView> VeskExerciseFrequenceView::make() {
    auto page = std::make_shared<VeskExerciseFrequenceView>();
    page->build();
    return page;
}

// Each of the four stops covers 45 degrees of a half circle and the pointer aims at the middle of
// its part: stops 0, 1, 2 and 3 give -67.5, -22.5, 22.5 and 67.5 degrees, with 0 degrees being the
// untransformed image.
double VeskExerciseFrequenceView::pointerAngle(double position) {
    return (2 * position + 1) * std::numbers::pi / 8 - std::numbers::pi / 2;
}

void VeskExerciseFrequenceView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto shared = platform::sharedFrom(this);
    const double aspect = VeskScreen::aspect375();
    // The slot the pager gives the page, so the entrance and the slider's stops see their sizes.
    setFrame({0, 0, VeskScreen::width(), VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight()});
    setBackgroundColor(platform::Color::whiteColor());

    // The index is used below to read explainStrings_ without another check, so it must be in
    // range first: a stored 7 becomes 3 and -1 becomes 0.
    selectIndex_ = std::clamp<int64_t>(VeskDataManager::getUserExerciseFrequence(), 0, kRangeCount - 1);
    for (int64_t i = 0; i < kRangeCount; ++i)
        explainStrings_[i] = localizedText("guide_freq_" + std::to_string(i + 1));

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("select_number_desc"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.often.title");
    addSubview(titleLabel_);

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(scrollView_);
    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);

    // The button lives no longer than the page.
    nextButton_ = guideInputNextButton("guide.often.next", [this] { nextAction(); });
    nextButton_->setClipsToBounds(true);
    nextButton_->setEnabled(true);
    addSubview(nextButton_);

    dashboardImageView_ = std::make_shared<VeskDashboardImageView>(imageNamed("img_guide_frequency_pointer 2"));
    // The page is the delegate through two different bases, so the pointer is cast to the one each
    // control expects. The dial holds it weakly, so the page and its dial do not keep each other
    // alive.
    dashboardImageView_->setDelegate(std::static_pointer_cast<VeskDashboardImageViewDelegate>(shared));
    dashboardImageView_->setAccessibilityIdentifier("guide.often.dial");
    contentView_->addSubview(dashboardImageView_);
    pointerImageView_ = std::make_shared<platform::ImageView>(imageNamed("img_guide_frequency_pointer"));
    pointerImageView_->setAccessibilityIdentifier("guide.often.pointer");
    contentView_->addSubview(pointerImageView_);
    explainLabel_ = std::make_shared<platform::Label>();
    explainLabel_->setFont(veskFontOf(12, 18));
    explainLabel_->setTextColor(platform::Color::blackColor());
    explainLabel_->setTextAlignment(platform::TextAlignment::Center);
    explainLabel_->setNumberOfLines(0);
    explainLabel_->setText(explainStrings_[selectIndex_]);
    explainLabel_->setAccessibilityIdentifier("guide.often.explain");
    contentView_->addSubview(explainLabel_);
    sliderView_ = VeskSteperSliderView::make();
    sliderView_->setDelegate(std::static_pointer_cast<VeskSteperSliderViewDelegate>(shared));
    sliderView_->setAccessibilityIdentifier("guide.often.slider");
    contentView_->addSubview(sliderView_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(30);
        make.right().equalTo(self).offset(-30).priority(900);
    });
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37).priority(900);
        make.height().equalTo(60);
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight())).priority(900);
    });
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(60);
        make.bottom().equalTo(nextButton_->mas_top()).offset(-15);
        make.left().equalTo(self);
        make.right().equalTo(self).priority(900);
    });
    // The edges tie the content to the scrollable area, and the equal width leaves only vertical
    // scrolling. The content's height follows from the chain of constraints running from the
    // dial's top to the slider's bottom, so a view added between them must join that chain.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.width().equalTo(scrollView_.get());
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    dashboardImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.left().equalTo(content).offset(35);
        make.right().equalTo(content).offset(-35).priority(900);
        // On a page 375 wide the dial is 375 - 70 = 305 wide and 305 * 42 / 61 = 210 high.
        make.height().equalTo(dashboardImageView_->mas_width()).multipliedBy(kDashboardImageRatio);
    });
    // Kept outside the block because the entrance animation below changes this constraint's
    // offset.
    std::shared_ptr<platform::MakerConstraint> pointerCentre;
    pointerImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(dashboardImageView_->mas_height());
        make.width().equalTo(pointerImageView_->mas_height()).multipliedBy(kPointerImageRatio);
        pointerCentre = make.centerX().equalTo(dashboardImageView_.get()).handle();
        make.centerY().equalTo(dashboardImageView_->mas_centerY()).offset(50);
    });
    explainLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(dashboardImageView_->mas_bottom()).offset(10);
        make.left().equalTo(content).offset(10);
        make.right().equalTo(content).offset(-10);
    });
    // The last link of the chain: the bottom constraint here closes the content's height. With an
    // aspect of 1 the slider is inset 25 from each side of the dial.
    sliderView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(explainLabel_->mas_bottom()).offset(50);
        make.left().equalTo(dashboardImageView_->mas_left()).offset(25 * aspect);
        make.right().equalTo(dashboardImageView_->mas_right()).offset(-25 * aspect).priority(900);
        make.centerX().equalTo(content);
        make.height().equalTo(44);
        make.bottom().equalTo(content).offset(-30);
    });

    std::weak_ptr<VeskExerciseFrequenceView> weak = shared;
    // The selection is read when the block runs, not when it is queued, and a page released in the
    // meantime is skipped. The slider is placed without animation, then the move handler is called
    // directly to set the pointer and the text.
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto page = weak.lock();
        if (!page) return;
        page->sliderView_->selectIndex(page->selectIndex_, false);
        page->dashboardImageView_->setSelectIndex(page->selectIndex_);
        page->steperSliderViewDidMove(static_cast<double>(page->selectIndex_));
    });

    // Settles every frame first, so that the later layout passes move only the pointer.
    layoutIfNeeded();
    // The pointer turns by its transform, so it comes in by its centre's constraint.
    const double shift = RBInternationalHandler::isNeedRTL() ? -VeskScreen::width() : VeskScreen::width();
    pointerCentre->offset(shift);
    // Applies the shifted position at once, one screen width to the side, so the animation has a
    // starting place that is out of view.
    contentView_->layoutIfNeeded();
    // The animation block captures the content view itself rather than the page, so it stays valid
    // even if the page is released before the delay ends.
    auto holder = contentView_;
    // The delay of 0.3 s is the pointer's turn in the staggered entrance, the one for index 2 in
    // the list below.
    platform::View::animateWithDuration(0.25, 0.1 + 0.1 * 2, platform::kViewAnimationOptionCurveEaseOut,
                                        [pointerCentre, holder] {
                                            pointerCentre->offset(0);
                                            holder->layoutIfNeeded();
                                        });
    // The empty entry keeps the pointer's place in the timing: the title starts at 0.1 s, the dial
    // at 0.2, the explanation at 0.4, the slider at 0.5 and the button at 0.6. Removing it would
    // bring the last three forward by 0.1 s.
    const platform::ViewPtr entrance[] = {titleLabel_, dashboardImageView_, nullptr, explainLabel_, sliderView_, nextButton_};
    for (size_t i = 0; i < std::size(entrance); ++i)
        if (entrance[i]) enterFromTrailing(entrance[i], 0.25, 0.1 + 0.1 * static_cast<double>(i));
}

// The clamp guards the array read, so an index outside 0 to 3 shows the nearest end's text.
void VeskExerciseFrequenceView::showExplanation(int64_t index) {
    explainLabel_->setText(explainStrings_[std::clamp<int64_t>(index, 0, kRangeCount - 1)]);
}

void VeskExerciseFrequenceView::saveData() { VeskDataManager::setUserExerciseFrequence(selectIndex_); }

// The range is stored before the delegate is told to go on. Range 0 is reported as "1" and range 3
// as "4". If the delegate is gone or does not respond, the range is still stored and the event
// sent.
void VeskExerciseFrequenceView::nextAction() {
    saveData();
    VeskDataManager::addTrackerWithEventName("guide_often_next", std::to_string(selectIndex_ + 1));
    auto d = delegate_.lock();
    if (d && d->respondsToNext()) d->next();
}

// Follows the thumb without choosing anything: selectIndex_ stays as it was. At position 1.4 the
// pointer stands at -4.5 degrees while the text is that of stop 1.
void VeskExerciseFrequenceView::steperSliderViewDidMove(double position) {
    rotatePointerTo(position);
    showExplanation(nearestStop(position));
}

// Takes over the slider's selected index. The dial must be told too, because it ignores touches on
// the sector it believes chosen; setSelectIndex does not call the delegate, so this cannot loop
// back.
void VeskExerciseFrequenceView::steperSliderViewDidSelectIndex(int64_t index) {
    selectIndex_ = index;
    dashboardImageView_->setSelectIndex(index);
    steperSliderViewDidMove(static_cast<double>(index));
}

// The dial has already updated its own index. The page's selectIndex_ is not written here but in
// steperSliderViewDidSelectIndex.
void VeskExerciseFrequenceView::dashboardImageViewDidSelectIndex(int64_t index) {
    rotatePointerTo(static_cast<double>(index));
    showExplanation(index);
    sliderView_->selectIndex(index, true);
}

// Sets an absolute angle rather than adding to the present one, so repeated calls during a drag do
// not accumulate error.
void VeskExerciseFrequenceView::rotatePointerTo(double position) {
    std::weak_ptr<VeskExerciseFrequenceView> weak = platform::sharedFrom(this);
    const double angle = pointerAngle(position);
    platform::View::animateWithDuration(0.2, [weak, angle] {
        if (auto page = weak.lock()) page->pointerImageView_->setTransform(platform::AffineTransform::makeRotation(angle));
    });
}
