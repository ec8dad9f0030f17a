// The converter form of the RTF writer: hyperlinks, linked pictures and the
// page colours written as fields that hold HTML markup, which an outside
// converter turns into its own tags.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct RtfWriteState;

constexpr uint32_t kLinkTextSize = 1100;

// A path as the converter form refers to it: relative to the document's
// folder where the two share their start, a drive as "file://c|", slashes
// for backslashes.
void MakeLinkPath(char* out, uint32_t size, const char* path, const char* documentPath);
// The hyperlink's target in double quotes, its kind's prefix before the
// address and its location after "#".
void BuildHyperlinkTarget(const Document* document, int32_t hyperlink, char* out, uint32_t size);
// "#RRGGBB" in double quotes and a blank, of the palette entry.
void FormatHtmlColor(char* out, uint32_t size, int32_t paletteIndex);

// A hyperlink field whose instruction stays open: the link's text follows
// inside it. Any group close that meets it first closes the field.
int OpenRtfHyperlinkField(RtfWriteState* state, const char* target);
int CloseRtfHyperlinkField(RtfWriteState* state);
// Closes the hyperlink field the text is in when it was opened at this depth.
int CloseRtfHyperlinkFieldHere(RtfWriteState* state);

constexpr int kRtfTagPicture = 9;
constexpr int kRtfTagPageBody = 10;
// A tag field: a picture referred to by its path (with its size words, not
// its bytes), or the page body with the document's colours.
int WriteRtfTagField(RtfWriteState* state, int which, const char* path, DocObject* object);
