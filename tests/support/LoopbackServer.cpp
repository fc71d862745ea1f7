#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr size_t kMaxHeadBytes = 16 * 1024;

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool sendAll(int fd, const std::string& s) { return sendAll(fd, s.data(), s.size()); }

}  // namespace

LoopbackRoute LoopbackRoute::text(std::string body, int status, std::string contentType) {
    LoopbackRoute r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", std::move(contentType));
    return r;
}

LoopbackRoute LoopbackRoute::json(std::string body, int status) {
    return text(std::move(body), status, "application/json");
}

std::string LoopbackRequest::header(const std::string& name) const {
    std::string wanted = lower(name);
    for (const auto& [field, value] : headers) {
        if (lower(field) == wanted) return value;
    }
    return "";
}

LoopbackServer::LoopbackServer() : LoopbackServer(Limits{}) {}

LoopbackServer::LoopbackServer(Limits limits) : limits_(limits), started_(std::chrono::steady_clock::now()) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: no socket");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::route(const std::string& method, const std::string& path, LoopbackRoute answer) {
    route(method, path, [answer](const LoopbackRequest&) { return answer; });
}

void LoopbackServer::route(const std::string& method, const std::string& path,
                           std::function<LoopbackRoute(const LoopbackRequest&)> answer) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(answer);
}

std::vector<LoopbackRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(requests_.begin(), requests_.end(), [&](const auto& r) { return r.path == path; }));
}

bool LoopbackServer::waitForRequests(size_t count, double seconds) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return requests_.size() >= count; });
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !acceptor_.joinable()) return;
        stopping_ = true;
    }
    changed_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool LoopbackServer::waitForRelease() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return released_ || stopping_; });
    return !stopping_;
}

bool LoopbackServer::waitOrStop(double seconds) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() > limits_.timeLimit) {
                return;
            }
        }
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        if (open_ >= limits_.maxConnections) {
            ::close(fd);
            continue;
        }
        ++open_;
        workers_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
            std::lock_guard lock(mutex_);
            --open_;
        });
    }
}

LoopbackRoute LoopbackServer::answerFor(const LoopbackRequest& request) {
    std::function<LoopbackRoute(const LoopbackRequest&)> answer;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find({request.method, request.path});
        if (it != routes_.end()) answer = it->second;
    }
    if (!answer) return LoopbackRoute::text("no route for " + request.method + " " + request.path, 404);
    return answer(request);
}

void LoopbackServer::serve(int fd) {
    auto deadline = [this] { return std::chrono::duration<double>(limits_.ioTimeout); };
    // Reads until pred says the buffer is complete; false on time-out, close, stop or error.
    std::string buffer;
    auto readMore = [&]() {
        auto until = std::chrono::steady_clock::now() + deadline();
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return false;
            }
            if (std::chrono::steady_clock::now() > until) return false;
            pollfd p{fd, POLLIN, 0};
            int ready = ::poll(&p, 1, 20);
            if (ready < 0 && errno != EINTR) return false;
            if (ready <= 0) continue;
            char chunk[8192];
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
    };
    auto refuse = [&](int status) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        sendAll(fd, head);
    };

    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeadBytes) return refuse(431);
        if (!readMore()) return;
    }
    if (headEnd > kMaxHeadBytes) return refuse(431);

    LoopbackRequest request;
    {
        std::string head = buffer.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t s1 = first.find(' '), s2 = first.rfind(' ');
        if (s1 == std::string::npos || s2 == s1) return refuse(400);
        request.method = first.substr(0, s1);
        request.target = first.substr(s1 + 1, s2 - s1 - 1);
        size_t q = request.target.find('?');
        request.path = request.target.substr(0, q);
        if (q != std::string::npos) request.query = request.target.substr(q + 1);
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
            pos = end + 2;
        }
    }
    if (!request.header("Transfer-Encoding").empty()) return refuse(411);
    size_t length = 0;
    if (std::string cl = request.header("Content-Length"); !cl.empty()) {
        try {
            length = std::stoul(cl);
        } catch (...) {
            return refuse(400);
        }
    }
    if (length > limits_.maxBodyBytes) return refuse(413);
    size_t bodyStart = headEnd + 4;
    while (buffer.size() < bodyStart + length) {
        if (!readMore()) return;
    }
    request.body = buffer.substr(bodyStart, length);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();

    LoopbackRoute answer = answerFor(request);
    if (answer.held && !waitForRelease()) return;
    if (answer.delay > 0 && !waitOrStop(answer.delay)) return;
    if (answer.drop && answer.dropAfterBytes == 0) return;

    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
    for (const auto& [field, value] : answer.headers) head += field + ": " + value + "\r\n";
    if (answer.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else if (!answer.omitLength) {
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    if (!sendAll(fd, head)) return;
    if (request.method == "HEAD") return;

    if (answer.drop) {
        sendAll(fd, answer.body.data(), std::min(answer.dropAfterBytes, answer.body.size()));
        return;
    }
    if (!answer.chunked) {
        sendAll(fd, answer.body);
        return;
    }
    size_t piece = answer.chunkSize > 0 ? answer.chunkSize : std::max<size_t>(answer.body.size(), 1);
    for (size_t pos = 0; pos < answer.body.size(); pos += piece) {
        if (pos > 0 && answer.pauseBetweenChunks > 0 && !waitOrStop(answer.pauseBetweenChunks)) return;
        size_t n = std::min(piece, answer.body.size() - pos);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        if (!sendAll(fd, size) || !sendAll(fd, answer.body.data() + pos, n) || !sendAll(fd, "\r\n")) return;
    }
    sendAll(fd, "0\r\n\r\n");
}

}  // namespace testsupport
