/*
 * Lays out one row of the superset list and keeps it in step with its model. setContentUI() builds
 * the views, and configWithModel() then subscribes them to the model's relays, so a later pick
 * repaints the mark without a reload of the list. The subscriptions live in disposeBag_, which
 * prepareForReuse() replaces before the next model is bound. The thumbnail also holds the exercise
 * id that showDetail() reads when it is tapped.
 */
#include "app/Train/Superset/VeskSupersetActionCell.h"

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskTopController.h"
#include "app/data/VeskDataManager.h"
#include "platform/reactive/Binders.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The card keeps the sheet's side margin, so that it lines up with the title.
constexpr double kCardMargin = 15;

}  // namespace

void VeskSupersetActionCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    // The cell and its content are clear, so that the sheet's colour shows in the margins around
    // the white card.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->layer().setCornerRadius(12);
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.leading().equalTo(content).offset(kCardMargin);
        make.trailing().equalTo(content).offset(-kCardMargin);
    });
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());

    selectButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The mark only displays state: with touches off, a tap on it goes to the list, which does the
    // picking.
    selectButton_->setUserInteractionEnabled(false);
    const auto grey = colorWithHexString("#979797");
    selectButton_->setImage(imageNamed("icon_plan_circle"), platform::kControlStateNormal);
    selectButton_->setImage(imageNamed("icon_plan_done_b"), platform::kControlStateSelected);
    // A row that can't be picked has its button disabled, so this is the picture that the fixed
    // rows show.
    if (auto fixed = imageNamed("icon_plan_done_a"))
        selectButton_->setImage(fixed->tinted(grey), platform::kControlStateDisabled);
    selectButton_->setAccessibilityIdentifier("supersetRow.mark");
    bgView_->addSubview(selectButton_);
    selectButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(card).offset(15);
        make.centerY().equalTo(card);
        make.width().height().equalTo(24);
    });

    iconImageView_ = VeskActionThumbImageView::create();
    iconImageView_->setFont(veskFontOf(13, 22));
    iconImageView_->setAccessibilityIdentifier("supersetRow.thumb");
    // The cell owns the thumbnail and the thumbnail keeps this handler, so a strong pointer here
    // would make a cycle and neither would be freed.
    std::weak_ptr<VeskSupersetActionCell> weak = platform::weakFrom(this);
    iconImageView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->showDetail();
        },
        platform::kControlEventTouchUpInside);
    bgView_->addSubview(iconImageView_);
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // From the card's leading edge the thumbnail starts at 15 + 24 + 15 = 54 and, being 50
        // wide, ends at 104; the text then starts at 119.
        make.leading().equalTo(selectButton_->mas_trailing()).offset(15);
        make.centerY().equalTo(card);
        make.width().height().equalTo(50);
    });

    containerView_ = std::make_shared<platform::View>();
    containerView_->setUserInteractionEnabled(false);
    bgView_->addSubview(containerView_);
    // The text is tied to the top and bottom of the card, so the row's automatic height follows
    // from it: title height + 5 + count height + 48.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(24);
        make.bottom().equalTo(card).offset(-24);
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(15);
        make.trailing().equalTo(card).offset(-55);
    });
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());

    titlelabel_ = std::make_shared<platform::Label>();
    titlelabel_->setFont(veskFontOf(12, 18));
    titlelabel_->setTextColor(platform::Color::blackColor());
    titlelabel_->setNumberOfLines(0);
    titlelabel_->setTextAlignment(alignment);
    titlelabel_->setAccessibilityIdentifier("supersetRow.title");
    containerView_->addSubview(titlelabel_);
    titlelabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(box); });

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(10, 14));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setNumberOfLines(0);
    countLabel_->setTextAlignment(alignment);
    countLabel_->setAccessibilityIdentifier("supersetRow.count");
    containerView_->addSubview(countLabel_);
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titlelabel_->mas_bottom()).offset(5);
        make.leading().trailing().bottom().equalTo(box);
    });
}

void VeskSupersetActionCell::prepareForReuse() {
    VeskBaseTableViewCell::prepareForReuse();
    // Replacing the bag ends the old subscriptions; otherwise the earlier row's model could still
    // change this cell's texts and mark.
    disposeBag_ = platform::rx::DisposeBag();
}

// Each relay sends its current value on subscription, so the card is filled straight away.
// Bindings add to the bag and don't replace earlier ones, so a cell needs prepareForReuse()
// between two models. A null model binds nothing.
void VeskSupersetActionCell::configWithModel(const std::shared_ptr<VeskSupersetActionCellModel>& model) {
    if (!model) return;
    namespace rx = platform::rx;
    rx::bindTo(model->actionId.asObservable(),
               rx::Binder<std::string>(iconImageView_, [](VeskActionThumbImageView& view,
                                                          const std::string& id) { view.setExerciseId(id); }))
        .disposed(disposeBag_);
    rx::bindTo(model->title.asObservable(), rx::textBinder(titlelabel_)).disposed(disposeBag_);
    rx::bindTo(model->count.asObservable(), rx::textBinder(countLabel_)).disposed(disposeBag_);
    rx::bindTo(model->isSelected.asObservable(), rx::selectedBinder(selectButton_)).disposed(disposeBag_);
    rx::bindTo(model->isCanBeSelected.asObservable(), rx::enabledBinder(selectButton_)).disposed(disposeBag_);
}

// The id is read from the thumbnail, which the binding keeps up to date, so the cell needs no
// pointer to its model. Nothing opens if the text isn't a number, the catalogue has no such
// exercise or there is no top screen.
void VeskSupersetActionCell::showDetail() {
    auto id = VeskActionThumbImageView::parseExerciseId(iconImageView_->exerciseId());
    if (!id) return;
    auto action = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(*id));
    auto top = currentTopViewController();
    if (!action || !top) return;
    auto detail = platform::ViewController::make<VeskActionDetailViewController>();
    detail->setAction(std::move(action));
    top->presentViewController(detail, true);
}
