/*
 * Supplies the paragraph-style side of the styles dialog: RunStylesDialog gets a table of texts,
 * control ids and callbacks and calls back for filling, creating, editing and deleting. Creating
 * and editing both pass through DefineStyle, which runs the paragraph dialog on a temporary state
 * and returns its result bits. A deleted style keeps its slot, so the indexes of the other styles
 * stay valid.
 */
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/paragraph_dialog.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "formatdialogs/styles_dialog_core.h"
#include "resources/resource_ids.h"
#include "views/documents/document_menus.h"
#include "wince/api/user.h"

namespace {

// The values index the dialog's field table, as FillList does with kListField, so their order must
// match that table.
enum StylesField { kListField, kDefineField, kNewField, kDeleteField, kRenameField, kStylesFieldCount };
constexpr int kOkId = 1;

void FillList(StylesDialog* d, int32_t select) {
    const auto& styles = d->document->paraStyles;
    FillStyleNameList(&d->list, &d->table[kListField], styles.records, styles.count, kStyleDeleted, select);
}

void UpdateButtons(HWND dialog, const StylesDialog* d, int) {
    EnableItem(dialog, kOkId, d->list.count > 0);
    EnableItem(dialog, d->kind->editId, d->list.count > 0);
}

void BeginUndo(StylesDialog* d) {
    // Several changes in one run of the dialog share a single undo step; without a view none is
    // begun.
    if (d->undoBegun || !d->view) return;
    BeginParaFormatUndo(d->view->currentFlow, d->view, kUndoTypeParagraphDialog);
    d->undoBegun = 1;
}

// Runs the paragraph dialog on the definition of the style; its result.
int DefineStyle(HWND dialog, StylesDialog* d, int32_t index, int newStyle) {
    ParagraphDialogState state = {};
    StrCopyN(state.styleName, d->document->paraStyles.records[index].name, kParaStyleNameSize - 1);
    // A set styleStored tells StoreParagraphStyle that undo has already begun for this style.
    state.styleStored = newStyle;
    ParaFormat format;
    InitParaFormatChange(&format);
    format.paraStyle = static_cast<int16_t>(index);
    const int result = RunParagraphDialog(dialog, d->document, d->view, &format, kParagraphDialogStyle, &state);
    // The state may own heap copies from the sub-dialogs, so it is freed whatever the result.
    FreeParagraphDialogState(&state);
    return result;
}

int EditStyle(HWND dialog, StylesDialog* d, int32_t index) {
    // A definition that was stored and then cancelled still counts as a change: result 2 gives 1,
    // result 0 gives 0.
    return (DefineStyle(dialog, d, index, 0) & kParagraphStyleStored) != 0;
}

int32_t NewStyle(HWND dialog, StylesDialog* d, const char* name, int32_t selected) {
    Document* document = d->document;
    // With no style selected, the new one is based on style 0.
    const int base = selected >= 0 ? selected : 0;
    BeginUndo(d);
    const int32_t index = GetParaStyleCount(document);
    ParaFormat format;
    InitParaFormatChange(&format);
    const int16_t baseFormat = base < document->paraStyles.count ? document->paraStyles.records[base].paraFormat : -1;
    // The new style starts out looking like its base; if the base has no valid format, the unset
    // change is used instead.
    if (ValidParaFormat(document, baseFormat)) format = document->paraFormats.records[baseFormat];
    // The copied format still names the base style, so it must be pointed at the new one.
    format.paraStyle = static_cast<int16_t>(index);
    const int formatIndex = InternParagraphFormat(document, &format, -1);
    if (formatIndex < 0) return -1;
    ParaStyle style = {};
    StrCopyN(style.name, name, kParaStyleNameSize - 1);
    style.basedOn = static_cast<int16_t>(base);
    style.nextStyle = static_cast<int16_t>(index);
    style.paraFormat = static_cast<int16_t>(formatIndex);
    const int added = AddParaStyle(document, &style);
    if (added < 0) return -1;
    // Only 3, stored and confirmed together, keeps the style. By now it is in the table, so any
    // other result marks it deleted instead of taking it out.
    if (DefineStyle(dialog, d, added, 1) != (kParagraphStyleStored | 1)) {
        // Not confirmed or not stored: the new style does not stay in use.
        document->paraStyles.records[added].flags |= kStyleDeleted;
        return -1;
    }
    return added;
}

void Repaint(StylesDialog* d) {
    if (d->view && d->view->window) InvalidateRect(d->view->window, nullptr, TRUE);
}

char* StyleName(Document* document, int32_t index) { return document->paraStyles.records[index].name; }

int32_t BasedOn(Document* document, int32_t index) { return document->paraStyles.records[index].basedOn; }

// The entries are positional and must follow the field order of StylesDialogKind.
const StylesDialogKind kParagraphStyles = {
    kDialogParagraphStyles,
    kStylesFieldCount,
    /*newId*/ 13,
    /*editId*/ 11,
    /*deleteId*/ 14,
    /*renameId*/ 15,
    /*okNeedsStyle*/ 1,
    /*pickJoinsUndo*/ 1,
    kParaStyleNameSize,
    kTextNewParagraphStyleCaption,
    kTextNewParagraphStylePrompt,
    kTextRenameParagraphStyleCaption,
    kTextParagraphStyleNameTaken,
    /*newHelp*/ 6431,
    /*renameHelp*/ 6430,
    FindParaStyle,
    StyleName,
    BasedOn,
    FillList,
    BeginUndo,
    UpdateButtons,
    NewStyle,
    EditStyle,
    DeleteParagraphStyle,
    Repaint,
};

}  // namespace

int DeleteParagraphStyle(HWND owner, Document* document, DocumentView* view, int32_t index) {
    auto& styles = document->paraStyles;
    // Style 0 cannot be deleted, because new styles fall back on it as their base.
    if (index <= 0 || index >= styles.count) return 0;
    if (!ConfirmStyleDeletion(owner, kTextDeleteParagraphStyleQuestion, styles.records[index].name)) return 0;
    // Begun after the question is confirmed and before the first change, so a refusal leaves no
    // undo step.
    if (view) BeginParaFormatUndo(view->currentFlow, view, kUndoTypeParagraphDialog);
    const int32_t replacement = RetireStyle(styles.records, styles.count, index);
    // The retired slot gets the replacement's format and no differences of its own, so an index
    // still pointing at it finds a usable format.
    styles.records[index].paraFormat = styles.records[replacement].paraFormat;
    styles.records[index].differences = styles.records[index].charDifferences = 0;
    // This also covers the deleted style itself, which may be its own next. With style 3 deleted
    // and 1 replacing it, each next of 3 becomes 1.
    for (int32_t i = 0; i < styles.count; i++)
        if (styles.records[i].nextStyle == index) styles.records[i].nextStyle = static_cast<int16_t>(replacement);
    // The format records are changed in place, so their indexes stay the same while the style they
    // name moves to the replacement.
    for (int32_t i = 0; i < document->paraFormats.count; i++)
        if (document->paraFormats.records[i].paraStyle == index)
            document->paraFormats.records[i].paraStyle = static_cast<int16_t>(replacement);
    // Styles carry shortcuts, so the key table is rebuilt after one is retired.
    BuildDocumentKeyTable(document, view);
    return 1;
}

int RunParagraphStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode) {
    if (!document) return 0;
    return RunStylesDialog(&kParagraphStyles, owner, document, view, style, mode);
}
