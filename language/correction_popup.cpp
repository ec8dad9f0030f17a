/*
 * Runs a modal pop-up as a modeless dialog with its own message loop. One shared state carries the
 * word in and the outcome out: the loop goes on until a command stores a result other than
 * waiting, or the window is gone. While suggestions are still being found, the loop handles
 * waiting messages before each further call that fills the list, so input is answered in between.
 * An accepted correction is written straight into the caller's word buffer.
 */
#include "language/correction_popup.h"

#include <cstring>

#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "document/model/document_view.h"
#include "language/background_spelling.h"
#include "language/spell_checker.h"
#include "language/suggestion_list.h"
#include "language/textmodules/text_modules_dialog.h"
#include "language/typing_correction.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlProposal = kSuggestionCombo,
    kControlTake = 11,
    kControlDefineModule = 12,
    kControlIgnoreOnce = 13,
    kControlIgnoreAll = 14,
    kControlAddWord = 15,
};
enum Result { kWaiting = 0, kReplace = 1, kKeep = 2, kModuleDefined = 3 };
enum FillState { kListComplete = 0, kListNew = 1, kListGoingOn = 2 };

constexpr int kMaxProposal = 60;
constexpr UINT kInformationBeep = MB_ICONINFORMATION;
constexpr UINT kYesNoQuestion = MB_YESNO | MB_ICONQUESTION;

// The word buffer belongs to the caller and size counts its terminator. There is one instance, so
// a second pop-up started inside the first would overwrite its state.
struct PopupState {
    DocumentView* view;
    char* word;
    int size;
    int language;
    int result;
    int fillState;
};

PopupState popup = {};

void RecheckMarks() {
    if (BackgroundSpellingOn() && popup.view) RecheckDocumentSpelling(popup.view->document, popup.view);
}

// The proposal as the user left it goes into the word buffer; one the
// dictionaries reject may join the user dictionary first.
void AcceptCorrection(HWND dialog) {
    char text[kMaxProposal + 1] = {};
    if (SendItemMessage(dialog, kControlProposal, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)) <= 0 ||
        !text[0])
        return;
    // Answering no only skips the dictionary; the text still replaces the word. The recheck
    // follows the addition because it judges marked words anew and has to find the new entry.
    if (!IsWordAcceptable(text, TypingIgnoreList(), popup.language) &&
        ShowMessageBox(dialog, kTextAddCorrectionQuestion, kTextSpellingCaption, kYesNoQuestion) == IDYES) {
        AddToUserDictionary(GetSpellChecker(popup.language), text);
        RecheckMarks();
    }
    // A proposal may be longer than the caller's buffer, so it is cut: with a size of 20, at most
    // 19 characters are kept before the terminator.
    StrCopyN(popup.word, text, popup.size - 1);
    popup.word[popup.size - 1] = 0;
}

void Command(HWND dialog, int id, int code) {
    if (id == kControlProposal) {
        if (code == kComboDoublePress || code == kComboEnter) {
            AcceptCorrection(dialog);
            popup.result = kReplace;
        }
        return;
    }
    if (code != kNotifyClicked) return;
    switch (id) {
        // OK keeps the word as typed, just like Cancel; a proposal is taken through its own button
        // or from the combo box.
        case IDOK:
        case IDCANCEL:
            popup.result = kKeep;
            break;
        case kControlTake:
            AcceptCorrection(dialog);
            popup.result = kReplace;
            break;
        case kControlIgnoreAll:
            if (!AddToTypingIgnoreList(popup.word)) break;
            [[fallthrough]];
        case kControlIgnoreOnce:
            popup.result = kKeep;
            RecheckMarks();
            break;
        // A module dialog that reports no definition leaves the result waiting, so the pop-up goes
        // on and both windows are repainted.
        case kControlDefineModule:
            // The word names the new module; its text takes the word's place.
            if (RunTextModulesDialog(dialog, popup.view, popup.word, nullptr)) popup.result = kModuleDefined;
            if (TheProgramFacts()->frameWindow) UpdateWindow(TheProgramFacts()->frameWindow);
            if (IsWindow(dialog)) UpdateWindow(dialog);
            break;
        case kControlAddWord:
            AddToUserDictionary(GetSpellChecker(popup.language), popup.word);
            RecheckMarks();
            popup.result = kKeep;
            break;
        default:
            break;
    }
}

LRESULT CorrectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (!GetSpellChecker(popup.language)) return 0;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindowOnScreen(dialog);
            if (TheDisplayOptions()->editOptions & kOptionCorrectionSound) MessageBeep(kInformationBeep);
            return 1;
        case WM_COMMAND:
            Command(dialog, LOWORD(wParam), HIWORD(wParam));
            return 1;
        default:
            return 0;
    }
}

// Nobody sits at a headless screen without a script: the word stays as typed.
bool Unattended() { return !QwkScreenHasUser() && !IsMessageWaiting(); }

}  // namespace

int RunCorrectionPopup(DocumentView* view, char* word, int size, int language) {
    // Filled before the dialog is created, because creation already sends WM_INITDIALOG to a
    // procedure that reads the language from here.
    popup = PopupState{view, word, size, language, kWaiting, kListNew};
    SpellChecker* checker = GetSpellChecker(language);
    if (!checker) return 0;
    ProgramFacts* program = TheProgramFacts();
    HWND frame = program->frameWindow;
    if (frame) EnableWindow(frame, FALSE);
    HWND dialog = CreateDialogById(program->instance, kDialogTypingCorrection, frame, CorrectionDialogProc);
    if (!dialog) {
        if (frame) EnableWindow(frame, TRUE);
        if (view->window) SetFocus(view->window);
        return 0;
    }
    // Idle spelling steps answer 0 while either is set, so none alters the marks meanwhile. A
    // recheck asked for by a command still runs, as it tests neither.
    SuspendBackgroundWork();
    SetSpellingBusy(1);
    UpdateWindow(dialog);
    while (popup.result == kWaiting) {
        if (!IsWindow(dialog)) {
            popup.result = kKeep;
            break;
        }
        if (popup.fillState != kListComplete) {
            while (IsMessageWaiting() && popup.result == kWaiting) ProcessOneMessage(dialog, nullptr);
            // Handling messages may have ended or destroyed the dialog; going back to the loop
            // head settles both cases before the list is filled further.
            if (popup.result != kWaiting || !IsWindow(dialog)) continue;
            const int newWord = popup.fillState == kListNew;
            popup.fillState = FillSuggestionList(checker, dialog, popup.word, newWord) ? kListGoingOn : kListComplete;
            continue;
        }
        if (Unattended()) {
            popup.result = kKeep;
            break;
        }
        TheMessageLoopFlags()->waitAllowed = 1;
        ProcessOneMessage(dialog, nullptr);
    }
    SetSpellingBusy(0);
    ResumeBackgroundWork();
    // The frame is enabled before the dialog is destroyed, since Windows could otherwise activate
    // another program's window while the owner is still disabled.
    if (frame) EnableWindow(frame, TRUE);
    if (view->window) SetFocus(view->window);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (popup.result == kModuleDefined) return kCorrectionModuleDefined;
    return popup.result == kReplace ? 1 : 0;
}
