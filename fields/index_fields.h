// The index-entry code in the text (field kind 9): its shown text during
// layout, and its insertion at a view's cursor.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;

constexpr int kIndexCodeLength = 44;  // 36 data bytes in the field's frame

// Writes the code of the entry's place with the text (cut to 29 characters).
void BuildIndexFieldCode(char code[kIndexCodeLength], int entry, int subEntry, const char* text);
// The result of an index-entry code while its row is laid out: records the
// place's page and flow; shows the entry's text only while field names or
// hidden objects are shown.
char* EvaluateIndexField(TextFlow* flow, char* code, uint16_t* lineFlags);
// Inserts the code at the cursor (a text selection collapses to its later
// end); the paragraph is no longer a generated index paragraph. 1/0.
int InsertIndexField(DocumentView* view, int entry, int subEntry, const char* text);
