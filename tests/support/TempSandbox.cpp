#include "tests/support/TempSandbox.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

TempSandbox::TempSandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempSandbox::~TempSandbox() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
