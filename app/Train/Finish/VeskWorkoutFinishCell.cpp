/*
 * Builds the card of one finished exercise and fills it from a history row. setContentUI creates
 * the fixed views and wires the taps; configWithItem must come after it, since it writes to those
 * views unchecked. Each set passes through setTextsOf, and its texts go to a new set line. The
 * stacked lines push the card's bottom edge down, so the height follows the content. Taps on the
 * name and on the memo's fold button leave the card through two optional blocks.
 */
#include "app/Train/Finish/VeskWorkoutFinishCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// ---- Texts

VeskWorkoutFinishCell::SetTexts VeskWorkoutFinishCell::setTextsOf(const VeskHistoryItemModel& set, bool rightToLeft) {
    // The type picks both halves: 0 is weight × reps, 1 weight × time, 2 body weight × reps, 3
    // body weight × time. A weight of 60 with 10 reps gives "60 × 10", or "10 × 60" right to left.
    // A type above 3 leaves sku empty but can still carry an effort text.
    SetTexts texts;
    if (set.type <= 3) {
        const bool weighted = set.type <= 1;
        const std::string x = weighted ? set.weightStr.value_or("") : localizedText("bodyweight");
        const std::string y = (set.type == 0 || set.type == 2) ? set.repsStr.value_or("") : set.timeStr.value_or("");
        texts.sku = rightToLeft ? platform::format("%@ × %@", {y, x}) : platform::format("%@ × %@", {x, y});
        // Bodyweight sets get no 1RM text, even if the row holds a value.
        if (weighted) texts.rm = set.rmValueStr;
    }
    // A missing effort and an effort of 0 are treated alike: neither gets a text.
    const double effort = set.rpeValue ? platform::numbers::doubleValue(*set.rpeValue) : 0;
    if (effort != 0) texts.rpe = platform::format("%@ %@", {std::string("RPE"), getFloatNumStringWithFloat(effort)});
    return texts;
}

// ---- Views

void VeskWorkoutFinishCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    const auto& content = contentView();
    content->setBackgroundColor(platform::Color::clearColor());

    // The strip goes into the cell itself at position 0, behind the content view, whose clear
    // background lets it show through.
    topFgView_ = std::make_shared<platform::View>();
    topFgView_->setBackgroundColor(platform::Color::whiteColor());
    insertSubviewAt(topFgView_, 0);
    topFgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*this);
        make.height().equalTo(20);
    });

    bgView_ = std::make_shared<platform::ImageView>();
    bgView_->setUserInteractionEnabled(true);
    bgView_->setAccessibilityIdentifier("finish.card");
    content->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*content); });

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(12, 20));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setAccessibilityIdentifier("finish.card.name");
    bgView_->addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_).offset(20);
        make.leading().equalTo(*bgView_).offset(18);
        make.trailing().equalTo(*bgView_).offset(-18);
        make.height().equalTo(nameLabel_->font()->lineHeight());
    });

    // A control laid exactly over the name catches its taps. The handler finds the cell from the
    // sender instead of capturing it, so the control, which the cell owns, holds no reference
    // back.
    nameBgControl_ = std::make_shared<platform::Control>();
    nameBgControl_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto cell = sender.nearestAncestor<VeskWorkoutFinishCell>()) cell->nameClicked();
        },
        platform::kControlEventTouchUpInside);
    bgView_->addSubview(nameBgControl_);
    nameBgControl_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*nameLabel_); });

    setsView_ = std::make_shared<platform::View>();
    bgView_->addSubview(setsView_);

    supersetLineView_ = std::make_shared<platform::ImageView>();
    supersetLineView_->setHidden(true);
    bgView_->addSubview(supersetLineView_);
    supersetLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().bottom().equalTo(*bgView_);
        make.width().equalTo(8);
    });

    memocontentBgView_ = std::make_shared<platform::View>();
    memocontentBgView_->setBackgroundColor(platform::Color::whiteColor());
    memocontentBgView_->setClipsToBounds(true);
    memocontentBgView_->setHidden(true);
    content->addSubview(memocontentBgView_);
    memocontentBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(15);
        make.leading().equalTo(*bgView_).offset(18);
        make.trailing().equalTo(*bgView_).offset(-18);
    });
    memoIconImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_notes"));
    memocontentBgView_->addSubview(memoIconImageView_);
    memoIconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().top().equalTo(*memocontentBgView_);
        make.width().height().equalTo(18);
    });
    memoContentLab_ = std::make_shared<VeskExpandAnimationLab>(platform::Rect(0, 0, VeskScreen::width() - 50, 0));
    memoContentLab_->setAccessibilityIdentifier("finish.card.memo");
    memocontentBgView_->addSubview(memoContentLab_);
    memoContentLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(memoIconImageView_->mas_trailing()).offset(2);
        make.trailing().top().equalTo(*memocontentBgView_);
        // Less than required, so a firmer height constraint on the container can win without a
        // conflict.
        make.bottom().equalTo(*memocontentBgView_).priority(500);
    });
    // The cell owns the memo label and the label keeps this block, so a strong pointer would form
    // a cycle. The cell must already be held by a shared_ptr here, or the block finds no cell and
    // does nothing.
    std::weak_ptr<VeskWorkoutFinishCell> weak = std::static_pointer_cast<VeskWorkoutFinishCell>(platform::weakFrom(this).lock());
    memoContentLab_->setMemoViewHeightChangedBlock([weak](double) {
        auto self = weak.lock();
        // Without a listener this returns before the row's isExpand is touched. With one, the row
        // is updated first, so a reload started by the listener already sees the new state.
        if (!self || !self->expandBtnClickedBlock_) return;
        const bool expanded = self->memoContentLab_->expandBtn()->isSelected();
        if (self->model_) self->model_->isExpand = expanded;
        self->expandBtnClickedBlock_(expanded);
    });
}

void VeskWorkoutFinishCell::configWithItem(const VeskHistoryItemModel::Ptr& model) {
    // The row is shared, not copied, so a fold state written later lands in the caller's object. A
    // null row only clears model_; the views keep what they last showed.
    model_ = model;
    if (!model) return;
    const bool rtl = RBInternationalHandler::isNeedRTL();
    nameLabel_->setText(model->name.value_or(""));
    nameLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);

    images_.apply(*bgView_, *supersetLineView_, model->inSuperset, model->isSupersetHead, model->isSupersetFoot);

    const bool hasMemo = model->memoContentStr && !model->memoContentStr->empty();
    memocontentBgView_->setHidden(!hasMemo);
    if (hasMemo) {
        memoContentLab_->setIsExpand(model->isExpand);
        platform::TextAttributes attributes;
        attributes.font = veskFontOf(10, 14);
        attributes.foregroundColor = platform::Color::blackColor();
        attributes.paragraphStyle = platform::ParagraphStyle::make();
        attributes.paragraphStyle->lineSpacing = 1;
        memoContentLab_->setAttributedText(platform::AttributedString(*model->memoContentStr, attributes));
    }
    std::vector<VeskHistoryItemModel::Ptr> sets;
    for (const auto& set : model->items)
        if (set) sets.push_back(set);
    // Remade on each call because a reused card may switch its top anchor between memo and name.
    // With no sets there is no line to give the view a height, so it is fixed at 0.
    setsView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(*nameLabel_);
        make.bottom().equalTo(*bgView_).offset(-20);
        if (hasMemo)
            make.top().equalTo(memocontentBgView_->mas_bottom()).offset(16);
        else
            make.top().equalTo(nameLabel_->mas_bottom()).offset(16);
        if (sets.empty()) make.height().equalTo(0);
    });

    // Walks a copy, since removing a line changes the list of subviews.
    for (const auto& line : std::vector<platform::ViewPtr>(setsView_->subviews())) line->removeFromSuperview();
    std::shared_ptr<VeskWorkoutFinishSetItemView> previous;
    for (size_t i = 0; i < sets.size(); ++i) {
        const SetTexts texts = setTextsOf(*sets[i], rtl);
        auto line = std::make_shared<VeskWorkoutFinishSetItemView>();
        line->configWithIndex(static_cast<int64_t>(i) + 1, texts.sku, texts.rm, texts.rpe, sets[i]->isBestRM);
        setsView_->addSubview(line);
        line->mas_makeConstraints([&](ConstraintMaker& make) {
            if (previous)
                make.top().equalTo(previous->mas_bottom()).offset(6);
            else
                make.top().equalTo(*setsView_);
            make.leading().trailing().equalTo(*setsView_);
            if (i + 1 == sets.size()) make.bottom().equalTo(*setsView_);
        });
        previous = line;
    }
}

void VeskWorkoutFinishCell::setIsBoldRMText(bool bold) {
    isBoldRMText_ = bold;
    for (const auto& view : setsView_->subviews())
        if (auto line = std::dynamic_pointer_cast<VeskWorkoutFinishSetItemView>(view)) line->changeRMLabelFont(bold);
}

void VeskWorkoutFinishCell::setIndex(int64_t index) {
    index_ = index;
    topFgView_->setHidden(index > 0);
}

void VeskWorkoutFinishCell::nameClicked() {
    if (nameClickedBlock_) nameClickedBlock_();
}
