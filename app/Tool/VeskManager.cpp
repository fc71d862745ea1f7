#include "app/Tool/VeskManager.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Locale.h"

namespace {

struct Notices {
    std::mutex mutex;
    VeskManager::NoticePresenter presenter;
    std::vector<std::string> shown;
};

Notices& notices() {
    static Notices shared;
    return shared;
}

}  // namespace

VeskManager& VeskManager::shareManager() {
    static VeskManager* shared = new VeskManager();
    return *shared;
}

void VeskManager::resetForTesting() {
    VeskManager& manager = shareManager();
    {
        std::lock_guard lock(manager.mutex_);
        manager.dateFormatter_.reset();
        manager.yearTick_ = {};
    }
    std::lock_guard lock(notices().mutex);
    notices().presenter = nullptr;
    notices().shown.clear();
}

const platform::DateFormatter& VeskManager::dateFormatter() {
    std::lock_guard lock(mutex_);
    if (!dateFormatter_) dateFormatter_.emplace("yyyyMMdd", platform::Locale::posix());
    return *dateFormatter_;
}

void VeskManager::setDateFormatter(platform::DateFormatter formatter) {
    std::lock_guard lock(mutex_);
    dateFormatter_ = std::move(formatter);
}

platform::Dict VeskManager::yearTick() const {
    std::lock_guard lock(mutex_);
    return yearTick_;
}

void VeskManager::setYearTick(platform::Dict ticks) {
    std::lock_guard lock(mutex_);
    yearTick_ = std::move(ticks);
}

bool VeskManager::isSystem12Hour() {
    if (auto chosen = platform::Device::current().uses12HourClock()) return *chosen;
    return platform::DateFormatter::dateFormatFromTemplate("j", platform::Locale::current()).find('a') !=
           std::string::npos;
}

void VeskManager::syncAlert(const platform::Value& object) {
    if (!object.isString()) return;
    std::string text = object.stringValue();
    platform::DispatchQueue::main().async([text = std::move(text)] {
        NoticePresenter presenter;
        {
            std::lock_guard lock(notices().mutex);
            notices().shown.push_back(text);
            presenter = notices().presenter;
        }
        if (presenter) presenter(text);
    });
}

void VeskManager::setNoticePresenter(NoticePresenter presenter) {
    std::lock_guard lock(notices().mutex);
    notices().presenter = std::move(presenter);
}

std::vector<std::string> VeskManager::shownNotices() {
    std::lock_guard lock(notices().mutex);
    return notices().shown;
}
