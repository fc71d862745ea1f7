/*
 * Builds a bar with a scrolling row of exercise thumbnails above a wide button, and passes taps on
 * to the host's callbacks. A new list goes into models_ at once and drives the button's title and
 * the height; a block on the main queue then copies it to shownModels_ and reloads. The data
 * source, the insets and taps read shownModels_, so they agree with what the row last loaded. When
 * the keyboard shows or hides, heightForView and resetLayout need the same flag, as one gives the
 * height and the other moves the button.
 */
#include "app/Exercise/View/VeskExerciseSelectedView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kCellId = "VeskExerciseSelectedCollectionCell";
// The item size, the list's height and the inset calculation all take this value, so the row stays
// one thumbnail high if it changes; kHeight in the header is a separate number and has to be
// adjusted with it.
constexpr double kThumbSide = 35;
constexpr double kThumbGap = 15;

}  // namespace

// ---- The thumbnail

VeskExerciseSelectedCollectionCell::VeskExerciseSelectedCollectionCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
    const platform::ViewPtr& content = contentView();
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->layer().setCornerRadius(10);
    imageView_->setClipsToBounds(true);
    imageView_->setAccessibilityIdentifier("selectedStrip.thumb");
    abbreviatedNameLabel_ = std::make_shared<platform::Label>();
    abbreviatedNameLabel_->setFont(veskFontOf(13, 16));
    abbreviatedNameLabel_->setTextColor(platform::Color::blackColor());
    abbreviatedNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    abbreviatedNameLabel_->setAccessibilityIdentifier("selectedStrip.initials");
    coverView_ = std::make_shared<platform::View>();
    coverView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.03));
    coverView_->layer().setCornerRadius(10);
    coverView_->setUserInteractionEnabled(false);
    for (const platform::ViewPtr& view :
         std::vector<platform::ViewPtr>{imageView_, abbreviatedNameLabel_, coverView_}) {
        content->addSubview(view);
        view->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*content); });
    }
}

// Each call sets both views afresh, because a reused cell still holds the previous exercise. The
// second lookup runs only if the first finds nothing; an exercise without detail ends up with an
// empty name.
void VeskExerciseSelectedCollectionCell::configWithActionId(int64_t actionId) {
    platform::Image::Ptr picture = VeskExerciseImage::getExerciseThumbImageWithActionId(actionId);
    if (!picture) picture = VeskDataManager::getCustomExerciseHeaderImageWithActionID(actionId);
    imageView_->setHidden(!picture);
    abbreviatedNameLabel_->setHidden(picture != nullptr);
    if (picture) {
        imageView_->setImage(picture);
        abbreviatedNameLabel_->setText("");
        return;
    }
    imageView_->setImage(nullptr);
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId));
    abbreviatedNameLabel_->setText(platform::text::uppercase(abbreviatedName(detail ? detail->name() : "")));
}

// ---- The strip

std::shared_ptr<VeskExerciseSelectedView> VeskExerciseSelectedView::create() {
    auto view = std::shared_ptr<VeskExerciseSelectedView>(new VeskExerciseSelectedView());
    // Runs once the shared_ptr exists, because setContentUI takes a shared pointer to the view,
    // which the constructor could not supply.
    view->setContentUI();
    return view;
}

void VeskExerciseSelectedView::setContentUI() {
    setBackgroundColor(platform::Color::whiteColor());
    setAccessibilityIdentifier("selectedStrip");
    auto* self = static_cast<platform::LayoutItem*>(this);

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // In a horizontal flow the lines are columns, so the line spacing is the gap between
    // neighbouring thumbnails. The list is one item high, which leaves nothing to space within a
    // column.
    layout->setMinimumLineSpacing(kThumbGap);
    layout->setMinimumInteritemSpacing(std::numeric_limits<double>::min());
    layout->setItemSize({kThumbSide, kThumbSide});
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setBounces(true);
    listView_->setAlwaysBounceHorizontal(true);
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->registerClass<VeskExerciseSelectedCollectionCell>(kCellId);
    auto me = platform::sharedFrom(this);
    listView_->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegateFlowLayout>(me));
    listView_->setAccessibilityIdentifier("selectedStrip.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(15);
        make.left().equalTo(self).offset(18);
        make.right().equalTo(self).offset(-18);
        make.height().equalTo(kThumbSide);
    });

    addButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitleColor(*addButton_, platform::Color::whiteColor());
    setTitleFont(*addButton_, veskFontOf(13, 18));
    addButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*addButton_, 10);
    addButton_->setAccessibilityIdentifier("selectedStrip.add");
    // The view owns the button and the button holds this closure, so a strong capture would keep
    // the view alive.
    std::weak_ptr<VeskExerciseSelectedView> weak = me;
    addButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto strip = weak.lock(); strip && strip->addBlock) strip->addBlock();
        },
        platform::kControlEventTouchUpInside);
    addSubview(addButton_);
    addButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.right().equalTo(self).offset(-20);
        make.height().equalTo(50);
        // Kept so that resetLayout can move the button later. With a 34-point safe area the
        // starting offset is -(15 + 34) = -49, which suits the height without a keyboard.
        buttonBottom_ = make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight()));
    });
}

void VeskExerciseSelectedView::layoutSubviews() {
    platform::View::layoutSubviews();
    VeskAppearance::addShadowWithColor(*this, platform::Color::blackColor(), 5, {0, -2.5}, 0.1);
}

// Two calls in the same turn queue two reloads, but both copy models_ as it is when they run:
// after a list of 3 and then a list of 1, both reloads show 1 thumbnail.
void VeskExerciseSelectedView::configWithModels(const std::vector<VeskExerciseListModelPtr>& models) {
    models_ = models;
    const std::string key = models_.size() < 2 ? "add_x_exercise" : "add_x_exercises";
    const std::string title = platform::formatRuntime(localizedText(key), {std::to_string(models_.size())});
    setNormalTitle(*addButton_, platform::text::uppercase(title));
    std::weak_ptr<VeskExerciseSelectedView> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto strip = weak.lock();
        if (!strip) return;
        strip->shownModels_ = strip->models_;
        strip->listView_->reloadData();
    });
}

// Checks models_ rather than shownModels_, so the new height is available straight after
// configWithModels, before the thumbnails reload. With a 34-point safe area a filled bar is 128 +
// 34 = 162 high.
double VeskExerciseSelectedView::heightForView(bool isKeyboardShow) const {
    if (models_.empty()) return 0;
    return isKeyboardShow ? kHeight : kHeight + VeskScreen::bottomSafeHeight();
}

// Must match the height in use. At 162 the button's top is at 162 - 49 - 50 = 63, and over the
// keyboard at 128 - 15 - 50 = 63, so it stays 13 points below the thumbnails, which end at 15 + 35
// = 50.
void VeskExerciseSelectedView::resetLayout(bool isKeyboardShow) {
    if (buttonBottom_) buttonBottom_->offset(-(isKeyboardShow ? 15 : 15 + VeskScreen::bottomSafeHeight()));
}

int64_t VeskExerciseSelectedView::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(shownModels_.size());
}

std::shared_ptr<platform::CollectionViewCell> VeskExerciseSelectedView::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskExerciseSelectedCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
    // A row outside the list leaves the cell as dequeued, since a cell has to be returned either
    // way. An entry without a model or action is looked up under id 0.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(shownModels_.size())) {
        const auto& model = shownModels_[static_cast<size_t>(indexPath.row)];
        cell->configWithActionId(model && model->action() ? model->action()->ID : 0);
        cell->setAccessibilityIdentifier("selectedStrip.item." + std::to_string(indexPath.row));
    }
    return cell;
}

// The helper needs the same side and gap as the layout, or the inset would not fit the row: three
// thumbnails take 3 × 35 + 2 × 15 = 135 points.
std::optional<platform::EdgeInsets> VeskExerciseSelectedView::insetForSectionAtIndex(
    platform::CollectionView& collectionView, int64_t) {
    return VeskCollectionViewFlowLayout::mirroredShortRowInset(
        collectionView.bounds().width(), static_cast<int64_t>(shownModels_.size()), kThumbSide, kThumbGap);
}

void VeskExerciseSelectedView::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                      const platform::IndexPath& indexPath) {
    // Looked up in shownModels_, so a tap between a new configuration and its reload reports the
    // thumbnail that was on screen.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(shownModels_.size())) return;
    if (selectBlock) selectBlock(shownModels_[static_cast<size_t>(indexPath.row)]);
}
