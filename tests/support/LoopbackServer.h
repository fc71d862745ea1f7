#pragma once
// An HTTP server inside the test process, on 127.0.0.1 and a free port, answering from scripted routes.
//
// A route gives the status, header fields and body of the answer, and how to send it: after a delay, in
// chunks (with a pause between them), without a length (the body ends when the connection closes), or not
// at all (the connection is dropped, optionally after part of the body), or once the test lets it go (held,
// until release()). Unknown paths get 404. Every request is recorded for assertions.
//
// Bounded, so that a faulty client cannot hang or swamp a test: request heads over 16 KB and bodies over
// maxBodyBytes are refused (431 / 413), at most maxConnections are served at once (more are closed), a
// connection that sends nothing for ioTimeout seconds is closed, and after timeLimit seconds the server
// stops serving. Delays end early when the server stops. Each answer closes its connection.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct LoopbackRoute {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds before the status line is sent.
    double delay = 0;
    // Not sent before release() (or stop()): the test decides when the answer comes, on no clock.
    bool held = false;
    // Transfer-Encoding: chunked, in pieces of chunkSize bytes (0: one piece), pauseBetweenChunks apart.
    bool chunked = false;
    size_t chunkSize = 0;
    double pauseBetweenChunks = 0;
    // No Content-Length: the body ends when the connection closes.
    bool omitLength = false;
    // Closes the connection without an answer; with dropAfterBytes, after the head and that many body bytes.
    bool drop = false;
    size_t dropAfterBytes = 0;

    static LoopbackRoute text(std::string body, int status = 200, std::string contentType = "text/plain");
    static LoopbackRoute json(std::string body, int status = 200);
};

struct LoopbackRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // without the query
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::string header(const std::string& name) const;  // "" when absent; name without regard to case
};

class LoopbackServer {
public:
    struct Limits {
        size_t maxBodyBytes = 1 << 20;
        size_t maxConnections = 32;
        double ioTimeout = 5;
        double timeLimit = 60;
    };

    LoopbackServer();
    explicit LoopbackServer(Limits limits);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;

    // Routes match the method and the path without its query; a later route for the same pair replaces it.
    void route(const std::string& method, const std::string& path, LoopbackRoute answer);
    void route(const std::string& method, const std::string& path,
               std::function<LoopbackRoute(const LoopbackRequest&)> answer);

    std::vector<LoopbackRequest> requests() const;
    size_t requestCount(const std::string& path) const;
    // Blocks (up to seconds) until at least count requests have arrived.
    bool waitForRequests(size_t count, double seconds) const;

    // Lets every held answer go, those waiting now and those asked for later.
    void release();

    // Stops accepting, ends every delay and closes the open connections. Also done by the destructor.
    void stop();

private:
    void acceptLoop();
    void serve(int fd);
    bool waitOrStop(double seconds);
    bool waitForRelease();
    LoopbackRoute answerFor(const LoopbackRequest& request);

    Limits limits_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::chrono::steady_clock::time_point started_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool released_ = false;
    size_t open_ = 0;
    std::map<std::pair<std::string, std::string>, std::function<LoopbackRoute(const LoopbackRequest&)>> routes_;
    std::vector<LoopbackRequest> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace testsupport
