// Insert > Formula: a formula field at the cursor, or the first formula field
// of the selection edited, through a dialog that offers names, functions and
// operators and checks the formula before it closes.
#pragma once

struct Document;
struct DocumentView;
struct PositionKey;
struct TextFlow;

constexpr int kFormulaDialogTextSize = 512;

struct FormulaSettings {
    char formula[kFormulaDialogTextSize];
    int hidden;
    int decimals;  // 0 to 15, or 240 free format
    int grouping;
};

// 1 when a field was inserted.
int EditFormulaFieldCommand(Document* document, DocumentView* view, TextFlow* flow);
// The dialog with the settings and the formula's place in the document (the
// variables assigned before it are offered); 1 when a field was inserted.
int RunFormulaFieldDialog(Document* document, DocumentView* view, const FormulaSettings* settings,
                          const PositionKey* key);
