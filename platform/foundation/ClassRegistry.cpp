#include "platform/foundation/ClassRegistry.h"

#include <map>
#include <mutex>

namespace platform {

struct ClassRegistry::State {
    mutable std::mutex mutex;
    std::map<std::string, Factory, std::less<>> factories;
};

ClassRegistry::ClassRegistry() : state_(std::make_shared<State>()) {}

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry* registry = new ClassRegistry();  // never destroyed: used until the process ends
    return *registry;
}

void ClassRegistry::add(std::string name, Factory factory) {
    std::lock_guard lock(state_->mutex);
    state_->factories[std::move(name)] = std::move(factory);
}

void ClassRegistry::remove(std::string_view name) {
    std::lock_guard lock(state_->mutex);
    if (auto it = state_->factories.find(name); it != state_->factories.end()) state_->factories.erase(it);
}

bool ClassRegistry::exists(std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    return state_->factories.find(name) != state_->factories.end();
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view name) const {
    Factory factory;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->factories.find(name);
        if (it == state_->factories.end()) return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;  // outside the lock: a constructor may register or create others
}

void ClassRegistry::resetForTesting() {
    std::lock_guard lock(state_->mutex);
    state_->factories.clear();
}

}  // namespace platform
