// Dialog templates of the resource file (type 7) and the dialog windows and
// items built from them; control strips build their items with the same
// item factory.
#pragma once
#include <cstdint>

#include "dialogs/dialog_record.h"
#include "wince/api/types.h"

struct FileStream;

constexpr int kResourceTypeDialog = 7;
constexpr char kDialogClassName[] = "VLDIALOG";

// A template block (MemAlloc, freed by the caller with MemFree), or NULL.
uint8_t* ReadDialogTemplate(FileStream* stream);
uint8_t* LoadDialogTemplate(HINSTANCE module, uint32_t templateId);

// A modeless dialog window, or 0; the template stays the caller's.
HWND CreateDialogFromTemplate(HINSTANCE module, const uint8_t* dialogTemplate, HWND owner, DialogProc proc);
HWND CreateDialogById(HINSTANCE module, uint32_t templateId, HWND owner, DialogProc proc);
// A page of a tabbed dialog or wizard (always style 0x40010002), or 0.
HWND CreatePageFromTemplate(HINSTANCE module, uint8_t* dialogTemplate, HWND parent, DialogProc proc);
HWND CreatePageById(HINSTANCE module, uint32_t templateId, HWND parent, DialogProc proc);

// The next item's data, or NULL when the item was not created.
const uint8_t* ReadDialogItem(HWND dialog, const uint8_t* itemData, DialogRecord* record, int32_t index,
                              HINSTANCE module);
// className is a class name, or an item type below 0x10000; coordinates in
// dialog client pixels. 1, or 0 on failure.
int CreateDialogItem(DialogRecord* record, const char* className, const char* text, uint32_t style, int32_t x,
                     int32_t y, int32_t cx, int32_t cy, int32_t comboWidth, int32_t controlId, HINSTANCE instance,
                     int32_t index);
void FreeDialogItem(DialogRecord* record, int32_t index);
