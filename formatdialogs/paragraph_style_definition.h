// Storing the definition of a paragraph style that the paragraph dialog
// edited, and the test that keeps based-on chains free of cycles.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct ParaFormat;
struct ParagraphDialogState;

// 1 when basing style `edited` on `chosen` would make a chain lead back to
// it. The chain is walked at most once around the table, over styles that
// exist, so that a damaged chain ends.
int BasedOnMakesCycle(const Document* document, int32_t chosen, int32_t edited);

// Stores the style named in the state with the format and the records its
// sub-dialogs chose. A based-on name that names no style keeps the style's
// own; a next-style name that names none makes the style its own next. 1
// when stored; 0 when a pool cannot take it.
int StoreParagraphStyle(Document* document, ParagraphDialogState* state, const ParaFormat* format,
                        const char* basedOnName, const char* nextName, uint16_t shortcut);
