// window.open through emscripten, with the desktop's test for a plain web link.
#include "platform/host/web/browser_url_opener.h"

#include <emscripten.h>

#include <iostream>

#include "platform/host/system_url_opener.h"

namespace latchkey::platform {

void BrowserUrlOpener::open(const std::string& url, const std::string& target) {
    if (!isOpenableUrl(url)) {
        std::cerr << "latchkey: not opening a link that is not a plain web link\n";
        return;
    }
    opened_.push_back(url);
    // "noopener": the new tab gets no handle on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), UTF8ToString($1) || "_blank", "noopener"); }, url.c_str(),
           target.c_str());
}

}  // namespace latchkey::platform
