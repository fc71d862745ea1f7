#include "tests/app/data/VeskMediaServer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"

VeskMediaServer::VeskMediaServer() { VeskFileManager::setResourceHost(server.url("")); }

VeskMediaServer::~VeskMediaServer() {
    server.stop();
    VeskFileManager::setResourceHost("http://127.0.0.1:8765");
}

std::string VeskMediaServer::protect(const std::string& bytes) {
    return VeskProtectedData::encoded(platform::Data::fromString(bytes)).toString();
}

std::string VeskMediaServer::zip(const std::vector<platform::ZipArchive::Entry>& entries) {
    auto folder = platform::FileManager::makeTemporaryDirectory(std::filesystem::temp_directory_path().string(),
                                                                "vesk-media-zip");
    EXPECT_TRUE(folder);
    std::string archive = folder.value_or("") + "/a.zip";
    std::string error;
    EXPECT_TRUE(platform::ZipArchive::zipEntries(entries, archive, &error)) << error;
    std::string bytes = platform::FileManager::readText(archive).value_or("");
    std::filesystem::remove_all(folder.value_or(""));
    return bytes;
}

testsupport::LoopbackRoute VeskMediaServer::file(const std::string& bytes) {
    return testsupport::LoopbackRoute::text(bytes, 200, "application/octet-stream");
}

void VeskMediaServer::serveIndexMap(const std::string& json) {
    server.route("GET", kIndexMapPath, file(protect(zip({{"veskindex.json", json}}))));
}

std::string VeskMediaServer::videoPath(const std::string& actionId, const std::string& variant) {
    return "/indexdata/v1/action/" + actionId + "/vesk/men_white/" + variant + "/data.zip";
}

std::string VeskMediaServer::coverPath(const std::string& actionId, const std::string& variant) {
    return "/indexdata/v1/action/" + actionId + "/vesk/men_white/" + variant + "/images/cover";
}
