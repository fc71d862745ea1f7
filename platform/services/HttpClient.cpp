#include "platform/services/HttpClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlError.h"
#include "platform/services/detail/HttpEngine.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

const DispatchQueue& defaultProgressQueue() {
    static std::shared_ptr<DispatchQueue> queue = DispatchQueue::create("http.session.progress");
    return *queue;
}

bool isHttpAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    // A file address goes on to the transfer, which reads it only inside an allowed folder.
    return startsWith("http://") || startsWith("https://") || url.starts_with("file://");
}

bool isQueryMethod(std::string_view method) { return method == "GET" || method == "HEAD" || method == "DELETE"; }

std::string percentEscaped(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void appendPairs(std::vector<std::pair<std::string, std::optional<std::string>>>& out, const std::string& key,
                 const Value& value) {
    if (const Dict* dict = value.asDict()) {
        std::vector<std::string> keys = dict->keys();
        std::sort(keys.begin(), keys.end());
        for (const auto& k : keys) appendPairs(out, key.empty() ? k : key + "[" + k + "]", dict->get(k));
    } else if (const Array* array = value.asArray()) {
        for (const auto& element : *array) appendPairs(out, key + "[]", element);
    } else if (value.isNull()) {
        out.emplace_back(key, std::nullopt);
    } else if (value.isString() || value.isNumber()) {
        out.emplace_back(key, value.stringValue());
    } else {
        out.emplace_back(key, describe(value));
    }
}

Error statusError(const HttpResponse& response, const std::string& url) {
    Dict info;
    info.set(kErrorFailingURLStringKey, url);
    info.set(kResponseErrorCodeKey, response.statusCode);
    return Error(kURLErrorDomain, kURLErrorBadServerResponse,
                 "Request failed: " + HttpResponse::localizedStringForStatusCode(response.statusCode) + " (" +
                     std::to_string(response.statusCode) + ")",
                 std::move(info));
}

bool acceptableStatus(const HttpResponse& response) { return response.statusCode >= 200 && response.statusCode < 300; }

// One per task whose work is not over (HttpClient::unfinishedTasks), held by all that still belongs to it.
std::atomic<size_t> unfinishedCount{0};
struct UnfinishedWork {
    UnfinishedWork() { ++unfinishedCount; }
    ~UnfinishedWork() { --unfinishedCount; }
    UnfinishedWork(const UnfinishedWork&) = delete;
    UnfinishedWork& operator=(const UnfinishedWork&) = delete;
};

// Coalesces progress reports: at most one is queued at a time, and it reports the latest counts. Every task
// has one, held by its job and by each queued report, so it also marks the task's work as unfinished.
struct ProgressRelay {
    HttpClient::Progress callback;
    DispatchQueue queue;
    UnfinishedWork unfinished;
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{-1};
    std::atomic<bool> queued{false};

    ProgressRelay(HttpClient::Progress cb, const DispatchQueue& q) : callback(std::move(cb)), queue(q) {}

    static void report(const std::shared_ptr<ProgressRelay>& relay, int64_t got, int64_t total) {
        if (!relay || !relay->callback) return;
        relay->received = got;
        relay->expected = total;
        if (relay->queued.exchange(true)) return;
        relay->queue.async([relay] {
            relay->queued = false;
            relay->callback(HttpProgress{relay->received.load(), relay->expected.load()});
        });
    }
};

// Moves a finished download into place: a rename, atomic and replacing what is there; across file systems a
// copy beside the target, flushed, then renamed over it.
std::optional<Error> moveIntoPlace(const std::string& from, const std::string& to) {
    fs::path target(to);
    std::error_code ec;
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
        Dict info{{"NSFilePath", to}};
        return Error(kCocoaErrorDomain, kFileNoSuchFileError,
                     "The folder \"" + target.parent_path().filename().string() + "\" doesn't exist.", std::move(info));
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
    int err = errno;
    if (err == EXDEV) {
        std::string part = to + ".partXXXXXX";
        int fd = ::mkstemp(part.data());
        if (fd >= 0) {
            bool ok = false;
            if (FILE* in = std::fopen(from.c_str(), "rb")) {
                ok = true;
                char buffer[1 << 16];
                size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
                    if (::write(fd, buffer, n) != static_cast<ssize_t>(n)) {
                        ok = false;
                        break;
                    }
                }
                if (std::ferror(in)) ok = false;
                std::fclose(in);
            }
            if (::fsync(fd) != 0) ok = false;
            ::close(fd);
            if (ok && ::rename(part.c_str(), to.c_str()) == 0) {
                ::unlink(from.c_str());
                return std::nullopt;
            }
            err = errno;
            ::unlink(part.c_str());
        } else {
            err = errno;
        }
    }
    Dict info{{"NSFilePath", to}};
    return Error(kCocoaErrorDomain, kFileWriteUnknownError,
                 "The file could not be moved into place: " + std::string(std::strerror(err)), std::move(info));
}

void removeQuietly(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

struct DataJob {
    std::shared_ptr<HttpTask> task;
    HttpClient::ResponseSerializer serializer;
    DispatchQueue completionQueue;
    HttpClient::DataCompletion completion;
    std::shared_ptr<ProgressRelay> progress;
    std::string body;  // worker thread, then the processing block
};

struct DownloadJob {
    std::shared_ptr<HttpTask> task;
    DispatchQueue completionQueue{DispatchQueue::main()};
    HttpClient::Destination destination;
    HttpClient::DownloadCompletion completion;
    std::shared_ptr<ProgressRelay> progress;
    std::string temporaryFolder;
    // Worker thread, then the processing block.
    std::string temporaryPath;
    int fd = -1;

    bool openFile() {
        std::string error;
        if (!FileManager::createDirectory(temporaryFolder, &error)) {
            Log::error("http: cannot make the download folder: " + error);
            return false;
        }
        std::string pattern = (fs::path(temporaryFolder) / "download-XXXXXX.tmp").string();
        fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            Log::error("http: cannot make a download file in " + temporaryFolder + ": " + std::strerror(errno));
            return false;
        }
        temporaryPath = pattern;
        return true;
    }

    bool write(const char* bytes, size_t size) {
        if (fd < 0 && !openFile()) return false;
        while (size > 0) {
            ssize_t n = ::write(fd, bytes, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            bytes += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    bool close() {
        if (fd < 0) return true;
        bool ok = ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        fd = -1;
        return ok;
    }
};

// Completes a task that never reached the network.
void completeEarly(const std::shared_ptr<HttpTask>& task, const DispatchQueue& queue, Error error,
                   const HttpClient::DataCompletion& data, const HttpClient::DownloadCompletion& download) {
    task->markCompleted();
    queue.async([task, error = std::move(error), data, download, unfinished = std::make_shared<UnfinishedWork>()] {
        if (data) {
            HttpDataResult result;
            result.task = task;
            result.error = error;
            data(result);
        }
        if (download) {
            HttpDownloadResult result;
            result.task = task;
            result.error = error;
            download(result);
        }
    });
}

std::optional<Error> refusal(const HttpRequest& request) {
    if (Reachability::isOffline()) return UrlError::make(kURLErrorNotConnectedToInternet, request.url);
    if (!isHttpAddress(request.url)) return UrlError::make(kURLErrorUnsupportedURL, request.url);
    return std::nullopt;
}

}  // namespace

size_t HttpClient::unfinishedTasks() { return unfinishedCount.load(); }

HttpClient::HttpClient() : completionQueue_(DispatchQueue::main()), progressQueue_(defaultProgressQueue()) {}

void HttpClient::setValue(std::string_view value, std::string_view field) {
    HttpRequest holder;
    holder.headers = std::move(headers_);
    holder.setValue(value, field);
    headers_ = std::move(holder.headers);
}

std::string HttpClient::queryString(const Dict& parameters) {
    std::vector<std::pair<std::string, std::optional<std::string>>> pairs;
    appendPairs(pairs, "", Value(parameters));
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        out += percentEscaped(key);
        if (value) {
            out += '=';
            out += percentEscaped(*value);
        }
    }
    return out;
}

HttpRequest HttpClient::requestWithMethod(const std::string& method, const std::string& url,
                                          const Dict& parameters) const {
    HttpRequest request(url, method);
    request.timeoutInterval = timeoutInterval_;
    request.headers = headers_;
    if (isQueryMethod(method)) {
        std::string query = queryString(parameters);
        if (!query.empty()) request.url += (url.find('?') == std::string::npos ? "?" : "&") + query;
    } else if (requestSerializer_ == RequestSerializer::Json) {
        request.body = Json::toText(Value(parameters));
        if (!request.valueForHTTPHeaderField("Content-Type")) request.setValue("application/json", "Content-Type");
    } else {
        request.body = queryString(parameters);
        if (!request.valueForHTTPHeaderField("Content-Type")) {
            request.setValue("application/x-www-form-urlencoded", "Content-Type");
        }
    }
    return request;
}

std::shared_ptr<HttpTask> HttpClient::GET(const std::string& url, const Dict& parameters, DataCompletion completion,
                                          Progress downloadProgress) const {
    return dataTask(requestWithMethod("GET", url, parameters), std::move(completion), std::move(downloadProgress));
}

std::shared_ptr<HttpTask> HttpClient::POST(const std::string& url, const Dict& parameters, DataCompletion completion,
                                           Progress downloadProgress) const {
    return dataTask(requestWithMethod("POST", url, parameters), std::move(completion), std::move(downloadProgress));
}

std::shared_ptr<HttpTask> HttpClient::dataTask(HttpRequest request, DataCompletion completion,
                                               Progress downloadProgress) const {
    for (const auto& [field, value] : headers_) {
        if (!request.valueForHTTPHeaderField(field)) request.headers.emplace_back(field, value);
    }
    auto task = std::make_shared<HttpTask>(request);
    if (auto refused = refusal(request)) {
        completeEarly(task, completionQueue_, std::move(*refused), completion, {});
        return task;
    }
    auto job = std::make_shared<DataJob>(DataJob{task, responseSerializer_, completionQueue_, std::move(completion),
                                                 std::make_shared<ProgressRelay>(std::move(downloadProgress),
                                                                                 progressQueue_),
                                                 {}});
    detail::HttpTransferEvents events;
    events.onResponse = [job](const HttpResponse& response) {
        job->task->setResponse(response);
        return true;
    };
    events.onData = [job](const char* bytes, size_t size) {
        job->body.append(bytes, size);
        return true;
    };
    events.onProgress = [job](int64_t received, int64_t expected) {
        job->task->setProgress(received, expected);
        ProgressRelay::report(job->progress, received, expected);
    };
    events.onFinish = [job](const HttpResponse& response, const std::optional<Error>& error) {
        job->task->markCompleted();
        DispatchQueue::global().async([job, response, error] {
            HttpDataResult result;
            result.task = job->task;
            if (response.statusCode > 0) result.response = response;
            result.data = Data::fromString(job->body);
            job->body.clear();
            result.error = error;
            if (!result.error && !acceptableStatus(response)) result.error = statusError(response, job->task->originalRequest().url);
            bool transferred = !error;
            if (transferred && job->serializer == ResponseSerializer::Json && !result.data.empty()) {
                std::string parseError;
                if (auto parsed = Json::parse(result.data, &parseError)) {
                    result.responseObject = std::move(*parsed);
                } else if (!result.error) {
                    Dict info{{"NSDebugDescription", parseError}};
                    result.error = Error(kCocoaErrorDomain, kPropertyListReadCorruptError,
                                         "The data couldn't be read because it isn't in the correct format.",
                                         std::move(info));
                }
            }
            job->completionQueue.async([job, result = std::move(result)] {
                if (job->completion) job->completion(result);
            });
        });
    };
    task->attachTransfer(detail::HttpEngine::shared().start(std::move(request), std::move(events)));
    return task;
}

std::shared_ptr<HttpTask> HttpClient::downloadTask(HttpRequest request, Destination destination,
                                                   DownloadCompletion completion, Progress downloadProgress) const {
    for (const auto& [field, value] : headers_) {
        if (!request.valueForHTTPHeaderField(field)) request.headers.emplace_back(field, value);
    }
    auto task = std::make_shared<HttpTask>(request);
    if (auto refused = refusal(request)) {
        completeEarly(task, completionQueue_, std::move(*refused), {}, completion);
        return task;
    }
    auto job = std::make_shared<DownloadJob>();
    job->task = task;
    job->completionQueue = completionQueue_;
    job->destination = std::move(destination);
    job->completion = std::move(completion);
    job->progress = std::make_shared<ProgressRelay>(std::move(downloadProgress), progressQueue_);
    job->temporaryFolder = (fs::path(Sandbox::current()->tmpPath()) / "HttpDownloads").string();

    detail::HttpTransferEvents events;
    events.onResponse = [job](const HttpResponse& response) {
        job->task->setResponse(response);
        return true;
    };
    events.onData = [job](const char* bytes, size_t size) { return job->write(bytes, size); };
    events.onProgress = [job](int64_t received, int64_t expected) {
        job->task->setProgress(received, expected);
        ProgressRelay::report(job->progress, received, expected);
    };
    events.onFinish = [job](const HttpResponse& response, const std::optional<Error>& transferError) {
        job->task->markCompleted();
        std::optional<Error> error = transferError;
        if (!job->close() && !error) error = UrlError::make(kURLErrorCannotWriteToFile, job->task->originalRequest().url);
        DispatchQueue::global().async([job, response, error]() mutable {
            HttpDownloadResult result;
            result.task = job->task;
            if (response.statusCode > 0) result.response = response;
            const std::string& url = job->task->originalRequest().url;
            if (!error && !acceptableStatus(response)) error = statusError(response, url);
            // An empty body still makes a file.
            if (!error && job->temporaryPath.empty() && (!job->openFile() || !job->close())) {
                error = UrlError::make(kURLErrorCannotCreateFile, url);
            }
            if (!error) {
                std::string target = job->destination ? job->destination(job->temporaryPath, response) : "";
                if (target.empty()) {
                    removeQuietly(job->temporaryPath);
                } else if (auto moveError = moveIntoPlace(job->temporaryPath, target)) {
                    error = std::move(moveError);
                } else {
                    result.filePath = target;
                }
            }
            if (error) {
                removeQuietly(job->temporaryPath);
                result.error = std::move(error);
            }
            job->completionQueue.async([job, result = std::move(result)] {
                if (job->completion) job->completion(result);
            });
        });
    };
    task->attachTransfer(detail::HttpEngine::shared().start(std::move(request), std::move(events)));
    return task;
}

void HttpClient::allowFileAddressesUnder(const std::string& folder) { detail::HttpEngine::allowFileFolder(folder); }

void HttpClient::forgetFileFoldersForTesting() { detail::HttpEngine::clearFileFolders(); }

}  // namespace platform
