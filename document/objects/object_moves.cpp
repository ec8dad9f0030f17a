/*
 * Moves a group of objects by one offset, passing over those that do not move with a selection.
 * Frame text is reformatted per frame, while the change mark, main text layout and object display
 * are dealt with once, after all positions are final.
 */
#include "document/objects/object_moves.h"

#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/layout.h"
#include "objects/objects.h"

void ShiftObjects(Document* document, DocObject** objects, int32_t count, int32_t dx, int32_t dy) {
    for (int32_t i = 0; i < count; ++i) {
        if (!MovesWithSelection(objects[i])) continue;
        objects[i]->x += dx;
        objects[i]->y += dy;
        if (objects[i]->kind == kObjectTextFrame) ReformatFrameText(static_cast<TextFrameObject*>(objects[i]), true);
    }
    MarkDocumentChanged(document);
    InvalidateFlowLayout(document->mainFlow, nullptr, 0);
    InvalidateObject(document, nullptr);
}
