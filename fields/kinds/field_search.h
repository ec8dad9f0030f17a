// Looking for field codes and characters in a range of text.
#pragma once

struct Document;
struct DocumentView;
struct TextPosition;

// The first place from start to end (one flow) where a plain character
// equals `character` (when >= 0) or a field code's kind equals `kind` (when
// >= 0): the field's first data byte, or the character; NULL when none.
// Codes are stepped over as wholes; a range spanning paragraphs searches
// each one before the last to its end.
char* FindFieldCodeInRange(DocumentView* view, Document* document, const TextPosition* start, const TextPosition* end,
                           int character, int kind);
// 4 when the positions differ in their last field, else 0 when ordinal and
// offset are equal, 1 when end lies after start and -1 before it.
int CompareRangeEnds(const TextPosition* start, const TextPosition* end);
