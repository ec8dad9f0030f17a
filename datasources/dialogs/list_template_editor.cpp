/*
 * Lets the user edit one list template against the document's data source, and choose another
 * source through a file dialog. Opening the editor fills the controls from the template and counts
 * the source's records; EditorProc then passes clicks and typing to small handlers, and OK gathers
 * the controls into the template and saves it if something differs. The handlers share one global
 * state that is valid only while the dialog runs, so two editors cannot be open at once. A newly
 * chosen source goes into the document at once, and Cancel does not take it back.
 */
#include <cstdio>
#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/data_source.h"
#include "datasources/dialogs/list_production.h"
#include "datasources/dialogs/list_template_dialogs.h"
#include "datasources/dialogs/list_template_store.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/file_dialog.h"
#include "dialogs/file_list_fields.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "fields/fields.h"
#include "language/language.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The numbers must match the dialog template. All, marked and range must stay consecutive and in
// this order, because the selection value is computed from the id.
enum ControlId {
    kControlSource = 9,
    kControlText = 10,
    kControlFields = 11,
    kControlLabels = 12,
    kControlList = 13,
    kControlColumns = 14,
    kControlRowValue = 16,
    kControlAll = 17,
    kControlMarked = 18,
    kControlRange = 19,
    kControlFirst = 20,
    kControlLast = 21,
    kControlOtherSource = 22,
};
constexpr int kNumberSize = 16;
constexpr int kShownPathLength = 40;
constexpr int kSourceLabelSize = 300;
constexpr int kFieldNameSize = 64;
// The data-source dialog's fields: the names option, then the file.
constexpr int32_t kNamesOptionRecord = 0;
constexpr int32_t kSourceNameRecord = 1;
// The kinds of the data-source dialog's file types, in their order.
constexpr int16_t kTypeKinds[] = {kSourceDosDbase, kSourceDbase, kSourceDosDelimited, kSourceDelimited};

// The pointers are borrowed from the caller of EditListTemplate for the length of the dialog.
struct EditorState {
    Document* document;
    DocumentView* view;
    ListTemplate* record;
    // What SaveListTemplate returned; stays 0 after Cancel or an OK without changes.
    int saved;
    // Records that can be listed: a first record holding the field names is not counted.
    int32_t recordCount;
    int32_t selection;
    int filling;  // range fields being set by the dialog itself
};
EditorState editor;

// An empty field or one without a leading number reads as 0; "12a" reads as 12.
int32_t ReadNumber(HWND dialog, int id) {
    char text[kNumberSize] = {};
    SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return static_cast<int32_t>(strtol(text, nullptr, 10));
}

// Zero and negative values show as an empty field, which ReadNumber reads back as 0. The count in
// filling is raised around the write so that RangeTyped does not take the change for the user's
// typing.
void WriteNumber(HWND dialog, int id, int32_t value) {
    char text[kNumberSize] = {};
    if (value > 0) snprintf(text, sizeof text, "%d", static_cast<int>(value));
    editor.filling++;
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    editor.filling--;
}

void ShowSourcePath(HWND dialog) {
    char shown[kSourcePathSize];
    StrCopy(shown, editor.document->databasePath);
    // Shortened from the front, so that the file's name stays in sight.
    for (int before = StrLen(shown); before > kShownPathLength; before = StrLen(shown)) {
        ShortenPathText(shown);
        // Stops when a pass no longer makes the path shorter; a long name that cannot be cut
        // further would otherwise loop for ever.
        if (StrLen(shown) >= before) break;
    }
    char format[64] = {}, label[kSourceLabelSize];
    LoadResString(nullptr, kTextListTemplateSource, format, sizeof format);
    FormatText(label, sizeof label, format, shown);
    SendItemMessage(dialog, kControlSource, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(label));
}

// Fills the field list and counts the records; 0 when the data source does
// not open (the user has been told).
int ReadSource(HWND dialog) {
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    Document* document = editor.document;
    // Forgets the count of the previous source before the new one is read.
    document->mergeRecordCount = kMergeCountUnread;
    RefreshDatabaseFields(document, editor.view);
    SendItemMessage(dialog, kControlFields, LBM_RESET, 0, 0);
    int32_t count = 0;
    char** names = GetDatabaseFieldNames(document, &count);
    for (int32_t i = 0; names && i < count; i++)
        SendItemMessage(dialog, kControlFields, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(names[i]));
    MemFree(names);
    SendItemMessage(dialog, kControlFields, LBM_SELECTITEM, 0, 0);
    ShowSourcePath(dialog);
    DataSource* source = OpenMergeDatabase(document);
    // Ended before the check, so that the busy state is lifted on both ways out and before the
    // error box appears.
    SetBusyState(nullptr, 0);
    if (!source) {
        ShowErrorBox(dialog, kTextDataSourceCannotOpen);
        // Nothing has been saved at this point, so even with IDOK the caller of the editor gets 0.
        EndModalDialog(dialog, IDOK);
        return 0;
    }
    editor.recordCount = GetDataSourceRecordCount(source);
    CloseDataSource(source);
    // 101 records with a names record leave 100 to list; an empty source stays at 0.
    if (FirstRecordHoldsNames(document) && editor.recordCount > 0) editor.recordCount--;
    return 1;
}

// Sets the state, the radio button and both bounds together. Bounds are shown for a range only;
// otherwise they are blanked.
void ShowSelection(HWND dialog, int32_t selection, int32_t first, int32_t last) {
    editor.selection = selection;
    CheckRadioInRange(dialog, kControlAll, kControlRange, kControlAll + selection - 1);
    WriteNumber(dialog, kControlFirst, selection == kSelectRange ? first : 0);
    WriteNumber(dialog, kControlLast, selection == kSelectRange ? last : 0);
}

// The button's id gives the selection: 17 becomes 1, 18 becomes 2 and 19 becomes 3. Clicking the
// range button resets the bounds to the whole source, even if others were typed.
void ChooseSelection(HWND dialog, int id) {
    const int32_t selection = id - kControlAll + 1;
    ShowSelection(dialog, selection, 1, editor.recordCount);
}

// Typing a bound chooses the range; the other bound starts from its end of the records.
void RangeTyped(HWND dialog, int id) {
    // Changes made by WriteNumber are passed over, and once the range is chosen further typing
    // must not overwrite the other bound.
    if (editor.filling || editor.selection == kSelectRange) return;
    editor.selection = kSelectRange;
    CheckRadioInRange(dialog, kControlAll, kControlRange, kControlRange);
    // Only the other bound is written, never the one being typed: with 120 records, typing 5 as
    // the first puts 120 in the last.
    if (id == kControlFirst)
        WriteNumber(dialog, kControlLast, editor.recordCount);
    else
        WriteNumber(dialog, kControlFirst, 1);
}

void InsertFieldName(HWND dialog) {
    const auto selected = SendItemMessage(dialog, kControlFields, LBM_GETSELECTION, 0, 0);
    // A negative answer means that no field is selected.
    if (selected < 0) return;
    char name[kFieldNameSize], placeholder[kFieldNameSize + 2];
    GetEntryText(dialog, kControlFields, LBM_GETTEXT, static_cast<int>(selected), name, sizeof name);
    // The two extra bytes of the buffer are for the braces: 63 characters, 2 braces and the
    // terminator make 66.
    FormatText(placeholder, sizeof placeholder, "{%s}", name);
    SendItemMessage(dialog, kControlText, EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(placeholder));
    FocusItem(dialog, kControlText);
}

// Columns and row height can be typed only when labels are chosen.
void ShowKind(HWND dialog, int labels) {
    CheckRadioInRange(dialog, kControlLabels, kControlList, labels ? kControlLabels : kControlList);
    EnableItem(dialog, kControlColumns, labels);
    EnableItem(dialog, kControlRowValue, labels);
}

void InitEditor(HWND dialog) {
    CenterWindowOnScreen(dialog);
    ListTemplate* t = editor.record;
    // One less than the template's room, leaving a byte for the terminator.
    SendItemMessage(dialog, kControlText, EDM_LIMITTEXT, kListTemplateTextSize - 1, 0);
    SendItemMessage(dialog, kControlText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t->text));
    // Label tables are not made by a run: every template makes a list.
    EnableItem(dialog, kControlLabels, 0);
    ShowKind(dialog, 0);
    WriteNumber(dialog, kControlColumns, t->columns ? t->columns : 1);
    WriteNumber(dialog, kControlRowValue, t->rowValue);
    // ReadSource has already ended the dialog, and there is no record count to fit the range to.
    if (!ReadSource(dialog)) return;
    // Fits the stored range to the source as it is now: 50 to 80 with only 30 records becomes 1 to
    // 30. Bounds never set start as 1.
    int32_t first = t->first > 0 ? t->first : 1, last = t->last > 0 ? t->last : 1;
    if (first > editor.recordCount) first = 1;
    if (last > editor.recordCount) last = editor.recordCount;
    // A stored selection outside the known values falls back to all records.
    const int32_t selection = t->selection >= kSelectAll && t->selection <= kSelectRange ? t->selection : kSelectAll;
    ShowSelection(dialog, selection, first, last);
    FocusItem(dialog, kControlText);
}

// ChooseDataSource sets the document's kind and names option itself; the path and the agreement
// are set here. When the user cancels, nothing changes.
void OtherSource(HWND dialog) {
    Document* document = editor.document;
    char path[kSourcePathSize];
    StrCopy(path, document->databasePath);
    if (!ChooseDataSource(dialog, document, editor.view, path)) return;
    StrCopyN(document->databasePath, path, kDatabasePathSize - 1);
    document->databaseAgreed = kDatabaseAgreed;
    // The old bounds belonged to another source, so a range starts again as all of the new one.
    if (ReadSource(dialog)) ShowSelection(dialog, editor.selection, 1, editor.recordCount);
}

// Collects the dialog into the template; saves it when anything changed.
void Commit(HWND dialog) {
    const int32_t first = ReadNumber(dialog, kControlFirst), last = ReadNumber(dialog, kControlLast);
    // Bounds are checked for a range only. With 30 records, 5 to 5 passes while 5 to 31 and 8 to 5
    // are refused; with no records no range passes.
    if (editor.selection == kSelectRange && (first < 1 || last < first || last > editor.recordCount)) {
        // The dialog stays open: ending it would lose the text typed.
        ShowErrorBox(dialog, kTextRecordRangeReversed);
        FocusItem(dialog, kControlLast);
        return;
    }
    ListTemplate* t = editor.record;
    Document* document = editor.document;
    // Each comparison must come before its copy, or the change would go unnoticed.
    bool changed = StrCmp(t->path, document->databasePath) != 0 || t->kind != document->databaseKind;
    StrCopyN(t->path, document->databasePath, sizeof t->path - 1);
    t->path[sizeof t->path - 1] = 0;
    t->kind = document->databaseKind;
    const int32_t names = (document->flags & kDocReadsDataRecord) ? 1 : 0;
    changed = changed || t->firstRecordNames != names;
    t->firstRecordNames = names;
    const auto length = static_cast<int32_t>(SendItemMessage(dialog, kControlText, WM_GETTEXTLENGTH, 0, 0));
    // The length reported leaves out the terminator, hence the extra byte.
    auto* text = static_cast<char*>(MemAlloc(static_cast<uint32_t>(length) + 1));
    if (!text) {
        ShowErrorBox(dialog, kTextNotEnoughMemory);
        return;
    }
    SendItemMessage(dialog, kControlText, WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(text));
    // The whole text is kept, up to the template's room.
    text[length < kListTemplateTextSize ? length : kListTemplateTextSize - 1] = 0;
    changed = changed || StrCmp(t->text, text) != 0;
    // Fits because of the cut above, provided that the template's text has kListTemplateTextSize
    // bytes.
    StrCopy(t->text, text);
    MemFree(text);
    // Must stay in the same order as the fields array below. Columns become 0, which makes
    // ProduceList write paragraphs instead of a table. Unless a range is chosen, the stored bounds
    // are kept, since the blank fields would read as 0.
    const int32_t wanted[] = {0, ReadNumber(dialog, kControlRowValue), editor.selection,
                              editor.selection == kSelectRange ? first : t->first,
                              editor.selection == kSelectRange ? last : t->last};
    int32_t* fields[] = {&t->columns, &t->rowValue, &t->selection, &t->first, &t->last};
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; i++) {
        changed = changed || *fields[i] != wanted[i];
        *fields[i] = wanted[i];
    }
    // OK without a change closes the dialog and writes nothing.
    if (changed) editor.saved = SaveListTemplate(t);
    EndModalDialog(dialog, IDOK);
}

// Commands carry the control's id in the low word and its notification in the high word; each
// control answers to one notification and ignores its others.
LRESULT EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        InitEditor(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case kControlFields:
            if (code == static_cast<int>(kListNotifyDoublePress)) InsertFieldName(dialog);
            return 0;
        case kControlAll:
        case kControlMarked:
        case kControlRange:
            if (code == kNotifyClicked) ChooseSelection(dialog, id);
            return 0;
        case kControlFirst:
        case kControlLast:
            // Also arrives when the dialog fills the fields itself; RangeTyped sorts those out.
            if (code == static_cast<int>(kEditChanged)) RangeTyped(dialog, id);
            return 0;
        case kControlOtherSource:
            if (code == kNotifyClicked) OtherSource(dialog);
            return 0;
        case IDOK:
            if (code == kNotifyClicked) Commit(dialog);
            return 0;
        case IDCANCEL:
            if (code == kNotifyClicked) EndModalDialog(dialog, IDCANCEL);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

// The record must come with its text buffer already loaded, because the editor reads it at the
// start and OK writes into it.
int EditListTemplate(HWND owner, Document* document, DocumentView* view, ListTemplate* record) {
    editor = EditorState{document, view, record, 0, 0, kSelectAll, 0};
    RunDialog(TheProgramFacts()->instance, kDialogEditListTemplate, owner, EditorProc);
    // Taken before the state is cleared, which drops the borrowed pointers.
    const int saved = editor.saved;
    editor = EditorState{};
    return saved;
}

// Starts the file dialog from the document's present source and turns the answer back into a kind
// and a names option. The document's path is not written here: the caller gets the new one in
// path, which must have kSourcePathSize bytes.
int ChooseDataSource(HWND owner, Document* document, DocumentView* view, char* path) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.TemplateId = kDialogListTemplateSource;
    record.CaptionTextId = kTextListTemplateSourceCaption;
    record.FileTypeListId = kListListTemplateSourceTypes;
    record.NameField = kSourceNameRecord;
    record.ExtraField[0] = kNamesOptionRecord;
    record.ExtraValue[0] = (document->flags & kDocReadsDataRecord) ? 1 : 0;
    StrCopyN(record.FileName, document->databasePath, sizeof record.FileName - 1);
    // The first file type stands when the document's kind is not in the table.
    record.FileTypeIndex = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kTypeKinds / sizeof kTypeKinds[0]); i++)
        if (kTypeKinds[i] == document->databaseKind) record.FileTypeIndex = i;
    // Leaving without a choice touches neither the document nor path.
    if (RunFileDialog(owner, &record) != 1) return 0;
    SetBusyState(TheProgramFacts()->frameWindow, kTextPleaseWait);
    StrCopyN(path, record.FileName, kSourcePathSize - 1);
    path[kSourcePathSize - 1] = 0;
    const int32_t type = record.FileTypeIndex;
    // The file type's position picks the kind, so 2 gives kSourceDosDelimited. The 4 must follow
    // the length of kTypeKinds; a position outside it gives kSourceDosDbase.
    const int16_t kind = type >= 0 && type < 4 ? kTypeKinds[type] : kSourceDosDbase;
    document->databaseKind = kind;
    // The names option counts for delimited files only. For a dBASE kind the flag is cleared even
    // if the option was ticked, as such a table stores its field names apart from its records.
    if (record.ExtraValue[0] && !IsDbaseSourceKind(kind))
        document->flags |= kDocReadsDataRecord;
    else
        document->flags &= static_cast<uint16_t>(~kDocReadsDataRecord);
    RefreshDatabaseFields(document, view);
    MarkDocumentChanged(document);
    SetBusyState(nullptr, 0);
    return 1;
}
