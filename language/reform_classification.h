// The mark value of a word for background spelling: beside the words the
// dictionaries reject, with the spelling-reform check on, the words of the
// new German spelling (languages 2 and 4) whose spelling the reform changed,
// found in a conversion table ("gerconv.thn", "chconv.thn").
#pragma once

constexpr int kMarkReformChanged = 18;

// 0 (no mark), 1 (not acceptable) or 18 (a spelling the reform changed). The
// previous word serves the phrase entries of the tables (may be NULL).
int CheckWordForMarks(const char* word, const char* previous, int language);
// Closes both conversion tables (they open again on the next check); 0 when
// one was open, else value.
int CloseConversionTables(int value);
