/*
 * Supplies the character-style half of a styles dialog whose general part, RunStylesDialog, works
 * through the callbacks in kCharacterStyles. Creating and editing run the character format sheet
 * on local copies of a style and its format, and store them in the document after confirmation.
 * BeginUndo has to come before the first change to the document and records once per dialog.
 * Deletion can also be called without the dialog, and moves what used the style to a replacement.
 */
#include "formatdialogs/character_styles_dialog.h"

#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "formatdialogs/styles_dialog_core.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "views/documents/document_menus.h"

namespace {

enum StylesField { kListField, kNewField, kDeleteField, kRenameField, kEditField, kStylesFieldCount };

// Deleted styles, and those marked for deletion, are not listed.
constexpr uint16_t kUnlisted = kStyleDeleted | kStyleDeletedMark;

void FillList(StylesDialog* d, int32_t select) {
    const auto& styles = d->document->charStyles;
    FillStyleNameList(&d->list, &d->table[kListField], styles.records, styles.count, kUnlisted, select);
}

// Both buttons need a selected style: editing works on it, and NewStyle takes it as the base and
// refuses a negative index.
void UpdateButtons(HWND dialog, const StylesDialog* d, int selected) {
    EnableItem(dialog, d->kind->newId, selected >= 0);
    EnableItem(dialog, d->kind->editId, selected >= 0);
}

void BeginUndo(StylesDialog* d) {
    // The flag lets several changes in one dialog share a single undo record. Without a view
    // nothing is recorded.
    if (d->undoBegun || !d->view) return;
    BeginCharFormatUndo(d->view, kUndoTypeCharStyles);
    d->undoBegun = 1;
}

// What the format sheet changed reaches the shortcuts and the text.
void ApplySheetResult(StylesDialog* d, int sheetResult) {
    // Shortcuts are kept in the styles, so a changed style means building the key table again;
    // only a changed format requires the text to be laid out again.
    if (sheetResult & kCharacterSheetStyleChanged) BuildDocumentKeyTable(d->document, d->view);
    if (sheetResult & kCharacterSheetFormatChanged) ReformatDocument(d->document, d->view);
}

// Returns a copy, so editing it leaves the document's record alone. A style without a valid format
// yields one with everything unset.
CharFormat StyleFormat(Document* document, const CharStyle& style) {
    CharFormat format;
    if (ValidCharFormat(document, style.charFormat))
        format = document->charFormats.records[style.charFormat];
    else
        InitCharFormatUnset(&format);
    return format;
}

// Creates the style in the document first, because the sheet needs its index, and takes it back if
// the sheet is not confirmed. Returns the new index or -1.
int32_t NewStyle(HWND dialog, StylesDialog* d, const char* name, int32_t base) {
    Document* document = d->document;
    if (base < 0) return -1;
    BeginUndo(d);
    CharFormat format = StyleFormat(document, document->charStyles.records[base]);
    // The count is no existing style's index, so it serves as a provisional number. With 5 styles
    // the format gets 5; should AddCharStyle return 3, the record and the local copy are both set
    // to 3 below.
    format.style = static_cast<int16_t>(document->charStyles.count);
    const int formatIndex = InternCharFormat(document, &format, -1);
    if (formatIndex < 0) return -1;
    CharStyle style = {};
    StrCopyN(style.name, name, kStyleNameSize - 1);
    style.basedOn = static_cast<int16_t>(base);
    style.charFormat = static_cast<int16_t>(formatIndex);
    const int index = AddCharStyle(document, &style);
    // Index 0 counts as failure too. The interned format is then moved to style 0, so it does not
    // name a style that was never added.
    if (index < 1) {
        document->charFormats.records[formatIndex].style = 0;
        return -1;
    }
    document->charFormats.records[formatIndex].style = static_cast<int16_t>(index);
    format.style = static_cast<int16_t>(index);
    // Reads the style back as stored, so the sheet starts from the document's record.
    style = document->charStyles.records[index];
    const int result =
        RunCharacterFormatSheet(dialog, document, d->view, &format, &style, index, kCharacterSheetWithStyle);
    if (!(result & kCharacterSheetConfirmed)) {
        // Not confirmed, the new style goes again and its format's slot is freed.
        document->charStyles.records[index].flags |= kStyleDeleted | kStyleDeletedMark;
        CharFormat& slot = document->charFormats.records[formatIndex];
        slot.style = 0;
        // A negated size marks the slot as free: 200 becomes -200.
        slot.size = static_cast<int16_t>(-slot.size);
        return -1;
    }
    const int stored = InternCharFormat(document, &format, formatIndex);
    // If the format cannot be stored, the style keeps the format index it had.
    if (stored >= 0) style.charFormat = static_cast<int16_t>(stored);
    AddCharStyle(document, &style);
    // No text has the new style yet: only its shortcut can matter.
    ApplySheetResult(d, result & kCharacterSheetStyleChanged);
    return index;
}

int EditStyle(HWND dialog, StylesDialog* d, int32_t index) {
    Document* document = d->document;
    CharStyle style = document->charStyles.records[index];
    CharFormat format = StyleFormat(document, style);
    const int result =
        RunCharacterFormatSheet(dialog, document, d->view, &format, &style, index, kCharacterSheetWithStyle);
    // Undo begins only after confirmation, since nothing has been written to the document before;
    // a cancelled edit leaves no undo record.
    if (!(result & kCharacterSheetConfirmed)) return 0;
    BeginUndo(d);
    const int stored = InternCharFormat(document, &format, style.charFormat);
    if (stored >= 0) style.charFormat = static_cast<int16_t>(stored);
    AddCharStyle(document, &style);
    ApplySheetResult(d, result);
    return 1;
}

char* StyleName(Document* document, int32_t index) { return document->charStyles.records[index].name; }

int32_t BasedOn(Document* document, int32_t index) { return document->charStyles.records[index].basedOn; }

// The entries are matched by position, so they must follow the member order of StylesDialogKind.
const StylesDialogKind kCharacterStyles = {
    kDialogCharacterStyles, kStylesFieldCount,
    /*newId*/ 11, /*editId*/ 14, /*deleteId*/ 12, /*renameId*/ 13,
    /*okNeedsStyle*/ 0, /*pickJoinsUndo*/ 0, kStyleNameSize,
    kTextNewStyleCaption, kTextNewStylePrompt, kTextRenameStyleCaption, kTextStyleNameTaken,
    /*newHelp*/ 2046, /*renameHelp*/ 2045,
    FindCharStyle, StyleName, BasedOn, FillList, BeginUndo, UpdateButtons, NewStyle, EditStyle, DeleteCharStyle,
    /*stylesChanged*/ nullptr,
};

}  // namespace

// Style 0 is refused, so there is always one style left to fall back on. The deleted record keeps
// its place in the array, and the indices of the other styles stay valid.
int DeleteCharStyle(HWND owner, Document* document, DocumentView* view, int32_t index) {
    auto& styles = document->charStyles;
    if (index <= 0 || index >= styles.count) return 0;
    if (!ConfirmStyleDeletion(owner, kTextDeleteStyleQuestion, styles.records[index].name)) return 0;
    // Has to precede RetireStyle, which already changes the style records.
    if (view) BeginCharFormatUndo(view, kUndoTypeCharStyles);
    const int32_t replacement = RetireStyle(styles.records, styles.count, index);
    styles.records[index].charFormat = styles.records[replacement].charFormat;
    styles.records[index].differences = 0;
    // Text reaches its style through these formats, so changing their style number moves the text.
    // If style 5 gives way to 2, each format naming 5 now names 2 and keeps its other attributes.
    for (int32_t i = 0; i < document->charFormats.count; i++)
        if (document->charFormats.records[i].style == index)
            document->charFormats.records[i].style = static_cast<int16_t>(replacement);
    // The view holds a format of its own outside the document's list, which the loop does not
    // reach.
    if (view && view->charFormat.style == index) view->charFormat.style = static_cast<int16_t>(replacement);
    // The deleted style's shortcut must no longer lead to it.
    BuildDocumentKeyTable(document, view);
    return 1;
}

int RunCharacterStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode) {
    if (!document || document->charStyles.count == 0) return 0;
    return RunStylesDialog(&kCharacterStyles, owner, document, view, style, mode);
}
