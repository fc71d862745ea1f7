#pragma once
// The first responder of the key window, and making it resign.
#include <memory>

#include "platform/ui/Responder.h"

// The key window's first responder; null when there is no key window or nothing is first responder.
std::shared_ptr<platform::Responder> currentFirstResponder();
// Asks that first responder to resign.
void currentFirstResponderResignFirstResponder();
