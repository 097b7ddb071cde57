// The desktop's sound: the art's sound library synthesised at start-up as short tones and played
// through SDL audio. A machine without a sound device gets a player that counts and stays silent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/symbol.h"

namespace latchkey::platform {

class SdlSoundPlayer : public SoundPlayer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kFadeMs = 5;

    explicit SdlSoundPlayer(const std::map<std::string, SoundDef, std::less<>>& sounds);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void play(const std::string& name) override;
    void stopAll() override;

    // Whether an audio device was opened (false on a machine without sound).
    bool audible() const { return device_ != 0; }

private:
    std::map<std::string, std::vector<std::int16_t>, std::less<>> tones_;
    bool audioStarted_ = false;
    std::uint32_t device_ = 0;
};

// The sound library comes with the art, which the session loads: this player counts from the start
// and is heard once the program has made the real one (the desktop's and the browser's alike).
class LateSoundPlayer : public SoundPlayer {
public:
    void attach(std::unique_ptr<SdlSoundPlayer> player) { player_ = std::move(player); }
    void play(const std::string& name) override;
    void stopAll() override;

private:
    std::unique_ptr<SdlSoundPlayer> player_;
};

// A sound as mono signed 16-bit samples: a sine at its frequency and volume, faded in and out over
// kFadeMs at each end so that it starts and stops without a click.
std::vector<std::int16_t> synthesiseTone(const SoundDef& sound, int sampleRate);

}  // namespace latchkey::platform
