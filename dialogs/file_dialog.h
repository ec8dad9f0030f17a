// The program's one file selection dialog: a field dialog whose file field
// lists folders and files. A command fills a FileDialogRecord (after
// InitFileDialogRecord), runs it and reads the results from the same record.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

constexpr int kFileDialogNameSize = 261;
constexpr int kFileDialogExtraCount = 3;

typedef LRESULT (*FileDialogFieldCallback)(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message,
                                           WPARAM wParam, LPARAM lParam, LPARAM extra);

struct FileDialogRecord {
    char FileName[kFileDialogNameSize];
    int32_t FileTypeIndex;
    int32_t CaptionTextId;   // 0 keeps the template's caption
    int32_t TemplateId;      // the field table, 11614 by default
    int32_t FileTypeListId;  // a text list of file types, 0 for the template's own
    // A value of 0 or more is shown with its field enabled; -3, -2, -1 show 0, 1, 2 disabled.
    int32_t ExtraValue[kFileDialogExtraCount];
    int32_t ExtraField[kFileDialogExtraCount];  // table index of the field, -1 for none
    int32_t NameField;                          // table index of the file field
    FileDialogFieldCallback Callback;
    void* CallbackContext;
    int32_t LoadedTypeCount;
    char** LoadedTypeList;
};

FileDialogRecord* InitFileDialogRecord(FileDialogRecord* record);
// The end code: 0 cancelled or no field table, 1 OK, or a code a caller's
// callback ended with. The fields' values are copied back in every case
// but a missing table.
int RunFileDialog(HWND owner, FileDialogRecord* record);
LRESULT FileDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, LPARAM context);
