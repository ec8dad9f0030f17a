// The paragraph dialogs: indents and spacing with the dialogs it opens on the
// same paragraphs, or one of those alone.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct ParaFormat;
struct ParagraphDialogState;

// The kinds of a run.
constexpr int kParagraphDialogMain = 0;
constexpr int kParagraphDialogSearch = 1;  // a format to find or put in: nothing set to start with
constexpr int kParagraphDialogTabs = 2;
constexpr int kParagraphDialogBorders = 3;
constexpr int kParagraphDialogStyle = 6;  // the definition of the style named in the state

// Result bit of a run that stored a style definition (also when then not confirmed).
constexpr int kParagraphStyleStored = 2;

// Edits a paragraph-format change request and its details with the dialog of
// the kind given: bits 1 apply, 2 relayout; 0 when cancelled, negative on failure.
int RunParagraphDialog(HWND owner, Document* document, DocumentView* view, ParaFormat* format, int kind,
                       ParagraphDialogState* details);
// 1 when a run of the kind shows a dialog; the commands of the other kinds cannot run.
int ParagraphDialogShown(int kind);
