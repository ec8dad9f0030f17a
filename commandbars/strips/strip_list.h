// The program's strips: the window class, building a strip from a definition
// block (the layout file, the legacy settings or the resource file), the list
// made at start-up, and messages for a command to every strip that shows it.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

struct DocumentView;

struct BuiltInStrip {
    uint16_t id;
    uint16_t contextMask;
    uint8_t movable;
    uint8_t visible;
    uint16_t nameText;
};

int RegisterStripClass(HINSTANCE module);
// The built-in strips in the order they are made.
const BuiltInStrip* BuiltInStrips(int* count);
uint8_t* GetStripDefinition(HINSTANCE module, char* name, int stripId, int resourceOnly);
// The block read whole from the resource file, or NULL.
uint8_t* LoadResourceStripDefinition(HINSTANCE module, int stripId);
HWND AddControlStrip(HINSTANCE module, HWND parent, int stripId, int contextMask, int movable, int visible,
                     const char* name);
int BuildStrip(HINSTANCE module, HWND parent, HWND docked, uint32_t notifyId, uint32_t parameter, const char* name,
               const uint8_t* block, const RECT* floatingRect);
void CreateAllStrips();
void AddMissingStrips();
void RenameBuiltInStrips();
int BuiltInStripMask(int stripId);
intptr_t BroadcastToStrips(uint16_t command, UINT message, WPARAM wParam, LPARAM lParam);
// Enables or disables every control of the shown strips by the answer for its command.
void SetStripItemStates(DocumentView* view, int (*isEnabled)(DocumentView*, uint16_t));
// Lays every strip out again, re-arranges the frame and writes the layout file.
void RefreshStripArrangement();
