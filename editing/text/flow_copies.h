// Copies of text flows for frames, cells and notes copied within a document
// or into another one.
#pragma once
#include <cstdint>

struct Document;
struct TextFlow;

// A copy of the source flow owned by owner (kind: the flow kind bits), with
// the source's block blockIndex as its only block; with copyText the text is
// copied and laid out anew, else the copy holds an empty paragraph. NULL when
// out of memory.
TextFlow* DuplicateTextFlow(Document* target, uint16_t kind, void* owner, Document* source, TextFlow* sourceFlow,
                            int32_t blockIndex, bool copyText);
