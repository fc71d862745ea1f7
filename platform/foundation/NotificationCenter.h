#pragma once
// NotificationCenter: named notices to whoever listens (the platform's NSNotificationCenter).
//
// An observer gives a name (empty: every name) and optionally an object (null: from any sender; else only
// notices whose sender is that very object, by identity). post() delivers synchronously on the posting
// thread, in the order the observers were added; an observer added with a queue gets its block on that queue
// instead (at once when the posting thread is already running that queue, e.g. main from main).
//
// Observers are of two forms:
//   - a block, returning a token that removeObserver(token) takes;
//   - owned by an object held weakly: it is removed with removeObserver(owner), and by itself once the owner
//     is gone (a dead owner's observer never runs).
// Removing observers (and adding them) while a notice is being delivered is safe: an observer removed
// during a post is not called afterwards in it. Every operation is thread-safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

class DispatchQueue;

struct Notification {
    std::string name;
    std::shared_ptr<Object> object;  // the sender, when it is held by a shared pointer
    uint64_t objectSerial = 0;       // the sender's identity (0 without one)
    Value userInfo;

    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object);
    }
};

class NotificationToken {
public:
    NotificationToken() = default;
    bool isValid() const { return id_ != 0; }
    uint64_t id() const { return id_; }

private:
    friend class NotificationCenter;
    explicit NotificationToken(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // addObserverForName:object:queue:usingBlock:
    NotificationToken addObserver(std::string name, const Object* object, const DispatchQueue* queue, Block block);
    NotificationToken addObserver(std::string name, Block block) {
        return addObserver(std::move(name), nullptr, nullptr, std::move(block));
    }

    // addObserver:selector:name:object: — the owner is held weakly.
    template <class T>
    void addObserver(const std::shared_ptr<T>& owner, std::string name, const Object* object,
                     std::type_identity_t<std::function<void(T&, const Notification&)>> block,
                     const DispatchQueue* queue = nullptr) {
        if (!owner || !block) return;
        std::weak_ptr<T> weak = owner;
        addOwnedObserver(std::weak_ptr<Object>(owner), owner->serial(), std::move(name), object, queue,
                         [weak, block = std::move(block)](const Notification& n) {
                             if (auto o = weak.lock()) block(*o, n);
                         });
    }
    template <class T>
    void addObserver(const std::shared_ptr<T>& owner, void (T::*method)(const Notification&), std::string name,
                     const Object* object = nullptr) {
        addObserver<T>(owner, std::move(name), object, [method](T& o, const Notification& n) { (o.*method)(n); });
    }

    void removeObserver(const NotificationToken& token);
    // Every observer the owner added; or those for one name (empty: any) and sender (null: any).
    void removeObserver(const Object& owner);
    void removeObserver(const Object& owner, std::string_view name, const Object* object = nullptr);

    void post(std::string_view name, const std::shared_ptr<Object>& object = nullptr, Value userInfo = {});
    void post(std::string_view name, Object& object, Value userInfo = {});

    // How many observers are registered, after those of dead owners are dropped.
    size_t observerCount() const;
    void resetForTesting();

private:
    void addOwnedObserver(std::weak_ptr<Object> owner, uint64_t ownerSerial, std::string name, const Object* object,
                          const DispatchQueue* queue, Block block);
    uint64_t add(std::string name, const Object* object, const DispatchQueue* queue, Block block,
                 std::weak_ptr<Object> owner, uint64_t ownerSerial);
    void deliver(Notification notification);
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
