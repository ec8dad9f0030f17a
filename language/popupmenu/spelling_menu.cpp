/*
 * Fills the pop-up menu of a marked word and carries out its entries. BuildSpellingMenu comes
 * first: it stores the selected word, its language and the alternatives in the static menuState,
 * and the commands for replacing, ignoring and adding work from that. Reform marks go to
 * BuildReformMenu and the others to AddSuggestions; both add entries with AddMenuAlternative,
 * which ties slot i to command kMenuFirstAlternative + i.
 */
#include "language/popupmenu/spelling_menu.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_records.h"
#include "language/background_spelling.h"
#include "language/char_language.h"
#include "language/misspelling_search.h"
#include "language/popupmenu/reform_alternatives.h"
#include "language/popupmenu/spelling_menu_state.h"
#include "language/reform_classification.h"
#include "language/spell_checker.h"
#include "language/spelling_check.h"
#include "language/spelling_requests.h"
#include "platform/windows/menu_layer.h"
#include "resources/resource_ids.h"
#include "views/commands/menu_state.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/selection.h"
#include "views/window/view_text.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

constexpr int kSelectedTextSize = 256;
// A slow suggestion search gives way to "more suggestions" after this long.
constexpr uint32_t kSuggestionTimeLimit = 2000;  // ms
constexpr int kShortestSuggestion = 2;
constexpr int kShownTextMax = 128;

SpellingMenuState menuState;

// The language of the selected word's first character.
int SelectionLanguage(DocumentView* view) {
    // Within one paragraph this is the lower end whichever way the selection was made: anchor 4
    // and cursor 9 give 4, and so do anchor 9 and cursor 4. Across paragraphs the cursor is taken.
    const TextPosition& at = view->anchor.position.paragraph == view->cursor.position.paragraph &&
                                     view->anchor.position.offset < view->cursor.position.offset
                                 ? view->anchor.position
                                 : view->cursor.position;
    if (!at.paragraph) return 0;
    return GetCharFormatLanguage(view->document, CharFormatAtOffset(view->document, at.paragraph, at.offset));
}

void AfterWordAccepted(DocumentView* view) {
    CollapseSelection(view, 1, 1);
    RecheckSpelling(view);
}

void AddSuggestions(SpellChecker* checker, HMENU menu, const char* text) {
    // NextSuggestion is given no word of its own; this check hands the checker the word first.
    CheckWord(checker, text);
    char suggestion[kMaxWordLength + 1];
    const uint32_t start = GetTickCount();
    int goesOn = 1;
    // The time is tested between searches, so a single long one can overrun it. The unsigned
    // difference survives a wrap of the tick count: from 0xFFFFFF00 to 0x100 is 512 ms.
    while (menuState.count < kSpellingMenuAlternatives && GetTickCount() - start <= kSuggestionTimeLimit) {
        // Emptied so that a call which writes nothing is passed over as too short.
        suggestion[0] = 0;
        goesOn = NextSuggestion(checker, suggestion);
        if (static_cast<int>(std::strlen(suggestion)) >= kShortestSuggestion &&
            AddMenuAlternative(menu, suggestion, menuState.count, kAlternativeSuggestion, 0))
            menuState.count++;
        // Tested after adding, since the last suggestion can arrive together with the end.
        if (!goesOn) break;
    }
    // Still set when the list filled up or the time ran out. With three suggestions at 0 to 2 the
    // entry goes to 3, above the separator that the first suggestion brought; without suggestions
    // the separator is added here.
    if (goesOn) {
        InsertMenuItemByNumber(menu, menuState.count, 0, kCommandMoreSuggestions, kTextMoreSuggestions);
        if (menuState.count == 0) InsertMenuItemText(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    } else if (menuState.count == 0) {
        InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertMenuItemByNumber(menu, 0, MF_GRAYED, kCommandNoSuggestions, kTextNoSuggestions);
    }
}

}  // namespace

SpellingMenuState* TheSpellingMenu() { return &menuState; }

int AddMenuAlternative(HMENU menu, const char* text, int position, int kind, int note) {
    const bool keepCase = kind == kAlternativeKeepCase || kind == kAlternativeKeepCasePlain;
    for (int i = 0; i < position; i++) {
        const char* earlier = menuState.alternatives[i];
        // Spellings that differ only in case count as duplicates unless the kind keeps case: after
        // "abc", "Abc" is refused as a plain alternative but taken as a case-keeping one.
        if ((keepCase ? StrCmp(earlier, text) : StrCmpNoCase(earlier, text)) == 0) return 0;
    }
    // The first alternative brings the separator and then goes above it.
    if (position == 0) InsertMenuItemText(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    char* slot = menuState.alternatives[position];
    StrCopyN(slot, text, kAlternativeSize - 1);
    slot[kAlternativeSize - 1] = 0;
    // The case-keeping kinds matter only for the duplicate test and are stored as their ordinary
    // counterparts.
    if (kind == kAlternativeKeepCase) kind = kAlternativeSuggestion;
    if (kind == kAlternativeKeepCasePlain) kind = kAlternativePlain;
    menuState.kinds[position] = static_cast<uint8_t>(kind);
    // The note goes into this copy alone; the slot keeps the bare spelling that will replace the
    // word.
    char shown[kShownTextMax];
    StrCopyN(shown, slot, sizeof shown - 1);
    shown[sizeof shown - 1] = 0;
    char noteText[kShownTextMax];
    if (note && kind == kAlternativePlain &&
        LoadResString(nullptr, kTextReformRecommended, noteText, sizeof noteText) > 0 &&
        StrLen(shown) + StrLen(noteText) < kShownTextMax)
        StrCat(shown, noteText);
    InsertMenuItemText(menu, position, MF_BYPOSITION | MF_STRING, kMenuFirstAlternative + position, shown);
    return 1;
}

int AlternativeMatchesCase(int slot) {
    const uint8_t reformClass = menuState.reformClass;
    // No class means ordinary suggestions, which take over the capitals of the word.
    if (!reformClass) return 1;
    if (IsAloneReformClass(reformClass) || reformClass == kReformPhraseClass) return 0;
    const auto first = static_cast<uint8_t>(menuState.alternatives[slot][0]);
    // In the case class an alternative that starts with a small letter is fitted to the word, any
    // other goes in as stored.
    return reformClass != kReformCaseClass || CharToUpper(first) != first;
}

int InsertMenuItemByNumber(HMENU menu, int position, UINT flags, UINT_PTR id, int text) {
    char label[128];
    if (LoadResString(nullptr, static_cast<uint32_t>(text), label, sizeof label) <= 0) return 0;
    return InsertMenuItemText(menu, position, MF_BYPOSITION | MF_STRING | flags, id, label) != 0;
}

void RecheckSpelling(DocumentView* view) {
    // The document is marked even while background spelling is off; only the immediate recheck
    // depends on it.
    MarkDocumentForSpelling(view->document);
    if (BackgroundSpellingOn()) RecheckDocumentSpelling(view->document, view);
}

int BuildSpellingMenu(DocumentView* view, HMENU menu, int mark) {
    char text[kSelectedTextSize];
    GetSelectedText(view, text, sizeof text);
    menuState.language = SelectionLanguage(view);
    SpellChecker* checker = GetSpellChecker(menuState.language);
    if (!checker || !text[0]) return 0;
    // The stored word may be cut to its buffer, while suggestions are sought for the text as
    // selected.
    StrCopyN(menuState.word, text, kPopupWordSize - 1);
    menuState.word[kPopupWordSize - 1] = 0;
    // Both are reset before any entry is added: the count gives the next free slot, and a class
    // left from an earlier menu would change how capitals are treated.
    menuState.count = 0;
    menuState.reformClass = 0;
    if (mark == kMarkReformChanged) return BuildReformMenu(checker, menu);
    AddSuggestions(checker, menu, text);
    return 1;
}

int ApplyMenuChoice(DocumentView* view, int command) {
    const int slot = command - kMenuFirstAlternative;
    // A command outside the filled slots changes nothing but still counts as handled.
    if (slot < 0 || slot >= menuState.count || !menuState.alternatives[slot][0]) return 1;
    // Closes the open undo record before the replacement makes its own step.
    CloseUndoRecord(view->document);
    ReplaceSelectedWord(view, menuState.word, menuState.alternatives[slot], AlternativeMatchesCase(slot));
    return 1;
}

int IgnoreEverywhereCommand(DocumentView* view) {
    // A full list has told the user so.
    if (!AddToSpellCheckIgnoreList(menuState.word)) return 0;
    AfterWordAccepted(view);
    return 1;
}

int AddWordCommand(DocumentView* view) {
    AddToUserDictionary(GetSpellChecker(menuState.language), menuState.word);
    AfterWordAccepted(view);
    return 1;
}

int MoreSuggestionsCommand(DocumentView* view) {
    // The check of the word starts from the cursor, so that is moved to the word's start first.
    MoveCursorToWordStart(view, 0);
    if (RunSpellCheckOnWord(view)) RecheckSpelling(view);
    return 1;
}
