// SDL started for video and events, for the desktop's window and the browser page's canvas alike.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace latchkey::platform {

// SDL started for video and events for as long as this lives. Made first and dropped last, so that
// the sound player and the window both live inside it.
class SdlVideo {
public:
    // Null, with SDL's reason after `refusal` ("cannot open a window: ..."), when there is no display
    // to open a window on.
    static std::unique_ptr<SdlVideo> start(std::string& error, std::string_view refusal = "cannot open a window");
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

private:
    SdlVideo() = default;
};

}  // namespace latchkey::platform
