// What the RTF writer puts in front of the text and at section changes: the
// font and colour tables, the style sheet, the information group, the page
// settings, the section words and the headers and footers of each section.
#pragma once
#include <cstdint>

struct RtfWriteState;
struct Section;

int WriteRtfHeader(RtfWriteState* state);
int WriteRtfFontTable(RtfWriteState* state);
int WriteRtfColorTable(RtfWriteState* state);
int WriteRtfStyleSheet(RtfWriteState* state);
int WriteRtfInfo(RtfWriteState* state);
int WriteRtfTime(RtfWriteState* state, uint32_t time);
int WriteRtfPageSettings(RtfWriteState* state);
// Section and column words when the paragraph's section or column layout
// differs from the last written (not inside headers, footers and notes), the
// new section's header and footer, and the data-source field.
int WriteRtfSection(RtfWriteState* state, int32_t columnLayout, int32_t section);
// Whether a paragraph of the section and column layout needs section words before it.
bool RtfSectionWordsDue(const RtfWriteState* state, int32_t columnLayout, int32_t section);
int WriteRtfHeadersFooters(RtfWriteState* state, int32_t section);
// Whether a section has page-object lists of its own for its left (even) pages.
bool RtfHasLeftPageList(const Section& section);
// The style name as RTF spells it: built-in names in their RTF form.
void RtfStyleName(RtfWriteState* state, const char* name, char* out, uint32_t size);
