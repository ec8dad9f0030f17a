/*
 * Weighs the spelling dictionary's verdict on a word against its entry in a reform conversion
 * table and turns both into a mark value. CheckWordForMarks trims and lowers the word and finds
 * the entry, ClassifyReformEntry judges the entry's class and items, and ReformMarkValue decides
 * by the mode. Mode and strict flag are shared by both tables and read from the profile when a
 * table is first asked for, so GetConversionTable has to run before they are used.
 */
#include "language/reform_classification.h"

#include <cstring>
#include <initializer_list>

#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "editing/text/text_positions.h"
#include "language/background_spelling.h"
#include "language/spell_checker.h"
#include "language/spelling_check.h"
#include "language/thesaurus_file.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kLanguageNewGerman = 2;
constexpr int kLanguageNewSwissGerman = 4;
const char* const kTableNames[] = {"gerconv.thn", "chconv.thn"};
constexpr int kDefaultReformMode = 2;
constexpr int kItemSize = 256;

// What an entry says of a word: not marked, always marked, or the kind of
// the alternative the word is (1 plain, 2 '=', 4 '(').
enum EntryResult { kKindPlain = 1, kKindEquals = 2, kKindBracket = 4, kAlwaysMarked = 6, kNotMarked = 7 };

struct ConversionTable {
    ThesaurusFile* file;
    bool tried;
};
ConversionTable tables[2] = {};
int reformMode = kDefaultReformMode;
int strict = 0;

bool IsAloneClass(uint8_t c) { return IsAloneReformClass(c) != 0; }

}  // namespace

int IsAloneReformClass(uint8_t c) { return c == '_' || c == '`' || c == 'a' || c == 'b' || c == 'G' || c == 'd'; }

int ReformMode() { return reformMode; }

ThesaurusFile* GetConversionTable(int language) {
    if (language != kLanguageNewGerman && language != kLanguageNewSwissGerman) return nullptr;
    ConversionTable& table = tables[language == kLanguageNewGerman ? 0 : 1];
    // Set before the open, so a table that fails to open is not sought again for each word;
    // CloseConversionTables clears it.
    if (!table.tried) {
        table.tried = true;
        table.file = OpenThesaurusFile(kTableNames[language == kLanguageNewGerman ? 0 : 1]);
        const char* section = ProfileTextNumber(kTextSectionGeneral);
        reformMode = ProfileGetInt(section, ProfileTextNumber(kTextKeyReformValue), kDefaultReformMode);
        strict = ProfileGetInt(section, ProfileTextNumber(kTextKeyReformFlag), 0);
    }
    return table.file;
}

namespace {

// The phrase items of the table give the word after the previous one.
int CheckPhrase(ThesaurusFile* table, const char* word, const char* previous) {
    char item[kItemSize];
    const size_t n = std::strlen(previous);
    for (char* it = FirstThesaurusItem(table, item, nullptr, nullptr, nullptr, 1); it;
         it = NextThesaurusItem(table, item, nullptr, nullptr, nullptr)) {
        // With previous "ab" (n = 2) the item "ab cd" qualifies: index 2 holds the blank, and the
        // text from index 3 is compared with the word. The first item that qualifies decides.
        if (std::strlen(item) <= n || item[n] != ' ' || StrCmpNoCaseN(item, previous, n) != 0) continue;
        return std::strncmp(item + n + 1, word, std::strlen(word)) != 0 ? kAlwaysMarked : kNotMarked;
    }
    return kNotMarked;
}

int ClassifyReformEntry(ThesaurusFile* table, const char* form, const char* written, const char* previous) {
    if (!ThesaurusLookup(table, form)) return kNotMarked;
    char item[kItemSize];
    uint8_t entryClass = 0;
    if (!FirstThesaurusItem(table, item, nullptr, &entryClass, nullptr, 1)) return kNotMarked;
    // This test and the next must come before the comparison with 'H': 'c' and the alone classes
    // other than 'G' lie above it and would be marked at once.
    if (IsAloneClass(entryClass)) return strict && std::strcmp(written, item) == 0 ? kAlwaysMarked : kNotMarked;
    if (entryClass == kReformPhraseClass)
        return strict && previous ? CheckPhrase(table, written, previous) : kNotMarked;
    if (entryClass > kReformCaseClass) return kAlwaysMarked;
    int count = 0;
    // Looks for the item that repeats the word itself: for "abc" the item "=abc" gives kind 2.
    // When it is the entry's only item and strict is off, the word stays unmarked.
    for (char* it = item; it; it = NextThesaurusItem(table, item, nullptr, nullptr, nullptr), ++count) {
        const char* text = item;
        int kind = kKindPlain;
        if (*text == '(' || *text == '=') kind = *text++ == '(' ? kKindBracket : kKindEquals;
        if (StrCmpNoCase(text, form) != 0) continue;
        const bool only = !NextThesaurusItem(table, item, nullptr, nullptr, nullptr);
        return count == 0 && !strict && only ? kNotMarked : kind;
    }
    // No item repeats the word, so it counts as plain, which mode 2 leaves unmarked if the
    // dictionary accepts it.
    return kKindPlain;
}

// An accepted word in the table with kind 2 gets 0 in mode 1 and 18 in modes 2 and 3; with kind 1
// only mode 3 marks it.
int ReformMarkValue(bool correct, bool inTable, int kind) {
    switch (reformMode) {
        case 1:
            return correct ? 0 : (inTable ? kMarkReformChanged : kMarkNotAcceptable);
        case 2:
            if (inTable) return correct && kind == kKindPlain ? 0 : kMarkReformChanged;
            return correct ? 0 : kMarkNotAcceptable;
        case 3:
            return inTable ? kMarkReformChanged : (correct ? 0 : kMarkNotAcceptable);
        default:
            return 0;
    }
}

}  // namespace

int CheckWordForMarks(const char* word, const char* previous, int language) {
    if (std::strlen(word) <= 1 || language == 0) return 0;
    // Also true when the language has no checker or the word is on the ignore list.
    const bool correct = IsWordAcceptable(word, SpellCheckIgnoreList(), language) != 0;
    ThesaurusFile* table =
        (TheDisplayOptions()->editOptions & kEditShowSpellClass2) ? GetConversionTable(language) : nullptr;
    if (!table) return correct ? 0 : kMarkNotAcceptable;
    // Trailing signs are no part of the spelling looked up.
    char written[kMaxWordLength + 1];
    StrCopyN(written, word, kMaxWordLength);
    written[kMaxWordLength] = 0;
    size_t length = std::strlen(written);
    while (length > 0 && !IsWordCharacter(static_cast<uint8_t>(written[length - 1]))) written[--length] = 0;
    if (length == 0) return 0;
    char form[kMaxWordLength + 1];
    std::strcpy(form, written);
    form[0] = static_cast<char>(CharToLower(static_cast<uint8_t>(form[0])));
    const bool capital = form[0] != written[0];
    bool inTable = false;
    int kind = kKindPlain;
    // "Abc" is looked up as "abc" and, if that is not found, as "Abc"; "abc" is looked up once.
    const char* const lookups[] = {form, capital ? written : nullptr};
    for (const char* lookedUp : lookups) {
        if (!lookedUp || inTable || ThesaurusFindWord(table, lookedUp, nullptr, nullptr, nullptr) != kThesaurusFound)
            continue;
        const int result = ClassifyReformEntry(table, lookedUp, written, previous);
        // An entry that says "not marked" overrides the dictionary, even for a word it rejects.
        if (result == kNotMarked) return 0;
        if (result == kAlwaysMarked) return kMarkReformChanged;
        inTable = true;
        kind = result;
    }
    return ReformMarkValue(correct, inTable, kind);
}

// Dropping the tried flag as well makes the next GetConversionTable read the mode and the strict
// flag from the profile again.
int CloseConversionTables(int value) {
    for (ConversionTable& table : tables) {
        if (table.file) {
            CloseThesaurusFile(table.file);
            value = 0;
        }
        table = ConversionTable{};
    }
    return value;
}
