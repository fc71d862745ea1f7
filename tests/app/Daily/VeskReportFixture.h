#pragma once
// The report cards on a headless screen: the app's package, a fresh data manager with a male kilogram
// user, Berlin time and the manual clock at Wednesday 13 March 2024, 12:00, and stored workouts of bench
// press sets (weight and repetitions) or of push-ups only (no volume).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Date.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/support/DateEnvironment.h"

class VeskReportFixture : public VeskAppUiFixture {
protected:
    static constexpr int64_t kCET = 3600;
    static constexpr int64_t kBench = 10030;
    static constexpr int64_t kPushUp = 10015;

    void SetUp() override;
    void TearDown() override;

    // Berlin wall time of 2024 (winter time) as a moment.
    static platform::Date berlin(unsigned month, unsigned day, int hour = 0, int minute = 0, int year = 2024);
    static int64_t ms(platform::Date date) { return static_cast<int64_t>(date.secondsSince1970) * 1000; }

    // A finished workout "Leg day" that started at start and lasted durationMs, with one exercise record of
    // the sets given as (pounds, repetitions); exercise kPushUp makes a workout without volume. Its kept
    // volumes stay 0.
    VeskWorkoutRecordModel addWorkout(platform::Date start, int64_t durationMs = 3'600'000,
                                      const std::vector<std::pair<double, int64_t>>& sets = {{100, 10}},
                                      int64_t exercise = kBench);
    // Puts the card under the window's root at (left, top), width wide (the root's width for 0), its height
    // its own, and lays it out.
    template <class Card>
    std::shared_ptr<Card> place(std::shared_ptr<Card> card, double top, double left = 15, double width = 345) {
        placeView(card, top, left, width);
        return card;
    }
    void placeView(const platform::ViewPtr& card, double top, double left, double width);

    // The stored row of the record (none when it is gone).
    static std::optional<VeskWorkoutRecordModel> stored(const VeskWorkoutRecordModel& record);

    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin"};
};
