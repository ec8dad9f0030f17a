// Autosave and recovery: every few minutes each changed document is saved
// as a copy in the user's private temporary folder and listed; a normal exit
// deletes the list and the copies, and a start after a crash offers them.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr UINT_PTR kAutosaveTimer = 1000;
constexpr UINT kAutosaveTickMs = 60000;
constexpr int kRecoveryPathSize = 261;

// One entry of the recovery list: the document's path (empty for an
// untitled document, which its number names) and its autosave copy.
struct RecoveryEntry {
    char path[kRecoveryPathSize];
    int32_t number;
    char copy[kRecoveryPathSize];
};

// "QWK32SAV.INI" in the user's settings folder.
const char* RecoveryListPath();
// Replaces any entry of the same document; 1, or 0 when the list could not be written.
int AddRecoveryEntry(const char* path, const char* copy, int32_t number);
// 1 when the document had an entry and its copy was deleted (the entry then goes).
int RemoveRecoveryEntry(const char* path, int32_t number);
// An untitled document's entry under its new path (or number).
int RenameRecoveryEntry(const char* newPath, int32_t newNumber, int32_t oldNumber);
// Deletes the list and every copy it names.
void DeleteRecoveryList();
// The entries (at most capacity); entries naming a copy this program did not
// write are left out, and a path that is not one of a document (see
// IsRecoverablePath) is dropped, the entry then standing for an untitled
// document. Returns the count.
int ReadRecoveryEntries(RecoveryEntry* entries, int capacity);
// 1 when path may be a document's that a recovered copy is saved to: a full
// device path of a document, template, RTF or text file, with no "." or ".."
// step, outside \Temp and the program's and the user's settings folders.
int IsRecoverablePath(const char* path);
// 1 when path names an autosave copy as this program makes them.
int IsAutosaveCopyName(const char* path);

void StartAutosaveTimer();
void AutosaveTick();
int AutosavePending();
// Saves every changed document of every view once; documents whose save
// failed are tried again at the next interval.
void AutosaveNow();

// Opens an autosave copy as the document it stands for; 1 when it opened.
typedef int (*RecoveryOpener)(const RecoveryEntry* entry);
// Offers every listed copy; 1 when there were entries and questions were asked.
int RecoverAutosavedDocuments(RecoveryOpener opener);
