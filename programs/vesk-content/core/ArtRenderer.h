#pragma once
// Draws the image table into the bundle: each entry becomes one SVG document of its size in points (the
// source laid into it, recoloured, on its card or disc), rendered by the platform's own SVG renderer at every
// scale into "<bundle>/<path>@2x.png" and "@3x.png".
//
// Rendering is the slow part of a build, so a cache file beside the outputs keeps the hash of the document
// each output was made from: an output whose document did not change is not rendered again, and an output
// whose entry left the table is removed.
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "programs/vesk-content/core/ArtTable.h"
#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

struct ArtSources {
    std::string npm;    // the unpacked npm packages (.deps/npm)
    std::string drawn;  // resources/art/drawn
};

struct ArtRenderStats {
    size_t outputs = 0;
    size_t rendered = 0;
    double seconds = 0;
};

// One file to render: a document at a scale into a path under the output folder.
struct ArtOutput {
    std::string path;  // relative to the output folder
    std::string document;
    int scale = 1;
    std::string exact;  // the exact= colours to check, if any
    std::string label;  // names the output in findings
};

class ArtRenderer {
public:
    // Another SVG document as an element filling the box (points of the outer document); a given view box
    // ("x y w h") shows only that part of it. Empty when the text is no SVG document with a size or view box.
    static std::string nest(const std::string& svg, double x, double y, double w, double h,
                            const std::string& view = "");
    // The entry's SVG document; empty (with an error) when its source is missing or a parameter is unknown.
    static std::string document(const ArtEntry& entry, const ArtSources& sources, ContentDiagnostics& diagnostics);
    // The entry drawn at a scale: null when the document cannot be rendered.
    static platform::Image::Ptr render(const std::string& document, int scale);
    // The colours of exact= that do not cover flat areas of the image (each at least 2% of its pixels and a
    // fully opaque 3×3 block somewhere).
    static std::vector<std::string> missingExactColors(const platform::Image& image, const std::string& colors);

    // Renders every entry into the bundle folder, using and updating the cache file.
    static ArtRenderStats renderAll(const std::vector<ArtEntry>& entries, const ArtSources& sources,
                                    const std::string& bundle, const std::string& cacheFile,
                                    ContentDiagnostics& diagnostics);
    // Renders the outputs that are missing or whose document changed since the cache file was written, writes
    // the cache again and removes the outputs of an earlier run that are no longer wanted.
    static ArtRenderStats renderOutputs(const std::vector<ArtOutput>& outputs, const std::string& folder,
                                        const std::string& cacheFile, ContentDiagnostics& diagnostics);
    // Every entry at every scale is in the bundle and decodes at its size in pixels.
    static void checkBundle(const std::vector<ArtEntry>& entries, const std::string& bundle,
                            ContentDiagnostics& diagnostics);
    // One PNG of every entry at 1× on a grey grid with its name, for people to look at.
    static bool writeContactSheet(const std::vector<ArtEntry>& entries, const std::string& bundle,
                                  const std::string& path);
};

}  // namespace veskcontent
