// Variables that formulas assign (x=3) and later formulas read. They live in
// a list of the document, newest first; each keeps the place of the formula
// that made it, so that a formula sees only those assigned before it.
#pragma once
#include "fields/calculation/engine/calc_value.h"

struct Document;

struct CalcVariable {
    CalcVariable* next;
    char name[kCalcTextLimit + 1];  // upper case, the whole name however long
    char value[kCalcTextLimit + 1];
    PositionKey key;  // zeros when the formula had none
};

// Stores the value under the name (upper-cased in place) for the evaluating
// formula; 1, or 0 when there is no document or no memory for it. Does
// nothing in a check-only evaluation.
int AssignVariable(const CalcValue* value, char* name);
// The latest value of the name assigned before the formula; 1 found, 0 not.
int LookupVariable(CalcValue* value, const char* name);
// Frees the document's variables and empties its list.
void ClearCalcVariables(Document* document);
