// The program's message boxes: a dialog of the standard message-box template
// with a text and caption by resource number or as ready text, buttons and an
// icon chosen by the type flags, laid out around the text.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "wince/api/types.h"

constexpr uint32_t kMessageBoxTemplate = 11600;

// text and caption: a resource text number (below 0x10000) or a pointer to a
// text. The button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes,
// 7 No); 0 when the text or caption is missing, -1 when the box cannot be made.
int ShowMessageBox(HWND owner, uintptr_t text, uintptr_t caption, uint32_t type);
// An error by text number under the error caption, with OK and the stop icon;
// a NULL owner means the window with the focus.
int ShowErrorBox(HWND owner, uint32_t textNumber);
// ShowMessageBox with the format (number or pointer) filled in; 2 when the
// format or the caption is missing.
int ShowFormattedMessageBox(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, ...);
int ShowFormattedMessageBoxV(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, va_list args);

// A notice in the manner of a message box: the field dialog of the table
// number (its template has the same number) with the prompt as the text of
// field record 1; value (when given) receives field record 0's value, such as
// a "do not show again" box. The end code, 0 when the table cannot be loaded.
int RunTextInputDialog(HWND owner, int32_t ignored, uint32_t tableNumber, uint32_t promptText, int32_t* value);

// A value of 0x10000 or more is the text itself; a number is loaded into the buffer (NULL when missing).
const char* ResolveText(HINSTANCE module, uintptr_t numberOrText, char* buffer, uint32_t size);
// Copies a text with every ampersand doubled, in at most size bytes with the terminator.
void DoubleAmpersands(char* target, const char* source, uint32_t size);
LRESULT MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LayoutMessageBox(HWND window, HICON icon, int buttonCount, const uint32_t* buttonTexts, const char* caption,
                      const char* text);
// Forgets the loaded icons (after the display options changed).
void ResetMessageBoxIcons();

// What the program told the user last: the text and caption of the last box
// shown (as given, before ampersands are doubled), its type, and how many boxes were shown.
struct MessageBoxHistory {
    int32_t count;
    uint32_t type;
    char caption[128];
    char text[2 * 2047 + 1];
};
const MessageBoxHistory* LastMessageBox();
