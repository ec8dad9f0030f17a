// File-list fields: the file-name entry, folder list, current folder, type
// list, drive list and quick-path button of the program's file dialogs,
// bound to one field record of type 11 (open), 12 (save) or 30 (name a file).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;
struct DrawItemRecord;

// Modes of AcceptFileName.
constexpr int kAcceptChecked = 0;  // OK: check, tell and accept
constexpr int kAcceptApply = 1;    // navigate silently, never accept
constexpr int kAcceptNothing = 2;

// The quick-path button of the group, after the group's id.
constexpr int kQuickPathButtonOffset = 7;

// Results of FileListCommand.
constexpr int kFileListHandled = 0;
constexpr int kFileListGoOn = 1;
constexpr int kFileListOk = 2;
constexpr int kFileListAnswered = 3;

// Loading a table with a file list: the folder icons are loaded once and
// the shared pattern is cleared.
void PrepareFileLists();
void LoadFileListIcons();
void InitFileListField(HWND dialog, FieldRecord* record);
int AcceptFileName(HWND dialog, FieldRecord* record, const char* text, int mode);
int FileListCommand(HWND dialog, FieldRecord* record, int controlId, int code);
void ApplyTypeSelection(HWND dialog, int groupId, FieldRecord* record, int withName);
void OpenFolderFromList(HWND dialog, int listId, FieldRecord* record);
void ApplyDriveSelection(HWND dialog, int driveListId, FieldRecord* record);
int FillFolderList(HWND dialog, FieldRecord* record, int reset);
int FillFileList(HWND dialog, const char* pattern, FieldRecord* record, int reset);
void SelectTypeByPattern(HWND dialog, FieldRecord* record, const char* pattern);
void KeepExactFileName(HWND dialog, int controlId, FieldRecord* record);
int DrawFolderItem(HWND dialog, FieldRecord* record, const DrawItemRecord* request);
int ChangeDrive(int letter);
// Copies a text doubling every '&' (at most 261 characters written).
void EscapeAmpersands(char* target, const char* source);
// Drops the folder after the first three characters ("C:\...\rest").
void ShortenPathText(char* path);
int FindTypeForExtension(const char* extension, const FieldRecord* record);
int MatchTypeEntry(const char* extension, const char* entry);
// The index in the record's types of the type chosen in the list; -1 for
// none or for the entry of all readable files above the types.
int ChosenFileType(HWND dialog, const FieldRecord* record);
// The pattern shared by the file lists (for the quick paths and the tests).
const char* FileListPattern();
