/*
 * Builds a heading over a paragraph and a heading over a numbered list from the same two label
 * helpers. Both views create their fixed parts in the constructor and take texts in
 * configWithTitle. The paragraph's height comes from its label, while the list measures each entry
 * itself and chains the entries from the top of a container to its bottom, so the container ends
 * up as tall as its contents.
 */
#include "app/ActionDetail/View/VeskInstructionTextViews.h"

#include <limits>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

platform::TextAlignment alignment(bool rightToLeft) {
    return rightToLeft ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

// The heading both views share: style 12 at 20, aligned by the app's direction, 25 high at the top.
std::shared_ptr<platform::Label> addHeading(platform::View& view) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(12, 20));
    label->setTextColor(platform::Color::blackColor());
    label->setTextAlignment(alignment(RBInternationalHandler::isNeedRTL()));
    view.addSubview(label);
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(view);
        make.leading().equalTo(view).offset(15);
        make.trailing().equalTo(view).offset(-15);
        make.height().equalTo(25);
    });
    return label;
}

// Returns a label that is not in any view yet; the caller adds it, constrains it and chooses its
// alignment.
std::shared_ptr<platform::Label> textLabel(const std::string& text, double size, int64_t style) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, size));
    label->setTextColor(platform::Color::blackColor());
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

}  // namespace

VeskInstructionPreparationView::VeskInstructionPreparationView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskInstructionPreparationView::setContentUI() {
    titleLabel_ = addHeading(*this);
    contentLabel_ = textLabel("", 16, 10);
    addSubview(contentLabel_);
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.leading().equalTo(*this).offset(27);
        make.trailing().equalTo(*this).offset(-27);
        // Pinning the paragraph to the bottom gives the view its height: 25 for the heading, 15 of
        // gap, then the text.
        make.bottom().equalTo(*this);
    });
}

void VeskInstructionPreparationView::configWithTitle(const std::string& title, const std::string& content, bool isRTL) {
    titleLabel_->setText(title);
    contentLabel_->setText(content);
    contentLabel_->setTextAlignment(alignment(isRTL));
}

VeskInstructionTextListView::VeskInstructionTextListView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskInstructionTextListView::setContentUI() {
    titleLabel_ = addHeading(*this);
    containerView_ = std::make_shared<platform::View>();
    addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.left().right().bottom().equalTo(*this);
    });
}

// Order is kept. For example {"Lie down\n", "", "Push\n\n"} becomes {"Lie down", "Push\n"}: the
// empty text goes, and only one line feed is cut from each end.
std::vector<std::string> VeskInstructionTextListView::cleanedTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> cleaned;
    for (const auto& text : texts) {
        if (text.empty()) continue;
        cleaned.push_back(text.back() == '\n' ? text.substr(0, text.size() - 1) : text);
    }
    return cleaned;
}

void VeskInstructionTextListView::configWithTitle(const std::string& title, const std::vector<std::string>& texts,
                                                  bool isRTL) {
    titleLabel_->setText(title);
    // Walks a copy of the subview list, since removing an entry changes the list being walked.
    for (const auto& entry : std::vector<platform::ViewPtr>(containerView_->subviews())) entry->removeFromSuperview();

    const auto entries = cleanedTexts(texts);
    const auto textFont = veskFontOf(10, 16);
    // Must equal the width the constraints below leave for the text, or the measured line breaks
    // differ from those on screen. On a screen 390 wide it is 390 - 71.5 = 318.5. Changing an
    // offset or the number's width means changing kTextMargins too.
    const double measureWidth = VeskScreen::width() - kTextMargins;
    auto* container = containerView_.get();
    std::shared_ptr<platform::Label> previous;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto number = textLabel(std::to_string(i + 1), 16, 12);
        number->setNumberOfLines(1);
        number->setTextAlignment(platform::TextAlignment::Center);
        auto text = textLabel(entries[i], 16, 10);
        text->setTextAlignment(alignment(isRTL));
        platform::TextAttributes attributes;
        // The same font as the label's, since the measured height becomes the label's fixed
        // height.
        attributes.font = textFont;
        const double height =
            platform::AttributedString(entries[i], attributes)
                .boundingRect({measureWidth, std::numeric_limits<double>::max()},
                              platform::kStringDrawingUsesLineFragmentOrigin)
                .size.height +
            1;
        // Both labels join the container before any constraint is made, because the constraints
        // tie them to each other and to the container.
        containerView_->addSubview(number);
        containerView_->addSubview(text);
        // Only the last entry is tied to the container's bottom, which closes the chain. With
        // entries 21 and 41 high the container becomes 21 + 10 + 41 = 72.
        const bool last = i + 1 == entries.size();
        text->mas_makeConstraints([&](ConstraintMaker& make) {
            if (previous) {
                make.top().equalTo(previous->mas_bottom()).offset(10);
            } else {
                make.top().equalTo(*container);
            }
            make.leading().equalTo(number->mas_trailing()).offset(10);
            make.trailing().equalTo(*container).offset(-20);
            make.height().equalTo(height);
            if (last) make.bottom().equalTo(*container);
        });
        // The number is tied only to the top of its text, so it stays level with the first line
        // when the text wraps.
        number->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(*text);
            make.leading().equalTo(*container).offset(15);
            make.width().equalTo(26.5);
        });
        previous = text;
    }
}
