#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/DispatchQueue.h"

namespace platform {

namespace {

struct Observer {
    uint64_t id = 0;
    std::string name;           // empty: every name
    uint64_t objectSerial = 0;  // 0: any sender
    bool owned = false;
    std::weak_ptr<Object> owner;
    uint64_t ownerSerial = 0;
    std::optional<DispatchQueue> queue;
    NotificationCenter::Block block;
    std::atomic<bool> removed{false};

    bool ownerGone() const { return owned && owner.expired(); }
    bool matches(std::string_view n, uint64_t serial) const {
        return (name.empty() || name == n) && (objectSerial == 0 || objectSerial == serial);
    }
};

using Observers = std::vector<std::shared_ptr<Observer>>;

}  // namespace

struct NotificationCenter::State {
    mutable std::mutex mutex;
    Observers observers;
    uint64_t nextId = 1;

    // Takes out the observers the predicate picks, marked removed; the caller drops them after unlocking,
    // since a block's captures may reach back into the centre when they are destroyed.
    template <class Pred>
    Observers takeLocked(Pred pred) {
        Observers taken;
        auto keep = observers.begin();
        for (auto& o : observers) {
            if (pred(*o)) {
                o->removed = true;
                taken.push_back(std::move(o));
            } else {
                *keep++ = std::move(o);
            }
        }
        observers.erase(keep, observers.end());
        return taken;
    }
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* center = new NotificationCenter();  // never destroyed
    return *center;
}

NotificationToken NotificationCenter::addObserver(std::string name, const Object* object, const DispatchQueue* queue,
                                                  Block block) {
    if (!block) return {};
    return NotificationToken(add(std::move(name), object, queue, std::move(block), {}, 0));
}

void NotificationCenter::addOwnedObserver(std::weak_ptr<Object> owner, uint64_t ownerSerial, std::string name,
                                          const Object* object, const DispatchQueue* queue, Block block) {
    add(std::move(name), object, queue, std::move(block), std::move(owner), ownerSerial);
}

uint64_t NotificationCenter::add(std::string name, const Object* object, const DispatchQueue* queue, Block block,
                                 std::weak_ptr<Object> owner, uint64_t ownerSerial) {
    auto o = std::make_shared<Observer>();
    o->name = std::move(name);
    o->objectSerial = object ? object->serial() : 0;
    o->owned = ownerSerial != 0;
    o->owner = std::move(owner);
    o->ownerSerial = ownerSerial;
    if (queue) o->queue = *queue;
    o->block = std::move(block);
    Observers dead;
    std::lock_guard lock(state_->mutex);
    dead = state_->takeLocked([](const Observer& x) { return x.ownerGone(); });
    o->id = state_->nextId++;
    state_->observers.push_back(o);
    return o->id;
}

void NotificationCenter::removeObserver(const NotificationToken& token) {
    if (!token.isValid()) return;
    Observers taken;
    std::lock_guard lock(state_->mutex);
    taken = state_->takeLocked([&](const Observer& x) { return x.id == token.id(); });
}

void NotificationCenter::removeObserver(const Object& owner) {
    Observers taken;
    std::lock_guard lock(state_->mutex);
    uint64_t serial = owner.serial();
    taken = state_->takeLocked([&](const Observer& x) { return x.owned && x.ownerSerial == serial; });
}

void NotificationCenter::removeObserver(const Object& owner, std::string_view name, const Object* object) {
    Observers taken;
    std::lock_guard lock(state_->mutex);
    uint64_t serial = owner.serial();
    uint64_t objectSerial = object ? object->serial() : 0;
    taken = state_->takeLocked([&](const Observer& x) {
        return x.owned && x.ownerSerial == serial && (name.empty() || x.name == name) &&
               (objectSerial == 0 || x.objectSerial == objectSerial);
    });
}

void NotificationCenter::post(std::string_view name, const std::shared_ptr<Object>& object, Value userInfo) {
    deliver(Notification{std::string(name), object, object ? object->serial() : 0, std::move(userInfo)});
}

void NotificationCenter::post(std::string_view name, Object& object, Value userInfo) {
    deliver(Notification{std::string(name), object.weak_from_this().lock(), object.serial(), std::move(userInfo)});
}

void NotificationCenter::deliver(Notification notification) {
    Observers matching;
    Observers dead;
    {
        std::lock_guard lock(state_->mutex);
        dead = state_->takeLocked([](const Observer& x) { return x.ownerGone(); });
        for (auto& o : state_->observers) {
            if (o->matches(notification.name, notification.objectSerial)) matching.push_back(o);
        }
    }
    dead.clear();
    for (auto& o : matching) {
        if (o->removed || o->ownerGone()) continue;
        if (o->queue && !o->queue->isCurrent()) {
            o->queue->async([o, notification] {
                if (!o->removed) o->block(notification);
            });
        } else {
            o->block(notification);
        }
    }
}

size_t NotificationCenter::observerCount() const {
    Observers dead;
    std::lock_guard lock(state_->mutex);
    dead = state_->takeLocked([](const Observer& x) { return x.ownerGone(); });
    return state_->observers.size();
}

void NotificationCenter::resetForTesting() {
    Observers all;
    std::lock_guard lock(state_->mutex);
    all = state_->takeLocked([](const Observer&) { return true; });
}

}  // namespace platform
