/*
 * Fills the suggestion controls of a dialog by one step per call. A call with newWord resets the
 * controls and the proposed flag and checks the word before the first suggestion is fetched; later
 * calls only fetch and add. The flag is shared by the whole process, so the steps for two words
 * must not be mixed.
 */
#include "language/suggestion_list.h"

#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "language/spell_checker.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Whether the proposal has been given for the word being filled in.
bool proposed = false;

LRESULT SendText(HWND dialog, int id, UINT message, const char* text) {
    return SendItemMessage(dialog, id, message, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

int FillSuggestionList(SpellChecker* checker, HWND dialog, const char* word, int newWord) {
    if (newWord) {
        SendText(dialog, kSuggestionWord, WM_SETTEXT, word);
        SendText(dialog, kSuggestionCombo, WM_SETTEXT, word);
        SendItemMessage(dialog, kSuggestionCombo, CBM_RESET, 0, 0);
        SetItemResString(dialog, kSuggestionStatus, kTextSuggestionsComing);
        proposed = false;
        CheckWord(checker, word);
    }
    char suggestion[kMaxWordLength + 1] = {};
    if (!NextSuggestion(checker, suggestion)) {
        SetItemResString(dialog, kSuggestionStatus, kTextNoMoreSuggestions);
        return 0;
    }
    // NextSuggestion can succeed and leave the buffer empty: nothing is added, but the caller is
    // to go on.
    if (!suggestion[0]) return 1;
    // A suggestion already listed is dropped without ending the search.
    if (SendItemMessage(dialog, kSuggestionCombo, CBM_FINDEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(suggestion)) >= 0)
        return 1;
    if (!proposed) {
        SendText(dialog, kSuggestionCombo, WM_SETTEXT, suggestion);
        proposed = true;
    }
    SendText(dialog, kSuggestionCombo, CBM_ADDITEM, suggestion);
    return 1;
}
