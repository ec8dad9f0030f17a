// An inline object measures as its own rectangle (a table as the anchored
// row) and is placed on the baseline of its line.
#include "objects/layout/inline_objects.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/font_cache.h"
#include "objects/layout/form_field_measuring.h"
#include "objects/layout/frame_text_area.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"

namespace {

// A frame reaching down from the top of its line stands at the line's top;
// any other reaches below the baseline by its adjustment, which then becomes
// the depth of its own first line below that line's baseline, so that its
// text stands on the line's baseline.
void PlaceInlineFrame(TextFrameObject* frame, const LineRecord* record, int32_t baseline, int32_t oldX) {
    if (HeightFitMode(frame) == kFitKeepStart)
        frame->y = record->textTop;
    else
        frame->y = baseline + frame->baselineOffset - frame->height;
    const Paragraph* first = frame->flow ? frame->flow->firstParagraph : nullptr;
    if (first && first->lineCount > 0 && first->lines)
        frame->baselineOffset = first->lines[0].textHeight - (first->lines[0].ascent & kAscentMask);
    if (frame->x != oldX) ReformatFrameText(frame, true);
}

}  // namespace

int MeasureInlineObject(Document* document, DocObject* object, int tableRow, int charFormat, int32_t* width,
                        int32_t* height) {
    const bool hidden = (object->displayFlags & kObjectHidden) && !(document->options & kDocShowHiddenObjects);
    // A form field takes the size of its line's font before the line is laid out.
    if (!hidden && (object->kind == kObjectCheckBox || object->kind == kObjectDropDown))
        MeasureFormField(document->fontContext, document, object, charFormat,
                         document->printing ? kFieldMeasurePrinting : kFieldMeasureScreen, nullptr);
    // A rule spans what the line leaves it: its width is the caller's.
    if (object->kind != kObjectRule || hidden) *width = hidden ? 0 : object->width;
    *height = hidden ? 0 : object->height;
    if (object->kind == kObjectTable && !hidden) TableRowLineSize(object, tableRow, width, height);
    return object->kind;
}

int PlaceInlineObject(TextFlow* flow, DocObject* object, Paragraph* paragraph, const LineRecord* record) {
    object->anchorFlow = flow;
    object->anchorParagraph = paragraph;
    if (object->kind == kObjectTable) {
        // Each row of a table paragraph is the record of its own anchor.
        const auto* table = static_cast<TableObject*>(object)->table;
        const int row = AnchorOrdinal(paragraph->text + record->textOffset);
        if (table && row < table->rowCount) {
            TableRow& placed = table->rows[row];
            placed.position[0] = record->textTop;
            placed.position[1] = record->textTop;
            placed.pageColumn = static_cast<int16_t>(record->location);
            placed.xOffset = record->x;
            // The row's cells and their flows follow the row.
            const int block = LinePage(*record);
            const int page = block < flow->pageCount ? flow->pageRecords[block].pageIndex : block;
            LayoutTableRows(flow->document, static_cast<TableObject*>(object)->table, row, 1, page, record->x,
                            record->textTop, table->width, 1);
        }
        if (row != 0) return 1;
        object->page = LinePage(*record);
        object->x = record->x;
        object->y = record->textTop;
        return 1;
    }
    object->anchorLine = static_cast<uint16_t>(record - paragraph->lines);
    object->page = LinePage(*record);
    const int32_t oldX = object->x;
    object->x = record->x;
    if (object->kind == kObjectRule) {
        object->y = record->textTop;
        object->width = record->width - 1;
        return 1;
    }
    // Raised or lowered text carries its objects along: the line measured
    // them standing on the shifted baseline.
    const int32_t baseline =
        record->textTop + (record->ascent & kAscentMask) - GetBaselineShift(flow->document, record->charFormat);
    object->y = baseline - object->height;
    // A form field's box or text stands on the baseline: the field reaches below it by its inset.
    if (IsFormFieldKind(object->kind)) object->y += static_cast<FormFieldObject*>(object)->baselineOffset;
    if (object->kind == kObjectTextFrame)
        PlaceInlineFrame(static_cast<TextFrameObject*>(object), record, baseline, oldX);
    return 1;
}
