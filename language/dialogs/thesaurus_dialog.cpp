#include "language/dialogs/thesaurus_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "editing/text_positions.h"
#include "editing/undo_records.h"
#include "language/char_language.h"
#include "language/language_table.h"
#include "language/misspelling_search.h"
#include "language/thesaurus_file.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/busy_state.h"
#include "views/document_view.h"
#include "views/selection.h"
#include "views/view_text.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlWord = 10,
    kControlSynonyms = 11,
    kControlMeanings = 12,
    kControlReplace = 13,
    kControlLookUp = 14,
};
enum LookUpSource { kFromSynonym = 0, kFromWordBox = 1 };
constexpr int kNotifyPressed = 2;
constexpr int kWordSize = 80;
constexpr int kItemSize = 256;

struct ThesaurusDialogState {
    DocumentView* view;
    ThesaurusFile* file;
    int source;
    char word[kWordSize];
};
ThesaurusDialogState dialogState;

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam, const void* lParam) {
    return SendItemMessage(dialog, id, message, wParam, reinterpret_cast<LPARAM>(lParam));
}

void ItemText(HWND dialog, int id, UINT message, int index, char* text, int size) {
    text[0] = 0;
    ListTextBuffer request = {text, static_cast<uint32_t>(size)};
    Send(dialog, id, message, static_cast<WPARAM>(index), &request);
}

// The language at the selection's start, from the format of its display line.
int LanguageAtSelection(DocumentView* view) {
    TextPosition at = view->cursor.position;
    if (view->selectionKind == kSelectionText && view->anchor.position.paragraph &&
        ComparePositions(&view->anchor.position, &at) < 0)
        at = view->anchor.position;
    if (!at.paragraph) return 0;
    return GetCharFormatLanguage(view->document, CharFormatAtOffset(view->document, at.paragraph, at.offset));
}

void Trim(char* word) {
    char* start = word;
    while (*start == ' ') start++;
    std::memmove(word, start, std::strlen(start) + 1);
    for (size_t n = std::strlen(word); n > 0 && word[n - 1] == ' '; n--) word[n - 1] = 0;
}

bool InList(HWND dialog, int id, const char* text) {
    return Send(dialog, id, LBM_FINDEXACT, static_cast<WPARAM>(-1), text) >= 0;
}

void AddMeaning(HWND dialog, const char* item, uint8_t wordClass, char** classNames, int32_t classCount) {
    char shown[kItemSize + 64];
    StrCopyN(shown, item, kItemSize - 1);
    shown[kItemSize - 1] = 0;
    const int index = wordClass - '0';
    if (classNames && index >= 0 && index < classCount && classNames[index][0]) {
        StrCat(shown, " (");
        StrCat(shown, classNames[index]);
        StrCat(shown, ")");
    }
    Send(dialog, kControlMeanings, LBM_ADDITEM, 0, shown);
}

void ShowThesaurusEntries(HWND dialog, const char* word, int meaningIndex) {
    ThesaurusFile* file = dialogState.file;
    if (meaningIndex == 0) Send(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
    Send(dialog, kControlSynonyms, LBM_RESET, 0, nullptr);
    EnableItem(dialog, kControlSynonyms, 1);
    char forms[2][kWordSize];
    bool present[2];
    for (int i = 0; i < 2; i++) {
        StrCopyN(forms[i], word, kWordSize - 1);
        forms[i][kWordSize - 1] = 0;
        const auto first = static_cast<uint8_t>(forms[i][0]);
        forms[i][0] = static_cast<char>(i == 0 ? CharToLower(first) : CharToUpper(first));
        present[i] = ThesaurusFindWord(file, forms[i], nullptr, nullptr, nullptr) == kThesaurusFound;
    }
    if (!present[0] && !present[1]) {
        Send(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
        char unknown[kItemSize];
        if (LoadResString(nullptr, kTextThesaurusWordUnknown, unknown, sizeof unknown) > 0)
            Send(dialog, kControlMeanings, LBM_ADDITEM, 0, unknown);
    }
    int32_t classCount = 0;
    auto** classNames = static_cast<char**>(LoadResBlock(nullptr, kListWordClasses, &classCount));
    int firstMeaning = 0;
    for (int i = 0; i < 2; i++) {
        // Both cases are one word when the two forms are the same.
        if (i == 1 && std::strcmp(forms[0], forms[1]) == 0) break;
        if (!present[i] && present[1 - i]) continue;
        const bool found = ThesaurusLookup(file, forms[i]) != 0;
        char item[kItemSize];
        int meaning = 0, start = 0, lastMeaning = -1;
        uint8_t wordClass = 0;
        for (char* it = FirstThesaurusItem(file, item, &meaning, &wordClass, &start, 1); it;
             it = NextThesaurusItem(file, item, &meaning, &wordClass, &start)) {
            const int number = firstMeaning + meaning;
            lastMeaning = number;
            if (found) {
                if (number == meaningIndex && StrCmpNoCase(item, word) != 0)
                    Send(dialog, kControlSynonyms, LBM_ADDITEM, 0, item);
                if (meaningIndex == 0 && start) AddMeaning(dialog, item, wordClass, classNames, classCount);
            } else if (StrCmpNoCase(item, word) != 0 && std::strcmp(item, "@") != 0 &&
                       !InList(dialog, kControlSynonyms, item)) {
                Send(dialog, kControlSynonyms, LBM_ADDITEM, 0, item);
            }
        }
        if (found) firstMeaning = lastMeaning + 1;
    }
    MemFree(classNames);
    Send(dialog, kControlSynonyms, LBM_SELECTITEM, 0, nullptr);
    Send(dialog, kControlMeanings, LBM_SELECTITEM, static_cast<WPARAM>(meaningIndex), nullptr);
}

void PlaceFocus(HWND dialog) {
    if (!dialogState.word[0])
        FocusItem(dialog, kControlWord);
    else if (Send(dialog, kControlMeanings, LBM_GETCOUNT, 0, nullptr) > 1)
        FocusItem(dialog, kControlMeanings);
    else
        FocusItem(dialog, kControlSynonyms);
}

void LookUpThesaurusWord(HWND dialog) {
    SetBusyState(TheAppRecord()->frameWindow, kTextPleaseWait);
    const char* word = dialogState.word;
    if (word[0]) {
        // The history holds each spelling once, the newest first.
        const auto at = Send(dialog, kControlWord, CBM_FINDEXACT, static_cast<WPARAM>(-1), word);
        char there[kWordSize];
        if (at >= 0) ItemText(dialog, kControlWord, CBM_GETITEMTEXT, static_cast<int>(at), there, sizeof there);
        if (at < 0 || std::strcmp(there, word) != 0) Send(dialog, kControlWord, CBM_INSERTITEM, 0, word);
        Send(dialog, kControlWord, WM_SETTEXT, 0, word);
    }
    Send(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
    ShowThesaurusEntries(dialog, word, 0);
    Send(dialog, kControlMeanings, LBM_SELECTITEM, 0, nullptr);
    dialogState.source = kFromSynonym;
    SetBusyState(nullptr, 0);
    PlaceFocus(dialog);
}

void LookUp(HWND dialog, const char* word) {
    StrCopyN(dialogState.word, word, kWordSize - 1);
    dialogState.word[kWordSize - 1] = 0;
    LookUpThesaurusWord(dialog);
}

void LookUpButton(HWND dialog) {
    char text[kWordSize] = {};
    if (dialogState.source == kFromWordBox) {
        Send(dialog, kControlWord, WM_GETTEXT, sizeof text, text);
        if (text[0]) LookUp(dialog, text);
        return;
    }
    const auto selected = Send(dialog, kControlSynonyms, LBM_GETSELECTION, 0, nullptr);
    if (selected < 0) return;
    ItemText(dialog, kControlSynonyms, LBM_GETTEXT, static_cast<int>(selected), text, sizeof text);
    if (text[0]) LookUp(dialog, text);
}

void Replace(HWND dialog) {
    const auto selected = Send(dialog, kControlSynonyms, LBM_GETSELECTION, 0, nullptr);
    if (selected >= 0) {
        char synonym[kItemSize];
        ItemText(dialog, kControlSynonyms, LBM_GETTEXT, static_cast<int>(selected), synonym, sizeof synonym);
        DocumentView* view = dialogState.view;
        char word[kWordSize];
        GetSelectedText(view, word, sizeof word);
        if (synonym[0] && view->selectionKind == kSelectionText) {
            CloseUndoRecord(view->document);
            ReplaceSelectedWord(view, word, synonym, 1);
        }
    }
    EndModalDialog(dialog, IDOK);
}

void Command(HWND dialog, int id, int code) {
    switch (id) {
        case kControlWord:
            if (code == kComboEnter || code == kComboChosenWithPen) {
                if (dialogState.source == kFromSynonym) {
                    Send(dialog, kControlSynonyms, LBM_RESET, 0, nullptr);
                    Send(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
                    char text[kWordSize] = {};
                    Send(dialog, kControlWord, WM_GETTEXT, sizeof text, text);
                    LookUp(dialog, text);
                }
                dialogState.source = kFromWordBox;
            } else if (code == kComboEditChanged) {
                dialogState.source = kFromWordBox;
            }
            return;
        case kControlSynonyms:
            if (code == kListNotifyDoublePress || code == kListNotifyEnter) {
                dialogState.source = kFromSynonym;
                LookUpButton(dialog);
            }
            return;
        case kControlMeanings: {
            const auto selected = Send(dialog, kControlMeanings, LBM_GETSELECTION, 0, nullptr);
            if (code == kListNotifySelChange && selected >= 0) {
                ShowThesaurusEntries(dialog, dialogState.word, static_cast<int>(selected));
            } else if ((code == kListNotifyDoublePress || code == kListNotifyEnter) && selected >= 0) {
                dialogState.source = kFromSynonym;
                char text[kItemSize];
                ItemText(dialog, kControlMeanings, LBM_GETTEXT, static_cast<int>(selected), text, sizeof text);
                if (char* open = std::strstr(text, " (")) *open = 0;
                LookUp(dialog, text);
            }
            return;
        }
        case kControlLookUp:
            if (code == kNotifyPressed) LookUpButton(dialog);
            return;
        case kControlReplace:
            if (code == kNotifyPressed) Replace(dialog);
            return;
        case IDOK:
        case IDCANCEL:
            EndModalDialog(dialog, id);
            return;
        default:
            return;
    }
}

LRESULT ThesaurusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        LookUpThesaurusWord(dialog);
        CenterWindowOnScreen(dialog);
        return 0;
    }
    if (message == WM_COMMAND) Command(dialog, LOWORD(wParam), HIWORD(wParam));
    return 0;
}

}  // namespace

int RunThesaurusDialog(DocumentView* view) {
    char fileName[64];
    LanguageField(LanguageByIndex(LanguageAtSelection(view)), kLanguageThesaurusFile, fileName);
    ThesaurusFile* file = fileName[0] ? OpenThesaurusFile(fileName) : nullptr;
    if (!file) return 0;
    dialogState = ThesaurusDialogState{view, file, kFromWordBox, {}};
    if (view->selectionKind != kSelectionText) SelectWordAtCursor(view);
    if (view->selectionKind == kSelectionText && GetSelectedText(view, dialogState.word, kWordSize) > 0)
        dialogState.source = kFromSynonym;
    Trim(dialogState.word);
    const int32_t result = RunDialog(TheAppRecord()->instance, kDialogThesaurus, view->window, ThesaurusDialogProc);
    CloseThesaurusFile(file);
    dialogState.file = nullptr;
    return result < 0 ? 0 : 1;
}
