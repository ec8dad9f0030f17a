/*
 * Opens SDL2 at run time and fills a table of function pointers that the window code calls through
 * instead of linking to SDL. The first call of LoadSdl does the work, and later calls return the
 * same table or the same null. Callers must test for null before using an entry.
 */
#include "wince/display/sdl_library.h"

#include <iterator>

#include "wince/common/shared_library.h"

namespace wince::display {

const SdlLibrary* LoadSdl() {
    static SdlLibrary sdl;
    // The initialiser of a local static runs once, even if several threads arrive together, so a
    // failed load is remembered and not tried again.
    static const bool loaded = [] {
        // Pairs an exported name with the field it fills. Another SDL function needs both a field
        // in SdlLibrary and a row here.
        const LibrarySymbol symbols[] = {
            Symbol("SDL_CreateRenderer", sdl.CreateRenderer),
            Symbol("SDL_CreateSystemCursor", sdl.CreateSystemCursor),
            Symbol("SDL_CreateTexture", sdl.CreateTexture),
            Symbol("SDL_CreateWindow", sdl.CreateWindow),
            Symbol("SDL_DestroyRenderer", sdl.DestroyRenderer),
            Symbol("SDL_DestroyTexture", sdl.DestroyTexture),
            Symbol("SDL_DestroyWindow", sdl.DestroyWindow),
            Symbol("SDL_GetClipboardText", sdl.GetClipboardText),
            Symbol("SDL_GetMouseState", sdl.GetMouseState),
            Symbol("SDL_HasClipboardText", sdl.HasClipboardText),
            Symbol("SDL_Init", sdl.Init),
            Symbol("SDL_PeepEvents", sdl.PeepEvents),
            Symbol("SDL_PollEvent", sdl.PollEvent),
            Symbol("SDL_Quit", sdl.Quit),
            Symbol("SDL_RenderClear", sdl.RenderClear),
            Symbol("SDL_RenderCopy", sdl.RenderCopy),
            Symbol("SDL_RenderPresent", sdl.RenderPresent),
            Symbol("SDL_RenderSetLogicalSize", sdl.RenderSetLogicalSize),
            Symbol("SDL_SetClipboardText", sdl.SetClipboardText),
            Symbol("SDL_SetCursor", sdl.SetCursor),
            Symbol("SDL_ShowCursor", sdl.ShowCursor),
            Symbol("SDL_StartTextInput", sdl.StartTextInput),
            Symbol("SDL_UpdateTexture", sdl.UpdateTexture),
            Symbol("SDL_WaitEventTimeout", sdl.WaitEventTimeout),
            Symbol("SDL_free", sdl.free),
        };
        return OpenLibrarySymbols("libSDL2-2.0.so.0", symbols, std::size(symbols));
    }();
    // On failure the table is withheld, so no caller sees fields that may still be null.
    return loaded ? &sdl : nullptr;
}

}  // namespace wince::display
