/*
 * Puts the spellings of a conversion table at the top of the pop-up menu. BuildReformMenu looks
 * the word up as written if it is capitalised, then with a small first letter; for each form
 * ReadItems splits the entry into texts and kinds, and AddReformAlternatives orders them by kind
 * and reform mode. The results go through AddMenuAlternative into the shared menu state, whose
 * count after the first form is where the second one continues.
 */
#include "language/popupmenu/reform_alternatives.h"

#include <cstring>
#include <initializer_list>

#include "base/text/strings.h"
#include "language/popupmenu/spelling_menu_state.h"
#include "language/reform_classification.h"
#include "language/spell_checker.h"
#include "language/thesaurus_file.h"
#include "platform/windows/menu_layer.h"
#include "resources/resource_ids.h"
#include "views/commands/menu_state.h"
#include "wince/api/user.h"

namespace {

constexpr int kMaxItems = 10;
constexpr int kItemSize = 128;
constexpr int kThesaurusItemSize = 256;

// Entry i of text and of kind belong together for i below count; the other two counts decide about
// the "recommended" note.
struct ReformItems {
    char text[kMaxItems][kItemSize];
    int kind[kMaxItems];
    int count;
    int equalsCount;
    int laterPlainCount;  // kind-1 items after the first
};

void SetFirstLetter(char* text, bool capital) {
    const auto first = static_cast<uint8_t>(text[0]);
    text[0] = static_cast<char>(capital ? CharToUpper(first) : CharToLower(first));
}

// The items of the form's entry with their kinds, the prefix taken off.
bool ReadItems(ThesaurusFile* table, const char* form, ReformItems* items, uint8_t* reformClass) {
    *items = ReformItems{};
    if (!ThesaurusLookup(table, form)) return false;
    char item[kThesaurusItemSize];
    uint8_t itemClass = 0;
    for (char* it = FirstThesaurusItem(table, item, nullptr, &itemClass, nullptr, 1); it && items->count < kMaxItems;
         it = NextThesaurusItem(table, item, nullptr, nullptr, nullptr)) {
        // The class is taken from the first item and holds for the whole entry.
        if (items->count == 0) *reformClass = itemClass;
        const char* text = item;
        int kind = kAlternativePlain;
        // The prefix is read and passed in one step: "=abc" becomes the text "abc" of the equals
        // kind.
        if (*text == '(' || *text == '=') kind = *text++ == '(' ? kAlternativeBracket : kAlternativeEquals;
        StrCopyN(items->text[items->count], text, kItemSize - 1);
        items->text[items->count][kItemSize - 1] = 0;
        items->kind[items->count] = kind;
        if (kind == kAlternativeEquals) items->equalsCount++;
        if (kind == kAlternativePlain && items->count > 0) items->laterPlainCount++;
        items->count++;
    }
    return items->count > 0;
}

// The alternatives of one form from position on; the number added.
int AddReformAlternatives(SpellChecker* checker, ThesaurusFile* table, HMENU menu, const char* form, int position,
                          bool capitalised) {
    SpellingMenuState* state = TheSpellingMenu();
    ReformItems items;
    uint8_t reformClass = 0;
    if (!ReadItems(table, form, &items, &reformClass)) return 0;
    state->reformClass = reformClass;
    int added = 0;
    auto add = [&](const char* text, int kind, int note) {
        // A refused duplicate does not raise the number, so the positions stay without gaps.
        if (position + added < kSpellingMenuAlternatives &&
            AddMenuAlternative(menu, text, position + added, kind, note))
            added++;
    };
    // For a phrase the form itself is offered, not the items of its entry.
    if (reformClass == kReformPhraseClass) {
        char own[kItemSize];
        StrCopyN(own, form, kItemSize - 1);
        own[kItemSize - 1] = 0;
        SetFirstLetter(own, capitalised);
        add(own, kAlternativeKeepCase, 0);
        return added;
    }
    const bool alone = IsAloneReformClass(reformClass) != 0;
    // In the other classes the items keep the capitals of the table.
    if (!alone && reformClass != kReformCaseClass)
        for (int i = 0; i < items.count; i++) SetFirstLetter(items.text[i], capitalised);
    const int laterPlain = items.laterPlainCount ? items.laterPlainCount : 1;
    // The note needs a single main spelling with something beside it: one plain and one bracketed
    // item give 1 + 0, so it is set.
    int note = items.count >= 2 && laterPlain + items.equalsCount <= 1;
    const char* preferred = nullptr;
    const bool firstAcceptable = CheckWord(checker, items.text[0]) == 0;
    if (items.laterPlainCount > 0) {
        // There is no break, so the last item that differs from the first in more than case is
        // preferred.
        if (firstAcceptable)
            for (int i = 1; i < items.count; i++)
                if (StrCmpNoCase(items.text[i], items.text[0]) != 0) preferred = items.text[i];
        // The first item no longer counts as a choice here, so three items are needed: first, one
        // plain and one bracketed get the note, first and one plain do not.
        note = items.count >= 3 && laterPlain + items.equalsCount <= 1;
        // This kind is not in the loop below, which therefore passes over the first item.
        items.kind[0] = kAlternativeSuggestion;
    }
    const int forced = alone ? kAlternativeKeepCasePlain : 0;
    auto kindOf = [&](int i) { return forced ? forced : items.kind[i]; };
    const int mode = ReformMode();
    const int from = mode == 3 ? 1 : 0;
    // The loop below meets this item again, but AddMenuAlternative refuses it as a duplicate.
    if (mode == 1 && preferred) add(preferred, forced ? forced : kAlternativePlain, note);
    for (int kind : {kAlternativePlain, kAlternativeEquals, kAlternativeBracket})
        for (int i = from; i < items.count; i++)
            if (items.kind[i] == kind) add(items.text[i], kindOf(i), note);
    // Mode 3 puts the first item last, and only if the checker accepts it.
    if (mode == 3 && firstAcceptable) add(items.text[0], kindOf(0), note);
    return added;
}

}  // namespace

int BuildReformMenu(SpellChecker* checker, HMENU menu) {
    SpellingMenuState* state = TheSpellingMenu();
    ThesaurusFile* table = GetConversionTable(state->language);
    if (!table) return 0;
    // Everything is inserted at position 0, so the menu grows from the bottom up: separator,
    // header, then the alternatives above them.
    InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuItemByNumber(menu, 0, 0, kCommandReformChoice, kTextReformChoice);
    char form[kPopupWordSize];
    StrCopy(form, state->word);
    const auto first = static_cast<uint8_t>(form[0]);
    // Both tests are needed: a digit equals its own upper form but is no capital.
    const bool capitalised = CharToUpper(first) == first && CharToLower(first) != first;
    if (capitalised) state->count = AddReformAlternatives(checker, table, menu, form, 0, true);
    SetFirstLetter(form, false);
    state->count += AddReformAlternatives(checker, table, menu, form, state->count, capitalised);
    // A word the dictionary already accepts need not be added.
    if (CheckWord(checker, state->word) == 0) EnableMenuCommand(menu, kCommandAddWord, 0);
    return 1;
}
