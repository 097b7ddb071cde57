// How art load time grows with the art's size: many one-rectangle symbols, each placed once on the main
// timeline, read, built into a library and instantiated on a stage. The time per element must stay flat
// as the art grows (the reader's objects and the timeline's children were once quadratic).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/art_loader.h"
#include "platform/stage.h"

namespace latchkey::platform {
namespace {

// One file: `count` symbols "S<i>" of one rectangle, and a main symbol placing each of them once.
std::vector<ArtSource> wideArt(int count) {
    std::string symbols;
    std::string elements;
    for (int i = 0; i < count; ++i) {
        const std::string name = "S" + std::to_string(i);
        symbols += ",\"" + name + "\": {\"elements\": [{\"rect\": [0, 0, 1, 1]}]}";
        elements += std::string(i == 0 ? "" : ",") + "{\"clip\": \"" + name + "\", \"name\": \"c" + std::to_string(i) + "\"}";
    }
    return {{"a.json", "{\"main\": \"Main\", \"symbols\": {\"Main\": {\"elements\": [" + elements + "]}" + symbols + "}}"}};
}

void BM_ArtLoadBySymbolCount(benchmark::State& state) {
    const auto sources = wideArt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto loaded = loadArtSources(sources);
        if (!loaded.art) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        Stage stage(loaded.art);
        benchmark::DoNotOptimize(stage.create("Main"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArtLoadBySymbolCount)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace latchkey::platform
