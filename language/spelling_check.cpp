/*
 * Runs the spelling dialog with a message loop of its own. RunCheck opens the dialog and looks for
 * the first misspelt word; RunLoop then carries out one button press, one step of the suggestion
 * list or one message per turn. The dialog procedure merely notes the pressed button in
 * check.action, and CarryOut acts on it later from the loop. An action that settles a word goes on
 * to SearchOn, which selects the next word or ends the check. The state of the running check lies
 * in check, while lastChange holds what Undo needs and ignoreList outlives the single check.
 */
#include "language/spelling_check.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/text/flow_cursor.h"
#include "editing/undo/range_list_undo.h"
#include "editing/undo/undo_records.h"
#include "language/background_spelling.h"
#include "language/misspelling_search.h"
#include "language/spell_checker.h"
#include "language/suggestion_list.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/help.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/cursor/cursor_movement.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlReplacement = kSuggestionCombo,
    kControlChange = 11,
    kControlChangeAll = 12,
    kControlIgnore = 13,
    kControlIgnoreAll = 14,
    kControlAdd = 15,
    kControlUndo = 16,
    kControlHelp = 19,
};
// These act on the word found, so they stay disabled until a search has found one. Undo follows
// lastChange instead, and Help stays usable throughout.
constexpr int kActionControls[] = {kControlChange,    kControlReplacement, kControlChangeAll,
                                   kControlIgnoreAll, kControlAdd,         kControlIgnore};
// Leaving with kClosed makes RunLoop apply the change list to the rest of the text; kChecked does
// not.
enum EndState { kRunning = 0, kChecked = 1, kClosed = 2 };
// kListNew starts the list afresh for check.word, kListGoingOn asks for another step, and
// kListComplete lets the loop wait for messages.
enum FillState { kListComplete = 0, kListNew = 1, kListGoingOn = 2 };

constexpr int kNoAction = 0;
// Counts the closing zero, so a word has at most 79 bytes.
constexpr int kWordSize = 80;
constexpr int kMaxReplacement = 60;
constexpr int kHelpTopicSpelling = 6205;
constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;
constexpr UINT kYesNoCancelQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;

struct SpellCheckState {
    DocumentView* view;
    char word[kWordSize];
    int language;
    int endState;
    int fillState;
    // Holds one press at a time: the dialog procedure fills it only when it is kNoAction, and
    // RunLoop empties it after CarryOut has returned.
    int action;  // the button pressed, carried out by the dialog's loop
    char* changeList;
    int changeListSize;
    // The check of one word (more suggestions from its pop-up menu) ends
    // once the user dealt with it.
    int singleWord;
    int dealtWith;
};

SpellCheckState check = {};

// The last change, to be undone by putting the word back: it then joins the
// check's own undo step like every other change.
struct LastChange {
    // Set exactly while the Undo button is enabled; ForgetLastChange resets both together.
    int made;
    SelectionSnapshot start;  // a caret where the word began
    SelectionSnapshot end;    // a caret after its replacement
    char word[kWordSize];
};
LastChange lastChange = {};
// Null until a word is first ignored everywhere. It is kept from check to check, unlike the change
// list, which lasts for one.
char* ignoreList = nullptr;
int ignoreListSize = 0;

void RecheckMarks() {
    if (BackgroundSpellingOn()) RecheckDocumentSpelling(check.view->document, check.view);
}

void EnableActions(HWND dialog, int enable) {
    for (int id : kActionControls) EnableItem(dialog, id, enable);
}

void ForgetLastChange(HWND dialog) {
    lastChange.made = 0;
    EnableItem(dialog, kControlUndo, 0);
}

// The selected word's start as a caret.
void RecordWordStart(SelectionSnapshot* start) {
    // The snapshot may have been made with the cursor at either end of the word. With the anchor
    // at unit 4 and the cursor at unit 9 of one paragraph, the cursor is moved to 4; the other way
    // round it is already at the start.
    RecordSelectionSnapshot(check.view, start);
    const bool anchorFirst =
        start->anchorParagraph < start->cursorParagraph ||
        (start->anchorParagraph == start->cursorParagraph && start->anchorUnit < start->cursorUnit);
    if (anchorFirst) {
        start->cursorParagraph = start->anchorParagraph;
        start->cursorUnit = start->anchorUnit;
    }
    start->selectionKind = kSelectionCaret;
}

// Selects from the caret of start to the caret of end.
void SelectBetween(const SelectionSnapshot& start, const SelectionSnapshot& end) {
    // Copying end keeps the cursor behind the text, and the anchor comes from the cursor fields of
    // start, because RecordWordStart puts the word's start there.
    SelectionSnapshot range = end;
    range.selectionKind = kSelectionText;
    range.visible = 1;
    range.anchorParagraph = start.cursorParagraph;
    range.anchorUnit = start.cursorUnit;
    RestoreSelectionSnapshot(check.view, &range);
}

// The replacement as the user left it; false when there is none.
bool ReadReplacement(HWND dialog, char* text, int size) {
    // Emptied first, so that the text is a valid empty string even if the control delivers
    // nothing. The size passed includes the closing zero: 61 bytes take 60 characters.
    text[0] = 0;
    return SendItemMessage(dialog, kControlReplacement, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text)) > 0 &&
           text[0] != 0;
}

// A replacement the dictionaries reject may join the user dictionary; false
// when the user cancels the change.
bool ConfirmChange(HWND dialog, const char* replacement) {
    // Words on the ignore list pass as well, without a question.
    if (IsWordAcceptable(replacement, ignoreList, check.language)) return true;
    const int answer = ShowMessageBox(dialog, kTextAddCorrectionQuestion, kTextSpellingCaption, kYesNoCancelQuestion);
    if (answer == IDCANCEL) return false;
    // No falls through to the return below: the change is made, but the word is not added.
    if (answer == IDYES) {
        AddToUserDictionary(GetSpellChecker(check.language), replacement);
        RecheckMarks();
    }
    return true;
}

void SearchOn(HWND dialog) {
    // With a single word there is no further search; ending with kChecked and dealtWith set tells
    // RunSpellCheckOnWord that the user settled it.
    if (check.singleWord) {
        check.dealtWith = 1;
        check.endState = kChecked;
        return;
    }
    SetItemResString(dialog, kSuggestionStatus, kTextPleaseWait);
    // Overwrites check.word and check.language with the next find, so anything still needed of the
    // old word must be saved before SearchOn is called.
    if (FindNextMisspelling(check.view, check.word, kWordSize, &check.language, ignoreList, check.changeList, 0)) {
        check.fillState = kListNew;
        // Enter then takes the proposal for this word, whichever button was pressed last.
        FocusItem(dialog, kControlReplacement);
        return;
    }
    EnableActions(dialog, 0);
    ShowMessageBox(dialog, kTextSpellingComplete, kTextSpellingCaption, kInformation);
    check.endState = kChecked;
}

// The word and its replacement join the change list as one pair, or neither does.
bool AddToChangeList(const char* replacement) {
    // The size includes one zero that closes the whole list, hence 1 for a list not yet begun. If
    // the second append fails, that zero is put back at its old place: with a size of 9 before,
    // index 8 becomes zero again and the half pair is cut off.
    const int before = check.changeList ? check.changeListSize : 1;
    char* list = AppendToWordList(check.word, check.changeList, &check.changeListSize);
    if (!list) return false;
    check.changeList = list;
    list = AppendToWordList(replacement, check.changeList, &check.changeListSize);
    if (!list) {
        check.changeList[before - 1] = 0;
        check.changeListSize = before;
        return false;
    }
    check.changeList = list;
    return true;
}

void Change(HWND dialog, bool everywhere) {
    char replacement[kMaxReplacement + 1];
    if (!ReadReplacement(dialog, replacement, sizeof replacement) || !ConfirmChange(dialog, replacement)) return;
    // The pair is stored before the text is touched, so a list that cannot take it leaves the word
    // as it was.
    if (everywhere && !AddToChangeList(replacement)) return;
    SelectionSnapshot start;
    // Must come before the replacement, which alters the selection; the end is recorded after it
    // for the same reason. lastChange is filled only once the replacement has succeeded, so a
    // failure keeps the earlier undo.
    RecordWordStart(&start);
    if (!ReplaceSelectedWord(check.view, check.word, replacement, 1)) return;
    lastChange.made = 1;
    lastChange.start = start;
    RecordSelectionSnapshot(check.view, &lastChange.end);
    // Saved before SearchOn puts the next word into check.word.
    StrCopyN(lastChange.word, check.word, kWordSize - 1);
    lastChange.word[kWordSize - 1] = 0;
    EnableItem(dialog, kControlUndo, 1);
    SearchOn(dialog);
}

// The replacement gives way to the word it replaced, which is offered again.
void UndoLastChange(HWND dialog) {
    if (!lastChange.made) return;
    // Clears the flag and the button but not the positions and the word, which are still used
    // below. One change can be undone, not a series.
    ForgetLastChange(dialog);
    SelectBetween(lastChange.start, lastChange.end);
    if (!ReplaceSelectedWord(check.view, "", lastChange.word, 0)) return;
    // The old word may differ in length from its replacement, so its end is recorded anew and the
    // word is selected from the unchanged start, as after a search.
    SelectionSnapshot end;
    RecordSelectionSnapshot(check.view, &end);
    SelectBetween(lastChange.start, end);
    StrCopyN(check.word, lastChange.word, kWordSize - 1);
    check.word[kWordSize - 1] = 0;
    // Makes RunLoop build the suggestions again for the word put back.
    check.fillState = kListNew;
    EnableActions(dialog, 1);
    FocusItem(dialog, kControlReplacement);
    RecheckMarks();
}

void CarryOut(HWND dialog, int action) {
    switch (action) {
        case IDOK:
        case IDCANCEL:
            check.endState = kClosed;
            return;
        // A double press or Enter in the suggestion box counts as pressing Change.
        case kControlReplacement:
        case kControlChange:
            Change(dialog, false);
            return;
        case kControlChangeAll:
            Change(dialog, true);
            return;
        case kControlIgnoreAll: {
            // The word must be on the list before SearchOn, which passes that list to the search.
            // If it cannot be added, the dialog stays at this word.
            if (!AddToSpellCheckIgnoreList(check.word)) return;
            RecheckMarks();
            SearchOn(dialog);
            return;
        }
        case kControlAdd:
            AddToUserDictionary(GetSpellChecker(check.language), check.word);
            RecheckMarks();
            SearchOn(dialog);
            return;
        // The word joins no list here, so this choice covers the present place alone.
        case kControlIgnore:
            RecheckMarks();
            SearchOn(dialog);
            return;
        case kControlUndo:
            UndoLastChange(dialog);
            return;
        case kControlHelp:
            ShowHelp(dialog, kHelpCurrentTopic);
            return;
        default:
            return;
    }
}

LRESULT SpellCheckDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindowOnScreen(dialog);
            return 1;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // The combo box also reports other events, such as changes of its selection; just
            // these two codes count as a choice, while the buttons need a click.
            const bool chosen =
                id == kControlReplacement ? code == kComboDoublePress || code == kComboEnter : code == kNotifyClicked;
            // A press that arrives while another is still being carried out is dropped.
            if (chosen && check.action == kNoAction) check.action = id;
            return 1;
        }
        default:
            return 0;
    }
}

// The change list is applied to the rest of the text when the dialog closes.
void ApplyChangeList() {
    if (!check.changeList) return;
    HWND frame = TheProgramFacts()->frameWindow;
    SetBusyState(frame, kTextPleaseWait);
    // The results go to locals, because this pass is run for its replacements and must not disturb
    // check.
    char word[kWordSize];
    int language = 0;
    FindNextMisspelling(check.view, word, kWordSize, &language, nullptr, check.changeList, 1);
    SetBusyState(nullptr, 0);
}

void FreeChangeList() {
    MemFree(check.changeList);
    check.changeList = nullptr;
    check.changeListSize = 0;
}

// Nobody sits at a headless screen without a script: the check ends.
bool Unattended() { return !QwkScreenHasUser() && !IsMessageWaiting(); }

void RunLoop(HWND dialog) {
    // The order of the tests sets the priority: a vanished window, then a pressed button, then the
    // suggestions, and waiting last.
    while (check.endState == kRunning) {
        if (!IsWindow(dialog)) {
            check.endState = kClosed;
            break;
        }
        if (check.action != kNoAction) {
            const int action = check.action;
            CarryOut(dialog, action);
            check.action = kNoAction;
            continue;
        }
        if (check.fillState != kListComplete) {
            // Pending messages go before the next step of the list, so the dialog answers while
            // suggestions are still being gathered.
            if (IsMessageWaiting()) {
                ProcessOneMessage(dialog, nullptr);
                continue;
            }
            SpellChecker* checker = GetSpellChecker(check.language);
            if (!checker) break;
            const int newWord = check.fillState == kListNew;
            check.fillState = FillSuggestionList(checker, dialog, check.word, newWord) ? kListGoingOn : kListComplete;
            continue;
        }
        if (Unattended()) {
            check.endState = kClosed;
            break;
        }
        // Waiting is allowed here alone, when neither an action nor a list step is due; in the
        // branch above a message is known to be there.
        TheMessageLoopFlags()->waitAllowed = 1;
        ProcessOneMessage(dialog, nullptr);
    }
    // The list has to be applied before it is freed.
    if (check.endState == kClosed) ApplyChangeList();
    FreeChangeList();
}

// Background spelling waits, and the first change starts an undo step of its own.
template <typename Run>
void WhileChecking(Run run) {
    // What is set up before run is taken back after it in reverse order.
    SuspendBackgroundWork();
    SetSpellingBusy(1);
    SetNewRangeListRecord(1);
    run();
    SetNewRangeListRecord(0);
    SetSpellingBusy(0);
    ResumeBackgroundWork();
}

void RunCheck(DocumentView* view, int singleWord) {
    // Must precede the new check state, which would overwrite the pointer to an old list.
    FreeChangeList();
    check = SpellCheckState{view, {}, 0, kRunning, kListNew, kNoAction, nullptr, 0, singleWord, 0};
    ProgramFacts* program = TheProgramFacts();
    HWND frame = program->frameWindow;
    if (frame) EnableWindow(frame, FALSE);
    HWND dialog = CreateDialogById(program->instance, kDialogSpellCheck, frame, SpellCheckDialogProc);
    if (!dialog) {
        if (frame) EnableWindow(frame, TRUE);
        if (view->window) SetFocus(view->window);
        return;
    }
    EnableActions(dialog, 0);
    ForgetLastChange(dialog);
    UpdateWindow(dialog);
    view->findFlow = view->currentFlow;
    if (FindNextMisspelling(view, check.word, kWordSize, &check.language, ignoreList, nullptr, 0)) {
        EnableActions(dialog, 1);
        FocusItem(dialog, kControlReplacement);
        RunLoop(dialog);
    } else {
        ShowMessageBox(dialog, kTextNothingMisspelt, kTextSpellingCaption, kInformation);
    }
    // The frame is enabled before the dialog is destroyed; otherwise Windows could not activate it
    // and would turn to another window.
    if (frame) EnableWindow(frame, TRUE);
    if (view->window) SetFocus(view->window);
    // The dialog may be gone already, since RunLoop also ends when its window has disappeared.
    if (IsWindow(dialog)) DestroyWindow(dialog);
}

}  // namespace

void RunSpellCheck(DocumentView* view) { RunCheck(view, 0); }

int RunSpellCheckOnWord(DocumentView* view) {
    const int32_t helpTopic = SetHelpTopic(kHelpTopicSpelling);
    WhileChecking([view] { RunCheck(view, 1); });
    SetHelpTopic(helpTopic);
    // Still valid after the check, because RunCheck resets the state at its start and not at its
    // end.
    const int dealtWith = check.dealtWith;
    check.dealtWith = 0;
    return dealtWith;
}

int AddToSpellCheckIgnoreList(const char* word) {
    // On failure the old list stays in use; on success the returned pointer replaces it, so a
    // pointer got earlier from SpellCheckIgnoreList should not be kept.
    char* list = AppendToWordList(word, ignoreList, &ignoreListSize);
    if (!list) return 0;
    ignoreList = list;
    return 1;
}

int RunSpellCheckCommand(DocumentView* view) {
    const int32_t helpTopic = SetHelpTopic(kHelpTopicSpelling);
    int32_t fromStart = 0;
    if (RunTextInputDialog(TheProgramFacts()->frameWindow, 0, kDialogSpellCheckStart, kTextSpellCheckStart,
                           &fromStart) != IDOK) {
        SetHelpTopic(helpTopic);
        return 1;
    }
    // Without a start from the top, the cursor first goes back to the start of its word, so that
    // the word it stands in is checked whole.
    if (fromStart)
        ResetViewToFlow(view->document->mainFlow, view, true);
    else
        MoveCursorToWordStart(view, 0);
    WhileChecking([view] { RunCheck(view, 0); });
    SetHelpTopic(helpTopic);
    return 1;
}

const char* SpellCheckIgnoreList() { return ignoreList; }

void FreeSpellCheckState() {
    FreeChangeList();
    MemFree(ignoreList);
    ignoreList = nullptr;
    ignoreListSize = 0;
}
