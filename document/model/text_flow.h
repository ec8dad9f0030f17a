// Text flows: a run of paragraphs laid out together into page or column
// blocks. The main text, each chain of linked text frames and each table cell
// has one. A flow's chain always ends with an empty final paragraph.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct Document;
struct DocObject;
struct DocumentView;
struct PageRecord;
struct Paragraph;

// flags
constexpr uint16_t kFlowKindMask = 0x000F;
constexpr uint16_t kFlowMain = 0;
constexpr uint16_t kFlowFrame = 1;
constexpr uint16_t kFlowCell = 2;
constexpr uint16_t kFlowFormatterFlag = 0x0040;
constexpr uint16_t kFlowTurnsMask = 0x0300;
constexpr uint16_t kFlowPageObjectText = 0x0400;
constexpr uint16_t kFlowVerticalAlignMask = 0x1800;
constexpr uint16_t kFlowAligning = 0x8000;

// formatState
constexpr int32_t kFlowFormatted = 1;
constexpr int32_t kFlowVisibleFormatted = 3;
constexpr int32_t kFlowQueued = 4;
constexpr int32_t kFlowFormatting = 5;

// The geometry argument: rectangle left, top, right, bottom, then the four insets.
constexpr int kFlowGeometryWords = 8;

struct TextFlow {
    Paragraph* firstParagraph;
    int32_t formatState;
    TextPosition restartPosition;  // paragraph NULL = from the flow's start
    uint16_t layoutExtent;
    PageRecord* pageRecords;
    uint16_t pageCount;
    Document* document;
    uint16_t flags;
    void* owner;  // Document, first frame of the chain, or the Table
    TextFlow* nextPending;
    TextFlow* previousPending;  // with nextPending: the document's queue of flows to lay out
    int32_t paragraphGap;       // 16.16 fixed point
    int32_t section;
    int16_t objectNumber;  // given when objects are numbered in layout order
    uint32_t handle;       // FlowHandleOf; 0 until a record names the flow
};

inline bool IsMainFlowKind(const TextFlow* flow) { return (flow->flags & kFlowKindMask) == kFlowMain; }

TextFlow* CreateTextFlow(Document* document, int32_t page, const int16_t geometry[kFlowGeometryWords],
                         uint16_t kindFlags, void* owner, int16_t paraFormat);
int InitTextFlow(Document* document, TextFlow* flow, int32_t page, const int16_t geometry[kFlowGeometryWords],
                 uint16_t kindFlags, void* owner, int16_t paraFormat);
// The first paragraph and the empty final paragraph of a new flow; NULL
// when out of memory.
Paragraph* MakeInitialChain(Document* document, int16_t paraFormat);
void ClearTextFlow(TextFlow* flow);
void FreeTextFlow(TextFlow* flow);
// More than the empty paragraph and the closing mark of a new flow (NULL holds none).
bool FlowHoldsText(const TextFlow* flow);
// Frees a text frame's flow unless the frame continues another frame's text.
void FreeFrameText(DocObject* frame);
void SetPageRecordGeometry(TextFlow* flow, int blockIndex, int32_t page, int32_t left, int32_t top, int32_t width,
                           int32_t height, int32_t textWidth, const int16_t* distances);
void SyncPageObjectFlowPage(TextFlow* flow, DocObject* object);
DocObject* GetFlowOwnerObject(TextFlow* flow, int32_t n);
int AttachViewToFlow(TextFlow* flow, DocumentView* view);
