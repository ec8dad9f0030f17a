// Chooses the display: the SDL window on a desktop, else the headless screen
// (no DISPLAY, or QWK_DISPLAY=headless). QWK_SCREEN=WxH sets the screen size
// and QWK_SCALE the magnification of the desktop window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "wince/common/png_write.h"
#include "wince/common/surface.h"
#include "wince/display/backend.h"
#include "wince/display/display.h"
#include "wince/user/display_input.h"

namespace wince::display {
namespace {

// An empty variable counts as unset, so DISPLAY set to nothing with no WAYLAND_DISPLAY still gives
// the headless screen. The explicit mode is tested first and wins even where a desktop is present.
bool WantsHeadless() {
    const char* mode = std::getenv("QWK_DISPLAY");
    if (mode != nullptr && std::strcmp(mode, "headless") == 0) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0);
}

// The defaults are stored first, so a variable that is missing or out of range leaves them in
// force. Width and height are taken or refused together: 800x100 keeps 640x480, because 100 is
// below the least height of 120.
void ScreenSize(int* width, int* height, int* scale) {
    *width = 640;
    *height = 480;
    *scale = 1;
    if (const char* size = std::getenv("QWK_SCREEN")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 160 && h >= 120 && w <= 4096 && h <= 4096) {
            *width = w;
            *height = h;
        }
    }
    if (const char* s = std::getenv("QWK_SCALE")) {
        int n = std::atoi(s);
        // atoi gives 0 for text that is not a number, and the range test drops it.
        if (n >= 1 && n <= 8) *scale = n;
    }
}

// Set when SDL was tried and gave no backend. It stays false when headless was chosen without
// trying, which is how the notice tells the two cases apart.
bool desktop_failed = false;

// Makes the backend on first use and returns the same one afterwards, so later changes to the size
// or scale variables have no effect. The static pointer owns it, and callers must not delete what
// they get.
Backend* TheBackend() {
    static std::unique_ptr<Backend> backend;
    if (!backend) {
        int width, height, scale;
        ScreenSize(&width, &height, &scale);
        if (!WantsHeadless()) {
            backend.reset(CreateSdl(width, height, scale));
            desktop_failed = backend == nullptr;
        }
        // Reached both when headless was wanted and when SDL failed.
        if (!backend) backend.reset(CreateHeadless(width, height));
    }
    return backend.get();
}

}  // namespace

// IsHeadless comes before the notice because it creates the backend if there is none, and that
// settles desktop_failed.
void TellWhyNothingShows() {
    static bool told = false;
    if (told || !IsHeadless()) return;
    told = true;
    const std::string notice = HeadlessNotice(desktop_failed);
    if (notice.empty()) return;
    std::fputs(notice.c_str(), stderr);
    std::fflush(stderr);
}

std::string HeadlessNotice(bool failed) {
    const char* mode = std::getenv("QWK_DISPLAY");
    const char* script = std::getenv("QWK_SCRIPT");
    // Asked for, or driven by a script: the screen in memory is what was wanted.
    if ((mode != nullptr && std::strcmp(mode, "headless") == 0) || (script != nullptr && *script != 0)) return {};
    return std::string("qwk32: ") +
           (failed ? "the desktop display could not be opened"
                   : "there is no desktop display (DISPLAY and WAYLAND_DISPLAY are not set)") +
           ", so the device screen lives in memory, where nothing can be seen or typed.\n"
           "  Start it on a desktop, or drive it with a device script: QWK_SCRIPT=script.txt qwk32,\n"
           "  whose lines ('text Hello', 'key Ctrl+S', 'tap 120 80', 'shot out.png', 'quit') are played\n"
           "  in turn (see the README). Ctrl+C ends it.\n";
}

// Copies by rows, so the two framebuffers may have different strides, but out must be at least as
// large as screen. The caret goes only into the copy; the program's own pixels never hold it, and
// nothing has to be erased when it disappears.
void ComposeForPresenting(const Framebuffer& screen, Framebuffer* out) {
    for (int y = 0; y < screen.height; ++y) {
        std::memcpy(out->row(y), screen.row(y), sizeof(uint32_t) * static_cast<size_t>(screen.width));
    }
    Region caret = user::CurrentScreenOverlay().caret;
    for (const RECT& r : caret.rects()) {
        for (int y = std::max<LONG>(r.top, 0); y < r.bottom && y < screen.height; ++y) {
            uint32_t* row = out->row(y);
            // Inverts the three colour bytes and leaves the top byte alone, so white 0xFFFFFF
            // turns to 0.
            for (int x = std::max<LONG>(r.left, 0); x < r.right && x < screen.width; ++x) row[x] ^= 0x00FFFFFF;
        }
    }
}

// Going through TheBackend, these calls open the screen if none is open yet.
bool IsHeadless() { return TheBackend()->headless(); }
void Pump(int timeout_ms) { TheBackend()->pump(timeout_ms); }
bool SetDesktopText(const std::string& utf8) { return TheBackend()->set_desktop_text(utf8); }
bool GetDesktopText(std::string* utf8) { return TheBackend()->get_desktop_text(utf8); }
bool DesktopHasText() { return TheBackend()->desktop_has_text(); }

// The picture has the device's size, without the window's magnification, and includes the caret.
bool SaveScreenPng(const char* path) {
    Framebuffer* screen = TheBackend()->framebuffer();
    std::vector<uint32_t> pixels(static_cast<size_t>(screen->width) * static_cast<size_t>(screen->height));
    Framebuffer picture{screen->width, screen->height, screen->width, pixels.data()};
    ComposeForPresenting(*screen, &picture);
    return WritePng(picture, path);
}

}  // namespace wince::display

namespace wince {

Framebuffer* ScreenFramebuffer() { return display::TheBackend()->framebuffer(); }
void ScreenChanged(const RECT& screen_rect) { display::TheBackend()->changed(screen_rect); }

}  // namespace wince
