/*
 * Builds the card in two steps: the constructor creates the parts, adds them and ties them
 * together with constraints, and awakeFromNib adds the colours, the fonts and the Cancel and Save
 * titles. The layout is pinned from both ends, the title down from the top and the button row up
 * from the bottom, so the two halves take whatever height is left between them. The five labels
 * get no text here and the buttons no actions; both are reached through the accessors.
 */
#include "app/Daily/Views/KMChartAlertView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ViewFactory.h"

using platform::ConstraintMaker;

namespace {

const char* const kActionColor = "#354AD8";
const char* const kBackgroundColor = "#F2F2F4";
const char* const kHairlineColor = "#D1D1D6";

// Long text shrinks to fit the width, down to 0.6 of the font size (a 20-point font would stop at
// 12), since neighbouring parts leave the label no room to grow.
std::shared_ptr<platform::Label> centredLabel(const char* id) {
    auto label = std::make_shared<platform::Label>();
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.6);
    label->setAccessibilityIdentifier(id);
    return label;
}

std::shared_ptr<platform::Button> plainButton(const char* id) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setAccessibilityIdentifier(id);
    return button;
}

}  // namespace

// The check makes repeated calls harmless, so a caller may register just before it needs the card.
// The builder makes a new card each time it runs.
void KMChartAlertView::registerNib() {
    if (platform::ViewFactory::has(kNibName)) return;
    platform::ViewFactory::registerView(kNibName, [] { return std::make_shared<KMChartAlertView>(); });
}

KMChartAlertView::KMChartAlertView() : platform::View(platform::Rect(0, 0, kWidth, kHeight)) {
    titleLabel_ = centredLabel("weightAlert.title");
    leftKeyLabel_ = centredLabel("weightAlert.dateKey");
    leftValueLabel_ = centredLabel("weightAlert.date");
    rightKeyLabel_ = centredLabel("weightAlert.weightKey");
    rightValueLabel_ = centredLabel("weightAlert.weight");
    firstButton_ = plainButton("weightAlert.dateHalf");
    secondButton_ = plainButton("weightAlert.weightHalf");
    cancleButton_ = plainButton("weightAlert.cancel");
    saveButton_ = plainButton("weightAlert.save");
    auto line = std::make_shared<platform::View>();
    auto divider = std::make_shared<platform::View>();
    for (const auto& hairline : {line, divider}) hairline->setBackgroundColor(colorWithHexString(kHairlineColor));

    // Order matters: the half buttons come after the labels and so lie over them and take the
    // touches. All parts are added before any constraint is made, because the constraints tie
    // siblings to each other. The casts give the mixed list one element type.
    for (const platform::ViewPtr& part :
         {platform::ViewPtr(titleLabel_), platform::ViewPtr(leftKeyLabel_), platform::ViewPtr(leftValueLabel_),
          platform::ViewPtr(rightKeyLabel_), platform::ViewPtr(rightValueLabel_), platform::ViewPtr(firstButton_),
          platform::ViewPtr(secondButton_), line, divider, platform::ViewPtr(cancleButton_),
          platform::ViewPtr(saveButton_)})
        addSubview(part);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(16);
        make.leading().equalTo(*this).offset(12);
        make.trailing().equalTo(*this).offset(-12);
        make.height().equalTo(24);
    });
    // The two halves: a key over a value, with the half's button over both.
    auto half = [&](const std::shared_ptr<platform::Label>& key, const std::shared_ptr<platform::Label>& value,
                    const std::shared_ptr<platform::Button>& button, bool leading) {
        // The half's height is not set but left over: on a card 215 high it runs from 50 (16 + 24
        // + 10) to 156.5 (215 - 48 - 0.5 - 10), so 106.5.
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
            make.bottom().equalTo(line->mas_top()).offset(-10);
            make.width().equalTo(*this).multipliedBy(0.5);
            if (leading)
                make.leading().equalTo(*this);
            else
                make.trailing().equalTo(*this);
        });
        // Key and value hang on their button, not on the card, so one block serves both halves. In
        // a half 135 wide the key gets 119.
        key->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(button.get()).offset(12);
            make.leading().equalTo(button.get()).offset(8);
            make.trailing().equalTo(button.get()).offset(-8);
            make.height().equalTo(22);
        });
        value->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(key->mas_bottom()).offset(10);
            make.leading().trailing().equalTo(key.get());
            make.height().equalTo(24);
        });
    };
    // Leading and trailing, rather than left and right, let the date half change sides in a
    // right-to-left layout.
    half(leftKeyLabel_, leftValueLabel_, firstButton_, true);
    half(rightKeyLabel_, rightValueLabel_, secondButton_, false);
    line->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*this);
        make.bottom().equalTo(cancleButton_->mas_top());
        make.height().equalTo(0.5);
    });
    cancleButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().bottom().equalTo(*this);
        make.width().equalTo(*this).multipliedBy(0.5);
        make.height().equalTo(48);
    });
    // Save copies Cancel's size, so the row's height of 48 is set in one place.
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().bottom().equalTo(*this);
        make.width().height().equalTo(cancleButton_.get());
    });
    // Centred on the card, it straddles the edge where Cancel and Save meet and needs no change
    // when they swap sides.
    divider->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(*this);
        make.top().bottom().equalTo(cancleButton_.get());
        make.width().equalTo(0.5);
    });
}

// Touches only parts the constructor has made, and no constraints, so running it again just sets
// the same look.
void KMChartAlertView::awakeFromNib() {
    setBackgroundColor(colorWithHexString(kBackgroundColor));
    for (const auto& [button, key] : {std::pair{cancleButton_, "cancel"}, std::pair{saveButton_, "save"}}) {
        button->setTitle(localizedText(key), platform::kControlStateNormal);
        button->setTitleColor(colorWithHexString(kActionColor), platform::kControlStateNormal);
        button->titleLabel()->setFont(veskFontOf(12, 16));
    }
    for (const auto& label : {titleLabel_, leftValueLabel_, rightValueLabel_, leftKeyLabel_, rightKeyLabel_})
        label->setTextColor(platform::Color::blackColor());
    titleLabel_->setFont(veskFontOf(12, 18));
    leftKeyLabel_->setFont(veskFontOf(11, 16));
    rightKeyLabel_->setFont(veskFontOf(11, 16));
    leftValueLabel_->setFont(veskFontOf(10, 16));
    rightValueLabel_->setFont(veskFontOf(10, 16));
}
