// What the spelling pop-up menu offers, kept from the menu's building to the
// command the user chooses in it (and the reform choice dialog).
#pragma once
#include <cstdint>

#include "language/popupmenu/spelling_menu.h"
#include "wince/api/types.h"

constexpr int kPopupWordSize = 43;
constexpr int kAlternativeSize = 256;
// The kinds of an alternative: an ordinary suggestion, or the reform kinds
// (1 plain, 2 '=', 4 '('); 6 and 8 are asked for when the text must keep its
// case, and stored as 0 and 1.
enum AlternativeKind {
    kAlternativeSuggestion = 0,
    kAlternativePlain = 1,
    kAlternativeEquals = 2,
    kAlternativeBracket = 4
};
constexpr int kAlternativeKeepCase = 6;
constexpr int kAlternativeKeepCasePlain = 8;

struct SpellingMenuState {
    char word[kPopupWordSize];
    int language;
    uint8_t reformClass;  // 0: the word is no reform mark
    char alternatives[kSpellingMenuAlternatives][kAlternativeSize];
    uint8_t kinds[kSpellingMenuAlternatives];
    int count;
};

SpellingMenuState* TheSpellingMenu();
// Inserts the alternative at position (a separator first at position 0); 1,
// or 0 when it repeats an earlier one.
int AddMenuAlternative(HMENU menu, const char* text, int position, int kind, int note);
// 1 when a chosen alternative takes the case of the word it replaces.
int AlternativeMatchesCase(int slot);
int InsertMenuItemByNumber(HMENU menu, int position, UINT flags, UINT_PTR id, int text);
// Background spelling reads the document again with the word now accepted.
void RecheckSpelling(DocumentView* view);
