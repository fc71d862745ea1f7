#include "tests/programs/vesk-content/core/ContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "programs/vesk-content/core/ContentPacker.h"
#include "programs/vesk-content/core/ContentSourceReader.h"
#include "tests/support/TempSandbox.h"

using platform::Array;
using platform::Data;
using platform::Dict;
using platform::Value;

namespace contenttest {
namespace {

struct RealContent {
    veskcontent::ContentPackage package;
    veskcontent::ContentSourceFacts facts;
};

const RealContent& real() {
    static const RealContent content = [] {
        RealContent c;
        veskcontent::ContentDiagnostics diagnostics;
        c.package = veskcontent::ContentSourceReader::read({resourcesFolder(), {}, {}, {}}, c.facts, diagnostics);
        return c;
    }();
    return content;
}

platform::Image::Ptr picture(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    // Noise, so that the encoded picture is larger than a protected file's head.
    uint32_t state = 2463534242u;
    for (auto& p : pixels) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        p = 0xFF000000u | (state & 0xFFFFFF);
    }
    return platform::Image::fromPixels(width, height, std::move(pixels));
}

}  // namespace

std::string resourcesFolder() {
    const char* source = std::getenv("VESK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/resources";
}

const veskcontent::ContentPackage& realPackage() { return real().package; }
const veskcontent::ContentSourceFacts& realFacts() { return real().facts; }

const std::string& packedRealBundle() {
    static testsupport::TempSandbox folder;
    static const std::string path = [] {
        std::string bundle = (folder.path() / "bundle").string();
        veskcontent::ContentDiagnostics diagnostics;
        auto packed = veskcontent::ContentPacker::encode(realPackage(), diagnostics);
        EXPECT_TRUE(veskcontent::ContentPacker::write(packed, bundle, diagnostics));
        return bundle;
    }();
    return path;
}

veskcontent::ContentPackage smallPackage() {
    static const std::set<std::string> kept = {"10015", "10064", "10375"};
    const auto& real = realPackage();
    veskcontent::ContentPackage package;
    auto keep = [&](const std::map<std::string, Array>& from, std::map<std::string, Array>& to, const char* key) {
        for (const auto& [name, entries] : from) {
            auto& out = to[name];
            for (const auto& e : entries) {
                if (kept.count(e[key].stringValue())) out.push_back(e);
            }
        }
    };
    keep(real.catalogues, package.catalogues, "id");
    keep(real.recipes, package.recipes, "rid");
    package.recipeIdMap = real.recipeIdMap;
    package.indexMap = real.indexMap;
    package.equipments = real.equipments;
    package.plans = real.plans;
    package.benchmarkRatios = real.benchmarkRatios;
    package.typeRatios = real.typeRatios;
    package.userInfo = real.userInfo;
    package.remoteConfigDefaults = real.remoteConfigDefaults;
    package.sdkConfig = real.sdkConfig;
    package.info = real.info;
    package.adUnitTables = real.adUnitTables;
    package.adClassTable = real.adClassTable;
    package.pictures["Thumb/10015_thumb"] = pngPicture(16, 16);
    return package;
}

Data pngPicture(int width, int height) { return *platform::ImageCodec::encodePNG(*picture(width, height)); }
Data jpegPicture(int width, int height) { return *platform::ImageCodec::encodeJPEG(*picture(width, height), 0.8); }

Dict& dict(Value& value) {
    Dict* d = value.asDict();
    if (!d) throw std::runtime_error("not a dictionary");
    return *d;
}

Dict& entry(Array& entries, const std::string& id, const char* key) {
    for (auto& e : entries) {
        if (e[key].stringValue() == id) return dict(e);
    }
    throw std::runtime_error("no entry " + id);
}

void rewriteArchive(const std::string& archive,
                    const std::function<void(std::vector<platform::ZipArchive::Entry>&)>& edit) {
    testsupport::TempSandbox box;
    std::string folder = (box.path() / "out").string();
    ASSERT_TRUE(platform::ZipArchive::unzip(archive, folder));
    std::vector<platform::ZipArchive::Entry> entries;
    for (const auto& sub : platform::FileManager::subpathsOfDirectory(folder).value_or(std::vector<std::string>{})) {
        std::string path = folder + "/" + sub;
        if (platform::FileManager::isDirectory(path)) {
            entries.push_back({sub + "/", ""});
        } else {
            entries.push_back({sub, platform::FileManager::readText(path).value_or("")});
        }
    }
    edit(entries);
    std::string error;
    ASSERT_TRUE(platform::ZipArchive::zipEntries(entries, archive, &error)) << error;
}

}  // namespace contenttest
