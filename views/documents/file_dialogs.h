// The open and save-as dialogs of the document commands, and the mapping of
// their file-type lists to load formats and save codes.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;

// 0 cancelled (path emptied), 1 a file was chosen (path absolute, format
// its load format), 3 the document manager was chosen. newWindow is always 0.
int RunOpenFileDialog(HWND owner, char* path, int* format, int* newWindow, uint32_t dialogTemplate);
// 0 cancelled, 1 chosen: name and code come back as the user chose them.
int RunSaveAsDialog(DocumentView* view, char* name, int* code);

// 0 when the file may be written from the view; else the message number:
// another view shows it, or it is protected by a write password.
int CheckFileOpenable(const char* path, const DocumentView* view);
// Asks for a name and makes the folder in the current one (entering it when
// enter is set); 1 made, 0 cancelled or failed (said so).
int CreateFolderFromDialog(HWND dialog, int enter);

int OpenTypeToFormat(int type);
int SaveCodeToType(int code);
int SaveTypeToCode(int type);
