// The one entry of the calculation engine: a formula text into a result text.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct PositionKey;

// Where a formula is evaluated. Formulas read only the document's own content.
struct CalcContext {
    Document* document;
    DocumentView* view;       // may be NULL: no table at the cursor then
    DocObject* formulaTable;  // the table the formula stands in, or NULL
    const PositionKey* key;   // NULL: every variable and object is seen
    int checkOnly;            // assignments are not stored
    int userData;             // a calculation the user asked for: USER reads the profile name
};

// Evaluates the text (names in it are upper-cased) into result (resultSize
// bytes, at least 102) with decimals (0 to 15, or 240 free) and grouping.
// 0, or the first error's number with its span (two byte offsets into the
// text) in errorSpan; -1 while another evaluation runs.
int EvaluateExpression(const CalcContext* context, char* text, char* result, uint32_t resultSize, int32_t errorSpan[2],
                       int decimals, int grouping);
