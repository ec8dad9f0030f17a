// Random sequences of edits on documents with formatted runs and inline
// codes: undoing every step gives the original document back exactly, and
// redoing every step gives the edited one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_units.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// What one paragraph is compared by. The defaulted comparison goes member by member, so comparing
// two vectors of these also checks the number and the order of the paragraphs.
struct ParagraphState {
    std::string text;
    uint16_t paraFormat;
    uint16_t flags;
    bool operator==(const ParagraphState&) const = default;
};

// The text with the format cache of attribute codes cleared (the formatter
// fills it as it lays a paragraph out), the paragraph format and the flags
// that an edit may change.
std::vector<ParagraphState> StateOf(TextFlow* flow) {
    // Flags outside this mask are dropped before the comparison, so a difference in them alone
    // never counts as a failed undo.
    constexpr uint16_t kCompared =
        kParaTable | kParaPageBreakBefore | kParaColumnRegion | kParaSectionStart | kParaColumnBreakBefore;
    std::vector<ParagraphState> state;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        std::string text(p->text, p->length);
        // Walks by whole units, not bytes, so that an operand byte of a code that happens to equal
        // the attribute code is not mistaken for the start of another one.
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            // The length check keeps bytes 4 and 5 of the code inside the copied text. The cast
            // makes the comparison independent of whether char is signed.
            if (static_cast<uint8_t>(p->text[at]) == kCodeAttribute && at + kAttributeCodeLength <= p->length) {
                text[at + 4] = text[at + 5] = 0;
            }
        }
        // The format is compared by its index, not by its contents, so undo has to bring back the
        // very same record number.
        state.push_back({text, p->paraFormat, static_cast<uint16_t>(p->flags & kCompared)});
    }
    return state;
}

// One line for each paragraph, with control bytes shown as '#' and the format and flags as
// "[format/flags]". The cast keeps bytes from 128 up from turning negative and counting as control
// bytes.
std::string Describe(const std::vector<ParagraphState>& state) {
    std::string out;
    for (const ParagraphState& p : state) {
        for (char c : p.text) out += (static_cast<uint8_t>(c) < 32) ? '#' : c;
        out += " [" + std::to_string(p.paraFormat) + "/" + std::to_string(p.flags) + "]\n";
    }
    return out;
}

class EditUndoProperty : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        // The first step of a seed must still be there after 30 edits, or undoing could not reach
        // the original, so the limit is set far above what the edits need.
        SetUndoLimit(100000);
        const std::string bold = AttributeCodeText(kKindWeight, 7),
                          plain = AttributeCodeText(kKindWeight, kValueToBase);
        const std::string italic = AttributeCodeText(kKindItalic, 1), large = AttributeCodeText(kKindSize, 480);
        d_.Add("The quick " + bold + "brown fox" + plain + " jumps over the lazy dog and runs far away.");
        // The escape \x04 ends before the 'i', which is no hex digit. The italic run stays open to
        // the end of its paragraph, while the bold one above is closed again.
        d_.Add("Plain words with an opt\x04ional hyphen and " + italic + "an italic tail");
        // The explicit length 4 is needed: built from the bare literal, the string would end at
        // its first zero byte and the field's operands would be lost.
        d_.Add("A field " + FieldCodeText(1, std::string("\0\0\0\0", 4) + "12") + " inside, a mark" +
               FieldCodeText(18, "ab") + "ed word and " + large + "large");
        // An empty paragraph lets carets, deletions and joins meet a paragraph without any unit.
        d_.Add("");
        d_.Add(bold + "Bold from the start.");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_.doc()->mainFlow;
    }
    void TearDown() override {
        UnlinkView(view_);
        // The limit is not tied to a document, so it would otherwise carry over into later tests.
        SetUndoLimit(kDefaultUndoLimit);
    }

    // A failing assertion leaves only this helper: the test is marked as failed, but the caller
    // goes on.
    void Layout() { ASSERT_NE(FormatFlowCompletely(flow_, view_), 0); }

    // Picks a caret position on a unit boundary, so that it never lies inside a code. Both draws
    // come from the seeded generator, which makes a failing seed repeatable.
    TextPosition RandomPosition(std::mt19937& rng) {
        const int32_t count = ParagraphIndexInFlow(flow_, nullptr);
        // The last paragraph of the flow is never picked: with a count of 6 the index runs from 0
        // to 4. The flow must hold at least two paragraphs, or the remainder would be taken by
        // zero.
        Paragraph* p = ParagraphAtIndex(flow_, static_cast<int32_t>(rng() % (count - 1)));
        const int32_t units = CharIndexOfOffset(p, p->length);
        TextPosition position{};
        position.paragraph = p;
        position.ordinal = p->ordinal;
        // One more than the number of units, so that the end is a possible place too: three units
        // give the indices 0 to 3.
        position.offset = OffsetOfCharIndex(p, static_cast<int32_t>(rng() % (units + 1)));
        return position;
    }

    void PlaceCaret(std::mt19937& rng) {
        const TextPosition at = RandomPosition(rng);
        SetSelection(flow_, view_, &at, &at);
    }

    // A short selection: a few units on, or into the next paragraph; either end may move.
    void Select(std::mt19937& rng) {
        const TextPosition a = RandomPosition(rng);
        TextPosition b = a;
        Paragraph* p = a.paragraph;
        // One time in four the selection crosses a paragraph end, but only if the next paragraph
        // is not the last of the flow, which RandomPosition leaves out as well.
        if (rng() % 4 == 0 && p->next && p->next->next) {
            p = p->next;
            b.paragraph = p;
            b.ordinal = p->ordinal;
            b.offset = OffsetOfCharIndex(p, static_cast<int32_t>(rng() % 6));
        } else {
            // Ends one to five units after the start. The index is not checked against the
            // paragraph here, so an index past the end is left to OffsetOfCharIndex.
            b.offset = OffsetOfCharIndex(p, CharIndexOfOffset(p, a.offset) + 1 + static_cast<int32_t>(rng() % 5));
        }
        if (rng() % 2)
            SetSelection(flow_, view_, &a, &b);
        else
            SetSelection(flow_, view_, &b, &a);
    }

    // One random edit, laid out afterwards.
    void RandomEdit(std::mt19937& rng) {
        const int kind = static_cast<int>(rng() % 9);
        // Kind 8 always continues at the last edit, and the others do so one time in three. This
        // brings typing directly after breaks and deletions into the sequences, where steps could
        // be combined wrongly.
        if (kind != 8 && rng() % 3 != 0) PlaceCaret(rng);  // else continue where the last edit ended
        switch (kind) {
            case 0:
            case 1:
            case 8: {
                const int count = 1 + static_cast<int>(rng() % 4);
                for (int i = 0; i < count; ++i) {
                    // The string has 12 characters, so the index reaches each of them but not the
                    // terminating zero. Laying out after each character gives the next one an
                    // up-to-date flow, as in real typing.
                    TypeCharacter(flow_, view_, static_cast<uint8_t>("abc xyz.,E'\""[rng() % 12]));
                    Layout();
                }
                // Every character has been laid out in the loop, so the common layout at the end
                // is not needed.
                return;
            }
            case 2:
                BreakParagraph(flow_, view_, kParagraphBreakEnter);
                break;
            case 3:
                DeleteForward(flow_, view_, nullptr);
                break;
            case 4:
                DeleteBackward(flow_, view_);
                break;
            case 5:
                Select(rng);
                DeleteForward(flow_, view_, nullptr);
                break;
            case 6:
                Select(rng);
                TypeCharacter(flow_, view_, 'Q');
                break;
            case 7: {
                static constexpr int kVariants[] = {kParagraphBreakColumn, kParagraphBreakPage,
                                                    kParagraphBreakColumnRegion};
                BreakParagraph(flow_, view_, kVariants[rng() % 3]);
                break;
            }
        }
        Layout();
    }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
};

}  // namespace

// The seeds share one document, so each round must leave it as it found it. A round edits, undoes
// everything, redoes everything, and then undoes once more to get back to the start.
TEST_F(EditUndoProperty, UndoingAllStepsRestoresAndRedoingRepeats) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const std::vector<ParagraphState> original = StateOf(flow_);
        std::mt19937 rng(seed);
        for (int step = 0; step < 30; ++step) RandomEdit(rng);
        const std::vector<ParagraphState> edited = StateOf(flow_);
        // Without a visible change the undo comparison below would pass without proving anything.
        ASSERT_NE(edited, original) << "seed " << seed;

        int undone = 0;  // steps, for the failure messages
        // The last entry is fetched anew each time, because performing it takes it off the undo
        // side. The loop ends when none is left, however many entries the 30 edits recorded.
        while (UndoEntry* entry = LastUndoEntry(d_.doc())) {
            ASSERT_EQ(PerformUndoEntry(entry, view_), 1) << "seed " << seed << " undo " << undone;
            Layout();
            ++undone;
        }
        ASSERT_EQ(StateOf(flow_), original) << "seed " << seed << "\nafter undo:\n"
                                            << Describe(StateOf(flow_)) << "original:\n"
                                            << Describe(original);
        // Redo goes through the same PerformUndoEntry; only the choice of entry differs, beginning
        // with the first one to redo.
        while (UndoEntry* entry = FirstRedoEntry(d_.doc())) {
            ASSERT_EQ(PerformUndoEntry(entry, view_), 1) << "seed " << seed;
            Layout();
        }
        ASSERT_EQ(StateOf(flow_), edited) << "seed " << seed << "\nafter redo:\n"
                                          << Describe(StateOf(flow_)) << "edited:\n"
                                          << Describe(edited);
        // Back to the start for the next seed.
        while (UndoEntry* entry = LastUndoEntry(d_.doc())) ASSERT_EQ(PerformUndoEntry(entry, view_), 1);
        // After the undoing, the entries wait on the redo side. Clearing them lets the next seed
        // start without any history.
        ClearDocumentUndo(d_.doc());
        Layout();
        ASSERT_EQ(StateOf(flow_), original);
    }
}
