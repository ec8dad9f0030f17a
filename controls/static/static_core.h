// The static core: a label, frame, filled rectangle or icon that takes no
// input and passes every key and character on to its host.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

struct FontRecord;

// Kinds (style & 0xf).
constexpr uint32_t kStaticText = 0;
constexpr uint32_t kStaticEtchedFrame = 1;
constexpr uint32_t kStaticBlackRect = 2;
constexpr uint32_t kStaticGreyFrame = 3;
constexpr uint32_t kStaticGreyRect = 4;
constexpr uint32_t kStaticWhiteFrame = 5;
constexpr uint32_t kStaticWhiteRect = 6;
constexpr uint32_t kStaticIcon = 7;
// Style bits.
constexpr uint32_t kStaticCentred = 0x10;
constexpr uint32_t kStaticRight = 0x20;
constexpr uint32_t kStaticSunkenEdge = 0x40;
constexpr uint32_t kStaticRaisedPanel = 0x100;
constexpr uint32_t kStaticNoWrap = 0x200;
constexpr uint32_t kStaticBordered = 0x800000;
// Colour flags.
constexpr uint16_t kStaticBackSet = 0x10;
constexpr uint16_t kStaticTextSet = 0x20;

constexpr int kStaticTextBuffer = 512;

struct StaticCore {
    ControlCore head;
    FontRecord* font;
    uint16_t colourFlags;
    uint32_t textColour;
    uint32_t backColour;
    char* text;
    uint32_t ownsImage;
    HICON image;
};

ControlCore* CreateStaticCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                              uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
int StaticHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
void PaintStatic(ControlHost* host, StaticCore* control, DrawingContext* context);

LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterStaticClass(HINSTANCE instance);
HINSTANCE StaticInstance();
