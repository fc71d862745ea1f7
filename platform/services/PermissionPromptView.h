#pragma once
// PermissionPromptView: a system permission question on the desktop: a dimmed screen with an alert holding a
// title, the app's reason (an Info key) and two answers, in a window of its own over everything. Its
// identifiers start with a prefix: "<prefix>.prompt", "<prefix>.deny", "<prefix>.allow". The tracking prompt
// is one; install() makes it the camera's and the photo library's prompt as well. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;

class PermissionPromptView : public View {
public:
    static constexpr double kAlertWidth = 270;

    struct Texts {
        std::string prefix;
        std::string title;
        std::string reasonInfoKey;
        std::string deny;
        std::string allow;
    };

    PermissionPromptView(const Rect& frame, const Texts& texts, std::function<void(bool allow)> answer);
    std::string className() const override { return "PermissionPromptView"; }

    // The camera's and the photo library's questions, each as this prompt.
    static void install();
    static std::shared_ptr<PermissionPromptView> present(const Texts& texts, std::function<void(bool allow)> answer);
    // The app's name for the titles ("this app" without one).
    static std::string appName();

    // Takes the prompt away and answers (once).
    void choose(bool allow);

    void layoutSubviews() override;

private:
    std::shared_ptr<View> alert_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> message_;
    std::shared_ptr<Button> deny_;
    std::shared_ptr<Button> allow_;
    std::function<void(bool)> answer_;
};

}  // namespace platform
