#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/foundation/AtomicFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kCreationAttribute = "user.vesk.creationDate";

bool report(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

bool reportErrno(std::string* error, const std::string& what, int err) {
    return report(error, what + ": " + std::strerror(err));
}

bool reportCode(std::string* error, const std::string& what, const std::error_code& ec) {
    return report(error, what + ": " + ec.message());
}

// Present at all, a dangling link included.
bool present(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

Date fromTimestamp(const struct statx_timestamp& t) {
    return Date{static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9};
}

bool statPath(const std::string& path, struct statx& st, std::string* error) {
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        return reportErrno(error, "cannot read the attributes of " + path, errno);
    }
    return true;
}

std::optional<Date> recordedCreationDate(const std::string& path) {
    char buffer[64];
    ssize_t n = ::getxattr(path.c_str(), kCreationAttribute, buffer, sizeof buffer - 1);
    if (n <= 0) return std::nullopt;
    double seconds = 0;
    auto [ptr, ec] = std::from_chars(buffer, buffer + n, seconds);
    if (ec != std::errc() || ptr != buffer + n) return std::nullopt;
    return Date{seconds};
}

Date creationOf(const std::string& path, const struct statx& st) {
    if (auto recorded = recordedCreationDate(path)) return *recorded;
    if (st.stx_mask & STATX_BTIME) return fromTimestamp(st.stx_btime);
    return fromTimestamp(st.stx_mtime);
}

}  // namespace

bool FileManager::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileManager::isFile(const std::string& path) { return exists(path) && !isDirectory(path); }

bool FileManager::createDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (isDirectory(path)) return true;
    if (ec) return reportCode(error, "cannot create the folder " + path, ec);
    return report(error, "cannot create the folder " + path + ": a file is in the way");
}

bool FileManager::createFile(const std::string& path, std::string_view contents, std::string* error) {
    if (isDirectory(path)) return report(error, "cannot create the file " + path + ": a folder is there");
    return writeFileAtomically(path, contents, error);
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    if (ec) {
        reportCode(error, "cannot list " + path, ec);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) {
        reportCode(error, "cannot list " + path, ec);
        return std::nullopt;
    }
    return names;
}

std::optional<std::vector<std::string>> FileManager::subpathsOfDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::none, ec), end;
    if (ec) {
        reportCode(error, "cannot list " + path, ec);
        return std::nullopt;
    }
    const fs::path base(path);
    std::vector<std::string> subpaths;
    for (; it != end; it.increment(ec)) subpaths.push_back(it->path().lexically_relative(base).string());
    if (ec) {
        reportCode(error, "cannot list " + path, ec);
        return std::nullopt;
    }
    return subpaths;
}

uint64_t FileManager::totalSize(const std::string& path) {
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (ec) return 0;
    if (fs::is_regular_file(status)) {
        auto size = fs::file_size(path, ec);
        return ec ? 0 : size;
    }
    if (!fs::is_directory(status)) return 0;
    uint64_t total = 0;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError) && !it->is_symlink(entryError)) {
            auto size = it->file_size(entryError);
            if (!entryError) total += size;
        }
    }
    return total;
}

bool FileManager::removeItem(const std::string& path, std::string* error) {
    if (!present(path)) return report(error, "cannot remove " + path + ": nothing is there");
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return reportCode(error, "cannot remove " + path, ec);
    return true;
}

bool FileManager::copyItem(const std::string& from, const std::string& to, std::string* error) {
    if (!present(from)) return report(error, "cannot copy " + from + ": nothing is there");
    if (present(to)) return report(error, "cannot copy to " + to + ": something is already there");
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return reportCode(error, "cannot copy " + from + " to " + to, ec);
    }
    return true;
}

bool FileManager::moveItem(const std::string& from, const std::string& to, std::string* error) {
    if (!present(from)) return report(error, "cannot move " + from + ": nothing is there");
    if (present(to)) return report(error, "cannot move to " + to + ": something is already there");
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return reportErrno(error, "cannot move " + from + " to " + to, errno);
    if (!copyItem(from, to, error)) return false;
    std::error_code ec;
    fs::remove_all(from, ec);
    if (ec) return reportCode(error, "moved " + from + " to " + to + " but cannot remove the original", ec);
    return true;
}

bool FileManager::writeData(const std::string& path, const Data& data, std::string* error) {
    return writeText(path, std::string_view(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()),
                     error);
}

bool FileManager::writeText(const std::string& path, std::string_view utf8, std::string* error) {
    if (isDirectory(path)) return report(error, "cannot write " + path + ": a folder is there");
    return writeFileAtomically(path, utf8, error);
}

std::optional<std::string> FileManager::readText(const std::string& path, std::string* error) {
    if (isDirectory(path)) {
        report(error, "cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        reportErrno(error, "cannot read " + path, errno);
        return std::nullopt;
    }
    std::streamoff size = in.tellg();
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    if (!bytes.empty()) in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        report(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<Data> FileManager::readData(const std::string& path, std::string* error) {
    auto text = readText(path, error);
    if (!text) return std::nullopt;
    return Data(std::vector<uint8_t>(text->begin(), text->end()));
}

std::optional<FileManager::Attributes> FileManager::attributesOfItem(const std::string& path, std::string* error) {
    struct statx st {};
    if (!statPath(path, st, error)) return std::nullopt;
    Attributes a;
    a.isDirectory = S_ISDIR(st.stx_mode);
    a.size = a.isDirectory ? 0 : st.stx_size;
    a.modificationDate = fromTimestamp(st.stx_mtime);
    a.creationDate = creationOf(path, st);
    return a;
}

std::optional<uint64_t> FileManager::fileSize(const std::string& path) {
    auto a = attributesOfItem(path);
    if (!a) return std::nullopt;
    return a->size;
}

std::optional<Date> FileManager::modificationDate(const std::string& path) {
    auto a = attributesOfItem(path);
    if (!a) return std::nullopt;
    return a->modificationDate;
}

std::optional<Date> FileManager::creationDate(const std::string& path) {
    auto a = attributesOfItem(path);
    if (!a) return std::nullopt;
    return a->creationDate;
}

bool FileManager::setCreationDate(const std::string& path, Date date, std::string* error) {
    if (!exists(path)) return report(error, "cannot set the creation date of " + path + ": nothing is there");
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, date.secondsSince1970);
    if (ec != std::errc()) return report(error, "cannot write the creation date of " + path);
    if (::setxattr(path.c_str(), kCreationAttribute, buffer, static_cast<size_t>(ptr - buffer), 0) != 0) {
        return reportErrno(error, "cannot set the creation date of " + path, errno);
    }
    return true;
}

bool FileManager::setModificationDate(const std::string& path, Date date, std::string* error) {
    double whole = std::floor(date.secondsSince1970);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(whole);
    times[1].tv_nsec = static_cast<long>(std::lround((date.secondsSince1970 - whole) * 1e9));
    if (times[1].tv_nsec >= 1000000000L) {
        times[1].tv_sec += 1;
        times[1].tv_nsec -= 1000000000L;
    }
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return reportErrno(error, "cannot set the modification date of " + path, errno);
    }
    return true;
}

std::optional<std::string> FileManager::makeTemporaryDirectory(const std::string& parent, std::string_view prefix,
                                                               std::string* error) {
    if (!createDirectory(parent, error)) return std::nullopt;
    std::string pattern = (fs::path(parent) / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        reportErrno(error, "cannot create a temporary folder in " + parent, errno);
        return std::nullopt;
    }
    return pattern;
}

bool FileManager::isSafePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace platform
