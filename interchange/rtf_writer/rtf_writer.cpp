/*
 * Turns a document into an RTF file in one pass, with the bytes gathered in the state's output
 * block before they reach the stream. Both entry points get a state from NewWriteState, open their
 * file, bind the block to it and run WriteBody. They differ in how the file ends: one commits or
 * abandons a save target, the other writes straight to the path and closes it. The writing steps
 * return nonzero for failure, while the entry points return 1 for success.
 */
#include "interchange/rtf_writer/rtf_writer.h"

#include <cstring>
#include <memory>

#include "base/files/file_stream.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "base/resources/resource_file.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_header.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "interchange/rtf_writer/rtf_text.h"
#include "layout/formatter/field_layout.h"
#include "resources/resource_ids.h"

namespace {

// The state owns its loaded lists and its groups, so a WriteStatePtr that goes out of scope on an
// early return releases them as well.
struct StateDeleter {
    void operator()(RtfWriteState* state) const {
        MemFree(state->words);
        MemFree(state->fieldNames);
        MemFree(state->tagTexts);
        MemFree(state->styleNamePairs);
        MemFree(state->groups);
        delete state;
    }
};

int WriteBody(RtfWriteState* state) {
    TextFlow* flow = state->document->mainFlow;
    // Numbering labels are written as they count from the document's start.
    BeginFieldPass(0);
    // The main flow needs at least one paragraph: its column layout and section are read here
    // without a test.
    const Paragraph* first = flow->firstParagraph;
    if (WriteRtfHeader(state) || WriteRtfSection(state, first->columnLayout, first->section)) return 1;
    // The text starts from a reset paragraph: the widow control the document's words give is that of a reset
    // paragraph, and the first paragraph would lack it where it is not reset.
    state->paragraphResetPending = 1;
    // The chain stops at the first step that fails. The flush comes last because up to a whole
    // block may still be in memory, and the callers commit or close right after.
    return WriteRtfFlow(state, flow, kRtfNoEndWord) || CloseRtfGroup(state) || FlushStreamOutput(&state->output);
}

using WriteStatePtr = std::unique_ptr<RtfWriteState, StateDeleter>;

// The writer's state with its word lists, or NULL with the failure's text.
WriteStatePtr NewWriteState(Document* document, int32_t mode, uint32_t* failureText) {
    SelectDocumentPalette(document);
    WriteStatePtr state(new (std::nothrow) RtfWriteState);
    if (!state) {
        FailWithText(failureText, kTextNotEnoughMemory);
        return nullptr;
    }
    // This must precede the loads: an early return runs StateDeleter, which would otherwise hand
    // indeterminate pointers to MemFree.
    std::memset(static_cast<void*>(state.get()), 0, sizeof(RtfWriteState));
    state->words = static_cast<char**>(LoadResBlock(nullptr, kListRtfWords, &state->wordCount));
    state->fieldNames = static_cast<char**>(LoadResBlock(nullptr, kListRtfFieldNames, &state->fieldNameCount));
    state->tagTexts = static_cast<char**>(LoadResBlock(nullptr, kListHtmlAttributeNames, &state->tagTextCount));
    state->styleNamePairs =
        static_cast<char**>(LoadResBlock(nullptr, kListRtfStyleNamePairs, &state->styleNamePairCount));
    if (!state->words || state->wordCount < kRtfWordCount) {
        FailWithText(failureText, kTextWriteFailed);
        return nullptr;
    }
    state->document = document;
    state->mode = mode;
    state->separatorNotNeeded = 1;
    // Zero from the memset will not do for these fields, which start from the marker
    // kRtfNoneWritten instead.
    state->currentParaFormat = state->currentCharFormat = kRtfNoneWritten;
    state->currentColumnLayout = state->currentSection = kRtfNoneWritten;
    state->tableAnchorFormat = kRtfNoneWritten;
    return state;
}

}  // namespace

int WriteRtfDocument(Document* document, const char* path, int32_t mode, uint32_t* failureText) {
    // Another mode ends here, before a state is allocated or the target is opened.
    if (mode != kRtfModeOrdinary && mode != kRtfModeConverterForm) return 0;
    WriteStatePtr state = NewWriteState(document, mode, failureText);
    if (!state) return 0;
    SaveTarget target;
    if (!BeginSave(&target, path)) return FailWithText(failureText, kTextCannotCreateFile);
    BeginStreamOutput(&state->output, target.stream);
    if (WriteBody(state.get())) {
        AbandonSave(&target);
        return FailWithText(failureText, kTextWriteFailed);
    }
    if (!CommitSave(&target)) return FailWithText(failureText, kTextWriteFailed);
    return 1;
}

int WriteRtfScratchFile(Document* document, const char* path, uint32_t* failureText) {
    WriteStatePtr state = NewWriteState(document, kRtfModeOrdinary, failureText);
    if (!state) return 0;
    FileStream* stream = OpenStream(path, "wb");
    if (!stream) return FailWithText(failureText, kTextCannotCreateFile);
    BeginStreamOutput(&state->output, stream);
    const bool written = !WriteBody(state.get()) && FileError(stream) == 0;
    // FileClose stands first so that it runs even when writing failed; in the other order || would
    // skip it and leave the stream open.
    if (FileClose(stream) != 0 || !written) return FailWithText(failureText, kTextWriteFailed);
    return 1;
}
