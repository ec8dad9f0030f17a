/*
 * Finds tables nested in table cells and turns whole tables into short strings that a test can
 * compare at once. A nested table is reached either directly through its cell or through a table
 * paragraph in the cell's text, and CellTexts handles both by calling itself for the inner table.
 * Nothing is changed or owned here; the returned tables stay the document's.
 */
#include "tests/support/cell_tables.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "tables/model/table.h"
#include "tests/support/rtf_read.h"

const char kTextAroundNestedTableRtf[] =
    "{\\rtf1\\trowd\\cellx4000\\cellx6000\\pard\\intbl before\\par\\pard\\intbl\\itap2 n\\nestcell m\\nestcell"
    "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl after\\cell x\\cell\\row\\pard tail\\par}";

const Table* AnchoredTable(Document* document, const Paragraph* paragraph) {
    // Checked first, since only table paragraphs are looked up as anchors.
    if (!(paragraph->flags & kParaTable)) return nullptr;
    const DocObject* object = ReadObjectAnchor(document, paragraph->text, paragraph->length);
    return object && object->kind == kObjectTable ? static_cast<const TableObject*>(object)->table : nullptr;
}

const Table* CellTable(Document* document, const TableCell& cell) {
    // Such a cell is answered from its nested pointer, without looking at its flow.
    if ((cell.flags & kCellKindMask) == kCellNestedTable) return cell.nested;
    if (!cell.flow) return nullptr;
    for (const Paragraph* p : FlowParagraphs(cell.flow))
        if (const Table* table = AnchoredTable(document, p)) return table;
    return nullptr;
}

std::string CellTexts(Document* document, const Table* table) {
    std::string out;
    // The test of table makes a NULL table give an empty string.
    for (int r = 0; table && r < table->rowCount; ++r) {
        out += "[";
        for (int c = 0; c < table->rows[r].cellCount; ++c) {
            const TableCell& cell = table->rows[r].firstCell[c];
            // Written before the cell's content is known, so an empty first cell still shows as
            // "[|x]".
            if (c) out += "|";
            if ((cell.flags & kCellKindMask) == kCellNestedTable) {
                out += "{" + CellTexts(document, cell.nested) + "}";
                continue;
            }
            if (!cell.flow) continue;
            // Empty for the first paragraph and "/" from then on, which gives
            // "before/{[n|m]}/after".
            const char* separator = "";
            for (const Paragraph* p : FlowParagraphs(cell.flow)) {
                out += separator;
                const Table* nested = AnchoredTable(document, p);
                out += nested ? "{" + CellTexts(document, nested) + "}" : VisibleText(p);
                separator = "/";
            }
        }
        out += "]";
    }
    return out;
}
