#pragma once
// VeskTrainTimeEditControllerDelegate: what the start and end time editor hands back, once it has closed.
#include <cstdint>

class VeskTrainTimeEditControllerDelegate {
public:
    virtual ~VeskTrainTimeEditControllerDelegate() = default;
    // Milliseconds; an automatic end as 0.
    virtual void selectWithStartTime(int64_t startTime, int64_t endTime, int64_t startControlType,
                                     int64_t endControlType) {
        (void)startTime, (void)endTime, (void)startControlType, (void)endControlType;
    }
    virtual void cancelSelect() {}
};
