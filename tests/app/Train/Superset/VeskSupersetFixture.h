#pragma once
// The superset sheet over a plain screen in a headless window, with the app's package, a fresh data manager
// and a recorder of analytics events; workouts are written as layouts, one exercise entry per letter.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Tool/VeskEventTracker.h"
#include "app/Train/Superset/VeskSupersetActionCell.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class VeskSupersetFixture : public VeskAppUiFixture {
public:
    using Actions = VeskSupersetCreateViewController::Actions;
    struct Tracker : VeskEventTracker {
        std::vector<std::pair<std::string, std::string>> events;
        void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
            events.emplace_back(std::string(name), params.value_or(""));
        }
    };
    // Catalogue ids, one per entry of a layout in order.
    static constexpr int64_t kIds[] = {10122, 10015, 10112, 10031, 10016, 10113, 10032, 10030, 10001, 10002};

    // One entry per character, orderIndex its position, two sets each: '.' outside every superset, a letter
    // names the superset the entry is in (members numbered in list order).
    static Actions workoutWith(const std::string& layout);

protected:
    void SetUp() override;
    void TearDown() override;
    // A sheet configured for the workout and presented over the screen.
    std::shared_ptr<VeskSupersetCreateViewController> open(int64_t editType, size_t entrance, const Actions& actions,
                                                           uint64_t source = 0);
    void settle(double seconds = 0.5);
    // Taps the row of a section through the driver.
    void tapRow(VeskSupersetCreateViewController& sheet, int64_t section);
    platform::ViewControllerPtr presented() const { return presenter_->presentedViewController(); }
    std::vector<std::string> eventsNamed(const std::string& name) const;

    std::shared_ptr<platform::ViewController> presenter_;
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();
};
