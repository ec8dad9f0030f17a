// Paragraph and character formatting as RTF words, written by difference
// from what was written last; colour numbers, tab stops, borders, shading,
// bullet texts and the numbering destination.
#pragma once
#include <cstdint>

struct Border;
struct Paragraph;
struct RtfWriteState;
struct Shading;
struct TabStopSet;

// Colour-table number of a palette index (list position + 1); 1 for an
// index outside the table.
int32_t RtfColorNumber(RtfWriteState* state, int32_t paletteIndex);
int WriteRtfCharFormat(RtfWriteState* state, int32_t format, bool styleMode);
// Writes the pending format when it differs from the one written last.
int SyncRtfCharFormat(RtfWriteState* state);
// Forgets the character format written, so that the next run gives every attribute again; a character style
// in force is ended first, as readers keep it under the attributes given. 1 on a write failure.
int ForgetRtfCharFormat(RtfWriteState* state);
int WriteRtfParagraphFormat(RtfWriteState* state, int32_t format, const Paragraph* paragraph, bool styleMode);
int WriteRtfTableDepth(RtfWriteState* state);
int WriteRtfFramePosition(RtfWriteState* state);
int WriteRtfTabs(RtfWriteState* state, const TabStopSet* tabs);
int WriteRtfBorder(RtfWriteState* state, const Border* side, int sideWord);
int WriteRtfShading(RtfWriteState* state, const Shading* shading, bool cellWords);
int WriteRtfBulletText(RtfWriteState* state, int32_t numbering, int32_t number);
int WriteRtfNumbering(RtfWriteState* state, int32_t numbering);
