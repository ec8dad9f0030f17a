// The tokens of a formula, read one at a time into the evaluation state.
#pragma once

// Reads the next token; a name is upper-cased in the formula text.
void ScanToken();
// 1 for the letters that begin and make up names (ASCII and the accented
// letters of code page 1252).
int IsCalcLetter(int character);
