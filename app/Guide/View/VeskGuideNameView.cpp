/*
 * Runs a page that asks for a name and keeps its layout, text length and Next button in step with
 * what is typed. Control events reach textChanged, activeInput and nextAction through weak
 * references, while keyboard notifications reach keyboardFrameChange, which moves the button.
 * VeskDataManager supplies the first text and takes the final one in saveData, before the delegate
 * is asked to go on. Pages come from make, because build needs an object that a shared pointer
 * already owns.
 */
#include "app/Guide/View/VeskGuideNameView.h"

#include "app/Guide/View/VeskGuideInputPage.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

namespace {
// Height of the input when the field or its font is missing, so that no line height can be read.
constexpr double kFieldHeightWithoutFont = 46;
constexpr double kNextBottom = 15;
}  // namespace

VeskGuideNameView::VeskGuideNameView() : platform::View(platform::Rect()) {}

VeskGuideNameView::~VeskGuideNameView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

// Registering the observer and running build cannot move into the constructor: both need a shared
// pointer to the page, which exists only once make_shared has returned.
std::shared_ptr<VeskGuideNameView> VeskGuideNameView::make() {
    auto page = std::make_shared<VeskGuideNameView>();
    platform::NotificationCenter::defaultCenter().addObserver<VeskGuideNameView>(
        page, platform::UIKeyboardWillChangeFrameNotification, nullptr,
        [](VeskGuideNameView& self, const platform::Notification& n) { self.keyboardFrameChange(n); });
    page->build();
    return page;
}

void VeskGuideNameView::build() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto weak = platform::weakFrom(this);
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("whats_your_name"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.name.title");

    inputBgView_ = std::make_shared<platform::Control>();
    // The page owns this control, so the closure holds the page weakly; a strong capture would
    // form a cycle and neither would be freed. The same goes for the field and button closures
    // below.
    inputBgView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->activeInput();
        },
        platform::kControlEventTouchUpInside);

    inputTF_ = ScrollableTextField::make();
    auto& field = *inputTF_->textField();
    field.setFont(veskFontOf(13, 40));
    field.setTextColor(platform::Color::blackColor());
    field.setTextAlignment(platform::TextAlignment::Left);
    field.setTintColor(colorWithHexString("#354AD8"));
    // Before the page's own target, so that building the page runs no change of its own.
    field.setText(VeskDataManager::getUserName());
    field.setReturnKeyType(platform::ReturnKeyType::Done);
    field.setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
        std::static_pointer_cast<platform::TextFieldDelegate>(platform::sharedFrom(this))));
    field.setAccessibilityIdentifier("guide.name.input");
    field.addTarget(
        [weak](platform::Control& sender, const platform::Event*) {
            auto page = weak.lock();
            auto* text = dynamic_cast<platform::TextField*>(&sender);
            if (page && text) page->textChanged(*text);
        },
        platform::kControlEventEditingChanged);

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#CCCCCC"));

    nextButton_ = guideInputNextButton("guide.name.next", [weak] {
        if (auto page = weak.lock()) page->nextAction();
    });

    // Later views lie on top. The input covers the area from the start of the text to the right
    // edge, so a tap on the free strip to its left lands on inputBgView_ and leads to activeInput.
    for (const platform::ViewPtr& view :
         {platform::ViewPtr(titleLabel_), platform::ViewPtr(inputBgView_), platform::ViewPtr(inputTF_), lineView_,
          platform::ViewPtr(nextButton_)}) {
        addSubview(view);
    }

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(30);
        make.right().equalTo(self).offset(-30);
    });
    placeNextButton(VeskScreen::bottomSafeHeight());
    inputBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(VeskScreen::isWidthLessThan375() ? 84 : 144);
        make.left().equalTo(self).offset(87);
        make.right().equalTo(self).offset(-87);
        make.height().equalTo(78);
    });
    // The input gets its first constraints here, since centring needs the laid-out width of
    // inputBgView_, which is not known while the page is being built.
    platform::DispatchQueue::main().after(0.1, [weak] {
        if (auto page = weak.lock()) page->centerInputForText(VeskDataManager::getUserName());
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(inputBgView_->mas_bottom());
        make.left().right().equalTo(inputBgView_.get());
        // One device pixel, for example a third of a point at scale 3.
        make.height().equalTo(1 / VeskScreen::scale());
    });
    // The stored name was set before the change target existed, so the button's first state is
    // worked out here.
    nextButton_->setEnabled(!field.text().empty());
}

void VeskGuideNameView::placeNextButton(double bottomInset) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Remade rather than added to, or the old bottom distance would stay and conflict with the new
    // one. An inset of 300 puts the button's lower edge 315 points above the page's.
    nextButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37);
        make.height().equalTo(60);
        make.bottom().equalTo(self).offset(-(kNextBottom + bottomInset));
    });
}

void VeskGuideNameView::centerInputForText(const std::string& text) {
    const platform::FontPtr font = veskFontOf(13, 40);
    if (!font) return;
    const double w = textAutoWidthWithHeight(text, inputTF_->bounds().height(), font);
    // An area 200 wide and a text 80 wide give 100 - 40 = 60. A text 260 wide would give -30,
    // which is raised to 0.
    const double left = std::max(0.0, inputBgView_->bounds().width() / 2 - w / 2);
    const auto& fieldFont = inputTF_->textField() ? inputTF_->textField()->font() : nullptr;
    const double height = fieldFont ? fieldFont->lineHeight() : kFieldHeightWithoutFont;
    inputTF_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(inputBgView_.get());
        make.left().equalTo(inputBgView_.get()).offset(left);
        make.right().equalTo(inputBgView_.get());
        make.height().equalTo(height);
    });
}

void VeskGuideNameView::textChanged(platform::TextField& field) {
    centerInputForText(field.text());
    // Cutting the text during composition would disturb the input method, so the limit and the
    // button wait for a later change. The centring above has already followed the marked text.
    if (auto marked = field.markedTextRange(); marked && field.positionFromPosition(marked->start, 0)) return;
    const std::string text = field.text();
    // Counting graphemes instead of bytes makes an emoji of several code points count once and
    // keeps the cut from splitting it.
    if (platform::graphemes::count(text) > kTextLimitNum) {
        // Runs this once more with the shortened text.
        field.setText(platform::graphemes::prefix(text, kTextLimitNum));
    }
    nextButton_->setEnabled(!field.text().empty());
}

void VeskGuideNameView::keyboardFrameChange(const platform::Notification& notification) {
    followKeyboard<VeskGuideNameView>(notification, platform::weakFrom(this),
                                      [](VeskGuideNameView& page, const VeskKeyboardFrameChange& c, bool showing) {
                                          // The keyboard height replaces the safe area inset and
                                          // is not added to it. layoutIfNeeded then applies the
                                          // new position within this call instead of at the next
                                          // layout pass.
                                          page.placeNextButton(showing ? c.endFrame.height() : VeskScreen::bottomSafeHeight());
                                          page.layoutIfNeeded();
                                      });
}

void VeskGuideNameView::activeInput() {
    auto weak = platform::weakFrom(this);
    platform::DispatchQueue::main().after(0.3, [weak] {
        auto page = weak.lock();
        if (page && page->inputTF_->textField()) page->inputTF_->textField()->becomeFirstResponder();
    });
}

bool VeskGuideNameView::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void VeskGuideNameView::saveData() {
    const auto& field = inputTF_->textField();
    VeskDataManager::setUserName(field ? field->text() : std::string());
}

void VeskGuideNameView::nextAction() {
    // Saved first, so that the new name is already stored when the delegate moves on. The save and
    // the event happen even if the delegate is gone or does not respond to next.
    saveData();
    VeskDataManager::addTrackerWithEventName("guide_name_next", std::nullopt);
    if (auto d = delegate_.lock(); d && d->respondsToNext()) d->next();
}
