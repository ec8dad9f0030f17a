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

int OpenTypeToFormat(int type);
int SaveCodeToType(int code);
int SaveTypeToCode(int type);
