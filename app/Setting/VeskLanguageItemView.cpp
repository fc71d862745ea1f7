/*
 * Turns a language number into display data and shows it on a card with flag, name and selection
 * mark. make() creates the card and its parts, and setModel() then fills them and may be called
 * again with another model. The layout is built on the first setModel() and rebuilt only when the
 * card's direction changes, which placed_ and mirrored_ keep track of.
 */
#include "app/Setting/VeskLanguageItemView.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// Copies the language's display data into a row. The selected flag is not set here, so whoever
// builds the list has to mark the chosen language.
VeskLanguageViewModel VeskLanguageViewModel::initWithLanguage(int64_t language) {
    const auto source = VeskLanguageModel::initWithLanguage(language);
    VeskLanguageViewModel row;
    row.language = language;
    row.iconName = source.nationalFlagImageName;
    row.langFull = source.languageName;
    row.langShort = source.languageShortCode;
    return row;
}

// Runs build() before handing the card out, since setModel() uses the parts that build() creates.
std::shared_ptr<VeskLanguageItemView> VeskLanguageItemView::make() {
    auto card = std::make_shared<VeskLanguageItemView>();
    card->build();
    return card;
}

void VeskLanguageItemView::build() {
    setBackgroundColor(platform::Color::whiteColor());
    layer().setCornerRadius(12);
    VeskAppearance::addShadowWithColor(*this, platform::Color::blackColor(), 3, {0, 2.5}, 0.1);

    iconImv_ = std::make_shared<platform::ImageView>();
    iconImv_->setContentMode(platform::ContentMode::ScaleAspectFit);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 17));
    titleLabel_->setTextColor(platform::Color::blackColor());
    selectedImv_ = std::make_shared<platform::ImageView>();
    shortNameLabel_ = std::make_shared<platform::Label>();
    shortNameLabel_->setFont(platform::Font::systemFontOfSize(12));
    shortNameLabel_->setTextColor(platform::Color::redColor());
    for (const platform::ViewPtr& part : std::initializer_list<platform::ViewPtr>{iconImv_, titleLabel_, selectedImv_,
                                                                                  shortNameLabel_})
        addSubview(part);
}

// The direction belongs to the card's own language, so the constraints use left and right instead
// of leading and trailing. Going from English to French returns at once; going from English to
// Arabic moves the flag from 15 inside the left edge to 15 inside the right. Remaking drops the
// old constraints, which would otherwise conflict with the new ones.
void VeskLanguageItemView::placeSubviews(bool mirrored) {
    // mirrored_ alone cannot tell a card that was never laid out from one already laid out in that
    // direction, hence placed_.
    if (placed_ && mirrored == mirrored_) return;
    placed_ = true;
    mirrored_ = mirrored;
    iconImv_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (mirrored) make.right().equalTo(this).offset(-15);
        else make.left().equalTo(this).offset(15);
        make.centerY().equalTo(this);
        make.width().height().equalTo(25);
    });
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (mirrored) make.right().equalTo(iconImv_->mas_left()).offset(-12);
        else make.left().equalTo(iconImv_->mas_right()).offset(12);
        make.centerY().equalTo(iconImv_.get());
    });
    selectedImv_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (mirrored) make.left().equalTo(this).offset(20);
        else make.right().equalTo(this).offset(-20);
        make.centerY().equalTo(iconImv_.get());
        make.width().height().equalTo(20);
    });
    shortNameLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(this).offset(5);
        make.left().equalTo(titleLabel_->mas_left());
    });
}

// Both outcomes of the selected flag are written every time, so a card that was selected loses its
// border and mark when it gets an unselected model.
void VeskLanguageItemView::setModel(VeskLanguageViewModel model) {
    model_ = std::move(model);
    placeSubviews(model_.language == kArabic);
    iconImv_->setImage(imageNamed(model_.iconName));
    titleLabel_->setText(model_.langFull);
    layer().setBorderWidth(model_.selected ? 2 : 0);
    layer().setBorderColor(platform::Color::blackColor());
    selectedImv_->setImage(model_.selected ? imageNamed("icon_general_select_black") : nullptr);
    // The flag is read on each call, so a change shows when the model is next set.
    const bool debug = platform::UserDefaults::standardUserDefaults().boolForKey("debug");
    shortNameLabel_->setText(debug ? VeskLanguageModel::initWithLanguage(model_.language).actionFileName : "");
}
