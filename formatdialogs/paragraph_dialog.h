// Interim service: of the paragraph dialogs only the tabs dialog runs, until the format dialogs are built.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct ParaFormat;
struct ParagraphDialogState;

// The kinds of a run.
constexpr int kParagraphDialogMain = 0;
constexpr int kParagraphDialogTabs = 2;
constexpr int kParagraphDialogBorders = 3;

// Edits a paragraph-format change request and its details with the dialog of
// the kind given: bits 1 apply, 2 relayout; 0 when cancelled, negative on failure.
int RunParagraphDialog(HWND owner, Document* document, DocumentView* view, ParaFormat* format, int kind,
                       ParagraphDialogState* details);
// 1 when a run of the kind shows a dialog; the commands of the other kinds cannot run.
int ParagraphDialogShown(int kind);
