#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

std::atomic<bool> gRenameFails{false};
std::atomic<bool> gStopsBeforeRename{false};

bool failWithErrno(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

void setAtomicRenameFailsForTesting(bool fails) { gRenameFails = fails; }
void setAtomicWriteStopsBeforeRenameForTesting(bool stops) { gStopsBeforeRename = stops; }

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return failWithErrno(error, "cannot create a temporary file for " + path);
    ::fchmod(fd, 0644);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return failWithErrno(error, "cannot write " + path);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool flushed = ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && flushed) {
        flushed = false;
        saved = errno;
    }
    if (!flushed) {
        ::unlink(temp.c_str());
        errno = saved;
        return failWithErrno(error, "cannot flush " + path);
    }
    if (gStopsBeforeRename) {
        errno = EINTR;
        return failWithErrno(error, "stopped before replacing " + path);
    }
    if (gRenameFails) {
        ::unlink(temp.c_str());
        errno = EIO;
        return failWithErrno(error, "cannot replace " + path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return failWithErrno(error, "cannot replace " + path);
    }
    return true;
}

namespace {

bool endsWithWorkingSuffix(std::string_view name, std::string_view marker) {
    // mkstemp and mkdtemp put six letters or digits after the marker.
    constexpr size_t kRandom = 6;
    if (name.size() < marker.size() + kRandom) return false;
    if (name.substr(name.size() - kRandom - marker.size(), marker.size()) != marker) return false;
    for (char c : name.substr(name.size() - kRandom)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

bool isInterruptedWriteLeftover(std::string_view name) {
    if (name.starts_with(".unzip-")) return name.size() == 7 + 6 && endsWithWorkingSuffix(name, ".unzip-");
    return name.size() > 11 && endsWithWorkingSuffix(name, ".tmp-");
}

size_t removeInterruptedWrites(const std::string& folder) {
    namespace fs = std::filesystem;
    size_t removed = 0;
    std::error_code ec;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!isInterruptedWriteLeftover(it->path().filename().string())) continue;
        found.push_back(it->path());
        if (it->is_directory(ec) && !it->is_symlink(ec)) it.disable_recursion_pending();
    }
    for (const auto& path : found) {
        std::error_code removeError;
        if (fs::remove_all(path, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

}  // namespace platform
