// Tones for the sound library, queued on an SDL audio device. SDL's queue is used rather than a
// callback, so no audio-thread code touches the player.
#include "platform/host/sdl_sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

namespace latchkey::platform {

namespace {

// Holds standard error on /dev/null while it lives. The audio back ends (ALSA above all) print a
// burst of their own errors when no sound device exists; the player says it once, in one line.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void sayNoSound(const char* why) { std::cerr << "latchkey: no sound device (" << why << "), playing without sound\n"; }

}  // namespace

std::vector<std::int16_t> synthesiseTone(const SoundDef& sound, int sampleRate) {
    const long count = std::max(0L, std::lround(static_cast<double>(sound.durationMs) * sampleRate / 1000.0));
    const long fade = std::min(count / 2, std::lround(SdlSoundPlayer::kFadeMs * sampleRate / 1000.0));
    const double volume = std::clamp(sound.volume, 0.0, 1.0);
    const double step = 2 * std::numbers::pi * sound.frequency / sampleRate;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        double envelope = 1;
        if (fade > 0) {
            envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
        }
        const double value = std::sin(step * static_cast<double>(i)) * volume * envelope;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(value * 32767));
    }
    return samples;
}

SdlSoundPlayer::SdlSoundPlayer(const std::map<std::string, SoundDef, std::less<>>& sounds) {
    for (const auto& [name, def] : sounds) tones_.emplace(name, synthesiseTone(def, kSampleRate));

    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            audioStarted_ = true;
            SDL_AudioSpec want{};
            want.freq = kSampleRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            want.callback = nullptr;  // queued, not pulled
            // No changes allowed: SDL converts to whatever the device really plays.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (device_ == 0) failure = SDL_GetError();
        }
    }
    if (!failure.empty()) {
        sayNoSound(failure.c_str());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlSoundPlayer::~SdlSoundPlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::play(const std::string& name) {
    ++started_[name];
    if (device_ == 0) return;
    const auto it = tones_.find(name);
    if (it == tones_.end() || it->second.empty()) return;
    const auto bytes = static_cast<Uint32>(it->second.size() * sizeof(std::int16_t));
    if (SDL_QueueAudio(device_, it->second.data(), bytes) != 0) {
        std::cerr << "latchkey: could not play sound " << name << ": " << SDL_GetError() << '\n';
    }
}

void SdlSoundPlayer::stopAll() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

void LateSoundPlayer::play(const std::string& name) {
    ++started_[name];
    if (player_) player_->play(name);
}

void LateSoundPlayer::stopAll() {
    if (player_) player_->stopAll();
}

}  // namespace latchkey::platform
