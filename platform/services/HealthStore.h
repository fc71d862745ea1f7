#pragma once
// HealthStore: the device's health data store (the platform's HKHealthStore), as far as the app writes to it:
// quantity samples (body mass, height) after the user has allowed writing their kind.
//
// There is no health store here. The stand-in keeps what the app writes in a record for tests; whether health
// data is available on the device and what the user answers to a permission request are set by the test
// (available, and allowed, unless set). Like the platform, completions come on a background queue (the global
// queue), not the main queue. Thread-safe.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/services/Error.h"

namespace platform {

// The quantity kinds (HKQuantityTypeIdentifierBodyMass, HKQuantityTypeIdentifierHeight) and their units.
enum class HealthQuantityType { BodyMass, Height };
enum class HealthUnit { Gram, Meter };

struct HealthQuantitySample {
    HealthQuantityType type = HealthQuantityType::BodyMass;
    HealthUnit unit = HealthUnit::Gram;
    double value = 0;
    Date startDate;
    Date endDate;

    bool operator==(const HealthQuantitySample&) const = default;
};

class HealthStore {
public:
    using Completion = std::function<void(bool success, const std::optional<Error>& error)>;

    static constexpr const char* kErrorDomain = "HealthStoreErrorDomain";
    // Writing that kind was not allowed.
    static constexpr int64_t kErrorAuthorizationDenied = 5;

    // isHealthDataAvailable
    static bool isHealthDataAvailable();
    // requestAuthorizationToShareTypes:readTypes:completion: — succeeds once the user answered (whatever
    // the answer); the kinds to share are allowed when the answer is yes.
    static void requestAuthorization(const std::vector<HealthQuantityType>& shareTypes,
                                     const std::vector<HealthQuantityType>& readTypes, Completion completion);
    // Whether writing the kind was allowed (authorizationStatusForType: is sharing authorised).
    static bool isSharingAuthorized(HealthQuantityType type);
    // saveObject:withCompletion: — refused with kErrorAuthorizationDenied unless writing the kind was allowed.
    static void saveSample(const HealthQuantitySample& sample, Completion completion);

    // The stand-in.
    static void setHealthDataAvailable(bool available);
    static void setAuthorizationAnswer(bool allow);
    static std::vector<HealthQuantitySample> savedSamples();
    static size_t authorizationRequestCount();
    // Available, answer yes, nothing allowed, nothing saved.
    static void resetForTesting();
};

}  // namespace platform
