// The document windows of the main frame: their classes and layout device at
// start-up, and the autosave copies reopened as the documents they were.
#pragma once

struct RecoveryEntry;

// Registers the document window classes and makes the default printer the
// layout device; 1, or 0 when the classes cannot be registered.
int InitDocumentWindows();
// Opens an autosave copy as the document it was made of; 1 when it opened.
int OpenRecoveredDocument(const RecoveryEntry* entry);
