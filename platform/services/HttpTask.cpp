#include "platform/services/HttpTask.h"

#include "platform/services/detail/HttpEngine.h"

namespace platform {

HttpTask::HttpTask(HttpRequest request) : request_(std::move(request)) {}

void HttpTask::cancel() {
    State expected = State::Running;
    if (!state_.compare_exchange_strong(expected, State::Canceling)) return;
    cancelRequested_ = true;
    if (uint64_t id = transfer_.load()) detail::HttpEngine::shared().cancel(id);
}

void HttpTask::attachTransfer(uint64_t id) {
    transfer_ = id;
    // A cancel that came before the transfer had an id.
    if (cancelRequested_) detail::HttpEngine::shared().cancel(id);
}

std::optional<HttpResponse> HttpTask::response() const {
    std::lock_guard lock(mutex_);
    return response_;
}

void HttpTask::setResponse(const HttpResponse& response) {
    std::lock_guard lock(mutex_);
    response_ = response;
    expected_ = response.expectedContentLength;
}

void HttpTask::setProgress(int64_t received, int64_t expected) {
    received_ = received;
    expected_ = expected;
}

}  // namespace platform
