#pragma once
// ClassRegistry: creating objects by class name and asking whether a class exists (the platform's
// NSClassFromString). Classes register under their design name, normally from their library's start-up
// registration function (a static registrar object in a static library is dropped by the linker when
// nothing else refers to its file, so explicit registration is the reliable form).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"

namespace platform {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    static ClassRegistry& shared();

    // Registers (or replaces) the factory of a class name.
    void add(std::string name, Factory factory);
    template <class T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_shared<T>(); });
    }
    void remove(std::string_view name);

    bool exists(std::string_view name) const;
    // A new object of the named class, or null when no such class is registered.
    std::shared_ptr<Object> create(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> createAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }

    void resetForTesting();

private:
    ClassRegistry();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
