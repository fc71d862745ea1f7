#pragma once
// An optional source of exercise data for the in-house libraries (WVWorkoutLibCoreManager's
// wv_workoutBaseDelegate). This app sets none, so the libraries use their own data.
#include <optional>

#include "platform/foundation/Value.h"

class WVWorkoutLibProtocol {
public:
    virtual ~WVWorkoutLibProtocol() = default;

    // The exercises by id.
    virtual std::optional<platform::Value> actionDic() { return std::nullopt; }
    // One exercise in the libraries' form.
    virtual std::optional<platform::Value> convertAction(const platform::Value& /*action*/) { return std::nullopt; }
};
