/*
 * Depending on two bits of the file state, appends a paragraph's text to a text file and then
 * overwrites the paragraph's fields with placeholder text. Both passes step through the text with
 * NextUnitOffset, so bytes inside a longer code are not taken for characters. The dump has to come
 * first, since it reads the field codes that the second pass erases.
 */
#include "docfile/rescue_text.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/text/format_text.h"
#include "docfile/file_io.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"

// Never the current folder, and readable by the user alone: the text may be
// that of a protected document.
const char kRescueFileName[] = "\\My Documents\\retten.txt";

namespace {

constexpr char kFieldPlaceholder[] = "<Fld>";

void AppendToRescueFile(const Paragraph* paragraph) {
    FileStream* stream = OpenStream(kRescueFileName, "a+tP");
    if (!stream) return;
    const char* text = paragraph->text;
    for (uint16_t at = 0; at < paragraph->length;) {
        uint16_t next = NextUnitOffset(text, paragraph->length, at);
        uint8_t first = static_cast<uint8_t>(text[at]);
        char piece[32];
        // The number printed is the byte at offset 4 of the code, so the unit must reach past it.
        // A shorter field falls through to the last branch and leaves just its first byte.
        if (first == kCodeField && next > at + 4) {
            FormatText(piece, sizeof piece, "<Fld %d>", static_cast<uint8_t>(text[at + 4]));
            FilePutString(piece, stream);
        } else if (first == kCodeAnchor && next == at + kAnchorCodeLength) {
            FilePutString("<Obj>", stream);
        } else if (first != kCodeAttribute || next != at + kAttributeCodeLength) {
            // Whole attribute codes do not get here and leave nothing in the file.
            FilePutChar(first, stream);
        }
        at = next;
    }
    FilePutString("\r\n", stream);
    FileClose(stream);
}

// The field keeps its length and becomes plain text.
void FieldsToText(Paragraph* paragraph) {
    char* text = paragraph->text;
    for (uint16_t at = 0; at < paragraph->length;) {
        uint16_t next = NextUnitOffset(text, paragraph->length, at);
        if (static_cast<uint8_t>(text[at]) == kCodeField && next > at + 1) {
            std::memset(text + at, ' ', next - at);
            size_t n = sizeof kFieldPlaceholder - 1;
            // A field of 3 bytes becomes "<Fl", one of 8 bytes "<Fld>" and three blanks.
            std::memcpy(text + at, kFieldPlaceholder, n < static_cast<size_t>(next - at) ? n : next - at);
        }
        at = next;
    }
}

}  // namespace

void RescueParagraphText(NativeFileState* file, Paragraph* paragraph) {
    if (file->rescue & kRescueDumpText) AppendToRescueFile(paragraph);
    if (file->rescue & kRescueFieldsAsText) FieldsToText(paragraph);
}
