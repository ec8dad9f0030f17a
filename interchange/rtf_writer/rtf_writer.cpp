#include "interchange/rtf_writer/rtf_writer.h"

#include <cstring>
#include <memory>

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
#include "resources/resource_ids.h"

namespace {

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
    const Paragraph* first = flow->firstParagraph;
    return WriteRtfHeader(state) || WriteRtfSection(state, first->columnLayout, first->section) ||
           WriteRtfFlow(state, flow, kRtfNoEndWord) || CloseRtfGroup(state) || FlushStreamOutput(&state->output);
}

}  // namespace

int WriteRtfDocument(Document* document, const char* path, int32_t mode, uint32_t* failureText) {
    if (mode != kRtfModeOrdinary && mode != kRtfModeConverterForm) return 0;
    SelectDocumentPalette(document);
    std::unique_ptr<RtfWriteState, StateDeleter> state(new (std::nothrow) RtfWriteState);
    if (!state) return FailWithText(failureText, kTextNotEnoughMemory);
    std::memset(static_cast<void*>(state.get()), 0, sizeof(RtfWriteState));
    state->words = static_cast<char**>(LoadResBlock(nullptr, kListRtfWords, &state->wordCount));
    state->fieldNames = static_cast<char**>(LoadResBlock(nullptr, kListRtfFieldNames, &state->fieldNameCount));
    state->tagTexts = static_cast<char**>(LoadResBlock(nullptr, kListHtmlAttributeNames, &state->tagTextCount));
    state->styleNamePairs =
        static_cast<char**>(LoadResBlock(nullptr, kListRtfStyleNamePairs, &state->styleNamePairCount));
    if (!state->words || state->wordCount < kRtfWordCount) return FailWithText(failureText, kTextWriteFailed);
    SaveTarget target;
    if (!BeginSave(&target, path)) return FailWithText(failureText, kTextCannotCreateFile);
    state->document = document;
    state->mode = mode;
    state->separatorNotNeeded = 1;
    state->currentParaFormat = state->currentCharFormat = kRtfNoneWritten;
    state->currentColumnLayout = state->currentSection = kRtfNoneWritten;
    state->tableAnchorFormat = kRtfNoneWritten;
    BeginStreamOutput(&state->output, target.stream);
    if (WriteBody(state.get())) {
        AbandonSave(&target);
        return FailWithText(failureText, kTextWriteFailed);
    }
    if (!CommitSave(&target)) return FailWithText(failureText, kTextWriteFailed);
    return 1;
}
