/*
 * Lets the user pick body areas from a row of pills and keeps the choice in three places. parts_
 * has a flag for every area, selectParts_ has copies of the chosen ones in the order picked, and
 * each button has its own selected state. parts_ and btns_ run in parallel, with a button's tag
 * giving its index in both. btnAction changes all three for one pill and reports the result;
 * configWithSelectModels changes the first two and then redraws every button from parts_.
 */
#include "app/Exercise/View/VeskExerciseAreasView.h"

#include <algorithm>

#include "app/Exercise/View/VeskSidewaysRow.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Makes a plain colour into an image, so that each button state can have its own background and
// setSelected alone swaps them.
platform::Image::Ptr fill(const platform::Color& color) {
    return VeskImage::vesk_imageWithColor(color, platform::Size(1, 1), 0, 0);
}

}  // namespace

// The position in this list, not the part number, sets a pill's place and tag: part 8 stands
// fifth, so it has index 4 and tag 1004.
const std::vector<int64_t>& VeskExerciseAreasView::offeredParts() {
    static const std::vector<int64_t> parts = {1, 3, 4, 5, 8, 6, 7, 10, 2};
    return parts;
}

// The data has to exist before the views, since one button is built per entry of parts_. Both
// steps wait until a shared_ptr owns the view, because setContentUI takes weak and shared pointers
// to it.
std::shared_ptr<VeskExerciseAreasView> VeskExerciseAreasView::create() {
    std::shared_ptr<VeskExerciseAreasView> view(new VeskExerciseAreasView());
    view->createData();
    view->setContentUI();
    return view;
}

void VeskExerciseAreasView::createData() {
    parts_.clear();
    for (int64_t part : offeredParts()) parts_.push_back(VeskBodyPartModel::initWithPart(part));
    selectParts_.clear();
}

void VeskExerciseAreasView::setContentUI() {
    setAccessibilityIdentifier("areasView");
    auto* self = static_cast<platform::LayoutItem*>(this);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("focus_area"));
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
    titleLabel_->setTextColor(platform::Color::blackColor());
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(17);
    });

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setAccessibilityIdentifier("areasView.count");
    addSubview(countLabel_);
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(6.5);
        make.centerY().equalTo(titleLabel_.get());
    });
    countLabel_->setText(platform::format("(%@)", {localizedText("exe_all")}));

    listView_ = std::make_shared<platform::ScrollView>();
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->setAccessibilityIdentifier("areasView.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(38);
    });
    contentView_ = std::make_shared<platform::View>();
    listView_->addSubview(contentView_);
    auto* list = static_cast<platform::LayoutItem*>(listView_.get());
    // Pinning the edges to the scroll view makes this view's size the scrollable size. The equal
    // height rules out vertical scrolling, and the width is left to the chain of pills inside.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(list);
        make.height().equalTo(list);
    });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    // The view owns the buttons and the buttons own their handlers, so a strong pointer in a
    // handler would form a cycle and keep the view alive for good.
    std::weak_ptr<VeskExerciseAreasView> weak = platform::weakFrom(this);
    btns_.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        setNormalTitle(*button, parts_[i].showName());
        setNormalTitleColor(*button, platform::Color::blackColor());
        setSelectedTitleColor(*button, platform::Color::whiteColor());
        setNormalBackgroudImage(*button, fill(platform::Color::whiteColor()));
        setSelectedBackgroudImage(*button, fill(colorWithHexString("#354AD8")));
        setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 16));
        // Adds 20 points on either side of the title, so a title 60 points wide asks for a pill of
        // 100.
        button->setContentEdgeInsets(platform::EdgeInsets(0, 20, 0, 20));
        VeskAppearance::setBorderColor(*button, colorWithHexString("#CCCCCE"));
        // Half of the row height of 38, which makes the ends full semicircles. The two numbers
        // have to change together.
        VeskAppearance::setCornerRadius(*button, 19);
        button->setTag(kTagBase + static_cast<int64_t>(i));
        button->setAccessibilityIdentifier("areasView.part." + std::to_string(parts_[i].part));
        button->addTarget(
            [weak](platform::Control& sender, const platform::Event*) {
                if (auto me = weak.lock()) me->btnAction(static_cast<platform::Button&>(sender));
            },
            platform::kControlEventTouchUpInside);
        // Added before its constraints are made, because they tie it to the content view and to
        // the pill before it.
        contentView_->addSubview(button);
        // Read before this button joins btns_, so back() is still the preceding pill. The first
        // pill has none and passes null, and the last is flagged so that the chain can be closed
        // there.
        platform::View* previous = i == 0 ? nullptr : btns_.back().get();
        bool last = i + 1 == parts_.size();
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().equalTo(content);
            chainSidewaysRowItem(make, previous, last, content, 20, 12);
        });
        btns_.push_back(std::move(button));
    }

    showSidewaysRowStartLater(platform::sharedFrom(this), listView_);
}

// An unselected pill gets a border one physical pixel wide, for example a third of a point at
// scale 3; a selected one has none, as its fill already sets it apart.
void VeskExerciseAreasView::showSelection(platform::Button& button, bool selected) {
    button.setSelected(selected);
    VeskAppearance::setBorderWidth(button, selected ? 0 : 1 / VeskScreen::scale());
}

// Tapping the pills of parts 4 and 1 gives [4, 1] and the count (2); tapping 4 again leaves [1]
// and (1).
void VeskExerciseAreasView::btnAction(platform::Button& button) {
    int64_t index = button.tag() - kTagBase;
    // Refuses a button that is not one of the pills: a tag of 0, for instance, gives index -1000.
    if (index < 0 || index >= static_cast<int64_t>(parts_.size())) return;
    showSelection(button, !button.isSelected());
    auto& area = parts_[static_cast<size_t>(index)];
    // selectParts_ holds copies, so an entry is found by its part number, not by address.
    auto chosen = std::find_if(selectParts_.begin(), selectParts_.end(),
                               [&](const VeskBodyPartModel& m) { return m.part == area.part; });
    if (area.isSelected) {
        area.isSelected = false;
        if (chosen != selectParts_.end()) selectParts_.erase(chosen);
    } else {
        // The flag is set before the copy is made, so the entry that is stored and reported is
        // itself marked as selected.
        area.isSelected = true;
        if (chosen == selectParts_.end()) selectParts_.push_back(area);
    }
    changeCountShow();
    if (!selectPartsBlock) return;
    if (selectParts_.empty()) selectPartsBlock(std::nullopt);
    else selectPartsBlock(selectParts_);
}

// As long as the list is not empty, the given areas join those already chosen and none is dropped.
// A number that is not offered, such as 9, is passed over, and one given twice is stored once.
void VeskExerciseAreasView::configWithSelectModels(const std::vector<VeskBodyPartModel>& models) {
    if (models.empty()) {
        for (auto& area : parts_) area.isSelected = false;
        selectParts_.clear();
    } else {
        for (const auto& given : models) {
            auto area = std::find_if(parts_.begin(), parts_.end(),
                                     [&](const VeskBodyPartModel& m) { return m.part == given.part; });
            if (area == parts_.end()) continue;
            area->isSelected = true;
            bool chosen = std::any_of(selectParts_.begin(), selectParts_.end(),
                                      [&](const VeskBodyPartModel& m) { return m.part == area->part; });
            if (!chosen) selectParts_.push_back(*area);
        }
    }
    // Redraws all the pills, not just the changed ones, which also brings each button's state back
    // in line with its area's flag. The shared index works because setContentUI makes exactly one
    // button per area.
    for (size_t i = 0; i < btns_.size(); ++i) showSelection(*btns_[i], parts_[i].isSelected);
    changeCountShow();
}

// An empty choice stands for no restriction, so the heading shows the word for all instead of 0.
// It has to be called after each change to selectParts_, as nothing else updates the label.
void VeskExerciseAreasView::changeCountShow() {
    if (selectParts_.empty()) countLabel_->setText(platform::format("(%@)", {localizedText("exe_all")}));
    else countLabel_->setText(platform::format("(%ld)", {static_cast<int64_t>(selectParts_.size())}));
}
