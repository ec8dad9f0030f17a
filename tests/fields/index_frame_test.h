// The document frame of the index tests: sixty laid-out paragraphs in a view
// with a window, so that the index dialogs can run, and the caret put by
// paragraph number and byte offset.
#pragma once
#include <gtest/gtest.h>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"

class IndexFrameTest : public DialogFrameTest {
protected:
    Paragraph* At(int index) {
        Paragraph* p = document->mainFlow->firstParagraph;
        for (int i = 0; i < index && p; ++i) p = p->next;
        return p;
    }
    void PutCaret(int paragraph, uint16_t offset) {
        TextPosition at{};
        at.paragraph = At(paragraph);
        at.ordinal = at.paragraph->ordinal;
        at.offset = offset;
        if (at.paragraph->lineCount) ResolvePositionLine(&at);
        ASSERT_EQ(SetSelection(document->mainFlow, view, &at, &at), 1);
    }
};
