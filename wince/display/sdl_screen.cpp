// The device screen in one SDL2 window on the desktop: the framebuffer shown
// magnified by a whole factor, keyboard and mouse as the device's keys and
// pen, the desktop's text clipboard, and closing the window as WM_CLOSE.
#include <vector>

#include "wince/api/user.h"
#include "wince/display/backend.h"
#include "wince/display/sdl_library.h"
#include "wince/user/display_input.h"

namespace wince::display {
namespace {

// The code below calls through this pointer without testing it. That holds because CreateSdl
// returns early on null, before an SdlScreen exists.
const SdlLibrary* sdl = nullptr;  // set when the first desktop screen opens

// Goes by the character the desktop layout gives the key, not by its place on the keyboard. The
// ranges rely on consecutive keycodes: SDLK_c is 2 past SDLK_a and gives 'C'. The result is 0 for
// a key without a match, and handle() then queues no key.
uint8_t VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint8_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint8_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint8_t>(VK_F1 + (key - SDLK_F1));
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so keypad 0 falls outside this range and
    // has its own case below. Keypad 3 gives VK_NUMPAD0 + 1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<uint8_t>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
    switch (key) {
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        // Left and right modifiers share one code, so the side is lost here. NextTextTakesAltGr
        // reads the right Alt from SDL's modifier state instead.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_CAPSLOCK:
            return VK_CAPITAL;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_SEMICOLON:
            return VK_OEM_1;
        case SDLK_EQUALS:
            return VK_OEM_PLUS;
        case SDLK_COMMA:
            return VK_OEM_COMMA;
        case SDLK_MINUS:
            return VK_OEM_MINUS;
        case SDLK_PERIOD:
            return VK_OEM_PERIOD;
        case SDLK_SLASH:
            return VK_OEM_2;
        case SDLK_BACKQUOTE:
            return VK_OEM_3;
        case SDLK_LEFTBRACKET:
            return VK_OEM_4;
        case SDLK_BACKSLASH:
            return VK_OEM_5;
        case SDLK_RIGHTBRACKET:
            return VK_OEM_6;
        case SDLK_QUOTE:
            return VK_OEM_7;
    }
    return 0;
}

// The code point at *p, moving p past it; 0 at the end, U+FFFD for a broken sequence.
uint32_t NextCodePoint(const unsigned char*& p) {
    while (*p) {
        uint32_t cp;
        int extra;
        if (*p < 0x80)
            cp = *p, extra = 0;
        else if ((*p & 0xE0) == 0xC0)
            cp = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0)
            cp = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0)
            cp = *p & 0x07, extra = 3;
        else {
            // A byte that cannot start a sequence, such as a stray continuation byte, is skipped
            // without producing a character.
            ++p;
            continue;
        }
        ++p;
        for (int i = 0; i < extra; ++i) {
            // The terminating zero fails this test too, so a sequence cut short by the end of the
            // text is never read past it. The offending byte is not consumed, and the next call
            // starts with it.
            if ((*p & 0xC0) != 0x80) return 0xFFFD;
            // Each continuation byte adds six bits. For E2 82 AC the lead byte leaves 2, then
            // 0x82, then 0x20AC, the euro sign.
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        return cp;
    }
    return 0;
}

// Whether a key pressed with the right Alt key typed a character of the
// layout's third level (AltGr: "@" on a German Q key) rather than its own.
// The desktop delivers that character as the very next event.
bool NextTextTakesAltGr(const SDL_KeyboardEvent& key) {
    // Only the right Alt by itself counts. With the left Alt or a Ctrl held as well, the key is
    // treated as an ordinary combination.
    if (!(key.keysym.mod & KMOD_RALT) || (key.keysym.mod & (KMOD_LALT | KMOD_CTRL))) return false;
    SDL_Event next;
    // Peeking leaves the event in the queue, so pump() still delivers the text after this key.
    // With nothing queued, or another kind of event first, the key counts as a plain one.
    if (sdl->PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(next.text.text);
    uint32_t typed = NextCodePoint(p);
    uint32_t own = static_cast<uint32_t>(key.keysym.sym);
    bool letter = own >= 'a' && own <= 'z';
    // Letter keycodes are lower case and their capitals lie 32 below, so a capital is still the
    // key's own character. For the Q key, own is 113: a typed 81 ('Q') gives false, while 64 ('@')
    // gives true.
    return typed != 0 && typed != own && !(letter && typed == own - 32);
}

void QueueKey(uint8_t virtualKey, bool down) {
    user::DeliverDisplayInput({.kind = user::DisplayInput::Kind::Key, .virtualKey = virtualKey, .down = down});
}

void QueueCharacter(char16_t character) {
    user::DeliverDisplayInput({.kind = user::DisplayInput::Kind::Char, .character = character});
}

void QueuePen(user::PenAction action, user::PenButton button, int x, int y) {
    user::DeliverDisplayInput(
        {.kind = user::DisplayInput::Kind::Pen, .action = action, .button = button, .x = x, .y = y});
}

// Appends the UTF-16 form of UTF-8 text to the input as characters.
void QueueUtf8(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (uint32_t cp = NextCodePoint(p)) {
        // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose
        // upper ten bits (0x3D) give 0xD83D and whose lower ten (0x200) give 0xDE00. The high half
        // must be queued first.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            QueueCharacter(static_cast<char16_t>(0xD800 + (cp >> 10)));
            QueueCharacter(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            QueueCharacter(static_cast<char16_t>(cp));
        }
    }
}

// Keeps two pixel buffers: the program draws into pixels_ through fb_, and shown_ receives the
// copy with the caret that is uploaded to the texture. Drawing only marks the screen dirty; the
// window is updated by present(), which pump() calls, so new drawing stays unseen until the next
// pump.
class SdlScreen : public Backend {
public:
    // A false return can leave some of the SDL objects made. The caller then deletes the screen,
    // and the destructor releases those whose pointers are set.
    bool open(int width, int height, int scale) {
        if (sdl->Init(SDL_INIT_VIDEO) != 0) return false;
        scale_ = scale;
        window_ = sdl->CreateWindow("Quillwerk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, 0);
        if (window_ == nullptr) return false;
        renderer_ = sdl->CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) return false;
        // With a logical size set, SDL stretches the picture to the window and also converts the
        // positions in motion and button events to device pixels. Those are therefore queued
        // unscaled, unlike the wheel position.
        sdl->RenderSetLogicalSize(renderer_, width, height);
        // This format has 32 bits per pixel laid out as 0x00RRGGBB, the same as the framebuffer,
        // so rows upload without conversion.
        texture_ = sdl->CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) return false;
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        shown_.assign(pixels_.size(), 0);
        // fb_ points into pixels_, so that vector must not be resized from here on.
        fb_ = Framebuffer{width, height, width, pixels_.data()};
        arrow_ = sdl->CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        wait_ = sdl->CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        ibeam_ = sdl->CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
        sdl->StartTextInput();
        user::DeliverDisplayInput({.kind = user::DisplayInput::Kind::TypesText});
        // Makes the first present() draw even if the program has not drawn anything yet.
        dirty_ = true;
        return true;
    }
    // The order matters: the texture belongs to the renderer and the renderer to the window, and
    // SDL can shut down only after them.
    ~SdlScreen() override {
        if (texture_) sdl->DestroyTexture(texture_);
        if (renderer_) sdl->DestroyRenderer(renderer_);
        if (window_) sdl->DestroyWindow(window_);
        sdl->Quit();
    }
    Framebuffer* framebuffer() override { return &fb_; }
    // The rectangle is ignored, since present() uploads the whole screen anyway.
    void changed(const RECT&) override { dirty_ = true; }
    bool headless() const override { return false; }

    // Presents first, so that earlier drawing is visible while waiting. It waits at most
    // timeout_ms for the first event, then takes whatever else is queued without waiting; a
    // timeout of zero or less only polls. The second present() shows what the events changed, such
    // as a window that needs repainting.
    void pump(int timeout_ms) override {
        present();
        SDL_Event e;
        bool got = timeout_ms > 0 ? sdl->WaitEventTimeout(&e, timeout_ms) : sdl->PollEvent(&e);
        while (got) {
            handle(e);
            got = sdl->PollEvent(&e);
        }
        present();
    }

    bool set_desktop_text(const std::string& utf8) override { return sdl->SetClipboardText(utf8.c_str()) == 0; }
    bool get_desktop_text(std::string* utf8) override {
        if (!sdl->HasClipboardText()) return false;
        char* text = sdl->GetClipboardText();
        if (text == nullptr) return false;
        *utf8 = text;
        // SDL allocated this text, so it must go back through SDL's own free, and only after the
        // copy above.
        sdl->free(text);
        return true;
    }
    bool desktop_has_text() override { return sdl->HasClipboardText() == SDL_TRUE; }

private:
    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: {
                // Closing the desktop window closes the program's frame: the
                // owner at the root of the active window (a dialog's frame).
                HWND frame = GetActiveWindow();
                // With no active window, the first child of the desktop, which is the topmost
                // top-level window, serves as the starting point.
                if (frame == nullptr) frame = GetWindow(GetDesktopWindow(), GW_CHILD);
                while (frame != nullptr && GetWindow(frame, GW_OWNER) != nullptr) frame = GetWindow(frame, GW_OWNER);
                // Posted, not sent, so the program meets the close request in its own message loop
                // and can still ask the user or refuse.
                if (frame != nullptr) PostMessageW(frame, WM_CLOSE, 0, 0);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // AltGr is Ctrl+Alt to the device's programs, so the key and its
                // character arrive as typing, not as an Alt (menu) combination.
                if (e.type == SDL_KEYDOWN && !altgr_control_ && NextTextTakesAltGr(e.key)) {
                    // Ctrl has to go down before the key itself, so that the key already arrives
                    // with it held. The flag keeps a further key press from sending Ctrl down a
                    // second time before the character comes.
                    QueueKey(VK_CONTROL, true);
                    altgr_control_ = true;
                }
                uint8_t vk = VirtualKey(e.key.keysym.sym);
                // A key without a virtual key is not queued here, but the text it types still
                // arrives through SDL_TEXTINPUT.
                if (vk != 0) QueueKey(vk, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                QueueUtf8(e.text.text);
                // Ctrl is released only after the character is queued, which keeps the character
                // inside the AltGr combination.
                if (altgr_control_) {
                    QueueKey(VK_CONTROL, false);
                    altgr_control_ = false;
                }
                break;
            case SDL_MOUSEMOTION:
                // A move has no button of its own; Left merely fills the field.
                QueuePen(user::PenAction::Move, user::PenButton::Left, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Buttons other than right and middle, including the extra side buttons, act as
                // the left one.
                user::PenButton b = e.button.button == SDL_BUTTON_RIGHT    ? user::PenButton::Right
                                    : e.button.button == SDL_BUTTON_MIDDLE ? user::PenButton::Middle
                                                                           : user::PenButton::Left;
                QueuePen(e.type == SDL_MOUSEBUTTONDOWN ? user::PenAction::Down : user::PenAction::Up, b, e.button.x,
                         e.button.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // This position is in window pixels, not in the renderer's logical ones, hence the
                // division: x = 300 at scale 2 is device column 150.
                sdl->GetMouseState(&x, &y);
                user::DeliverDisplayInput({.kind = user::DisplayInput::Kind::Wheel,
                                           .x = x / scale_,
                                           .y = y / scale_,
                                           .delta = e.wheel.y * WHEEL_DELTA});
                break;
            }
            case SDL_WINDOWEVENT:
                // Any window event causes a full redraw, because exposing or restoring the window
                // may have lost its contents.
                dirty_ = true;
                break;
        }
    }

    // Brings the cursor and the window up to date. The cursor is set on each call, before the
    // early return, because it can change while the pixels do not. A cursor id of 0 hides it, and
    // an id without a case here shows the arrow.
    void present() {
        user::ScreenOverlay overlay = user::CurrentScreenOverlay();
        int cursor = overlay.cursorId;
        sdl->ShowCursor(cursor != 0 ? SDL_ENABLE : SDL_DISABLE);
        if (cursor == 32514)
            sdl->SetCursor(wait_);
        else if (cursor == 32513)
            sdl->SetCursor(ibeam_);
        else
            sdl->SetCursor(arrow_);
        bool caret_now = !overlay.caret.empty();
        // With no drawing since last time, a redraw is still needed when the caret appears or
        // goes, so it can blink without changed() being called.
        if (!dirty_ && caret_now == caret_shown_) return;
        Framebuffer shown{fb_.width, fb_.height, fb_.width, shown_.data()};
        ComposeForPresenting(fb_, &shown);
        // The pitch is in bytes, four per pixel: 640 pixels make 2560.
        sdl->UpdateTexture(texture_, nullptr, shown_.data(), fb_.width * 4);
        sdl->RenderClear(renderer_);
        sdl->RenderCopy(renderer_, texture_, nullptr, nullptr);
        sdl->RenderPresent(renderer_);
        dirty_ = false;
        caret_shown_ = caret_now;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* wait_ = nullptr;
    SDL_Cursor* ibeam_ = nullptr;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> shown_;
    Framebuffer fb_;
    // Needed after open() only to convert wheel positions.
    int scale_ = 1;
    bool altgr_control_ = false;  // a Ctrl held for an AltGr character until it is typed
    bool dirty_ = false;
    // Whether the picture last presented had the caret in it.
    bool caret_shown_ = false;
};

}  // namespace

// Returns null both when the library cannot be loaded and when the window cannot be opened;
// TheBackend then falls back to the headless screen. The caller owns the result.
Backend* CreateSdl(int width, int height, int scale) {
    sdl = LoadSdl();
    if (sdl == nullptr) return nullptr;
    auto* screen = new SdlScreen();
    if (!screen->open(width, height, scale)) {
        delete screen;
        return nullptr;
    }
    return screen;
}

}  // namespace wince::display
