#pragma once
// The resource server's files, written into a folder laid out as the server's addresses are, so that the app
// reads it through a "file://" address as it would the server: the index map, and per exercise its large cover
// and, for an exercise with a video, a demonstration clip made from its picture (the figure rises and sinks
// once a loop), each in the protected form and archive the app downloads. Clips are encoded only when their
// picture or the clip's recipe changed since the cache file beside them was written.
#include <set>
#include <string>

#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

struct MediaCommandOptions {
    std::string resources;
    std::string pictures;  // the rendered exercise pictures ("<id>_hd.png")
    std::string out;       // the server folder
    std::string cache;     // "<out>/.media-cache" when empty
    std::set<std::string> only;  // these exercises alone (empty: every one)
};

class ResourceServerFolder {
public:
    static constexpr int kClipWidth = 360;
    static constexpr int kClipHeight = 312;
    static constexpr int kClipFrameRate = 12;
    static constexpr int kClipFrames = 36;

    // A line of what was written and how long it took.
    static std::string write(const MediaCommandOptions& options, ContentDiagnostics& diagnostics);
    // The clip of one exercise picture, as MP4 bytes at `path`.
    static bool encodeClip(const std::string& picturePath, const std::string& path, std::string* error);
};

}  // namespace veskcontent
