// Marking index entries through the mark dialog, editing them through the
// edit dialog, their undo steps, their codes laid out, and going to places.
#include "fields/index_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "fields/index_entries.h"
#include "fields/index_fields.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "tests/fields/index_frame_test.h"
#include "tests/support/layout_document.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Drives the mark and edit commands through their dialogs and checks that the entry table and the
// codes in the text stay in step. Mark and DeleteFirst start a command, and a callback fills in
// and closes the dialog while it runs; Codes then reads the codes back from a paragraph, and Entry
// gives the table record they refer to. The caret decides which word is offered and where a code
// goes, so PutCaret comes before a command. Pages and shown field text come from the layout, so
// tests that look at them first format the flow completely.
constexpr int kMarkTextId = 10, kMarkAutomaticId = 14;
constexpr int kEditDeleteId = 11;

// A decoded copy of one code, which stays valid when the paragraph text changes later. The entry
// and subEntry numbers together name the place in the table that the code belongs to.
struct Code {
    uint16_t offset;
    int entry;
    int subEntry;
    std::string text;
};

class IndexCommands : public IndexFrameTest {
protected:
    // Steps by whole units, because a code spans several bytes and a data byte inside it could
    // otherwise be taken for the start of another code.
    static std::vector<Code> Codes(const Paragraph* p) {
        std::vector<Code> out;
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            const char* unit = p->text + at;
            // The cast matters because plain char may be signed, and a code above 127 would then
            // never compare equal.
            if (static_cast<uint8_t>(*unit) != kCodeField || FieldKind(unit) != kFieldIndexEntry) continue;
            const auto* data = reinterpret_cast<const uint8_t*>(FieldData(unit));
            out.push_back({at, GetU16LE(data + kIndexFieldEntry), GetU16LE(data + kIndexFieldSubEntry),
                           std::string(FieldData(unit) + kIndexFieldTextOffset)});
        }
        return out;
    }
    // Runs the mark command; the dialog gets the text (NULL: as offered) and the automatic box, then OK.
    int Mark(const char* text, bool automatic = false) {
        // Stays -1 if the command never returns a result, which no test accepts.
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (text) SendItemMessage(dialog, kMarkTextId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
                if (automatic) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kMarkAutomaticId, kNotifyClicked), 0);
                // Must come last: OK ends the dialog, and the text and the box have to be set by
                // then.
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            },
            [&] { result = MarkIndexEntry(view); });
        Drain();
        return result;
    }
    // Runs the edit command: delete the first listed entry, then OK (or Cancel).
    int DeleteFirst(bool ok) {
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                // No list item is chosen first, so this acts on the one the dialog selects when it
                // opens.
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kEditDeleteId, kNotifyClicked), 0);
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ok ? IDOK : IDCANCEL, 0), 0);
            },
            [&] { result = EditIndexEntries(view); });
        Drain();
        return result;
    }
    // Looked up afresh at each use, so no pointer is held across a marking or an undo that may
    // replace the table.
    IndexEntry* Entry(int number) { return IndexEntryAt(document, number); }
};

TEST_F(IndexCommands, MarkingTheWordAtTheCursorTwiceGivesOneEntryAndUndoRestoresTheTableStepByStep) {
    PutCaret(3, 5);  // inside "Quillwerk" of "3. Quillwerk keeps ..."
    ASSERT_EQ(Mark(nullptr), 1);
    ASSERT_EQ(document->indexEntries.count, 1);
    EXPECT_STREQ(Entry(0)->text, "Quillwerk");
    ASSERT_EQ(Codes(At(3)).size(), 1u);
    // "3. " takes 3 characters and "Quillwerk" 9, so the code lands at 12 although the caret stood
    // at 5.
    EXPECT_EQ(Codes(At(3))[0].offset, 12) << "behind the selected word";
    EXPECT_EQ(Codes(At(3))[0].text, "Quillwerk");

    PutCaret(40, 5);
    // The typed text replaces the offered word and matches the existing entry in another case, so
    // it adds a second place and no second entry.
    ASSERT_EQ(Mark("QUILLWERK"), 1);
    EXPECT_EQ(document->indexEntries.count, 1);
    EXPECT_STREQ(Entry(0)->text, "Quillwerk") << "the entry keeps the text as first marked";
    ASSERT_EQ(Entry(0)->subEntryCount, 2);
    ASSERT_EQ(Codes(At(40)).size(), 1u);
    EXPECT_EQ(Codes(At(40))[0].subEntry, 1);
    // Laid out, each code tells its place's flow and page.
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    EXPECT_EQ(IndexPlaceFlow(document, Entry(0)->subEntries[0]), document->mainFlow);
    // Paragraphs 3 and 40 are far enough apart to fall on different pages.
    EXPECT_LT(IndexPlacePage(document, Entry(0)->subEntries[0]), IndexPlacePage(document, Entry(0)->subEntries[1]));

    // The argument 1 undoes and 0 redoes. The first undo takes back the second marking alone,
    // leaving one place; the next one empties the table.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_TRUE(Codes(At(40)).empty());
    EXPECT_EQ(Entry(0)->subEntryCount, 1);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_TRUE(Codes(At(3)).empty());
    EXPECT_EQ(document->indexEntries.count, 0);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    ASSERT_EQ(document->indexEntries.count, 1);
    EXPECT_EQ(Entry(0)->subEntryCount, 2);
    EXPECT_EQ(Codes(At(3)).size(), 1u);
    EXPECT_EQ(Codes(At(40)).size(), 1u);
}

TEST_F(IndexCommands, ALongEntryIsKeptWholeInTheTableAndCutInItsCode) {
    const std::string text = "An entry text of forty-one characters ok";
    PutCaret(2, 0);
    // The blanks in front and the tab behind are trimmed before the text is stored.
    ASSERT_EQ(Mark(("  " + text + "\t").c_str()), 1);
    ASSERT_EQ(document->indexEntries.count, 1);
    EXPECT_EQ(std::string(Entry(0)->text), text);
    ASSERT_EQ(Codes(At(2)).size(), 1u);
    // A code holds the first 29 characters of the text, so the whole text has to come from the
    // table by the entry number.
    EXPECT_EQ(Codes(At(2))[0].text, text.substr(0, 29));
}

TEST_F(IndexCommands, TheAutomaticBoxWithTheSelectedWordRegistersAnAutomaticEntryMarkedAtTheCursor) {
    PutCaret(1, 5);
    // The typed word equals the one at the cursor except for its case.
    ASSERT_EQ(Mark("quillwerk", true), 1);
    ASSERT_EQ(document->indexEntries.count, 1);
    EXPECT_EQ(Entry(0)->flags, kIndexEntryAutomatic);
    EXPECT_STREQ(Entry(0)->text, "quillwerk") << "the automatic path takes the typed spelling";
    EXPECT_EQ(Codes(At(1)).size(), 1u);
    // One undo step takes both the registration and the place back.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(document->indexEntries.count, 0);
    EXPECT_TRUE(Codes(At(1)).empty());
}

TEST_F(IndexCommands, ACodeShowsItsEntryOnlyWhileFieldNamesAreShown) {
    PutCaret(0, 5);
    ASSERT_EQ(Mark(nullptr), 1);
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    EXPECT_EQ(ShownFieldResults(At(0)), "");
    document->flags |= kDocShowFieldNames;
    // The lines were formatted with the names hidden, and setting the flag does not change them.
    // They are dropped without reuse so that the next formatting makes the field text anew.
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    EXPECT_EQ(ShownFieldResults(At(0)), "{Index Quillwerk}");
}

// Deletions in the edit dialog reach the table and the text only when the
// dialog is confirmed; then every code of the entry goes, and a cursor behind
// one moves back with the text.
TEST_F(IndexCommands, DeletedEntriesGoWithTheirCodesOnlyWhenTheEditDialogIsConfirmed) {
    PutCaret(3, 5);
    ASSERT_EQ(Mark(nullptr), 1);
    PutCaret(5, 5);
    ASSERT_EQ(Mark("Quillwerk"), 1);
    // This copy still contains the code at offset 12; the comparisons at the end of the test cut
    // it out by hand.
    const std::string before(At(5)->text, At(5)->length);

    PutCaret(5, 60);
    // Delete was clicked before Cancel, yet the result is 0 and the entry keeps both places and
    // both codes.
    EXPECT_EQ(DeleteFirst(false), 0);
    EXPECT_TRUE(IndexEntryInUse(Entry(0)));
    EXPECT_EQ(Entry(0)->subEntryCount, 2);
    EXPECT_EQ(Codes(At(3)).size(), 1u);
    EXPECT_EQ(Codes(At(5)).size(), 1u);

    // OK then marks the word at the cursor ("keeps"), which moved back with the text.
    size_t end = 60;
    while (end < before.size() && std::isalpha(static_cast<unsigned char>(before[end]))) ++end;
    // Offset 60 counts the old code in front of it, so the caret has to move back by the length of
    // a code to stay in the same word.
    PutCaret(5, 60);
    ASSERT_EQ(DeleteFirst(true), 1);
    EXPECT_EQ(FindIndexEntry(document, "Quillwerk", nullptr), nullptr);
    EXPECT_TRUE(Codes(At(3)).empty());
    const std::vector<Code> left = Codes(At(5));
    // The old code of this paragraph is gone; the one left comes from the marking that OK
    // performs.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "keeps");
    EXPECT_STREQ(Entry(left[0].entry)->text, "keeps") << "the freed slot serves the new entry";
    // The end of the word was measured with the old code still in the text, so its length comes
    // off.
    const size_t removedEnd = end - kIndexCodeLength;
    EXPECT_GE(left[0].offset, removedEnd);
    // Allows the code directly behind the word or one character further.
    EXPECT_LE(left[0].offset, removedEnd + 1);
    std::string after(At(5)->text, At(5)->length);
    after.erase(left[0].offset, kIndexCodeLength);
    // Without the new code, the paragraph must equal the earlier text less the old code, which
    // shows that nothing else was touched.
    EXPECT_EQ(after, before.substr(0, 12) + before.substr(12 + kIndexCodeLength));
}

// Undoing the confirmed deletions brings back the entry and its codes in
// every paragraph, not only in the cursor's; redoing them takes all away again.
TEST_F(IndexCommands, UndoingDeletionsOfTheEditDialogBringsBackEveryCode) {
    PutCaret(3, 5);
    ASSERT_EQ(Mark(nullptr), 1);
    PutCaret(5, 5);
    ASSERT_EQ(Mark("Quillwerk"), 1);
    // The length is given because a code contains zero bytes, for instance in entry number 0,
    // which would end the string early. The copies therefore compare the codes as well as the
    // words.
    const std::string third(At(3)->text, At(3)->length), fifth(At(5)->text, At(5)->length);
    PutCaret(5, 60);
    ASSERT_EQ(DeleteFirst(true), 1);
    ASSERT_TRUE(Codes(At(3)).empty());

    // A single undo covers the whole confirmed dialog: both deletions and the marking of "keeps",
    // as the fifth paragraph returns to its text from before.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    Drain();
    EXPECT_EQ(std::string(At(3)->text, At(3)->length), third);
    EXPECT_EQ(std::string(At(5)->text, At(5)->length), fifth);
    ASSERT_NE(FindIndexEntry(document, "Quillwerk", nullptr), nullptr);
    EXPECT_EQ(FindIndexEntry(document, "Quillwerk", nullptr)->subEntryCount, 2);

    // Redo removes both old codes again and also brings back the code for "keeps".
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    Drain();
    EXPECT_EQ(FindIndexEntry(document, "Quillwerk", nullptr), nullptr);
    EXPECT_TRUE(Codes(At(3)).empty());
    ASSERT_EQ(Codes(At(5)).size(), 1u);
    EXPECT_EQ(Codes(At(5))[0].text, "keeps");
}

TEST_F(IndexCommands, GoToLeadsToThePlaceOnTheCursorsPageOrAfterItAndWrapsToTheFirst) {
    PutCaret(3, 5);
    ASSERT_EQ(Mark(nullptr), 1);
    PutCaret(50, 5);
    ASSERT_EQ(Mark(nullptr), 1);
    // The search compares pages, so both places need a layout first.
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    struct Case {
        int from;
        int to;
    };
    // From paragraph 0 the next place is in 3, and from 30 it is in 50. Paragraph 59 lies behind
    // both, so the search starts over and gives 3.
    for (const Case c : {Case{0, 3}, Case{30, 50}, Case{59, 3}}) {
        PutCaret(c.from, 0);
        ASSERT_EQ(GoToIndexEntry(view, "QUILLWERK"), 1) << c.from;
        EXPECT_EQ(view->cursor.position.paragraph, At(c.to)) << c.from;
        // The cursor lands on the code itself, not at the start of the paragraph.
        EXPECT_EQ(view->cursor.position.offset, Codes(At(c.to))[0].offset) << c.from;
    }
    EXPECT_EQ(GoToIndexEntry(view, "nothing"), 0);
}

}  // namespace
