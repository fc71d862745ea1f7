#include "tests/support/CurrentSandbox.h"

#include <stdexcept>
#include <string>

namespace testsupport {

CurrentSandbox::CurrentSandbox() : sandbox_(std::make_shared<const platform::Sandbox>(temp_.path().string())) {
    std::string error;
    if (!platform::Sandbox::setCurrent(sandbox_, &error)) throw std::runtime_error(error);
}

CurrentSandbox::~CurrentSandbox() { platform::Sandbox::resetForTesting(); }

}  // namespace testsupport
