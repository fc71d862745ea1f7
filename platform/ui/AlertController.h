#pragma once
// AlertController: an alert or an action sheet drawn like the phone's (the platform's UIAlertController).
//
// An alert is a 270-point card in the middle of a dimmed screen: an optional title and message, the text
// fields, and the actions, side by side when there are two (cancel first), else one under the other with
// the cancel action last. An action sheet rises from the bottom: the title and message in grey over the
// actions in the order added, and the cancel action in a card of its own below; a tap beside the sheet
// acts as its cancel action. Tapping an action dismisses the controller and runs the action's handler once
// the dismissal is over. It presents over the full screen with its own fade (and the sheet's slide).
// Ids: "alert.card" or "sheet.card", and "alert.action.<n>" for the action added n-th (from 0).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace platform {

class Button;
class TextField;

// The platform's raw values.
enum class AlertControllerStyle : int64_t { ActionSheet = 0, Alert = 1 };
enum class AlertActionStyle : int64_t { Default = 0, Cancel = 1, Destructive = 2 };

class AlertAction {
public:
    using Handler = std::function<void(AlertAction&)>;
    AlertAction(std::string title, AlertActionStyle style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
    static std::shared_ptr<AlertAction> make(std::string title, AlertActionStyle style, Handler handler = {}) {
        return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
    }
    const std::string& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const Handler& handler() const { return handler_; }

private:
    std::string title_;
    AlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};

class AlertController : public ViewController, public ViewControllerTransitioningDelegate {
public:
    static constexpr double kAlertWidth = 270;
    static constexpr double kTransitionDuration = 0.25;

    AlertController(std::optional<std::string> title, std::optional<std::string> message, AlertControllerStyle style);
    static std::shared_ptr<AlertController> make(std::optional<std::string> title, std::optional<std::string> message,
                                                 AlertControllerStyle style) {
        return std::make_shared<AlertController>(std::move(title), std::move(message), style);
    }
    std::string className() const override { return "UIAlertController"; }

    AlertControllerStyle preferredStyle() const { return style_; }
    const std::optional<std::string>& alertTitle() const { return alertTitle_; }
    void setAlertTitle(std::optional<std::string> title) { alertTitle_ = std::move(title); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }

    // Adds an action; a second cancel action is refused (logged).
    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    std::shared_ptr<AlertAction> preferredAction() const { return preferred_; }
    void setPreferredAction(std::shared_ptr<AlertAction> action) { preferred_ = std::move(action); }
    // Alerts only (logged and refused for a sheet): a field set up by `configure` (placeholder, font, clear
    // button, text).
    void addTextField(const std::function<void(TextField&)>& configure);
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return fields_; }

    // The buttons in the order they are shown (after the view loaded).
    std::vector<std::shared_ptr<Button>> actionButtons() const;
    // The card the content sits on.
    const ViewPtr& card() const { return card_; }

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    // ViewControllerTransitioningDelegate: the fade (and the sheet's slide).
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const ViewControllerPtr& presented, const ViewControllerPtr& presenting,
        const ViewControllerPtr& source) override;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const ViewControllerPtr& dismissed) override;

private:
    friend class AlertAnimator;
    std::vector<std::shared_ptr<AlertAction>> shownOrder() const;
    void tapped(const std::shared_ptr<AlertAction>& action);
    void buildCard();
    void layoutAlert();
    void layoutSheet();

    std::optional<std::string> alertTitle_;
    std::optional<std::string> message_;
    AlertControllerStyle style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertAction> preferred_;
    std::vector<std::shared_ptr<TextField>> fields_;
    ViewPtr dim_;
    ViewPtr card_;
    ViewPtr cancelCard_;
    ViewPtr header_;
    std::vector<std::pair<std::shared_ptr<AlertAction>, std::shared_ptr<Button>>> buttons_;
    std::vector<ViewPtr> separators_;
    bool handled_ = false;
};

}  // namespace platform
