/*
 * Finds the first responder through the application's key window, and resigns it only when there
 * is one.
 */
#include "app/shell/VeskFirstResponder.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

std::shared_ptr<platform::Responder> currentFirstResponder() {
    auto window = platform::Application::shared().keyWindow();
    return window ? window->firstResponder() : nullptr;
}

void currentFirstResponderResignFirstResponder() {
    if (auto responder = currentFirstResponder()) responder->resignFirstResponder();
}
