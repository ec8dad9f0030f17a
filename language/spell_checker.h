// The spelling checker of each language: its dictionaries, the chain of
// word-form rules that decides whether a word is acceptable, the suggestions
// for a rejected word and the words the user ignores or changes throughout.
#pragma once
#include <cstdint>

#include "language/dictionary_format.h"
#include "wince/api/types.h"

struct SpellingDictionary;

struct SpellChecker {
    char* mainPath;
    char* userPath;
    char word[kMaxWordLength + 1];        // the word last checked, rewritten by the suggestions
    char suggestion[kMaxWordLength + 1];  // the last candidate
    char firstForm[kMaxWordLength + 1];   // the word as the suggestions began
    uint16_t suggestionStep;
    SpellingDictionary* dictionary;
};

constexpr int kMaxWordListSize = 65535;

// The checker of a language number, loaded on first need (with a message
// when the first load fails; later loads are retried silently). NULL for
// language 0, outside 1 to 19, or when it cannot be loaded.
SpellChecker* GetSpellChecker(int language);
SpellChecker* OpenLanguageDictionary(int language, int showMessages);
// Releases the checker, appending its added user words to the user file; 1.
int CloseSpellChecker(SpellChecker* checker);
void CloseAllSpellCheckers();
// Set while a checker loads, while the interactive check runs and while a
// typed word is expanded: background spelling waits.
int IsSpellingBusy();
void SetSpellingBusy(int busy);

// 1 when the word is not acceptable, 0 when it is (also 0 without a
// checker). Starts a new suggestion sequence.
int CheckWord(SpellChecker* checker, const char* word);
// The next suggestion for the word last checked: 1 while the sequence goes
// on (out holds a suggestion or is empty), 0 when it is exhausted.
int NextSuggestion(SpellChecker* checker, char* out);
// 1 when the word was added; 0 when it is acceptable already or there is no checker.
int AddToUserDictionary(SpellChecker* checker, const char* word);
// 1 when the word needs no report: shorter than 2 characters, a language
// outside 1 to 19 or without a checker, acceptable, or in the ignore list.
int IsWordAcceptable(const char* word, const char* ignoreList, int language);

// Word lists: texts one after the other, ended by an empty text. The text
// after the matching entry (for pairs: its replacement), or NULL; entries
// match in any case, a word with a final dot also without it. mark 1 makes
// the matching entry match no more.
char* FindInWordList(const char* word, char* list, int pairs, int mark);
// Appends the text; the list (possibly moved), or NULL with message 16321
// when it would pass kMaxWordListSize bytes (the list is then kept as it was).
char* AppendToWordList(const char* text, char* list, int* size);

// 1 when the word is not to be spell-checked: empty, or starting with
// neither a letter or digit nor one of & ' - . /
int SkipWordForSpelling(const char* word);
