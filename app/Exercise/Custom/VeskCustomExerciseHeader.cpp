/*
 * Builds the photo square, the two wide buttons and the form row pieces that custom exercise
 * screens put together. The square is one image view carrying the initials label and the camera
 * badge as subviews, and it starts in its unnamed state. After that its owner drives it: name
 * changes rewrite the label, and a photo covers the square and hides the label. The buttons share
 * one base and differ in colours and border, while the row helpers add their view to the given row
 * and hand it back for the caller to fill in or place.
 */
#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::ConstraintMaker;

// The badge is added after the label so that it lies on top where the two overlap. The square
// fixes its own size here but gets no position, because it has no superview yet.
VeskCustomExerciseHeader::VeskCustomExerciseHeader(std::function<void()> onTap) {
    nameBgView_ = std::make_shared<platform::ImageView>();
    nameBgView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.03));
    nameBgView_->setContentMode(platform::ContentMode::ScaleToFill);
    VeskAppearance::setCornerRadius(*nameBgView_, 12);
    // The tap recognizer sits on the image view itself, so the view has to accept touches for
    // onTap to run.
    nameBgView_->setUserInteractionEnabled(true);
    nameBgView_->setAccessibilityIdentifier("customExercise.header");
    nameBgView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [onTap = std::move(onTap)](platform::GestureRecognizer&) {
            if (onTap) onTap();
        }));
    nameBgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.width().height().equalTo(kSide); });

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setTextAlignment(platform::TextAlignment::Center);
    // The label is at most 90 - 10 - 10 = 70 points wide, so a longer text, such as a translated
    // "name", is shrunk to fit.
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setAccessibilityIdentifier("customExercise.initials");
    nameBgView_->addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(nameBgView_.get());
        make.left().equalTo(nameBgView_.get()).offset(10);
        make.right().equalTo(nameBgView_.get()).offset(-10);
    });

    cameraIconView_ = std::make_shared<platform::ImageView>(imageNamed("img_exercise_camera"));
    nameBgView_->addSubview(cameraIconView_);
    cameraIconView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().bottom().equalTo(nameBgView_.get());
        make.width().height().equalTo(25);
    });
    // Gives the label its font and text before any name has been entered.
    changeNameShowWithName(std::nullopt);
}

// Each branch sets the font together with the text, so clearing a name also brings the size back
// from 32 to 22.
void VeskCustomExerciseHeader::changeNameShowWithName(const std::optional<std::string>& name) {
    if (name && !name->empty()) {
        nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 32));
        nameLabel_->setText(platform::text::uppercase(abbreviatedName(*name)));
    } else {
        nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 22));
        nameLabel_->setText(platform::text::uppercase(localizedText("name")));
    }
}

// The initials are hidden whatever is passed, so callers should check for a null photo first.
// Nothing in this class shows the label again.
void VeskCustomExerciseHeader::showPhoto(const platform::Image::Ptr& photo) {
    nameBgView_->setImage(photo);
    nameLabel_->setHidden(true);
}

namespace {

std::shared_ptr<platform::Button> wideButton(const std::string& title, const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*button, platform::text::uppercase(title));
    setTitleFont(*button, veskFontOf(13, 18));
    VeskAppearance::setCornerRadius(*button, 10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

// The background is set once for every state, so the half white title is what marks the button as
// disabled.
std::shared_ptr<platform::Button> customExerciseFilledButton(const std::string& title, const char* identifier) {
    auto button = wideButton(title, identifier);
    setNormalTitleColor(*button, platform::Color::whiteColor());
    setDisabledTitleColor(*button, platform::Color::whiteColor().withAlphaComponent(0.5));
    button->setBackgroundColor(colorWithHexString("#354AD8"));
    return button;
}

std::shared_ptr<platform::Button> customExerciseOutlinedButton(const std::string& title, const char* identifier) {
    auto button = wideButton(title, identifier);
    setNormalTitleColor(*button, platform::Color::blackColor());
    button->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setBorderColor(*button, colorWithHexString("#979797"));
    // A border width is in points, so one device pixel is 1 / scale: a third of a point on a 3x
    // screen.
    VeskAppearance::setBorderWidth(*button, 1 / VeskScreen::scale());
    return button;
}

// The label comes back without text, which the caller sets. It joins the row before its
// constraints are made, as they refer to the row.
std::shared_ptr<platform::Label> addFormRowTitle(platform::View& row) {
    auto title = std::make_shared<platform::Label>();
    title->setFont(veskFontOf(10, 16));
    title->setTextColor(platform::Color::blackColor());
    row.addSubview(title);
    title->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(&row);
        make.leading().equalTo(&row).offset(15);
    });
    return title;
}

std::shared_ptr<platform::View> addFormRowBox(platform::View& row) {
    auto box = std::make_shared<platform::View>();
    box->setBackgroundColor(colorWithHexString("#ECECEE"));
    VeskAppearance::setCornerRadius(*box, 10);
    row.addSubview(box);
    return box;
}
