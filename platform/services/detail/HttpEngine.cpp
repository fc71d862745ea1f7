#include "platform/services/detail/HttpEngine.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/services/UrlError.h"

namespace platform::detail {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the worker wakes up to check time-outs while transfers wait for data.
constexpr int kPollMilliseconds = 25;
constexpr long kMaxRedirects = 16;

struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpTransferEvents events;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool responseDelivered = false;
    std::optional<Error> stopError;  // set when a handler stopped the transfer
    int64_t received = 0;
    curl_off_t lastUp = 0;
    curl_off_t lastDown = 0;
    SteadyClock::time_point lastActivity;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
    }

    void touch() { lastActivity = SteadyClock::now(); }

    void fillResponse() {
        char* url = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response.url = url;
        long status = 0;
        if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
            response.statusCode = status;
        } else if (request.url.starts_with("file://")) {
            response.statusCode = 200;  // a local file that is read answers as a server would
        }
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
            response.expectedContentLength = length >= 0 ? static_cast<int64_t>(length) : -1;
        }
    }
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

size_t onHeaderLine(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(buffer, n);
    t->touch();
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 100 Continue): its head replaces the last one.
        t->response.headers.clear();
        size_t space = line.find(' ');
        if (space != std::string_view::npos) t->response.statusCode = std::atoll(std::string(line.substr(space + 1, 3)).c_str());
        return n;
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        t->response.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                         std::string(trimmed(line.substr(colon + 1))));
    }
    return n;
}

size_t onBody(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    t->touch();
    if (!t->responseDelivered) {
        t->responseDelivered = true;
        t->fillResponse();
        if (t->events.onResponse && !t->events.onResponse(t->response)) {
            t->stopError = UrlError::make(kURLErrorCancelled, t->request.url);
            return CURL_WRITEFUNC_ERROR;
        }
    }
    if (t->events.onData && !t->events.onData(buffer, n)) {
        t->stopError = UrlError::make(kURLErrorCannotWriteToFile, t->request.url);
        return CURL_WRITEFUNC_ERROR;
    }
    t->received += static_cast<int64_t>(n);
    if (t->events.onProgress) t->events.onProgress(t->received, t->response.expectedContentLength);
    return n;
}

int onTransferInfo(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto* t = static_cast<Transfer*>(user);
    if (downNow != t->lastDown || upNow != t->lastUp) {
        t->lastDown = downNow;
        t->lastUp = upNow;
        t->touch();
    }
    return 0;
}

int64_t errorCodeFor(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return kURLErrorTimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return kURLErrorCannotFindHost;
        case CURLE_COULDNT_CONNECT: return kURLErrorCannotConnectToHost;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return kURLErrorNetworkConnectionLost;
        case CURLE_TOO_MANY_REDIRECTS: return kURLErrorHTTPTooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL: return kURLErrorUnsupportedURL;
        case CURLE_URL_MALFORMAT: return kURLErrorBadURL;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return kURLErrorServerCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR: return kURLErrorSecureConnectionFailed;
        case CURLE_WRITE_ERROR: return kURLErrorCannotWriteToFile;
        case CURLE_BAD_CONTENT_ENCODING: return kURLErrorCannotDecodeContentData;
        default: return kURLErrorUnknown;
    }
}

// Loopback never goes through a proxy, whatever the environment says, so tests reach their own server.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

}  // namespace

struct HttpEngine::State {
    CURLM* multi = nullptr;
    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> starting;
    std::vector<uint64_t> cancelling;
    std::atomic<uint64_t> nextId{1};
    std::atomic<size_t> active{0};
    std::string noProxy;
    // Worker thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

    void run();
    void begin(std::unique_ptr<Transfer> t);
    void finish(std::unique_ptr<Transfer> t, std::optional<Error> error);
    void takeWork();
    void checkTimeouts();
};

namespace {
std::mutex gFileFoldersMutex;
std::vector<std::filesystem::path> gFileFolders;
}  // namespace

void HttpEngine::allowFileFolder(const std::string& folder) {
    std::lock_guard lock(gFileFoldersMutex);
    gFileFolders.push_back(std::filesystem::path(folder).lexically_normal());
}

void HttpEngine::clearFileFolders() {
    std::lock_guard lock(gFileFoldersMutex);
    gFileFolders.clear();
}

std::optional<std::string> HttpEngine::allowedFilePath(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme)) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    // Escapes are refused, so the path checked is the path the transfer reads.
    if (rest.find_first_of("?#%") != std::string::npos) return std::nullopt;
    // "file:///path" or "file://localhost/path"; no other host.
    if (rest.starts_with("localhost/")) rest = rest.substr(std::string_view("localhost").size());
    if (!rest.starts_with("/")) return std::nullopt;
    const std::string& path = rest;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return std::nullopt;
    auto normal = std::filesystem::path(path).lexically_normal();
    std::lock_guard lock(gFileFoldersMutex);
    for (const auto& folder : gFileFolders) {
        auto relative = normal.lexically_relative(folder);
        if (!relative.empty() && *relative.begin() != ".." && relative != ".") return normal.string();
    }
    return std::nullopt;
}

HttpEngine& HttpEngine::shared() {
    // Never destroyed: the worker may still be finishing transfers while the process exits.
    static HttpEngine* engine = new HttpEngine;
    return *engine;
}

HttpEngine::HttpEngine() : state_(std::make_shared<State>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state_->multi = curl_multi_init();
    state_->noProxy = noProxyList();
    std::thread([state = state_] { state->run(); }).detach();
}

uint64_t HttpEngine::start(HttpRequest request, HttpTransferEvents events) {
    auto t = std::make_unique<Transfer>();
    t->id = state_->nextId++;
    t->request = std::move(request);
    t->events = std::move(events);
    uint64_t id = t->id;
    ++state_->active;
    {
        std::lock_guard lock(state_->mutex);
        state_->starting.push_back(std::move(t));
    }
    curl_multi_wakeup(state_->multi);
    return id;
}

void HttpEngine::cancel(uint64_t id) {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelling.push_back(id);
    }
    curl_multi_wakeup(state_->multi);
}

size_t HttpEngine::activeCount() const { return state_->active.load(); }

void HttpEngine::State::run() {
    for (;;) {
        takeWork();
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            auto t = std::move(it->second);
            running.erase(it);
            CURLcode code = msg->data.result;
            std::optional<Error> error;
            if (t->stopError) {
                error = t->stopError;
            } else if (code != CURLE_OK) {
                error = UrlError::make(errorCodeFor(code), t->request.url);
                if (t->errorText[0]) error->userInfo.set("NSDebugDescription", std::string(t->errorText));
            }
            finish(std::move(t), std::move(error));
        }
        checkTimeouts();
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpEngine::State::takeWork() {
    std::deque<std::unique_ptr<Transfer>> toStart;
    std::vector<uint64_t> toCancel;
    {
        std::lock_guard lock(mutex);
        toStart.swap(starting);
        toCancel.swap(cancelling);
    }
    for (auto& t : toStart) begin(std::move(t));
    for (uint64_t id : toCancel) {
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->second->id != id) continue;
            auto t = std::move(it->second);
            running.erase(it);
            Error error = UrlError::make(kURLErrorCancelled, t->request.url);
            finish(std::move(t), std::move(error));
            break;
        }
    }
}

void HttpEngine::State::begin(std::unique_ptr<Transfer> t) {
    if (t->request.url.starts_with("file://") && !allowedFilePath(t->request.url)) {
        Error error = UrlError::make(kURLErrorUnsupportedURL, t->request.url);
        finish(std::move(t), std::move(error));
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        Error error = UrlError::make(kURLErrorUnknown, t->request.url);
        finish(std::move(t), std::move(error));
        return;
    }
    t->easy = easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    bool localFile = r.url.starts_with("file://");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, localFile ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vesk");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    if (r.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.method == "POST" || !r.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
        }
    }
    for (const auto& [field, value] : r.headers) {
        t->headerList = curl_slist_append(t->headerList, (field + ": " + value).c_str());
    }
    // The body goes at once; no waiting for a "100 Continue".
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);

    t->touch();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        Error error = UrlError::make(kURLErrorUnknown, r.url);
        finish(std::move(t), std::move(error));
        return;
    }
    running.emplace(easy, std::move(t));
}

void HttpEngine::State::checkTimeouts() {
    auto now = SteadyClock::now();
    std::vector<CURL*> expired;
    for (const auto& [easy, t] : running) {
        double limit = t->request.timeoutInterval > 0 ? t->request.timeoutInterval : HttpRequest::kDefaultTimeoutInterval;
        if (std::chrono::duration<double>(now - t->lastActivity).count() >= limit) expired.push_back(easy);
    }
    for (CURL* easy : expired) {
        auto it = running.find(easy);
        auto t = std::move(it->second);
        running.erase(it);
        Error error = UrlError::make(kURLErrorTimedOut, t->request.url);
        finish(std::move(t), std::move(error));
    }
}

void HttpEngine::State::finish(std::unique_ptr<Transfer> t, std::optional<Error> error) {
    if (t->easy) {
        if (!t->responseDelivered) t->fillResponse();
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
    }
    auto onFinish = std::move(t->events.onFinish);
    HttpResponse response = std::move(t->response);
    t.reset();
    --active;
    if (!onFinish) return;
    try {
        onFinish(response, error);
    } catch (const std::exception& e) {
        Log::error(std::string("http: a transfer's completion threw: ") + e.what());
    }
}

}  // namespace platform::detail
