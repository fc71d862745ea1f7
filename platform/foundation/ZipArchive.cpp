#include "platform/foundation/ZipArchive.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr unsigned kUnixHost = 3;
// Files up to this size are packed whole in memory; larger ones are streamed.
constexpr uint64_t kWholeFileLimit = uint64_t(256) << 20;

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

bool pathPresent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Removes a folder when it goes out of scope, unless released.
class TempFolder {
public:
    explicit TempFolder(std::string path) : path_(std::move(path)) {}
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

// The entry's path inside the destination, or none when the name is absolute or climbs out. Backslashes count
// as separators, as archives made on other systems use them.
std::optional<fs::path> safeRelativePath(std::string name, std::string* why) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    if (name.empty()) {
        *why = "has an empty name";
        return std::nullopt;
    }
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':')) {
        *why = "has an absolute path";
        return std::nullopt;
    }
    fs::path rel;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            *why = "climbs out of the destination";
            return std::nullopt;
        }
        if (!part.empty() && part != ".") rel /= part;
        start = end + 1;
    }
    return rel;
}

std::string entryName(unzFile uf, unz_file_info64& info) {
    if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    std::string name(info.size_filename, '\0');
    if (info.size_filename > 0 &&
        unzGetCurrentFileInfo64(uf, &info, name.data(), info.size_filename, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return {};
    }
    return name;
}

struct UnzipRun {
    unzFile uf;
    const ZipArchive::Limits& limits;
    fs::path root;  // the temporary folder
    uint64_t total = 0;
    std::string* error;

    bool extractFile(const std::string& name, const fs::path& rel, const unz_file_info64& info, unsigned mode) {
        fs::path target = root / rel;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(error, "entry \"" + name + "\" conflicts with another entry");
        if (fs::is_directory(fs::symlink_status(target, ec))) {
            return fail(error, "entry \"" + name + "\" conflicts with a folder entry");
        }
        unsigned permissions = mode ? ((mode & 0777) | 0600) : 0644;
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, permissions);
        if (fd < 0) return fail(error, "cannot write entry \"" + name + "\": " + std::strerror(errno));
        if (unzOpenCurrentFile(uf) != UNZ_OK) {
            ::close(fd);
            return fail(error, "cannot read entry \"" + name + "\" (unsupported or damaged)");
        }
        std::unique_ptr<char[]> buffer(new char[kBufferSize]);
        uint64_t written = 0;
        bool ok = true;
        while (ok) {
            int n = unzReadCurrentFile(uf, buffer.get(), kBufferSize);
            if (n == 0) break;
            if (n < 0) {
                ok = fail(error, "entry \"" + name + "\" is damaged or the archive is truncated");
                break;
            }
            written += static_cast<uint64_t>(n);
            if (written > info.uncompressed_size || written > limits.maxEntrySize) {
                ok = fail(error, "entry \"" + name + "\" is too large");
                break;
            }
            const char* p = buffer.get();
            size_t left = static_cast<size_t>(n);
            while (ok && left > 0) {
                ssize_t w = ::write(fd, p, left);
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) {
                    ok = fail(error, "cannot write entry \"" + name + "\": " + std::strerror(errno));
                    break;
                }
                p += w;
                left -= static_cast<size_t>(w);
            }
        }
        int closeResult = unzCloseCurrentFile(uf);
        if (::close(fd) != 0 && ok) ok = fail(error, "cannot write entry \"" + name + "\": " + std::strerror(errno));
        if (!ok) return false;
        if (closeResult == UNZ_CRCERROR || written != info.uncompressed_size) {
            return fail(error, "entry \"" + name + "\" is damaged (checksum mismatch)");
        }
        if (closeResult != UNZ_OK) return fail(error, "entry \"" + name + "\" is damaged");
        return true;
    }

    // What one entry is, once its name, kind and declared size pass the checks.
    struct Checked {
        std::string name;
        fs::path rel;
        unz_file_info64 info{};
        unsigned mode = 0;
        bool isDir = false;
    };

    std::optional<Checked> check() {
        Checked e;
        e.name = entryName(uf, e.info);
        if (e.name.empty()) return refuse("the archive holds an entry without a name, or is damaged");
        const std::string& name = e.name;
        std::string why;
        auto rel = safeRelativePath(name, &why);
        if (!rel) return refuse("entry \"" + name + "\" " + why);
        e.rel = *rel;
        if (e.info.flag & 1) return refuse("entry \"" + name + "\" is password-protected");
        e.mode = (e.info.version >> 8) == kUnixHost ? static_cast<unsigned>(e.info.external_fa >> 16) : 0;
        if (e.mode && S_ISLNK(e.mode)) return refuse("entry \"" + name + "\" is a link");
        if (e.mode && !S_ISREG(e.mode) && !S_ISDIR(e.mode)) return refuse("entry \"" + name + "\" is a special file");
        e.isDir = name.back() == '/' || name.back() == '\\' || (e.mode && S_ISDIR(e.mode)) ||
                  (!e.mode && (e.info.external_fa & 0x10));
        if (!e.isDir && e.rel.empty()) return refuse("entry \"" + name + "\" has no file name");
        if (!e.isDir && e.info.uncompressed_size > limits.maxEntrySize) {
            return refuse("entry \"" + name + "\" is too large");
        }
        return e;
    }

    std::nullopt_t refuse(const std::string& what) {
        fail(error, what);
        return std::nullopt;
    }

    // Reads the central directory through: every entry's name and kind, and the sizes they declare against
    // the limits, before anything is written.
    bool checkAll() {
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(uf, &global) != UNZ_OK) return fail(error, "the archive is damaged");
        if (global.number_entry > limits.maxEntries) return fail(error, "the archive has too many entries");
        uint64_t declared = 0;
        size_t entries = 0;
        int rc = unzGoToFirstFile(uf);
        while (rc == UNZ_OK) {
            if (++entries > limits.maxEntries) return fail(error, "the archive has too many entries");
            auto e = check();
            if (!e) return false;
            if (!e->isDir) {
                declared += e->info.uncompressed_size;
                if (declared > limits.maxTotalSize) return fail(error, "the archive unpacks to more than is allowed");
            }
            rc = unzGoToNextFile(uf);
        }
        if (rc != UNZ_END_OF_LIST_OF_FILE) return fail(error, "the archive is damaged or truncated");
        return true;
    }

    // Unpacks the entries checkAll passed; the bytes each one gives are held to the size it declared.
    bool extractAll() {
        int rc = unzGoToFirstFile(uf);
        while (rc == UNZ_OK) {
            auto e = check();
            if (!e) return false;
            if (e->isDir) {
                std::error_code ec;
                fs::create_directories(root / e->rel, ec);
                if (ec || !fs::is_directory(root / e->rel)) {
                    return fail(error, "entry \"" + e->name + "\" conflicts with another entry");
                }
            } else {
                total += e->info.uncompressed_size;
                if (total > limits.maxTotalSize) return fail(error, "the archive unpacks to more than is allowed");
                if (!extractFile(e->name, e->rel, e->info, e->mode)) return false;
            }
            rc = unzGoToNextFile(uf);
        }
        if (rc != UNZ_END_OF_LIST_OF_FILE) return fail(error, "the archive is damaged or truncated");
        return true;
    }
};

// Moves everything of from into an existing folder to: files replace what is there, folders merge. A folder
// that is new at the destination moves in whole with one rename, so a reader that sees it sees all of it.
bool mergeInto(const fs::path& from, const fs::path& to, std::string* error) {
    auto subpaths = FileManager::subpathsOfDirectory(from.string(), error);
    if (!subpaths) return false;
    std::vector<std::string> movedWhole;
    auto insideMoved = [&](const std::string& sub) {
        return std::any_of(movedWhole.begin(), movedWhole.end(), [&](const std::string& folder) {
            return sub.size() > folder.size() && sub.compare(0, folder.size(), folder) == 0 && sub[folder.size()] == '/';
        });
    };
    for (const auto& sub : *subpaths) {
        if (insideMoved(sub)) continue;
        fs::path src = from / sub;
        fs::path dst = to / sub;
        std::error_code ec;
        auto dstStatus = fs::symlink_status(dst, ec);
        if (fs::is_directory(fs::symlink_status(src, ec))) {
            if (fs::is_directory(dstStatus)) continue;
            if (pathPresent(dst)) fs::remove_all(dst, ec);
            if (::rename(src.c_str(), dst.c_str()) != 0) {
                return fail(error, "cannot move " + dst.string() + " into place: " + std::strerror(errno));
            }
            movedWhole.push_back(sub);
        } else {
            if (fs::is_directory(dstStatus)) fs::remove_all(dst, ec);
            if (::rename(src.c_str(), dst.c_str()) != 0) {
                return fail(error, "cannot move " + dst.string() + " into place: " + std::strerror(errno));
            }
        }
    }
    return true;
}

struct ZipSource {
    std::string path;
    std::string name;  // entry name; folders end in '/'
};

// The whole file at path.
bool readWholeFile(const std::string& path, std::string& out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot read " + path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    std::unique_ptr<char[]> buffer(new char[kBufferSize]);
    bool ok = true;
    while (true) {
        ssize_t n = ::read(fd, buffer.get(), kBufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = fail(error, "cannot read " + path + ": " + std::strerror(errno));
        if (n <= 0) break;
        out.append(buffer.get(), static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

// A file's entry packed whole by libdeflate's fastest level, which packs JSON smaller than zlib's fastest level
// in well under half its time; minizip stores the packed bytes as they are.
bool addPackedFile(zipFile zf, const ZipSource& source, const zip_fileinfo& zi, std::string* error) {
    std::string bytes;
    if (!readWholeFile(source.path, bytes, error)) return false;
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor) return fail(error, "cannot pack " + source.name + ": out of memory");
    std::string packed(libdeflate_deflate_compress_bound(compressor.get(), bytes.size()), '\0');
    const size_t packedSize =
        libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), packed.data(), packed.size());
    if (packedSize == 0) return fail(error, "cannot pack " + source.name);
    const uint32_t crc = libdeflate_crc32(0, bytes.data(), bytes.size());
    int zip64 = bytes.size() >= 0xFFFFFFFFull ? 1 : 0;
    int rc = zipOpenNewFileInZip4_64(zf, source.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_BEST_SPEED, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                     (kUnixHost << 8) | 20, 0, zip64);
    if (rc != ZIP_OK) return fail(error, "cannot add " + source.name + " to the archive");
    bool ok = true;
    for (size_t offset = 0; ok && offset < packedSize; offset += kBufferSize) {
        const size_t n = std::min(packedSize - offset, kBufferSize);
        if (zipWriteInFileInZip(zf, packed.data() + offset, static_cast<unsigned>(n)) != ZIP_OK) {
            ok = fail(error, "cannot write the archive");
        }
    }
    if (zipCloseFileInZipRaw64(zf, bytes.size(), crc) != ZIP_OK && ok) ok = fail(error, "cannot write the archive");
    return ok;
}

bool addEntry(zipFile zf, const ZipSource& source, std::string* error) {
    struct stat st {};
    if (::stat(source.path.c_str(), &st) != 0) {
        return fail(error, "cannot read " + source.path + ": " + std::strerror(errno));
    }
    bool isDir = S_ISDIR(st.st_mode);
    zip_fileinfo zi{};
    std::tm tm{};
    std::time_t mtime = st.st_mtime;
    ::localtime_r(&mtime, &tm);
    zi.tmz_date.tm_sec = static_cast<uInt>(tm.tm_sec);
    zi.tmz_date.tm_min = static_cast<uInt>(tm.tm_min);
    zi.tmz_date.tm_hour = static_cast<uInt>(tm.tm_hour);
    zi.tmz_date.tm_mday = static_cast<uInt>(tm.tm_mday);
    zi.tmz_date.tm_mon = static_cast<uInt>(tm.tm_mon);
    zi.tmz_date.tm_year = static_cast<uInt>(tm.tm_year + 1900);
    zi.external_fa = (static_cast<uLong>(st.st_mode & 0xFFFF) << 16) | (isDir ? 0x10 : 0);
    // The archives of files made here are backups of tens of megabytes of JSON: the fastest deflate.
    if (!isDir && static_cast<uint64_t>(st.st_size) <= kWholeFileLimit) return addPackedFile(zf, source, zi, error);
    int zip64 = !isDir && static_cast<uint64_t>(st.st_size) >= 0xFFFFFFFFull ? 1 : 0;
    int rc = zipOpenNewFileInZip4_64(zf, source.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                     isDir ? 0 : Z_DEFLATED, isDir ? 0 : Z_BEST_SPEED, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (kUnixHost << 8) | 20, 0, zip64);
    if (rc != ZIP_OK) return fail(error, "cannot add " + source.name + " to the archive");
    bool ok = true;
    if (!isDir) {
        int fd = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            ok = fail(error, "cannot read " + source.path + ": " + std::strerror(errno));
        } else {
            std::unique_ptr<char[]> buffer(new char[kBufferSize]);
            while (ok) {
                ssize_t n = ::read(fd, buffer.get(), kBufferSize);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) ok = fail(error, "cannot read " + source.path + ": " + std::strerror(errno));
                if (n <= 0) break;
                if (zipWriteInFileInZip(zf, buffer.get(), static_cast<unsigned>(n)) != ZIP_OK) {
                    ok = fail(error, "cannot write the archive");
                }
            }
            ::close(fd);
        }
    }
    if (zipCloseFileInZip(zf) != ZIP_OK && ok) ok = fail(error, "cannot write the archive");
    return ok;
}

// Writes an archive into a temporary file beside archive, with addAll adding the entries, and renames it over
// archive when all went well.
bool writeArchiveWith(const std::string& archive, std::string* error,
                      const std::function<bool(zipFile, std::string*)>& addAll) {
    fs::path target(archive);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (FileManager::isDirectory(archive)) return fail(error, "cannot write " + archive + ": a folder is there");
    std::string temp = archive + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(error, "cannot create " + archive + ": " + std::strerror(errno));
    ::close(fd);
    zipFile zf = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        ::unlink(temp.c_str());
        return fail(error, "cannot create " + archive);
    }
    bool ok = addAll(zf, error);
    if (zipClose(zf, nullptr) != ZIP_OK && ok) ok = fail(error, "cannot finish " + archive);
    if (ok && ::rename(temp.c_str(), archive.c_str()) != 0) {
        ok = fail(error, "cannot replace " + archive + ": " + std::strerror(errno));
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool writeArchive(const std::vector<ZipSource>& sources, const std::string& archive, std::string* error) {
    return writeArchiveWith(archive, error, [&](zipFile zf, std::string* why) {
        for (const auto& source : sources) {
            if (!addEntry(zf, source, why)) return false;
        }
        return true;
    });
}

// One entry from memory, stamped 1980-01-01 00:00:00 (the earliest time a zip can hold) so that the archive's
// bytes depend on the entries alone.
bool addMemoryEntry(zipFile zf, const ZipArchive::Entry& entry, std::string* error) {
    bool isDir = !entry.name.empty() && entry.name.back() == '/';
    if (entry.name.empty() || (isDir && !entry.bytes.empty())) {
        return fail(error, "cannot add the entry \"" + entry.name + "\": bad name");
    }
    zip_fileinfo zi{};
    zi.tmz_date.tm_mday = 1;
    zi.tmz_date.tm_year = 1980;
    uLong mode = isDir ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    zi.external_fa = (mode << 16) | (isDir ? 0x10 : 0);
    int zip64 = entry.bytes.size() >= 0xFFFFFFFFull ? 1 : 0;
    int rc = zipOpenNewFileInZip4_64(zf, entry.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                     isDir ? 0 : Z_DEFLATED, isDir ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (kUnixHost << 8) | 20, 0, zip64);
    if (rc != ZIP_OK) return fail(error, "cannot add " + entry.name + " to the archive");
    bool ok = true;
    size_t offset = 0;
    while (ok && offset < entry.bytes.size()) {
        size_t n = std::min(entry.bytes.size() - offset, kBufferSize);
        if (zipWriteInFileInZip(zf, entry.bytes.data() + offset, static_cast<unsigned>(n)) != ZIP_OK) {
            ok = fail(error, "cannot write the archive");
        }
        offset += n;
    }
    if (zipCloseFileInZip(zf) != ZIP_OK && ok) ok = fail(error, "cannot write the archive");
    return ok;
}

}  // namespace

bool ZipArchive::unzip(const std::string& archive, const std::string& destination, std::string* error) {
    return unzip(archive, destination, Limits(), error);
}

bool ZipArchive::unzip(const std::string& archive, const std::string& destination, const Limits& limits,
                       std::string* error) {
    std::string why;
    std::string* reason = error ? error : &why;
    auto refuse = [&](const std::string& what) {
        *reason = archive + ": " + what;
        Log::warning("unzip: " + *reason);
        return false;
    };
    if (!FileManager::isFile(archive)) return refuse("no archive there");
    fs::path dest = fs::path(destination).lexically_normal();
    if (dest.filename().empty()) dest = dest.parent_path();
    if (pathPresent(dest) && !FileManager::isDirectory(dest.string())) return refuse("a file is where the folder goes");

    unzFile uf = unzOpen64(archive.c_str());
    if (!uf) return refuse("not a zip archive, or truncated");
    std::unique_ptr<void, int (*)(unzFile)> closer(uf, unzClose);

    UnzipRun run{uf, limits, {}, 0, reason};
    if (!run.checkAll()) return refuse(*reason);

    fs::path parent = dest.has_parent_path() ? dest.parent_path() : fs::path(".");
    // The working folder's name shares nothing with the destination's, so a caller that clears the parent's
    // older items by name (while another thread unpacks) cannot take it for one of them.
    std::string tempError;
    auto tempPath = FileManager::makeTemporaryDirectory(parent.string(), ".unzip-", &tempError);
    if (!tempPath) return refuse(tempError);
    TempFolder temp(*tempPath);

    run.root = temp.path();
    if (!run.extractAll()) return refuse(*reason);

    if (!pathPresent(dest)) {
        if (::rename(temp.path().c_str(), dest.c_str()) == 0) {
            temp.release();
            return true;
        }
        std::error_code ec;
        fs::create_directories(dest, ec);
    }
    std::string mergeError;
    if (!mergeInto(temp.path(), dest, &mergeError)) return refuse(mergeError);
    return true;
}

bool ZipArchive::zipFolderContents(const std::string& folder, const std::string& archive, std::string* error) {
    std::string listError;
    auto subpaths = FileManager::subpathsOfDirectory(folder, &listError);
    if (!subpaths) return fail(error, listError);
    std::vector<ZipSource> sources;
    for (const auto& sub : *subpaths) {
        fs::path p = fs::path(folder) / sub;
        std::error_code ec;
        auto status = fs::symlink_status(p, ec);
        if (fs::is_symlink(status)) {
            Log::warning("zip: leaving out the link " + p.string());
            continue;
        }
        if (fs::is_directory(status)) {
            sources.push_back({p.string(), sub + "/"});
        } else if (fs::is_regular_file(status)) {
            sources.push_back({p.string(), sub});
        }
    }
    return writeArchive(sources, archive, error);
}

bool ZipArchive::zipFiles(const std::vector<std::string>& files, const std::string& archive, std::string* error) {
    std::vector<ZipSource> sources;
    for (const auto& file : files) {
        if (!FileManager::isFile(file)) return fail(error, "cannot add " + file + ": no file there");
        sources.push_back({file, fs::path(file).filename().string()});
    }
    return writeArchive(sources, archive, error);
}

bool ZipArchive::zipEntries(const std::vector<Entry>& entries, const std::string& archive, std::string* error) {
    return writeArchiveWith(archive, error, [&](zipFile zf, std::string* why) {
        for (const auto& entry : entries) {
            if (!addMemoryEntry(zf, entry, why)) return false;
        }
        return true;
    });
}

}  // namespace platform
