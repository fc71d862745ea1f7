#pragma once
// File-system operations the app needs (the platform's NSFileManager and the file forms of NSData/NSString).
// Every operation reports failure through its result and, where it takes one, an error text; nothing throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {

class FileManager {
public:
    struct Attributes {
        uint64_t size = 0;  // bytes of a file; 0 for a folder
        bool isDirectory = false;
        Date modificationDate;
        Date creationDate;
    };

    // fileExistsAtPath: anything at the path (a link counts by its target).
    static bool exists(const std::string& path);
    // fileExistsAtPath:isDirectory: with YES.
    static bool isDirectory(const std::string& path);
    // Present and not a folder.
    static bool isFile(const std::string& path);

    // createDirectoryAtPath:withIntermediateDirectories:YES. True when the folder is there afterwards.
    static bool createDirectory(const std::string& path, std::string* error = nullptr);
    // createFileAtPath:contents:attributes: with the given bytes (empty by default), replacing a file that is there.
    static bool createFile(const std::string& path, std::string_view contents = {}, std::string* error = nullptr);

    // contentsOfDirectoryAtPath: the names in the folder, in the file system's order; none when it is no folder.
    static std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path,
                                                                       std::string* error = nullptr);
    // subpathsOfDirectoryAtPath: every file and folder below path, relative to it, each folder before what it
    // holds ("a", "a/b.txt"). Links are listed but not followed.
    static std::optional<std::vector<std::string>> subpathsOfDirectory(const std::string& path,
                                                                       std::string* error = nullptr);
    // The bytes of a file, or of all files below a folder (links not followed); 0 when nothing is there.
    static uint64_t totalSize(const std::string& path);

    // removeItemAtPath: a file, a link or a whole tree. False (with the reason) when nothing is there.
    static bool removeItem(const std::string& path, std::string* error = nullptr);
    // copyItemAtPath:toPath: a file or a tree; fails when to exists. A failed copy leaves nothing at to.
    static bool copyItem(const std::string& from, const std::string& to, std::string* error = nullptr);
    // moveItemAtPath:toPath: renames, or copies and removes across file systems; fails when to exists.
    static bool moveItem(const std::string& from, const std::string& to, std::string* error = nullptr);

    // writeToFile:atomically:YES: the old or the new content survives a crash. Missing folders are created.
    static bool writeData(const std::string& path, const Data& data, std::string* error = nullptr);
    // The same for UTF-8 text.
    static bool writeText(const std::string& path, std::string_view utf8, std::string* error = nullptr);
    // contentsAtPath: / dataWithContentsOfFile: — none when the file cannot be read.
    static std::optional<Data> readData(const std::string& path, std::string* error = nullptr);
    static std::optional<std::string> readText(const std::string& path, std::string* error = nullptr);

    // attributesOfItemAtPath: size, kind, modification and creation dates.
    static std::optional<Attributes> attributesOfItem(const std::string& path, std::string* error = nullptr);
    static std::optional<uint64_t> fileSize(const std::string& path);
    static std::optional<Date> modificationDate(const std::string& path);
    // The creation date set by setCreationDate, else the file system's birth time, else the modification date.
    static std::optional<Date> creationDate(const std::string& path);
    // Records a creation date with the file (an extended attribute, which a rename keeps and a copy does not).
    static bool setCreationDate(const std::string& path, Date date, std::string* error = nullptr);
    static bool setModificationDate(const std::string& path, Date date, std::string* error = nullptr);

    // mkdtemp: a new, empty folder parent/<prefix>XXXXXX (the X replaced by a unique suffix). Creates parent.
    static std::optional<std::string> makeTemporaryDirectory(const std::string& parent, std::string_view prefix,
                                                             std::string* error = nullptr);

    // A name from outside (a server file name, an index entry) that may become one path component: it matches
    // [A-Za-z0-9._-]+ and is not "." or "..".
    static bool isSafePathComponent(std::string_view name);
};

}  // namespace platform
