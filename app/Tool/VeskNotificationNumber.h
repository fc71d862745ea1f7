#pragma once
// A number carried as a notice's object, for the notices whose object is a yes-or-no or a count
// ("kKeyboardNextBtnChanged", "kWorkoutKeyboardNext" …). The poster makes one; an observer reads it back.
#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class VeskNotificationNumber : public platform::Object {
public:
    explicit VeskNotificationNumber(platform::Value value) : value_(std::move(value)) {}
    std::string className() const override { return "NSNumber"; }

    static std::shared_ptr<VeskNotificationNumber> withBool(bool value);
    static std::shared_ptr<VeskNotificationNumber> withInteger(int64_t value);

    const platform::Value& value() const { return value_; }

    // The notice's object read as a yes-or-no; none when the object is no number.
    static std::optional<bool> boolOf(const platform::Notification& notification);
    static std::optional<int64_t> integerOf(const platform::Notification& notification);

private:
    platform::Value value_;
};
