#pragma once
// The one worker thread that runs every HTTP transfer of the process, over libcurl's multi interface.
// Callers hand it a request and the events to hear; every event comes on the worker thread, so handlers keep
// to quick work (storing bytes, handing the rest to a queue).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/Error.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"

namespace platform::detail {

struct HttpTransferEvents {
    // Once, when the answer's head is in, before the first byte of the body; false stops the transfer.
    std::function<bool(const HttpResponse&)> onResponse;
    // Each piece of the body; false stops the transfer (the bytes could not be kept).
    std::function<bool(const char* bytes, size_t size)> onData;
    // After each piece: bytes received so far, and the announced total (-1 when unknown).
    std::function<void(int64_t received, int64_t expected)> onProgress;
    // Exactly once: the response (status 0 when none came) and the error, if the transfer failed.
    std::function<void(const HttpResponse&, const std::optional<Error>&)> onFinish;
};

class HttpEngine {
public:
    static HttpEngine& shared();

    // The folders whose files "file://" addresses may read (see HttpClient::allowFileAddressesUnder).
    static void allowFileFolder(const std::string& folder);
    static void clearFileFolders();
    // The local path a "file://" address reads, when it lies inside an allowed folder.
    static std::optional<std::string> allowedFilePath(const std::string& url);

    // Starts the transfer at once and returns its id; onFinish always comes later, from the worker.
    uint64_t start(HttpRequest request, HttpTransferEvents events);
    // Ends a running transfer with kURLErrorCancelled; nothing when it has finished.
    void cancel(uint64_t id);
    // Transfers started and not yet finished.
    size_t activeCount() const;

private:
    HttpEngine();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::detail
