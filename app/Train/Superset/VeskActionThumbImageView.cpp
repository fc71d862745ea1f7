/*
 * Builds a control that shows one exercise as a picture or, failing that, as a short name.
 * create() runs setContentUI() at once, so every later call finds the child views in place.
 * setExerciseId() keeps the text, parses it and hands a valid number to reloadPicture(), which
 * picks what to show.
 */
#include "app/Train/Superset/VeskActionThumbImageView.h"

#include <charconv>

#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

std::shared_ptr<VeskActionThumbImageView> VeskActionThumbImageView::create() {
    auto view = std::shared_ptr<VeskActionThumbImageView>(new VeskActionThumbImageView());
    view->setContentUI();
    return view;
}

void VeskActionThumbImageView::setContentUI() {
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->layer().setCornerRadius(10);
    imageView_->setClipsToBounds(true);
    imageView_->setAccessibilityIdentifier("actionThumb.image");
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(13, 16));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setTextAlignment(platform::TextAlignment::Center);
    nameLabel_->setAccessibilityIdentifier("actionThumb.name");
    coverView_ = std::make_shared<platform::View>();
    coverView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.03));
    coverView_->layer().setCornerRadius(10);
    coverView_->setUserInteractionEnabled(false);
    // Later subviews lie on top, so the shade covers both the picture and the name. None of the
    // three takes touches, so a tap lands on the control itself and reaches its targets.
    for (const platform::ViewPtr& view : {platform::ViewPtr(imageView_), platform::ViewPtr(nameLabel_), coverView_}) {
        view->setUserInteractionEnabled(false);
        addSubview(view);
        view->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*this); });
    }
}

void VeskActionThumbImageView::setFont(platform::FontPtr font) {
    font_ = std::move(font);
    if (font_) nameLabel_->setFont(font_);
}

std::optional<int64_t> VeskActionThumbImageView::parseExerciseId(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string_view digits = *text;
    bool negative = false;
    // The sign is taken off because from_chars accepts no plus; a minus is put back below. Thus
    // "+12" gives 12, while "-" and "+-5" fail the digit check.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    // Read with the sign in place, so that the most negative number stays in range.
    std::string signedText = (negative ? "-" : "") + std::string(digits);
    int64_t value = 0;
    auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    // A number too large for 64 bits sets error, and trailing text such as the "a" of "12a" leaves
    // end short of the last character; both give none.
    if (error != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

void VeskActionThumbImageView::setExerciseId(std::optional<std::string> exerciseId) {
    exerciseId_ = std::move(exerciseId);
    // The new text is stored even when it does not parse; only the picture stays as it was.
    if (auto id = parseExerciseId(exerciseId_)) reloadPicture(*id);
}

void VeskActionThumbImageView::reloadPicture(int64_t id) {
    platform::Image::Ptr picture = VeskExerciseImage::getExerciseThumbImageWithActionId(id);
    if (!picture) picture = VeskDataManager::getCustomExerciseHeaderImageWithActionID(id);
    // Both views are switched on every load, so an old name can't show over the next exercise's
    // picture.
    imageView_->setHidden(!picture);
    nameLabel_->setHidden(picture != nullptr);
    if (picture) {
        imageView_->setImage(picture);
        return;
    }
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id));
    // An id with no catalogue entry clears the label, or the last exercise's name would remain.
    nameLabel_->setText(detail ? platform::text::uppercase(abbreviatedName(detail->name())) : "");
}
