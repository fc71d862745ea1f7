// JSON parse and write of a 1 MB array shaped like the exercise catalogue: objects with texts, numbers,
// booleans and nested arrays.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/foundation/Json.h"

namespace {

const std::string& catalogueText() {
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; out.size() < (1u << 20); ++i) {
            if (i) out += ",";
            out += R"({"id":)" + std::to_string(10000 + i) + R"(,"name":"Exercise number )" + std::to_string(i) +
                   R"(","introduce":"Keep your back straight and \"breathe\" out.\nRepeat.","unit":")" +
                   (i % 3 ? "" : "s") + R"(","alternation":)" + (i % 2 ? "true" : "false") +
                   R"(,"speed":1.25,"kaluli":)" + std::to_string(i % 97) +
                   R"(,"mainqicai":["24","13"],"helpqicai":[],"customfields":{"type_tag":"barbell_bench",)"
                   R"("muscle_major":[6,7],"classic":"1","work_part":[4]},"tips":[{"type":1,"text":"Go slow"}]})";
        }
        out += "]";
        return out;
    }();
    return text;
}

void BM_JsonParse1MB(benchmark::State& state) {
    const std::string& text = catalogueText();
    for (auto _ : state) {
        auto v = platform::Json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParse1MB)->Unit(benchmark::kMillisecond);

void BM_JsonWrite1MB(benchmark::State& state) {
    const std::string& text = catalogueText();
    platform::Value v = *platform::Json::parse(text);
    for (auto _ : state) {
        auto out = platform::Json::write(v);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonWrite1MB)->Unit(benchmark::kMillisecond);

}  // namespace
