#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "tests/support/CurrentSandbox.h"

using platform::Device;
using platform::FileManager;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::resetForTesting(); }
    void TearDown() override { Device::resetForTesting(); }
};

}  // namespace

TEST_F(DeviceTest, VendorIdentifierIsKeptInTheSandbox) {
    std::string first;
    std::string file;
    {
        testsupport::CurrentSandbox sandbox;
        first = Device::current().identifierForVendor().string();
        EXPECT_EQ(first.size(), 36u);
        file = (std::filesystem::path(sandbox.sandbox().libraryPath()) / "vendorIdentifier").string();
        EXPECT_EQ(FileManager::readText(file), first + "\n");
        // A new launch of the same installation reads it back.
        Device::resetForTesting();
        EXPECT_EQ(Device::current().identifierForVendor().string(), first);

        // A damaged file gives way to a new identifier.
        ASSERT_TRUE(FileManager::writeText(file, "garbage"));
        Device::resetForTesting();
        std::string replaced = Device::current().identifierForVendor().string();
        EXPECT_NE(replaced, first);
        EXPECT_EQ(FileManager::readText(file), replaced + "\n");
    }
    testsupport::CurrentSandbox otherInstall;
    EXPECT_NE(Device::current().identifierForVendor().string(), first);
}

TEST_F(DeviceTest, FixedAndSettableValues) {
    auto& d = Device::current();
    // The version passes the app's minimum-version checks.
    std::string version = d.systemVersion();
    int major = std::stoi(version);
    EXPECT_GE(major, 14) << version;
    EXPECT_FALSE(d.machine().empty());
    EXPECT_FALSE(d.name().empty());
    d.setName("Test Phone");
    EXPECT_EQ(d.name(), "Test Phone");
    EXPECT_EQ(d.idiom(), Device::Idiom::Phone);
    EXPECT_EQ(d.orientation(), Device::Orientation::Portrait);
    EXPECT_EQ(d.uses12HourClock(), std::nullopt);
    d.setUses12HourClock(true);
    EXPECT_EQ(d.uses12HourClock(), true);

    EXPECT_FLOAT_EQ(d.systemVolume(), 1.0f);
    d.setSystemVolume(0.25f);
    EXPECT_FLOAT_EQ(d.systemVolume(), 0.25f);
    d.setSystemVolume(3.0f);
    EXPECT_FLOAT_EQ(d.systemVolume(), 1.0f);
    d.setSystemVolume(-1.0f);
    EXPECT_FLOAT_EQ(d.systemVolume(), 0.0f);
}
