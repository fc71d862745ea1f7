// The cost of the build's image step: one table icon and one exercise picture rendered from their documents,
// and the documents of the whole table made and hashed (what a build with no changed image pays).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/ImageCodec.h"
#include "programs/vesk-content/core/ArtRenderer.h"
#include "programs/vesk-content/core/ArtTable.h"

using namespace veskcontent;

namespace {

// What the benchmarks here share: the folders the art comes from and the parsed table. The
// constructor reads the table, so every entry handed out by reference lives as long as this
// object.
struct Sources {
    std::string resources;
    ArtSources art;
    std::vector<ArtEntry> table;
    Sources() {
        const char* root = std::getenv("VESK_SOURCE_DIR");
        // The environment variable wins over the path compiled in, so the same program can run
        // against another source tree.
        std::string base = root ? root : VESK_BENCH_SOURCE_DIR;
        resources = base + "/resources";
        art = {base + "/.deps/npm", resources + "/art/drawn"};
        ContentDiagnostics diagnostics;
        table = ArtTable::read(resources, diagnostics);
    }
    const ArtEntry& entry(const std::string& name) const {
        for (const auto& e : table)
            if (e.name == name) return e;
        // A name missing from the table ends the program, so no benchmark runs on a wrong picture.
        std::abort();
    }
};

const Sources& sources() {
    static Sources s;
    return s;
}

void renderEntry(benchmark::State& state, const std::string& name) {
    ContentDiagnostics diagnostics;
    // Made before the loop, so the timing covers rendering and PNG encoding but not building the
    // document.
    std::string doc = ArtRenderer::document(sources().entry(name), sources().art, diagnostics);
    for (auto _ : state) {
        auto image = ArtRenderer::render(doc, 3);
        auto png = platform::ImageCodec::encodePNG(*image);
        benchmark::DoNotOptimize(png);
    }
}

void BM_RenderTabIcon(benchmark::State& state) { renderEntry(state, "icon_tabbar_training_a"); }
BENCHMARK(BM_RenderTabIcon)->Unit(benchmark::kMicrosecond);

void BM_RenderBodySilhouette(benchmark::State& state) { renderEntry(state, "img_man_null_f"); }
BENCHMARK(BM_RenderBodySilhouette)->Unit(benchmark::kMicrosecond);

void BM_TableDocumentsAndHashes(benchmark::State& state) {
    for (auto _ : state) {
        ContentDiagnostics diagnostics;
        size_t bytes = 0;
        for (const auto& e : sources().table) {
            std::string doc = ArtRenderer::document(e, sources().art, diagnostics);
            // Each SHA-256 in hex is 64 characters long, so ten entries add 640. The sum exists to
            // keep the hashes in use, or the optimizer might drop the work.
            bytes += platform::Crypto::sha256Hex(doc).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_TableDocumentsAndHashes)->Unit(benchmark::kMillisecond);

}  // namespace
