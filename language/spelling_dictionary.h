// A main spelling dictionary (".dcn", program folder) loaded into memory,
// with the user dictionary of the same language (".udc", one word per line in
// code page 437, in the folder of the settings files).
#pragma once
#include <cstdint>

#include "language/dictionary_format.h"

struct FileStream;

enum DictionaryError {
    kDictionaryLoaded = 0,
    kDictionaryCannotOpen = 3,
    kDictionaryBadTokens = 4,
    kDictionaryBadIndex = 5,
    kDictionaryReadFailed = 6,
    kDictionaryNoMemory = 7,
};

struct UserWord {
    char* word;  // system code page
    uint32_t added;
    UserWord* next;
};

struct DictionaryBlock {
    const uint8_t* data;  // a file offset until loading ends
    uint8_t key[kBlockKeySize + 2];
};

// The candidate generator of the suggestions works on a copy of the word.
struct CandidateState {
    uint8_t phase;
    uint8_t position;
    uint8_t index;
    int length;
    char word[kMaxWordLength + 1];
};

struct SpellingDictionary {
    DictionaryBlock blocks[kMaxBlocks + 1];  // the entry after the last ends the word data
    uint32_t blockCount;
    char* tokens[kShortTokens + kLongTokens];
    uint8_t tokenLengths[kShortTokens + kLongTokens];
    uint8_t suffixCounts[kSuffixGroups];
    char* suffixes[kSuffixGroups][kMaxSuffixes];
    uint8_t suffixLengths[kSuffixGroups][kMaxSuffixes];
    char mainPath[261];
    char userPath[263];
    int userOwned;
    int userModified;
    FileStream* stream;
    // The single characters of the token tables, sorted: the letters that
    // suggestions insert and replace.
    uint8_t alphabet[kShortTokens + kLongTokens];
    int alphabetCount;
    CandidateState candidates;
    uint8_t* wordData;
    // The words after the place of the last missed lookup.
    char nextMainWord[kMaxWordLength + 1];
    char nextUserWord[kMaxWordLength + 1];
    UserWord* userWords;
};

// Loads the main dictionary and the user dictionary; NULL with the error code
// (DictionaryError) when the main dictionary cannot be used. A missing user
// dictionary is no error.
SpellingDictionary* LoadSpellingDictionary(const char* mainPath, const char* userPath, int* error);
// Appends the added user words to the user file and frees everything; 0.
int FreeSpellingDictionary(SpellingDictionary* dictionary);
// 1 when the exact word is a user word or a word of the main dictionary.
// Leaves the words that follow its place in the main dictionary (when a
// block was searched) and in the user list (when there is one).
int LookupWord(SpellingDictionary* dictionary, const char* word);
// Reads the user file into the user list.
void LoadUserDictionary(SpellingDictionary* dictionary, const char* path);
// Inserts the word as added while the program runs; 0.
int AddUserWord(SpellingDictionary* dictionary, const char* word);
// Appends the added words to the user file; with the user's choice to try
// again when it cannot be written. 1 when written (or nothing to write), 0
// when the words were dropped.
int SaveUserDictionary(SpellingDictionary* dictionary);
int IsUserWord(SpellingDictionary* dictionary, const char* word);
