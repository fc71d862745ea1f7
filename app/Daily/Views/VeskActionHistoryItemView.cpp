/*
 * Shows one exercise of a finished workout as a column: name, time, optional memo, one line per
 * set, then the best and max marks. The constructor builds the fixed parts once; configWithModel
 * fills them for a row and remakes the constraints that depend on its content. The vertical chain
 * runs from the name down to the max mark, whose bottom is the view's bottom, so the content
 * decides the height. The container of the set lines gets its place only in configWithModel, which
 * must therefore run before the layout is complete. Opening or closing the memo is written back to
 * the model and then passed to the owner's block.
 */
#include "app/Daily/Views/VeskActionHistoryItemView.h"

#include "app/Daily/Views/VeskActionHistorySetItem.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// A button used as a plain badge: its content insets give the padding around the title, and with
// interaction off it takes no touches. Clipping rounds the corners and also makes the title vanish
// when configWithModel squeezes the badge to zero size.
std::shared_ptr<platform::Button> mark(const char* key, const platform::Color& title, const char* background,
                                       const char* id) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
    button->setTitleColor(title, platform::kControlStateNormal);
    button->titleLabel()->setFont(veskFontOf(13, 10));
    button->setBackgroundColor(colorWithHexString(background));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    rtl_setContentEdgeInsets(*button, platform::EdgeInsets(5, 8.5, 5, 8.5));
    button->setUserInteractionEnabled(false);
    button->setAccessibilityIdentifier(id);
    return button;
}

}  // namespace

VeskActionHistoryItemView::VeskActionHistoryItemView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskActionHistoryItemView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const auto alignment = RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                               : platform::TextAlignment::Left;
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(12, 16));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setTextAlignment(alignment);
    nameLabel_->setAccessibilityIdentifier("records.card.name");
    addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(self); });

    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(veskFontOf(10, 14));
    timeLabel_->setTextColor(platform::Color::blackColor());
    timeLabel_->setTextAlignment(alignment);
    addSubview(timeLabel_);
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(4.5);
        make.left().right().equalTo(self);
        make.height().equalTo(15);
    });

    memocontentBgView_ = std::make_shared<platform::View>();
    memocontentBgView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    memocontentBgView_->setHidden(true);
    addSubview(memocontentBgView_);
    // No height is set here; the memo label inside pushes the box's lower edge down.
    memocontentBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(timeLabel_->mas_bottom()).offset(15);
        make.leading().trailing().equalTo(self);
    });
    memoIconImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_notes"));
    memocontentBgView_->addSubview(memoIconImageView_);
    memoIconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().top().equalTo(memocontentBgView_.get());
        make.width().height().equalTo(18);
    });
    // The starting width is the screen's less 82, so 308 on a screen 390 wide; the constraints
    // below settle the final one.
    memoContentLab_ = std::make_shared<VeskExpandAnimationLab>(platform::Rect(0, 0, VeskScreen::width() - 82, 0));
    memoContentLab_->animaitionView()->setBackgroundColor(colorWithHexString("#F2F2F4"));
    memoContentLab_->setAccessibilityIdentifier("records.card.memo");
    memocontentBgView_->addSubview(memoContentLab_);
    // The box ends 15 below the text. At priority 500 this tie gives way to required constraints
    // instead of conflicting with them.
    memoContentLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(memoIconImageView_->mas_trailing()).offset(4);
        make.trailing().top().equalTo(memocontentBgView_.get());
        make.bottom().equalTo(memocontentBgView_.get()).offset(-15).priority(500);
    });
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#DDDDDD"));
    memocontentBgView_->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.bottom().equalTo(memocontentBgView_.get());
        make.height().equalTo(0.5);
    });
    // The label is this view's own subview and never outlives it, so the block may hold the view plainly (it
    // is made in the constructor, before any shared owner exists).
    memoContentLab_->setMemoViewHeightChangedBlock([view = this](double) {
        // Without an owner's block the new state is not stored either. Otherwise the model is
        // updated first, so an owner that configures the view again from its block gets the new
        // state.
        if (!view->expandBtnClickedBlock) return;
        const bool expanded = view->memoContentLab_->expandBtn()->isSelected();
        if (view->model_) view->model_->isExpand = expanded;
        view->expandBtnClickedBlock(expanded);
    });

    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);

    bestBtn_ = mark("best_1_rm", platform::Color::blackColor(), "#FFDA00", "records.card.best");
    maxBtn_ = mark("max_weight", platform::Color::whiteColor(), "#DD4D4D", "records.card.max");
    addSubview(bestBtn_);
    addSubview(maxBtn_);
    // Only the vertical place is set here; the horizontal one comes from the max mark's
    // constraints in configWithModel.
    bestBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().height().equalTo(maxBtn_.get());
    });
}

// Can be called again for another row: texts are replaced, set lines rebuilt, and the constraints
// of the container and the marks remade rather than added to. The model is kept because the memo's
// toggle writes to it later.
void VeskActionHistoryItemView::configWithModel(const VeskHistoryItemModel::Ptr& model) {
    model_ = model;
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Stands in for a null model, so the code below needs no null checks.
    const VeskHistoryItemModel empty;
    const VeskHistoryItemModel& row = model ? *model : empty;
    nameLabel_->setText(row.name.value_or(""));
    timeLabel_->setText(row.timeStr.value_or(""));

    const bool hasMemo = row.memoContentStr && !row.memoContentStr->empty();
    memocontentBgView_->setHidden(!hasMemo);
    if (hasMemo) {
        // The button's selected state is what the height block reads back as the expansion, so it
        // has to start out equal to the model's.
        memoContentLab_->expandBtn()->setSelected(row.isExpand);
        memoContentLab_->setIsExpand(row.isExpand);
        platform::TextAttributes attributes;
        attributes.font = veskFontOf(10, 14);
        attributes.foregroundColor = platform::Color::blackColor();
        attributes.paragraphStyle = platform::ParagraphStyle::make();
        attributes.paragraphStyle->lineSpacing = 1;
        memoContentLab_->setAttributedText(platform::AttributedString(*row.memoContentStr, attributes));
    }
    // The lines start 15 below the memo box, or below the time when there is no memo; the hidden
    // box then no longer affects anything underneath. With no sets nothing inside would give the
    // container a height, so it is fixed at 0.
    containerView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(hasMemo ? memocontentBgView_->mas_bottom() : timeLabel_->mas_bottom()).offset(15);
        make.left().right().equalTo(self);
        if (row.items.empty()) make.height().equalTo(0);
    });

    // Goes over a copy, because removing a line changes the container's own list of subviews.
    for (const auto& line : std::vector<platform::ViewPtr>(containerView_->subviews())) line->removeFromSuperview();
    std::shared_ptr<VeskActionHistorySetItem> previous;
    bool withoutEstimate = false;
    for (size_t i = 0; i < row.items.size(); ++i) {
        const auto& set = row.items[i];
        if (!set) continue;
        // A single set without this value is enough to hide both marks for the whole exercise:
        // with three sets of which the second lacks it, neither shows, whatever the row's flags
        // say.
        if (!set->rmValueStr) withoutEstimate = true;
        auto line = std::make_shared<VeskActionHistorySetItem>();
        line->configWithModel(*set);
        containerView_->addSubview(line);
        // Each line hangs below the previous one, and the last also pins the container's bottom,
        // which gives the container its height: three sets make 3 × 18 + 2 × 4 = 62.
        line->mas_makeConstraints([&](ConstraintMaker& make) {
            if (previous)
                make.top().equalTo(previous->mas_bottom()).offset(4);
            else
                make.top().equalTo(containerView_.get());
            make.left().right().equalTo(containerView_.get());
            make.height().equalTo(18);
            if (i + 1 == row.items.size()) make.bottom().equalTo(containerView_.get());
        });
        previous = line;
    }

    const bool showMax = row.isMaxWeight && !withoutEstimate;
    const bool showBest = row.isBestRM && !withoutEstimate;
    maxBtn_->setHidden(!showMax);
    bestBtn_->setHidden(!showBest);
    // An exercise flagged isSelfWeight takes the other branch even when a mark is not hidden;
    // there the marks have zero size and so stay invisible.
    if (!row.isSelfWeight && (showMax || showBest)) {
        maxBtn_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(containerView_->mas_bottom()).offset(8);
            make.trailing().bottom().equalTo(self);
            // In this branch no set lacks its estimate, so the row's flag equals showMax. The max
            // mark sits at the trailing edge with the best mark 6 before it; when only the best
            // mark shows, the max mark shrinks to width 0 without a gap, and the best mark moves
            // to the edge. The height is left to the mark's own content.
            if (row.isMaxWeight) {
                make.leading().equalTo(bestBtn_->mas_trailing()).offset(6);
            } else {
                make.leading().equalTo(bestBtn_->mas_trailing());
                make.width().equalTo(0);
            }
        });
        bestBtn_->mas_remakeConstraints([&](ConstraintMaker& make) { make.top().height().equalTo(maxBtn_.get()); });
    } else {
        // The max mark stays in the chain even at zero size, because it carries the view's bottom;
        // the view then ends right where the set lines end.
        maxBtn_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(containerView_->mas_bottom());
            make.leading().equalTo(bestBtn_->mas_trailing());
            make.trailing().bottom().equalTo(self);
            make.width().height().equalTo(0);
        });
        bestBtn_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().height().equalTo(maxBtn_.get());
            make.width().equalTo(0);
        });
    }
}
