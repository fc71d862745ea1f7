/*
 * Shows a two-way choice between automatic and manual as a pair of buttons that are kept opposite
 * to each other. The choice arrives in two ways: setType stores it silently for the owner, while a
 * tap goes through autoAction or manualAction, which flip the pair, store the type and then run
 * selectBlock_. The owner's block takes no argument and is expected to read type(), so the type
 * has to be stored before the block runs.
 */
#include "app/Train/Time/VeskTrainTimeEditSwitchView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Both states carry the same title; selection shows only in the title's opacity and in the
// picture, a plain circle or a tinted done mark.
std::shared_ptr<VeskImageTitleButton> makeSwitchButton(const char* key, const char* identifier) {
    auto button = std::make_shared<VeskImageTitleButton>();
    const std::string title = localizedText(key);
    button->setNormalTitle(title);
    button->setSelectedTitle(title);
    button->setTitleFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16));
    button->setNormalTitleColor(platform::Color::blackColor().withAlphaComponent(0.3));
    button->setSelectedTitleColor(platform::Color::blackColor());
    button->setAdjustsFontSizeToFitWidth(true);
    button->setNormalImage(imageNamed("icon_plan_circle"));
    auto done = imageNamed("icon_plan_done_a");
    button->setSelectedImage(done ? done->tinted(colorWithHexString("#354AD8")) : nullptr);
    button->configWithImageDirection(1, platform::Size(22, 22), 11.5);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

VeskTrainTimeEditSwitchView::VeskTrainTimeEditSwitchView() {
    setBackgroundColor(colorWithHexString("#F8F8F8"));
    layer().setCornerRadius(12);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setAccessibilityIdentifier("timeEditSwitch.title");
    autoArea_ = std::make_shared<platform::View>();
    manualArea_ = std::make_shared<platform::View>();
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.3));
    autoButton_ = makeSwitchButton("auto", "timeEditSwitch.auto");
    manualButton_ = makeSwitchButton("manual", "timeEditSwitch.manual");
    addSubview(titleLabel_);
    addSubview(autoArea_);
    addSubview(manualArea_);
    addSubview(lineView_);
    autoArea_->addSubview(autoButton_);
    manualArea_->addSubview(manualButton_);
    autoButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // Finding the panel from the button avoids capturing this in a handler that the
            // panel's own child keeps.
            if (auto panel = sender.nearestAncestor<VeskTrainTimeEditSwitchView>()) panel->autoAction();
        },
        platform::kControlEventTouchUpInside);
    manualButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto panel = sender.nearestAncestor<VeskTrainTimeEditSwitchView>()) panel->manualAction();
        },
        platform::kControlEventTouchUpInside);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(*this).offset(15);
        make.trailing().lessThanOrEqualTo(*this).offset(-15);
    });
    autoArea_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(13.5);
        make.leading().equalTo(*this).offset(15);
        make.height().equalTo(22);
        make.bottom().equalTo(*this).offset(-15);
    });
    manualArea_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Equal widths, 15 points at each side and a gap of 30 split the panel in half. In a panel
        // 300 wide each area gets 120: automatic spans 15 to 135, manual 165 to 285, and the
        // hairline centred at 150 falls in the middle of the gap.
        make.top().bottom().width().equalTo(autoArea_.get());
        make.leading().equalTo(autoArea_->mas_trailing()).offset(30);
        make.trailing().equalTo(*this).offset(-15);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // One device pixel: at a scale of 3 this is a third of a point.
        make.width().equalTo(1 / VeskScreen::scale());
        make.height().equalTo(20);
        make.centerX().equalTo(*this);
        make.centerY().equalTo(autoArea_.get());
    });
    for (const auto& [button, area] : {std::pair{autoButton_, autoArea_}, std::pair{manualButton_, manualArea_}}) {
        auto* box = static_cast<platform::LayoutItem*>(area.get());
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().trailing().centerY().equalTo(box);
            make.height().equalTo(22);
        });
    }
    // Starts as automatic, matching the default of type_, without running selectBlock_.
    setType(0);
}

void VeskTrainTimeEditSwitchView::setTitle(std::string title) {
    title_ = std::move(title);
    titleLabel_->setText(title_);
}

void VeskTrainTimeEditSwitchView::setType(int64_t type) {
    // Stored before the range check, so type() returns whatever was passed, even where the buttons
    // keep their state.
    type_ = type;
    if (type != 0 && type != 1) return;
    autoButton_->setIsSelected(type == 0);
    manualButton_->setIsSelected(type == 1);
}

// Flips rather than selects: with automatic already on, a tap on it turns it off, turns manual on
// and stores 1. The other button is derived from the new state of this one, so exactly one of them
// is on afterwards.
void VeskTrainTimeEditSwitchView::autoAction() {
    autoButton_->setIsSelected(!autoButton_->isSelected());
    manualButton_->setIsSelected(!autoButton_->isSelected());
    // Must come before the block, which reads the new type from the panel.
    type_ = autoButton_->isSelected() ? 0 : 1;
    if (selectBlock_) selectBlock_();
}

// Mirror of autoAction: tapping manual while it is on goes back to automatic and stores 0.
void VeskTrainTimeEditSwitchView::manualAction() {
    manualButton_->setIsSelected(!manualButton_->isSelected());
    autoButton_->setIsSelected(!manualButton_->isSelected());
    type_ = manualButton_->isSelected() ? 1 : 0;
    if (selectBlock_) selectBlock_();
}
