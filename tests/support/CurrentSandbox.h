#pragma once
// A fresh temporary sandbox made the process's current one for the length of a test; the current sandbox is
// cleared again at the end, and the folder removed.
#include <memory>

#include "platform/foundation/Sandbox.h"
#include "tests/support/TempSandbox.h"

namespace testsupport {

class CurrentSandbox {
public:
    CurrentSandbox();
    ~CurrentSandbox();
    CurrentSandbox(const CurrentSandbox&) = delete;
    CurrentSandbox& operator=(const CurrentSandbox&) = delete;

    const platform::Sandbox& sandbox() const { return *sandbox_; }
    const std::filesystem::path& path() const { return temp_.path(); }

private:
    TempSandbox temp_;
    std::shared_ptr<const platform::Sandbox> sandbox_;
};

}  // namespace testsupport
