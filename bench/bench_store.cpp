// How long a level save takes: the 16 keys of a level-3-sized slot set into its store and written to disk
// at once. A save runs on focus loss and on the back key, so it must stay far below a frame.
#include "platform/store.h"

#include "platform/host/posix_files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace latchkey::platform {
namespace {

namespace fs = std::filesystem;

// A table of the level: slot 0 is an empty string, then the values.
StoreValue table(std::size_t count, const StoreValue& value) {
    StoreValue result = StoreValue::array({""});
    for (std::size_t i = 0; i < count; ++i) {
        result.push_back(value);
    }
    return result;
}

// The 16 keys in the order a save writes them, sized like the largest level.
std::vector<std::pair<std::string, StoreValue>> levelThreeSlot() {
    StoreValue buttons = StoreValue::array({"", ""});
    for (int room = 0; room < 5; ++room) {
        buttons.push_back(StoreValue::array({"", 1, 1, room % 2, 0}));
    }
    StoreValue panel = StoreValue::array();
    for (int item = 1; item <= 38; ++item) {
        panel.push_back(item);
    }
    StoreValue taken = StoreValue::array({""});
    for (int item = 1; item <= 38; ++item) {
        StoreValue pieces = StoreValue::array({""});
        for (int piece = 0; piece <= item % 3; ++piece) {
            pieces.push_back(piece % 2);
        }
        taken.push_back(pieces);
    }
    StoreValue zooms = StoreValue::array({""});
    for (int hotspot = 1; hotspot <= 38; ++hotspot) {
        zooms.push_back(StoreValue::array({"", hotspot % 2, 0}));
    }
    return {
        {"SameCount", 3},
        {"SAME_HIT_ARR", false},
        {"GME_TOPCOUNT", 12},
        {"GME_TOTAL", 38},
        {"GME_FRAME", 4},
        {"GME_ID", 0},
        {"GME_BTNARR", buttons},
        {"GME_ARRAY", panel},
        {"COMPLETE_ARR", table(38, 0)},
        {"OBJECTTAKE_ARR", taken},
        {"HIT_ID_ARR", table(64, 1)},
        {"ZOOM_COMPLETE_ARR", zooms},
        {"GME_STARTED", true},
        {"GME_FINKEY", false},
        {"TIMECNT", 98765},
        {"Score", 4200},
    };
}

// A folder of its own under the system's temporary folder, removed when the benchmark ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "latchkey-bench-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_SaveLevelSlot(benchmark::State& state) {
    TempFolder temp;
    if (temp.path().empty()) {
        state.SkipWithError("could not make a temporary folder");
        return;
    }
    const auto slot = levelThreeSlot();
    const PosixFiles files;
    StoreFolder folder(temp.path(), files);
    auto store = folder.open("torvi3");
    for (auto _ : state) {
        for (const auto& [key, value] : slot) {
            store->set(key, value);
        }
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
// Wall time: most of a save is waiting for the disk, which the process clock does not see.
BENCHMARK(BM_SaveLevelSlot)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenLevelSlot(benchmark::State& state) {
    TempFolder temp;
    if (temp.path().empty()) {
        state.SkipWithError("could not make a temporary folder");
        return;
    }
    const PosixFiles files;
    StoreFolder folder(temp.path(), files);
    {
        auto store = folder.open("torvi3");
        for (const auto& [key, value] : levelThreeSlot()) {
            store->set(key, value);
        }
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
    for (auto _ : state) {
        auto store = folder.open("torvi3");
        benchmark::DoNotOptimize(store->data());
    }
}
BENCHMARK(BM_OpenLevelSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace latchkey::platform
