// Putting a text module's text into a document at the cursor.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;

// The undo step of a text put in for a typed word or a module.
constexpr int32_t kUndoTypeModuleInserted = 104;

// Inserts the text (in the text form of the rich-text control, its formats
// on the format at the cursor) in place of the selection, as one undo step of
// the given type. 1 inserted; 0 not (also while another insertion runs).
int InsertTextModuleText(TextFlow* flow, DocumentView* view, const char* text, int32_t undoType);
