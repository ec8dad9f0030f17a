// The evaluation state of the calculation engine: one set for the program,
// reset by each evaluation; an evaluation never starts another.
#pragma once
#include <cstdint>

#include "fields/calculation/engine/calc_value.h"

struct DocObject;
struct Document;
struct DocumentView;

constexpr int kCalcTokenTextSize = kCalcTextLimit + 3;  // a text literal before its length check

struct CalcState {
    char* text;  // names are upper-cased in it as they are read
    int32_t position;
    int token;
    char tokenText[kCalcTokenTextSize];
    int error;
    int32_t span[2];     // of the first error: the token before the failing one, to the read position
    int32_t tokenStart;  // of the current token
    int assignAllowed;   // only while the first token of the text is parsed
    int checkOnly;
    int userData;  // the user asked for this calculation: USER may read the profile name
    Document* document;
    const PositionKey* key;   // NULL: the formula sees every variable and object
    DocObject* tableContext;  // a table a reference or a SUM named, for its length
    DocObject* formulaTable;  // the table the formula stands in
    DocumentView* view;
    int depth;  // nesting of the grammar, bounded
    int running;
};

struct CalcContext;

CalcState* TheCalcState();
// A fresh state for the context, as an evaluation starts with, so that the
// cell routines can be used outside an evaluation as well.
void PrepareCalcState(const CalcContext* context);
// Records the code unless an error is recorded already.
void SetCalcError(int code);
inline bool CalcFailed() { return TheCalcState()->error != kCalcNoError; }
