/*
 * Keeps one checker per language, loaded on demand, and decides whether a word is acceptable. A
 * word passes from CheckWord through rules that strip punctuation, split compounds and vary the
 * case, each ending in LookupWord. CheckWord leaves the word in the checker, where
 * AddToUserDictionary and the suggestions pick it up, so it has to run before them. The word lists
 * at the end are packed texts that serve as ignore and replacement lists.
 */
#include "language/spell_checker.h"

#include <cstring>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/settings/program_files.h"
#include "base/system/program_folders.h"
#include "base/text/number_tokens.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "editing/text/text_positions.h"
#include "language/language_table.h"
#include "language/spelling_dictionary.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// kNeverTried is also the state after a successful load; the checker pointer tells the two apart.
// kLastLoadFailed makes the next attempt silent.
enum LoadState : uint8_t { kNeverTried = 0, kLoading = 1, kLastLoadFailed = 2 };

SpellChecker* checkers[kLanguageSlots];
LoadState loadStates[kLanguageSlots];
bool spellingBusy = false;

constexpr char kSeparators[] = "&'-./";
constexpr int kMessageBoxStop = 16;

bool IsSeparator(char c) { return c && std::strchr(kSeparators, c) != nullptr; }

bool HasLowerCase(const char* word) {
    for (const char* c = word; *c; ++c)
        if (CharToUpper(static_cast<uint8_t>(*c)) != static_cast<uint8_t>(*c)) return true;
    return false;
}

bool IsCapital(char c) {
    const auto b = static_cast<uint8_t>(c);
    return CharToLower(b) != b;
}

// A hexadecimal token must fill the whole word and start with 0. A decimal one may be followed by
// a single x, as in "10x".
bool IsNumberWord(const char* word) {
    const char* end = ScanHexNumberToken(word);
    if (end != word && *end == 0 && word[0] == '0') return true;
    end = ScanDecimalNumberToken(word);
    if (end == word) return false;
    return *end == 0 || ((end[0] == 'x' || end[0] == 'X') && end[1] == 0);
}

// Tries the word as written, then the case changes a sentence start or capitals would explain:
// "House" also passes as "house", "PARIS" as "paris" or "Paris". A word with small letters that
// starts with one gets no second try. The word must fit kMaxWordLength, as the callers' copies do.
int AcceptWordForm(SpellingDictionary* d, const char* word) {
    if (!word[0]) return 0;
    if (IsNumberWord(word)) return 1;
    if (LookupWord(d, word)) return 1;
    char form[kMaxWordLength + 1];
    StrCopy(form, word);
    if (HasLowerCase(word)) {
        if (!IsCapital(word[0])) return 0;
        form[0] = static_cast<char>(CharToLower(static_cast<uint8_t>(form[0])));
        return LookupWord(d, form);
    }
    StrToLower(form);
    if (LookupWord(d, form)) return 1;
    form[0] = static_cast<char>(CharToUpper(static_cast<uint8_t>(form[0])));
    return LookupWord(d, form);
}

int AcceptCompound(SpellingDictionary* d, const char* word) {
    const size_t n = std::strlen(word);
    if (n < 2) return 1;
    if (AcceptWordForm(d, word)) return 1;
    // A one-letter prefix: "l'abc" passes if "abc" does. For "a'" the rest is empty, which
    // AcceptWordForm refuses.
    if (word[1] == '\'' && AcceptWordForm(d, word + 2)) return 1;
    // A one-letter ending: in "dog's" (n = 5) the zero at index 3 leaves "dog".
    if (word[n - 2] == '\'') {
        char stem[kMaxWordLength + 1];
        StrCopy(stem, word);
        stem[n - 2] = 0;
        if (AcceptWordForm(d, stem)) return 1;
    }
    // Every part between separators must be a word of its own.
    bool separated = false;
    char part[kMaxWordLength + 1];
    size_t partLength = 0;
    // Runs up to i == n so that the end of the word closes the last part. "well-known" is tested
    // as "well" and "known"; empty parts, as between two hyphens, are passed over.
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && !IsSeparator(word[i])) {
            part[partLength++] = word[i];
            continue;
        }
        part[partLength] = 0;
        if (i < n) separated = true;
        if (partLength > 0 && !AcceptWordForm(d, part)) return 0;
        partLength = 0;
    }
    return separated ? 1 : 0;
}

// Takes off one apostrophe at each end before looking at the dot: "'etc.'" is tried as "etc."
// first, so that an abbreviation stored with its dot is found, then as "etc".
int AcceptWordWithPunctuation(SpellingDictionary* d, const char* word) {
    char copy[kMaxWordLength + 1];
    StrCopyN(copy, word[0] == '\'' ? word + 1 : word, kMaxWordLength);
    copy[kMaxWordLength] = 0;
    size_t n = std::strlen(copy);
    if (n > 0 && copy[n - 1] == '\'') copy[--n] = 0;
    if (n > 0 && copy[n - 1] == '.') {
        if (AcceptCompound(d, copy)) return 1;
        copy[--n] = 0;
    }
    return AcceptCompound(d, copy);
}

// path = folder + name; NULL when it does not fit or memory is refused.
char* JoinedPath(const char* folder, const char* name) {
    char path[kMaxPathLength + 1];
    if (!JoinFolderAndName(folder, path, name)) return nullptr;
    return StrDup(path);
}

void ShowLoadError(int language, int error) {
    int text = kTextDictionaryFailed;
    if (error == kDictionaryCannotOpen) text = kTextDictionaryCannotOpen;
    if (error == kDictionaryBadTokens || error == kDictionaryBadIndex || error == kDictionaryReadFailed)
        text = kTextDictionaryDamaged;
    if (error == kDictionaryNoMemory) text = kTextDictionaryNoMemory;
    if (text == kTextDictionaryFailed) {
        ShowErrorBox(GetActiveWindow(), kTextDictionaryFailed);
        return;
    }
    char name[41];
    LanguageField(LanguageByIndex(language), kLanguageDisplayName, name);
    ShowFormattedMessageBox(TheProgramFacts()->frameWindow, text, kTextGeneralErrorCaption, kMessageBoxStop, name);
}

}  // namespace

// The caller owns the result and releases it with CloseSpellChecker; it is not entered in checkers
// here.
SpellChecker* OpenLanguageDictionary(int language, int showMessages) {
    auto* checker = static_cast<SpellChecker*>(MemAlloc(sizeof(SpellChecker)));
    if (!checker) return nullptr;
    // The failure path hands a half-built checker to CloseSpellChecker, so parts not yet set must
    // be null.
    std::memset(checker, 0, sizeof *checker);
    const LanguageRecord* record = LanguageByIndex(language);
    char userFile[41];
    char mainFile[41];
    LanguageField(record, kLanguageUserFile, userFile);
    LanguageField(record, kLanguageSpellingFile, mainFile);
    // User dictionaries live beside the settings files.
    char settingsFolder[kMaxPathLength + 1];
    FolderOfPath(SettingsFileBase(2), settingsFolder);
    checker->userPath = JoinedPath(settingsFolder, userFile);
    checker->mainPath = JoinedPath(TheProgramFolders()->programFolder, mainFile);
    // Stands when a path could not be built and the load is never attempted.
    int error = kDictionaryNoMemory;
    if (checker->userPath && checker->mainPath) {
        SetAppCursor(kWaitCursor);
        checker->dictionary = LoadSpellingDictionary(checker->mainPath, checker->userPath, &error);
        SetAppCursor(kArrowCursor);
    }
    if (checker->dictionary) return checker;
    if (showMessages) ShowLoadError(language, error);
    CloseSpellChecker(checker);
    return nullptr;
}

SpellChecker* GetSpellChecker(int language) {
    if (language < 1 || language >= kLanguageSlots) return nullptr;
    // The kLoading state stops re-entry: a message box shown during a load dispatches messages,
    // and a nested call for the same language then gets NULL instead of starting a second load.
    if (!checkers[language] && loadStates[language] != kLoading) {
        const bool first = loadStates[language] == kNeverTried;
        loadStates[language] = kLoading;
        spellingBusy = true;
        checkers[language] = OpenLanguageDictionary(language, first);
        spellingBusy = false;
        loadStates[language] = checkers[language] ? kNeverTried : kLastLoadFailed;
    }
    return checkers[language];
}

int CloseSpellChecker(SpellChecker* checker) {
    if (!checker) return 1;
    FreeSpellingDictionary(checker->dictionary);
    MemFree(checker->mainPath);
    MemFree(checker->userPath);
    MemFree(checker);
    return 1;
}

// Pointers obtained earlier from GetSpellChecker are invalid afterwards. Resetting the states lets
// a failing load show its message again.
void CloseAllSpellCheckers() {
    for (int i = 0; i < kLanguageSlots; ++i) {
        CloseSpellChecker(checkers[i]);
        checkers[i] = nullptr;
        loadStates[i] = kNeverTried;
    }
}

int IsSpellingBusy() { return spellingBusy ? 1 : 0; }

void SetSpellingBusy(int busy) { spellingBusy = busy != 0; }

// Works on a copy cut to kMaxWordLength. Resetting the step makes NextSuggestion begin afresh with
// this word.
int CheckWord(SpellChecker* checker, const char* word) {
    if (!checker) return 0;
    StrCopyN(checker->word, word, kMaxWordLength);
    checker->word[kMaxWordLength] = 0;
    checker->suggestionStep = 0;
    return AcceptWordWithPunctuation(checker->dictionary, checker->word) ? 0 : 1;
}

// CheckWord both refuses known words and places the copy that is added, so a suggestion sequence
// in progress is lost.
int AddToUserDictionary(SpellChecker* checker, const char* word) {
    if (!checker || !CheckWord(checker, word)) return 0;
    AddUserWord(checker->dictionary, checker->word);
    return 1;
}

// What cannot be judged counts as acceptable. The ignore list is searched only for rejected words;
// with mark 0 the search does not write to it, which permits the const_cast.
int IsWordAcceptable(const char* word, const char* ignoreList, int language) {
    if (std::strlen(word) < 2 || language < 1 || language >= kLanguageSlots) return 1;
    SpellChecker* checker = GetSpellChecker(language);
    if (!checker || !CheckWord(checker, word)) return 1;
    return ignoreList && FindInWordList(word, const_cast<char*>(ignoreList), 0, 0) ? 1 : 0;
}

// In a plain list the result for the last entry points at the empty end text, so callers must test
// for NULL, not for an empty text.
char* FindInWordList(const char* word, char* list, int pairs, int mark) {
    if (!list) return nullptr;
    for (char* entry = list; *entry && *entry != 1;) {
        char* next = entry + std::strlen(entry) + 1;
        if (StrCmpLowerCase(entry, word) == 0) {
            if (mark) *entry = 1;
            return next;
        }
        entry = pairs ? next + std::strlen(next) + 1 : next;
    }
    const size_t n = std::strlen(word);
    // Each recursion drops one final dot, so "etc.." is sought as "etc." and then "etc".
    if (n > 1 && word[n - 1] == '.') {
        char bare[kMaxWordLength + 1];
        StrCopyN(bare, word, n - 1 < kMaxWordLength ? n - 1 : kMaxWordLength);
        bare[n - 1 < kMaxWordLength ? n - 1 : kMaxWordLength] = 0;
        return FindInWordList(bare, list, pairs, mark);
    }
    return nullptr;
}

// size counts the end mark. Adding "abc" to a new list gives 1 + 4 = 5 bytes; adding "de" then
// writes from index 4 and gives 8. On NULL the old list and size still hold, so the caller must
// not overwrite its pointer before testing the result.
char* AppendToWordList(const char* text, char* list, int* size) {
    const int used = list ? *size : 1;  // a new list holds its end mark
    const int n = static_cast<int>(std::strlen(text)) + 1;
    if (used + n > kMaxWordListSize) {
        ShowErrorBox(GetActiveWindow(), kTextWordListFull);
        return nullptr;
    }
    auto* grown = static_cast<char*>(MemRealloc(list, used + n));
    if (!grown) return nullptr;
    if (!list) grown[0] = 0;
    // The new text takes the end mark's place; a new end mark follows it.
    std::memcpy(grown + used - 1, text, n);
    grown[used - 1 + n] = 0;
    *size = used + n;
    return grown;
}

int SkipWordForSpelling(const char* word) {
    if (!word || !word[0]) return 1;
    const auto c = static_cast<uint8_t>(word[0]);
    if (IsWordCharacter(c)) return 0;
    return IsSeparator(static_cast<char>(c)) ? 0 : 1;
}
