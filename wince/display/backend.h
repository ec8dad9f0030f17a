// A display: where the device screen is shown and input comes from.
// Internal to wince/display.
#pragma once
#include <string>

#include "wince/api/types.h"
#include "wince/common/framebuffer.h"

namespace wince::display {

class Backend {
public:
    virtual ~Backend() = default;
    virtual Framebuffer* framebuffer() = 0;
    virtual void changed(const RECT& screen_rect) = 0;
    // Takes host input into the input queue, waiting up to timeout_ms
    // (0 = do not wait) when none is there; shows pending changes.
    virtual void pump(int timeout_ms) = 0;
    virtual bool headless() const = 0;
    // The desktop's text clipboard (UTF-8); a headless screen has none.
    virtual bool set_desktop_text(const std::string&) { return false; }
    virtual bool get_desktop_text(std::string*) { return false; }
    virtual bool desktop_has_text() { return false; }
};

Backend* CreateHeadless(int width, int height);
Backend* CreateSdl(int width, int height, int scale);  // NULL when SDL cannot open a window

// The screen's picture as presented: the framebuffer with the caret inverted.
void ComposeForPresenting(const Framebuffer& screen, Framebuffer* out);

}  // namespace wince::display
