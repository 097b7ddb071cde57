// The phone's services, every one simulated, on a stage of the given art: what a test needs to run a
// level or the shell without a host. Tests derive from it to reach the parts by their member names.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/art_loader.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/memory_files.h"
#include "platform/services.h"
#include "platform/simulated_ads.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace latchkey::testing {

struct SimulatedPhone {
    // `android`: the app runs as on an Android phone (a back key, an exit); `adsFill`: the ad network
    // has ads to show.
    SimulatedPhone(std::shared_ptr<const platform::ArtLibrary> art, std::filesystem::path dataDir, bool android,
                   bool adsFill)
        : art_(std::move(art)),
          stage_(art_),
          tweens_(loop_),
          dataDir_(std::move(dataDir)),
          stores_(dataDir_, files_),
          app_(android),
          ads_(loop_, app_, adsFill),
          services_{loop_, stage_, tweens_, stores_, app_, network_, urls_, sound_, ads_.bannerSdk(), ads_.videoSdk()} {}
    SimulatedPhone(const SimulatedPhone&) = delete;
    SimulatedPhone& operator=(const SimulatedPhone&) = delete;

    platform::EventLoop loop_;
    std::shared_ptr<const platform::ArtLibrary> art_;
    platform::Stage stage_;
    platform::Tweener tweens_;
    std::filesystem::path dataDir_;
    platform::MemoryFiles files_;
    platform::StoreFolder stores_;
    platform::AppLifecycle app_;
    platform::SimulatedNetwork network_;
    platform::RecordingUrlOpener urls_;
    platform::CountingSoundPlayer sound_;
    platform::SimulatedAdNetwork ads_;
    platform::Services services_;
};

}  // namespace latchkey::testing
