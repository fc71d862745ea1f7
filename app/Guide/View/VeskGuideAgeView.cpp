/*
 * Runs the age page from building to saving. An edit passes the replacement filter first, then
 * textChanged, which clamps the number and switches the Next button. Keyboard notifications move
 * that button through its frame and its constraint together. The input field holds the answer
 * until saveData hands it to the data manager, and nextAction does that before it reports the band
 * and calls the delegate.
 */
#include "app/Guide/View/VeskGuideAgeView.h"

#include <algorithm>

#include "app/Guide/View/VeskGuideInputPage.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextClasses.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

namespace {
constexpr double kAgeFieldHeightWithoutFont = 46;
// Gap under the Next button: over the safe area at rest, over the keyboard while that shows.
constexpr double kAgeNextBottom = 15;
}  // namespace

std::string VeskGuideAgeView::ageBand(int64_t age) {
    if (age <= 0) return "";
    if (age <= 17) return "child";
    if (age <= 25) return "teen";
    if (age <= 40) return "adult";
    if (age <= 60) return "middle";
    return "elder";
}

// Judges whole scalars, not bytes, so a character of several bytes counts once. "1-2" passes, "-"
// and "12a" do not. The empty text needs its own test, because any_of over nothing is false and
// deletions would be refused.
bool VeskGuideAgeView::acceptsReplacement(const std::string& replacement) {
    if (replacement.empty()) return true;
    const std::u32string scalars = platform::text::scalars(replacement);
    if (std::any_of(scalars.begin(), scalars.end(), platform::text::isLetter)) return false;
    return std::any_of(scalars.begin(), scalars.end(), platform::text::isDecimalDigit);
}

VeskGuideAgeView::VeskGuideAgeView() : platform::View(platform::Rect()) {}

VeskGuideAgeView::~VeskGuideAgeView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

// Building is a second step because build takes shared and weak pointers to the page, which do not
// exist while the constructor runs. A page that was constructed but not built has no input field
// for saveData or activeInput to use.
std::shared_ptr<VeskGuideAgeView> VeskGuideAgeView::make() {
    auto page = std::make_shared<VeskGuideAgeView>();
    platform::NotificationCenter::defaultCenter().addObserver<VeskGuideAgeView>(
        page, platform::UIKeyboardWillChangeFrameNotification, nullptr,
        [](VeskGuideAgeView& self, const platform::Notification& n) { self.keyboardFrameChange(n); });
    page->build();
    return page;
}

void VeskGuideAgeView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // The page owns the controls that keep these closures, so a shared pointer in them would form
    // a cycle and the page would never be freed.
    auto weak = platform::weakFrom(this);
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    // The name goes in as an argument only, never as a format.
    titleLabel_->setText(platform::formatRuntime(localizedText("user_guide_how_old"), {VeskDataManager::getUserName()}));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.age.title");

    inputTF_ = std::make_shared<platform::TextField>();
    inputTF_->setFont(veskFontOf(13, 44));
    inputTF_->setTextColor(platform::Color::blackColor());
    inputTF_->setTextAlignment(platform::TextAlignment::Center);
    inputTF_->setTintColor(colorWithHexString("#354AD8"));
    inputTF_->setKeyboardType(platform::KeyboardType::ASCIICapableNumberPad);
    setDoneToolBar(*inputTF_);
    inputTF_->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(platform::sharedFrom(this)));
    const int64_t age = VeskDataManager::getUserAge();
    // A stored age below 1 counts as no answer: the field stays empty and Next starts disabled.
    if (age >= kMinAge) inputTF_->setText(std::to_string(age));
    inputTF_->setAccessibilityIdentifier("guide.age.input");
    inputTF_->addTarget(
        [weak](platform::Control& sender, const platform::Event*) {
            auto page = weak.lock();
            auto* field = dynamic_cast<platform::TextField*>(&sender);
            if (page && field) page->textChanged(*field);
        },
        platform::kControlEventEditingChanged);

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#CCCCCC"));

    nextButton_ = guideInputNextButton("guide.age.next", [weak] {
        if (auto page = weak.lock()) page->nextAction();
    });

    for (const platform::ViewPtr& view : {platform::ViewPtr(titleLabel_), platform::ViewPtr(inputTF_), lineView_,
                                          platform::ViewPtr(nextButton_)}) {
        addSubview(view);
    }

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(30);
        make.right().equalTo(self).offset(-30);
    });
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37);
        make.height().equalTo(60);
        nextBottom_ = make.bottom().equalTo(self).offset(-(kAgeNextBottom + VeskScreen::bottomSafeHeight()));
    });
    // The input rests on the lower of its two bounds: the page's top, and the question's bottom.
    const double fieldHeight = inputTF_->font() ? inputTF_->font()->lineHeight() : kAgeFieldHeightWithoutFont;
    inputTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().greaterThanOrEqualTo(self).offset(VeskScreen::isWidthLessThan375() ? 100 : 160);
        make.top().greaterThanOrEqualTo(titleLabel_->mas_bottom()).offset(10).priority(900);
        // The weakest constraint pulls the input up until one of the two bounds stops it; without
        // it the position below them would be open. On a wider screen a question 100 high asks for
        // 12 + 100 + 10 = 122, so 160 holds; one 170 high pushes the input to 192.
        make.top().equalTo(self).offset(0).priority(1);
        make.left().equalTo(self).offset(87);
        make.right().equalTo(self).offset(-87);
        make.height().equalTo(fieldHeight);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(inputTF_->mas_bottom()).offset(16);
        make.left().right().equalTo(inputTF_.get());
        make.height().equalTo(1 / VeskScreen::scale());
    });
    nextButton_->setEnabled(!inputTF_->text().empty());
}

bool VeskGuideAgeView::textFieldShouldChangeCharactersInRange(platform::TextField&, platform::Range,
                                                             const std::string& string) {
    return acceptsReplacement(string);
}

void VeskGuideAgeView::textChanged(platform::TextField& field) {
    // While an input method is still composing, the text is not final: clamping would overwrite
    // it, so the text and the button are left alone until composing ends.
    if (auto marked = field.markedTextRange(); marked && field.positionFromPosition(marked->start, 0)) return;
    const std::string text = field.text();
    if (text.empty()) {
        nextButton_->setEnabled(false);
        return;
    }
    // The clamp runs on each edit, not on leaving the field: typing 1, 2, 0 shows 1, 12, then 99.
    if (const auto value = platform::numbers::parseInt64(text)) {
        // Set by code: no second change.
        if (*value >= 100) field.setText(std::to_string(kMaxAge));
        else if (*value <= 0) field.setText(std::to_string(kMinAge));
    }
    nextButton_->setEnabled(true);
}

// Here bottom is a y in the page, while the constraint counts from the page's bottom edge: on a
// page 700 high, 385 becomes an offset of -315.
void VeskGuideAgeView::moveNextButtonBottom(double bottom) {
    VeskFrame::setBottom(*nextButton_, bottom);
    // The constraint follows, so that a later layout pass leaves the button above the keyboard.
    if (nextBottom_) nextBottom_->offset(bottom - bounds().height());
}

void VeskGuideAgeView::keyboardFrameChange(const platform::Notification& notification) {
    followKeyboard<VeskGuideAgeView>(notification, platform::weakFrom(this),
                                     [](VeskGuideAgeView& page, const VeskKeyboardFrameChange& c, bool showing) {
                                         // Subtracting the keyboard's height counts on the page
                                         // reaching the bottom of the screen. With a page 700 high
                                         // and a keyboard of 300 the button ends at 385; hidden,
                                         // with a safe area of 34, it returns to 651, the place
                                         // build gave it.
                                         const double height = page.bounds().height();
                                         page.moveNextButtonBottom(
                                             showing ? height - c.endFrame.height() - kAgeNextBottom
                                                     : height - kAgeNextBottom - VeskScreen::bottomSafeHeight());
                                     });
}

void VeskGuideAgeView::activeInput() { inputTF_->becomeFirstResponder(); }

void VeskGuideAgeView::saveData() {
    // A text that does not parse leaves the earlier stored age in place. No clamping happens here;
    // the limits come from textChanged.
    if (const auto value = platform::numbers::parseInt64(inputTF_->text())) VeskDataManager::setUserAge(*value);
}

void VeskGuideAgeView::nextAction() {
    inputTF_->resignFirstResponder();
    saveData();
    // The band is worked out from the stored age, not from the field, so saveData has to come
    // first.
    VeskDataManager::addTrackerWithEventName("guide_age_next", ageBand(VeskDataManager::getUserAge()));
    if (auto d = delegate_.lock(); d && d->respondsToNext()) d->next();
}
