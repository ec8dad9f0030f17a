/*
 * Runs a modal dialog that looks up a word in the thesaurus of the language at the selection,
 * lists its meanings and synonyms and can put a synonym into the document. RunThesaurusDialog
 * opens the file, fills dialogState and starts the dialog, whose procedure makes the first look-up
 * and hands commands to Command. A new word goes through LookUp into dialogState.word, from which
 * ShowThesaurusEntries fills both lists. The state is one shared record, so one dialog can run at
 * a time, and the file must stay open until RunDialog returns.
 */
#include "language/dialogs/thesaurus_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document_view.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_records.h"
#include "language/char_language.h"
#include "language/dialogs/lookup_dialog_items.h"
#include "language/language_table.h"
#include "language/misspelling_search.h"
#include "language/thesaurus_file.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/cursor/selection.h"
#include "views/window/view_text.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlWord = 10,
    kControlSynonyms = 11,
    kControlMeanings = 12,
    kControlReplace = 13,
    kControlLookUp = 14,
};
// Where LookUpButton takes its word from: the selected synonym or the text of the word box.
enum LookUpSource { kFromSynonym = 0, kFromWordBox = 1 };
constexpr int kWordSize = 80;
constexpr int kItemSize = 256;

// Filled before the dialog starts. The word is the one last looked up, at most 79 characters;
// selecting a meaning reads it again to list that meaning's synonyms.
struct ThesaurusDialogState {
    DocumentView* view;
    ThesaurusFile* file;
    int source;
    char word[kWordSize];
};
ThesaurusDialogState dialogState;

// The language at the selection's start, from the format of its display line.
int LanguageAtSelection(DocumentView* view) {
    // The cursor may stand at either end of a selection, so the anchor is used when it comes
    // first. Without a paragraph the result is 0.
    TextPosition at = view->cursor.position;
    if (view->selectionKind == kSelectionText && view->anchor.position.paragraph &&
        ComparePositions(&view->anchor.position, &at) < 0)
        at = view->anchor.position;
    if (!at.paragraph) return 0;
    return GetCharFormatLanguage(view->document, CharFormatAtOffset(view->document, at.paragraph, at.offset));
}

bool InList(HWND dialog, int id, const char* text) {
    return SendToItem(dialog, id, LBM_FINDEXACT, static_cast<WPARAM>(-1), text) >= 0;
}

void AddMeaning(HWND dialog, const char* item, uint8_t wordClass, char** classNames, int32_t classCount) {
    // An item cut to 255 characters leaves 61 for the class name, beside the blank, the
    // parentheses and the terminator.
    char shown[kItemSize + 64];
    StrCopyN(shown, item, kItemSize - 1);
    shown[kItemSize - 1] = 0;
    // The class is a digit character: '2' picks classNames[2]. A class outside the list, or one
    // with an empty name, leaves the item without parentheses.
    const int index = wordClass - '0';
    if (classNames && index >= 0 && index < classCount && classNames[index][0]) {
        StrCat(shown, " (");
        StrCat(shown, classNames[index]);
        StrCat(shown, ")");
    }
    SendToItem(dialog, kControlMeanings, LBM_ADDITEM, 0, shown);
}

// Walks the file's items for the word and keeps the synonyms of the meaning numbered meaningIndex.
// Index 0 also builds the meanings list anew; a higher index leaves that list standing, because it
// is the one the user is choosing from.
void ShowThesaurusEntries(HWND dialog, const char* word, int meaningIndex) {
    ThesaurusFile* file = dialogState.file;
    if (meaningIndex == 0) SendToItem(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
    SendToItem(dialog, kControlSynonyms, LBM_RESET, 0, nullptr);
    EnableItem(dialog, kControlSynonyms, 1);
    char forms[2][kWordSize];
    bool present[2];
    WordCaseForms(file, word, forms, present);
    if (!present[0] && !present[1]) {
        SendToItem(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
        char unknown[kItemSize];
        if (LoadResString(nullptr, kTextThesaurusWordUnknown, unknown, sizeof unknown) > 0)
            SendToItem(dialog, kControlMeanings, LBM_ADDITEM, 0, unknown);
    }
    int32_t classCount = 0;
    auto** classNames = static_cast<char**>(LoadResBlock(nullptr, kListWordClasses, &classCount));
    int firstMeaning = 0;
    for (int i = 0; i < 2; i++) {
        // Both cases are one word when the two forms are the same.
        if (i == 1 && std::strcmp(forms[0], forms[1]) == 0) break;
        // An absent form is passed over when the other one is present. When both are absent, both
        // are looked up for the items the file offers instead.
        if (!present[i] && present[1 - i]) continue;
        const bool found = ThesaurusLookup(file, forms[i]) != 0;
        char item[kItemSize];
        int meaning = 0, start = 0, lastMeaning = -1;
        uint8_t wordClass = 0;
        for (char* it = FirstThesaurusItem(file, item, &meaning, &wordClass, &start, 1); it;
             it = NextThesaurusItem(file, item, &meaning, &wordClass, &start)) {
            // Meanings are numbered on through both forms. If the small form has meanings 0 to 2,
            // firstMeaning becomes 3 and the capital form's meaning 0 gets number 3, which is also
            // its position in the meanings list.
            const int number = firstMeaning + meaning;
            lastMeaning = number;
            if (found) {
                // The word itself is not offered as its own synonym, whatever its case.
                if (number == meaningIndex && StrCmpNoCase(item, word) != 0)
                    SendToItem(dialog, kControlSynonyms, LBM_ADDITEM, 0, item);
                // One entry is added per start of a meaning, which keeps list positions equal to
                // meaning numbers.
                if (meaningIndex == 0 && start) AddMeaning(dialog, item, wordClass, classNames, classCount);
            } else if (StrCmpNoCase(item, word) != 0 && std::strcmp(item, "@") != 0 &&
                       !InList(dialog, kControlSynonyms, item)) {
                // The look-up did not find the word, so the items are collected without regard to
                // meanings. Both forms may bring the same ones, hence the InList test before.
                SendToItem(dialog, kControlSynonyms, LBM_ADDITEM, 0, item);
            }
        }
        if (found) firstMeaning = lastMeaning + 1;
    }
    MemFree(classNames);
    SendToItem(dialog, kControlSynonyms, LBM_SELECTITEM, 0, nullptr);
    SendToItem(dialog, kControlMeanings, LBM_SELECTITEM, static_cast<WPARAM>(meaningIndex), nullptr);
}

// With no word the user has to type one, with several meanings has to choose one, and otherwise
// can go straight to the synonyms.
void PlaceFocus(HWND dialog) {
    if (!dialogState.word[0])
        FocusItem(dialog, kControlWord);
    else if (SendToItem(dialog, kControlMeanings, LBM_GETCOUNT, 0, nullptr) > 1)
        FocusItem(dialog, kControlMeanings);
    else
        FocusItem(dialog, kControlSynonyms);
}

void LookUpThesaurusWord(HWND dialog) {
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    const char* word = dialogState.word;
    // An empty word stays out of the history.
    if (word[0]) {
        PutInHistory(dialog, kControlWord, word);
    }
    SendToItem(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
    ShowThesaurusEntries(dialog, word, 0);
    SendToItem(dialog, kControlMeanings, LBM_SELECTITEM, 0, nullptr);
    // After a look-up the button follows the synonym list; a caller that wants the word box as the
    // source must set it after this call.
    dialogState.source = kFromSynonym;
    SetBusyState(nullptr, 0);
    PlaceFocus(dialog);
}

void LookUp(HWND dialog, const char* word) {
    // The word is kept in the state because later selections in the meanings list work from it,
    // when the caller's buffer is gone.
    StrCopyN(dialogState.word, word, kWordSize - 1);
    dialogState.word[kWordSize - 1] = 0;
    LookUpThesaurusWord(dialog);
}

void LookUpButton(HWND dialog) {
    char text[kWordSize] = {};
    // The source decides which control is read. An empty word box, or a synonym list without a
    // selection, leaves the dialog as it is.
    if (dialogState.source == kFromWordBox) {
        SendToItem(dialog, kControlWord, WM_GETTEXT, sizeof text, text);
        if (text[0]) LookUp(dialog, text);
        return;
    }
    const auto selected = SendToItem(dialog, kControlSynonyms, LBM_GETSELECTION, 0, nullptr);
    if (selected < 0) return;
    GetEntryText(dialog, kControlSynonyms, LBM_GETTEXT, static_cast<int>(selected), text, sizeof text);
    if (text[0]) LookUp(dialog, text);
}

void Replace(HWND dialog) {
    const auto selected = SendToItem(dialog, kControlSynonyms, LBM_GETSELECTION, 0, nullptr);
    if (selected >= 0) {
        char synonym[kItemSize];
        GetEntryText(dialog, kControlSynonyms, LBM_GETTEXT, static_cast<int>(selected), synonym, sizeof synonym);
        DocumentView* view = dialogState.view;
        char word[kWordSize];
        // The old word is read from the document and not from dialogState.word, which may have
        // moved on to another word through further look-ups.
        GetSelectedText(view, word, sizeof word);
        if (synonym[0] && view->selectionKind == kSelectionText) {
            // Closed before the document changes, so the replacement does not go into the record
            // that was open.
            CloseUndoRecord(view->document);
            ReplaceSelectedWord(view, word, synonym, 1);
        }
    }
    // The dialog also ends when no synonym was selected and nothing was replaced.
    EndModalDialog(dialog, IDOK);
}

void Command(HWND dialog, int id, int code) {
    switch (id) {
        case kControlWord:
            if (code == kComboEnter || code == kComboChosenWithPen) {
                if (dialogState.source == kFromSynonym) {
                    SendToItem(dialog, kControlSynonyms, LBM_RESET, 0, nullptr);
                    SendToItem(dialog, kControlMeanings, LBM_RESET, 0, nullptr);
                    char text[kWordSize] = {};
                    SendToItem(dialog, kControlWord, WM_GETTEXT, sizeof text, text);
                    LookUp(dialog, text);
                }
                // LookUp has left the source at kFromSynonym; setting it after the call makes the
                // button read the word box next.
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
            const auto selected = SendToItem(dialog, kControlMeanings, LBM_GETSELECTION, 0, nullptr);
            if (code == kListNotifySelChange && selected >= 0) {
                // The position in the list serves as the meaning number, as the entries were added
                // in that order.
                ShowThesaurusEntries(dialog, dialogState.word, static_cast<int>(selected));
            } else if ((code == kListNotifyDoublePress || code == kListNotifyEnter) && selected >= 0) {
                dialogState.source = kFromSynonym;
                char text[kItemSize];
                GetEntryText(dialog, kControlMeanings, LBM_GETTEXT, static_cast<int>(selected), text, sizeof text);
                // Takes off the class name that AddMeaning put behind the item: "run (verb)" is
                // looked up as "run".
                if (char* open = std::strstr(text, " (")) *open = 0;
                LookUp(dialog, text);
            }
            return;
        }
        case kControlLookUp:
            if (code == kNotifyClicked) LookUpButton(dialog);
            return;
        case kControlReplace:
            if (code == kNotifyClicked) Replace(dialog);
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
        // The first look-up runs while the dialog is being set up, with the word
        // RunThesaurusDialog has stored; it also places the focus.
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
    // Comes before the selection is touched, so without a thesaurus the view stays unchanged.
    if (!file) return 0;
    dialogState = ThesaurusDialogState{view, file, kFromWordBox, {}};
    // Replace works on a text selection, so the word at the cursor is selected before the dialog
    // opens. If there is still none, the dialog starts with an empty word.
    if (view->selectionKind != kSelectionText) SelectWordAtCursor(view);
    if (view->selectionKind == kSelectionText && GetSelectedText(view, dialogState.word, kWordSize) > 0)
        dialogState.source = kFromSynonym;
    // A selection may take in the blanks around a word, which would spoil the search for a
    // headword.
    TrimBlanks(dialogState.word);
    const int32_t result = RunDialog(TheProgramFacts()->instance, kDialogThesaurus, view->window, ThesaurusDialogProc);
    // The dialog is modal, so no command can use the file any more.
    CloseThesaurusFile(file);
    dialogState.file = nullptr;
    return result < 0 ? 0 : 1;
}
