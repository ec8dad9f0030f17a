#include <cstring>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/name_prompts.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/paragraph_dialog.h"
#include "formatdialogs/paragraph_dialog_state.h"
#include "formatdialogs/style_chains.h"
#include "formatdialogs/style_name_list.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "resources/resource_ids.h"
#include "views/documents/document_menus.h"
#include "wince/api/user.h"

namespace {

enum StylesField { kListField, kDefineField, kNewField, kDeleteField, kRenameField, kStylesFieldCount };
constexpr int kDefineId = 11, kNewId = 13, kDeleteId = 14, kRenameId = 15;
constexpr int kOkId = 1, kCancelId = 2, kListId = 10;
constexpr int kCodeClicked = 2, kCodeChosen = 6;
constexpr int kNewStyleHelp = 6431, kRenameStyleHelp = 6430;
constexpr uint32_t kInformationBox = 64, kYesNoQuestion = 36;
constexpr int kAnswerYes = 6;

struct StylesDialog {
    Document* document;
    DocumentView* view;
    int mode;
    int changed;
    int undoBegun;
    FieldRecord* table;
    StyleNameList list;
};

StylesDialog* naming = nullptr;

int SelectedStyle(const StylesDialog* d) {
    const char* name = SelectedStyleName(&d->list, &d->table[kListField]);
    return name ? FindParaStyle(d->document, name) : -1;
}

// The list of the styles not deleted, the one of that index selected.
void FillList(StylesDialog* d, int32_t select) {
    const auto& styles = d->document->paraStyles;
    FillStyleNameList(&d->list, &d->table[kListField], styles.records, styles.count, kStyleDeleted, select);
}

void UpdateButtons(HWND dialog, const StylesDialog* d) {
    const int style = SelectedStyle(d);
    EnableItem(dialog, kOkId, d->list.count > 0);
    EnableItem(dialog, kDefineId, d->list.count > 0);
    EnableItem(dialog, kDeleteId, style >= 1);
    EnableItem(dialog, kRenameId, style >= 1);
}

void BeginUndo(StylesDialog* d) {
    if (d->undoBegun || !d->view) return;
    BeginParaFormatUndo(d->view->currentFlow, d->view, kUndoTypeParagraphDialog);
    d->undoBegun = 1;
}

int NameIsFree(const char* name) {
    StylesDialog* d = naming;
    if (!d || !name[0] || FindListedStyleName(&d->list, name) < 0) return 1;
    ShowFormattedMessageBox(GetActiveWindow(), kTextParagraphStyleNameTaken, kTextProgramName, kInformationBox, name);
    return 0;
}

// Runs the paragraph dialog on the definition of the style; its result.
int DefineStyle(HWND dialog, StylesDialog* d, int32_t index, int newStyle) {
    ParagraphDialogState state = {};
    StrCopyN(state.styleName, d->document->paraStyles.records[index].name, kParaStyleNameSize - 1);
    state.styleStored = newStyle;
    ParaFormat format;
    InitParaFormatChange(&format);
    format.paraStyle = static_cast<int16_t>(index);
    const int result = RunParagraphDialog(dialog, d->document, d->view, &format, kParagraphDialogStyle, &state);
    FreeParagraphDialogState(&state);
    return result;
}

void NewStyle(HWND dialog, StylesDialog* d) {
    Document* document = d->document;
    char name[kParaStyleNameSize] = "";
    naming = d;
    const int named = PromptForName(dialog, name, kParaStyleNameSize, kTextNewParagraphStyleCaption,
                                    kTextNewParagraphStylePrompt, kNewStyleHelp, NameIsFree);
    naming = nullptr;
    if (!named || !name[0]) return;
    const int selected = SelectedStyle(d);
    const int base = selected >= 0 ? selected : 0;
    BeginUndo(d);
    const int32_t index = GetParaStyleCount(document);
    ParaFormat format;
    InitParaFormatChange(&format);
    const int16_t baseFormat = base < document->paraStyles.count ? document->paraStyles.records[base].paraFormat : -1;
    if (ValidParaFormat(document, baseFormat)) format = document->paraFormats.records[baseFormat];
    format.paraStyle = static_cast<int16_t>(index);
    const int formatIndex = InternParagraphFormat(document, &format, -1);
    if (formatIndex < 0) return;
    ParaStyle style = {};
    StrCopyN(style.name, name, kParaStyleNameSize - 1);
    style.basedOn = static_cast<int16_t>(base);
    style.nextStyle = static_cast<int16_t>(index);
    style.paraFormat = static_cast<int16_t>(formatIndex);
    const int added = AddParaStyle(document, &style);
    if (added < 0) return;
    const int result = DefineStyle(dialog, d, added, 1);
    if (result != (kParagraphStyleStored | 1)) {
        // Not confirmed or not stored: the new style does not stay in use.
        document->paraStyles.records[added].flags |= kStyleDeleted;
        FillList(d, selected);
        return;
    }
    d->changed = 1;
    FillList(d, added);
}

void AfterStylesChanged(StylesDialog* d) {
    d->changed = 1;
    if (d->view && d->view->window) InvalidateRect(d->view->window, nullptr, TRUE);
}

void RenameStyle(HWND dialog, StylesDialog* d) {
    Document* document = d->document;
    const int index = SelectedStyle(d);
    if (index < 1) return;
    char name[kParaStyleNameSize];
    StrCopyN(name, document->paraStyles.records[index].name, kParaStyleNameSize - 1);
    if (!PromptForRename(dialog, name, kParaStyleNameSize, kTextRenameParagraphStyleCaption, kRenameStyleHelp, nullptr))
        return;
    if (!name[0] || std::strcmp(name, document->paraStyles.records[index].name) == 0) return;
    // Another style of that name; the style itself may take another letter case.
    for (int32_t at = FindListedStyleName(&d->list, name); at >= 0; at = FindListedStyleName(&d->list, name, at + 1)) {
        if (FindParaStyle(document, d->list.names[at]) == index) continue;
        ShowMessageBox(GetActiveWindow(), kTextStyleRenameTaken, kTextProgramName, kInformationBox);
        return;
    }
    BeginUndo(d);
    StrCopyN(document->paraStyles.records[index].name, name, kParaStyleNameSize - 1);
    FillList(d, index);
    AfterStylesChanged(d);
}

LRESULT StylesDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                          LPARAM lParam, LPARAM extra) {
    auto* d = reinterpret_cast<StylesDialog*>(extra);
    if (message == kFieldsWritten) {
        static const int kManaging[] = {kNewId, kDeleteId, kRenameId, kDefineId};
        if (d->mode == kStylePickMode) ShowStylesPickMode(dialog, kManaging, 4);
        UpdateButtons(dialog, d);
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kOkId) return SelectedStyle(d) >= 0;
    if (id == kCancelId) return 1;
    if (id == kListId) {
        if (code == kCodeChosen) UpdateButtons(dialog, d);
        return 0;
    }
    if (code != kCodeClicked) return 0;
    const int selected = SelectedStyle(d);
    switch (id) {
        case kNewId:
            NewStyle(dialog, d);
            break;
        case kDefineId:
            if (selected >= 0 && (DefineStyle(dialog, d, selected, 0) & kParagraphStyleStored)) d->changed = 1;
            break;
        case kRenameId:
            RenameStyle(dialog, d);
            break;
        case kDeleteId:
            if (selected >= 1 && DeleteParagraphStyle(dialog, d->document, d->view, selected)) {
                FillList(d, d->document->paraStyles.records[selected].basedOn);
                AfterStylesChanged(d);
            }
            break;
        default:
            return 0;
    }
    UpdateButtons(dialog, d);
    return 1;
}

}  // namespace

int DeleteParagraphStyle(HWND owner, Document* document, DocumentView* view, int32_t index) {
    auto& styles = document->paraStyles;
    if (index <= 0 || index >= styles.count) return 0;
    if (ShowFormattedMessageBox(owner, kTextDeleteParagraphStyleQuestion, kTextDeleteStyleCaption, kYesNoQuestion,
                                styles.records[index].name) != kAnswerYes)
        return 0;
    if (view) BeginParaFormatUndo(view->currentFlow, view, kUndoTypeParagraphDialog);
    styles.records[index].flags |= kStyleDeleted;
    const int32_t replacement = LivingAncestor(styles.records, styles.count, index);
    ParaStyle& deleted = styles.records[index];
    deleted.paraFormat = styles.records[replacement].paraFormat;
    deleted.basedOn = static_cast<int16_t>(replacement);
    deleted.differences = deleted.charDifferences = 0;
    for (int32_t i = 0; i < styles.count; i++)
        if (i != index && styles.records[i].basedOn == index)
            styles.records[i].basedOn = static_cast<int16_t>(replacement);
    for (int32_t i = 0; i < document->paraFormats.count; i++)
        if (document->paraFormats.records[i].paraStyle == index)
            document->paraFormats.records[i].paraStyle = static_cast<int16_t>(replacement);
    BuildDocumentKeyTable(document, view);
    return 1;
}

int RunParagraphStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode) {
    if (!document) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogParagraphStyles, &count);
    if (!table || count < kStylesFieldCount) {
        MemFree(table);
        return 0;
    }
    StylesDialog d = {};
    d.document = document;
    d.view = view;
    d.mode = mode;
    d.table = table;
    FillList(&d, style && *style != kUnsetWord ? *style : -1);
    int result = 0;
    if (RunFieldDialog(nullptr, kDialogParagraphStyles, owner, StylesDialogEvent, table, count,
                       reinterpret_cast<LPARAM>(&d)) > 0) {
        const int picked = SelectedStyle(&d);
        if (picked >= 0) {
            result |= kStylePicked;
            if (style) *style = static_cast<int16_t>(picked);
            // The caller's applying of the style joins this run's undo step.
            if (mode != kStylePickMode) BeginUndo(&d);
        }
    }
    if (d.changed) result |= kStylesChanged;
    FreeStyleNameList(&d.list);
    MemFree(table);
    return result;
}
