/*
 * Runs a modal dialog that looks up a word in a dictionary file of several languages, with the
 * matching entries in the left list and the translations of the selected one in the right. A
 * look-up flows one way: FillLeft lists the matches for state.word, FillRight works from the left
 * selection, and UpdateNotes from the right selection. Entries in both lists begin with a language
 * letter, which selects the flag and the filter and is not shown as text. The shared state record
 * holds the open file, the filters and the flags for as long as the dialog runs.
 */
#include "language/dialogs/word_dictionary_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "commandbars/strips/icon_list_items.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_records.h"
#include "language/dialogs/lookup_dialog_items.h"
#include "language/misspelling_search.h"
#include "language/thesaurus_file.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/help.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/cursor/selection.h"
#include "views/window/view_text.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlWord = 10,
    kControlRight = 11,
    kControlLeft = 12,
    kControlReplace = 13,
    kControlLookUp = 14,
    kLabelFirst = 17,
    kLabelCount = 4,
    kControlLanguages = 21,
};
constexpr int kWordSize = 80;
constexpr int kEntrySize = 512;
constexpr int kNoteTexts = 7;
constexpr int kLanguages = 5;
constexpr int kHelpTopicWordDictionary = 6223;
constexpr int kFirstFilterItem = 1000;
constexpr char kDictionaryFile[] = "euro.thn";
// The filters of the letters 'B' to 'E': their menu items and setting keys.
struct Filter {
    char letter;
    int menuItem;
    int key;
};
// The order is that of the menu items, with 'E' before 'D'. WordDictionaryState::shown uses the
// same order, so a letter has to be searched for here and cannot serve as an index.
constexpr Filter kFilters[] = {{'B', 1000, kTextKeyWordDictionaryB},
                               {'C', 1001, kTextKeyWordDictionaryC},
                               {'E', 1002, kTextKeyWordDictionaryE},
                               {'D', 1003, kTextKeyWordDictionaryD}};
// Indexed by the gender code of a note; ClassText passes over 0, which stands for no gender.
constexpr const char* kGenders[] = {"", "n", "m", "f", "f,m", "m,n", "f,n", "f,m,n"};

// The source is the id of the control that LookUpButton reads: the word box or one of the two
// lists. The flags are in the order of the letters 'A' to 'E' and are destroyed when the dialog
// has ended.
struct WordDictionaryState {
    DocumentView* view;
    ThesaurusFile* file;
    int source;
    char word[kWordSize];
    int shown[4];  // by kFilters
    HICON flags[kLanguages];
};
WordDictionaryState state;

bool LetterShown(char letter) {
    for (int i = 0; i < 4; i++)
        if (kFilters[i].letter == letter) return state.shown[i] != 0;
    // 'A' has no filter, so its entries are always shown.
    return true;
}

// Cuts an item before the blank that starts its note (or before the note).
void CutNote(char* item) {
    // The text after the brace is lost, so a caller that still needs the note must keep a copy.
    // "Haus {note}" becomes "Haus"; an item without a brace keeps its trailing blanks.
    char* brace = std::strchr(item, '{');
    if (!brace) return;
    *brace = 0;
    for (size_t n = std::strlen(item); n > 0 && item[n - 1] == ' '; n--) item[n - 1] = 0;
}

// Takes off one trailing comma and then the blanks before it.
void TrimItem(char* item) {
    size_t n = std::strlen(item);
    if (n > 0 && item[n - 1] == ',') item[--n] = 0;
    while (n > 0 && item[n - 1] == ' ') item[--n] = 0;
}

void AddEntry(HWND dialog, int id, char letter, const char* text) {
    if (!LetterShown(letter)) return;
    char entry[kEntrySize];
    entry[0] = letter;
    // The letter and the terminator take two of the 512 bytes, so the text is cut to 510
    // characters.
    StrCopyN(entry + 1, text, kEntrySize - 2);
    entry[kEntrySize - 1] = 0;
    // A match of the search may differ in spelling, so the entry is dropped as a duplicate just
    // when the found text is the same byte for byte.
    if (SendToItem(dialog, id, LBM_FINDEXACT, static_cast<WPARAM>(-1), entry) >= 0) {
        char there[kEntrySize];
        const auto at = SendToItem(dialog, id, LBM_FINDEXACT, static_cast<WPARAM>(-1), entry);
        GetEntryText(dialog, id, LBM_GETTEXT, static_cast<int>(at), there, sizeof there);
        if (std::strcmp(there, entry) == 0) return;
    }
    SendToItem(dialog, id, LBM_ADDITEM, 0, entry);
}

void SetLabel(HWND dialog, int id, const char* text) { SendToItem(dialog, id, WM_SETTEXT, 0, text); }

void SetUnknownLabel(HWND dialog, int id, bool known) {
    char text[kEntrySize] = "";
    if (!known) LoadResString(nullptr, kTextThesaurusWordUnknown, text, sizeof text);
    SetLabel(dialog, id, text);
}

// The fields of the form the reader collected: letter and text, one by one.
template <typename Visit>
void EachField(Visit visit) {
    // The walk goes over what the last ThesaurusLookup on state.file collected, so that call must
    // come first and a visitor must not start another one. The buffer is filled again for the next
    // field, and a visitor may cut it up.
    char field[kEntrySize];
    int meaning = 0, start = 0;
    uint8_t letter = 0;
    for (char* it = FirstThesaurusMeaning(state.file, field, &meaning, &letter, &start); it;
         it = NextThesaurusMeaning(state.file, field, &meaning, &letter, &start))
        visit(static_cast<char>(letter), field);
}

// The items of a field after its head, each trimmed; the walk ends at the first empty one.
template <typename Visit>
void EachFurtherItem(char* field, Visit visit) {
    // The head ends at the first comma, so a field without one has no further items. In
    // "house,Haus,Heim" the visitor gets "Haus" and then "Heim".
    char* item = std::strchr(field, ',');
    while (item) {
        char* next = std::strchr(item + 1, ',');
        // The field is cut here at the following comma, which is why it cannot be const; next
        // keeps the place where the walk goes on.
        if (next) *next = 0;
        char text[kEntrySize];
        StrCopyN(text, item + 1, kEntrySize - 1);
        text[kEntrySize - 1] = 0;
        TrimItem(text);
        // A visitor returns true to end the walk early.
        if (!text[0] || visit(text)) return;
        item = next;
    }
}

void FillLeft(HWND dialog, const char* word) {
    // Drawing is held back until the list is complete, so that the single additions do not
    // flicker.
    SendToItem(dialog, kControlLeft, LBM_SETREDRAW, 0, nullptr);
    SendToItem(dialog, kControlLeft, LBM_RESET, 0, nullptr);
    char forms[2][kWordSize];
    bool present[2];
    WordCaseForms(state.file, word, forms, present);
    bool found = false;
    for (int i = 0; i < 2; i++) {
        if (i == 1 && std::strcmp(forms[0], forms[1]) == 0) break;
        // A missing form is left out when the other exists. If neither does, both are looked up
        // and supply entries to choose from.
        if (!present[i] && present[1 - i]) continue;
        // The look-up stands before the "||", so it also runs for the second form when the first
        // was found; EachField depends on it.
        found = ThesaurusLookup(state.file, forms[i]) != 0 || found;
        const bool thisFound = present[i];
        EachField([&](char letter, char* field) {
            char head[kEntrySize];
            StrCopyN(head, field, kEntrySize - 1);
            head[kEntrySize - 1] = 0;
            if (char* comma = std::strchr(head, ',')) *comma = 0;
            // A match with the head is listed under 'A', in the file's own spelling.
            if (StrCmpNoCase(head, word) == 0) AddEntry(dialog, kControlLeft, 'A', head);
            EachFurtherItem(field, [&](char* item) {
                CutNote(item);
                // For a headword, just the items that equal it are listed. For an unknown word,
                // thisFound is false and the items are taken without the comparison.
                if (!thisFound || StrCmpNoCase(item, word) == 0) AddEntry(dialog, kControlLeft, letter, item);
                return false;
            });
        });
    }
    SetUnknownLabel(dialog, kLabelFirst, found);
    SendToItem(dialog, kControlLeft, LBM_SETREDRAW, 1, nullptr);
    // The first entry is selected so that FillRight has one to translate.
    SendToItem(dialog, kControlLeft, LBM_SELECTITEM, 0, nullptr);
}

void FillRight(HWND dialog) {
    SendToItem(dialog, kControlRight, LBM_SETREDRAW, 0, nullptr);
    SendToItem(dialog, kControlRight, LBM_RESET, 0, nullptr);
    EnableItem(dialog, kControlRight, 1);
    // The selection in the left list decides everything below, so FillLeft has to run before this
    // method.
    const auto selected = SendToItem(dialog, kControlLeft, LBM_GETSELECTION, 0, nullptr);
    char entry[kEntrySize] = "";
    if (selected >= 0) GetEntryText(dialog, kControlLeft, LBM_GETTEXT, static_cast<int>(selected), entry, sizeof entry);
    const char letter = entry[0];
    // The letter is split from the word; with no selection v is empty and the right list stays
    // empty.
    const char* v = entry[0] ? entry + 1 : "";
    const bool present = v[0] && ThesaurusLookup(state.file, v) != 0;
    SetUnknownLabel(dialog, kLabelFirst + 2, present);
    if (present) {
        EachField([&](char fieldLetter, char* field) {
            char head[kEntrySize];
            StrCopyN(head, field, kEntrySize - 1);
            head[kEntrySize - 1] = 0;
            if (char* comma = std::strchr(head, ',')) *comma = 0;
            // From an 'A' word the translations are the items of its fields, listed with the
            // letter of the field. From a word of another language the direction turns round, and
            // the heads of that letter's fields are the translations.
            if (letter == 'A') {
                if (std::strcmp(head, v) != 0) return;
                EachFurtherItem(field, [&](char* item) {
                    AddEntry(dialog, kControlRight, fieldLetter, item);
                    return false;
                });
                return;
            }
            if (fieldLetter != letter || !head[0]) return;
            char chosen[kEntrySize] = "";
            EachFurtherItem(field, [&](char* item) {
                // The item is kept with its note, while a second copy is cut for the comparison.
                // The walk stops at the item whose word is v, leaving that item's note in chosen.
                StrCopy(chosen, item);
                char word[kEntrySize];
                StrCopy(word, item);
                CutNote(word);
                return std::strcmp(word, v) == 0;
            });
            char shownEntry[kEntrySize];
            StrCopy(shownEntry, head);
            // The note stands with the item but describes the pair, so it is moved to the head:
            // "house" and "Haus {note}" give "house {note}". Both parts come from one field, so
            // the joined text fits the buffer.
            if (const char* note = std::strchr(chosen, '{')) {
                StrCat(shownEntry, " {");
                StrCat(shownEntry, note + 1);
            }
            AddEntry(dialog, kControlRight, 'A', shownEntry);
        });
    }
    SendToItem(dialog, kControlRight, LBM_SETREDRAW, 1, nullptr);
    SendToItem(dialog, kControlRight, LBM_SELECTITEM, 0, nullptr);
}

void AppendPart(char* text, const char* part, const char* separator) {
    if (!part[0]) return;
    // The separator goes between two parts, never before the first; an empty part adds neither.
    if (text[0] && separator) StrCat(text, separator);
    StrCat(text, part);
}

// Writes the class name, and for code 1 also a list in parentheses. Code 1 with gender 3, first
// "x" and no second gives the name followed by " (f, x)". A code of 0 or less leaves the text
// empty.
void ClassText(char* out, int code, int gender, const char* first, const char* second, char** classes,
               int32_t classCount) {
    out[0] = 0;
    if (code <= 0) return;
    // The caller passes a count of 0 when the class names could not be loaded, so the array is not
    // touched then.
    if (code < classCount) StrCopy(out, classes[code]);
    if (code != 1) return;
    StrCat(out, " (");
    if (gender >= 1 && gender <= 7) {
        StrCat(out, kGenders[gender]);
        StrCat(out, ", ");
    }
    StrCat(out, first);
    if (second) {
        StrCat(out, ", ");
        StrCat(out, second);
    }
    StrCat(out, ")");
}

// The notes of the chosen translation: its word classes and its usage.
void UpdateNotes(HWND dialog) {
    // Works from the right selection, so it has to follow FillRight whenever that list is filled
    // anew.
    const auto selected = SendToItem(dialog, kControlRight, LBM_GETSELECTION, 0, nullptr);
    char entry[kEntrySize] = "";
    if (selected >= 0)
        GetEntryText(dialog, kControlRight, LBM_GETTEXT, static_cast<int>(selected), entry, sizeof entry);
    const char* brace = std::strchr(entry, '{');
    // All labels start empty, so an entry without a note clears those of the entry before.
    char labels[kLabelCount][kEntrySize] = {};
    // Six characters are the brace, four code letters and one more that is not read. With at least
    // that many, brace + 6 is still inside the text or at its terminator.
    if (brace && std::strlen(brace) >= 6) {
        int codes[4];
        // The letter 'B' stands for 0, so the code letters C, D, E, B give 1, 2, 3, 0. The first
        // two are word classes, the other two the genders that go with them.
        for (int i = 0; i < 4; i++) codes[i] = brace[1 + i] - 'B';
        char texts[kNoteTexts][kEntrySize] = {};
        const char* p = brace + 6;
        // Texts are separated by '|'. An empty one between two bars keeps its place in the array,
        // and texts missing at the end stay empty.
        for (int i = 0; i < kNoteTexts && *p; i++) {
            const char* bar = std::strchr(p, '|');
            size_t n = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
            // The last text ends with the note's closing brace.
            if (!bar && n > 0) n--;
            if (n >= kEntrySize) n = kEntrySize - 1;
            std::memcpy(texts[i], p, n);
            p = bar ? bar + 1 : p + std::strlen(p);
        }
        int32_t classCount = 0;
        auto** classes = static_cast<char**>(LoadResBlock(nullptr, kListDictionaryWordClasses, &classCount));
        char class1[kEntrySize], class2[kEntrySize], usage1[kEntrySize] = "", usage2[kEntrySize] = "";
        // The first class takes the first and third code with two texts, the second class the
        // other two codes with one text.
        ClassText(class1, codes[0], codes[2], texts[0], texts[1], classes, classes ? classCount : 0);
        ClassText(class2, codes[1], codes[3], texts[2], nullptr, classes, classes ? classCount : 0);
        MemFree(classes);
        AppendPart(usage1, texts[3], nullptr);
        // The further usage text is added just when the main one is there, so it does not stand
        // alone.
        if (texts[3][0] && texts[5][0]) AppendPart(usage1, texts[5], ", ");
        AppendPart(usage2, texts[4], nullptr);
        if (texts[4][0] && texts[6][0]) AppendPart(usage2, texts[6], ", ");
        const bool head = entry[0] == 'A';
        // Labels 17 to 20.
        StrCopy(labels[0], head ? usage2 : usage1);
        StrCopy(labels[1], head ? class2 : class1);
        StrCopy(labels[2], head ? usage1 : usage2);
        StrCopy(labels[3], head ? class1 : class2);
        // Commas separate the items of a field, so a comma inside a note is written as '@' in the
        // file and restored here.
        for (auto& label : labels)
            for (char* c = label; *c; c++)
                if (*c == '@') *c = ',';
    }
    for (int i = 0; i < kLabelCount; i++) SetLabel(dialog, kLabelFirst + i, labels[i]);
}

// Besides the focus this sets the source, so the Look Up button goes on from the control that got
// the focus. The left list gets it when there is more than one match to choose from.
void PlaceFocus(HWND dialog) {
    if (!state.word[0]) {
        state.source = kControlWord;
    } else {
        state.source = SendToItem(dialog, kControlLeft, LBM_GETCOUNT, 0, nullptr) > 1 ? kControlLeft : kControlRight;
    }
    FocusItem(dialog, state.source);
}

void LookUpCurrentWord(HWND dialog) {
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    const char* word = state.word;
    if (word[0]) {
        PutInHistory(dialog, kControlWord, word);
    }
    // The order matters: the right list is made from the left selection, and the notes from the
    // right selection.
    FillLeft(dialog, word);
    FillRight(dialog);
    SetBusyState(nullptr, 0);
    PlaceFocus(dialog);
    UpdateNotes(dialog);
}

void TakeWord(HWND dialog, const char* text) {
    // The word stays in the state because a change of filter fills the lists from it again. Longer
    // text is cut to 79 characters.
    StrCopyN(state.word, text, kWordSize - 1);
    state.word[kWordSize - 1] = 0;
    LookUpCurrentWord(dialog);
}

// The selected entry of a list without its letter and note.
bool SelectedWord(HWND dialog, int id, char* word, int size) {
    const auto selected = SendToItem(dialog, id, LBM_GETSELECTION, 0, nullptr);
    if (selected < 0) return false;
    char entry[kEntrySize];
    GetEntryText(dialog, id, LBM_GETTEXT, static_cast<int>(selected), entry, sizeof entry);
    if (!entry[0]) return false;
    // The note is cut while the letter is still in front; the copy then starts behind the letter.
    // An entry with nothing but a letter counts as no word.
    CutNote(entry);
    StrCopyN(word, entry + 1, static_cast<size_t>(size - 1));
    word[size - 1] = 0;
    return word[0] != 0;
}

void LookUpButton(HWND dialog) {
    char text[kEntrySize] = "";
    if (state.source == kControlWord) {
        // Reads at most 80 bytes with the terminator, the size of state.word, although the buffer
        // is larger.
        SendToItem(dialog, kControlWord, WM_GETTEXT, kWordSize, text);
        if (text[0]) TakeWord(dialog, text);
        return;
    }
    if (SelectedWord(dialog, state.source, text, sizeof text)) TakeWord(dialog, text);
}

void Replace(HWND dialog) {
    char translation[kEntrySize];
    DocumentView* view = state.view;
    // Both a chosen translation and a text selection in the document are needed; without them the
    // dialog just ends.
    if (SelectedWord(dialog, kControlRight, translation, sizeof translation) && view->selectionKind == kSelectionText) {
        char word[kWordSize];
        GetSelectedText(view, word, sizeof word);
        // Closed before the change, so the replacement does not go into the record that was open.
        CloseUndoRecord(view->document);
        ReplaceSelectedWord(view, word, translation, 1);
    }
    EndModalDialog(dialog, IDOK);
}

void ChooseLanguages(HWND dialog) {
    HMENU menu = LoadMenuResource(TheProgramFacts()->instance, kMenuWordDictionaryLanguages);
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    // The check marks are set from the state each time, as the menu is loaded afresh for each use.
    for (int i = 0; i < 4; i++)
        CheckMenuItem(popup, static_cast<UINT>(kFilters[i].menuItem), state.shown[i] ? MF_CHECKED : MF_UNCHECKED);
    RECT button{};
    GetItemRect(dialog, kControlLanguages, &button);
    // The menu opens at the lower left corner of the button. The corner is in the dialog's
    // coordinates and has to be turned into screen coordinates.
    POINT corner = {button.left, button.bottom};
    ClientToScreen(dialog, &corner);
    // The dialog is given as the menu's window, so the chosen item comes back as a command and
    // reaches ToggleLanguage through Command.
    TrackPopupMenuAt(popup, TPM_LEFTALIGN, corner.x, corner.y, 0, dialog, 0, 0, 0);
    DestroyMenuWithData(menu);
}

void ToggleLanguage(HWND dialog, int item) {
    for (int i = 0; i < 4; i++)
        if (kFilters[i].menuItem == item) state.shown[i] = !state.shown[i];
    // The filters act while entries are added, so both lists are filled again from the file. The
    // word is unchanged and does not go through the history.
    FillLeft(dialog, state.word);
    FillRight(dialog);
    UpdateNotes(dialog);
}

void Command(HWND dialog, int id, int code) {
    switch (id) {
        case kControlWord:
            if (code == kComboEnter || code == kComboChosenWithPen) {
                char text[kWordSize] = {};
                SendToItem(dialog, kControlWord, WM_GETTEXT, sizeof text, text);
                TakeWord(dialog, text);
                // The look-up has moved the source to a list; setting it afterwards makes the
                // button read the word box next.
                state.source = kControlWord;
            } else if (code == kComboEditChanged) {
                state.source = kControlWord;
            }
            return;
        case kControlRight:
            if (code == kListNotifyDoublePress) {
                state.source = kControlRight;
                LookUpButton(dialog);
            } else if (code == kListNotifySelChange) {
                state.source = kControlRight;
                // A translation selected on the right changes the notes alone; the lists stay.
                UpdateNotes(dialog);
            }
            return;
        case kControlLeft:
            if (code == kListNotifyDoublePress) {
                state.source = kControlLeft;
                char text[kEntrySize];
                if (!SelectedWord(dialog, kControlLeft, text, sizeof text)) return;
                if (char* open = std::strstr(text, " (")) *open = 0;
                TakeWord(dialog, text);
            } else if (code == kListNotifySelChange) {
                // A new selection on the left needs new translations first and then the notes of
                // the first of them.
                FillRight(dialog);
                UpdateNotes(dialog);
            }
            return;
        case kControlLookUp:
            if (code == kNotifyClicked) LookUpButton(dialog);
            return;
        case kControlReplace:
            if (code == kNotifyClicked) Replace(dialog);
            return;
        case kControlLanguages:
            if (code == kNotifyClicked) ChooseLanguages(dialog);
            return;
        case IDOK:
        case IDCANCEL:
            EndModalDialog(dialog, id);
            return;
        default:
            // The menu items 1000 to 1003 arrive here as command ids.
            if (id >= kFirstFilterItem && id < kFirstFilterItem + 4) ToggleLanguage(dialog, id);
            return;
    }
}

// An entry: the flag of its language letter and its word without the note.
LRESULT DrawEntry(HWND dialog, const DrawItemRecord* record) {
    char entry[kEntrySize] = "";
    GetEntryText(dialog, static_cast<int>(record->controlId), LBM_GETTEXT, static_cast<int>(record->itemIndex), entry,
                 sizeof entry);
    CutNote(entry);
    // 'A' gives flag 0 and 'E' flag 4; another letter, or an empty entry, is drawn without a flag.
    const int language = entry[0] - 'A';
    HICON flag = language >= 0 && language < kLanguages ? state.flags[language] : nullptr;
    return DrawIconListItem(record, entry[0] ? entry + 1 : "", 0, flag, nullptr);
}

LRESULT WordDictionaryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            LookUpCurrentWord(dialog);
            CenterWindowOnScreen(dialog);
            return 0;
        case CTL_OWNERDRAW: {
            const auto* record = reinterpret_cast<const DrawItemRecord*>(lParam);
            // Both lists hand their drawing to the dialog; other controls are left alone.
            if (record->controlId != kControlLeft && record->controlId != kControlRight) return 0;
            return DrawEntry(dialog, record);
        }
        case CTL_MEASUREITEM: {
            auto* record = reinterpret_cast<MeasureItemRecord*>(lParam);
            if (record->controlId == kControlLeft || record->controlId == kControlRight) record->height = 18;
            return 1;
        }
        case WM_COMMAND:
            Command(dialog, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            return 0;
    }
}

// A filter that is on deletes its key, one that is off writes "0".
void SaveFilters() {
    // A missing key is read back as 1 when the dialog opens, so a filter that is on needs no
    // entry.
    const char* section = ProfileTextNumber(kTextSectionGeneral);
    for (int i = 0; i < 4; i++)
        ProfileSetString(section, ProfileTextNumber(kFilters[i].key), state.shown[i] ? nullptr : "0");
}

}  // namespace

int RunWordDictionaryDialog(DocumentView* view) {
    ThesaurusFile* file = OpenThesaurusFile(kDictionaryFile);
    // Without the dictionary file the method returns before it changes the selection, the help
    // topic or the settings.
    if (!file) return 0;
    state = WordDictionaryState{view, file, kControlWord, {}, {}, {}};
    // Replace needs a text selection, so the word at the cursor is selected first. If that gives
    // none, the dialog opens with an empty word.
    if (view->selectionKind != kSelectionText) SelectWordAtCursor(view);
    if (view->selectionKind == kSelectionText) GetSelectedText(view, state.word, kWordSize);
    TrimBlanks(state.word);
    const char* section = ProfileTextNumber(kTextSectionGeneral);
    // The filters and flags must be ready before RunDialog, since the first look-up runs while the
    // dialog is being set up.
    for (int i = 0; i < 4; i++) state.shown[i] = ProfileGetInt(section, ProfileTextNumber(kFilters[i].key), 1) != 0;
    for (int i = 0; i < kLanguages; i++) state.flags[i] = LoadAppIcon(nullptr, kIconWordDictionaryA + i);
    // The topic in force before is kept and put back after the dialog.
    const int32_t topic = SetContextHelpTopic(kHelpTopicWordDictionary);
    const int32_t result =
        RunDialog(TheProgramFacts()->instance, kDialogWordDictionary, view->window, WordDictionaryProc);
    SetContextHelpTopic(topic);
    CloseThesaurusFile(file);
    // Icons that could not be loaded are null and are passed over; the handles are cleared so that
    // the state keeps none that is destroyed.
    for (HICON& flag : state.flags) {
        if (flag) DestroyIcon(flag);
        flag = nullptr;
    }
    // The filters are saved however the dialog ended, also after Cancel.
    SaveFilters();
    return result < 0 ? 0 : 1;
}
