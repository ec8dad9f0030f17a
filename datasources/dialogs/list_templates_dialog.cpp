/*
 * Runs the modal dialog that lists the templates and creates, edits, copies, renames, deletes or
 * runs them. ManagerProc sends each command to a handler, which typically takes the selected name
 * into the shared manager record, calls the store or the editor, and then brings the list box in
 * line. Handlers may point the document at a template's data source, so RunListTemplates saves the
 * document's own source settings before the dialog and puts them back after it. It also owns the
 * text buffer that the shared record uses meanwhile.
 */
#include <cstring>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/data_source.h"
#include "datasources/dialogs/list_production.h"
#include "datasources/dialogs/list_template_dialogs.h"
#include "datasources/dialogs/list_template_store.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "dialogs/name_prompts.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "fields/fields.h"
#include "language/language.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlNames = 10,
    kControlDelete = 12,
    kControlNew = 13,
    kControlRename = 14,
    kControlEdit = 15,
    kControlCopy = 16,
};
constexpr int32_t kHelpNewTemplate = 6497;
constexpr int32_t kHelpRenameTemplate = 6498;
constexpr int32_t kHelpCopyTemplate = 6499;
constexpr int kIndexNameSize = 40;

struct ManagerState {
    Document* document;
    DocumentView* view;
    ListTemplate record;
};
// Shared by the handlers, because the dialog procedure is given no context of its own; it allows
// one such dialog at a time. The record's text pointer is the block from RunListTemplates, so code
// that clears the record must carry that pointer over.
ManagerState manager;

// The document's data source as the dialog found it.
struct SourceSettings {
    char path[kDatabasePathSize];
    int32_t record;
    int16_t kind;
    uint16_t namesFlag;
    int32_t agreed;
    int32_t count;
};

SourceSettings SaveSource(const Document* document) {
    SourceSettings s{};
    StrCopy(s.path, document->databasePath);
    s.record = document->fileSettings.dataSourceRecord;
    s.kind = document->databaseKind;
    // Only this one bit is kept, so that restoring does not undo other flags.
    s.namesFlag = document->flags & kDocReadsDataRecord;
    s.agreed = document->databaseAgreed;
    s.count = document->mergeRecordCount;
    return s;
}

void RestoreSource(Document* document, const SourceSettings& s) {
    StrCopy(document->databasePath, s.path);
    document->fileSettings.dataSourceRecord = s.record;
    document->databaseKind = s.kind;
    // Clears the bit and puts the saved one in; the other flags stay as they are now.
    document->flags = static_cast<uint16_t>((document->flags & ~kDocReadsDataRecord) | s.namesFlag);
    document->databaseAgreed = s.agreed;
    document->mergeRecordCount = s.count;
}

// A template's section is named by the template: the index section's name is not one.
int ValidateName(const char* name) {
    char index[kIndexNameSize] = {};
    LoadResString(nullptr, kTextListTemplateIndex, index, sizeof index);
    // The limit is 23 characters, since the terminator takes the last byte of the name field.
    return name[0] && StrLen(name) < kListTemplateNameSize && StrCmpNoCase(name, index) != 0;
}

int32_t Count(HWND dialog) { return static_cast<int32_t>(SendItemMessage(dialog, kControlNames, LBM_GETCOUNT, 0, 0)); }

int32_t Selected(HWND dialog) {
    return static_cast<int32_t>(SendItemMessage(dialog, kControlNames, LBM_GETSELECTION, 0, 0));
}

// Compares without case, as SaveListTemplate does, so a name reported as present here is one whose
// index key a save would take over.
int32_t Find(HWND dialog, const char* name) {
    char entry[kListTemplateNameSize];
    for (int32_t i = 0; i < Count(dialog); i++) {
        GetEntryText(dialog, kControlNames, LBM_GETTEXT, i, entry, sizeof entry);
        if (StrCmpNoCase(entry, name) == 0) return i;
    }
    return -1;
}

void Select(HWND dialog, int32_t index) {
    SendItemMessage(dialog, kControlNames, LBM_SELECTITEM, static_cast<WPARAM>(index), 0);
}

// The selected name into the dialog's template; 0 when none is selected.
int TakeSelected(HWND dialog) {
    const int32_t selected = Selected(dialog);
    if (selected < 0) return 0;
    ListTemplate& t = manager.record;
    char* text = t.text;
    t = ListTemplate{};
    t.text = text;
    t.text[0] = 0;
    // Loading leaves bounds without a stored value untouched, so they have to start as "no range".
    t.first = t.last = kListTemplateNoRange;
    GetEntryText(dialog, kControlNames, LBM_GETTEXT, selected, t.name, sizeof t.name);
    return t.name[0] != 0;
}

void UpdateButtons(HWND dialog) {
    const int any = Count(dialog) > 0;
    // The New button is not in this set, so it stays usable with an empty list. The unary plus
    // turns the enumerators into int, giving the braced list a single element type together with
    // IDOK.
    for (int id : {+kControlNames, +IDOK, +kControlDelete, +kControlRename, +kControlEdit, +kControlCopy})
        EnableItem(dialog, id, any);
}

void AddName(void* dialog, const char* name) {
    SendItemMessage(static_cast<HWND>(dialog), kControlNames, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name));
}

void FillNames(HWND dialog) {
    SendItemMessage(dialog, kControlNames, LBM_RESET, 0, 0);
    // The dialog handle travels as the context pointer, because a lambda passed as a plain
    // function pointer cannot capture it.
    ForEachListTemplateName([](const char* name, void* context) { AddName(context, name); }, dialog);
    Select(dialog, 0);
    UpdateButtons(dialog);
}

// A name in the list is replaced only when the user agrees. 1 with a name to
// use (*replaced: the list entry it takes, or -1), 0 when cancelled.
int AskNewName(HWND dialog, char* name, int copy, int32_t* replaced) {
    for (;;) {
        const int answer = copy ? PromptForCopyName(dialog, name, kListTemplateNameSize, kTextCopyListTemplateCaption,
                                                    kHelpCopyTemplate, ValidateName)
                                : PromptForName(dialog, name, kListTemplateNameSize, kTextNewListTemplateCaption,
                                                kTextNewListTemplatePrompt, kHelpNewTemplate, ValidateName);
        if (answer != IDOK || !name[0]) return 0;
        *replaced = Find(dialog, name);
        // A free name is accepted at once. When the user declines the replacement, the loop
        // prompts again with the name still in the buffer.
        if (*replaced < 0) return 1;
        if (ShowFormattedMessageBox(dialog, kTextReplaceListTemplateQuestion, kTextMessageCaption,
                                    MB_YESNO | MB_ICONQUESTION, name) == IDYES)
            return 1;
    }
}

// Deleting and inserting at the same index keeps the entry's place: with replaced 2, entry 2 gets
// the new text and is selected. With -1 the name is added and the last entry is selected. Renaming
// uses this too, passing the entry's own index.
void EnterName(HWND dialog, const char* name, int32_t replaced) {
    if (replaced >= 0) SendItemMessage(dialog, kControlNames, LBM_DELETEITEM, static_cast<WPARAM>(replaced), 0);
    if (replaced >= 0)
        SendItemMessage(dialog, kControlNames, LBM_INSERTITEM, static_cast<WPARAM>(replaced),
                        reinterpret_cast<LPARAM>(name));
    else
        AddName(dialog, name);
    Select(dialog, replaced >= 0 ? replaced : Count(dialog) - 1);
    UpdateButtons(dialog);
}

void NewTemplate(HWND dialog) {
    char name[kListTemplateNameSize] = "";
    int32_t replaced = -1;
    if (!AskNewName(dialog, name, 0, &replaced)) return;
    ListTemplate& t = manager.record;
    // Assigning an empty record would lose the text block, so its pointer is set aside and put
    // back.
    char* text = t.text;
    t = ListTemplate{};
    t.text = text;
    t.text[0] = 0;
    StrCopy(t.name, name);
    t.kind = kSourceDosDbase;
    t.selection = kSelectAll;
    // A new template starts with the range from record 1 to record 1, not with "no range".
    t.first = t.last = 1;
    Document* document = manager.document;
    if (!ChooseDataSource(dialog, document, manager.view, t.path)) return;
    // The editor works with the document, so the chosen source is entered there as well;
    // RunListTemplates undoes this when the dialog ends.
    StrCopyN(document->databasePath, t.path, kDatabasePathSize - 1);
    document->databaseAgreed = kDatabaseAgreed;
    // The document's kind replaces the default set above.
    t.kind = document->databaseKind;
    // The list changes only when the editor reports success; cancelling leaves a template that was
    // to be replaced in its place.
    if (EditListTemplate(dialog, document, manager.view, &t)) EnterName(dialog, name, replaced);
}

void DeleteTemplate(HWND dialog) {
    // The index is needed after the deletion to remove the list entry and choose its neighbour.
    const int32_t selected = Selected(dialog);
    if (!TakeSelected(dialog) || ShowMessageBox(dialog, kTextDeleteListTemplateQuestion, kTextMessageCaption,
                                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteListTemplate(manager.record.name);
    SendItemMessage(dialog, kControlNames, LBM_DELETEITEM, static_cast<WPARAM>(selected), 0);
    // The entry above takes the selection: after deleting 3 it is 2, and after deleting 0 it is
    // the new entry 0.
    Select(dialog, selected > 0 ? selected - 1 : 0);
    UpdateButtons(dialog);
}

void RenameTemplate(HWND dialog) {
    const int32_t selected = Selected(dialog);
    if (!TakeSelected(dialog)) return;
    char name[kListTemplateNameSize];
    StrCopy(name, manager.record.name);
    if (PromptForRename(dialog, name, sizeof name, kTextRenameListTemplateCaption, kHelpRenameTemplate, ValidateName) !=
            IDOK ||
        !name[0])
        return;
    const int32_t taken = Find(dialog, name);
    // Finding the selected entry itself is allowed, so that a rename can change just the case,
    // such as "letter" to "Letter".
    if (taken >= 0 && taken != selected) {
        ShowMessageBox(dialog, kTextListTemplateNameTaken, kTextMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The store comes first; if it refuses, the list keeps the old name.
    if (!RenameListTemplate(manager.record.name, name)) return;
    EnterName(dialog, name, selected);
}

void EditTemplate(HWND dialog) {
    if (!TakeSelected(dialog)) return;
    ListTemplate& t = manager.record;
    LoadListTemplate(&t);
    // Comes before the next two steps because they are given the document and not the template.
    UseTemplateSource(manager.document, &t);
    Document* document = manager.document;
    RefreshDatabaseFields(document, manager.view);
    // Opened only to find out whether the source can be reached, and closed again at once.
    DataSource* source = OpenMergeDatabase(document);
    if (source) {
        CloseDataSource(source);
    } else {
        ShowErrorBox(dialog, kTextDataSourceCannotOpen);
        if (!ChooseDataSource(dialog, document, manager.view, t.path)) return;
        StrCopyN(document->databasePath, t.path, kDatabasePathSize - 1);
        t.kind = document->databaseKind;
        // The newly chosen source is stored before editing starts, so it is kept even if the user
        // then cancels the editor.
        SaveListTemplate(&t);
    }
    EditListTemplate(dialog, document, manager.view, &t);
}

void CopyTemplate(HWND dialog) {
    const int32_t selected = Selected(dialog);
    if (!TakeSelected(dialog)) return;
    char name[kListTemplateNameSize];
    StrCopy(name, manager.record.name);
    int32_t replaced = -1;
    if (!AskNewName(dialog, name, 1, &replaced)) return;
    ListTemplate& t = manager.record;
    // Must come before the new name is set, since the store finds the fields by the name in the
    // record. After that only the name differs from the template being copied.
    LoadListTemplate(&t);
    StrCopy(t.name, name);
    if (!SaveListTemplate(&t)) return;
    EnterName(dialog, name, replaced);
    // EnterName selects the copy; this returns to the template it was made from. Its index still
    // holds, because the copy was either appended or put in the place of an existing entry.
    Select(dialog, selected);
}

// Hands over a record with just the name and defaults. Success closes the dialog with IDOK; on
// failure it stays open so that another template can be chosen.
void RunSelected(HWND dialog) {
    if (!TakeSelected(dialog)) return;
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    const int produced = RunListTemplate(manager.document, manager.view, &manager.record);
    // The busy state ends before the dialog closes or the error box appears.
    SetBusyState(nullptr, 0);
    if (produced) {
        EndModalDialog(dialog, IDOK);
        return;
    }
    ShowErrorBox(dialog, kTextDataSourceCannotOpen);
}

LRESULT ManagerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CenterWindowOnScreen(dialog);
        FillNames(dialog);
        // With no templates OK is disabled, so the focus goes to New.
        FocusItem(dialog, Count(dialog) > 0 ? kControlNames : kControlNew);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // List notifications are handled before the test for clicks, which would otherwise discard a
    // double press.
    if (id == kControlNames) {
        if (code == static_cast<int>(kListNotifyDoublePress)) RunSelected(dialog);
        return 0;
    }
    if (code != kNotifyClicked) return 0;
    switch (id) {
        case IDOK:
            RunSelected(dialog);
            return 0;
        case IDCANCEL:
            EndModalDialog(dialog, IDCANCEL);
            return 0;
        case kControlNew:
            NewTemplate(dialog);
            return 0;
        case kControlDelete:
            DeleteTemplate(dialog);
            return 0;
        case kControlRename:
            RenameTemplate(dialog);
            return 0;
        case kControlEdit:
            EditTemplate(dialog);
            return 0;
        case kControlCopy:
            CopyTemplate(dialog);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

int RunListTemplates(Document* document, DocumentView* view) {
    auto* text = static_cast<char*>(MemAlloc(kListTemplateTextSize));
    if (!text) return 0;
    // The shared state has to be complete before RunDialog, since WM_INITDIALOG already runs
    // handlers.
    manager = ManagerState{document, view, ListTemplate{}};
    manager.record.text = text;
    text[0] = 0;
    const SourceSettings saved = SaveSource(document);
    const int32_t result =
        RunDialog(TheProgramFacts()->instance, kDialogListTemplates, view ? view->window : nullptr, ManagerProc);
    // Done however the dialog ended, because browsing or editing templates can have changed the
    // document's source.
    RestoreSource(document, saved);
    // The fields may still be those of a template's source, so they are read again for the
    // restored one. A document without a source path skips this.
    if (document->databasePath[0]) {
        SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
        RefreshDatabaseFields(document, view);
        SetBusyState(nullptr, 0);
    }
    MemFree(text);
    // Clears the pointer to the block just freed.
    manager = ManagerState{};
    // Only a negative dialog result counts as failure; closing with Cancel returns 1 as well.
    return result < 0 ? 0 : 1;
}
