// The document's bookmark table and the bookmark codes (field kind 11) in the
// text. The code carries the place, so a bookmark moves with every edit
// around it; its entry learns the place whenever the formatter meets the code.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;
struct TextFlow;

constexpr int kBookmarkNameSize = 22;
constexpr int kBookmarkNameLimit = 19;  // longer names are cut
constexpr int kBookmarkCodeData = 2;    // u16 entry index; a shown name follows
constexpr uint16_t kNoBookmark = 0xFFFF;
// The visible text "<name>" with its NUL.
constexpr int kBookmarkShownSize = kBookmarkNameSize;

// Bookmark::state
constexpr uint16_t kBookmarkFree = 0;
constexpr uint16_t kBookmarkInUse = 1;
constexpr uint16_t kBookmarkSuperseded = 2;  // freed when its code is next evaluated
constexpr uint16_t kBookmarkLoaded = 3;      // read with the document, its code not yet met
// Its code is out of the text (held by an undo step) or not yet met there:
// no bookmark until the formatter meets the code in the text.
constexpr uint16_t kBookmarkKeptByUndo = 4;

struct Bookmark {
    uint16_t state;
    char name[kBookmarkNameSize];
    TextFlow* flow;  // NULL until the formatter met the code (unplaced)
    Paragraph* paragraph;
    int32_t offset;  // of the code's first byte in the paragraph text
};

// In use and placed, or loaded and not yet met.
bool BookmarkExists(const Bookmark& entry);

// A new unplaced entry in use (a free one reused first); -1 when the table
// cannot grow.
int AddBookmark(Document* document, const char* name);
// Entries in use and placed with that name (case ignored) are superseded,
// except entry `keep` (-1 none).
void SupersedeBookmarksNamed(Document* document, const char* name, int keep);
// Records the place of the code (its first byte in the paragraph) in its
// entry and writes "<name>" into shown (when given); with supersede, older
// placed entries of the name give way. 0, with the code's index made
// kNoBookmark, when the code names no entry in use.
int BindBookmarkField(TextFlow* flow, char* code, Paragraph* paragraph, char* shown, int supersede);
// The formatter meets a bookmark code in the paragraph: binds it and makes
// its visible text match the document's option. Where the row goes on: the
// visible text (the line flags then mark a field result) or the byte past
// the code; NULL when the paragraph text cannot grow.
char* EvaluateBookmarkField(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags);
// A paragraph's text is copied: the code's entry is copied into the target
// (source and target may be the same). 0, with the index made kNoBookmark,
// when the target table cannot grow; a code naming nothing becomes inert.
int CopyBookmarkOfField(Document* source, Document* target, char* data);
// A paragraph holding the code is freed: its entry becomes free. 1, or 0
// when the code names no entry.
int ReleaseBookmarkOfField(Document* document, char* data);
// The paragraph leaves the text for an undo step or the clipboard: the
// bookmarks of its codes are kept, unplaced, until the text holds it again.
void KeepParagraphBookmarks(Document* document, Paragraph* paragraph);
// The names of the existing bookmarks in table order, a block the caller
// frees with MemFree; NULL and count 0 when there are none.
char** CollectBookmarkNames(Document* document, int* count);
