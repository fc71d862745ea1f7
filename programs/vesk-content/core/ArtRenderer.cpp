/*
 * Builds PNG images from table entries: each entry becomes one self-contained SVG document, which
 * is rendered at several scales and written into a bundle folder. The source SVG is read, its
 * placeholders or colour filled in, and its root element nested inside a new one of the entry's
 * size, over an optional background shape. Worker threads do the rendering, while a cache file of
 * hashes lets unchanged outputs be skipped and stale ones be deleted. Two further methods work
 * from the finished files, one checking their pixel sizes and one drawing them all on a single
 * sheet.
 */
#include "programs/vesk-content/core/ArtRenderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/TextLayout.h"

using platform::Data;
using platform::FileManager;
using platform::Image;

namespace veskcontent {
namespace {

// Bump when the way documents become pixels changes, so every output is made again.
constexpr const char* kRendererVersion = "art-1";

// Keeps four significant digits and drops trailing zeros, so 5.28 gives "5.28", 24.0 gives "24"
// and a third gives "0.3333".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty, as an empty string is found at every position and the
// loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The source file of an entry, or empty for an unknown kind.
std::string sourcePath(const ArtEntry& e, const ArtSources& s) {
    if (e.kind == "tabler") return s.npm + "/@tabler__icons/icons/outline/" + e.source + ".svg";
    if (e.kind == "tabler-filled") return s.npm + "/@tabler__icons/icons/filled/" + e.source + ".svg";
    if (e.kind == "flag") return s.npm + "/flag-icons/flags/4x3/" + e.source + ".svg";
    if (e.kind == "drawn") return s.drawn + "/" + e.source + ".svg";
    return "";
}

// Fills "{{key}}" from the entry's parameters; names the first unknown key in `unknown`.
std::string fillTemplate(const std::string& text, const ArtEntry& e, std::string& unknown) {
    std::string out;
    size_t at = 0;
    while (true) {
        size_t open = text.find("{{", at);
        if (open == std::string::npos) break;
        size_t close = text.find("}}", open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        std::string key = text.substr(open + 2, close - open - 2);
        // "{{key|value}}": the value unless the line gives one.
        std::optional<std::string> fallback;
        // The fallback has to be copied out before the key is cut: "stroke|2" becomes the key
        // "stroke" with the fallback "2".
        if (size_t bar = key.find('|'); bar != std::string::npos) {
            fallback = key.substr(bar + 1);
            key.resize(bar);
        }
        // The entry's own colour wins over an option named "color"; when it is empty, the key is
        // looked up like the others.
        if (key == "color" && !e.color.empty()) {
            out += e.color;
        } else if (auto it = e.options.find(key); it != e.options.end()) {
            out += it->second;
        } else if (fallback) {
            out += *fallback;
        } else {
            // Nothing is written in the placeholder's place and the scan goes on; the caller gives
            // up on the document once `unknown` is set.
            if (unknown.empty()) unknown = key;
        }
        at = close + 2;
    }
    // Copies what follows the last placeholder, including a "{{" that has no closing "}}".
    out.append(text, at);
    return out;
}

// The attributes of a start tag's text ("<svg a="1" b='2'>") in order.
std::vector<std::pair<std::string, std::string>> attributes(const std::string& tag) {
    std::vector<std::pair<std::string, std::string>> out;
    // Starting at the first white space skips the tag name. A tag without white space has no
    // attributes and gives an empty list.
    size_t i = tag.find_first_of(" \t\r\n");
    while (i != std::string::npos && i < tag.size()) {
        size_t nameStart = tag.find_first_not_of(" \t\r\n", i);
        if (nameStart == std::string::npos) break;
        size_t eq = tag.find('=', nameStart);
        if (eq == std::string::npos) break;
        size_t quote = tag.find_first_of("\"'", eq);
        if (quote == std::string::npos) break;
        // The value ends at the same kind of quote that opened it, so a double-quoted value may
        // hold single quotes. It is returned as written, with entities left undecoded.
        size_t endQuote = tag.find(tag[quote], quote + 1);
        if (endQuote == std::string::npos) break;
        std::string name = tag.substr(nameStart, eq - nameStart);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        out.emplace_back(name, tag.substr(quote + 1, endQuote - quote - 1));
        i = endQuote + 1;
    }
    return out;
}

// One output's work. `output` points into the caller's list, which must outlive the job. A single
// worker fills in `problem`, and the calling thread reads it after joining the workers.
struct Job {
    const ArtOutput* output;
    std::string hash;
    bool render = false;
    std::string problem;
};

// Serves as the cache key as well as the file's place in the bundle, so rendering, checking and
// the contact sheet all have to build it here.
std::string outputPath(const ArtEntry& e, int scale) { return e.bundlePath() + "@" + std::to_string(scale) + "x.png"; }

// The size a PNG's header gives, without decoding the picture.
bool pngSize(const Data& data, int& width, int& height) {
    const auto& b = data.bytes;
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
    // which puts "IHDR" at byte 12, the width at 16 and the height at 20. Hence 24 bytes are
    // enough.
    if (b.size() < 24 || !platform::ImageCodec::isPNG(b.data(), b.size()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return false;
    // PNG stores integers with the highest byte first: 00 00 00 60 in hex gives 96.
    auto word = [&](size_t at) { return static_cast<int>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
    width = word(16);
    height = word(20);
    return true;
}

// Rounds up to whole pixels: 24.5 points at scale 3 is 73.5, so 74. The small slack keeps a
// product such as 73.0000000001, off only by floating-point error, from gaining a pixel.
int pixels(double points, int scale) { return static_cast<int>(std::ceil(points * scale - 1e-6)); }

}  // namespace

// Rewrites the root start tag so that the drawing can sit inside another SVG at the given place
// and size. Anything before the root, such as an XML declaration, is dropped because it may not
// appear inside an element; everything after the start tag, the closing tag included, is kept.
// Returns an empty string when there is no root tag or no way to tell the view box.
std::string ArtRenderer::nest(const std::string& source, double x, double y, double w, double h,
                              const std::string& view) {
    size_t root = source.find("<svg");
    if (root == std::string::npos) return "";
    size_t tagEnd = source.find('>', root);
    if (tagEnd == std::string::npos) return "";
    std::string tag = source.substr(root, tagEnd - root);
    std::string viewBox, width, height;
    std::string kept;
    for (const auto& [name, value] : attributes(tag)) {
        if (name == "width") {
            width = value;
        } else if (name == "height") {
            // The new tag writes its own x and y, and an attribute given twice would make the XML
            // malformed.
            height = value;
        } else if (name == "x" || name == "y" || name == "class" || name == "id") {
        } else if (name == "viewBox") {
            viewBox = view.empty() ? value : view;
            kept += " viewBox=\"" + viewBox + "\"";
        } else {
            // Other root attributes, such as fill, stroke or namespace declarations, must survive
            // because the shapes inside inherit them.
            kept += " " + name + "=\"" + value + "\"";
        }
    }
    if (viewBox.empty() && !view.empty()) {
        viewBox = view;
        kept += " viewBox=\"" + view + "\"";
    }
    // Without a view box the drawing would not scale to its new size, so one is made from the old
    // size: width 24 and height 24 give "0 0 24 24".
    if (viewBox.empty()) {
        if (width.empty() || height.empty()) return "";
        kept += " viewBox=\"0 0 " + width + " " + height + "\"";
    }
    return "<svg x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) + "\" height=\"" + number(h) +
           "\"" + kept + ">" + source.substr(tagEnd + 1);
}

// An empty result means the error has already been reported, so callers just skip the entry.
std::string ArtRenderer::document(const ArtEntry& e, const ArtSources& sources, ContentDiagnostics& diagnostics) {
    std::string at = std::string(ArtTable::kFile) + ":" + std::to_string(e.line) + ": " + e.name + ": ";
    std::string path = sourcePath(e, sources);
    auto text = FileManager::readText(path);
    if (!text) {
        diagnostics.error("art.source-missing", at + "there is no " + path + " (tools/setup unpacks the packages)");
        return "";
    }
    std::string source = *text;
    // Only drawn sources are templates. The other kinds take their colour by having "currentColor"
    // replaced, and keep it as it is when the entry gives none.
    if (e.kind == "drawn") {
        std::string unknown;
        source = fillTemplate(source, e, unknown);
        if (!unknown.empty()) {
            diagnostics.error("art.parameter", at + "the drawing asks for {{" + unknown + "}}, which the line lacks");
            return "";
        }
    } else if (!e.color.empty()) {
        replaceAll(source, "currentColor", e.color);
    }
    double w = e.width, h = e.height;
    std::string background;
    double inset = 0;
    auto option = [&](const char* key) {
        auto it = e.options.find(key);
        return it == e.options.end() ? std::string() : it->second;
    };
    // A card takes precedence over a disc when both are given. For a 60x60 entry the card's corner
    // radius is 13.2 and the inset 0.2 pads by 12, leaving 36x36 for the drawing.
    if (std::string card = option("card"); !card.empty()) {
        background = "<rect width=\"" + number(w) + "\" height=\"" + number(h) + "\" rx=\"" +
                     number(std::min(w, h) * 0.22) + "\" fill=\"" + card + "\"/>";
        inset = 0.2;
    } else if (std::string disc = option("disc"); !disc.empty()) {
        background = "<circle cx=\"" + number(w / 2) + "\" cy=\"" + number(h / 2) + "\" r=\"" +
                     number(std::min(w, h) / 2) + "\" fill=\"" + disc + "\"/>";
        inset = 0.22;
    }
    // An inset from the line overrides the background's default, and also works without a
    // background. It is a fraction of the shorter side, not points, and must start with a number,
    // since std::stod throws otherwise.
    if (std::string given = option("inset"); !given.empty()) inset = std::stod(given);
    // The same padding is used on all four sides: 60x40 with an inset of 0.2 pads by 8 and leaves
    // 44x24.
    double pad = std::min(w, h) * inset;
    std::string view = option("view");
    std::replace(view.begin(), view.end(), ',', ' ');
    std::string nested = nest(source, pad, pad, w - 2 * pad, h - 2 * pad, view);
    if (nested.empty()) {
        diagnostics.error("art.source-form", at + path + " is not an SVG document with a size or a view box");
        return "";
    }
    // The size stays in points here, so one document serves every scale. SVG paints in document
    // order, so the background has to come before the nested drawing.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           number(w) + "\" height=\"" + number(h) + "\" viewBox=\"0 0 " + number(w) + " " + number(h) + "\">" +
           background + nested + "</svg>\n";
}

// The workers of renderOutputs call this from several threads at once, so it must not come to
// depend on shared state.
Image::Ptr ArtRenderer::render(const std::string& document, int scale) {
    return Image::fromSVG(Data::fromString(document), scale);
}

// A colour counts as present only if it fills at least one 3x3 block and at least 2% of the image,
// both with exactly matching opaque pixels. Scattered pixels that happen to match are therefore
// not enough. Each item of the list must be a hex colour that fromHex accepts.
std::vector<std::string> ArtRenderer::missingExactColors(const Image& image, const std::string& colors) {
    std::vector<std::string> missing;
    int w = image.pixelWidth(), h = image.pixelHeight();
    // The added comma closes the last item, so the search for a comma succeeds for each one and
    // the loop ends just past it.
    std::string list = colors + ",";
    for (size_t p = 0; p < list.size(); p = list.find(',', p) + 1) {
        std::string hex = list.substr(p, list.find(',', p) - p);
        platform::RGBA8 want = platform::Color::fromHex(hex)->bytes();
        want.a = 255;
        auto is = [&](int x, int y) { return image.pixelAt(x, y) == want; };
        size_t count = 0;
        bool block = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!is(x, y)) continue;
                ++count;
                // `x` and `y` are the block's top left corner, so the two pixels beyond it must be
                // inside the image. Once a block is found only the counting goes on.
                if (!block && x + 2 < w && y + 2 < h) {
                    bool all = true;
                    for (int dy = 0; dy < 3 && all; ++dy)
                        for (int dx = 0; dx < 3 && all; ++dx) all = is(x + dx, y + dy);
                    block = all;
                }
            }
        }
        // Multiplying by 50 tests for 2% without fractions: a 96x96 image has 9216 pixels, so 184
        // matches (9200) fall short and 185 (9250) pass.
        if (!block || count * 50 < static_cast<size_t>(w) * h) missing.push_back(hex);
    }
    return missing;
}

// An entry whose document could not be made adds no outputs here, so renderOutputs sees its
// earlier images as no longer wanted.
ArtRenderStats ArtRenderer::renderAll(const std::vector<ArtEntry>& entries, const ArtSources& sources,
                                      const std::string& bundle, const std::string& cacheFile,
                                      ContentDiagnostics& diagnostics) {
    std::vector<ArtOutput> outputs;
    for (const auto& e : entries) {
        std::string doc = document(e, sources, diagnostics);
        if (doc.empty()) continue;
        auto exact = e.options.find("exact");
        for (int scale : ArtTable::scales()) {
            outputs.push_back({outputPath(e, scale), doc, scale, exact == e.options.end() ? "" : exact->second,
                               std::string(ArtTable::kFile) + ":" + std::to_string(e.line) + ": " + e.name});
        }
    }
    return renderOutputs(outputs, bundle, cacheFile, diagnostics);
}

// Runs in three steps: compare hashes with the cache, render what differs in parallel, then
// report, sweep and save on the calling thread. Paths must be unique among the outputs, as two
// workers could otherwise write the same file.
ArtRenderStats ArtRenderer::renderOutputs(const std::vector<ArtOutput>& outputs, const std::string& folder,
                                          const std::string& cacheFile, ContentDiagnostics& diagnostics) {
    auto started = std::chrono::steady_clock::now();
    ArtRenderStats stats;
    // The cache: one line an output, "<hash> <path>".
    std::map<std::string, std::string> cached;
    if (auto text = FileManager::readText(cacheFile)) {
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string line = text->substr(start, end - start);
            // Splitting at the first space lets paths contain spaces, since a hex hash has none.
            // Lines without a space are ignored.
            size_t space = line.find(' ');
            if (space != std::string::npos) cached[line.substr(space + 1)] = line.substr(0, space);
            start = end + 1;
        }
    }

    std::vector<Job> jobs;
    for (const auto& output : outputs) {
        Job job{&output, "", false, ""};
        // The hash takes in what decides the result: renderer version, scale, exact colours and
        // document. Changing only the exact colours thus renders and checks the output again.
        job.hash = platform::Crypto::sha256Hex(std::string(kRendererVersion) + "\n" + std::to_string(output.scale) +
                                               "\n" + output.exact + "\n" + output.document);
        auto it = cached.find(output.path);
        // A matching hash is not enough; the file must still be there, so deleting an image brings
        // it back on the next run.
        job.render = it == cached.end() || it->second != job.hash || !FileManager::isFile(folder + "/" + output.path);
        jobs.push_back(std::move(job));
    }

    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker, so jobs need no lock. `jobs` must
        // not be resized while the workers run, and diagnostics are left until they have finished.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            if (!job.render) continue;
            const ArtOutput& output = *job.output;
            Image::Ptr image = render(output.document, output.scale);
            if (!image) {
                job.problem = "the document does not render";
                continue;
            }
            if (!output.exact.empty()) {
                auto missing = missingExactColors(*image, output.exact);
                if (!missing.empty()) {
                    std::string list;
                    for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
                    job.problem =
                        "after rendering at @" + std::to_string(output.scale) + "x these colours are not flat: " + list;
                    continue;
                }
            }
            auto png = platform::ImageCodec::encodePNG(*image);
            std::string error;
            if (!png || !FileManager::writeData(folder + "/" + output.path, *png, &error))
                job.problem = "cannot write " + output.path + " " + error;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1. The calling
    // thread works too: with 16 cores the limit is 8, so 7 threads are started.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    std::string cache;
    std::set<std::string> produced;
    for (const auto& job : jobs) {
        // Recorded before the problem check, so that a failed output's earlier image is not swept
        // away below.
        produced.insert(job.output->path);
        if (!job.problem.empty()) {
            diagnostics.error("art.render", job.output->label + ": " + job.problem);
            // A failed output stays out of the new cache, so the next run tries it again.
            continue;
        }
        // Counts outputs that were already up to date as well; `rendered` counts only those drawn
        // in this run.
        ++stats.outputs;
        if (job.render) ++stats.rendered;
        cache += job.hash + " " + job.output->path + "\n";
    }
    // Outputs that are no longer wanted go.
    for (const auto& [path, hash] : cached) {
        // Only paths listed in the old cache can be deleted, so files that came into the folder
        // another way are left alone.
        if (!produced.count(path) && FileManager::isFile(folder + "/" + path))
            FileManager::removeItem(folder + "/" + path);
    }
    // Written after the images: if a run stops before this, the old hashes remain and changed
    // outputs are rendered again.
    FileManager::writeText(cacheFile, cache);
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return stats;
}

// Reads each PNG's header rather than its picture, so it catches missing files and wrong sizes but
// not outdated drawings. The expected size is the entry's points times the scale, rounded up by
// `pixels`.
void ArtRenderer::checkBundle(const std::vector<ArtEntry>& entries, const std::string& bundle,
                              ContentDiagnostics& diagnostics) {
    for (const auto& e : entries) {
        for (int scale : ArtTable::scales()) {
            std::string path = outputPath(e, scale);
            auto data = FileManager::readData(bundle + "/" + path);
            if (!data) {
                diagnostics.error("art.image-missing",
                                  "the bundle has no " + path + " for the image \"" + e.name + "\"");
                continue;
            }
            int width = 0, height = 0;
            if (!pngSize(*data, width, height) || width != pixels(e.width, scale) ||
                height != pixels(e.height, scale)) {
                diagnostics.error("art.image-size", path + " is not a PNG of " +
                                                        std::to_string(pixels(e.width, scale)) + "x" +
                                                        std::to_string(pixels(e.height, scale)) + " pixels");
            }
        }
    }
}

bool ArtRenderer::writeContactSheet(const std::vector<ArtEntry>& entries, const std::string& bundle,
                                    const std::string& path) {
    constexpr double kCell = 96, kImage = 64, kLabel = 28;
    constexpr int kColumns = 12;
    // Rounds up, so 25 entries take 3 rows. The size below still allows for one row when there are
    // no entries.
    int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    platform::Size size(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
    auto sheet = platform::ImageContext::draw(size, true, 1, [&](platform::Painter& p) {
        p.setFillColor(platform::Color::fromHex("#FFFFFF").value());
        p.fillRect(platform::Rect(0, 0, size.width, size.height));
        for (size_t i = 0; i < entries.size(); ++i) {
            const ArtEntry& e = entries[i];
            // Cells fill row by row: index 13 is column 1 of row 1, at x 96 and y 124.
            double x = static_cast<double>(i % kColumns) * kCell,
                   y = static_cast<double>(i / kColumns) * (kCell + kLabel);
            // White masks (tinted in code) only show on a darker ground.
            p.setFillColor(platform::Color::fromHex(e.color == "#FFFFFF" ? "#8E8E93" : "#E5E5EA").value());
            p.fillRect(platform::Rect(x + 4, y + 4, kCell - 8, kCell - 8));
            auto data = FileManager::readData(bundle + "/" + outputPath(e, 2));
            // Uses the @2x file, so scale 2 has to be among those rendered. A missing or
            // unreadable image leaves its cell with just the ground and the label.
            auto image = data ? platform::ImageCodec::decode(*data, 2) : nullptr;
            if (image) {
                // The limit of 1 keeps small images at their own size; a 128x64 image gets 0.5 and
                // is drawn at 64x32.
                double fit = std::min({1.0, kImage / image->size().width, kImage / image->size().height});
                double w = image->size().width * fit, h = image->size().height * fit;
                p.drawImage(*image, platform::Rect(x + (kCell - w) / 2, y + (kCell - h) / 2, w, h));
            }
            platform::TextAttributes a;
            a.font = platform::Font::systemFontOfSize(8);
            platform::AttributedString label(e.name, a);
            platform::TextLayoutParams params;
            params.width = kCell - 4;
            auto layout = platform::TextLayout::make(label, params);
            layout->draw(p, platform::Point(x + 2, y + kCell));
        }
    });
    if (!sheet) return false;
    auto png = platform::ImageCodec::encodePNG(*sheet);
    return png && FileManager::writeData(path, *png);
}

}  // namespace veskcontent
