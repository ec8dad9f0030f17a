// The document frames of the main frame: a document opened from a file or
// made new is shown in a document frame that fills the main frame.
#pragma once
#include "wince/api/types.h"

struct Document;
struct RecoveryEntry;

// Registers the document window classes and makes the default printer the
// layout device; 1, or 0 when the classes cannot be registered.
int InitDocumentWindows();
// Opens the file at path (native, RTF or text), or a new untitled document
// when path is NULL, in a new document frame. The frame, or NULL after a message.
HWND OpenDocumentWindow(const char* path);
// Opens an autosave copy as the document it was made of; 1 when it opened.
int OpenRecoveredDocument(const RecoveryEntry* entry);
// The document of the active document frame, NULL without one.
Document* ActiveDocument();
