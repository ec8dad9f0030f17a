// The language table of the program folder ("language.inf"): the languages
// the proofing tools know, read once at start-up.
#pragma once
#include <cstdint>

constexpr int kLanguageRecordSize = 950;
constexpr int kNoProofingLanguage = 18;
// Per-language state is kept for the language numbers below this.
constexpr int kLanguageSlots = 20;

// One language as the file stores it; the program reads its fields through
// the accessors below.
struct LanguageRecord {
    uint8_t bytes[kLanguageRecordSize];
};

// The text fields of a record that name files or the language.
enum LanguageText {
    kLanguageCode = 0,
    kLanguageDisplayName = 44,
    kLanguageSpellingFile = 84,
    kLanguageHyphenationFile = 130,
    kLanguageHyphenationLibrary = 150,
    kLanguageUserFile = 170,
    kLanguageThesaurusFile = 190,
};

// Fills the regional settings from the device's locale, then loads the
// language table and returns that result.
int32_t ReadRegionalSettings();
// Releases what ReadRegionalSettings loaded; returns 1. The shut-down hands
// over two values, which the table's release does not need.
int32_t ReleaseRegionalSettings(int32_t first, int32_t second);

// Reads the table into memory with the default language of the general
// settings; the result of closing the file (1), or 0 when no table was read.
int32_t LoadLanguageTable();
// Frees the table that LoadLanguageTable read, if any.
void FreeLanguageTable();
// Languages in the loaded table; 0 when none is loaded.
int LanguageCount();
// The record of language numbers 1 to the count; 0, 18 and any other number
// give the default language's record, and the built-in record stands in for
// every number while no table is loaded.
const LanguageRecord* LanguageByIndex(int language);
// A text field of a record, terminated even when the file filled it: out
// holds at least 41 bytes.
void LanguageField(const LanguageRecord* record, LanguageText field, char* out);
// The hyphenation language number handed to the hyphenation library.
int16_t LanguageHyphenationNumber(const LanguageRecord* record);
// The weekday names of a language, Sunday first, and its month names, month m
// (1-12) at entry m: entries of 30 bytes, the full name in the first 20, the
// abbreviated one in the last 10.
const uint8_t* LanguageWeekdayNames(int language);
const uint8_t* LanguageMonthNames(int language);
// 1 when the language's hyphenation dictionary, spelling dictionary and
// thesaurus, each that its record names, are files of the program folder; with
// check 0, 1 for any language found. The language is found by its display
// name in any case or, with no name, by its 0-based table index. 0 while no
// table is loaded.
int LanguageFilesPresent(const char* displayName, int tableIndex, int check);
// The 0-based table index of the default language (language 0), which
// start-up settles once the table is loaded.
void SetDefaultLanguage(int tableIndex);
int DefaultLanguageIndex();
// The Windows language identifier of a record.
uint16_t LanguageWindowsId(const LanguageRecord* record);
// Language lists show the languages in an order of their own: the list
// position of a 0-based table index, and back. Indexes 0 to 4 and from 17 up
// keep their place. A language number n is table index n - 1, and entry p + 1
// of the language names list names list position p.
int LanguageToListPosition(int tableIndex);
int ListPositionToLanguage(int position);
// The language number (1 to the count) whose record carries the identifier;
// 0 when the loaded table has none.
int LanguageOfWindowsId(uint16_t windowsId);
