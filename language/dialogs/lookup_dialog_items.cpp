/*
 * Sends messages to the lists and combo boxes of a dialog and prepares words for a look-up.
 * GetEntryText and PutInHistory go through SendToItem, while WordCaseForms asks the thesaurus file
 * and TrimBlanks works on the text alone. No state is kept between calls.
 */
#include "language/dialogs/lookup_dialog_items.h"

#include <cstring>

#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "language/thesaurus_file.h"
#include "wince/api/user.h"

namespace {

constexpr int kWordSize = 80;

}  // namespace

LRESULT SendToItem(HWND dialog, int id, UINT message, WPARAM wParam, const void* lParam) {
    return SendItemMessage(dialog, id, message, wParam, reinterpret_cast<LPARAM>(lParam));
}

void GetEntryText(HWND dialog, int id, UINT message, int index, char* text, int size) {
    text[0] = 0;
    ListTextBuffer request = {text, static_cast<uint32_t>(size)};
    SendToItem(dialog, id, message, static_cast<WPARAM>(index), &request);
}

void PutInHistory(HWND dialog, int wordBox, const char* word) {
    const auto at = SendToItem(dialog, wordBox, CBM_FINDEXACT, static_cast<WPARAM>(-1), word);
    char there[kWordSize];
    if (at >= 0) GetEntryText(dialog, wordBox, CBM_GETITEMTEXT, static_cast<int>(at), there, sizeof there);
    // The search result alone does not settle the spelling, so the found text is compared byte by
    // byte: "House" in the history does not keep "house" from being inserted.
    if (at < 0 || std::strcmp(there, word) != 0) SendToItem(dialog, wordBox, CBM_INSERTITEM, 0, word);
    SendToItem(dialog, wordBox, WM_SETTEXT, 0, word);
}

void WordCaseForms(ThesaurusFile* file, const char* word, char (*forms)[kWordSize], bool* present) {
    for (int i = 0; i < 2; i++) {
        StrCopyN(forms[i], word, kWordSize - 1);
        forms[i][kWordSize - 1] = 0;
        // Taken as unsigned, so that a character above 127 does not reach the case functions as a
        // negative number.
        const auto first = static_cast<uint8_t>(forms[i][0]);
        forms[i][0] = static_cast<char>(i == 0 ? CharToLower(first) : CharToUpper(first));
        present[i] = ThesaurusFindWord(file, forms[i], nullptr, nullptr, nullptr) == kThesaurusFound;
    }
}

void TrimBlanks(char* word) {
    char* start = word;
    while (*start == ' ') start++;
    // The ranges overlap, hence memmove; the extra byte carries the terminator along.
    std::memmove(word, start, std::strlen(start) + 1);
    for (size_t n = std::strlen(word); n > 0 && word[n - 1] == ' '; n--) word[n - 1] = 0;
}
