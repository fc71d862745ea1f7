#include "programs/vesk-content/core/ContentCommands.h"

#include <filesystem>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/TextSearch.h"
#include "programs/vesk-content/core/ArtRenderer.h"
#include "programs/vesk-content/core/ArtTable.h"
#include "programs/vesk-content/core/ContentBundleReader.h"
#include "programs/vesk-content/core/ContentConstants.h"
#include "programs/vesk-content/core/ContentPacker.h"
#include "programs/vesk-content/core/ContentStrings.h"
#include "programs/vesk-content/core/ContentValidator.h"
#include "programs/vesk-content/core/ExercisePictures.h"
#include "programs/vesk-content/core/GeneratorCoverage.h"
#include "programs/vesk-content/core/ResourceServerFolder.h"

namespace veskcontent {

void ContentCommands::validate(const ContentCommandOptions& options, ContentDiagnostics& diagnostics) {
    ContentSourceFacts facts;
    ContentPackage package;
    if (!options.bundle.empty()) {
        package = ContentBundleReader::read(options.bundle, diagnostics);
    } else {
        package = ContentSourceReader::read(options.sources, facts, diagnostics);
    }
    // A packed bundle's equipment names are checked against its own tables.
    if (facts.localizable.empty()) facts.localizable = ContentStrings::localizable(package.stringTables);
    ContentValidator::check(package, facts, diagnostics);
    ContentStrings::check(package.stringTables, diagnostics);
    // Every image of the table at every scale, in the bundle that holds the image folder.
    if (!options.sources.imagesFolder.empty() && !options.sources.resources.empty()) {
        auto entries = ArtTable::read(options.sources.resources, diagnostics);
        ArtRenderer::checkBundle(entries, std::filesystem::path(options.sources.imagesFolder).parent_path().string(),
                                 diagnostics);
    }
    // The scrambler and protector round trips, without writing anything.
    ContentPacker::encode(package, diagnostics);
}

void ContentCommands::pack(const ContentCommandOptions& options, ContentDiagnostics& diagnostics) {
    ContentSourceFacts facts;
    ContentPackage package = ContentSourceReader::read(options.sources, facts, diagnostics);
    if (diagnostics.hasErrors()) return;
    PackedBundle bundle = ContentPacker::encode(package, diagnostics);
    if (diagnostics.hasErrors()) return;
    if (!ContentPacker::write(bundle, options.bundle, diagnostics)) return;
    ContentDiagnostics reading;
    ContentPackage back = ContentBundleReader::read(options.bundle, reading);
    for (const auto& f : reading.findings()) {
        if (f.severity == Finding::Severity::Error) diagnostics.error(f.code, "reading the bundle back: " + f.message);
    }
    std::string difference = firstDifference(package, back);
    if (!difference.empty()) {
        diagnostics.error("pack.round-trip", "the bundle reads back with another " + difference + " than was packed");
    }
}

std::string ContentCommands::coverage(const ContentCommandOptions& options, ContentDiagnostics& diagnostics) {
    ContentSourceFacts facts;
    ContentPackage package = ContentSourceReader::read(options.sources, facts, diagnostics);
    auto situations = GeneratorCoverage::situations(package);
    return GeneratorCoverage::table(GeneratorCoverage::compute(package, situations), situations);
}

std::string ContentCommands::art(const ArtCommandOptions& options, ContentDiagnostics& diagnostics) {
    auto entries = ArtTable::read(options.resources, diagnostics);
    if (diagnostics.hasErrors()) return "";
    ArtSources sources{options.npm, options.resources + "/art/drawn"};
    std::string cache = options.cache.empty() ? options.bundle + "/Images/.art-cache" : options.cache;
    ArtRenderStats stats = ArtRenderer::renderAll(entries, sources, options.bundle, cache, diagnostics);
    if (diagnostics.hasErrors()) return "";
    ArtRenderer::checkBundle(entries, options.bundle, diagnostics);
    ArtRenderStats pictures;
    if (!options.pictures.empty()) {
        auto text = platform::FileManager::readText(options.resources + "/" + ExercisePictures::kFile);
        if (!text) {
            diagnostics.error("art.missing", std::string("there is no ") + ExercisePictures::kFile);
            return "";
        }
        PictureRules rules = ExercisePictures::parseRules(*text, diagnostics);
        ContentSourceFacts facts;
        ContentDiagnostics reading;  // the sources' own findings are validate's to report
        ContentPackage package = ContentSourceReader::read({options.resources, {}, {}, {}}, facts, reading);
        auto outputs = ExercisePictures::outputs(package.catalogues[languages()[0].actionFile], rules, entries, sources,
                                                 diagnostics);
        if (diagnostics.hasErrors()) return "";
        pictures = ArtRenderer::renderOutputs(outputs, options.pictures, options.pictures + ".cache", diagnostics);
    }
    // The sheet is drawn again only when the images it shows changed: beside it is the hash of the render cache
    // it was made from.
    if (!options.sheet.empty()) {
        std::string madeFrom = platform::Crypto::sha256Hex(platform::FileManager::readText(cache).value_or(""));
        std::string stamp = options.sheet + ".made-from";
        bool current = platform::FileManager::isFile(options.sheet) &&
                       platform::FileManager::readText(stamp).value_or("") == madeFrom;
        if (!current) {
            if (ArtRenderer::writeContactSheet(entries, options.bundle, options.sheet))
                platform::FileManager::writeText(stamp, madeFrom);
            else
                diagnostics.error("art.sheet", "cannot write the contact sheet " + options.sheet);
        }
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "vesk-content art: %zu images, %zu files, %zu rendered in %.2f s; %zu exercise pictures, %zu "
                  "rendered in %.2f s\n",
                  entries.size(), stats.outputs, stats.rendered, stats.seconds, pictures.outputs, pictures.rendered,
                  pictures.seconds);
    return line;
}

std::string ContentCommands::firstDifference(const ContentPackage& a, const ContentPackage& b) {
    for (const auto& [name, entries] : a.catalogues) {
        auto it = b.catalogues.find(name);
        if (it == b.catalogues.end() || !(it->second == entries)) return "catalogue " + name;
    }
    for (const auto& [name, entries] : a.recipes) {
        auto it = b.recipes.find(name);
        if (it == b.recipes.end() || !(it->second == entries)) return "recipe folder " + name;
    }
    for (const auto& [name, plan] : a.plans) {
        auto it = b.plans.find(name);
        if (it == b.plans.end() || !(it->second == plan)) return "plan file " + name;
    }
    struct Part {
        const char* name;
        const platform::Value ContentPackage::*member;
    };
    static const Part parts[] = {{"recipe id map", &ContentPackage::recipeIdMap},
                                 {"index map", &ContentPackage::indexMap},
                                 {"equipment list", &ContentPackage::equipments},
                                 {"benchmark ratio table", &ContentPackage::benchmarkRatios},
                                 {"type ratio table", &ContentPackage::typeRatios},
                                 {"empty profile", &ContentPackage::userInfo},
                                 {"remote-configuration defaults", &ContentPackage::remoteConfigDefaults},
                                 {"SDK configuration", &ContentPackage::sdkConfig},
                                 {"Info", &ContentPackage::info},
                                 {"ad-class table", &ContentPackage::adClassTable}};
    for (const auto& part : parts) {
        if (!(a.*part.member == b.*part.member)) return part.name;
    }
    if (a.adUnitTables != b.adUnitTables) return "ad-unit tables";
    if (a.pictures != b.pictures) return "pictures";
    if (a.stringTables != b.stringTables) return "string tables";
    if (a.catalogues.size() != b.catalogues.size()) return "set of catalogues";
    if (a.recipes.size() != b.recipes.size()) return "set of recipe folders";
    if (a.plans.size() != b.plans.size()) return "set of plan files";
    return "";
}

int ContentCommands::run(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
    auto usage = [&] {
        std::fprintf(err,
                     "usage: vesk-content validate --resources DIR [--bundle DIR] [--pictures DIR]... [--strings DIR]\n"
                     "                             [--images DIR] [--all-warnings | --quiet]\n"
                     "       vesk-content pack --resources DIR --out DIR [--pictures DIR]...\n"
                     "       vesk-content coverage --resources DIR\n"
                     "       vesk-content art --resources DIR --npm DIR --out DIR [--cache FILE] [--sheet FILE]\n"
                     "                        [--pictures-out DIR]\n"
                     "       vesk-content media --resources DIR --pictures DIR --out DIR [--cache FILE] [--only ID,...]\n"
                     "--images names the bundle's Images/ folder; validate then checks every image of the table\n");
        return 2;
    };
    if (arguments.empty()) return usage();
    const std::string& command = arguments[0];
    ContentCommandOptions options;
    ArtCommandOptions artOptions;
    MediaCommandOptions mediaOptions;
    size_t warningLimit = 12;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (a == "--all-warnings") {
            warningLimit = SIZE_MAX;
        } else if (a == "--quiet") {
            warningLimit = 0;
        } else if (!hasValue) {
            return usage();
        } else if (a == "--resources") {
            options.sources.resources = arguments[++i];
        } else if (a == "--bundle" || a == "--out") {
            options.bundle = arguments[++i];
        } else if (a == "--pictures") {
            options.sources.pictureFolders.push_back(arguments[++i]);
        } else if (a == "--strings") {
            options.sources.stringsFolder = arguments[++i];
        } else if (a == "--images") {
            options.sources.imagesFolder = arguments[++i];
        } else if (a == "--npm") {
            artOptions.npm = arguments[++i];
        } else if (a == "--cache") {
            artOptions.cache = arguments[++i];
        } else if (a == "--sheet") {
            artOptions.sheet = arguments[++i];
        } else if (a == "--pictures-out") {
            artOptions.pictures = arguments[++i];
        } else if (a == "--only") {
            for (const auto& id : platform::text::split(arguments[++i], ","))
                if (!id.empty()) mediaOptions.only.insert(id);
        } else {
            return usage();
        }
    }
    ContentDiagnostics diagnostics;
    if (command == "validate") {
        if (options.sources.resources.empty() && options.bundle.empty()) return usage();
        validate(options, diagnostics);
    } else if (command == "pack") {
        if (options.sources.resources.empty() || options.bundle.empty()) return usage();
        pack(options, diagnostics);
    } else if (command == "coverage") {
        if (options.sources.resources.empty()) return usage();
        std::fputs(coverage(options, diagnostics).c_str(), out);
    } else if (command == "art") {
        artOptions.resources = options.sources.resources;
        artOptions.bundle = options.bundle;
        if (artOptions.resources.empty() || artOptions.bundle.empty() || artOptions.npm.empty()) return usage();
        std::fputs(art(artOptions, diagnostics).c_str(), out);
    } else if (command == "media") {
        mediaOptions.resources = options.sources.resources;
        mediaOptions.out = options.bundle;
        mediaOptions.cache = artOptions.cache;
        if (options.sources.pictureFolders.size() == 1) mediaOptions.pictures = options.sources.pictureFolders[0];
        if (mediaOptions.resources.empty() || mediaOptions.out.empty() || mediaOptions.pictures.empty()) return usage();
        std::fputs(ResourceServerFolder::write(mediaOptions, diagnostics).c_str(), out);
    } else {
        return usage();
    }
    diagnostics.print(err, SIZE_MAX, warningLimit);
    if (diagnostics.hasErrors() || diagnostics.warningCount() > warningLimit) {
        std::fprintf(err, "vesk-content %s: %zu errors, %zu warnings (--all-warnings lists every one)\n",
                     command.c_str(), diagnostics.errorCount(), diagnostics.warningCount());
    }
    return diagnostics.hasErrors() ? 1 : 0;
}

}  // namespace veskcontent
