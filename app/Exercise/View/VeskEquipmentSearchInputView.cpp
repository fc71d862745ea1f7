/*
 * Builds a search bar from a rounded text field and a close button that can be shown or hidden,
 * and reports to its owner through two blocks. Text changes pass through a debounced stream set up
 * in setInputBlock and end in inputBlock. The close button calls closeBlock, then empties the
 * field and sends that change down the same stream, so the owner learns of the cleared text a
 * little later than of the closing.
 */
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr int64_t kRussian = 15;

// Used both to draw the close title and to measure it in configWithCloseBtnIsShow; with two
// different fonts the button's width would not fit its text.
platform::FontPtr closeFont() {
    return veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), VeskScreen::isWidthLessThan375() ? 14 : 16);
}

}  // namespace

std::shared_ptr<VeskEquipmentSearchInputView> VeskEquipmentSearchInputView::create() {
    // Both steps take a shared or weak pointer to the view, which needs an owning shared_ptr, so
    // they cannot run in the constructor. setInputBlock subscribes to the field that setContentUI
    // creates and has to come second.
    std::shared_ptr<VeskEquipmentSearchInputView> view(new VeskEquipmentSearchInputView());
    view->setContentUI();
    view->setInputBlock();
    return view;
}

platform::FontPtr VeskEquipmentSearchInputView::inputFont() {
    double size = 16;
    // On screens narrower than 375 points the size is 13 for Russian and 14 for other languages;
    // from 375 up it is 16 for all.
    if (VeskScreen::isWidthLessThan375()) size = RBInternationalHandler::currentAppLanguage() == kRussian ? 13 : 14;
    return veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), size);
}

void VeskEquipmentSearchInputView::setContentUI() {
    setAccessibilityIdentifier("searchBar");
    inputBgView_ = std::make_shared<platform::View>();
    inputBgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*inputBgView_, 22);
    addSubview(inputBgView_);

    searchImageView_ = std::make_shared<platform::ImageView>();
    // Without the image the view stays empty but keeps its 16-point frame, so the field beside it
    // does not move.
    if (auto icon = imageNamed("icon_general_search")) {
        searchImageView_->setImage(icon->tinted(platform::Color::blackColor().withAlphaComponent(0.2)));
    }
    inputBgView_->addSubview(searchImageView_);

    inputTF_ = std::make_shared<platform::TextField>();
    inputTF_->setAccessibilityIdentifier("searchBar.field");
    inputTF_->setTextColor(platform::Color::blackColor());
    inputTF_->setFont(inputFont());
    inputTF_->setBorderStyle(platform::TextBorderStyle::None);
    inputTF_->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    inputTF_->setReturnKeyType(platform::ReturnKeyType::Done);
    inputTF_->setPlaceholder(localizedText("search_exercises"));
    inputTF_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                   : platform::TextAlignment::Left);
    // The view is the field's delegate, which brings the two textField methods at the end into
    // play.
    inputTF_->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(platform::sharedFrom(this)));
    inputBgView_->addSubview(inputTF_);

    closeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    closeBtn_->setAccessibilityIdentifier("searchBar.close");
    setNormalTitle(*closeBtn_, localizedText("close"));
    setNormalTitleColor(*closeBtn_, colorWithHexString("#354AD8"));
    setTitleFont(*closeBtn_, closeFont());
    // The view holds the button and the button its handler, so the handler must not hold the view
    // strongly.
    std::weak_ptr<VeskEquipmentSearchInputView> weak = platform::weakFrom(this);
    closeBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->closeAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(closeBtn_);

    auto* bg = static_cast<platform::LayoutItem*>(inputBgView_.get());
    searchImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(bg).offset(15);
        make.centerY().equalTo(bg);
        make.width().height().equalTo(16);
    });
    inputTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(searchImageView_->mas_trailing()).offset(10);
        make.trailing().equalTo(bg).offset(-10);
        make.top().bottom().equalTo(bg);
    });
    // The bar starts without its close button. This call also gives the background and the button
    // their first constraints; until then neither has a position.
    configWithCloseBtnIsShow(false);
}

void VeskEquipmentSearchInputView::configWithCloseBtnIsShow(bool isShow) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    bool narrow = VeskScreen::isWidthLessThan375();
    // A hidden button still takes part in the layout, because the background has no trailing pin
    // of its own and ends where the button begins. In a bar 375 wide with a title measured at 41,
    // the button is 42 wide with a gap of 15, which leaves the background 288. Hidden, width and
    // gap are 0 and the background grows to 345.
    double width = isShow ? textAutoWidthWithHeight(localizedText("close"), 20, closeFont()) + 1 : 0;
    double gap = isShow ? (narrow ? 10 : 15) : 0;
    closeBtn_->setHidden(!isShow);
    // Remade on each call, since the gap and width differ between the two states and the old
    // values would conflict with the new ones. The insets of 15 and the height of 44 also make the
    // bar 74 high.
    inputBgView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(15);
        make.leading().equalTo(self).offset(15);
        make.bottom().equalTo(self).offset(-15);
        make.height().equalTo(44);
    });
    closeBtn_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(inputBgView_->mas_trailing()).offset(gap);
        make.trailing().equalTo(self).offset(-15);
        make.centerY().equalTo(self);
        make.height().equalTo(30);
        make.width().equalTo(width);
    });
}

void VeskEquipmentSearchInputView::setInputBlock() {
    std::weak_ptr<VeskEquipmentSearchInputView> weak = platform::weakFrom(this);
    // A text is passed on only after kDebounceSeconds without a further change, and only if it
    // differs from the last one passed on. After "a" was sent, typing "ab" and quickly deleting
    // the "b" sends nothing. The subscription lives in disposeBag_ and so ends with the view.
    platform::rx::text(inputTF_)
                        .debounce(kDebounceSeconds)
                        .distinctUntilChanged()
                        .subscribe([weak](const std::string& text) {
                            auto self = weak.lock();
                            // inputBlock is read at delivery, so the owner can set or replace it
                            // after create; without one the text is dropped.
                            if (self && self->inputBlock) self->inputBlock(text);
                        })
        .disposed(disposeBag_);
}

void VeskEquipmentSearchInputView::beginEdit() { inputTF_->becomeFirstResponder(); }

void VeskEquipmentSearchInputView::closeAction() {
    // Without a closeBlock the button does nothing at all: the text and the focus stay as they
    // are.
    if (!closeBlock) return;
    // Runs before the field is emptied, so the block can still read the text that was searched
    // for.
    closeBlock();
    inputTF_->setText("");
    // Text set by code is no edit of the user's; send it on as the end of editing would.
    inputTF_->sendActionsForControlEvents(platform::kControlEventValueChanged);
    inputTF_->endEditing(true);
}

bool VeskEquipmentSearchInputView::textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range,
                                                                         const std::string& string) {
    // Refuses just a single space typed into an empty field. A space after "ab" is accepted, and
    // so is a pasted " a".
    return !(field.text().empty() && string == " ");
}

bool VeskEquipmentSearchInputView::textFieldShouldReturn(platform::TextField& field) {
    // Return only ends the editing and keeps the text; no search is started here, because the text
    // stream already delivers each settled change.
    field.endEditing(true);
    return true;
}
