#pragma once
// A small utility object of the app: the shared day-key formatter of the month calendar, the 12-hour test and
// the short text notice over the app window.
//
// The notice is shown by the presenter installed with setNoticePresenter (the app's progress HUD); every
// notice is also kept in a record that tests read.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"

class VeskManager {
public:
    // The shared instance, made once.
    static VeskManager& shareManager();
    // Drops the formatter, the tick dictionary, the notice record and the presenter.
    static void resetForTesting();

    // "yyyyMMdd" in "en_US_POSIX" (day keys of eight Latin digits), made on first read.
    const platform::DateFormatter& dateFormatter();
    void setDateFormatter(platform::DateFormatter formatter);

    // Cached chart ticks; nothing reads it.
    platform::Dict yearTick() const;
    void setYearTick(platform::Dict ticks);

    // Whether the system shows a 12-hour clock: the device's setting when it has one, else whether the
    // current locale's preferred hour format ("j") holds a day-period field ("a").
    static bool isSystem12Hour();

    // A notice of the text over the app window for 2 seconds, replacing one still shown. Returns at once; the
    // presenter runs on the main queue. Anything other than a text is ignored.
    static void syncAlert(const platform::Value& object);
    using NoticePresenter = std::function<void(const std::string& text)>;
    static void setNoticePresenter(NoticePresenter presenter);
    // The texts handed to the presenter, in order.
    static std::vector<std::string> shownNotices();

private:
    VeskManager() = default;
    mutable std::mutex mutex_;
    std::optional<platform::DateFormatter> dateFormatter_;
    platform::Dict yearTick_;
};
