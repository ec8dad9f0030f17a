// What the layers above do as a document is made and released.
#pragma once

#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct KeyTable;

// The command bars give each document its own copy of the application's key
// table. Unset, a document has no key table.
struct DocumentKeyTableHooks {
    // A copy of the application's table; NULL for none or out of memory.
    KeyTable* (*copyAppKeyTable)();
    // Frees the document's table, which the message loop then no longer uses.
    void (*freeKeyTable)(Document* document);
};
void SetDocumentKeyTableHooks(const DocumentKeyTableHooks& hooks);
const DocumentKeyTableHooks& TheDocumentKeyTableHooks();

// What the views do on a change to a document. Unset, no last editor is
// recorded and no status line follows the formats.
struct DocumentChangeHooks {
    // The user's name becomes the document's last editor (on its first change).
    void (*recordEditor)(Document* document);
    // The status fields of a view that shows them follow the formats at its cursor.
    void (*formatsChanged)(DocumentView* view);
};
void SetDocumentChangeHooks(const DocumentChangeHooks& hooks);

void RecordLastEditor(Document* document);
void NoteViewFormatsChanged(DocumentView* view);

// A document without a window is read into its view as the document windows
// read a file. Unset, no file can be read into one.
struct HiddenDocumentHooks {
    // 1 when the file was read.
    int (*openIntoView)(Document* document, DocumentView* view, const char* path, int format, int fromTemplate,
                        int setTitle, int force);
};
void SetHiddenDocumentHooks(const HiddenDocumentHooks& hooks);

int ReadIntoHiddenView(Document* document, DocumentView* view, const char* path, int format);

// What the editing engine and the formatter hold of a document, let go as
// its contents are released. Unset, they hold nothing of it.
struct DocumentReleaseHooks {
    // While the document is still whole: the clipboard's content taken from
    // it moves to a private document, its undo steps (copies in its pools)
    // and remembered find formats go, and its flows leave the layout queue.
    void (*releaseClipboardSource)(Document* document);
    int (*clearUndo)(Document* document);
    void (*forgetFind)(const Document* document);
    Document* (*dequeueFormatting)(Document* document);
    // After its pools: the screen fonts cached by its format numbers.
    void (*freeScreenFonts)(Document* document);
};
void SetDocumentReleaseHooks(const DocumentReleaseHooks& hooks);
const DocumentReleaseHooks& TheDocumentReleaseHooks();

// What the objects do for the model: destroy the objects it lets go of (an
// anchor's, a table paragraph's, those of a page's chain), free what they
// keep outside the document's pools, follow a change of the object list,
// select a flow's owner in a view, and have an object drawn again where it
// stands. Unset, objects stay as they are.
struct DocumentObjectHooks {
    // 1, or 0 when the object is kept (a picture whose file cannot be let go).
    int (*destroyObject)(Document* document, DocObject* object);
    void (*releaseHeapData)(Document* document);
    // The view's commands and the tool bar's list of names follow the object list.
    void (*objectListChanged)(Document* document, DocumentView* view);
    // Makes the object current and toggles its selection; without extend
    // every other object is deselected first; NULL deselects all.
    int (*selectInView)(DocumentView* view, DocObject* object, int extend);
    // The object's area on its page is drawn again in every view.
    void (*invalidate)(Document* document, DocObject* object);
};
void SetDocumentObjectHooks(const DocumentObjectHooks& hooks);
const DocumentObjectHooks& TheDocumentObjectHooks();

int DestroyDocumentObject(Document* document, DocObject* object);
void ReleaseObjectsOutsidePools(Document* document);
// The document's first view, if any, follows the change.
void NoteObjectListChanged(Document* document);
// The view's commands and the tool bar's list of names follow the object list.
void NoteViewObjectListChanged(Document* document, DocumentView* view);
// The object becomes the view's current one and toggles its selection;
// without extend it is the only selected one (NULL: none is).
void SelectObjectInView(DocumentView* view, DocObject* object, int extend);
void InvalidateDocumentObject(Document* document, DocObject* object);

// What the fields keep of a document: the merge field names made with it,
// what field codes own (index entries, notes, bookmarks) released with their
// paragraphs, and the variables formulas assigned. Unset, a document has no
// field names and its field codes own nothing.
struct DocumentFieldHooks {
    void (*buildFieldNames)(Document* document);
    void (*freeFieldNames)(Document* document);
    void (*clearCalcVariables)(Document* document);
    // The data of the field code that owns the entry, note or bookmark.
    int (*releaseIndexEntry)(Document* document, const char* data, int onlyFlagged);
    void (*destroyNote)(Document* document, const char* data);
    int (*releaseBookmark)(Document* document, char* data);
};
void SetDocumentFieldHooks(const DocumentFieldHooks& hooks);
const DocumentFieldHooks& TheDocumentFieldHooks();
