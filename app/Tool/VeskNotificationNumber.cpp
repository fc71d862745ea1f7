#include "app/Tool/VeskNotificationNumber.h"

std::shared_ptr<VeskNotificationNumber> VeskNotificationNumber::withBool(bool value) {
    return std::make_shared<VeskNotificationNumber>(platform::Value(value));
}

std::shared_ptr<VeskNotificationNumber> VeskNotificationNumber::withInteger(int64_t value) {
    return std::make_shared<VeskNotificationNumber>(platform::Value(value));
}

std::optional<bool> VeskNotificationNumber::boolOf(const platform::Notification& notification) {
    auto number = notification.objectAs<VeskNotificationNumber>();
    if (!number || !number->value_.isNumber()) return std::nullopt;
    return number->value_.boolValue();
}

std::optional<int64_t> VeskNotificationNumber::integerOf(const platform::Notification& notification) {
    auto number = notification.objectAs<VeskNotificationNumber>();
    if (!number || !number->value_.isNumber()) return std::nullopt;
    return number->value_.integerValue();
}
