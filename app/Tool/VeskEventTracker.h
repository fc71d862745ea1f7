#pragma once
// Where the app's analytics events leave the app: the application delegate's two tracking operations,
// sending to the analytics service (platform/services). The data manager's addTrackerWithEventName and the
// questionnaire pages call them through current().
//
// The default sends as the application delegate does; another tracker (the application delegate itself, or
// a test's) can be installed in its place. Callable from any thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class VeskEventTracker {
public:
    virtual ~VeskEventTracker() = default;

    // An event with at most one parameter text (values joined by "|"), sent as the utility framework's
    // event with that text as its item (an empty text for none). An empty name is dropped.
    virtual void addEventTracker(std::string_view name, const std::optional<std::string>& params);
    // The diagnostic "test_event_ios" with "content_type" = the name and "item_id" = the parameter, each
    // only when present; logged on the main queue. Nothing for no name.
    virtual void addTestEventTracker(const std::optional<std::string>& name, const std::optional<std::string>& param);

    static constexpr const char* kTestEventName = "test_event_ios";

    // The installed tracker, else the default. Never null.
    static std::shared_ptr<VeskEventTracker> current();
    // Null puts the default back.
    static void install(std::shared_ptr<VeskEventTracker> tracker);
};
