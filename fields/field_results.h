// Interim service: field results of page numbers, page counts, file names and merge fields, until the fields are built.
// The result handlers of field kinds: each writes its result text into the
// field's result area (NUL-terminated, zero-filled up to the trailer) and
// returns it with kLineNotText and kLineVariable added to the line flags, or
// returns the byte after the field code when the field shows nothing.
#pragma once
#include <cstdint>

struct Document;
struct TextFlow;

// The page's printed number (its index less its section's first page plus
// the section's first page number), or with countFlag the section number.
int32_t GetPrintedPageNumber(Document* document, int32_t page, int countFlag);

char* MergeFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
char* PageNumberFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
char* FileNameFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
char* PageCountFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
