/*
 * Runs the character format sheet for one form field and stores the confirmed format in the field
 * and, for a field anchored in text, at its anchor as well. Whether AnchorRange finds the anchor
 * decides the kind of undo: a character-format step around the text change, or an object snapshot
 * taken before the sheet opens. Background work is suspended for the whole run and must be resumed
 * on the way out.
 */
#include "objects/interface/form_field_format.h"

#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_position.h"
#include "editing/formatting/char_apply.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/formatdialogs.h"
#include "objects/interface/form_fields.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "platform/windows/busy_state.h"

namespace {

constexpr int32_t kUndoTypeFieldCharFormat = 3;

// The anchor code of the field in its paragraph, as a range of text.
bool AnchorRange(Document* document, const FormFieldObject* field, TextPosition* start, TextPosition* end) {
    Paragraph* paragraph = field->anchorParagraph;
    if (!(field->flags & kObjectInline) || !paragraph) return false;
    // Advances by whole units, so that a byte inside a longer code is never tested as the start of
    // an anchor.
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at) != field) continue;
        *start = TextPosition{paragraph, paragraph->ordinal, at, 0, 0, 0, 0};
        *end = *start;
        // The range covers just the anchor's own unit: it starts at the anchor and ends where the
        // next unit begins.
        end->offset = NextUnitOffset(paragraph->text, paragraph->length, at);
        return true;
    }
    return false;
}

}  // namespace

int FormFieldCharFormatDialog(HWND owner, Document* document, DocumentView* view, DocObject* object) {
    auto* field = static_cast<FormFieldObject*>(object);
    if (!ValidCharFormat(document, field->charFormat)) return 0;
    SuspendBackgroundWork();
    TextPosition start{}, end{};
    const bool inText = AnchorRange(document, field, &start, &end);
    // Taken while the field still has its old format. An inline field whose anchor is not found
    // also goes this way.
    UndoRecord* snapshot = inText ? nullptr : SnapshotSelectedObjects(view);
    // The sheet edits a copy, so a cancelled sheet leaves the shared format table as it was.
    CharFormat format = document->charFormats.records[field->charFormat];
    const int result = RunCharacterFormatSheet(owner, document, view, &format, nullptr, 0, kCharacterSheetAllPages);
    if (result & kCharacterSheetConfirmed) {
        const int index = InternCharFormat(document, &format, field->charFormat);
        // A negative index means the format could not be stored; the field then keeps its old one.
        if (index >= 0) field->charFormat = static_cast<uint16_t>(index);
        if (inText && (result & kCharacterSheetFormatChanged) && BeginCharFormatUndo(view, kUndoTypeFieldCharFormat)) {
            ApplyCharFormatToRange(document, &start, &end, &format, kCharApplyChange);
            CloseUndoRecord(document);
        }
        // The field's size follows from its character format, so it is measured before it is
        // redrawn.
        MeasureFormFieldInView(view, field);
        InvalidateObject(document, field);
        MarkDocumentChanged(document);
    }
    // A committed snapshot belongs to the undo history. After a cancelled sheet or a failed commit
    // it is still owned here and has to be freed.
    if (snapshot && (!(result & kCharacterSheetConfirmed) || !CommitUndo(kUndoTypeObjectProperties, snapshot, 1)))
        FreeUndoRecord(kUndoTypeObjectProperties, snapshot);
    ResumeBackgroundWork();
    return result;
}
