#pragma once
// HttpTask: one running request of the HTTP client (the platform's NSURLSessionTask). The client starts it at
// once; cancel() ends it early, and its completion then reports kURLErrorCancelled. Readable from any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"

namespace platform {

class HttpTask : public Object {
public:
    // The raw values of the platform's NSURLSessionTaskState.
    enum class State { Running = 0, Suspended = 1, Canceling = 2, Completed = 3 };

    explicit HttpTask(HttpRequest request);

    uint64_t taskIdentifier() const { return serial(); }
    const HttpRequest& originalRequest() const { return request_; }
    State state() const { return state_.load(); }
    void cancel();

    // The response, once its head has arrived.
    std::optional<HttpResponse> response() const;
    int64_t countOfBytesReceived() const { return received_.load(); }
    // The announced body length; -1 while unknown (NSURLSessionTransferSizeUnknown).
    int64_t countOfBytesExpectedToReceive() const { return expected_.load(); }

    std::string className() const override { return "NSURLSessionTask"; }

    // The client's side.
    void attachTransfer(uint64_t id);
    void setResponse(const HttpResponse& response);
    void setProgress(int64_t received, int64_t expected);
    void markCompleted() { state_ = State::Completed; }

private:
    HttpRequest request_;
    std::atomic<State> state_{State::Running};
    std::atomic<uint64_t> transfer_{0};
    std::atomic<bool> cancelRequested_{false};
    std::atomic<int64_t> received_{0};
    std::atomic<int64_t> expected_{-1};
    mutable std::mutex mutex_;
    std::optional<HttpResponse> response_;
};

}  // namespace platform
