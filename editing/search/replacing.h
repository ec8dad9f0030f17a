// Putting a replacement text, character format or paragraph format in the
// place of the text a search selected: one place, or every place in one
// undo step.
#pragma once
#include <cstdint>

struct CharFormat;
struct DocumentView;
struct FindOptions;
struct ParaFormat;
struct ParagraphDialogState;
struct TextFlow;
struct TextPosition;

// 1 done; 0 refused or failed. The text is converted (replacement form).
int ReplaceSelection(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
                     const ParaFormat* paraFormat, const ParagraphDialogState* details, int32_t undoType,
                     int invalidate);
// 1, or 0 when an insertion or a paragraph format failed (what was done stays).
int ReplaceWithText(TextFlow* flow, DocumentView* view, const char* text, const CharFormat* charFormat,
                    const ParaFormat* paraFormat);
// Nonzero when a format was applied.
int ApplyReplaceFormats(TextFlow* flow, DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                        const ParagraphDialogState* details);
// Puts the cursor where the replaced hit began (start: the hit's start taken
// before the replacement; replacement: the converted text put in).
void ReturnToReplacementStart(DocumentView* view, const TextPosition* start, const char* replacement);
// The replacement text as typed; 1 replaced (a step of its own), 0 not.
int ReplaceOne(TextFlow* flow, DocumentView* view, const char* text, FindOptions* options);
// The number of places replaced; 0 when nothing is found.
int ReplaceAll(const char* findText, const char* replacementText, FindOptions* options);
