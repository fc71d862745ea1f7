/*
 * Lays out a question, five tickable reasons and two buttons from top to bottom, with offsets that
 * depend on the screen class and the language, because translated texts differ in height. Each
 * reason is a label, a box image and a row button over both; the row's selected flag is the only
 * record of a tick, and the image and the submit button are brought in line with it after each
 * tap. Both buttons end in the one callback, told apart by the type. The owner calls
 * refreshReasonBtn() to reuse the page with no ticks.
 */
#include "app/rating/WVStarRatingFeedbackView.h"

#include <algorithm>

#include "app/rating/WVStarRateTool.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

Color highlightedTitle() { return *Color::fromBytes(22, 185, 123, 0.3); }

}  // namespace

WVStarRatingFeedbackView::WVStarRatingFeedbackView(const Rect& frame) : View(frame) {
    const auto device = WVStarRateDevice::current();
    const std::string language = WVStarRateTool::wv_starRateGetLanguage();
    if (device.isSmall()) {
        scale_ = 0.3f;
        // German starts higher: 44 + 10 * 0.3 = 47 on a small screen against 51.5 for the others.
        // On a long 568 screen German and Dutch start at 60 against 80.
        top_ = language == "de" ? 10 : 25;
    } else if (device.isLong568()) {
        scale_ = 0.8f;
        top_ = language == "de" || language == "nl" ? 20 : 45;
    } else {
        scale_ = 1;
        top_ = device.notched ? 152 : 65;
    }
    genFeedbackContentView();
}

void WVStarRatingFeedbackView::genFeedbackContentView() {
    const auto device = WVStarRateDevice::current();
    const std::string language = WVStarRateTool::wv_starRateGetLanguage();
    const double W = Screen::main()->bounds().size.width;
    const double V = frame().size.width;
    const bool rtl = WVStarRateTool::isRightAlign();

    // The question.
    const double Q = language == "sr" && device.isSmall() ? W - 60 : W - 96;
    const std::string question = WVStarRateTool::wv_starRateLocalized("new_five_stars_choose");
    auto questionFont = WVStarRateTool::wv_starRate_BFont(19);
    questionLab_ = std::make_shared<Label>(
        Rect((W - Q) / 2, 44 + top_ * scale_, Q, WVStarRateTool::textSize(question, questionFont, Size(Q, 500)).height));
    questionLab_->setFont(questionFont);
    questionLab_->setTextColor(Color::whiteColor());
    questionLab_->setTextAlignment(TextAlignment::Center);
    questionLab_->setNumberOfLines(0);
    questionLab_->setText(question);
    questionLab_->setAccessibilityIdentifier("starRating.feedback.question");
    addSubview(questionLab_);

    // The reasons.
    const double y0 = questionLab_->frame().maxY() + (device.phone && device.width == 320 ? 30 : 50 * scale_);
    double L = y0;
    if ((language == "de" || language == "nl") && device.isLong568()) L -= 15;
    // The gap separates one label's bottom from the next label's top: 10 on tablets and phones
    // shorter than 568, 15 on long 568 screens, 20 on the rest.
    double gap = 20;
    if (device.tablet || (device.phone && device.longSide < 568)) gap = 10;
    else if (device.isLong568()) gap = 15;
    auto reasonFont = WVStarRateTool::wv_starRate_SFont(18);
    // The numbers run from 1 to 5 because they end the text keys and become the tags; reason r
    // sits at index r - 1 in the three vectors, which are filled together to keep that true.
    for (int r = 1; r <= 5; ++r) {
        const std::string text = WVStarRateTool::wv_starRateLocalized("new_five_stars_choose_" + std::to_string(r));
        const double height = WVStarRateTool::textSize(text, reasonFont, Size(V - 104, 500)).height;
        auto label = std::make_shared<Label>(Rect(41, L, V - 104, height));
        label->setFont(reasonFont);
        label->setTextColor(Color::whiteColor());
        label->setNumberOfLines(0);
        label->setTextAlignment(rtl ? TextAlignment::Right : TextAlignment::Left);
        label->setText(text);
        label->setAccessibilityIdentifier("starRating.feedback.reason." + std::to_string(r));
        L += gap + height;

        auto box = std::make_shared<ImageView>(WVStarRateTool::wv_starRateImageNamed("rating_feedback_unselect"));
        // The label ends at 41 + V - 104 = V - 63, so 8 points stay free before the box, which
        // itself ends 35 points from the page's edge.
        box->setFrame(Rect(V - 55, label->frame().minY() + 2, 20, 20));
        box->setAccessibilityIdentifier("starRating.feedback.check." + std::to_string(r));

        // The touch area spans the page's width and is 40 points high, centred on the box. For a
        // label at y 200 the box covers 202 to 222 and the row 192 to 232. It is added after the
        // label and the box so that it lies over them.
        auto row = std::make_shared<Button>(Rect(0, box->frame().midY() - 20, V, 40));
        row->setTag(r);
        row->setAccessibilityIdentifier("starRating.feedback.row." + std::to_string(r));
        row->addTarget([this](Control& sender, const Event*) { changeSuggesstionRate(static_cast<Button&>(sender)); },
                       kControlEventTouchUpInside);

        addSubview(label);
        addSubview(box);
        addSubview(row);
        reasonLabels_.push_back(label);
        checkBoxes_.push_back(box);
        reasonButtons_.push_back(row);
    }

    // Submit.
    double S = std::max(L + 30, y0 + 200 + 35 * scale_);
    // These cuts come after the maximum, so they can go below its limit. Where the gap is 10, the
    // last label ends at L - 10 and the button starts at L + 10 or lower, which still leaves 20
    // points. The shorter phones are tested first, so one that is 320 wide gets 20 off, not 15.
    if (language == "de" || language == "sr" || language == "el") {
        if (device.tablet || (device.phone && device.longSide < 568)) S -= 20;
        else if (device.phone && (device.longSide == 568 || device.width == 320)) S -= 15;
    }
    if (language == "nl" && device.isLong568()) S -= 10;
    auto buttonFont = WVStarRateTool::wv_starRate_BFont(18);
    submitButton_ = std::make_shared<Button>(Rect((W - 241) / 2, S, 241, 45));
    submitButton_->layer().setCornerRadius(22.5);
    submitButton_->setBackgroundColor(Color::whiteColor());
    submitButton_->setTitle(WVStarRateTool::wv_starRateLocalized("five_stars_submit"), kControlStateNormal);
    submitButton_->titleLabel()->setFont(buttonFont);
    submitButton_->setTitleColor(WVStarRateTool::mainColor(), kControlStateNormal);
    submitButton_->setTitleColor(Color::grayColor(), kControlStateDisabled);
    submitButton_->setTitleColor(highlightedTitle(), kControlStateHighlighted);
    // Matches the rows, which all start unticked; refreshSubmit() takes over from the first tap.
    submitButton_->setEnabled(false);
    submitButton_->setAccessibilityIdentifier("starRating.feedback.submit");
    submitButton_->addTarget([this](Control& sender, const Event*) { submitFeedBack(static_cast<Button&>(sender)); },
                             kControlEventTouchUpInside);
    addSubview(submitButton_);

    // Contact support: a title that wraps loses the border, one taller than the button makes it grow.
    const std::string contact = WVStarRateTool::wv_starRateLocalized("contact_support");
    const double contactHeight = WVStarRateTool::textSize(contact, buttonFont, Size(241, 500)).height;
    contactButton_ = std::make_shared<Button>(
        Rect((W - 241) / 2, submitButton_->frame().maxY() + 20, 241, std::max(45.0, contactHeight)));
    contactButton_->layer().setCornerRadius(22.5);
    contactButton_->setBackgroundColor(Color::clearColor());
    // A script whose one line is already taller than 30 points keeps the border until the title wraps.
    const double oneLine = WVStarRateTool::textSize(contact, buttonFont, Size(1e6, 500)).height;
    // With lines of 22 points, a wrapped title measures 44, above both 30 and 22.5, and loses the
    // border. A single line of 33 passes the first test but not 33.5, so it keeps it. The half
    // point absorbs small differences between the two measurements.
    const bool wraps = contactHeight > 30 && contactHeight > oneLine + 0.5;
    if (!wraps) {
        contactButton_->layer().setBorderWidth(1);
        contactButton_->layer().setBorderColor(Color::whiteColor());
    }
    contactButton_->setTitle(contact, kControlStateNormal);
    contactButton_->titleLabel()->setFont(buttonFont);
    contactButton_->titleLabel()->setNumberOfLines(2);
    contactButton_->titleLabel()->setTextAlignment(TextAlignment::Center);
    contactButton_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    contactButton_->setTitleColor(Color::whiteColor().withAlphaComponent(0.3), kControlStateHighlighted);
    contactButton_->setTitleEdgeInsets(EdgeInsets(0, 15, 0, 15));
    contactButton_->setAccessibilityIdentifier("starRating.feedback.contact");
    contactButton_->addTarget([this](Control& sender, const Event*) { contactSupport(static_cast<Button&>(sender)); },
                              kControlEventTouchUpInside);
    addSubview(contactButton_);

    Rect bounds = frame();
    bounds.size.height = contactButton_->frame().maxY();
    setFrame(bounds);
}

void WVStarRatingFeedbackView::changeSuggesstionRate(Button& row) {
    // The flag flips first, because both the image and refreshSubmit() read the new state.
    row.setSelected(!row.isSelected());
    // A tag of 0 would turn into a huge unsigned index, so the one bounds check covers tags that
    // are too low as well as too high.
    const auto index = static_cast<size_t>(row.tag() - 1);
    if (index < checkBoxes_.size()) {
        checkBoxes_[index]->setImage(WVStarRateTool::wv_starRateImageNamed(
            row.isSelected() ? "rating_feedback_select" : "rating_feedback_unselect"));
    }
    refreshSubmit();
}

void WVStarRatingFeedbackView::refreshSubmit() {
    submitButton_->setEnabled(std::any_of(reasonButtons_.begin(), reasonButtons_.end(),
                                          [](const auto& row) { return row->isSelected(); }));
}

// The order is that of the rows, not of the taps: ticking 5 and then 2 gives "2,5,". With nothing
// ticked the text is empty.
std::string WVStarRatingFeedbackView::reasonsText() const {
    std::string text;
    for (const auto& row : reasonButtons_) {
        if (row->isSelected()) text += std::to_string(row->tag()) + ",";
    }
    return text;
}

void WVStarRatingFeedbackView::submitFeedBack(Button&) {
    // The ticks stay as they are after the callback; clearing them is left to refreshReasonBtn().
    if (feedbackDone_) feedbackDone_(kSubmit, reasonsText());
}

void WVStarRatingFeedbackView::contactSupport(Button&) {
    if (feedbackDone_) feedbackDone_(kContactSupport, "");
}

// The controller calls this once the page has slid away. Setting the flags from code does not go
// through changeSuggesstionRate(), so the images and the submit button are reset here by hand. One
// index serves both vectors, which have equal length.
void WVStarRatingFeedbackView::refreshReasonBtn() {
    for (size_t i = 0; i < reasonButtons_.size(); ++i) {
        reasonButtons_[i]->setSelected(false);
        checkBoxes_[i]->setImage(WVStarRateTool::wv_starRateImageNamed("rating_feedback_unselect"));
    }
    submitButton_->setEnabled(false);
}
