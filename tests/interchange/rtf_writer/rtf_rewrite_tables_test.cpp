// Where tables of the main text stand through a read, a write and a read.
#include <utility>
#include <vector>

#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

using Placed = std::pair<int, std::vector<std::string>>;

// Each row of the main text's tables: the left edge of its table (1/1200 inch) and its first cell's texts.
std::vector<Placed> PlacedRows(Document* document) {
    std::vector<Placed> rows;
    for (const Paragraph* p : FlowParagraphs(document->mainFlow)) {
        if (!(p->flags & kParaTable)) continue;
        const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
        if (!object || object->kind != kObjectTable) continue;
        const Table* table = static_cast<const TableObject*>(object)->table;
        const int left = document->paraFormats.records[p->paraFormat].leftIndent;
        // A table's paragraph holds an anchor for each of its rows: the rows are taken at the first.
        if (!rows.empty() && p->previous && ReadObjectAnchor(document, p->previous->text, p->previous->length) == object)
            continue;
        for (int r = 0; r < table->rowCount; ++r) rows.emplace_back(left, FlowTexts(table->rows[r].firstCell[0].flow));
    }
    return rows;
}

// Readers take rows that follow one another as one table at the first row's place: a table read right
// after another stands where that one does, so that it reads back as it was read.
TEST_F(RtfRewriteTest, ATableRightAfterAnotherStandsWithIt) {
    const struct {
        const char* name;
        const char* body;
        std::vector<Placed> rows;
    } cases[] = {
        {"two positioned paragraphs at other places", "\\posx725\\absw200 d\\par \\posx720\\absw200 f\\par",
         {{484, {"d"}}, {484, {"f"}}}},
        {"a positioned paragraph after a row", "\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\posx725 f\\par",
         {{250, {"a"}}, {250, {"f"}}}},
        {"a row after a positioned paragraph",
         "\\posx725\\absw200 d\\par\\pard\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\par",
         {{484, {"d"}}, {484, {"a"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) { EXPECT_EQ(PlacedRows(d), c.rows); });
    }
}

// A row in a paragraph placed by its frame goes into the frame's cell, at the cell's left edge as a table
// nested in a cell stands, and its table is anchored in the cell's text.
TEST_F(RtfRewriteTest, ARowInAFrameKeptInTheTextIsATableInTheFrame) {
    CheckRewrites("{\\rtf1 \\posx725\\trowd\\trleft300\\cellx2880\\intbl a\\cell\\row}", [](Document* d) {
        const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
        ASSERT_FALSE(main.empty());
        const auto* frame = static_cast<const TableObject*>(ReadObjectAnchor(d, main[0]->text, main[0]->length));
        ASSERT_TRUE(frame && frame->kind == kObjectTable);
        TextFlow* cell = frame->table->rows[0].firstCell[0].flow;
        const Paragraph* anchor = cell ? cell->firstParagraph : nullptr;
        ASSERT_TRUE(anchor && (anchor->flags & kParaTable));
        const DocObject* inner = ReadObjectAnchor(d, anchor->text, anchor->length);
        ASSERT_TRUE(inner && inner->kind == kObjectTable);
        EXPECT_EQ(inner->anchorFlow, cell);
        EXPECT_EQ(d->paraFormats.records[anchor->paraFormat].leftIndent, 0);
        EXPECT_EQ(FlowTexts(static_cast<const TableObject*>(inner)->table->rows[0].firstCell[0].flow),
                  (std::vector<std::string>{"a", ""}));
    });
}

}  // namespace
