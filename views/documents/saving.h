// Saving a document under its name or a new one in one of the save formats,
// and the question before a changed document is closed or replaced.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"

struct Document;
struct DocumentView;

// Save codes: the format a document is written in (also its file format and
// the format of a recent-files entry).
constexpr int kSaveNative = 0;
constexpr int kSaveTemplate = 1;
constexpr int kSaveText = 2;
constexpr int kSaveDosText = 3;
constexpr int kSaveRtf = 4;
constexpr int kSaveConverter = 7;
constexpr int kSaveOlderNative = 9;
constexpr int kSaveExportFilter = 0x4000;

// Results of SaveIfModified besides a save's own.
constexpr int kSaveCancelled = 0;
constexpr int kSaveGoOn = 1;
constexpr int kSaveAnsweredYes = 2;

// command: kCommandSave, kCommandSaveAs or 0 (asked by SaveIfModified).
// 1 saved, 0 refused, cancelled or failed (the failure already shown).
int SaveDocumentAs(Document* document, DocumentView* view, int command);
// Writes the document under name in the save format of the code; a native
// save also renames the document, drops its undo history and its autosave
// entry under oldPath. 1 written, 0 refused or failed (said so).
int WriteSaveFormat(Document* document, DocumentView* view, const char* name, int code, const char* oldPath);
// 0 Cancel; 1 go on (not changed, or No); with maySave 0 a Yes gives 2 and
// nothing is saved, with maySave 1 the result of the save.
int SaveIfModified(Document* document, DocumentView* view, int maySave);
