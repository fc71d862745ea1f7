#include "programs/vesk-content/core/ResourceServerFolder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/services/detail/VideoCodec.h"
#include "programs/vesk-content/core/ContentSourceReader.h"

namespace fs = std::filesystem;
using platform::Data;
using platform::FileManager;

namespace veskcontent {
namespace {

// Changing how clips are drawn or encoded changes this, so every clip is made again.
constexpr const char* kClipRecipe = "clip 1: rise and sink, 360x312, 12 fps, 36 frames";
constexpr const char* kIndexMapPath = "indexdata/v1/indexmap/com.oskelvane.vesk/veskindex";
// Where the figure stands in an exercise picture: the name is written below this fraction of its height.
constexpr double kGroundLine = 150.0 / 173.33;

std::string protectedBytes(const std::string& plain) {
    return VeskProtectedData::encoded(Data::fromString(plain)).toString();
}

std::optional<std::string> zipped(const std::vector<platform::ZipArchive::Entry>& entries, const std::string& path,
                                  std::string* error) {
    if (!platform::ZipArchive::zipEntries(entries, path, error)) return std::nullopt;
    return FileManager::readText(path);
}

bool writeFile(const fs::path& path, const std::string& bytes, ContentDiagnostics& diagnostics) {
    std::string error;
    if (!FileManager::createDirectory(path.parent_path().string(), &error) ||
        !FileManager::writeText(path.string(), bytes)) {
        diagnostics.error("media.write", "cannot write " + path.string() + (error.empty() ? "" : ": " + error));
        return false;
    }
    return true;
}

std::map<std::string, std::string> readCache(const std::string& file) {
    std::map<std::string, std::string> cache;
    std::ifstream in(file);
    for (std::string id, hash; in >> id >> hash;) cache[id] = hash;
    return cache;
}

}  // namespace

bool ResourceServerFolder::encodeClip(const std::string& picturePath, const std::string& path, std::string* error) {
    auto original = platform::Image::fromFile(picturePath);
    if (!original) {
        if (error) *error = "no picture at " + picturePath;
        return false;
    }
    const double w = kClipWidth, h = kClipHeight, ground = h * kGroundLine;
    // Scaled to the clip's size once; each frame then moves the small picture.
    auto picture = platform::ImageContext::draw({w, h}, true, 1, [&](platform::Painter& p) {
        p.drawImage(*original, {0, 0, w, h});
    });
    return platform::video::encode(path, {kClipWidth, kClipHeight, kClipFrameRate, ""}, kClipFrames, [&](int i) {
        // One repetition a loop: the figure sinks a little, widening, and rises back to where it started.
        double depth = 0.08 * (1 - std::cos(2 * M_PI * i / kClipFrames)) / 2;
        return platform::ImageContext::draw({w, h}, true, 1, [&](platform::Painter& p) {
            p.setFillColor(platform::Color::whiteColor());
            p.fillRect({0, 0, w, h});
            p.save();
            p.clipToRect({0, 0, w, ground});
            p.translate(w / 2, ground);
            p.scaleBy(1 + depth / 2, 1 - depth);
            p.translate(-w / 2, -ground);
            p.drawImage(*picture, {0, 0, w, h});
            p.restore();
            p.save();
            p.clipToRect({0, ground, w, h - ground});
            p.drawImage(*picture, {0, 0, w, h});
            p.restore();
        });
    }, error);
}

std::string ResourceServerFolder::write(const MediaCommandOptions& options, ContentDiagnostics& diagnostics) {
    auto began = std::chrono::steady_clock::now();
    ContentSourceFacts facts;
    ContentSourceOptions sources;
    sources.resources = options.resources;
    sources.pictureFolders = {options.pictures};
    ContentPackage package = ContentSourceReader::read(sources, facts, diagnostics);
    const fs::path out = options.out;
    std::string cacheFile = options.cache.empty() ? (out / ".media-cache").string() : options.cache;
    auto cache = readCache(cacheFile);
    std::map<std::string, std::string> nextCache;
    fs::path work = out / ".work";
    std::error_code ec;
    fs::create_directories(work, ec);
    std::string error;

    if (auto archive = zipped({{"veskindex.json", platform::Json::toText(package.indexMap)}},
                              (work / "veskindex.zip").string(), &error))
        writeFile(out / kIndexMapPath, protectedBytes(*archive), diagnostics);
    else
        diagnostics.error("media.zip", "cannot pack the index map: " + error);

    size_t covers = 0, clips = 0, encoded = 0;
    const platform::Array* entries = package.indexMap.asArray();
    for (const auto& entry : entries ? *entries : platform::Array()) {
        std::string id = entry["action_id"].stringValue();
        if (!options.only.empty() && !options.only.count(id)) continue;
        std::string variant = entry["vesk"]["men_white"].stringValue();
        fs::path picture = fs::path(options.pictures) / (id + "_hd.png");
        auto pictureBytes = FileManager::readText(picture.string());
        if (!pictureBytes) {
            diagnostics.error("media.picture", "exercise " + id + ": no picture " + picture.string());
            continue;
        }
        fs::path folder = out / "indexdata/v1/action" / id / "vesk/men_white" / variant;
        if (writeFile(folder / "images/cover", protectedBytes(*pictureBytes), diagnostics)) ++covers;
        // The app asks for a clip only where both a video and a cover are listed.
        if (!VeskDataManager::containVideos(id) || !VeskDataManager::containCovers(id)) continue;
        ++clips;
        std::string hash = platform::Crypto::sha256Hex(std::string(kClipRecipe) + "\n" + *pictureBytes);
        fs::path archive = folder / "data.zip";
        nextCache[id] = hash;
        if (cache[id] == hash && fs::is_regular_file(archive, ec)) continue;
        fs::path clip = work / (id + ".mp4");
        if (!encodeClip(picture.string(), clip.string(), &error)) {
            diagnostics.error("media.clip", "exercise " + id + ": " + error);
            nextCache.erase(id);
            continue;
        }
        ++encoded;
        auto bytes = FileManager::readText(clip.string());
        auto zip = bytes ? zipped({{"videos/video", protectedBytes(*bytes)}},
                                  (work / (id + ".zip")).string(), &error)
                         : std::nullopt;
        if (!zip || !writeFile(archive, *zip, diagnostics)) {
            diagnostics.error("media.zip", "exercise " + id + ": cannot pack the clip " + error);
            nextCache.erase(id);
        }
    }
    fs::remove_all(work, ec);
    std::ostringstream text;
    for (const auto& [id, hash] : nextCache) text << id << ' ' << hash << '\n';
    if (!FileManager::writeText(cacheFile, text.str()))
        diagnostics.error("media.cache", "cannot write the cache " + cacheFile);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char line[160];
    std::snprintf(line, sizeof line, "vesk-content media: %zu covers, %zu clips, %zu encoded in %.2f s\n", covers,
                  clips, encoded, seconds);
    return line;
}

}  // namespace veskcontent
