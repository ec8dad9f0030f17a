/*
 * Lists the words of a user dictionary file, lets them be deleted and writes the list back.
 * RunUserDictionaryEditor prepares the shared editor record and runs the dialog; Fill selects the
 * starting language and has ChangeLanguage load its file. ChangeLanguage is the one place where a
 * list is saved: it writes the old list before it loads the next, and OK calls it with loading
 * switched off. The list control itself holds the words between loading and saving, and
 * editor.path names the file they belong to.
 */
#include "language/dialogs/user_dictionary_editor.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/message_boxes.h"
#include "document/model/document_view.h"
#include "editing/text/text_positions.h"
#include "language/background_spelling.h"
#include "language/char_language.h"
#include "language/dialogs/lookup_dialog_items.h"
#include "language/language_table.h"
#include "language/spell_checker.h"
#include "language/spelling_requests.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "shell/option_settings.h"
#include "shell/user_profile.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

enum ControlId { kControlWords = 10, kControlDelete = 11, kControlLanguage = 13 };
// Words are at most this long; a longer line is kept whole up to the buffer.
constexpr int kLineSize = 1024;
constexpr char kEndOfFile = 0x1A;
// The edit options switched off while the editor runs.
constexpr uint32_t kSuspendedOptions = kGeneralTypingAids | kEditBackgroundSpelling;

// The path belongs to the words now listed and is empty until the first load. With loadOnChange 0,
// ChangeLanguage saves the list and loads no other.
struct EditorState {
    HWND owner;
    int modified;
    int loadOnChange;
    uint32_t savedOptions;
    int language;  // table index, -1 none
    char path[kSavePathSize];
};
EditorState editor;

int ListCount(HWND dialog) { return static_cast<int>(SendToItem(dialog, kControlWords, LBM_GETCOUNT, 0, nullptr)); }

// Reads the file's lines, the last one also without its line feed.
void ReadWords(HWND dialog, FileStream* stream) {
    char line[kLineSize], converted[kLineSize];
    while (FileGetLine(line, sizeof line, stream)) {
        size_t n = std::strlen(line);
        // The rest of a line longer than the buffer is read past, not listed as words of its own.
        if (n == sizeof line - 1 && line[n - 1] != '\n')
            for (int c = FileGetChar(stream); c >= 0 && c != '\n'; c = FileGetChar(stream)) {}
        // The line feed goes first and then a carriage return before it, so lines ending in either
        // "\r\n" or "\n" give the bare word.
        if (n > 0 && line[n - 1] == '\n') line[--n] = 0;
        if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
        OemToAnsiText(line, converted);
        const char* word = converted;
        while (*word == ' ') word++;
        // Blank lines and a line that begins with the end-of-file character are passed over;
        // reading goes on after them.
        if (!word[0] || word[0] == kEndOfFile) continue;
        SendToItem(dialog, kControlWords, LBM_ADDITEM, 0, word);
    }
}

// 0 when the file could not be opened: the editor then ends.
int LoadUserDictionaryList(HWND dialog, int language) {
    char userFile[64];
    LanguageField(LanguageByIndex(language), kLanguageUserFile, userFile);
    char folder[kSavePathSize];
    FolderOfPath(SettingsFileBase(1), folder);
    // User dictionaries lie in the folder of the settings file. The path is set before the file is
    // looked for, so a language without a file still has a place to be saved to.
    FormatText(editor.path, sizeof editor.path, "%s%s", folder, userFile);
    SendToItem(dialog, kControlWords, LBM_RESET, 0, nullptr);
    // A missing file is an empty dictionary and no error.
    if (!FileExists(editor.path)) return 1;
    SetBusyState(TheProgramFacts()->frameWindow, 0);
    FileStream* stream = OpenStream(editor.path, "rb");
    SetBusyState(nullptr, 0);
    if (!stream) {
        ShowMessageBox(TheProgramFacts()->frameWindow, kTextUserDictionaryCannotOpen, kTextGeneralErrorCaption,
                       MB_OK | MB_ICONSTOP);
        EndModalDialog(dialog, IDCANCEL);
        return 0;
    }
    ReadWords(dialog, stream);
    FileClose(stream);
    FocusItem(dialog, kControlWords);
    SendToItem(dialog, kControlWords, LBM_SELECTITEM, 0, nullptr);
    return 1;
}

// Writes the list in place of the file (which keeps its old words when
// that fails); an empty list deletes the file.
int SaveUserDictionaryList(HWND dialog) {
    // The words are converted back to the OEM character set, the reverse of what ReadWords did,
    // and each gets its own line.
    const int count = ListCount(dialog);
    if (count == 0) {
        DeleteFileByName(editor.path);
        return 1;
    }
    SaveTarget target;
    FileStream* stream = BeginSave(&target, editor.path);
    bool written = stream != nullptr;
    char word[kLineSize], converted[kLineSize];
    for (int i = 0; written && i < count; i++) {
        GetEntryText(dialog, kControlWords, LBM_GETTEXT, i, word, sizeof word);
        AnsiToOemText(word, converted);
        // The first failed write ends the loop through its condition.
        written = FilePutString(converted, stream) >= 0 && FilePutString("\r\n", stream) >= 0;
    }
    // Three failures come together below: no stream, a failed write and a failed commit. The
    // target is abandoned just for the failed write, where a save was begun but not committed.
    if (written && CommitSave(&target)) return 1;
    if (stream && !written) AbandonSave(&target);
    ShowErrorBox(dialog, kTextUserDictionaryCannotWrite);
    return 0;
}

void ChangeLanguage(HWND dialog) {
    // The combo box position is turned into a table index. With loading switched off the index is
    // -1, which differs from a loaded language and so leads to a last save.
    const auto position = SendToItem(dialog, kControlLanguage, CBM_GETSELECTION, 0, nullptr);
    const int language = editor.loadOnChange ? ListPositionToLanguage(static_cast<int>(position)) : -1;
    if (language == editor.language) return;
    // On the first call from Fill the path is still empty, so there is no list to save.
    if (editor.path[0]) SaveUserDictionaryList(dialog);
    // The language number is one more than the table index: index 2 loads number 3. After a failed
    // load the dialog is already ending, and the index is left as it was.
    if (editor.loadOnChange && !LoadUserDictionaryList(dialog, language + 1)) return;
    editor.language = language;
}

// The language at the cursor of the owner's view, else the default one.
int StartLanguage() {
    DocumentView* view = AcquireWindowViewDC(editor.owner);
    int number = 0;
    if (view) {
        const TextPosition& at = view->cursor.position;
        if (at.paragraph)
            number = GetCharFormatLanguage(view->document, CharFormatAtOffset(view->document, at.paragraph, at.offset));
        ReleaseViewDC(view);
    }
    // The text's language numbers start at 1 and 0 means none, so number 3 becomes table index 2.
    return number > 0 ? number - 1 : DefaultLanguageIndex();
}

void Fill(HWND dialog) {
    int32_t count = 0;
    auto** names = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &count));
    // The first and the last name of the block are left out: of 12 names, those at 1 to 10 are
    // added.
    for (int32_t i = 1; names && i < count - 1; i++) SendToItem(dialog, kControlLanguage, CBM_ADDITEM, 0, names[i]);
    MemFree(names);
    SendToItem(dialog, kControlLanguage, CBM_SELECTITEM, static_cast<WPARAM>(LanguageToListPosition(StartLanguage())),
               nullptr);
    // The index -1 matches no loaded language, so the call below is sure to load. Before this
    // point loadOnChange is 0, and a selection notice from the filling would find -1 on both sides
    // and do nothing.
    editor.language = -1;
    editor.loadOnChange = 1;
    ChangeLanguage(dialog);
}

void DeleteWord(HWND dialog) {
    const auto selected = SendToItem(dialog, kControlWords, LBM_GETSELECTION, 0, nullptr);
    if (selected < 0) return;
    SendToItem(dialog, kControlWords, LBM_DELETEITEM, static_cast<WPARAM>(selected), nullptr);
    const int count = ListCount(dialog);
    // The word that moved up is selected, or the new last one. Of 5 words, deleting position 1
    // selects 1 again, and deleting position 4 selects 3.
    if (count > 0)
        SendToItem(dialog, kControlWords, LBM_SELECTITEM, static_cast<WPARAM>(selected < count ? selected : count - 1),
                   nullptr);
    editor.modified = 1;
}

LRESULT EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Fill(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kControlLanguage && code == kComboSelectionChanged) {
        ChangeLanguage(dialog);
    } else if (id == kControlDelete && code == kNotifyClicked) {
        DeleteWord(dialog);
    } else if (id == IDOK) {
        // Loading is switched off first, so ChangeLanguage saves the list and stops there.
        editor.loadOnChange = 0;
        ChangeLanguage(dialog);
        EndModalDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        // Cancel gives up the deletions in the list now shown; lists left earlier by a change of
        // language have already been saved.
        EndModalDialog(dialog, IDCANCEL);
    }
    return 0;
}

}  // namespace

int RunUserDictionaryEditor(HWND owner) {
    editor = EditorState{owner, 0, 0, 0, -1, {}};
    // The checkers read the user dictionaries again when next needed.
    CloseAllSpellCheckers();
    // A reference to the live options, so that the changes here take effect at once.
    uint32_t& options = TheDisplayOptions()->editOptions;
    editor.savedOptions = options;
    options &= ~kSuspendedOptions;
    const int32_t result = RunDialog(TheProgramFacts()->instance, kDialogUserDictionary, owner, EditorProc);
    // Puts back just the suspended bits; other options keep the values they have now.
    options = (options & ~kSuspendedOptions) | (editor.savedOptions & kSuspendedOptions);
    // Deleted words may now count as misspelled, so the document is marked for checking again.
    // Nothing clears the flag, so this also follows a deletion that was cancelled.
    if (editor.modified) {
        if (DocumentView* view = AcquireWindowViewDC(owner)) {
            MarkDocumentForSpelling(view->document);
            if (BackgroundSpellingOn()) RecheckDocumentSpelling(view->document, view);
            ReleaseViewDC(view);
        }
        SetIdleTargetWindow(TheProgramFacts()->frameWindow);
    }
    return result < 0 ? 0 : 1;
}
