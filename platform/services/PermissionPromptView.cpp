#include "platform/services/PermissionPromptView.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Font.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/ServiceWindow.h"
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

std::string PermissionPromptView::appName() {
    auto bundle = Bundle::main();
    std::string app = bundle ? bundle->displayName() : std::string();
    return app.empty() ? "this app" : app;
}

PermissionPromptView::PermissionPromptView(const Rect& frame, const Texts& texts, std::function<void(bool allow)> answer)
    : View(frame),
      alert_(std::make_shared<View>()),
      deny_(alertButton(texts.deny, texts.prefix + ".deny")),
      allow_(alertButton(texts.allow, texts.prefix + ".allow")),
      answer_(std::move(answer)) {
    auto bundle = Bundle::main();
    title_ = alertLabel(texts.title, Font::boldSystemFontOfSize(17));
    message_ = alertLabel(bundle ? bundle->infoValue(texts.reasonInfoKey).stringValue() : std::string(),
                          Font::systemFontOfSize(13));
    setBackgroundColor(Color::white(0, 0.4));
    setAccessibilityIdentifier(texts.prefix + ".prompt");
    alert_->setBackgroundColor(Color::fromRGB24(0xF2F2F2));
    alert_->layer().setCornerRadius(14);
    alert_->setClipsToBounds(true);
    for (const ViewPtr& v : std::initializer_list<ViewPtr>{title_, message_, deny_, allow_}) alert_->addSubview(v);
    addSubview(alert_);
    deny_->addTarget([this](Control&, const Event*) { choose(false); }, kControlEventTouchUpInside);
    allow_->addTarget([this](Control&, const Event*) { choose(true); }, kControlEventTouchUpInside);
}

void PermissionPromptView::layoutSubviews() {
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

void PermissionPromptView::choose(bool allow) {
    auto keep = weak_from_this().lock();
    auto answer = std::exchange(answer_, nullptr);
    if (!answer) return;
    if (auto window = ServiceWindow::showing(*this)) window->dismiss();
    answer(allow);
}

std::shared_ptr<PermissionPromptView> PermissionPromptView::present(const Texts& texts,
                                                                    std::function<void(bool allow)> answer) {
    auto view = std::make_shared<PermissionPromptView>(Rect(), texts, std::move(answer));
    ServiceWindow::present(view, ServiceWindow::kLevelSystemPrompt);
    return view;
}

void PermissionPromptView::install() {
    CaptureDevice::setCameraPromptPresenter([](std::function<void(bool allow)> answer) {
        present({"camera", "“" + appName() + "” Would Like to Access the Camera", "NSCameraUsageDescription",
                 "Don’t Allow", "OK"},
                std::move(answer));
    });
    PhotoLibrary::setPromptPresenter([](std::function<void(bool allow)> answer) {
        present({"photos", "“" + appName() + "” Would Like to Access Your Photos", "NSPhotoLibraryUsageDescription",
                 "Don’t Allow", "Allow Access to All Photos"},
                std::move(answer));
    });
}

}  // namespace platform
