// A table standing in the text of two linked frames, opened from a native
// file in the running program: its tall row fills the first frame and goes
// on at the top of the second, and the pen on that part puts the cursor into
// its cell there and drags over that part.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/memory/allocator.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/table_records.h"
#include "tests/app/program_shots.h"
#include "tests/support/frame_chain_table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "tests/support/test_flow.h"

namespace {

// The first cell of the first table in the document's object list; NULL without one.
const TableCell* FirstCell(Document* document) {
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind == kObjectTable) return &static_cast<const TableObject*>(object)->table->rows[0].firstCell[0];
    }
    return nullptr;
}

// A run of the program with the two linked frames and their table saved in
// its work folder as chain.qwd.
class FrameChainTableProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
        LayoutDocument d;
        DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
        FrameChainTable chain{};
        ASSERT_EQ(MakeFrameChainTable(d.doc(), &view, 2, 20, &chain), 1);
        ASSERT_EQ(SaveDocument(d.doc(), file_.c_str()), 1);
    }
    // The first cell of the file as the program saved it: its text and width
    // (-1 when the file or the cell cannot be read).
    struct SavedCell {
        std::string text;
        int width;
    };
    SavedCell SavedFirstCell() const {
        DocumentPtr saved = MakeEmptyDocument();
        saved->fileSettings.sourceFormat = 0;
        const TableCell* cell =
            LoadDocument(saved.get(), file_.c_str(), kLoadNative, 0) ? FirstCell(saved.get()) : nullptr;
        if (!cell) return {"", -1};
        const Paragraph* p = cell->flow->firstParagraph;
        return {std::string(p->text, p->length), cell->width};
    }
    // Runs the script on chain.qwd to its end and keeps its shots, named with the prefix.
    void RunToEnd(const std::string& script, const std::string& prefix, std::initializer_list<const char*> shots) {
        ASSERT_EQ(run_.Run(script, {"chain.qwd"}), 9);
        KeepShots(run_, prefix, shots);
    }
    ProgramRun run_;
    const std::string file_ = DevicePath(run_.folder().host("work/chain.qwd"));
};

TEST_F(FrameChainTableProgram, ARowGoesOnFromOneLinkedFrameIntoTheNextAndThePenEntersItThere) {
    // The second frame below the first: Page Down shows it, the row's rest
    // at its top from "L13" on. A tap right of "L15" there, and a letter.
    const std::string script =
        "clock manual\nidle\nshot first.png\nkey PageDown\nidle\nshot second.png\n"
        "tap 150 168\nidle\ntext Z\nidle\nshot typed.png\nkey Ctrl+S\nidle\nkill\n";
    RunToEnd(script, "frame_chain_table_", {"first.png", "second.png", "typed.png"});
    // The first frame's cell runs down to the frame's foot: its side lines
    // pass "L12", below the first frame's text; the second frame shows the rest.
    int lines = 0;
    for (uint32_t c : Area(run_, "first.png", RECT{192, 340, 195, 365})) lines += (c & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(lines, 20);
    EXPECT_GT(DarkPixels(run_, "second.png", RECT{76, 128, 120, 256}), 100) << "L13 to L20";
    const std::string text = SavedFirstCell().text;
    EXPECT_NE(text.find("L15Z"), std::string::npos) << text;
}

// The pen pressed on the row's rest in the second frame and dragged there:
// within the first cell it selects the cell's text, which a letter then
// replaces; dragged across into the second cell it selects both cells.
TEST_F(FrameChainTableProgram, APenDragOnTheRowsRestInTheNextFrameGoesByThatPart) {
    // "L13" to "L20" stand at the second frame's top after Page Down, a line
    // every 16 pixels from y 128; the first cell ends at x 193.
    const std::string script =
        "clock manual\nidle\nkey PageDown\nidle\n"
        "down 100 200\nidle\nmove 80 136\nidle\nshot within.png\nup 80 136\nidle\n"
        "text Z\nidle\nkey Ctrl+S\nidle\n"
        "down 80 136\nidle\nmove 250 150\nidle\nshot across.png\nup 250 150\nidle\nkill\n";
    RunToEnd(script, "frame_chain_table_drag_", {"within.png", "across.png"});
    // Dragged up from "L17" to "L13", higher in its frame than the row's top
    // in the first frame: right of "L13" nothing is inverted, no block of cells.
    const RECT besideFirst = {125, 130, 155, 142};
    const RECT second = {200, 138, 305, 205};
    EXPECT_LT(DarkPixels(run_, "within.png", besideFirst), 10);
    EXPECT_LT(DarkPixels(run_, "within.png", second), 10);
    EXPECT_GT(DarkPixels(run_, "across.png", second), (second.right - second.left) * (second.bottom - second.top) / 2)
        << "the second cell's part is in the block";
    const std::string text = SavedFirstCell().text;
    EXPECT_NE(text.find("L18"), std::string::npos) << text;
    EXPECT_NE(text.find("Z"), std::string::npos) << text;
    EXPECT_EQ(text.find("L16"), std::string::npos) << "the selected lines were replaced: " << text;
}

// Resting the pen on the border between the cells' parts in the second frame
// and dragging it right: the inverted line stands over the part there,
// in the second cell's blank part, and the first cell is saved wider.
TEST_F(FrameChainTableProgram, ABorderDraggedOnTheRowsRestInTheNextFrameShowsItsLineThere) {
    const int before = SavedFirstCell().width;
    ASSERT_GT(before, 0);
    const std::string script =
        "clock manual\nidle\nkey PageDown\nidle\ntap 100 200\nidle\n"
        "move 193 170\nidle\ndown 193 170\nidle\nmove 240 170\nidle\nshot dragging.png\n"
        "up 240 170\nidle\nshot dragged.png\nkey Ctrl+S\nidle\nkill\n";
    RunToEnd(script, "frame_chain_table_border_", {"dragging.png", "dragged.png"});
    // The line, two pixels wide, runs down the second cell's part (y 123 to
    // 261); right of it the part is blank.
    const RECT line = {237, 130, 244, 250};
    EXPECT_GE(DarkPixels(run_, "dragging.png", line), 2 * (line.bottom - line.top));
    EXPECT_EQ(DarkPixels(run_, "dragging.png", RECT{246, 136, 310, 250}), 0);
    EXPECT_GT(SavedFirstCell().width, before + 400) << "47 pixels to the right";
}

}  // namespace
