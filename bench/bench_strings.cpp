// Text operations the exercise search and the list screens run for every row.
#include <benchmark/benchmark.h>

#include "platform/foundation/Format.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

const std::string kName = "Barbell Incline Bench Press \U0001F4AA with Pause";

void BM_FindIgnoringCase(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::text::find(kName, "PAUSE", {.caseInsensitive = true}));
    }
}
BENCHMARK(BM_FindIgnoringCase);

void BM_InOrderMatch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::graphemes::containsInOrder(kName, "bibp"));
}
BENCHMARK(BM_InOrderMatch);

void BM_GraphemeCount(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::graphemes::count(kName));
}
BENCHMARK(BM_GraphemeCount);

void BM_Capitalized(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::text::capitalized(kName));
}
BENCHMARK(BM_Capitalized);

void BM_LatinInitials(benchmark::State& state) {
    platform::text::latinInitials("\u4E2D");  // the transliterator and its Han rules are built on first use
    for (auto _ : state) benchmark::DoNotOptimize(platform::text::latinInitials("\u6760\u94C3\u5F2F\u4E3E"));
}
BENCHMARK(BM_LatinInitials);

void BM_Format(benchmark::State& state) {
    std::string unit = "kg";
    for (auto _ : state) benchmark::DoNotOptimize(platform::format("%.1f %@ \u00D7 %ld", {62.5, unit, 8}));
}
BENCHMARK(BM_Format);

}  // namespace
