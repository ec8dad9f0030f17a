// Which view shows a file, how untitled documents are numbered, and the
// title a document's window carries.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

constexpr int kDocumentTitleSize = 261;

// The last number an untitled document took (0 before the first).
int32_t& UntitledDocumentCounter();
// Advances the counter and returns the new number.
int32_t NextUntitledNumber();

// The window of another view whose document was saved under or loaded from
// the path (letter case ignored), or NULL. A NULL path gives NULL.
HWND FindViewByFile(const char* path, const DocumentView* excluded);
// The file name of the path, or the untitled name with the number, followed
// by the suffix text in parentheses when that text is not empty.
void MakeDocumentTitle(const char* path, char* title, uint32_t suffixText, int32_t number);
// Builds the title and makes it the main frame's document title, marked when
// the document must be renamed or is read-only, or in form mode.
void SetDocumentTitle(Document* document, HWND window, const char* path, uint32_t suffixText);
// 1 when no view exists.
int IsViewListEmpty();
