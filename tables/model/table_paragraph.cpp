/*
 * Sizes a table paragraph's text, then writes one anchor code per row through a running pointer
 * and closes it with a zero.
 */
#include "tables/model/table_paragraph.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"

int FillTableRowAnchors(Paragraph* paragraph, DocObject* tableObject, int rowCount) {
    const int length = rowCount * kAnchorCodeLength;
    // The length is checked while still an int, before the cast to 16 bits could wrap it.
    if (rowCount < 0 || length > kMaxParagraphLength) return 0;
    Document* document = tableObject->anchorFlow ? tableObject->anchorFlow->document : nullptr;
    if (!document) return 0;
    if (!SetParagraphTextLength(paragraph, static_cast<uint16_t>(length))) return 0;
    char* out = paragraph->text;
    for (int r = 0; r < rowCount; ++r) out = WriteObjectAnchor(document, static_cast<uint16_t>(r), tableObject, out);
    *out = 0;
    return 1;
}
