// The headless screen: the framebuffer in memory. Input comes only from the
// testing interface; waiting for input just lets the time pass. Its desktop
// clipboard is a text in memory that tests and scripts put there as another
// program would, and read back.
#include <time.h>

#include <string>
#include <vector>

#include "wince/common/pixel_store.h"
#include "wince/display/backend.h"
#include "wince/user/display_input.h"

namespace wince::display {
namespace {

class HeadlessScreen : public Backend {
public:
    HeadlessScreen(int width, int height) : pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {
        fb_ = Framebuffer{width, height, width, pixels_.data()};
    }
    Framebuffer* framebuffer() override { return &fb_; }
    void changed(const RECT&) override {}
    void pump(int timeout_ms) override {
        if (timeout_ms <= 0) return;
        if (user::DeliverDisplayInput(
                {.kind = user::DisplayInput::Kind::Wait, .ms = static_cast<uint32_t>(timeout_ms)}))
            return;
        timespec ts{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
        nanosleep(&ts, nullptr);
    }
    bool headless() const override { return true; }
    bool set_desktop_text(const std::string& utf8) override {
        desktop_text_ = utf8;
        has_desktop_text_ = true;
        return true;
    }
    bool get_desktop_text(std::string* utf8) override {
        if (!has_desktop_text_) return false;
        *utf8 = desktop_text_;
        return true;
    }
    bool desktop_has_text() override { return has_desktop_text_; }

private:
    std::string desktop_text_;
    bool has_desktop_text_ = false;
    PixelStore pixels_;
    Framebuffer fb_;
};

}  // namespace

Backend* CreateHeadless(int width, int height) { return new HeadlessScreen(width, height); }

}  // namespace wince::display
