// The mark value of a word for background spelling: beside the words the
// dictionaries reject, with the spelling-reform check on, the words of the
// new German spelling (languages 2 and 4) whose spelling the reform changed,
// found in a conversion table ("gerconv.thn", "chconv.thn").
#pragma once

#include <cstdint>

struct ThesaurusFile;

constexpr int kMarkReformChanged = 18;
constexpr uint8_t kReformPhraseClass = 'c';
constexpr uint8_t kReformCaseClass = 'H';

// The open table of language 2 or 4 (opened on first use), else NULL.
ThesaurusFile* GetConversionTable(int language);
// 1 for the classes whose entries only inform: their alternatives are used as they stand.
int IsAloneReformClass(uint8_t reformClass);
// 1, 2 or 3: which alternatives are offered first (read with the tables).
int ReformMode();

// 0 (no mark), 1 (not acceptable) or 18 (a spelling the reform changed). The
// previous word serves the phrase entries of the tables (may be NULL).
int CheckWordForMarks(const char* word, const char* previous, int language);
// Closes both conversion tables (they open again on the next check); 0 when
// one was open, else value.
int CloseConversionTables(int value);
