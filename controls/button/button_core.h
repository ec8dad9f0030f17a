// The button core: push buttons, check boxes, radio buttons, group boxes,
// owner-drawn and invisible buttons. The host decides what a click means;
// the button never changes its own check state.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

struct FontRecord;

// Kinds (style & 7).
constexpr uint32_t kButtonPush = 0;
constexpr uint32_t kButtonDefault = 1;
constexpr uint32_t kButtonCheck = 2;
constexpr uint32_t kButtonGroup = 3;
constexpr uint32_t kButtonRadio = 4;
constexpr uint32_t kButtonThreeState = 5;
constexpr uint32_t kButtonOwnerDraw = 6;
constexpr uint32_t kButtonInvisible = 7;
// Style bits.
constexpr uint32_t kButtonFramed = 0x8;
constexpr uint32_t kButtonImageBits = 0x70;
constexpr uint32_t kButtonNoFocus = 0x80;
constexpr uint32_t kButtonOwnerNoFill = 0x800;
constexpr uint32_t kButtonDropDown = 0x2000;
constexpr uint32_t kButtonFlatTool = 0x4000;
constexpr uint32_t kButtonToolBar = 0x80000000;
// State bits.
constexpr uint16_t kButtonTracking = 0x1;
constexpr uint16_t kButtonPressedLook = 0x2;
constexpr uint16_t kButtonFocused = 0x4;
constexpr uint16_t kButtonRadioGlyph = 0x8;
constexpr uint16_t kButtonCheckGlyph = 0x10;
constexpr uint16_t kButtonHot = 0x20;

constexpr int kButtonImageSlots = 7;
constexpr int kGlyphSize = 14;

struct ButtonCore {
    ControlCore head;
    char* caption;
    FontRecord* font;
    uint16_t state;
    uint16_t checkState;
    uint8_t imageCount;
    uint8_t imageWidth;
    uint8_t imageHeight;
    uint32_t ownedImages;
    HICON images[kButtonImageSlots];
};

ControlCore* CreateButtonCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                              uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
int ButtonHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);

inline uint32_t ButtonKind(const ButtonCore* button) { return button->head.style & 7; }
inline bool IsGlyphButton(const ButtonCore* button) {
    return (button->state & (kButtonRadioGlyph | kButtonCheckGlyph)) != 0;
}
inline bool IsImageButton(const ButtonCore* button) { return (button->head.style & kButtonImageBits) != 0; }

// Painting (context NULL: the host's).
void PaintButton(ControlHost* host, ButtonCore* button, DrawingContext* context);
void DrawButtonFocus(ControlHost* host, ButtonCore* button, DrawingContext* context);
// The image slot for the current look, or -1 for none.
int CurrentImageSlot(const ButtonCore* button);
void LoadButtonImagesFromCaption(ButtonCore* button);
void DrawRadioGlyph(DrawingContext* context, const RECT* box, const ButtonCore* button);
void DrawCheckGlyph(DrawingContext* context, const RECT* box, int checkState, int pressed, int disabled);
void DrawDropArrow(DrawingContext* context, const RECT* box, int size, int down, int enabled);

// The "VLBUTTON" window class.
LRESULT CALLBACK ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterButtonClass(HINSTANCE instance);
HINSTANCE ButtonInstance();
