/*
 * Runs the character, paragraph and style dialogs on the format of the selection and applies what
 * the user chose. The commands hand a dialog a local copy of the format or style number, so a
 * cancelled dialog leaves the document's text as it was. The result is read as bits that say
 * whether to apply the change and whether styles or fonts changed, which calls for a new layout.
 * Undo records are closed here once a change is made, and the strip controls are mostly refreshed
 * by request.
 */
#include "views/commands/format_dialog_commands.h"

#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "editing/formatting/char_apply.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "editing/formatting/selection_apply.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/formatter_state.h"
#include "objects/interface/form_field_format.h"
#include "tables/model/table.h"
#include "views/commands/command_table.h"
#include "views/window/format_strip.h"
#include "views/window/relayout.h"
#include "wince/api/user.h"

namespace {

// Result bits of the format dialogs.
constexpr int kStyleChosen = 1;
// The same value as kStyleChosen; which one is meant depends on the dialog that returned it. A
// paragraph dialog result of 3 asks for both the change and a new layout.
constexpr int kParagraphApply = 1;
constexpr int kRelayout = 2;
// The character sheet has its own apply bit, so 6 from it means apply and lay out anew.
constexpr int kCharacterApply = 4;

constexpr int kUndoTableCells = 70;
// Used as the last row and the last column, so that the range from 0, 0 covers the whole table.
constexpr int kAllCells = 0x7FFF;

// The one object selected, or NULL.
DocObject* SingleSelectedObject(const DocumentView* view) {
    const bool objects = view->selectionKind == kSelectionObjects || (view->tool == 6 && view->selectedObjectCount > 0);
    return objects && view->selectedObjectCount == 1 ? view->currentObject : nullptr;
}

// The view's character format can lag behind the cursor, so this must run before a command copies
// it.
void RefreshCurrentCharFormat(Document* document, DocumentView* view) {
    if (view->charFormatStale) SyncCharFormatControls(document, view);
}

// After styles or fonts changed: the format lists are filled again at the
// next idle step and the document is laid out (and spell-checked) anew.
void RelayoutAfterFormatChanges(Document* document, DocumentView* view) {
    FontListsStale() = 1;
    FillParagraphStyleList(document);
    RelayoutDocument(document, view);
    // The test matters: InvalidateRect with a null window would redraw all windows on the screen.
    if (view->window) InvalidateRect(view->window, nullptr, TRUE);
}

// A selected table takes the sheet's change in all its cells.
int TableCharacterDialog(Document* document, DocumentView* view, DocObject* object) {
    CharFormat change = view->charFormat;
    if (!(RunCharacterFormatSheet(view->window, document, view, &change, nullptr, 0, kCharacterSheetAllPages) &
          kCharacterApply))
        return 0;
    // The undo copy is taken only after the sheet was confirmed and before a cell changes; if it
    // cannot be saved, the table stays as it is.
    Table* table = static_cast<TableObject*>(object)->table;
    if (!table || !SaveSelectedObjectsUndo(view, kUndoTableCells)) return 0;
    const int applied = ApplyCharFormatToCells(document, view, table, 0, 0, kAllCells, kAllCells, &change, 0);
    CloseUndoRecord(document);
    MarkDocumentChanged(document);
    RequestCharFormatSync(view);
    return applied;
}

}  // namespace

// The change carries no attribute at all, so the mode alone decides what the selection goes back
// to.
int ResetCharFormatCommand(TextFlow* flow, DocumentView* view, int mode) {
    CharFormat change;
    InitCharFormatUnset(&change);
    return ApplyCharFormatToSelection(flow, view, &change, mode);
}

int CharacterDialogCommand(TextFlow* flow, DocumentView* view) {
    Document* document = view->document;
    // A single selected object never gets the text path: form fields and tables have their own,
    // and other kinds return 0 without a dialog.
    if (DocObject* object = SingleSelectedObject(view)) {
        if (object->kind == kObjectCheckBox || object->kind == kObjectDropDown)
            return FormFieldCharFormatDialog(view->window, document, view, object);
        return object->kind == kObjectTable ? TableCharacterDialog(document, view, object) : 0;
    }
    RefreshCurrentCharFormat(document, view);
    CharFormat change = view->charFormat;
    const int result =
        RunCharacterFormatSheet(view->window, document, view, &change, nullptr, 0, kCharacterSheetAllPages);
    if (result & kCharacterApply) ApplyCharFormatToSelection(flow, view, &change, kCharApplyChange);
    CloseUndoRecord(document);
    if (result & kRelayout) RelayoutAfterFormatChanges(document, view);
    // On the text path the answer is 1 even when the sheet was cancelled.
    return 1;
}

int CharacterStylesCommand(TextFlow* flow, DocumentView* view) {
    Document* document = view->document;
    RefreshCurrentCharFormat(document, view);
    int16_t style = view->charFormat.style;
    const int result = RunCharacterStylesDialog(view->window, document, view, &style, 0);
    if (result <= 0) return 0;
    if (result & kRelayout) RelayoutAfterFormatChanges(document, view);
    CloseUndoRecord(document);
    // The index is checked against the count as it stands after the dialog, so a number beyond the
    // list is not applied.
    if ((result & kStyleChosen) && style >= 0 && style < document->charStyles.count)
        ApplyCharAttribute(flow, view, kCharAttrStyle, style, 0);
    return 1;
}

int ParagraphDialogCommand(Document* document, DocumentView* view, TextFlow*, int page) {
    ParaFormat change;
    // Leaves before the dialog state exists, so there is nothing to free on this path.
    if (!GetSelectionParaFormat(document, view, &change)) return 0;
    ParagraphDialogState details = {};
    details.view = view;
    // Keeps the format as it was before the dialog edits change.
    details.formatCopy = change;
    const int result = RunParagraphDialog(view->window, document, view, &change, page, &details);
    // A result of 0 applies nothing but still closes the undo record and asks for the refreshes;
    // only a negative one skips them.
    if (result >= 0) {
        if (result & kParagraphApply) {
            const ParagraphChangeParts parts = ParagraphChangePartsOf(&details);
            ApplyParaFormatToSelection(view, &change, &parts);
        }
        CloseUndoRecord(document);
        formatterState.editScroll = 1;
        if (result & kRelayout) RelayoutAfterFormatChanges(document, view);
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
    }
    // Reached after a cancel too; a return added above would leak what the dialog state holds.
    FreeParagraphDialogState(&details);
    return result >= 0;
}

int ParaStylesCommand(Document* document, DocumentView* view, TextFlow* flow) {
    ParaFormat summary;
    if (!GetSelectionParaFormat(document, view, &summary)) return 0;
    int16_t style = summary.paraStyle;
    const int result = RunParagraphStylesDialog(view->window, document, view, &style, 0);
    if (result < 0) return 0;
    if ((result & kStyleChosen) && style >= 0) ApplyParaStyle(document, flow, view, style);
    CloseUndoRecord(document);
    if (result & kRelayout) RelayoutAfterFormatChanges(document, view);
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    return 1;
}

int FormatDialogOfCommandShown(const CommandEntry& entry) {
    // The shape is tested first because the union may be read only through the member that was
    // set. For this handler the entry's parameter is the page to open.
    if (entry.handler.shape == HandlerShape::kDVLP && entry.handler.dvlp == ParagraphDialogCommand)
        return ParagraphDialogShown(entry.parameter);
    return 1;
}
