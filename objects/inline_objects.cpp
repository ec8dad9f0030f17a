// Interim service: inline objects sized and placed by their records, until frames, pictures and drawings are built.
// An inline object measures as its own rectangle and is placed at its record.
#include "objects/inline_objects.h"

#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/layout_records.h"

int MeasureInlineObject(Document* document, DocObject* object, int, int, int32_t* width, int32_t* height) {
    const bool hidden = (object->displayFlags & kObjectHidden) && !(document->options & kDocShowHiddenObjects);
    *width = hidden ? 0 : object->width;
    *height = hidden ? 0 : object->height;
    return object->kind;
}

int PlaceInlineObject(TextFlow* flow, DocObject* object, Paragraph* paragraph, const LineRecord* record) {
    object->page = LinePage(*record);
    object->x = record->x;
    object->y = record->textTop + (record->ascent & kAscentMask) - object->height;
    object->anchorFlow = flow;
    object->anchorParagraph = paragraph;
    return 1;
}
