// A table standing in the text of two linked frames, opened from a native
// file in the running program: its tall row fills the first frame and goes
// on at the top of the second, and the pen on that part puts the cursor into
// its cell there.
#include <gtest/gtest.h>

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

// The text of the first cell of the first table in the document's object list.
std::string FirstCellText(Document* document) {
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind != kObjectTable) continue;
        const Table* table = static_cast<const TableObject*>(object)->table;
        const Paragraph* p = table->rows[0].firstCell[0].flow->firstParagraph;
        return std::string(p->text, p->length);
    }
    return "";
}

TEST(FrameChainTableProgram, ARowGoesOnFromOneLinkedFrameIntoTheNextAndThePenEntersItThere) {
    ASSERT_EQ(OpenProgramResources(), 1);
    ReserveEmergencyMemory(0);
    ProgramRun run;
    const std::string file = DevicePath(run.folder().host("work/chain.qwd"));
    {
        LayoutDocument d;
        DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
        FrameChainTable chain{};
        ASSERT_EQ(MakeFrameChainTable(d.doc(), &view, 2, 20, &chain), 1);
        ASSERT_EQ(SaveDocument(d.doc(), file.c_str()), 1);
    }
    // The second frame below the first: Page Down shows it, the row's rest
    // at its top from "L13" on. A tap right of "L15" there, and a letter.
    const std::string script =
        "clock manual\nidle\nshot first.png\nkey PageDown\nidle\nshot second.png\n"
        "tap 150 168\nidle\ntext Z\nidle\nshot typed.png\nkey Ctrl+S\nidle\nkill\n";
    ASSERT_EQ(run.Run(script, {"chain.qwd"}), 9);
    KeepShots(run, "frame_chain_table_", {"first.png", "second.png", "typed.png"});
    // The first frame's cell runs down to the frame's foot: its side lines
    // pass "L12", below the first frame's text; the second frame shows the rest.
    int lines = 0;
    for (uint32_t c : Area(run, "first.png", RECT{192, 340, 195, 365})) lines += (c & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(lines, 20);
    EXPECT_GT(DarkPixels(run, "second.png", RECT{76, 128, 120, 256}), 100) << "L13 to L20";
    DocumentPtr saved = MakeEmptyDocument();
    saved->fileSettings.sourceFormat = 0;
    ASSERT_NE(LoadDocument(saved.get(), file.c_str(), kLoadNative, 0), 0);
    const std::string text = FirstCellText(saved.get());
    EXPECT_NE(text.find("L15Z"), std::string::npos) << text;
}

}  // namespace
