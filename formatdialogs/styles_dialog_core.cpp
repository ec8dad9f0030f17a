/*
 * Runs a styles dialog whose own steps come as function pointers in a StylesDialogKind.
 * RunStylesDialog loads the field table, fills the list and passes its StylesDialog to the event
 * routine as the extra parameter. Clicks on the managing buttons go through RunButton to the
 * kind's steps, and StylesChanged then refills the list. The list field holds a position in the
 * list, not a style index, so SelectedStyle goes from one to the other by name. Style 0 can be
 * edited but neither renamed nor deleted.
 */
#include "formatdialogs/styles_dialog_core.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "dialogs/name_prompts.h"
#include "document/formats/char_formats.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Both dialogs show their list in the first field, under this id.
constexpr int kListField = 0, kListId = 10;
constexpr int kOkId = 1, kCancelId = 2;
constexpr int kCodeClicked = 2, kCodeChosen = 6;
constexpr uint32_t kInformationBox = 64, kYesNoQuestion = 36;
constexpr int kAnswerYes = 6;
constexpr int kLongestStyleName = 64;

// The dialog whose new-name prompt is open: its validator has no other way in.
StylesDialog* naming = nullptr;

// Validator of the new-name prompt, comparing without regard to letter case. An empty name passes
// here and is dropped by NewStyle.
int NameIsFree(const char* name) {
    StylesDialog* d = naming;
    if (!d || !name[0] || FindListedStyleName(&d->list, name) < 0) return 1;
    ShowFormattedMessageBox(GetActiveWindow(), d->kind->nameTakenText, kTextProgramName, kInformationBox, name);
    return 0;
}

// The kind's own update runs first, so the states of delete and rename set here prevail. Both are
// off for no selection (-1) and for style 0.
void UpdateButtons(HWND dialog, const StylesDialog* d) {
    const int32_t selected = SelectedStyle(d);
    d->kind->updateButtons(dialog, d, selected);
    EnableItem(dialog, d->kind->deleteId, selected >= 1);
    EnableItem(dialog, d->kind->renameId, selected >= 1);
}

// select is a style index, not a list position. The kind's hook comes last and so finds the list
// already refilled.
void StylesChanged(StylesDialog* d, int32_t select) {
    d->changed = 1;
    d->kind->fillList(d, select);
    if (d->kind->stylesChanged) d->kind->stylesChanged(d);
}

void NewStyle(HWND dialog, StylesDialog* d) {
    const StylesDialogKind* kind = d->kind;
    char name[kLongestStyleName] = "";
    // Set only while the prompt is open, because the validator receives nothing but the name.
    naming = d;
    const int named =
        PromptForName(dialog, name, kind->nameSize, kind->newCaption, kind->newPrompt, kind->newHelp, NameIsFree);
    naming = nullptr;
    if (!named || !name[0]) return;
    const int32_t selected = SelectedStyle(d);
    const int32_t made = kind->newStyle(dialog, d, name, selected);
    // When no style was made, the list is refilled with the earlier selection and the dialog does
    // not count as changed.
    if (made >= 0)
        StylesChanged(d, made);
    else
        kind->fillList(d, selected);
}

void RenameStyle(HWND dialog, StylesDialog* d) {
    const StylesDialogKind* kind = d->kind;
    const int32_t index = SelectedStyle(d);
    if (index < 1) return;
    // Points at the style's own name, so the prompt works on a copy and the style stays as it was
    // until all checks have passed.
    char* current = kind->styleName(d->document, index);
    char name[kLongestStyleName];
    StrCopyN(name, current, kind->nameSize - 1);
    // No validator is passed: NameIsFree would also refuse the style's own name in another letter
    // case. The loop below checks instead.
    if (!PromptForRename(dialog, name, kind->nameSize, kind->renameCaption, kind->renameHelp, nullptr)) return;
    if (!name[0] || std::strcmp(name, current) == 0) return;
    // Another style of that name; the style itself may take another letter case.
    for (int32_t at = FindListedStyleName(&d->list, name); at >= 0; at = FindListedStyleName(&d->list, name, at + 1)) {
        // The position found is turned into a style index before comparing, as the two differ once
        // a hidden style is left out of the list.
        if (kind->findStyle(d->document, d->list.names[at]) == index) continue;
        ShowMessageBox(GetActiveWindow(), kTextStyleRenameTaken, kTextProgramName, kInformationBox);
        return;
    }
    // Has to come before the name is overwritten, so that the undo step begins with the old name.
    kind->beginUndo(d);
    StrCopyN(current, name, kind->nameSize - 1);
    StylesChanged(d, index);
}

void RunButton(HWND dialog, StylesDialog* d, int id) {
    const StylesDialogKind* kind = d->kind;
    const int32_t selected = SelectedStyle(d);
    if (id == kind->newId) {
        NewStyle(dialog, d);
    } else if (id == kind->editId) {
        if (selected >= 0 && kind->editStyle(dialog, d, selected)) StylesChanged(d, selected);
    } else if (id == kind->renameId) {
        RenameStyle(dialog, d);
    } else if (id == kind->deleteId) {
        // basedOn is read after the deletion. Where that relinks the style as RetireStyle does,
        // the selection moves to the replacement: if 5 is based on a deleted 3 and 3 on a living
        // 1, style 1 is selected.
        if (selected >= 1 && kind->deleteStyle(dialog, d->document, d->view, selected))
            StylesChanged(d, kind->basedOn(d->document, selected));
    }
}

LRESULT StylesDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                          LPARAM lParam, LPARAM extra) {
    auto* d = reinterpret_cast<StylesDialog*>(extra);
    const StylesDialogKind* kind = d->kind;
    // The buttons are set up here, once the fields are in their controls.
    if (message == kFieldsWritten) {
        const int managing[] = {kind->newId, kind->deleteId, kind->renameId, kind->editId};
        if (d->mode == kStylePickMode) ShowStylesPickMode(dialog, managing, 4);
        UpdateButtons(dialog, d);
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Gives 0, which keeps the dialog open, when the kind needs a style and none is selected.
    if (id == kOkId) return !kind->okNeedsStyle || SelectedStyle(d) >= 0;
    if (id == kCancelId) return 1;
    if (id == kListId) {
        if (code == kCodeChosen) UpdateButtons(dialog, d);
        return 0;
    }
    if (code != kCodeClicked) return 0;
    if (id != kind->newId && id != kind->editId && id != kind->renameId && id != kind->deleteId) return 0;
    RunButton(dialog, d, id);
    // The command may have changed the selection or the styles, so the button states are worked
    // out again.
    UpdateButtons(dialog, d);
    return 1;
}

}  // namespace

int32_t SelectedStyle(const StylesDialog* d) {
    const char* name = SelectedStyleName(&d->list, &d->table[kListField]);
    return name ? d->kind->findStyle(d->document, name) : -1;
}

void ShowStylesPickMode(HWND dialog, const int* managingButtons, int count) {
    for (int i = 0; i < count; i++) ShowItem(dialog, managingButtons[i], 0);
    SetItemResString(dialog, kOkId, kTextPickStyle);
    SetItemResString(dialog, kCancelId, kTextCancelPick);
}

int ConfirmStyleDeletion(HWND owner, uint32_t questionText, const char* name) {
    return ShowFormattedMessageBox(owner, questionText, kTextDeleteStyleCaption, kYesNoQuestion, name) == kAnswerYes;
}

int RunStylesDialog(const StylesDialogKind* kind, HWND owner, Document* document, DocumentView* view, int16_t* style,
                    int mode) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kind->dialogId, &count);
    // A table with fewer fields than the kind counts on is refused before any field is used.
    if (!table || count < kind->fieldCount) {
        MemFree(table);
        return 0;
    }
    StylesDialog d = {};
    d.kind = kind;
    d.document = document;
    d.view = view;
    d.mode = mode;
    d.table = table;
    // kind, document and table must already be set, since fillList gets everything from d. A null
    // style or kUnsetWord selects nothing.
    kind->fillList(&d, style && *style != kUnsetWord ? *style : -1);
    int result = 0;
    if (RunFieldDialog(nullptr, kind->dialogId, owner, StylesDialogEvent, table, count, reinterpret_cast<LPARAM>(&d)) >
        0) {
        const int32_t picked = SelectedStyle(&d);
        if (picked >= 0) result |= kStylePicked;
        // With nothing selected the caller gets -1 here, and the result lacks kStylePicked.
        if (style) *style = static_cast<int16_t>(picked);
        // The caller's applying of the style joins this run's undo step.
        if (picked >= 0 && kind->pickJoinsUndo && mode != kStylePickMode) kind->beginUndo(&d);
    }
    if (d.changed) result |= kStylesChanged;
    // The list is freed only now because SelectedStyle above still reads its names.
    FreeStyleNameList(&d.list);
    MemFree(table);
    return result;
}
