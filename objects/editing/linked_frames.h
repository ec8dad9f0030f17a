// Chains of linked text frames: one text runs through the frames of a chain,
// one block of its flow per frame. Links are made and cut here, each with an
// undo step that makes or cuts the link again.
#pragma once
#include <cstdint>

struct DocumentView;
struct FrameLinkRecord;
struct TextFrameObject;
struct UndoRecord;

// Links the target behind the source: the target, and the frames that follow
// it, show the source's text from then on. Without a record a new undo step
// of the type is recorded (a new edit); with one, the record is committed
// again with the type. The target's own flow goes into the record (freed
// when there is none). 1, or 0 with nothing changed when memory is short.
int LinkFrames(DocumentView* view, TextFrameObject* source, TextFrameObject* target, FrameLinkRecord* record,
               int32_t type);
// Cuts the chain at the frame: with cutBefore the frame and those after it
// (for a chain's first frame: those after it) leave together; without it a
// chain's first frame keeps the text and the rest leave, and a frame inside
// the chain leaves alone. The frames that leave take the record's flow, or a
// new empty one. 1, or 0 when the frame is in no chain or memory is short.
int UnlinkFrame(DocumentView* view, TextFrameObject* frame, FrameLinkRecord* record, bool cutBefore);
int UnlinkFrameCommand(DocumentView* view, TextFrameObject* frame);
// Takes the frame out of its chain on its own, as when it is cut or deleted:
// its neighbours close up and the text stays with them, also when it was the
// chain's first frame; the frame keeps the place of its block with an empty
// text of its own. 1 (also for a frame in no chain), 0 with nothing changed
// when memory is short.
int UnlinkFrameFromChain(DocumentView* view, TextFrameObject* frame);
// Records the undo step of cutting the frame out of its chain; 1 or 0.
int RecordUnlink(DocumentView* view, TextFrameObject* frame);
// The undo steps: types 84 and 123 cut a link, 85 and 122 make it again;
// each commits the record with the partner type. 1, or 0 when it failed.
int UnlinkFramesForUndo(DocumentView* view, UndoRecord* record, int32_t type);
int RelinkFramesForUndo(DocumentView* view, UndoRecord* record, int32_t type);
void FreeFrameLinkRecord(UndoRecord* record);
