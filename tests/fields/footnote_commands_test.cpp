// Inserting footnotes at the cursor and moving between notes and references.
#include "fields/footnote_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "fields/flow_owners.h"
#include "fields/footnotes.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// The document has one laid-out paragraph and a view without a window, with the cursor at the end
// of the text. Tests insert notes there and follow view->currentFlow, which is the note's flow
// while the cursor is in a note.
class FootnoteCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        main = d.Add("Main text");
        ASSERT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
        PutCaret(main, main->length);
    }
    void TearDown() override {
        // The undo history and the view go first, while the document they belong to still exists;
        // the fixture's members are destroyed after TearDown.
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    // Passing one position as both ends gives a cursor without a selection. The main flow is named
    // outright, so this also leads out of a note.
    void PutCaret(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(SetSelection(d.doc()->mainFlow, view, &at, &at), 1);
    }
    void Type(const char* text) {
        // Characters go to the flow the cursor is in, not always to the main text. A failed ASSERT
        // leaves just this helper, and the test goes on.
        for (const char* c = text; *c; ++c) ASSERT_EQ(TypeCharacter(view->currentFlow, view, *c), 1);
    }
    // The text of a paragraph with each footnote code written as [mark].
    static std::string Shown(const Paragraph* p) {
        std::string out;
        for (uint16_t at = 0; at < p->length;) {
            const char* unit = p->text + at;
            // The byte is made unsigned because characters above 127 would be negative in a signed
            // char and be dropped as codes below 32.
            const auto first = static_cast<uint8_t>(*unit);
            const size_t step = InlineUnitLength(unit, p->length - at);
            if (first == kCodeField && FieldKind(unit) == kFieldFootnote)
                out += "[" + std::string(FieldData(unit) + kFootnoteMarkOffset) + "]";
            else if (first >= 32)
                out += *unit;
            // A unit of length 0 still moves on by one byte, or the loop would never end.
            at = static_cast<uint16_t>(at + (step ? step : 1));
        }
        return out;
    }
    LayoutDocument d;
    DocumentView* view = nullptr;
    Paragraph* main = nullptr;
};

TEST_F(FootnoteCommands, ANewNoteTakesTheCursorAndItsTextIsTypedThere) {
    // An empty mark asks for automatic numbering, which gives 1 here. The note's text begins with
    // the same mark, so "[1]" shows in both places.
    ASSERT_EQ(InsertNewFootnote(view, ""), 1);
    ASSERT_EQ(d.doc()->notes.count, 1);
    EXPECT_EQ(GetFlowNoteNumber(view->currentFlow), 1);
    Type("Note.");
    EXPECT_EQ(Shown(view->currentFlow->firstParagraph), "[1]Note.");
    EXPECT_EQ(Shown(main), "Main text[1]");
    // The paragraph with the reference takes typing too, and undo brings back a note that still has its text.
    PutCaret(main, main->length);
    Type(" more");
    // The paragraph is fetched from the flow again after typing and after undo, so the check does
    // not rely on main still being the paragraph in the text.
    Paragraph* edited = d.doc()->mainFlow->firstParagraph;
    EXPECT_EQ(Shown(edited), "Main text[1] more");
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    edited = d.doc()->mainFlow->firstParagraph;
    EXPECT_EQ(Shown(edited), "Main text[1]");
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(d.doc()->notes.count, 1);
    auto* note = static_cast<TextFrameObject*>(d.doc()->notes.records[0].frame);
    EXPECT_EQ(Shown(note->flow->firstParagraph), "[1]Note.");
}

TEST_F(FootnoteCommands, UndoTakesANewNoteAwayAndRedoBringsItBackWithItsText) {
    ASSERT_EQ(InsertNewFootnote(view, ""), 1);
    Type("Note.");
    PutCaret(main, 0);
    // 1 undoes and 0 does again. The five typed characters count as one step, so two undos take
    // away the text and then the note, and two redos bring both back.
    for (int step : {1, 1, 0, 0}) {  // typing, the note; then both again
        ASSERT_EQ(UndoRedoCommand(view, step), 1) << step;
    }
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(d.doc()->notes.count, 1);
    auto* note = static_cast<TextFrameObject*>(d.doc()->notes.records[0].frame);
    EXPECT_EQ(Shown(note->flow->firstParagraph), "[1]Note.");
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    ASSERT_EQ(d.Layout(), 1);
    // Undoing the insertion has to remove the note's record as well as the code in the text, which
    // the next check covers.
    EXPECT_EQ(d.doc()->notes.count, 0);
    EXPECT_EQ(Shown(d.doc()->mainFlow->firstParagraph), "Main text");
}

TEST_F(FootnoteCommands, GoToLeadsFromBehindAReferenceIntoItsNoteAndBackAndAMarkIsRestoredInItsNote) {
    ASSERT_EQ(InsertNewFootnote(view, "a"), 1);
    // The insertion left the cursor in the first note, so it has to return to the main text before
    // the second reference can go there.
    PutCaret(main, main->length);
    // A note with a mark of its own is still counted, so the automatic mark behind "a" is 2 and
    // not 1.
    ASSERT_EQ(InsertNewFootnote(view, ""), 1);
    TextFlow* second = view->currentFlow;
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(d.doc()->notes.count, 2);
    TextFlow* first = static_cast<TextFrameObject*>(d.doc()->notes.records[0].frame)->flow;
    EXPECT_EQ(Shown(main), "Main text[a][2]");
    // Just behind the first reference: its own note, not the next one.
    PutCaret(main, static_cast<uint16_t>(d.doc()->notes.records[0].offset + kFootnoteCodeLength));
    ASSERT_EQ(GoToNoteOrAnchor(view), 1);
    EXPECT_EQ(view->currentFlow, first);
    ASSERT_EQ(GoToNoteOrAnchor(view), 1);
    EXPECT_EQ(view->currentFlow, d.doc()->mainFlow);
    // The way back may end at any offset between the two references, but not before the first or
    // behind the second.
    EXPECT_GE(view->cursor.position.offset, d.doc()->notes.records[0].offset + kFootnoteCodeLength);
    EXPECT_LE(view->cursor.position.offset, d.doc()->notes.records[1].offset);
    ASSERT_EQ(GoToNoteOrAnchor(view), 1);
    EXPECT_EQ(view->currentFlow, first);
    // In a note's text the command puts the note's mark back, as its own mark.
    ASSERT_EQ(PlaceCursorInFlow(second, view, kCaretAtEnd), 1);
    ASSERT_EQ(InsertFootnote(view), 1);
    // The note already began with its mark, so the restored one makes two. The count of notes
    // stays at 2, as no new note was made.
    EXPECT_EQ(Shown(second->firstParagraph), "[2][2]");
    EXPECT_EQ(d.doc()->notes.count, 2);
    // Deleting the restored mark leaves the note and its reference.
    ASSERT_EQ(PlaceCursorInFlow(second, view, kSelectWhole), 1);
    // The whole text is selected, both marks included, and the typed character replaces it.
    ASSERT_EQ(TypeCharacter(second, view, 'x'), 1);
    EXPECT_EQ(Shown(second->firstParagraph), "x");
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(d.doc()->notes.count, 2);
    EXPECT_EQ(static_cast<TextFrameObject*>(d.doc()->notes.records[1].frame)->flow, second);
}

TEST_F(FootnoteCommands, ACopiedReferenceBringsANoteOfItsOwn) {
    ASSERT_EQ(InsertNewFootnote(view, ""), 1);
    Type("Note.");
    LayoutDocument other;
    other.Add("");
    // The same steps run for a copy within the document and for one into another document. Either
    // way the copy's code must lead to a new frame, with the note's text, in the target document.
    for (Document* target : {d.doc(), other.doc()}) {
        Paragraph* copy = CopyParagraph(target, d.doc(), main, 0);
        ASSERT_NE(copy, nullptr);
        char code[kFootnoteCodeLength];
        // The search uses a string built with the length, because field codes can contain zero
        // bytes. The code is copied out since it is needed again after FreeParagraph has released
        // the paragraph.
        std::memcpy(code, copy->text + std::string(copy->text, copy->length).find(static_cast<char>(kCodeField)),
                    sizeof code);
        DocObject* frame = FootnoteFrameOfCode(target, code);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame, d.doc()->notes.records[0].frame);
        EXPECT_EQ(Shown(static_cast<TextFrameObject*>(frame)->flow->firstParagraph), "[1]Note.");
        FreeParagraph(target, copy, 0);
        EXPECT_EQ(FootnoteFrameOfCode(target, code), nullptr) << "freeing the copy frees its note";
    }
}

}  // namespace
