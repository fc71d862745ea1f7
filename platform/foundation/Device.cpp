#include "platform/foundation/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace platform {

Device& Device::current() {
    static Device device;
    return device;
}

Uuid Device::identifierForVendor() {
    auto sandbox = Sandbox::current();
    std::lock_guard lock(mutex_);
    if (vendorRoot_ == sandbox->root()) return vendorId_;
    std::string file = (std::filesystem::path(sandbox->libraryPath()) / "vendorIdentifier").string();
    std::optional<Uuid> id;
    if (auto text = FileManager::readText(file)) {
        std::string trimmed = *text;
        while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
        id = Uuid::parse(trimmed);
        if (!id) Log::warning("device: " + file + " holds no identifier; making a new one");
    }
    if (!id) {
        id = Uuid::random();
        std::string error;
        if (!FileManager::writeText(file, id->string() + "\n", &error)) Log::error("device: " + error);
    }
    vendorRoot_ = sandbox->root();
    vendorId_ = *id;
    return vendorId_;
}

std::string Device::name() {
    std::lock_guard lock(mutex_);
    if (name_) return *name_;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "Vesk";
}

void Device::setName(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

std::string Device::systemVersion() {
    std::lock_guard lock(mutex_);
    return systemVersion_;
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard lock(mutex_);
    systemVersion_ = std::move(version);
}

std::string Device::machine() {
    struct utsname u {};
    if (::uname(&u) != 0) return "unknown";
    return u.machine;
}

Device::Idiom Device::idiom() {
    std::lock_guard lock(mutex_);
    return idiom_;
}

void Device::setIdiom(Idiom idiom) {
    std::lock_guard lock(mutex_);
    idiom_ = idiom;
}

std::optional<bool> Device::uses12HourClock() {
    std::lock_guard lock(mutex_);
    return twelveHour_;
}

void Device::setUses12HourClock(std::optional<bool> value) {
    std::lock_guard lock(mutex_);
    twelveHour_ = value;
}

float Device::systemVolume() {
    std::lock_guard lock(mutex_);
    return volume_;
}

void Device::setSystemVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Device::reset() {
    std::lock_guard lock(mutex_);
    vendorRoot_.clear();
    vendorId_ = Uuid();
    name_.reset();
    systemVersion_ = "16.0";
    idiom_ = Idiom::Phone;
    twelveHour_.reset();
    volume_ = 1.0f;
}

void Device::resetForTesting() { current().reset(); }

}  // namespace platform
