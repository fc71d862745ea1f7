#include "platform/foundation/StandardStreamRedirect.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace platform {
namespace {

std::mutex gRedirectMutex;
int gSavedOut = -1;
int gSavedErr = -1;

}  // namespace

bool StandardStreamRedirect::redirectToFile(const std::string& path, std::string* error) {
    std::lock_guard lock(gRedirectMutex);
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // O_APPEND with read access is what fopen's "a+" gives.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (gSavedOut < 0) {
        gSavedOut = ::dup(STDOUT_FILENO);
        gSavedErr = ::dup(STDERR_FILENO);
    }
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    return true;
}

void StandardStreamRedirect::restore() {
    std::lock_guard lock(gRedirectMutex);
    if (gSavedOut < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(gSavedOut, STDOUT_FILENO);
    ::dup2(gSavedErr, STDERR_FILENO);
    ::close(gSavedOut);
    ::close(gSavedErr);
    gSavedOut = gSavedErr = -1;
}

bool StandardStreamRedirect::isRedirected() {
    std::lock_guard lock(gRedirectMutex);
    return gSavedOut >= 0;
}

}  // namespace platform
