/*
 * Runs the modal dialog for the word and alternatives that the last pop-up menu left in the menu
 * state. Fill shows them, ReformChoiceProc notes whether the user picks or types, and a button
 * leads through Commit, which reads the field with ReadChoice and then replaces, changes
 * everywhere, adds or ignores. The dialog procedure reaches its data through the one static
 * choice, so RunReformChoiceDialog sets that up before the dialog starts, and the menu state must
 * stay unchanged until it closes.
 */
#include "language/popupmenu/reform_choice_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "editing/text/text_units.h"
#include "language/misspelling_search.h"
#include "language/popupmenu/spelling_menu.h"
#include "language/popupmenu/spelling_menu_state.h"
#include "language/spell_checker.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlChoice = 10,
    kControlWord = 11,
    kControlExplanation = 13,
    kControlAdd = 15,
    kControlIgnoreAll = 16,
    kControlChangeAll = 17,
};
constexpr int kNoteSize = 41;
constexpr int kChoiceSize = 129;
constexpr int kNoteCount = 3;
// The texts explaining the classes are numbered by their class byte.
constexpr uint32_t kReformClassTextBase = kTextReformClassChanged - 'F';
// Fill picks notes by their place in this array, so the order matters.
constexpr uint32_t kNoteTexts[kNoteCount] = {kTextReformRecommended, kTextReformAlsoRight, kTextReformRare};

// Entry i of shown is alternative i of the menu state with its note, which lets ReadChoice get
// from the displayed text back to the bare spelling. While edited is set, the field holds typed
// text.
struct ChoiceDialog {
    DocumentView* view;
    char shown[kSpellingMenuAlternatives][kChoiceSize];
    int edited;
    int button;
};
ChoiceDialog choice;

bool WordAcceptable() {
    const SpellingMenuState* state = TheSpellingMenu();
    return CheckWord(GetSpellChecker(state->language), state->word) == 0;
}

void Fill(HWND dialog) {
    const SpellingMenuState* state = TheSpellingMenu();
    char notes[kNoteCount][kNoteSize] = {};
    for (int i = 0; i < kNoteCount; i++) LoadResString(nullptr, kNoteTexts[i], notes[i], kNoteSize);
    SendItemMessage(dialog, kControlWord, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state->word));
    // The kinds are counted in a pass of their own because the note of an entry depends on all the
    // others.
    int plain = 0, equals = 0;
    for (int i = 0; i < state->count; i++) {
        plain += state->kinds[i] == kAlternativePlain;
        equals += state->kinds[i] == kAlternativeEquals;
    }
    int selected = -1, firstEquals = -1;
    for (int i = 0; i < state->count; i++) {
        char* shown = choice.shown[i];
        StrCopyN(shown, state->alternatives[i], kChoiceSize - 1);
        const uint8_t kind = state->kinds[i];
        const char* note = nullptr;
        // One plain alternative beside a bracketed one gets the note; two plain ones, or a plain
        // and an equals one, get none.
        if (kind == kAlternativePlain && state->count > 1 && plain == 1 && equals == 0) note = notes[0];
        if (kind == kAlternativeBracket) note = notes[2];
        // A note that would not fit is left out whole: text and note may take 128 bytes together,
        // plus the terminator.
        if (note && StrLen(shown) + StrLen(note) < kChoiceSize) StrCat(shown, note);
        SendItemMessage(dialog, kControlChoice, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(shown));
        if (kind == kAlternativePlain && selected < 0) selected = i;
        if (kind == kAlternativeEquals && firstEquals < 0) firstEquals = i;
    }
    // The first plain alternative is proposed, else the first equals one, else the only one there
    // is; failing all these the field shows the word itself.
    if (selected < 0) selected = firstEquals;
    if (selected < 0 && state->count == 1) selected = 0;
    const char* proposal = selected >= 0 ? choice.shown[selected] : state->word;
    SendItemMessage(dialog, kControlChoice, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(proposal));
    // The class byte selects the text directly: 'F' gives kTextReformClassChanged itself, 'G' the
    // number after it.
    SetItemResString(dialog, kControlExplanation, kReformClassTextBase + state->reformClass);
    if (WordAcceptable()) EnableItem(dialog, kControlAdd, 0);
    // Cleared last, so a change notice caused by filling the field does not count as typing.
    choice.edited = 0;
}

// The spelling the field names: typed text without a note the list puts
// behind its entries, or the alternative whose shown text begins the field.
void ReadChoice(HWND dialog, char* text, int* slot) {
    *slot = -1;
    text[0] = 0;
    SendItemMessage(dialog, kControlChoice, WM_GETTEXT, kChoiceSize, reinterpret_cast<LPARAM>(text));
    const SpellingMenuState* state = TheSpellingMenu();
    if (!choice.edited) {
        for (int i = 0; i < state->count; i++) {
            const int32_t length = StrLen(choice.shown[i]);
            // An empty entry would match every text, since a comparison over 0 characters finds no
            // difference.
            if (length == 0 || std::strncmp(text, choice.shown[i], static_cast<size_t>(length)) != 0) continue;
            // The stored alternative replaces the field's text and so drops the note; its slot
            // later decides about the capitals.
            StrCopy(text, state->alternatives[i]);
            *slot = i;
            return;
        }
    }
    // The user may have edited an entry that still ends in its note. Each note is compared with
    // the end of the text: one of 5 bytes in a text of 12 is compared from byte 7.
    for (uint32_t number : kNoteTexts) {
        char note[kNoteSize];
        if (LoadResString(nullptr, number, note, kNoteSize) <= 0) continue;
        const int32_t length = StrLen(text), noteLength = StrLen(note);
        if (noteLength > 0 && length >= noteLength && std::strcmp(text + length - noteLength, note) == 0)
            text[length - noteLength] = 0;
    }
}

int ReplaceWord(DocumentView* view, const char* text, int slot) {
    // Typed text takes over the capitals of the word; for a listed alternative its class decides.
    const int matchCase = slot >= 0 ? AlternativeMatchesCase(slot) : 1;
    return ReplaceSelectedWord(view, TheSpellingMenu()->word, text, matchCase);
}

// Every use of the word in the document, from the start of the main text;
// the selection comes back where it was.
void ChangeEverywhere(DocumentView* view, const char* text) {
    // Builds a change list of one pair, the word and then its replacement. The variable list holds
    // the last good list, so a failed second append still frees the first.
    char* list = nullptr;
    int size = 0;
    char* grown = AppendToWordList(TheSpellingMenu()->word, list, &size);
    if (grown) grown = AppendToWordList(text, list = grown, &size);
    if (!grown) {
        MemFree(list);
        return;
    }
    list = grown;
    const TextPosition anchor = view->anchor.position, cursor = view->cursor.position;
    // Byte offsets count the codes and change as words are replaced, so both ends are kept as
    // character counts and turned back into offsets after the walk.
    const int32_t anchorChars = CharIndexOfOffset(anchor.paragraph, anchor.offset);
    const int32_t cursorChars = CharIndexOfOffset(cursor.paragraph, cursor.offset);
    ResetViewToFlow(view->document->mainFlow, view, true);
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    char word[kPopupWordSize];
    int language = 0;
    // With everyWord set the walk only applies the change list; word and language are never filled
    // and merely serve the call.
    FindNextMisspelling(view, word, sizeof word, &language, nullptr, list, 1);
    SetBusyState(nullptr, 0);
    TextPosition newAnchor = anchor, newCursor = cursor;
    newAnchor.offset = OffsetOfCharIndex(anchor.paragraph, anchorChars);
    newCursor.offset = OffsetOfCharIndex(cursor.paragraph, cursorChars);
    // If either end no longer resolves to a line, the selection is not put back, but the view is
    // still scrolled to the cursor.
    if (ResolvePositionLine(&newAnchor) != kPositionFailed && ResolvePositionLine(&newCursor) != kPositionFailed)
        SetSelection(view->currentFlow, view, &newCursor, &newAnchor);
    ScrollCursorIntoView(view, 1);
    MemFree(list);
}

void Commit(HWND dialog) {
    char text[kChoiceSize];
    int slot = -1;
    ReadChoice(dialog, text, &slot);
    DocumentView* view = choice.view;
    switch (choice.button) {
        case kControlAdd:
            // The word from the menu state is added, whatever the field holds.
            AddToUserDictionary(GetSpellChecker(TheSpellingMenu()->language), TheSpellingMenu()->word);
            RecheckSpelling(view);
            break;
        case kControlIgnoreAll:
            IgnoreEverywhereCommand(view);
            break;
        case kControlChangeAll:
            if (text[0]) ChangeEverywhere(view, text);
            RecheckSpelling(view);
            break;
        // The OK button: an empty field leaves the word as it is.
        default:
            if (text[0]) ReplaceWord(view, text, slot);
            break;
    }
}

LRESULT ReformChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Fill(dialog);
        FocusItem(dialog, kControlChoice);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kControlChoice) {
        // Picking from the list makes the field count as an entry again, even after typing.
        if (code == kComboSelectionChanged) choice.edited = 0;
        if (code == kComboEditChanged) choice.edited = 1;
        return 0;
    }
    // OK is taken with any notification code, the other buttons only when clicked.
    if (id == IDOK ||
        (code == kNotifyClicked && (id == kControlAdd || id == kControlIgnoreAll || id == kControlChangeAll))) {
        // Commit reads the button from here and the field from the dialog, so both come before the
        // dialog ends.
        choice.button = id;
        Commit(dialog);
        EndModalDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        EndModalDialog(dialog, IDCANCEL);
    }
    return 0;
}

}  // namespace

int RunReformChoiceDialog(DocumentView* view) {
    // Replaces the whole state, which also clears the texts shown the last time.
    choice = ChoiceDialog{view, {}, 0, IDOK};
    RunDialog(TheProgramFacts()->instance, kDialogReformChoice, view->window, ReformChoiceProc);
    return 1;
}

int ReformChoiceCommand(Document*, DocumentView* view) { return RunReformChoiceDialog(view); }
