// What the character and the paragraph styles dialogs have in common: the
// list of style names, the states of the managing buttons, the event
// routine, naming and renaming, deleting and the run itself. Each dialog
// passes in the steps of its own kind of style.
#pragma once
#include <cstdint>

#include "dialogs/field_tables.h"
#include "formatdialogs/style_chains.h"
#include "formatdialogs/style_name_list.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct StylesDialog;

struct StylesDialogKind {
    int dialogId;
    int fieldCount;  // fields the dialog's table holds at least
    // The managing buttons; "edit" defines or edits the selected style.
    int newId, editId, deleteId, renameId;
    int okNeedsStyle;   // OK only closes with a style selected
    int pickJoinsUndo;  // applying the style picked joins the dialog's undo step
    int nameSize;
    uint32_t newCaption, newPrompt, renameCaption, nameTakenText;
    int newHelp, renameHelp;
    int (*findStyle)(Document* document, const char* name);
    char* (*styleName)(Document* document, int32_t index);
    int32_t (*basedOn)(Document* document, int32_t index);
    void (*fillList)(StylesDialog* d, int32_t select);
    void (*beginUndo)(StylesDialog* d);
    // The states of the kind's own buttons, beyond delete and rename.
    void (*updateButtons)(HWND dialog, const StylesDialog* d, int selected);
    // Makes a style of the name given, based on `selected`; its index, or -1.
    int32_t (*newStyle)(HWND dialog, StylesDialog* d, const char* name, int32_t selected);
    // 1 when the style changed.
    int (*editStyle)(HWND dialog, StylesDialog* d, int32_t index);
    int (*deleteStyle)(HWND owner, Document* document, DocumentView* view, int32_t index);
    // After a style was made, edited, renamed or deleted; may be null.
    void (*stylesChanged)(StylesDialog* d);
};

struct StylesDialog {
    const StylesDialogKind* kind;
    Document* document;
    DocumentView* view;
    int mode;
    int changed;
    int undoBegun;
    FieldRecord* table;
    StyleNameList list;
};

// The style the list selects; -1 when none.
int32_t SelectedStyle(const StylesDialog* d);
// Runs the dialog. style: in, the style to select (kUnsetWord: none); out,
// the style picked. The result bits of RunCharacterStylesDialog.
int RunStylesDialog(const StylesDialogKind* kind, HWND owner, Document* document, DocumentView* view, int16_t* style,
                    int mode);

// Asks whether to delete the style named; 1 on Yes.
int ConfirmStyleDeletion(HWND owner, uint32_t questionText, const char* name);

// Marks the style deleted and hands the styles based on it to its nearest
// living ancestor; that ancestor.
template <typename Style>
int32_t RetireStyle(Style* styles, int32_t count, int32_t index) {
    styles[index].flags |= kStyleDeleted;
    const int32_t replacement = LivingAncestor(styles, count, index);
    styles[index].basedOn = static_cast<int16_t>(replacement);
    for (int32_t i = 0; i < count; i++)
        if (i != index && styles[i].basedOn == index) styles[i].basedOn = static_cast<int16_t>(replacement);
    return replacement;
}
