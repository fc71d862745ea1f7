// Image: loading from data, files, SVG documents and image folders.
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"

namespace platform {
namespace {

std::optional<Data> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Data(std::move(bytes));
}

bool looksLikeSVG(const Data& data) {
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), std::min<size_t>(data.size(), 4096));
    return text.find("<svg") != std::string_view::npos;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// 2 for "name@2x", 3 for "name@3x", else 1.
double scaleFromStem(const std::string& stem) {
    if (stem.size() > 3 && stem[stem.size() - 3] == '@' && stem.back() == 'x') {
        char d = stem[stem.size() - 2];
        if (d >= '1' && d <= '3') return d - '0';
    }
    return 1;
}

struct CacheKey {
    std::string folder, name;
    double scale;
    bool operator<(const CacheKey& o) const {
        return std::tie(folder, name, scale) < std::tie(o.folder, o.name, o.scale);
    }
};

std::mutex gCacheMutex;
std::map<CacheKey, Image::Ptr>& imageCache() {
    static std::map<CacheKey, Image::Ptr> c;
    return c;
}

Image::Ptr load(std::string_view nameView, const std::string& folder, double screenScale) {
    std::filesystem::path name{std::string(nameView)};
    std::string ext = lower(name.extension().string());
    bool known = ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg";
    std::filesystem::path base = std::filesystem::path(folder) / (known ? name.parent_path() / name.stem() : name);
    std::string baseText = base.string();
    int wanted = std::clamp(static_cast<int>(std::lround(screenScale)), 1, 3);

    std::vector<std::string> extensions;
    if (!known)
        extensions = {".png", ".jpg"};
    else if (ext != ".svg")
        extensions = {name.extension().string()};

    if (!extensions.empty()) {
        // The screen's own scale first, then the others from the highest down.
        std::vector<int> scales = {wanted};
        for (int s = 3; s >= 1; --s)
            if (s != wanted) scales.push_back(s);
        for (int s : scales) {
            for (const std::string& e : extensions) {
                std::vector<std::string> candidates = {baseText + "@" + std::to_string(s) + "x" + e};
                if (s == 1) candidates.insert(candidates.begin(), baseText + e);
                for (const std::string& path : candidates) {
                    auto data = readFile(path);
                    if (!data) continue;
                    if (Image::Ptr image = ImageCodec::decode(*data, s)) return image;
                }
            }
        }
    }
    if (!known || ext == ".svg") {
        if (auto data = readFile(baseText + ".svg")) return Image::fromSVG(*data, screenScale > 0 ? screenScale : 1);
    }
    return nullptr;
}

}  // namespace

Image::Ptr Image::fromData(const Data& data, double scale) {
    if (Ptr image = ImageCodec::decode(data, scale)) return image;
    if (looksLikeSVG(data)) return fromSVG(data, scale);
    return nullptr;
}

Image::Ptr Image::fromFile(const std::string& path) {
    auto data = readFile(path);
    if (!data) return nullptr;
    return fromData(*data, scaleFromStem(std::filesystem::path(path).stem().string()));
}

Image::Ptr Image::fromSVG(const Data& svg, double scale) {
    if (svg.empty()) return nullptr;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(svg.bytes.data(), svg.bytes.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return nullptr;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        // No absolute width and height: the view box gives the size.
        gboolean hasWidth, hasHeight, hasViewBox;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    Ptr image;
    if (w > 0 && h > 0) {
        image = ImageContext::draw(Size(w, h), false, scale, [&](Painter& p) {
            RsvgRectangle viewport{0, 0, w, h};
            GError* renderError = nullptr;
            if (!rsvg_handle_render_document(handle, p.cairoContext(), &viewport, &renderError) && renderError)
                g_error_free(renderError);
        });
    }
    g_object_unref(handle);
    return image;
}

Image::Ptr Image::named(std::string_view name, const std::string& folder, double screenScale) {
    if (name.empty()) return nullptr;
    CacheKey key{folder, std::string(name), screenScale};
    {
        std::lock_guard lock(gCacheMutex);
        auto it = imageCache().find(key);
        if (it != imageCache().end()) return it->second;
    }
    Ptr image = load(name, folder, screenScale);
    if (!image) return nullptr;
    std::lock_guard lock(gCacheMutex);
    // Another thread may have loaded it meanwhile; everyone gets the first one stored.
    auto [it, inserted] = imageCache().emplace(std::move(key), image);
    return it->second;
}

void Image::clearNamedCache() {
    std::lock_guard lock(gCacheMutex);
    imageCache().clear();
}

}  // namespace platform
