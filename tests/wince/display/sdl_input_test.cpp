// Desktop keyboard input as the device's programs see it. Runs the desktop
// display over SDL's window-less driver and hands it events as a desktop would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "wince/api/testing.h"
#include "wince/display/backend.h"
#include "wince/windows.h"

namespace {

std::vector<MSG>& Keyboard() {
    static std::vector<MSG> messages;
    return messages;
}

LRESULT CALLBACK Recording(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        Keyboard().push_back(MSG{hwnd, message, wparam, lparam, 0, {}});
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

// Right Alt, a key with the given modifiers and the text the layout made of it.
void RightAltWith(SDL_Keycode sym, SDL_Scancode code, const char* text) {
    Key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT);
    Key(SDL_KEYDOWN, sym, code, KMOD_RALT);
    Text(text);
    Key(SDL_KEYUP, sym, code, KMOD_RALT);
    Key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT, 0);
}

std::vector<UINT> CharacterMessages(WPARAM* ch) {
    std::vector<UINT> out;
    for (const MSG& m : Keyboard()) {
        if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
            out.push_back(m.message);
            *ch = m.wParam;
        }
    }
    return out;
}

}  // namespace

TEST(DesktopKeyboard, AltGrCharactersAreTypedAndRightAltAloneStaysAlt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<wince::display::Backend> desktop(wince::display::CreateSdl(320, 240, 1));
    if (!desktop) GTEST_SKIP() << "SDL offers no window-less driver here";
    WNDCLASSW wc{};
    wc.lpfnWndProc = Recording;
    wc.lpszClassName = u"KeyboardWindow";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND w = CreateWindowExW(0, u"KeyboardWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                             nullptr);
    SetFocus(w);
    QwkTestRunUntilIdle();

    // A German layout's AltGr+Q: the program sees typing (Ctrl+Alt), as on the device.
    Keyboard().clear();
    RightAltWith(SDLK_q, SDL_SCANCODE_Q, "@");
    desktop->pump(0);
    QwkTestRunUntilIdle();
    WPARAM ch = 0;
    EXPECT_EQ(CharacterMessages(&ch), std::vector<UINT>{WM_CHAR});
    EXPECT_EQ(ch, static_cast<WPARAM>('@'));
    bool q_typed = false;
    for (const MSG& m : Keyboard()) q_typed |= m.message == WM_KEYDOWN && m.wParam == 'Q';
    EXPECT_TRUE(q_typed);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);  // the Ctrl lasted only for the character

    // Right Alt that leaves the key its own character is Alt: a menu combination.
    Keyboard().clear();
    RightAltWith(SDLK_f, SDL_SCANCODE_F, "f");
    desktop->pump(0);
    QwkTestRunUntilIdle();
    EXPECT_EQ(CharacterMessages(&ch), std::vector<UINT>{WM_SYSCHAR});
    EXPECT_EQ(ch, static_cast<WPARAM>('f'));
    DestroyWindow(w);
}
