// The dialogs the paragraph dialog opens on the same paragraphs: character
// format, tabs, bullets, borders and shading. Each edits a record of the
// dialog state, starting from the paragraphs' own the first time, and keeps
// it there once confirmed.
#pragma once

#include "wince/api/types.h"

struct Document;
struct ParagraphDialogState;

// 1 when confirmed (the state holds the result), 0 otherwise.
int RunParagraphCharacterFormat(HWND owner, Document* document, ParagraphDialogState* state);
int RunParagraphTabs(HWND owner, Document* document, ParagraphDialogState* state);
int RunParagraphBorders(HWND owner, Document* document, ParagraphDialogState* state);
int RunParagraphShading(HWND owner, Document* document, ParagraphDialogState* state);
// The change of the numbering indent the bullets dialog made, or
// kNumberingNotConfirmed.
constexpr int32_t kNumberingNotConfirmed = 0x7FFF;
int32_t RunParagraphNumbering(HWND owner, Document* document, ParagraphDialogState* state);
