#include "platform/services/TrackingPromptView.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Font.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/TrackingManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;

std::shared_ptr<Label> alertLabel(const std::string& text, FontPtr font) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(std::move(font));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<Button> alertButton(const std::string& title, const std::string& id) {
    auto button = Button::buttonWithType(ButtonType::System);
    button->setTitle(title, kControlStateNormal);
    button->setAccessibilityIdentifier(id);
    return button;
}

}  // namespace

TrackingPromptView::TrackingPromptView(const Rect& frame, std::function<void(bool allow)> answer)
    : View(frame),
      alert_(std::make_shared<View>()),
      deny_(alertButton("Ask App Not to Track", "tracking.deny")),
      allow_(alertButton("Allow", "tracking.allow")),
      answer_(std::move(answer)) {
    auto bundle = Bundle::main();
    std::string app = bundle->displayName();
    if (app.empty()) app = "this app";
    title_ = alertLabel("Allow “" + app + "” to track your activity across other companies’ apps and websites?",
                        Font::boldSystemFontOfSize(17));
    message_ = alertLabel(bundle->infoValue("NSUserTrackingUsageDescription").stringValue(), Font::systemFontOfSize(13));
    setBackgroundColor(Color::white(0, 0.4));
    setAccessibilityIdentifier("tracking.prompt");
    alert_->setBackgroundColor(Color::fromRGB24(0xF2F2F2));
    alert_->layer().setCornerRadius(14);
    alert_->setClipsToBounds(true);
    for (const ViewPtr& v : std::initializer_list<ViewPtr>{title_, message_, deny_, allow_}) alert_->addSubview(v);
    addSubview(alert_);
    deny_->addTarget([this](Control&, const Event*) { choose(false); }, kControlEventTouchUpInside);
    allow_->addTarget([this](Control&, const Event*) { choose(true); }, kControlEventTouchUpInside);
}

void TrackingPromptView::layoutSubviews() {
    View::layoutSubviews();
    double width = kAlertWidth - 2 * kPadding;
    double titleHeight = title_->sizeThatFits({width, 0}).height;
    double messageHeight = message_->text().empty() ? 0 : message_->sizeThatFits({width, 0}).height;
    title_->setFrame(Rect(kPadding, 20, width, titleHeight));
    message_->setFrame(Rect(kPadding, title_->frame().maxY() + 4, width, messageHeight));
    double y = message_->frame().maxY() + 20;
    deny_->setFrame(Rect(0, y, kAlertWidth, kButtonHeight));
    allow_->setFrame(Rect(0, y + kButtonHeight, kAlertWidth, kButtonHeight));
    double height = y + 2 * kButtonHeight;
    Rect b = bounds();
    alert_->setFrame(Rect((b.width() - kAlertWidth) / 2, (b.height() - height) / 2, kAlertWidth, height));
}

void TrackingPromptView::choose(bool allow) {
    auto keep = weak_from_this().lock();
    auto answer = std::exchange(answer_, nullptr);
    if (!answer) return;
    if (auto window = ServiceWindow::showing(*this)) window->dismiss();
    answer(allow);
}

std::shared_ptr<TrackingPromptView> TrackingPromptView::present(std::function<void(bool allow)> answer) {
    auto view = std::make_shared<TrackingPromptView>(Rect(), std::move(answer));
    ServiceWindow::present(view, ServiceWindow::kLevelSystemPrompt);
    return view;
}

void TrackingPromptView::install() {
    TrackingManager::setPresenter([](std::function<void(bool allow)> answer) { present(std::move(answer)); });
}

}  // namespace platform
