/*
 * Builds a sideways-scrolling row of tab buttons and keeps one of them marked as selected. The
 * position of a button in btns_ is the index used throughout. A tap runs through categoryTap,
 * which finds that position, selects it with changeSelectAtIndex and then tells the delegate.
 * Filling the row marks tab 0 but does not place the underline, so the owner has to call
 * changeSelectAtIndex after configWithCategories.
 */
#include "app/Exercise/View/VeskEquipmentCategoriesView.h"

#include <algorithm>

#include "app/Exercise/View/VeskSidewaysRow.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// The constructor is private so that a view is handed out only with its subviews built; the other
// methods use them without a null check.
std::shared_ptr<VeskEquipmentCategoriesView> VeskEquipmentCategoriesView::create() {
    std::shared_ptr<VeskEquipmentCategoriesView> view(new VeskEquipmentCategoriesView());
    view->setContentUI();
    return view;
}

void VeskEquipmentCategoriesView::setContentUI() {
    setAccessibilityIdentifier("equipmentTabs");
    auto* self = static_cast<platform::LayoutItem*>(this);
    containerView_ = std::make_shared<platform::ScrollView>();
    containerView_->setShowsHorizontalScrollIndicator(false);
    containerView_->setAccessibilityIdentifier("equipmentTabs.row");
    addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });
    auto* container = static_cast<platform::LayoutItem*>(containerView_.get());
    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);
    // Pinning all four edges makes this view the scrollable content, and tying its height to the
    // scroll view leaves only sideways scrolling. Its width comes from the chain of buttons, which
    // is why the last button is told that it ends the row.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(container);
        make.height().equalTo(container);
    });
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*lineView_, 2);
    lineView_->setAccessibilityIdentifier("equipmentTabs.line");
    lineView_->setHidden(true);
    contentView_->addSubview(lineView_);
}

void VeskEquipmentCategoriesView::configWithCategories(const std::vector<std::string>& titles) {
    lineView_->setHidden(titles.empty());
    // The content view holds the buttons too, so clearing btns_ alone would leave the old tabs on
    // screen.
    for (auto& button : btns_) button->removeFromSuperview();
    btns_.clear();
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // The view holds the buttons and they hold their tap handlers, so a strong capture here would
    // keep the view alive forever.
    std::weak_ptr<VeskEquipmentCategoriesView> weak = platform::weakFrom(this);
    for (size_t i = 0; i < titles.size(); ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        setNormalTitle(*button, titles[i]);
        setSelectedTitle(*button, titles[i]);
        setNormalTitleColor(*button, platform::Color::blackColor().withAlphaComponent(0.5));
        setSelectedTitleColor(*button, platform::Color::blackColor());
        setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
        button->setSelected(i == 0);
        button->setAccessibilityIdentifier("equipmentTabs.tab." + std::to_string(i));
        button->addTarget(
            [weak](platform::Control& sender, const platform::Event*) {
                if (auto me = weak.lock()) me->categoryTap(static_cast<platform::Button&>(sender));
            },
            platform::kControlEventTouchUpInside);
        contentView_->addSubview(button);
        // The button joins btns_ only after its constraints are made, so back() is still the
        // left-hand neighbour in list order. With three titles, tab 0 has no previous one and only
        // tab 2 is last.
        platform::View* previous = i == 0 ? nullptr : btns_.back().get();
        bool last = i + 1 == titles.size();
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(content).offset(15);
            make.height().equalTo(30);
            chainSidewaysRowItem(make, previous, last, content, 20, 40);
        });
        btns_.push_back(std::move(button));
    }
    showSidewaysRowStartLater(platform::sharedFrom(this), containerView_);
}

void VeskEquipmentCategoriesView::categoryTap(platform::Button& button) {
    // Buttons are matched by address; one that is no longer in the row is ignored and the delegate
    // hears nothing.
    auto found = std::find_if(btns_.begin(), btns_.end(), [&](const auto& b) { return b.get() == &button; });
    if (found == btns_.end()) return;
    auto index = static_cast<int64_t>(found - btns_.begin());
    changeSelectAtIndex(index);
    if (auto listener = delegate.lock()) listener->didSelectAtIndex(index);
}

void VeskEquipmentCategoriesView::changeSelectAtIndex(int64_t index) {
    // An index outside the row changes nothing, which also covers every index while the row is
    // empty.
    if (index < 0 || index >= static_cast<int64_t>(btns_.size())) return;
    for (size_t i = 0; i < btns_.size(); ++i) {
        btns_[i]->setSelected(static_cast<int64_t>(i) == index);
        setTitleFont(*btns_[i], veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
    }
    auto selected = btns_[static_cast<size_t>(index)];
    std::weak_ptr<VeskEquipmentCategoriesView> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(0.1, [weak, selected] {
        auto me = weak.lock();
        if (!me) return;
        auto* content = static_cast<platform::LayoutItem*>(me->contentView_.get());
        // The underline is still tied to the tab selected before, so its constraints are replaced;
        // adding new ones would leave it bound to two tabs.
        me->lineView_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(selected->mas_bottom()).offset(5);
            make.bottom().equalTo(content);
            make.centerX().equalTo(selected.get());
            make.width().equalTo(36);
            make.height().equalTo(4);
        });
        // Layout has to run before the frame and content size are read below, and inside the
        // animation block so that the underline glides to its place.
        me->layoutIfNeeded();
        auto& row = *me->containerView_;
        double x = selected->frame().center().x;
        double visible = row.bounds().width();
        double contentWidth = row.contentSize().width;
        // c is the offset that centres the tab, and o is the content left over to the right of
        // that position. With 320 visible of 600, a tab centred at 300 gives c = 140 and o = 140,
        // so the row scrolls to 140. At 100, c is -60 and the row goes to 0. At 550, o is -110 and
        // the row stops at its end, 600 - 320 = 280.
        double c = x - visible / 2;
        double o = contentWidth - x - visible / 2;
        auto offset = row.contentOffset();
        if (c > 0 && o > 0) offset.x = c;
        else if (c < 0) offset.x = 0;
        else if (o < 0) offset.x = contentWidth - visible;
        row.setContentOffset(offset);
    });
}
