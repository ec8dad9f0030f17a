// Rendering the program's clipboard into the formats it promised other
// programs: plain and Unicode text, rich text, and pictures as
// device-independent bitmaps.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;

// Writes the text of the clipboard's chain as CF_TEXT (1) or CF_UNICODETEXT
// (13): codes left out, CR LF between paragraphs, one terminating zero. 1 or 0.
int RenderClipboardText(uint32_t format);
// The chain as an RTF document. 1 when the whole of it was handed over.
int RenderClipboardRtf();
// Writing a document as an RTF file for other programs: the interchange
// registers it. Unset, the clipboard offers no RTF.
struct ClipboardRtfHooks {
    // 1 written, else 0 with the text number of the failure in failureText.
    int (*writeRtfFile)(Document* document, const char* path, uint32_t* failureText);
};
void SetClipboardRtfHooks(const ClipboardRtfHooks& hooks);
// A picture object's bitmap as CF_DIB; 1 or 0 (other kinds and other picture forms).
int RenderClipboardPictureDib(DocObject* object);
// Promises CF_DIB for a picture object; nothing for other kinds. 1.
int AnnouncePictureDib(DocObject* object);
