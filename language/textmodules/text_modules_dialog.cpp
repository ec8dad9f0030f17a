#include "language/textmodules/text_modules_dialog.h"

#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "controls/colorlist/color_list.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "dialogs/name_prompts.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/char_reading.h"
#include "formatdialogs/character_sample.h"
#include "language/textmodules/text_module_editing.h"
#include "language/textmodules/text_module_insert.h"
#include "language/textmodules/text_module_table.h"
#include "language/textmodules/text_modules.h"
#include "platform/drawing/font_list.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/commands/toolbar_state.h"
#include "views/richtext/rtf_control.h"
#include "views/window/format_strip.h"
#include "views/window/view_context.h"
#include "views/window/view_text.h"
#include "wince/api/user.h"

namespace {

enum ControlId {
    kControlNames = 10,
    kControlEditor = 11,
    kControlNew = 12,
    kControlDelete = 13,
    kControlRename = 14,
    kControlStore = 16,
    kControlFormatted = 17,
    kControlBold = 5903,  // the commands of the same numbers, run in the editor
    kControlItalic = 5904,
    kControlUnderline = 5905,
    kControlFace = 7719,
    kControlSize = 7720,
    kControlColour = 7751,
};
// A face, size or colour handed to the editor's command: at most 100 bytes.
constexpr int kCommandTextSize = 101;
constexpr LPARAM kSelectWholeText = 0 | (32767 << 16);
constexpr int kNameSize = kTextModuleNameMax + 1;
constexpr int kHelpNewModule = 1016;
constexpr int kHelpRenameModule = 1017;
// The selection is taken as the text of a new module; its backslashes are
// doubled so that they read back as themselves.
constexpr int kSelectionSize = kTextModuleLineMax + 1;

struct DialogState {
    DocumentView* view;
    const char* defineName;  // NULL in the normal mode
    const char* initialText;
    int found;
    int current;  // the table index of the shown module
};
DialogState state;

bool DefineMode() { return state.defineName != nullptr; }

HWND Editor(HWND dialog) { return GetItemWindow(dialog, kControlEditor); }

Document* EditorDocument(HWND dialog) {
    HWND editor = Editor(dialog);
    auto* view = editor ? reinterpret_cast<DocumentView*>(SendMessageW(editor, RTM_GETVIEW, 0, 0)) : nullptr;
    return view ? view->document : nullptr;
}

int Formatted(HWND dialog) { return SendItemMessage(dialog, kControlFormatted, BTM_GETCHECK, 0, 0) ? 1 : 0; }

// Through the dialog, which gives the focus back to its active item when it
// gets it (as it does once shown).
void FocusEditor(HWND dialog) { FocusItem(dialog, kControlEditor); }

void GetItemText(HWND dialog, int id, char* text, int size) {
    SendItemMessage(dialog, id, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text));
    text[size - 1] = 0;
}

void SetItemText(HWND dialog, int id, const char* text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void FillNames(HWND dialog) {
    SendItemMessage(dialog, kControlNames, LBM_RESET, 0, 0);
    for (int i = 0; i < TextModuleCount(); i++)
        SendItemMessage(dialog, kControlNames, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(TextModuleName(i)));
}

DocumentView* EditorView(HWND dialog) {
    HWND editor = Editor(dialog);
    return editor ? reinterpret_cast<DocumentView*>(SendMessageW(editor, RTM_GETVIEW, 0, 0)) : nullptr;
}

// The editor's document shows its format in this dialog's controls while the
// module is formatted; the size list holds the sizes of the shown face.
void ConnectEditor(HWND dialog) {
    DocumentView* view = EditorView(dialog);
    if (!view) return;
    view->document->hostDialog = dialog;
    view->document->formatDialog = Formatted(dialog) ? dialog : nullptr;
    CharFormat format;
    if (!Formatted(dialog) || !GetSelectionCharFormat(view->document, view, &format)) return;
    const Document* document = view->document;
    const char* face = format.font != kUnsetWord && format.font >= 0 && format.font < document->fonts.count
                           ? document->fonts.records[format.font].name
                           : "";
    RefillFontSizeCombo(dialog, kControlSize, face, 0, 0);
    SyncFormatToolbar(view->document, &format);
}

// Character formats apply to formatted modules only.
void EnableFormatButtons(HWND dialog) {
    const int formatted = Formatted(dialog) && TextModuleName(state.current) != nullptr;
    for (int id : {+kControlBold, +kControlItalic, +kControlUnderline, +kControlFace, +kControlSize, +kControlColour})
        EnableItem(dialog, id, formatted);
    ConnectEditor(dialog);
    if (formatted) return;
    SetItemText(dialog, kControlFace, "");
    SetItemText(dialog, kControlSize, "");
    SendItemMessage(dialog, kControlColour, CBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
}

void FillFaces(HWND dialog) {
    for (int32_t i = 0; i < TheAppFontList().count; ++i)
        SendItemMessage(dialog, kControlFace, CBM_ADDITEM, 0,
                        reinterpret_cast<LPARAM>(TheAppFontList().entries[i].name));
    FillColorList(dialog, kControlColour, CBM_ADDITEM, 0);
}

// Runs a formatting command on the editor's own view, with the box's text for the lists.
void RunEditorCommand(HWND dialog, int command, int textBox) {
    HWND editor = Editor(dialog);
    if (!editor) return;
    char text[kCommandTextSize] = "";
    if (textBox) GetItemText(dialog, textBox, text, sizeof text);
    SendMessageW(editor, RTM_COMMAND, static_cast<WPARAM>(command), textBox ? reinterpret_cast<LPARAM>(text) : 0);
}

// Enter in the face box takes the first face that begins with what was typed.
void CompleteFace(HWND dialog) {
    char typed[kCommandTextSize] = "";
    GetItemText(dialog, kControlFace, typed, sizeof typed);
    const auto index =
        SendItemMessage(dialog, kControlFace, CBM_FINDPREFIX, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed));
    if (index < 0) return;
    SendItemMessage(dialog, kControlFace, CBM_SELECTITEM, static_cast<WPARAM>(index), 0);
}

// The face and size boxes: their text is applied when they lose the focus.
// Enter gives the focus back to the editor, and so applies it; the dialog
// takes that Enter for itself, so that it does not close the dialog (1).
LRESULT FormatBoxCommand(HWND dialog, int id, int code) {
    switch (code) {
        case kComboFocusGained:
            SendItemMessage(dialog, id, CBM_SETEDITSEL, 0, kSelectWholeText);
            return 0;
        case kComboFocusLost:
            if (id == kControlFace) {
                char face[kCommandTextSize] = "";
                GetItemText(dialog, kControlFace, face, sizeof face);
                RefillFontSizeCombo(dialog, kControlSize, face, 0, 0);
            }
            RunEditorCommand(dialog, id, id);
            return 0;
        case kComboEnter:
            if (id == kControlFace) CompleteFace(dialog);
            FocusEditor(dialog);
            return 1;
        case kComboClosedWithOtherSelection:
            FocusEditor(dialog);
            return 0;
        default:
            return 0;
    }
}

void ShowCurrent(HWND dialog) {
    HWND editor = Editor(dialog);
    const char* entry = TextModuleName(state.current);
    if (!entry) {
        if (editor) SendMessageW(editor, RTM_SETTEXT, 0, 0);
        EnableFormatButtons(dialog);
        return;
    }
    SendItemMessage(dialog, kControlNames, LBM_SELECTITEM, static_cast<WPARAM>(state.current), 0);
    SetItemCheck(dialog, kControlFormatted, IsFormattedTextModule(entry));
    if (editor)
        SendMessageW(editor, RTM_SETTEXT, static_cast<WPARAM>(Formatted(dialog)),
                     reinterpret_cast<LPARAM>(TextModuleText(state.current)));
    EnableFormatButtons(dialog);
}

// After names come or go: the list again, the current module in range and shown.
void Refresh(HWND dialog) {
    const int count = TextModuleCount();
    if (state.current >= count) state.current = count - 1;
    if (state.current < 0) state.current = 0;
    FillNames(dialog);
    const BOOL any = count > 0;
    for (int id : {+kControlNames, +kControlFormatted, +kControlDelete, +kControlRename, +kControlStore, IDOK})
        EnableItem(dialog, id, any);
    if (!any && !DefineMode()) FocusItem(dialog, kControlNew);
    ShowCurrent(dialog);
}

// Stores the editor's text in the shown module; when asking, only a changed
// text the user wants kept. An empty text deletes the module. 0 when the
// text could not be stored (the user has been told).
int StoreEditorText(HWND dialog, bool ask) {
    HWND editor = Editor(dialog);
    Document* document = EditorDocument(dialog);
    if (!editor || !document || TextModuleCount() == 0) return 1;
    if (ask && (!document->modified || ShowMessageBox(dialog, kTextStoreTextModuleQuestion, kTextMessageCaption,
                                                      MB_YESNO | MB_ICONQUESTION) != IDYES))
        return 1;
    const int formatted = Formatted(dialog);
    const auto length = static_cast<int32_t>(SendMessageW(editor, RTM_GETTEXT, static_cast<WPARAM>(formatted), 0));
    auto* text = length <= kTextModuleLineMax ? static_cast<char*>(MemAlloc(static_cast<uint32_t>(length))) : nullptr;
    if (!text) {
        ShowErrorBox(dialog, length > kTextModuleLineMax ? kTextModuleTooLong : kTextNotEnoughMemory);
        return 0;
    }
    SendMessageW(editor, RTM_GETTEXT, static_cast<WPARAM>(formatted), reinterpret_cast<LPARAM>(text));
    const bool empty = IsEmptyTextModuleText(text);
    const int next = StoreTextModuleAt(state.current, text, formatted);
    MemFree(text);
    if (next < 0) {
        ShowErrorBox(dialog, kTextModuleTooLong);
        return 0;
    }
    document->modified = 0;
    if (!empty) return 1;
    state.current = next;
    Refresh(dialog);
    return 1;
}

// The prompts check the name as typed; the characters a name cannot hold
// are replaced when the name is taken.
int ValidateTypedName(const char* name) {
    char copy[kNameSize];
    if (StrLen(name) > kTextModuleNameMax) return 0;
    StrCopy(copy, name);
    return ValidateTextModuleName(copy);
}

void AddModule(HWND dialog, const char* name) {
    const int index = AddNamedTextModule(name, Formatted(dialog), state.initialText);
    if (index < 0) return;
    state.current = index;
    Refresh(dialog);
}

void NewModule(HWND dialog) {
    StoreEditorText(dialog, true);
    SetItemCheck(dialog, kControlFormatted, 0);
    char name[kNameSize] = "";
    if (PromptForName(dialog, name, sizeof name, kTextNewTextModuleCaption, kTextNewTextModulePrompt, kHelpNewModule,
                      ValidateTypedName) == IDOK) {
        CleanTextModuleName(name);
        AddModule(dialog, name);
    }
    Refresh(dialog);
    FocusEditor(dialog);
}

void DeleteModule(HWND dialog) {
    const char* entry = TextModuleName(state.current);
    if (!entry ||
        ShowMessageBox(dialog, kTextDeleteTextModuleQuestion, kTextMessageCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    char* name = StrDup(entry);
    if (!name) return;
    DeleteTextModule(name);
    MemFree(name);
    Refresh(dialog);
}

void RenameModule(HWND dialog) {
    const char* entry = TextModuleName(state.current);
    if (!entry || StrLen(entry) > kTextModuleNameMax) return;
    char oldName[kNameSize], name[kNameSize];
    StrCopy(oldName, entry);
    StrCopy(name, entry);
    if (PromptForRename(dialog, name, sizeof name, kTextRenameTextModuleCaption, kHelpRenameModule,
                        ValidateTypedName) != IDOK ||
        !name[0])
        return;
    CleanTextModuleName(name);
    StrToUpper(name);
    StoreEditorText(dialog, false);
    if (TextModuleIndex(oldName) >= 0 && RenameTextModule(oldName, name)) state.current = TextModuleIndex(name);
    Refresh(dialog);
}

void ChooseModule(HWND dialog) {
    const auto selected = SendItemMessage(dialog, kControlNames, LBM_GETSELECTION, 0, 0);
    const char* entry = TextModuleName(static_cast<int>(selected));
    if (!entry || selected == state.current) return;
    char* name = StrDup(entry);
    if (!name) return;
    // Storing may delete the shown module, which moves the others.
    StoreEditorText(dialog, true);
    const int index = TextModuleIndex(name);
    MemFree(name);
    if (index >= 0) state.current = index;
    Refresh(dialog);
}

void ToggleFormatted(HWND dialog) {
    const int formatted = !Formatted(dialog);
    SetItemCheck(dialog, kControlFormatted, formatted);
    EnableFormatButtons(dialog);
    const char* text = TextModuleText(state.current);
    HWND editor = Editor(dialog);
    if (!text || !editor) return;
    if (!formatted) SendMessageW(editor, RTM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    if (Document* document = EditorDocument(dialog)) MarkDocumentChanged(document);
    TheTextModuleTable()->modified = 1;
}

// Both ways out keep what the dialog changed and drop the modules left empty.
void Close(HWND dialog, int ok) {
    const char* shown = TextModuleName(state.current);
    char* name = shown ? StrDup(shown) : nullptr;
    // OK stays open on a text that could not be kept, so that it is not lost.
    if (!StoreEditorText(dialog, !ok) && ok) {
        MemFree(name);
        return;
    }
    DeleteEmptyTextModules();
    // The shown module may have been one of them: then nothing is inserted.
    state.current = name ? TextModuleIndex(name) : -1;
    MemFree(name);
    state.found = 0;
    if (ok && DefineMode()) {
        const int index = TextModuleIndex(state.defineName);
        state.found = index >= 0;
        if (index >= 0) state.current = index;
    }
    EndModalDialog(dialog, ok ? IDOK : IDCANCEL);
}

LRESULT Command(HWND dialog, int id, int code) {
    switch (id) {
        case kControlNew:
            if (code == kNotifyClicked) NewModule(dialog);
            return 0;
        case kControlDelete:
            if (code == kNotifyClicked) DeleteModule(dialog);
            return 0;
        case kControlRename:
            if (code == kNotifyClicked) RenameModule(dialog);
            return 0;
        case kControlStore:
            if (code == kNotifyClicked) StoreEditorText(dialog, false);
            return 0;
        case kControlFormatted:
            if (code == kNotifyClicked) ToggleFormatted(dialog);
            return 0;
        case kControlBold:
        case kControlItalic:
        case kControlUnderline:
            if (code != kNotifyClicked) return 0;
            RunEditorCommand(dialog, id, 0);
            FocusEditor(dialog);
            return 0;
        case kControlFace:
        case kControlSize:
            return FormatBoxCommand(dialog, id, code);
        case kControlColour:
            if (code != static_cast<int>(kComboEditChanged) && code != static_cast<int>(kComboEnter) &&
                code != static_cast<int>(kComboChosenWithPen) &&
                code != static_cast<int>(kComboClosedWithOtherSelection))
                return 0;
            RunEditorCommand(dialog, kControlColour, kControlColour);
            FocusEditor(dialog);
            return 0;
        case kControlNames:
            if (code == static_cast<int>(kListNotifySelChange)) ChooseModule(dialog);
            return 0;
        case IDOK:
        case IDCANCEL:
            // Not when the button merely takes the focus.
            if (code == kNotifyClicked) Close(dialog, id == IDOK);
            return 0;
        default:
            return 0;
    }
}

void InitDialog(HWND dialog) {
    CenterWindowOnScreen(dialog);
    state.current = 0;
    FillFaces(dialog);
    if (DefineMode() && state.defineName[0]) {
        SetItemResString(dialog, IDOK, kTextDefineModuleOk);
        SetItemResString(dialog, IDCANCEL, kTextDefineModuleCancel);
        AddModule(dialog, state.defineName);
    }
    Refresh(dialog);
    if (DefineMode()) {
        FocusEditor(dialog);
        return;
    }
    FocusItem(dialog, TextModuleCount() > 0 ? kControlNames : IDCANCEL);
}

LRESULT TextModulesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
        return 0;
    }
    if (message == WM_COMMAND) return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    if (message == CTL_OWNERDRAW && lParam) {
        const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
        if (item->controlId == kControlColour) return DrawColorListItem(dialog, item, 1);
    }
    return 0;
}

// The selection's text as a module's text: backslashes doubled.
char* CaptureSelection(DocumentView* view) {
    char selected[kSelectionSize / 2];
    if (GetSelectedText(view, selected, sizeof selected) <= 0) return nullptr;
    auto* text = static_cast<char*>(MemAlloc(kSelectionSize));
    if (!text) return nullptr;
    char* out = text;
    for (const char* p = selected; *p; ++p) {
        if (*p == '\\') *out++ = '\\';
        *out++ = *p;
    }
    *out = 0;
    return text;
}

void InsertCurrent(DocumentView* view) {
    const char* text = TextModuleText(state.current);
    if (!text || !AcquireViewDC(view)) return;
    InsertTextModuleText(view->currentFlow, view, text, kUndoTypeModuleInserted);
    ReleaseViewDC(view);
    if (view->window) UpdateWindow(view->window);
}

}  // namespace

int RunTextModulesDialog(HWND owner, DocumentView* view, const char* defineName, const char* text) {
    if (!IsTextModuleTableLoaded() && !LoadTextModules()) return 0;
    char* captured = !defineName && !text && view ? CaptureSelection(view) : nullptr;
    state = DialogState{view, defineName, text ? text : captured, 0, 0};
    const int32_t result = RunDialog(TheProgramFacts()->instance, kDialogTextModules, owner, TextModulesDialogProc);
    int done = result == IDOK ? 1 : 0;
    if (DefineMode())
        done = done && state.found;
    else if (done && view)
        InsertCurrent(view);
    MemFree(captured);
    if (view) UpdateToolbarStates(view);
    state = DialogState{};
    return done;
}

int TextModulesCommand(TextFlow*, DocumentView* view) {
    return view ? RunTextModulesDialog(view->window, view, nullptr, nullptr) : 0;
}
