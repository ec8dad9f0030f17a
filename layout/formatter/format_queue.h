// The formatting queue: edits mark a flow stale from a position, idle steps
// lay queued flows out one row at a time, and commands that need a finished
// layout run the same step in a loop.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;

// InvalidateFlowLayout flags
constexpr uint32_t kInvalidatePosition = 0x0001;  // position the formatter at once
constexpr uint32_t kInvalidateNoReuse = 0x4000;   // no line behind the restart is reused
constexpr uint32_t kInvalidateKeepViews = 0x8000;

// Up to this format state a flow is laid out to its end.
constexpr int32_t kFlowLaidOutState = 2;

// FormatStep result beyond the flow states: the step asks its caller to stop.
constexpr int32_t kStepStop = 6;

// The first document of the queue, and the one whose flows the idle steps lay out; NULL when none.
Document* FormatQueueHead();
Document* CurrentQueuedDocument();

int InvalidateFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t flags);
void QueueFlowFormatting(TextFlow* flow);
void QueueDocumentFormatting(Document* document);
Document* DequeueDocumentFormatting(Document* document);
TextFlow* DequeueFlowFormatting(TextFlow* flow);
void AdvanceFormatQueue(Document* document, TextFlow* flow, DocumentView* view);
void IdleFormatStep(Document* document, TextFlow* flow, DocumentView* view);
int32_t FormatStep(TextFlow* flow, DocumentView* view);
// FormatStep, then the row it laid out is drawn; a flow in state 2 or less
// is returned at once.
int32_t FormatStepAndDraw(TextFlow* flow, DocumentView* view);
int32_t FormatUntilCursor(TextFlow* flow, DocumentView* view);
int32_t FormatUntilAnchor(TextFlow* flow, DocumentView* view);
int FormatUntilSelection(DocumentView* view);
// Lays the flow out, drawing each row, until the formatter has passed the
// paragraph: its rows, and those of every paragraph before it, describe the
// text as it is now. 0 when the layout failed or the formatter is busy.
int FormatThroughParagraph(TextFlow* flow, DocumentView* view, const Paragraph* paragraph);
void FormatUntilPage(TextFlow* flow, DocumentView* view, int32_t page, int32_t showStatus);
// Steps, drawing each row, until the formatter passes the page or stands on
// it at y or lower.
void FormatUntilPageLine(TextFlow* flow, DocumentView* view, int32_t page, int32_t unused, int32_t y);
// Whether laying out up to the page takes long enough to show the status.
bool IsLongFormatJob(int32_t targetPage);
int FormatFlowCompletely(TextFlow* flow, DocumentView* view);
int FormatQueuedFlows(Document* document, DocumentView* view);
int ReformatFlow(TextFlow* flow, DocumentView* view);
void FinishFlowFormatting(TextFlow* flow, DocumentView* view, int32_t page);

// The status "Formatting..." of a long layout job, shown through the busy
// state when a main frame exists; the result goes to EndFormattingStatus.
int BeginFormattingStatus();
void EndFormattingStatus(int shown);
