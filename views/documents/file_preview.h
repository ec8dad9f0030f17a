// The file preview: a file shown read-only in a resizable dialog before it is
// opened. The dialog's "VLPREVIEW" control holds an ordinary view window on a
// private document loaded from the file.
#pragma once

#include "wince/api/types.h"

extern const char kPreviewClass[];

// 1 when the user confirmed with OK and the file could be shown, else 0.
int RunFilePreviewDialog(HWND owner, const char* path);
// Registers "VLPREVIEW"; 1, or 0 when it cannot be registered.
int RegisterPreviewClass();
LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the view window and its document and loads the previewed file:
// 1 loaded, 0 failed (nothing made is left behind).
int CreatePreviewView(HWND preview);
// The paging and arrow keys scroll the view; other keys go to the dialog.
void PreviewKeyToScroll(HWND preview, HWND viewWindow, WPARAM wParam, LPARAM lParam);
// (-1, -1) remembers the window rectangle; a size below the dialog's first
// one snaps back on that axis; otherwise the buttons and the view follow.
void LayoutPreviewDialog(HWND dialog, int width, int height);
void PlacePreviewDialog(HWND dialog);
void SavePreviewDialogSize(HWND dialog);
