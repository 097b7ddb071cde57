// Everything the game is given by its host: the clock, the display list, the tweens, the stores
// and the phone's services. The desktop and headless programs each build one; nothing is global.
#pragma once

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/event_loop.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace latchkey::platform {

struct Services {
    EventLoop& loop;
    Stage& stage;
    Tweener& tweens;
    const StoreFolder& stores;
    AppLifecycle& app;
    NetworkStatus& network;
    UrlOpener& urls;
    SoundPlayer& sound;
    BannerInterstitialSdk& ads;
    VideoAdSdk& video;
};

}  // namespace latchkey::platform
