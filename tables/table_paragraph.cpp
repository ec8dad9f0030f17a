// Interim service: releasing the table of a table paragraph, until the tables are built.
#include "tables/table_paragraph.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "objects/objects.h"

void FreeTableOfParagraph(Document* document, Paragraph* paragraph) {
    if (DocObject* table = ReadObjectAnchor(document, paragraph->text, paragraph->length))
        DestroyObject(document, table);
}
