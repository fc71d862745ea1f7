#pragma once
// PermissionPrompt: one of the system's permission questions (camera, photo library), as the stand-ins ask it.
//
// The status starts not determined (0). request() asks the user once: a prompt screen installed with
// setPresenter() answers it (it calls answer(allow)), else the scripted answer is taken after its latency on
// the main run loop's clock. The answer is kept in the sandbox (Library/Services/<name>.json), so later
// requests answer at once and show nothing; requests made while the prompt is up wait for its answer. Like
// the platform, every completion comes on a background queue, never the main queue. Thread-safe.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/services/ServiceStateFile.h"

namespace platform::detail {

class PermissionPrompt {
public:
    using Completion = std::function<void(int64_t status)>;
    using Presenter = std::function<void(std::function<void(bool allow)> answer)>;

    // `granted` and `denied` are the statuses an allowing and a refusing answer give; statuses above
    // `highest` read from a damaged file count as not determined.
    PermissionPrompt(std::string name, int64_t granted, int64_t denied, int64_t highest);

    int64_t status();
    void request(Completion completion);

    void setPresenter(Presenter presenter);
    void setScriptedAnswer(int64_t status, double latency);
    // The status as the system's settings set it.
    void setStatus(int64_t status);
    size_t promptCount();
    void resetForTesting();

private:
    void load();  // caller holds the mutex
    void settle(int64_t status);

    std::mutex mutex_;
    ServiceStateFile file_;
    const int64_t granted_;
    const int64_t denied_;
    const int64_t highest_;
    int64_t status_ = 0;
    Presenter presenter_;
    int64_t answer_;
    double latency_ = 0;
    size_t prompts_ = 0;
    bool prompting_ = false;
    std::vector<Completion> waiting_;
};

}  // namespace platform::detail
