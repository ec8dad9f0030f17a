// Text frames linked into a chain share one text: it runs on from a full
// frame into the next. Links are made with two taps of the link tool, frames
// that cannot take up the text are refused, and every link and cut is undone
// and redone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_objects.h"
#include "objects/editing/linked_frames.h"
#include "objects/interface/link_tool.h"
#include "tests/support/dialog_ruler_frame.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class LinkedFrames : public DialogRulerFrame {
protected:
    void SetUp() override {
        DialogRulerFrame::SetUp();
        // Three small frames on the first page, one below the other; the
        // first holds twelve lines, more than it shows.
        for (int i = 0; i < 3; ++i) {
            const int16_t top = static_cast<int16_t>(1000 + 1000 * i);
            const int16_t rect[4] = {1000, top, 4000, static_cast<int16_t>(top + 700)};
            frames[i] = CreateFrameObject(document, view, rect, nullptr, 0, 0, false, 0);
            ASSERT_NE(frames[i], nullptr);
            ownFlows[i] = frames[i]->flow;
        }
        Fill(frames[0], 12);
    }

    void Fill(TextFrameObject* frame, int lines) {
        Paragraph* at = frame->flow->firstParagraph;
        for (int i = 0; i < lines; ++i) {
            Paragraph* p = at;
            if (i > 0) {
                p = AllocParagraph(document, 0, 1);
                p->next = at->next;
                p->previous = at;
                at->next->previous = p;
                at->next = p;
            }
            const std::string text = "line " + std::to_string(i);
            SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
            std::memcpy(p->text, text.data(), text.size());
            at = p;
        }
        uint16_t ordinal = 0;
        for (Paragraph* p = frame->flow->firstParagraph; p; p = p->next) p->ordinal = ordinal++;
    }

    // The chains the frames form, each from its first frame: "ABC", "AC B".
    std::string Chains() const {
        std::string out;
        for (TextFrameObject* f : frames) {
            if (f->previousFrame) continue;
            if (!out.empty()) out += " ";
            for (TextFrameObject* g = f; g && !IsChainLinkPending(g); g = g->nextFrame) out += Letter(g);
        }
        return out;
    }
    char Letter(const TextFrameObject* f) const {
        for (int i = 0; i < 3; ++i)
            if (frames[i] == f) return static_cast<char>('A' + i);
        return '?';
    }

    // Every frame of a chain shows the chain's flow, its block by its place,
    // and the flow has one block a frame.
    void ExpectConsistentChains() const {
        for (TextFrameObject* f : frames) {
            if (f->previousFrame) continue;
            int32_t index = 0;
            for (TextFrameObject* g = f; g; g = g->nextFrame, ++index) {
                EXPECT_EQ(g->flow, f->flow) << Letter(g);
                EXPECT_EQ(g->blockIndex, index) << Letter(g);
            }
            EXPECT_EQ(f->flow->pageCount, index) << Letter(f);
        }
    }

    // Whether the chain's text reached the frame's block.
    static bool TextReaches(const TextFrameObject* frame) {
        return frame->flow->pageRecords[frame->blockIndex].firstPosition.paragraph != nullptr;
    }

    int Press(const TextFrameObject* frame) {
        return LinkToolPress(view, frame->x + frame->width / 2, frame->y + frame->height / 2, 0);
    }
    // A press that shows a message, answered with the key; the message's text.
    std::string PressAnswering(const TextFrameObject* frame, BYTE key) {
        const int shown = LastMessageBox()->count;
        WhileDialogRuns([&](HWND) { QwkTestKey(key, 0); }, [&] { Press(frame); });
        EXPECT_EQ(LastMessageBox()->count, shown + 1);
        return LastMessageBox()->text;
    }

    TextFrameObject* frames[3] = {};
    TextFlow* ownFlows[3] = {};
};

TEST_F(LinkedFrames, TheTextRunsOnIntoTheLinkedFrameAndUndoGivesTheFrameItsOwnTextBack) {
    ASSERT_EQ(LinkFrames(view, frames[0], frames[1], nullptr, kUndoTypeLinkFrames), 1);
    EXPECT_EQ(Chains(), "AB C");
    ExpectConsistentChains();
    EXPECT_TRUE(TextReaches(frames[1])) << "twelve lines do not fit into the first frame";
    EXPECT_EQ(document->modified, 1);

    for (int round = 0; round < 2; ++round) {
        UndoRedoCommand(view, 1);
        EXPECT_EQ(Chains(), "A B C") << round;
        EXPECT_EQ(frames[1]->flow, ownFlows[1]) << round;
        ExpectConsistentChains();
        UndoRedoCommand(view, 0);
        EXPECT_EQ(Chains(), "AB C") << round;
        ExpectConsistentChains();
        EXPECT_TRUE(TextReaches(frames[1])) << round;
    }
}

TEST_F(LinkedFrames, AFrameCutOutOfItsChainLeavesTheOthersLinkedUntilUndone) {
    // Cutting the first frame leaves it the text; a frame inside leaves alone.
    const struct {
        int frame;
        const char* after;
    } cases[] = {{0, "A BC"}, {1, "AC B"}, {2, "AB C"}};
    for (const auto& c : cases) {
        ASSERT_EQ(LinkFrames(view, frames[0], frames[1], nullptr, kUndoTypeLinkFrames), 1);
        ASSERT_EQ(LinkFrames(view, frames[1], frames[2], nullptr, kUndoTypeLinkFrames), 1);
        ASSERT_EQ(Chains(), "ABC");
        ASSERT_EQ(RecordUnlink(view, frames[c.frame]), 1);
        ASSERT_EQ(UnlinkFrameCommand(view, frames[c.frame]), 1);
        EXPECT_EQ(Chains(), c.after) << c.frame;
        ExpectConsistentChains();
        EXPECT_NE(frames[0]->flow->firstParagraph->length, 0) << "the first frame keeps the text";
        UndoRedoCommand(view, 1);
        EXPECT_EQ(Chains(), "ABC") << c.frame;
        ExpectConsistentChains();
        UndoRedoCommand(view, 0);
        EXPECT_EQ(Chains(), c.after) << c.frame;
        ExpectConsistentChains();
        // Back to three single frames for the next case.
        UndoRedoCommand(view, 1);
        UndoRedoCommand(view, 1);
        UndoRedoCommand(view, 1);
        ASSERT_EQ(Chains(), "A B C") << c.frame;
    }
}

TEST_F(LinkedFrames, TwoTapsOfTheLinkToolLinkTheFrames) {
    SetViewTool(view, kToolLinkFrames, 0);
    ASSERT_EQ(Press(frames[0]), 1);
    EXPECT_EQ(view->tool, kToolLinkTarget);
    EXPECT_TRUE(IsChainLinkPending(frames[0]->nextFrame));
    EXPECT_EQ(view->currentObject, frames[0]);
    ASSERT_EQ(Press(frames[1]), 1);
    EXPECT_EQ(view->tool, kToolLinkFrames);
    EXPECT_EQ(Chains(), "AB C");
    EXPECT_TRUE(TextReaches(frames[1]));
    // A tap beside every frame while a target is chosen gives the link up.
    ASSERT_EQ(Press(frames[1]), 1);
    ASSERT_EQ(view->tool, kToolLinkTarget);
    EXPECT_EQ(LinkToolPress(view, 8000, 8000, 0), 1);
    EXPECT_EQ(view->tool, kToolLinkFrames);
    EXPECT_EQ(Chains(), "AB C");
    EXPECT_EQ(frames[1]->nextFrame, nullptr);
}

TEST_F(LinkedFrames, FramesThatCannotTakeUpTheTextAreRefused) {
    const struct {
        const char* why;
        int source, target;
        const char* message;
    } cases[] = {
        {"rotated", 1, 2, "rotated"},
        {"itself", 1, 1, "already part of this chain"},
        {"before the source", 1, 0, "already part of this chain"},
        {"holds text", 1, 2, "must be empty"},
    };
    ASSERT_EQ(LinkFrames(view, frames[0], frames[1], nullptr, kUndoTypeLinkFrames), 1);
    for (const auto& c : cases) {
        const std::string why = c.why;
        if (why == "rotated") frames[2]->rotation = 9000;
        if (why == "holds text") Fill(frames[2], 1);
        SetViewTool(view, kToolLinkFrames, 0);
        ASSERT_EQ(Press(frames[c.source]), 1) << why;
        ASSERT_EQ(view->tool, kToolLinkTarget) << why;
        EXPECT_NE(PressAnswering(frames[c.target], VK_RETURN).find(c.message), std::string::npos) << why;
        EXPECT_EQ(view->tool, kToolLinkTarget) << why;
        EXPECT_EQ(Chains(), "AB C") << why;
        // Leaving the tool gives the link being chosen up.
        SetViewTool(view, kToolObjects, 0);
        EXPECT_EQ(frames[c.source]->nextFrame, nullptr) << why;
        frames[2]->rotation = 0;
    }
}

TEST_F(LinkedFrames, ASourceThatAlreadyGoesOnIsCutOutOfItsChainWhenTheUserAgrees) {
    ASSERT_EQ(LinkFrames(view, frames[0], frames[1], nullptr, kUndoTypeLinkFrames), 1);
    SetViewTool(view, kToolLinkFrames, 0);
    for (BYTE answer : {VK_ESCAPE, VK_RETURN}) {
        EXPECT_NE(PressAnswering(frames[0], answer).find("already linked"), std::string::npos);
        EXPECT_EQ(view->tool, kToolLinkFrames);
        EXPECT_EQ(Chains(), answer == VK_RETURN ? "A B C" : "AB C") << answer;
    }
    ExpectConsistentChains();
    UndoRedoCommand(view, 1);
    EXPECT_EQ(Chains(), "AB C");
    ExpectConsistentChains();
}

}  // namespace
