#include "language/popupmenu/spelling_menu.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/menu_layer.h"
#include "document/model/document.h"
#include "editing/text_positions.h"
#include "editing/undo_records.h"
#include "language/background_spelling.h"
#include "language/char_language.h"
#include "language/misspelling_search.h"
#include "language/reform_classification.h"
#include "language/spell_checker.h"
#include "language/spelling_check.h"
#include "language/spelling_requests.h"
#include "resources/resource_ids.h"
#include "views/cursor_movement.h"
#include "views/document_view.h"
#include "views/menu_state.h"
#include "views/selection.h"
#include "views/view_text.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

constexpr int kSelectedTextSize = 256;
constexpr int kPopupWordSize = 43;
constexpr int kAlternativeSize = 256;
// A slow suggestion search gives way to "more suggestions" after this long.
constexpr uint32_t kSuggestionTimeLimit = 2000;  // ms
constexpr int kShortestSuggestion = 2;

char popupWord[kPopupWordSize];
int popupLanguage = 0;
char alternatives[kSpellingMenuAlternatives][kAlternativeSize];
int alternativeCount = 0;

// The alternative at position, unless it repeats an earlier one in any case.
bool AddMenuAlternative(HMENU menu, const char* text, int position) {
    for (int i = 0; i < position; i++)
        if (StrCmpNoCase(alternatives[i], text) == 0) return false;
    if (position == 0) InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    StrCopyN(alternatives[position], text, kAlternativeSize - 1);
    alternatives[position][kAlternativeSize - 1] = 0;
    InsertMenuItemText(menu, position, MF_BYPOSITION | MF_STRING, kMenuFirstAlternative + position,
                       alternatives[position]);
    return true;
}

bool InsertItemByNumber(HMENU menu, int position, UINT flags, UINT_PTR id, int text) {
    char label[128];
    if (LoadResString(nullptr, static_cast<uint32_t>(text), label, sizeof label) <= 0) return false;
    return InsertMenuItemText(menu, position, MF_BYPOSITION | MF_STRING | flags, id, label) != 0;
}

// The language of the selected word's first character.
int SelectionLanguage(DocumentView* view) {
    const TextPosition& at = view->anchor.position.paragraph == view->cursor.position.paragraph &&
                                     view->anchor.position.offset < view->cursor.position.offset
                                 ? view->anchor.position
                                 : view->cursor.position;
    if (!at.paragraph) return 0;
    return GetCharFormatLanguage(view->document, CharFormatAtOffset(view->document, at.paragraph, at.offset));
}

// Background spelling reads the document again with the word now accepted.
void RecheckSpelling(DocumentView* view) {
    MarkDocumentForSpelling(view->document);
    if (BackgroundSpellingOn()) RecheckDocumentSpelling(view->document, view);
}

void AfterWordAccepted(DocumentView* view) {
    CollapseSelection(view, 1, 1);
    RecheckSpelling(view);
}

}  // namespace

int BuildSpellingMenu(DocumentView* view, HMENU menu, int mark) {
    if (mark == kMarkReformChanged) return 0;
    char text[kSelectedTextSize];
    GetSelectedText(view, text, sizeof text);
    popupLanguage = SelectionLanguage(view);
    SpellChecker* checker = GetSpellChecker(popupLanguage);
    if (!checker || !text[0]) return 0;
    StrCopyN(popupWord, text, kPopupWordSize - 1);
    popupWord[kPopupWordSize - 1] = 0;
    alternativeCount = 0;
    CheckWord(checker, text);
    char suggestion[kMaxWordLength + 1];
    const uint32_t start = GetTickCount();
    int goesOn = 1;
    while (alternativeCount < kSpellingMenuAlternatives && GetTickCount() - start <= kSuggestionTimeLimit) {
        suggestion[0] = 0;
        goesOn = NextSuggestion(checker, suggestion);
        if (static_cast<int>(std::strlen(suggestion)) >= kShortestSuggestion &&
            AddMenuAlternative(menu, suggestion, alternativeCount))
            alternativeCount++;
        if (!goesOn) break;
    }
    if (goesOn) {
        InsertItemByNumber(menu, alternativeCount, 0, kMenuMoreSuggestions, kTextMoreSuggestions);
        if (alternativeCount == 0) InsertMenuItemText(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    } else if (alternativeCount == 0) {
        InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertItemByNumber(menu, 0, MF_GRAYED, kMenuNoSuggestions, kTextNoSuggestions);
    }
    return 1;
}

int ApplyMenuChoice(DocumentView* view, int command) {
    const int slot = command - kMenuFirstAlternative;
    if (slot < 0 || slot >= alternativeCount || !alternatives[slot][0]) return 1;
    CloseUndoRecord(view->document);
    ReplaceSelectedWord(view, popupWord, alternatives[slot]);
    return 1;
}

int IgnoreEverywhereCommand(DocumentView* view) {
    // A full list has told the user so.
    if (!AddToSpellCheckIgnoreList(popupWord)) return 0;
    AfterWordAccepted(view);
    return 1;
}

int AddWordCommand(DocumentView* view) {
    AddToUserDictionary(GetSpellChecker(popupLanguage), popupWord);
    AfterWordAccepted(view);
    return 1;
}

int MoreSuggestionsCommand(DocumentView* view) {
    MoveCursorToWordStart(view, 0);
    if (RunSpellCheckOnWord(view)) RecheckSpelling(view);
    return 1;
}
