#pragma once
// The resource server for media-download tests: a loopback server on 127.0.0.1 that the app's resource host
// points at while it lives, with the protected files and archives the real server sends.
#include <string>
#include <vector>

#include "platform/foundation/ZipArchive.h"
#include "tests/support/LoopbackServer.h"

class VeskMediaServer {
public:
    static constexpr const char* kIndexMapPath = "/indexdata/v1/indexmap/com.oskelvane.vesk/veskindex";

    VeskMediaServer();
    ~VeskMediaServer();

    // The protected form of bytes, as every served file is.
    static std::string protect(const std::string& bytes);
    // A zip of these entries, in this order.
    static std::string zip(const std::vector<platform::ZipArchive::Entry>& entries);
    // A protected file answered with its length, as the real server does.
    static testsupport::LoopbackRoute file(const std::string& bytes);

    // The index map, one JSON file "veskindex.json" in a protected zip.
    void serveIndexMap(const std::string& json);
    // An exercise's video archive at its address: the protected clip as "videos/video" in a plain zip.
    static std::string videoPath(const std::string& actionId, const std::string& variant);
    static std::string coverPath(const std::string& actionId, const std::string& variant);

    testsupport::LoopbackServer server;
};
