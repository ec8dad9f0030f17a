// The reader's entry: recognising the file, the working record, reading the
// tables ahead of the text, parsing the document group and what follows it.
#include "interchange/rtf_reader/rtf_reader.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/formatter/format_queue.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/status_text.h"

namespace {

constexpr int32_t kDefaultHeaderDistance = 720;
// US Letter with the margins RTF takes when a file names none.
constexpr int16_t kDefaultPage[10] = {0, 0, 10200, 13200, 1500, 1200, 1500, 1200, 0, 0};
constexpr uint8_t kUtf8Mark[3] = {0xEF, 0xBB, 0xBF};

// 0 when the stream holds RTF (its start, after a UTF-8 mark, is "{\rtf" or
// "{\pwd"), with the offset of the first '{' in start.
int Recognise(FileStream* stream, int32_t* start) {
    uint8_t head[8] = {};
    const int32_t got = FileRead(head, 1, 8, stream);
    *start = 0;
    if (got >= 3 && std::memcmp(head, kUtf8Mark, 3) == 0) *start = 3;
    if (got < *start + 5) return 1;
    const char* text = reinterpret_cast<const char*>(head + *start);
    return std::memcmp(text, "{\\rtf", 5) != 0 && std::memcmp(text, "{\\pwd", 5) != 0;
}

// Frees groups down to target without their end steps (after a failure or a pre-read).
void DiscardGroupsTo(RtfReaderState* state, RtfGroupState* target) {
    // A read that failed before its groups were set up has none to free.
    while (state->group && state->group != target && state->group->enclosing) {
        RtfGroupState* inner = state->group;
        state->group = inner->enclosing;
        RtfReleaseDestinationRecord(inner);
        MemFree(inner);
    }
}

void Release(RtfReaderState* state) {
    DiscardGroupsTo(state, &state->outermost);
    RtfReleaseDestinationRecord(&state->outermost);
    if (state->pictureFile) {
        RtfClosePictureFile(state);
        if (state->picturePath[0]) DeleteFileByName(state->picturePath);
    }
    RtfReleaseTableArrays(state);
    MemFree(state->pendingDefaultFont);
    MemFree(state->inputBuffer);
    MemFree(state->text);
    MemFree(state->fontMap);
    MemFree(state->fontPages);
    MemFree(state->paraStyleMap);
    MemFree(state->paraStyleRecords);
    MemFree(state->charStyleMap);
    MemFree(state->charStyleRecords);
    MemFree(state->fieldTypes);
    MemFree(state->htmlNames);
    MemFree(state->wordList);
    MemFree(state->formField.text);
    MemFree(state);
}

// A main flow the read left without paragraphs gets one empty paragraph and its final one.
int EnsureMainText(Document* document) {
    TextFlow* flow = document->mainFlow;
    if (flow->firstParagraph && flow->firstParagraph->next) return 1;
    Paragraph* text = AllocParagraph(document, 0, 1);
    Paragraph* final = flow->firstParagraph ? flow->firstParagraph : AllocParagraph(document, 0, 1);
    if (!text || !final) return 0;
    text->next = final;
    final->previous = text;
    flow->firstParagraph = text;
    return 1;
}

int PrepareState(RtfReaderState* state, Document* document, FileStream* stream, int32_t flags) {
    state->wordList = static_cast<char**>(LoadResBlock(nullptr, kListRtfWords, &state->wordCount));
    if (!state->wordList || state->wordCount < kRtfWordCount) return 0;
    RtfBuildWordIndex(state);
    state->htmlNames = static_cast<char**>(LoadResBlock(nullptr, kListHtmlAttributeNames, &state->htmlNameCount));
    state->pendingAlignment = -1;
    state->framesAwaitingPage = -1;
    std::memcpy(state->documentPage, kDefaultPage, sizeof kDefaultPage);
    state->readingFlags = flags;
    state->newParagraph = 1;
    state->lastNumberStyle = static_cast<int16_t>(0x8000);
    state->document = document;
    state->view = document->firstView;
    state->input = stream;
    state->lastCharacter = -1;
    state->documentCodePage = kRtfPageAnsi;
    state->outermost.fallbackLength = 1;
    state->group = &state->outermost;
    RtfResetParaFormat(state);
    RtfResetCharFormat(state);
    RtfResetSection(state);
    // Its fonts name their families in the font table written from it, as those of a document made later do.
    TakeSystemFontFamilies(document);
    state->columnLayout.height = 10800;
    state->columnLayout.flags = 16;
    InitBorders(&state->columnLayout.separator, 1);
    const int layout = AddColumnLayout(document, &state->columnLayout);
    if (layout < 0) return 0;
    state->columnLayoutIndex = layout;
    state->sectionIndex = 0;
    state->sectionFlags |= kRtfFirstColumnLayout;
    state->inputBuffer = static_cast<uint8_t*>(MemAlloc(kRtfInputBlock));
    if (!state->inputBuffer) return 0;
    state->freshMainFlow = 1;
    state->firstPageNumber = 1;
    state->headerDistance = state->footerDistance = kDefaultHeaderDistance;
    state->defaultTabDistance = kStandardTabDistance;
    return 1;
}

void PlaceViewAtStart(RtfReaderState* state) {
    DocumentView* view = state->view;
    if (!view) return;
    TextPosition start = {};
    start.paragraph = state->document->mainFlow->firstParagraph;
    view->cursor.position = start;
    view->anchor.position = start;
}

}  // namespace

int RtfPrereadDestination(RtfReaderState* state, int index) {
    const uint32_t saved = state->charactersRead;
    const int32_t savedDepth = state->groupDepth;
    // What the table's entries left collected is not text: the text is read from the start again.
    const uint32_t savedLength = state->textLength;
    RtfGroupState* savedGroup = state->group;
    state->prereading = 1;
    RtfControlWord word;
    char token[kRtfTokenSize];
    int found = 0;
    int depth = 1;
    while (depth > 0) {
        state->controlWord = &word;
        const int t = RtfNextToken(state, token);
        if (t == kRtfTokenEnd) break;
        if (t == kRtfTokenOpen) ++depth;
        if (t == kRtfTokenClose) --depth;
        // Only a table in a group of its own is read ahead: one in the document's group would take the
        // rest of the document along as its group, and make its text, headers and notes while reading ahead.
        if (t != kRtfTokenWord || depth < 2) continue;
        RtfSplitControlWord(token, &word);
        if (StrCmpNoCase(word.word, state->wordList[index]) != 0) continue;
        if (RtfPushGroup(state)) break;
        state->groupDepth = 0;
        RtfHandler handler = RtfHandlerForKeyword(state, index);
        if (handler && handler(state, index) == 0 && RtfParseGroup(state, 1) == 0) found = 1;
        break;
    }
    DiscardGroupsTo(state, savedGroup);
    RtfSeekInput(state, saved);
    state->prereading = 0;
    state->groupDepth = savedDepth;
    state->textLength = savedLength;
    return found;
}

int ReadRtfDocument(Document* document, FileStream* stream, int32_t flags) {
    int32_t start = 0;
    if (Recognise(stream, &start)) return -1;
    SelectDocumentPalette(document);
    auto* state = static_cast<RtfReaderState*>(MemAlloc(sizeof(RtfReaderState)));
    if (!state) return RtfOutOfMemory() ? 0 : 0;
    if (!PrepareState(state, document, stream, flags) || IsEmergencyReserveUsed()) {
        RtfOutOfMemory();
        Release(state);
        return 0;
    }
    TextFlow* main = document->mainFlow;
    if (main->firstParagraph) FreeParagraphChain(document, main->firstParagraph);
    main->firstParagraph = nullptr;

    state->utf8Text = start > 0;
    // The document group starts at the first '{'.
    RtfSeekInput(state, static_cast<uint32_t>(start));
    int c;
    while ((c = RtfGetChar(state)) >= 0 && c != '{') {}
    int result = 0;
    if (c == '{') {
        RtfPrereadDestination(state, kRtfFonttbl);
        RtfPrereadDestination(state, kRtfColortbl);
        RtfPrereadDestination(state, kRtfStylesheet);
        result = RtfParseGroup(state, 0) == 0 && !state->readFailed ? 1 : 0;
    }
    // A table left open (the file ended in a note) loses its anchor when it has no rows: the text may end
    // with a table again.
    if (state->open.table && (!RtfCloseTable(state) || !RtfEndTextAfterTable(state))) result = 0;
    DiscardGroupsTo(state, &state->outermost);
    // The frame the text ended in ends with it.
    if (state->lastFrame.flow) RtfEndLastFrame(state);
    RtfDropHeldFrames(state);
    // A section begun by a table that went (it never got a cell) and left no text after it keeps an empty
    // paragraph, as a break keeps one for a section without text: else it would not come back when written.
    if ((state->carriedParaFlags & kParaSectionStart) && !RtfInsertBodyParagraph(state, "", 0)) result = 0;
    // A file of no text still says what its section is (its page, its facing pages): the paragraph the main
    // text cannot be without takes it, as the first paragraph read would.
    if (!main->firstParagraph && !RtfInsertBodyParagraph(state, "", 0)) result = 0;
    if (!EnsureMainText(document)) result = 0;
    RtfTrimHeadersAndFooters(state);
    RtfFinishStyles(state);
    PlaceViewAtStart(state);
    if (result) document->flags |= kDocLayoutStale;
    InvalidateFlowLayout(main, nullptr, 1);
    state->filePosition = -1;
    RtfShowProgress(state);
    if (state->busyEntered) SetBusyState(nullptr, 0);
    Release(state);
    return result;
}
