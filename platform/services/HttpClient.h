#pragma once
// HttpClient: HTTP requests and downloads over the network (the platform's HTTP session manager, with its
// form or JSON request serialiser and its JSON or plain response serialiser).
//
// Every call starts one HttpTask at once. Transfers run on one worker thread of the process; completions
// come on the completion queue (the main queue unless set), progress on the progress queue (a serial
// background queue unless set, as the platform reports progress from its session queue). Parsing and all file
// work of downloads happen off the main thread, before the completion is queued.
//
// What counts as failure, with the error reported (domain NSURLErrorDomain unless said):
//   - no network (Reachability says NotReachable): kURLErrorNotConnectedToInternet, nothing is sent;
//   - an address that is not http or https: kURLErrorUnsupportedURL; "file://" addresses are read only inside
//     the folders given to allowFileAddressesUnder (a local copy of a server's files), as a 200 answer;
//   - no data for timeoutInterval seconds (waiting for the connection, or between two pieces):
//     kURLErrorTimedOut;
//   - cancel(): kURLErrorCancelled;
//   - a status outside 200-299: kURLErrorBadServerResponse, "Request failed: <reason> (<status>)", with the
//     status under kResponseErrorCodeKey ("ResponseErrorCode") in userInfo; the body is still in the result;
//   - with the JSON response serialiser, a non-empty body that is not a JSON array or object:
//     NSCocoaErrorDomain kPropertyListReadCorruptError (3840);
//   - a download whose file cannot be stored or moved: kURLErrorCannotWriteToFile, or NSCocoaErrorDomain
//     kFileNoSuchFileError / kFileWriteUnknownError.
// An empty body with the JSON serialiser is no error; its responseObject is null.
//
// Downloads write the body to a temporary file in the current sandbox's tmp/ folder, then ask the destination
// block (off the main thread) where it goes, and move it there atomically, replacing a file that is there.
// The destination's folder must exist. A failed download (including a refused status) leaves nothing behind.
// The server's suggested name (HttpResponse::suggestedFilename) is always a plain file name.
//
// The client is a value: copies share nothing, and a task keeps the settings it started with, so a client
// may go away while its tasks run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"
#include "platform/services/HttpTask.h"

namespace platform {

// NSProgress of a transfer: bytes so far and the announced total (-1 when the server gave none).
struct HttpProgress {
    int64_t completedUnitCount = 0;
    int64_t totalUnitCount = -1;
    bool isTotalKnown() const { return totalUnitCount > 0; }
    // completed / total; 0 while the total is unknown.
    double fractionCompleted() const {
        return isTotalKnown() ? static_cast<double>(completedUnitCount) / static_cast<double>(totalUnitCount) : 0;
    }
};

struct HttpDataResult {
    std::shared_ptr<HttpTask> task;
    // None when no answer came (no network, time-out before the answer, connection refused …).
    std::optional<HttpResponse> response;
    // The body as received.
    Data data;
    // The parsed JSON with the JSON response serialiser; null otherwise, on failure, or for an empty body.
    Value responseObject;
    std::optional<Error> error;
    bool succeeded() const { return !error; }
};

struct HttpDownloadResult {
    std::shared_ptr<HttpTask> task;
    std::optional<HttpResponse> response;
    // Where the body now is; "" on failure or when the destination block gave "".
    std::string filePath;
    std::optional<Error> error;
    bool succeeded() const { return !error; }
};

class HttpClient {
public:
    enum class RequestSerializer { Form, Json };
    enum class ResponseSerializer { Json, Data };

    using Progress = std::function<void(const HttpProgress&)>;
    using DataCompletion = std::function<void(const HttpDataResult&)>;
    // The temporary file's path and the response → where the file goes ("" drops it).
    using Destination = std::function<std::string(const std::string& temporaryPath, const HttpResponse&)>;
    using DownloadCompletion = std::function<void(const HttpDownloadResult&)>;

    HttpClient();

    // Form (application/x-www-form-urlencoded, UTF-8) by default; JSON sends the parameters as a JSON body.
    void setRequestSerializer(RequestSerializer serializer) { requestSerializer_ = serializer; }
    RequestSerializer requestSerializer() const { return requestSerializer_; }
    // JSON by default.
    void setResponseSerializer(ResponseSerializer serializer) { responseSerializer_ = serializer; }
    ResponseSerializer responseSerializer() const { return responseSerializer_; }
    // requestSerializer.timeoutInterval; 60 seconds by default.
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
    double timeoutInterval() const { return timeoutInterval_; }
    // requestSerializer setValue:forHTTPHeaderField: — sent with every request of this client.
    void setValue(std::string_view value, std::string_view field);
    const HttpHeaders& headers() const { return headers_; }
    void setCompletionQueue(const DispatchQueue& queue) { completionQueue_ = queue; }
    void setProgressQueue(const DispatchQueue& queue) { progressQueue_ = queue; }

    // GET:parameters:headers:progress:success:failure: — the parameters go into the query.
    std::shared_ptr<HttpTask> GET(const std::string& url, const Dict& parameters, DataCompletion completion,
                                  Progress downloadProgress = {}) const;
    // POST:parameters:headers:progress:success:failure: — the parameters are the body, in the request
    // serialiser's form.
    std::shared_ptr<HttpTask> POST(const std::string& url, const Dict& parameters, DataCompletion completion,
                                   Progress downloadProgress = {}) const;
    // dataTaskWithRequest: a request as it is, with the client's headers added where it lacks them.
    std::shared_ptr<HttpTask> dataTask(HttpRequest request, DataCompletion completion,
                                       Progress downloadProgress = {}) const;
    // downloadTaskWithRequest:progress:destination:completionHandler:
    std::shared_ptr<HttpTask> downloadTask(HttpRequest request, Destination destination,
                                           DownloadCompletion completion, Progress downloadProgress = {}) const;

    // The request GET and POST send: method, address (with the query for GET), body, headers and time-out.
    HttpRequest requestWithMethod(const std::string& method, const std::string& url, const Dict& parameters) const;
    // The form text of parameters: "key=value" pairs joined by "&" in the order of the keys; nested
    // dictionaries as key[sub]=value, arrays as key[]=value; numbers as their descriptions; every character
    // outside letters, digits and - . _ ~ / ? percent-encoded as UTF-8.
    static std::string queryString(const Dict& parameters);

    // Lets "file://" addresses of files inside this folder be read like a server's (process-wide; the desktop
    // app's local resource server). Addresses outside every such folder, or climbing out with "..", stay
    // unsupported.
    static void allowFileAddressesUnder(const std::string& folder);
    static void forgetFileFoldersForTesting();

    // Tasks of the process whose work is not over: the transfer, the processing of its answer, its progress
    // reports and its completion, each until run or dropped with its queue. 0 once the network has gone quiet
    // (for tests, which wait on it in place of a guessed time).
    static size_t unfinishedTasks();

private:
    RequestSerializer requestSerializer_ = RequestSerializer::Form;
    ResponseSerializer responseSerializer_ = ResponseSerializer::Json;
    double timeoutInterval_ = HttpRequest::kDefaultTimeoutInterval;
    HttpHeaders headers_;
    DispatchQueue completionQueue_;
    DispatchQueue progressQueue_;
};

}  // namespace platform
