#include "formatdialogs/character_styles_dialog.h"

#include <cstring>
#include <initializer_list>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/name_prompts.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/style_chains.h"
#include "formatdialogs/style_name_list.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "views/documents/document_menus.h"
#include "wince/api/user.h"

namespace {

enum StylesField { kListField, kNewField, kDeleteField, kRenameField, kEditField, kStylesFieldCount };
constexpr int kListId = 10, kNewId = 11, kDeleteId = 12, kRenameId = 13, kEditId = 14;
constexpr int kOkId = 1, kCancelId = 2;
constexpr int kCodeClicked = 2, kCodeChosen = 6;
constexpr int kNewStyleHelp = 2046, kRenameStyleHelp = 2045;
constexpr uint32_t kInformationBox = 64, kYesNoQuestion = 36;
constexpr int kAnswerYes = 6;
constexpr int kNameSize = 64;
constexpr int kQuestionSize = 200;

struct StylesDialog {
    Document* document;
    DocumentView* view;
    int mode;
    int changed;
    int undoBegun;
    FieldRecord* table;
    StyleNameList list;
};

// The dialog whose new-name prompt is open: its validator has no other way in.
StylesDialog* naming = nullptr;

// Deleted styles, and those marked for deletion, are not listed.
constexpr uint16_t kUnlisted = kStyleDeleted | kStyleDeletedMark;

// The style whose name the list selects.
int SelectedStyle(const StylesDialog* d) {
    const char* name = SelectedStyleName(&d->list, &d->table[kListField]);
    return name ? FindCharStyle(d->document, name) : -1;
}

void Select(StylesDialog* d, FieldRecord* t, int32_t index) {
    const auto& styles = d->document->charStyles;
    FillStyleNameList(&d->list, &t[kListField], styles.records, styles.count, kUnlisted, index);
}

void UpdateButtons(HWND dialog, const StylesDialog* d) {
    const int style = SelectedStyle(d);
    EnableItem(dialog, kNewId, style >= 0);
    EnableItem(dialog, kEditId, style >= 0);
    EnableItem(dialog, kDeleteId, style >= 1);
    EnableItem(dialog, kRenameId, style >= 1);
}

void BeginUndo(StylesDialog* d) {
    if (d->undoBegun || !d->view) return;
    BeginCharFormatUndo(d->view, kUndoTypeCharStyles);
    d->undoBegun = 1;
}

void StylesChanged(StylesDialog* d, int sheetResult) {
    d->changed = 1;
    if (sheetResult & kCharacterSheetStyleChanged) BuildDocumentKeyTable(d->document, d->view);
    if (sheetResult & kCharacterSheetFormatChanged) ReformatDocument(d->document, d->view);
}

int NameIsFree(const char* name) {
    StylesDialog* d = naming;
    if (!d || !name[0] || FindListedStyleName(&d->list, name) < 0) return 1;
    char text[kQuestionSize];
    char format[kQuestionSize];
    LoadResString(nullptr, kTextStyleNameTaken, format, sizeof format);
    FormatText(text, sizeof text, format, name);
    ShowMessageBox(GetActiveWindow(), reinterpret_cast<uintptr_t>(text), kTextProgramName, kInformationBox);
    return 0;
}

void NewStyle(HWND dialog, StylesDialog* d, FieldRecord* t) {
    Document* document = d->document;
    const int base = SelectedStyle(d);
    if (base < 0) return;
    char name[kStyleNameSize] = "";
    naming = d;
    const int named = PromptForName(dialog, name, kStyleNameSize, kTextNewStyleCaption, kTextNewStylePrompt,
                                    kNewStyleHelp, NameIsFree);
    naming = nullptr;
    if (!named || !name[0]) return;
    BeginUndo(d);
    const CharStyle& baseStyle = document->charStyles.records[base];
    CharFormat format;
    if (ValidCharFormat(document, baseStyle.charFormat))
        format = document->charFormats.records[baseStyle.charFormat];
    else
        InitCharFormatUnset(&format);
    format.style = static_cast<int16_t>(document->charStyles.count);
    const int formatIndex = InternCharFormat(document, &format, -1);
    if (formatIndex < 0) return;
    CharStyle style = {};
    StrCopyN(style.name, name, kStyleNameSize - 1);
    style.basedOn = static_cast<int16_t>(base);
    style.charFormat = static_cast<int16_t>(formatIndex);
    const int index = AddCharStyle(document, &style);
    if (index < 1) {
        document->charFormats.records[formatIndex].style = 0;
        return;
    }
    document->charFormats.records[formatIndex].style = static_cast<int16_t>(index);
    format.style = static_cast<int16_t>(index);
    style = document->charStyles.records[index];
    const int result =
        RunCharacterFormatSheet(dialog, document, d->view, &format, &style, index, kCharacterSheetWithStyle);
    if (!(result & kCharacterSheetConfirmed)) {
        // Not confirmed, the new style goes again and its format's slot is freed.
        document->charStyles.records[index].flags |= kStyleDeleted | kStyleDeletedMark;
        CharFormat& slot = document->charFormats.records[formatIndex];
        slot.style = 0;
        slot.size = static_cast<int16_t>(-slot.size);
        return;
    }
    const int stored = InternCharFormat(document, &format, formatIndex);
    if (stored >= 0) style.charFormat = static_cast<int16_t>(stored);
    AddCharStyle(document, &style);
    Select(d, t, index);
    StylesChanged(d, result & kCharacterSheetStyleChanged);
}

void EditStyle(HWND dialog, StylesDialog* d, FieldRecord* t) {
    Document* document = d->document;
    const int index = SelectedStyle(d);
    if (index < 0) return;
    CharStyle style = document->charStyles.records[index];
    CharFormat format;
    if (ValidCharFormat(document, style.charFormat))
        format = document->charFormats.records[style.charFormat];
    else
        InitCharFormatUnset(&format);
    const int result =
        RunCharacterFormatSheet(dialog, document, d->view, &format, &style, index, kCharacterSheetWithStyle);
    if (!(result & kCharacterSheetConfirmed)) return;
    BeginUndo(d);
    const int stored = InternCharFormat(document, &format, style.charFormat);
    if (stored >= 0) style.charFormat = static_cast<int16_t>(stored);
    AddCharStyle(document, &style);
    Select(d, t, index);
    StylesChanged(d, result);
}

void RenameStyle(HWND dialog, StylesDialog* d, FieldRecord* t) {
    Document* document = d->document;
    const int index = SelectedStyle(d);
    if (index < 1) return;
    char name[kNameSize];
    StrCopyN(name, document->charStyles.records[index].name, kNameSize - 1);
    if (!PromptForRename(dialog, name, kStyleNameSize, kTextRenameStyleCaption, kRenameStyleHelp, nullptr)) return;
    if (std::strcmp(name, document->charStyles.records[index].name) == 0) return;
    if (!name[0] || FindCharStyle(document, name) >= 0) {
        ShowMessageBox(GetActiveWindow(), kTextStyleRenameTaken, kTextProgramName, kInformationBox);
        return;
    }
    BeginUndo(d);
    StrCopyN(document->charStyles.records[index].name, name, kStyleNameSize - 1);
    d->changed = 1;
    Select(d, t, index);
}

LRESULT StylesDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                          LPARAM lParam, LPARAM extra) {
    auto* d = reinterpret_cast<StylesDialog*>(extra);
    if (message == kFieldsWritten) {
        static const int kManaging[] = {kNewId, kDeleteId, kRenameId, kEditId};
        if (d->mode == kStylePickMode) ShowStylesPickMode(dialog, kManaging, 4);
        UpdateButtons(dialog, d);
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kOkId || id == kCancelId) return 1;
    if (id == kListId) {
        if (code == kCodeChosen) UpdateButtons(dialog, d);
        return 0;
    }
    if (code != kCodeClicked) return 0;
    switch (id) {
        case kNewId:
            NewStyle(dialog, d, table);
            break;
        case kEditId:
            EditStyle(dialog, d, table);
            break;
        case kRenameId:
            RenameStyle(dialog, d, table);
            break;
        case kDeleteId: {
            const int index = SelectedStyle(d);
            if (index >= 1 && DeleteCharStyle(dialog, d->document, d->view, index)) {
                d->changed = 1;
                Select(d, table, d->document->charStyles.records[index].basedOn);
            }
            break;
        }
        default:
            return 0;
    }
    UpdateButtons(dialog, d);
    return 1;
}

}  // namespace

void ShowStylesPickMode(HWND dialog, const int* managingButtons, int count) {
    for (int i = 0; i < count; i++) ShowItem(dialog, managingButtons[i], 0);
    SetItemResString(dialog, kOkId, kTextPickStyle);
    SetItemResString(dialog, kCancelId, kTextCancelPick);
}

int DeleteCharStyle(HWND owner, Document* document, DocumentView* view, int32_t index) {
    auto& styles = document->charStyles;
    if (index <= 0 || index >= styles.count) return 0;
    char format[kQuestionSize], question[kQuestionSize + kStyleNameSize], caption[kNameSize];
    if (LoadResString(nullptr, kTextDeleteStyleQuestion, format, sizeof format) <= 0 ||
        LoadResString(nullptr, kTextDeleteStyleCaption, caption, sizeof caption) <= 0)
        return 0;
    FormatText(question, sizeof question, format, styles.records[index].name);
    if (ShowMessageBox(owner, reinterpret_cast<uintptr_t>(question), reinterpret_cast<uintptr_t>(caption),
                       kYesNoQuestion) != kAnswerYes)
        return 0;
    if (view) BeginCharFormatUndo(view, kUndoTypeCharStyles);
    styles.records[index].flags |= kStyleDeleted;
    const int32_t replacement = LivingAncestor(styles.records, styles.count, index);
    CharStyle& deleted = styles.records[index];
    deleted.charFormat = styles.records[replacement].charFormat;
    deleted.basedOn = static_cast<int16_t>(replacement);
    deleted.differences = 0;
    for (int32_t i = 0; i < styles.count; i++)
        if (i != index && styles.records[i].basedOn == index)
            styles.records[i].basedOn = static_cast<int16_t>(replacement);
    for (int32_t i = 0; i < document->charFormats.count; i++)
        if (document->charFormats.records[i].style == index)
            document->charFormats.records[i].style = static_cast<int16_t>(replacement);
    if (view && view->charFormat.style == index) view->charFormat.style = static_cast<int16_t>(replacement);
    BuildDocumentKeyTable(document, view);
    return 1;
}

int RunCharacterStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode) {
    if (!document || document->charStyles.count == 0) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogCharacterStyles, &count);
    if (!table || count < kStylesFieldCount) {
        MemFree(table);
        return 0;
    }
    StylesDialog d = {};
    d.document = document;
    d.view = view;
    d.mode = mode;
    d.table = table;
    Select(&d, table, style && *style != kUnsetWord ? *style : -1);
    int result = 0;
    if (RunFieldDialog(nullptr, kDialogCharacterStyles, owner, StylesDialogEvent, table, count,
                       reinterpret_cast<LPARAM>(&d)) > 0) {
        const int picked = SelectedStyle(&d);
        if (picked >= 0) result |= kStylePicked;
        if (style) *style = static_cast<int16_t>(picked);
    }
    if (d.changed) result |= kStylesChanged;
    FreeStyleNameList(&d.list);
    MemFree(table);
    return result;
}
