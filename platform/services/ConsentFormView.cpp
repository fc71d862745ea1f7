#include "platform/services/ConsentFormView.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Font.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ServiceWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kFormMargin = 24;
constexpr double kChoiceHeight = 48;

std::shared_ptr<Button> choiceButton(const std::string& title, const std::string& id, bool filled) {
    auto button = Button::buttonWithType(ButtonType::System);
    button->setTitle(title, kControlStateNormal);
    button->setAccessibilityIdentifier(id);
    button->layer().setCornerRadius(8);
    if (filled) {
        button->setBackgroundColor(Color::fromRGB24(0x1A73E8));
        button->setTitleColor(Color::whiteColor(), kControlStateNormal);
    } else {
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(Color::fromRGB24(0x1A73E8));
    }
    return button;
}

}  // namespace

ConsentFormView::ConsentFormView(const Rect& frame, std::function<void(ConsentChoice)> answer)
    : View(frame),
      title_(std::make_shared<Label>()),
      message_(std::make_shared<Label>()),
      consent_(choiceButton("Consent", "consent.consent", true)),
      doNotConsent_(choiceButton("Do not consent", "consent.doNotConsent", false)),
      close_(Button::buttonWithType(ButtonType::System)),
      answer_(std::move(answer)) {
    setBackgroundColor(Color::whiteColor());
    setAccessibilityIdentifier("consent.form");
    std::string app = Bundle::main()->displayName();
    title_->setText(app.empty() ? "Your privacy choices" : app + " asks for your consent to use your personal data");
    title_->setFont(Font::boldSystemFontOfSize(20));
    title_->setNumberOfLines(0);
    message_->setText(
        "Ads may be personalised using your data: unique identifiers, the apps you use and your interactions with "
        "ads. You can change your choice later in the app's privacy settings.");
    message_->setFont(Font::systemFontOfSize(15));
    message_->setTextColor(Color::fromRGB24(0x505056));
    message_->setNumberOfLines(0);
    close_->setTitle("Close", kControlStateNormal);
    close_->setAccessibilityIdentifier("consent.close");
    consent_->addTarget([this](Control&, const Event*) { choose(ConsentChoice::Consent); }, kControlEventTouchUpInside);
    doNotConsent_->addTarget([this](Control&, const Event*) { choose(ConsentChoice::DoNotConsent); },
                             kControlEventTouchUpInside);
    close_->addTarget([this](Control&, const Event*) { choose(ConsentChoice::Dismiss); }, kControlEventTouchUpInside);
    for (const ViewPtr& v : std::initializer_list<ViewPtr>{title_, message_, consent_, doNotConsent_, close_}) addSubview(v);
}

void ConsentFormView::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    double top = 0;
    double bottom = 0;
    if (auto window = ServiceWindow::showing(*this)) {
        top = window->windowSafeAreaInsets().top;
        bottom = window->windowSafeAreaInsets().bottom;
    }
    double width = std::max(0.0, b.width() - 2 * kFormMargin);
    close_->setFrame(Rect(b.width() - 72, top + 8, 64, 44));
    double titleHeight = title_->sizeThatFits({width, 0}).height;
    title_->setFrame(Rect(kFormMargin, top + 64, width, titleHeight));
    double messageHeight = message_->sizeThatFits({width, 0}).height;
    message_->setFrame(Rect(kFormMargin, title_->frame().maxY() + 16, width, messageHeight));
    double y = b.height() - bottom - kFormMargin - kChoiceHeight;
    doNotConsent_->setFrame(Rect(kFormMargin, y, width, kChoiceHeight));
    consent_->setFrame(Rect(kFormMargin, y - 12 - kChoiceHeight, width, kChoiceHeight));
}

void ConsentFormView::choose(ConsentChoice choice) {
    auto keep = weak_from_this().lock();
    auto answer = std::exchange(answer_, nullptr);
    if (!answer) return;
    if (auto window = ServiceWindow::showing(*this)) window->dismiss();
    answer(choice);
}

std::shared_ptr<ConsentFormView> ConsentFormView::present(std::function<void(ConsentChoice)> answer) {
    auto view = std::make_shared<ConsentFormView>(Rect(), std::move(answer));
    ServiceWindow::present(view, ServiceWindow::kLevelFullScreen);
    return view;
}

void ConsentFormView::install() {
    ConsentForm::setPresenter([](const std::shared_ptr<Object>&, std::function<void(ConsentChoice)> answer) {
        present(std::move(answer));
    });
}

}  // namespace platform
