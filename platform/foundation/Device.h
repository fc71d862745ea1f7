#pragma once
// The device the app runs on (the platform's UIDevice and the few system settings the app reads). On the
// desktop most values are fixed or settable; the vendor identifier is a UUID kept in the current sandbox, so
// it stays the same across launches of one installation.
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Uuid.h"

namespace platform {

class Device {
public:
    // The values of the platform's UIUserInterfaceIdiom and UIDeviceOrientation.
    enum class Idiom { Phone = 0, Pad = 1 };
    enum class Orientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    static Device& current();

    // identifierForVendor: read from, or on first use written to, Library/"vendorIdentifier" of the current
    // sandbox. A damaged file is replaced by a new identifier.
    Uuid identifierForVendor();
    // name: the host's name unless set.
    std::string name();
    void setName(std::string name);
    // systemVersion: "16.0", which passes the app's "12.0", "13.2" and "14.5" checks; settable for tests.
    std::string systemVersion();
    void setSystemVersion(std::string version);
    // The hardware identifier (uname's machine field, for example "x86_64").
    std::string machine();
    // userInterfaceIdiom: Phone unless the host picks a tablet profile.
    Idiom idiom();
    void setIdiom(Idiom idiom);
    // orientation: always portrait; the app runs in portrait only.
    Orientation orientation() const { return Orientation::Portrait; }
    // Whether the system shows a 12-hour clock; none means "as the locale prefers".
    std::optional<bool> uses12HourClock();
    void setUses12HourClock(std::optional<bool> value);
    // The system output volume, 0 to 1 (1 at start); set values are clamped.
    float systemVolume();
    void setSystemVolume(float volume);

    // Back to the defaults; the vendor identifier is read from the sandbox again.
    static void resetForTesting();

private:
    Device() = default;
    void reset();

    std::mutex mutex_;
    std::string vendorRoot_;
    Uuid vendorId_;
    std::optional<std::string> name_;
    std::string systemVersion_ = "16.0";
    Idiom idiom_ = Idiom::Phone;
    std::optional<bool> twelveHour_;
    float volume_ = 1.0f;
};

}  // namespace platform
