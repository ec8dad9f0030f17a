// Paragraphs cut at a separator into a table and tables written back as
// paragraphs: fields and their separators, the cells each paragraph fills,
// and the replacement of the selection as one undo step; paragraphs and
// table rows sorted by up to three keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/text/hidden_document.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/page_breaking.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/conversion_commands.h"
#include "tables/interface/paragraph_sort.h"
#include "tables/interface/sort_keys.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_keys.h"
#include "tables/interface/table_row_sort.h"
#include "tables/interface/table_to_text.h"
#include "tables/interface/text_separators.h"
#include "tables/interface/text_to_table.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "views/cursor/selection.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Runs text-to-table conversion, its reverse and the two sorts on paragraphs of a live document,
// then reads the result back out of the model. A test usually writes short texts over the
// document's first paragraphs, lays them out again and selects a range, because the commands work
// on the view's selection. The finished table is found through the anchor in its paragraph and
// flattened into a grid of strings for comparison. Undo is then used both as a check and to bring
// back the starting state for the next case, so the order of convert, compare and undo matters.
// Dialog tests pass two functions: one drives the open dialog, the other runs the command that
// opens it.
class TableConversions : public DialogFrameTest {
protected:
    // The first paragraphs of the main text hold the texts; laid out again.
    void SetTexts(const std::vector<std::string>& texts) {
        // Paragraphs past the last given text keep what they held. Tests rely on this: they
        // remember the text of the next paragraph and check that it is unchanged after the
        // conversion or sort.
        for (size_t i = 0; i < texts.size(); ++i) {
            Paragraph* p = NthParagraph(document->mainFlow, static_cast<int>(i));
            // The length is set before the copy so that the paragraph has room for the bytes, and
            // p->text is read after that call. A failed assertion here leaves this helper, not the
            // test that called it.
            ASSERT_TRUE(SetParagraphTextLength(p, static_cast<uint16_t>(texts[i].size())));
            texts[i].copy(p->text, texts[i].size());
        }
        // The bytes were written straight into the paragraphs, so the recorded lines no longer
        // match them. Reuse of old lines is ruled out and the flow is laid out to its end before
        // positions are resolved against those lines.
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(document->mainFlow, nullptr);
        Drain();
    }
    TextPosition At(int paragraph, uint16_t offset) {
        TextPosition at{};
        at.paragraph = NthParagraph(document->mainFlow, paragraph);
        at.ordinal = at.paragraph->ordinal;
        at.offset = offset;
        // The line is resolved last, once paragraph, ordinal and offset are set, since it depends
        // on where the offset falls.
        ResolvePositionLine(&at);
        return at;
    }
    void Select(int fromParagraph, uint16_t fromOffset, int toParagraph, uint16_t toOffset) {
        const TextPosition anchor = At(fromParagraph, fromOffset), cursor = At(toParagraph, toOffset);
        // SetSelection takes the cursor before the anchor, the reverse of this helper's arguments.
        // The kind is checked as well, because the commands under test need a range of text and
        // not a caret.
        ASSERT_EQ(SetSelection(document->mainFlow, view, &cursor, &anchor), 1);
        ASSERT_EQ(view->selectionKind, kSelectionText);
    }
    std::string Text(int paragraph) { return ParagraphText(NthParagraph(document->mainFlow, paragraph)); }
    TableObject* TableOf(int paragraph) {
        const Paragraph* p = NthParagraph(document->mainFlow, paragraph);
        // Null means that the paragraph holds no table, which tests use to prove that a table is
        // gone. The flag also justifies the cast below: the anchor of a table paragraph is read as
        // a table object.
        if (!(p->flags & kParaTable)) return nullptr;
        return static_cast<TableObject*>(ReadObjectAnchor(document, p->text, p->length));
    }
    // Each row's cell texts (a cell's paragraphs joined by "|").
    static std::vector<std::vector<std::string>> Cells(const Table* table) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < table->rowCount; ++r) {
            rows.emplace_back();
            // The row's own cell count is used, so rows of different lengths give vectors of
            // different lengths and a comparison notices a missing cell.
            for (int c = 0; c < table->rows[r].cellCount; ++c) {
                const TableCell& cell = table->rows[r].firstCell[c];
                std::string text;
                // A cell without a flow reads as an empty string, like a cell whose text is empty.
                // The loop stops at the paragraph that has no successor, so the last paragraph of
                // the flow is left out: a flow of "a", "b" and a closing paragraph gives "a|b".
                if (cell.flow)
                    for (const Paragraph* p = cell.flow->firstParagraph; p && p->next; p = p->next)
                        text += (p == cell.flow->firstParagraph ? "" : "|") + ParagraphText(p);
                rows.back().push_back(text);
            }
        }
        return rows;
    }
    using Grid = std::vector<std::vector<std::string>>;
};

TEST_F(TableConversions, SeparatorsCutFieldsButNeverInsideCodesOrQuotes) {
    char code[kAttributeCodeLength];
    // Both bytes of the code's value are semicolons. A scan that took the code's bytes for text
    // would cut inside it; the expected result is two fields, with the cut after "a", the whole
    // code and "b".
    WriteAttributeCode(kKindLanguage, ';' | (';' << 8), code);
    const std::string coded = "a" + std::string(code, sizeof code) + "b;c";
    struct Case {
        std::string text;
        const char* separator;
        int quotes;
        int fields;
        int firstOffset;
    } const cases[] = {
        {"x;\"a;b\";y", ";", 1, 3, 1},
        {"x;\"a;b\";y", ";", 0, 4, 1},
        {"a, b,c, d", ", ", 0, 3, 1},  // a comma without the blank does not cut
        {"oneANDtwoandthree", "and", 0, 3, 3},
        {"aXbxc", "x", 0, 2, 3},  // one letter: only in its own case
        {coded, ";", 0, 2, 1 + kAttributeCodeLength + 1},
        {"plain", "\t", 0, 1, 5},
    };
    // One paragraph serves all the cases, its length and bytes replaced each time, and it is freed
    // at the end of the test.
    Paragraph* p = AllocParagraph(document, 0, 1);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(SetParagraphTextLength(p, static_cast<uint16_t>(c.text.size())));
        c.text.copy(p->text, c.text.size());
        // With 0 as the last argument the result is the number of fields; with 1 it is the offset
        // of the first separator, or the end of the range if there is none, as with "plain" and 5.
        // In x;"a;b";y the semicolons stand at 1, 4 and 7: respecting quotes skips the one at 4
        // and gives three fields, otherwise there are four.
        EXPECT_EQ(FindSeparator(p, 0, p->length, c.separator, c.quotes, 0), c.fields);
        EXPECT_EQ(FindSeparator(p, 0, p->length, c.separator, c.quotes, 1), c.firstOffset);
    }
    // A scan from an offset and one cut short.
    SetParagraphTextLength(p, 5);
    std::string("a;b;c").copy(p->text, 5);
    // The offset counts from the start of the paragraph, not of the scan: starting at 2, the
    // semicolon found is the one at 3.
    EXPECT_EQ(FindSeparator(p, 2, 5, ";", 0, 1), 3);
    // The end is exclusive. The range 0 to 3 covers "a;b", so the semicolon at 3 adds no field.
    EXPECT_EQ(FindSeparator(p, 0, 3, ";", 0, 0), 2);
    FreeParagraph(document, p, 0);
}

TEST_F(TableConversions, TheSelectionGivesRowsAndTheLargestFieldCount) {
    SetTexts({"a;b", "c", "d;e;f", "g;h;i;j"});
    struct Case {
        const char* separator;
        int toParagraph, toOffset;
        int rows, columns;
    } const cases[] = {
        {";", 3, 0, 3, 3},  // ends at the start of a paragraph: without it
        {";", 3, 3, 4, 3},  // into the fourth: g;h counts two
        {";", 3, 7, 4, 4},
        {"", 3, 7, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toOffset);
        Select(0, 0, c.toParagraph, static_cast<uint16_t>(c.toOffset));
        int32_t rows = 0, columns = 0;
        // Rows are the paragraphs the selection reaches, and columns the largest field count among
        // their selected parts. With an empty separator a paragraph counts as a single field,
        // hence four rows and one column in the last case.
        CountRowsAndColumns(view, c.separator, 0, &rows, &columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
    }
}

TEST_F(TableConversions, ParagraphsBecomeRowsCutIntoCellsAsOneUndoStep) {
    SetTexts({"a;b", "c", "d;e;f"});
    // Three paragraphs turn into one table paragraph, so this text should move from paragraph 3 to
    // paragraph 1 and return to 3 after undo.
    const std::string after = Text(3);
    // Ending at offset 0 of the fourth paragraph selects the first three with their ends and
    // nothing of the fourth.
    Select(0, 0, 3, 0);
    ASSERT_EQ(TextToTable(view, ";", 0, 3, 3), 1);
    TableObject* object = TableOf(0);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->flags & kObjectInline);
    EXPECT_EQ(object->anchorFlow, document->mainFlow);
    // The column count comes from the longest row, so "a;b" leaves one cell empty and "c" leaves
    // two.
    EXPECT_EQ(Cells(object->table), (Grid{{"a", "b", ""}, {"c", "", ""}, {"d", "e", "f"}}));
    EXPECT_EQ(Text(1), after);
    EXPECT_TRUE(document->modified);

    // The second argument selects the direction: 1 undoes and 0 redoes. A single call has to
    // remove the table and restore the three paragraphs, which is what makes the conversion one
    // step.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(TableOf(0), nullptr);
    EXPECT_EQ(Text(0), "a;b");
    EXPECT_EQ(Text(1), "c");
    EXPECT_EQ(Text(2), "d;e;f");
    EXPECT_EQ(Text(3), after);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    ASSERT_NE(TableOf(0), nullptr);
    // The table is looked up again after the redo instead of using the earlier pointer, so the
    // check rests on what the paragraph's anchor now refers to.
    EXPECT_EQ(Cells(TableOf(0)->table)[2], (std::vector<std::string>{"d", "e", "f"}));
}

TEST_F(TableConversions, QuotesPartialSelectionsAndParagraphCellsFillTheirCells) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        int fromParagraph, fromOffset, toParagraph, toOffset;
        const char* separator;
        int quotes, rows, columns;
        Grid cells;
    } const cases[] = {
        {"quotes", {"x;\"a;b\";y"}, 0, 0, 1, 0, ";", 1, 1, 3, {{"x", "a;b", "y"}}},
        {"a separator of two characters", {"1, 2,3, 4"}, 0, 0, 1, 0, ", ", 0, 1, 3, {{"1", "2,3", "4"}}},
        {"mid-paragraph", {"skip;a;b", "c;d"}, 0, 5, 1, 3, ";", 0, 2, 2, {{"a", "b"}, {"c", "d"}}},
        {"paragraph cells", {"1", "2", "", "4", "5"}, 0, 0, 5, 0, "", 0, 2, 3, {{"1", "2", ""}, {"4", "5", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTexts(c.texts);
        Select(c.fromParagraph, static_cast<uint16_t>(c.fromOffset), c.toParagraph, static_cast<uint16_t>(c.toOffset));
        // With an empty separator whole paragraphs fill the cells row by row. The five paragraphs
        // 1, 2, empty, 4 and 5 in two rows of three put the empty one in the third cell, and the
        // sixth cell is left empty.
        ASSERT_EQ(TextToTable(view, c.separator, c.quotes, c.rows, c.columns), 1);
        // A selection that starts inside a paragraph splits it: the text before the selection
        // stays as paragraph 0 and the table follows as paragraph 1. For "skip;a;b" from offset 5,
        // "skip;" stays behind with its semicolon.
        const int at = c.fromOffset ? 1 : 0;
        ASSERT_NE(TableOf(at), nullptr);
        EXPECT_EQ(Cells(TableOf(at)->table), c.cells);
        if (c.fromOffset) {
            EXPECT_EQ(Text(0), c.texts[0].substr(0, c.fromOffset));
        }
        // Undo clears the table before the next case, which writes its texts into these same
        // paragraphs.
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        ASSERT_EQ(TableOf(at), nullptr);
    }
}

// A table that cannot be made leaves the text and the undo history as they were.
TEST_F(TableConversions, AFailedConversionLeavesTheText) {
    SetTexts({"a;b", "c"});
    Select(0, 0, 2, 0);
    // Counted after the texts are written and selected, so a difference later can come only from
    // the conversion.
    const int32_t steps = CountUndoEntries();
    // One row above the limit makes the conversion return 0.
    EXPECT_EQ(TextToTable(view, ";", 0, kMaxTableRows + 1, 1), 0);
    EXPECT_EQ(Text(0), "a;b");
    EXPECT_EQ(Text(1), "c");
    EXPECT_EQ(CountUndoEntries(), steps);
}

TEST_F(TableConversions, ATableBecomesParagraphsJoinedByTheSeparator) {
    SetTexts({"a;b", "c;d"});
    Select(0, 0, 2, 0);
    ASSERT_EQ(TextToTable(view, ";", 0, 2, 2), 1);
    struct Case {
        const char* separator;
        std::vector<std::string> texts;
    } const cases[] = {
        {"\t", {"a\tb", "c\td"}},
        {" - ", {"a - b", "c - d"}},
        {"", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        // Looked up on each pass, because the previous one turned the table into text and then
        // brought it back by undo.
        TableObject* object = TableOf(0);
        ASSERT_NE(object, nullptr);
        // A separator joins a row's cells into one paragraph, so two rows give two paragraphs.
        // With an empty one each cell becomes a paragraph of its own, and the same table gives
        // four.
        ASSERT_EQ(TableToText(view, object, c.separator), 1);
        for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(Text(static_cast<int>(i)), c.texts[i]) << i;
        EXPECT_EQ(TableOf(0), nullptr);
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        ASSERT_NE(TableOf(0), nullptr);
        EXPECT_EQ(Cells(TableOf(0)->table), (Grid{{"a", "b"}, {"c", "d"}}));
    }
}

// The dialog counts the rows and columns for the separator chosen, and with
// paragraph cells a typed row count gives the columns; OK converts.
TEST_F(TableConversions, TheDialogCountsForTheChosenSeparatorAndConverts) {
    SetTexts({"a;b", "c", "d;e;f", "g"});
    Select(0, 0, 4, 0);
    std::string rows, columns, rowsAfterTyping, columnsAfterTyping;
    auto read = [](HWND dialog, int id) {
        char text[16] = "";
        SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    int converted = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            CheckRadioInRange(dialog, 20, 23, 20);  // paragraphs
            // The notification is sent explicitly, with the control's id in the low word and its
            // code in the high word, so that the dialog's handler reacts to the new choice and
            // counts again.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(20, 2), 0);
            SendItemMessage(dialog, 27, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(27, 3), 0);
            // Both fields are read here because choosing semicolons below fills them with new
            // counts.
            rowsAfterTyping = read(dialog, 27);
            columnsAfterTyping = read(dialog, 29);
            CheckRadioInRange(dialog, 20, 23, 22);  // semicolons
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(22, 2), 0);
            rows = read(dialog, 27);
            columns = read(dialog, 29);
            // Return comes last: it confirms the dialog, after which its fields can no longer be
            // read.
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { converted = ConvertTextToTable(view); });
    Drain();
    EXPECT_EQ(rowsAfterTyping, "3");
    EXPECT_EQ(columnsAfterTyping, "2");  // four paragraphs in three rows
    EXPECT_EQ(rows, "4");
    EXPECT_EQ(columns, "3");
    ASSERT_EQ(converted, 1);
    ASSERT_NE(TableOf(0), nullptr);
    EXPECT_EQ(Cells(TableOf(0)->table), (Grid{{"a", "b", ""}, {"c", "", ""}, {"d", "e", "f"}, {"g", "", ""}}));
    // The separator chosen in the dialog is kept in the settings after the conversion.
    EXPECT_STREQ(TheTextToTableSettings()->separator, ";");
}

// Too many cells bring the message after the dialog, even a cancelled one,
// and nothing is converted.
TEST_F(TableConversions, TooManyCellsAreRefusedAfterTheDialog) {
    Select(0, 0, 59, 10);  // sixty paragraphs of some fifty words each
    const std::string first = Text(0);
    char text[256];
    LoadResString(nullptr, kTextTooManyCellsFromText, text, sizeof text);
    // The count is taken beforehand, so the later comparison proves that exactly one message
    // appeared, whatever was shown earlier.
    const int shown = LastMessageBox()->count;
    int converted = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            CheckRadioInRange(dialog, 20, 23, 23);
            SendItemMessage(dialog, 24, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" "));
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(24, 3), 0);
            // The order of the two keys matters: Escape ends the dialog, and Return is left
            // waiting for the message box that follows it.
            QwkTestKey(VK_ESCAPE, 0);
            QwkTestKey(VK_RETURN, 0);  // the message
        },
        [&] { converted = ConvertTextToTable(view); });
    Drain();
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_STREQ(LastMessageBox()->text, text);
    EXPECT_EQ(Text(0), first);
    EXPECT_EQ(TableOf(0), nullptr);
}

// Command 6110 in a cell of the table asks for the separator: cancelled,
// the table stays selected as a whole paragraph; confirmed, it becomes text.
TEST_F(TableConversions, TheTableCommandAsksForTheSeparator) {
    SetTexts({"a;b", "c;d"});
    Select(0, 0, 2, 0);
    ASSERT_EQ(TextToTable(view, ";", 0, 2, 2), 1);
    TableObject* object = TableOf(0);
    ASSERT_NE(object, nullptr);
    // The separator outlives a single command, so it is set here to a known value. The size of 2
    // holds the tab and its terminating zero.
    StrCopyN(TheTableToTextSeparator(), "\t", 2);
    // Escape has to come first, since confirming removes the table that both passes need.
    for (const WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key);
        // The cursor is put into the table on each pass, because cancelling leaves the table
        // selected from outside.
        ASSERT_EQ(EnterTableAtRow(view, object, 0, kCellRight), 1);
        uint32_t answer = 0;
        WhileDialogRuns([&](HWND) { QwkTestKey(static_cast<BYTE>(key), 0); },
                        [&] {
                            answer = HandleTableMessage(document, view, object, WM_COMMAND,
                                                        MAKEWPARAM(kCommandTableCells6110, 0), 0);
                        });
        Drain();
        // Cancelled or confirmed, the answer has to carry something above its low sixteen bits.
        EXPECT_GT(answer, 0xFFFFu);
        if (key == VK_ESCAPE) {
            // The same pointer shows that cancelling kept the table itself and did not rebuild it.
            EXPECT_EQ(TableOf(0), object);
            EXPECT_EQ(view->selectionKind, kSelectionText);
        }
    }
    EXPECT_EQ(TableOf(0), nullptr);
    EXPECT_EQ(Text(0), "a\tb");
    EXPECT_EQ(Text(1), "c\td");
}

TEST_F(TableConversions, KeysOrderMissingAndEmptyFieldsFirstAndLetLaterKeysDecide) {
    using K = SortFieldKind;
    auto text = [](const char* t) { return SortField{K::kText, t}; };
    const SortField missing{K::kMissing, {}}, empty{K::kEmpty, {}};
    // Rows of two key fields each.
    const std::vector<SortField> fields = {
        text("b"),     text("2"),  //
        text("apple"), text("2"),  //
        missing,       text("9"),  //
        text("Apple"), text("1"),  //
        empty,         text("5"),  //
    };
    // With case ignored, "apple" and "Apple" tie on the first key and the second decides, 1 before
    // 2, so row 3 precedes row 1. Descending turns the first key round as a whole, moving empty
    // and missing fields to the end, while the tie is still settled by the ascending second key.
    // With case respected, "Apple" sorts before "apple" without a second key.
    struct Case {
        const char* name;
        SortKey first, second;
        int ignoreCase, from;
        std::vector<int32_t> order;
    } const cases[] = {
        {"ascending, case ignored", {0, kAscending}, {1, kAscending}, 1, 0, {2, 4, 3, 1, 0}},
        {"descending", {0, kDescending}, {1, kAscending}, 1, 0, {0, 3, 1, 4, 2}},
        {"case sensitive", {0, kAscending}, {kNoSortColumn, kAscending}, 0, 0, {2, 4, 3, 1, 0}},
        {"a header stays", {1, kAscending}, {kNoSortColumn, kAscending}, 1, 1, {0, 3, 1, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SortKeySettings settings;
        ResetSortKeys(&settings);
        settings.keys[0] = c.first;
        settings.keys[1] = c.second;
        settings.ignoreCase = c.ignoreCase;
        // Keys name columns; these rows hold the fields of key 1 and key 2 in that order.
        std::vector<SortField> byKey;
        // The fields are laid out row by row with one entry per key of the settings, so an unused
        // key must still take its place; it gets the missing field. Leaving it out would shift the
        // fields of the following rows.
        for (size_t r = 0; r < 5; ++r) {
            for (const SortKey& key : settings.keys)
                byKey.push_back(key.column == kNoSortColumn ? missing
                                                            : fields[r * 2 + static_cast<size_t>(key.column)]);
        }
        // The result lists the original row numbers in their new order. Rows before c.from keep
        // their place: in the header case row 0 stays first and the others follow by "1", "2", "5"
        // and "9".
        EXPECT_EQ(SortRowOrder(byKey, 5, c.from, settings), c.order);
    }
}

TEST_F(TableConversions, ParagraphsSortByTheirFieldsAsOneUndoStep) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        const char* separator;
        int32_t column, direction;
        int header;
        std::vector<std::string> sorted;
    } const cases[] = {
        {"first field",
         {"Miller;3", "Adams;10", "Baker;2"},
         ";",
         0,
         kAscending,
         0,
         {"Adams;10", "Baker;2", "Miller;3"}},
        {"numbers as text",
         {"Miller;3", "Adams;10", "Baker;2"},
         ";",
         1,
         kAscending,
         0,
         {"Adams;10", "Baker;2", "Miller;3"}},
        {"descending",
         {"Miller;3", "Adams;10", "Baker;2"},
         ";",
         1,
         kDescending,
         0,
         {"Miller;3", "Baker;2", "Adams;10"}},
        {"without the field", {"x;b", "y", "z;a"}, ";", 1, kAscending, 0, {"y", "z;a", "x;b"}},
        {"header", {"Name;N", "b;1", "a;2"}, ";", 0, kAscending, 1, {"Name;N", "a;2", "b;1"}},
        // The separator is matched as a whole: the dash inside a field does not cut it.
        {"separator of three", {"k - z-a", "k - y"}, " - ", 1, kAscending, 0, {"k - y", "k - z-a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTexts(c.texts);
        const auto n = static_cast<int>(c.texts.size());
        const std::string after = Text(n);
        Select(0, 1, n - 1, 1);
        // The selection starts and ends inside paragraphs. It is widened first so that the sort
        // moves complete paragraphs.
        ASSERT_EQ(SelectWholeParagraphs(view), 1);
        SortKeySettings settings;
        ResetSortKeys(&settings);
        settings.keys[0] = {c.column, c.direction};
        // Fields compare as text, so "10" comes before "2" and "3". A paragraph without the key's
        // field sorts first when ascending: "y" precedes "z;a" and "x;b".
        ASSERT_EQ(SortParagraphsByKeys(view, c.separator, settings, c.header), 1);
        for (int i = 0; i < n; ++i) EXPECT_EQ(Text(i), c.sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Text(n), after);
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        for (int i = 0; i < n; ++i) EXPECT_EQ(Text(i), c.texts[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Text(n), after);
    }
}

// Rows move with their cells, whatever their cell counts; the lines stay in
// place and the margins of the cells now under them hold them.
TEST_F(TableConversions, TableRowsSortWithTheirCellsAndLeaveTheLinesInPlace) {
    SetTexts({"c;3", "a", "b;2"});
    Select(0, 0, 3, 0);
    ASSERT_EQ(TextToTable(view, ";", 0, 3, 2), 1);
    TableObject* object = TableOf(0);
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    // Row 1 of a single cell; a thick line under the first row's first cell.
    table->rows[1].cellCount = 1;
    // The second cell of row 1 is cells[3]. Its content is freed before the loop below overwrites
    // that entry, after which nothing would refer to it.
    FreeCellContent(&table->rows[1].firstCell[1]);
    // Closes the gap in the shared cell array: cells 4 and 5 move to 3 and 4, leaving five.
    for (int i = 3; i < 5; ++i) table->cells[i] = table->cells[i + 1];
    table->cellCount = 5;
    // The rows point into the cell array, so they are linked again once the counts are right; row
    // 2 now begins at cells[3] instead of cells[4].
    RelinkRowCells(table);
    // A cell holds an index into the document's border records. The record is copied and the copy
    // changed, so cells that share the original keep their lines.
    CellBorders thick = document->cellBorders.records[table->rows[0].firstCell[0].borders];
    thick.sides[1].kind = kBorderSingle;
    thick.sides[1].width = 40;
    ASSERT_EQ(SetCellBorders(document, &table->rows[0].firstCell[0], &thick), 1);
    const int16_t thickIndex = table->rows[0].firstCell[0].borders;
    const int16_t plainMargin = table->rows[1].firstCell[0].margins[3];
    const int16_t thickMargin = table->rows[0].firstCell[0].margins[3];
    // The line of width 40 widens the bottom margin by exactly 40, which gives two distinguishable
    // values to follow through the sort.
    ASSERT_EQ(thickMargin, plainMargin + 40);

    SortKeySettings settings;
    ResetSortKeys(&settings);
    // The keys are used as the reset leaves them, and the rows come out ascending by their first
    // cell.
    ASSERT_EQ(SortTableRowsByKeys(view, object, settings, 0), 1);
    EXPECT_EQ(Cells(table), (Grid{{"a"}, {"b", "2"}, {"c", "3"}}));
    // The border index belongs to the position: the top row still has the thick line although it
    // now holds "a" instead of "c". The row with "c" has moved to the bottom and takes the plain
    // margin there.
    EXPECT_EQ(table->rows[0].firstCell[0].borders, thickIndex);
    EXPECT_EQ(table->rows[0].firstCell[0].margins[3], thickMargin);
    EXPECT_EQ(table->rows[2].firstCell[0].margins[3], plainMargin);
    const TableCell& moved = table->rows[0].firstCell[0];
    // The margin must also reach the page record of the flow that moved in, because the text is
    // laid out by those insets.
    EXPECT_EQ(moved.flow->pageRecords[0].insets[3], thickMargin);

    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    ASSERT_NE(TableOf(0), nullptr);
    EXPECT_EQ(Cells(TableOf(0)->table), (Grid{{"c", "3"}, {"a"}, {"b", "2"}}));
}

// The paragraph sort command takes whole paragraphs and asks for its keys:
// confirmed as proposed, by the first field, tab-separated, ascending.
TEST_F(TableConversions, TheSortCommandSortsTheWholeParagraphsByTheFirstField) {
    SetTexts({"pear\t1", "apple\t2", "fig\t3"});
    // The selection begins and ends mid-paragraph, yet whole lines are expected to move, so the
    // command itself has to widen it.
    Select(0, 2, 2, 1);
    StrCopyN(TheParagraphSortSeparator(), "\t", 2);
    int sorted = -1;
    WhileDialogRuns([&](HWND) { QwkTestKey(VK_RETURN, 0); }, [&] { sorted = SortCommand(view); });
    Drain();
    EXPECT_EQ(sorted, 1);
    EXPECT_EQ(Text(0), "apple\t2");
    EXPECT_EQ(Text(1), "fig\t3");
    EXPECT_EQ(Text(2), "pear\t1");
}

// Made in a window-less view, where nothing lays the text out on the way,
// the table still knows the flow it stands in: a sort of its rows needs it.
TEST_F(TableConversions, ATableMadeWithoutAWindowIsAnchoredInItsFlow) {
    DocumentView* aside = OpenDocumentHidden(nullptr, 0);
    ASSERT_NE(aside, nullptr);
    TextFlow* flow = aside->document->mainFlow;
    Paragraph* first = flow->firstParagraph;
    ASSERT_TRUE(SetParagraphTextLength(first, 3));
    std::string("b;1").copy(first->text, 3);
    TextPosition anchor{}, cursor{};
    // The positions are built by hand because the fixture's helper works on its own document. The
    // anchor keeps offset 0 from its initialisation, and the cursor goes to 3, the end of "b;1".
    anchor.paragraph = cursor.paragraph = first;
    cursor.offset = 3;
    ResolvePositionLine(&anchor);
    ResolvePositionLine(&cursor);
    ASSERT_EQ(SetSelection(flow, aside, &cursor, &anchor), 1);
    ASSERT_EQ(TextToTable(aside, ";", 0, 1, 2), 1);
    DocObject* object = nullptr;
    // The table's paragraph is searched for, so the test does not depend on where the conversion
    // put it.
    for (Paragraph* p = flow->firstParagraph; p && !object; p = p->next)
        if (p->flags & kParaTable) object = ReadObjectAnchor(aside->document, p->text, p->length);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->anchorFlow, flow);
    SortKeySettings settings;
    ResetSortKeys(&settings);
    // One row leaves nothing to reorder, but the call still has to succeed.
    EXPECT_EQ(SortTableRowsByKeys(aside, object, settings, 0), 1);
    // Closed last, since the table and its flow belong to this document.
    CloseDocumentHidden(aside);
}

// The sort dialog counts the fields again for a new separator, offers a
// key per field, and sorts by the key chosen with the header kept.
TEST_F(TableConversions, TheSortDialogOffersTheFieldsOfTheSeparatorChosen) {
    SetTexts({"Name;Town", "b;y", "a;x"});
    Select(0, 0, 2, 1);
    StrCopyN(TheParagraphSortSeparator(), "\t", 2);
    LRESULT entriesForTabs = 0, entriesForSemicolons = 0, secondKeyOpen = -1;
    int sorted = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            // The texts contain no tab, so the list offers just the empty choice and one field.
            // Semicolons later give two fields and three entries.
            entriesForTabs = SendItemMessage(dialog, 20, CBM_GETCOUNT, 0, 0);
            CheckRadioInRange(dialog, 35, 37, 37);
            SendItemMessage(dialog, 38, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(";"));
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(38, 3), 0);
            entriesForSemicolons = SendItemMessage(dialog, 20, CBM_GETCOUNT, 0, 0);
            // Entry 0 is the choice of no key, so the fields start at 1 and entry 2 is the town.
            SendItemMessage(dialog, 20, CBM_SELECTITEM, 2, 0);  // the second field
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(20, 3), 0);
            secondKeyOpen = IsItemEnabled(dialog, 21);
            SetItemCheck(dialog, 30, 1);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(30, 2), 0);
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { sorted = SortCommand(view); });
    Drain();
    EXPECT_EQ(entriesForTabs, 2);  // none and the whole paragraph
    EXPECT_EQ(entriesForSemicolons, 3);
    EXPECT_EQ(secondKeyOpen, 1);
    EXPECT_STREQ(TheParagraphSortSeparator(), ";");
    ASSERT_EQ(sorted, 1);
    // The header stays in place and the other two are ordered by their second field, "x" before
    // "y".
    EXPECT_EQ(Text(0), "Name;Town");
    EXPECT_EQ(Text(1), "a;x");
    EXPECT_EQ(Text(2), "b;y");
}

}  // namespace
