// The program's own clipboard: what the user cut or copied, kept as live
// records of the document it came from (a paragraph chain, objects, a block
// of table cells). The system clipboard only hears of it: the marker format
// says the program's content is current, and the formats other programs can
// use are promised and rendered when asked for.
#pragma once
#include <cstdint>

#include "editing/clipboard/clipboard_source.h"
#include "wince/api/types.h"

struct Document;
struct DocObject;
struct Paragraph;

// InternalClipboard::kind
constexpr int32_t kClipboardEmpty = 0;
constexpr int32_t kClipboardImportedText = 1;  // a chain already in the target document
constexpr int32_t kClipboardText = 2;          // a cut or copied paragraph chain
constexpr int32_t kClipboardObject = 3;
constexpr int32_t kClipboardObjects = 4;
constexpr int32_t kClipboardCells = 5;  // a `Table` holding a block of cells

// Standard formats of the system clipboard that the program uses.
constexpr uint32_t kFormatText = 1;
constexpr uint32_t kFormatBitmap = 2;
constexpr uint32_t kFormatDib = 8;
constexpr uint32_t kFormatUnicodeText = 13;

struct InternalClipboard {
    int32_t kind;  // kClipboard*
    void* data;    // the chain's first paragraph, the object, the object array or the table
    Document* source;
    int32_t count;   // objects held (kinds 3 and 4)
    int32_t box[4];  // left, top, right, bottom of the objects' union
    // Box left minus the view's horizontal scroll origin, and box top plus
    // the page's top minus the vertical scroll origin, when copied.
    int32_t boxOffset[2];
    int32_t ownsSource;        // 1: source is a private document the clipboard frees
    DocObject* leadingObject;  // kind 2: the object anchored at the chain's very start
};

InternalClipboard* TheInternalClipboard();

// The registered formats: the program's marker and rich text.
uint32_t ClipboardMarkerFormat();
uint32_t ClipboardRtfFormat();

// Frees the content by kind (imported text belongs to its document and is
// not freed), destroys a private source document and empties the record.
void ClearInternalClipboard();
// Empties the system clipboard and promises the formats of new content:
// format (8: the picture of the held object), extra (8: the picture of the
// leading object; the rich-text format), always the marker, and Unicode text
// beside plain text. 1, or 0 when the clipboard could not be opened.
int AnnounceClipboardFormats(uint32_t format, uint32_t extra);
// 1 when the system clipboard offers the format.
int IsOwnClipboardFormat(uint32_t format);
// Renders a promised format (0: all of them, opening the clipboard when
// open is set). The result of the last rendering.
int RenderClipboard(uint32_t format, int open);

// The content moves into a private document before its source document is
// released. 1, or 0 when it could not (the clipboard is then empty).
int DetachInternalClipboard();
// An empty document with copies of the source's format tables, kept out of
// the background formatting; NULL on failure.
Document* CreateClipboardDocument(Document* source);
int CopyFormatTables(Document* source, Document* target);
// Replaces *array (count *outCount) by a copy of count records of the source array. 1 or 0.
int CopyPoolArray(Document* document, const void* array, int32_t count, void** inOutArray, int32_t* outCount,
                  uint32_t recordSize);
void FreeObjectArray(Document* document, DocObject** objects, int32_t count);

// A new empty file "QWK<n>.tmp" made exclusively in the user's private
// temporary folder (never elsewhere); its name goes to out. 1 or 0.
int MakeClipboardTempFile(char* out);
