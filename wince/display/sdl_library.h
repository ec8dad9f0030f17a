// The SDL2 library as the desktop screen uses it, opened when a desktop
// screen first opens, so that a program without a screen never loads SDL2,
// nor the X11, Wayland and sound libraries SDL2 brings. Internal to wince/display.
#pragma once
#include <SDL2/SDL.h>

namespace wince::display {

struct SdlLibrary {
    decltype(&SDL_CreateRenderer) CreateRenderer = nullptr;
    decltype(&SDL_CreateSystemCursor) CreateSystemCursor = nullptr;
    decltype(&SDL_CreateTexture) CreateTexture = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyRenderer) DestroyRenderer = nullptr;
    decltype(&SDL_DestroyTexture) DestroyTexture = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_GetClipboardText) GetClipboardText = nullptr;
    decltype(&SDL_GetMouseState) GetMouseState = nullptr;
    decltype(&SDL_HasClipboardText) HasClipboardText = nullptr;
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_PeepEvents) PeepEvents = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_RenderClear) RenderClear = nullptr;
    decltype(&SDL_RenderCopy) RenderCopy = nullptr;
    decltype(&SDL_RenderPresent) RenderPresent = nullptr;
    decltype(&SDL_RenderSetLogicalSize) RenderSetLogicalSize = nullptr;
    decltype(&SDL_SetClipboardText) SetClipboardText = nullptr;
    decltype(&SDL_SetCursor) SetCursor = nullptr;
    decltype(&SDL_ShowCursor) ShowCursor = nullptr;
    decltype(&SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&SDL_UpdateTexture) UpdateTexture = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    decltype(&SDL_free) free = nullptr;
};

// The library's functions; NULL when SDL2 cannot be loaded.
const SdlLibrary* LoadSdl();

}  // namespace wince::display
