// The grammar of formulas, by recursive descent over the tokens: comparison,
// then sum, product and primary. Each level leaves the next token current.
#pragma once

struct CalcValue;

void ParseComparison(CalcValue* value);
void ParseSum(CalcValue* value);
void ParseProduct(CalcValue* value);
void ParsePrimary(CalcValue* value);
