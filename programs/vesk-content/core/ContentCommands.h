#pragma once
// The commands of vesk-content, callable from the program and from tests.
//
//   validate  checks the content sources (or, with a bundle folder, a packed bundle) and proves that every
//             scrambled and protected file decodes back; errors fail, warnings are reported
//   pack      writes the bundle: the sources read, scrambled, protected, zipped and written, then read back
//             the way the app reads them and compared
//   coverage  prints, for every plan's search terms, how many exercises the plan generator can draw from
//   art       renders the image table (resources/art) into the bundle at every scale, with a contact sheet
//   media     writes the resource server's folder: the index map, covers and demonstration clips
#include <cstdio>
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentDiagnostics.h"
#include "programs/vesk-content/core/ContentSourceReader.h"

namespace veskcontent {

struct ContentCommandOptions {
    ContentSourceOptions sources;
    std::string bundle;  // validate: a packed bundle to check instead of the sources; pack: where to write
};

struct ArtCommandOptions {
    std::string resources;
    std::string npm;       // the unpacked npm packages
    std::string bundle;    // where the images go
    std::string cache;     // the render cache; "<bundle>/Images/.art-cache" when empty
    std::string sheet;     // the contact sheet to write, when given
    std::string pictures;  // where the exercise pictures go, when given (their cache file is beside it)
};

class ContentCommands {
public:
    static void validate(const ContentCommandOptions& options, ContentDiagnostics& diagnostics);
    static void pack(const ContentCommandOptions& options, ContentDiagnostics& diagnostics);
    static std::string coverage(const ContentCommandOptions& options, ContentDiagnostics& diagnostics);
    // A line of what was rendered and how long it took.
    static std::string art(const ArtCommandOptions& options, ContentDiagnostics& diagnostics);
    // Names the first part of two packages that differs; empty when they are equal.
    static std::string firstDifference(const ContentPackage& a, const ContentPackage& b);
    // The program: parses arguments, runs a command, prints findings; the exit status.
    static int run(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
};

}  // namespace veskcontent
