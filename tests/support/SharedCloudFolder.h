#pragma once
// A temporary folder made the cloud storage's bucket for the length of a test, as the program's --cloud-dir
// makes it: sandboxes switched during the test all reach the same objects. The storage stand-in is reset
// before and after, and the folder removed.
#include <filesystem>

#include "tests/support/TempSandbox.h"

namespace testsupport {

class SharedCloudFolder {
public:
    SharedCloudFolder();
    ~SharedCloudFolder();
    SharedCloudFolder(const SharedCloudFolder&) = delete;
    SharedCloudFolder& operator=(const SharedCloudFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempSandbox folder_;
};

}  // namespace testsupport
