#include "tests/support/SharedCloudFolder.h"

#include "platform/services/CloudStorage.h"

namespace testsupport {

SharedCloudFolder::SharedCloudFolder() {
    platform::CloudStorage::resetForTesting();
    platform::CloudStorage::setFolder(folder_.path().string());
}

SharedCloudFolder::~SharedCloudFolder() { platform::CloudStorage::resetForTesting(); }

}  // namespace testsupport
