/*
 * Writes the main flow to a save target as plain text in the requested form, or in UTF-8 when the
 * 8-bit forms would be misread later. ExportTextFile settles the form, writes the mark, passes the
 * flow to WriteTextFlowText and commits only after a good flush. Each paragraph goes through
 * WriteParagraphText, which drops the inline codes and converts the rest with PutTextChar. The Put
 * and Flush calls return 0 for success, while the Write functions return 1.
 */
#include "interchange/plain_text/text_export.h"

#include <memory>

#include "base/files/safe_save.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "interchange/stream_buffers.h"
#include "resources/resource_ids.h"

namespace {

int PutTextChar(StreamOutput* output, uint8_t byte, TextEncoding encoding) {
    switch (encoding) {
        case kTextEightBit:
            return PutOutputByte(output, byte);
        case kTextDos:
            return PutOutputByte(output, static_cast<uint8_t>(AnsiToOemChar(byte)));
        case kTextUtf8: {
            uint8_t bytes[3];
            return PutOutputBytes(output, bytes, static_cast<uint32_t>(Utf8OfTextByte(byte, bytes)));
        }
        default: {
            // ASCII needs no table. The unit is built low byte first and swapped for big-endian:
            // 0x20AC goes out as AC 20 or 20 AC.
            uint16_t wide = byte < 0x80 ? byte : WideOfTextByte(byte);
            uint8_t unit[2] = {static_cast<uint8_t>(wide), static_cast<uint8_t>(wide >> 8)};
            if (IsBigEndianEncoding(encoding)) std::swap(unit[0], unit[1]);
            return PutOutputBytes(output, unit, 2);
        }
    }
}

// Up to four of the first bytes the 8-bit or DOS form writes for the flow.
uint32_t LeadingBytes(const TextFlow* flow, TextEncoding encoding, uint8_t head[4]) {
    uint32_t count = 0;
    for (const Paragraph* p = flow->firstParagraph; p && p->next && count < 4; p = p->next) {
        if (p != flow->firstParagraph) {
            head[count++] = '\r';
            if (count < 4) head[count++] = '\n';
        }
        for (uint16_t at = 0; at < p->length && count < 4; at = NextUnitOffset(p->text, p->length, at)) {
            auto c = static_cast<uint8_t>(p->text[at]);
            if (c == kCodeEnd) break;
            if (c <= kCodeOptionalHyphen) continue;
            if (c == kCharNoBreakSpace) c = ' ';
            head[count++] = encoding == kTextDos ? static_cast<uint8_t>(AnsiToOemChar(c)) : c;
        }
    }
    return count;
}

// 8-bit text that begins with the bytes of a byte-order mark would be read
// back as UTF-8 or UTF-16 and lose them; such a document goes out as UTF-8
// with its mark, which readers of marked text take whole.
TextEncoding FormThatReadsBack(const TextFlow* flow, TextEncoding encoding) {
    if (encoding != kTextEightBit && encoding != kTextDos) return encoding;
    uint8_t head[4];
    const uint32_t count = LeadingBytes(flow, encoding, head);
    // With its own DOS flag passed in, text without a mark is recognised as the form it already
    // has. Text starting with the bytes FF FE comes back as kTextUtf16Le instead, and so goes out
    // as UTF-8.
    return RecogniseTextEncoding(head, count, encoding == kTextDos) == encoding ? encoding : kTextUtf8;
}

}  // namespace

int WriteParagraphText(const Paragraph* paragraph, StreamOutput* output, TextEncoding encoding, bool first) {
    // The line end between paragraphs is the same in the 8-bit forms.
    if (!first && (PutTextChar(output, '\r', encoding == kTextDos ? kTextEightBit : encoding) ||
                   PutTextChar(output, '\n', encoding == kTextDos ? kTextEightBit : encoding)))
        return 0;
    const char* text = paragraph->text;
    uint16_t length = paragraph->length;
    for (uint16_t at = 0; at < length;) {
        auto c = static_cast<uint8_t>(text[at]);
        if (c == kCodeEnd) break;
        if (c <= kCodeOptionalHyphen) {
            // A code can take more than one byte, so NextUnitOffset finds the next position.
            at = NextUnitOffset(text, length, at);
            continue;
        }
        if (encoding == kTextEightBit) {
            // 8-bit text goes out in runs as it stands.
            uint16_t end = at;
            while (end<length&& static_cast<uint8_t>(text[end])> kCodeOptionalHyphen &&
                   static_cast<uint8_t>(text[end]) != kCharNoBreakSpace)
                ++end;
            if (end > at) {
                if (PutOutputBytes(output, text + at, end - at)) return 0;
                at = end;
                continue;
            }
        }
        // In the 8-bit form only a no-break space gets here, since it ends the run above at length
        // zero. It is written as an ordinary space.
        if (c == kCharNoBreakSpace) c = ' ';
        if (PutTextChar(output, c, encoding)) return 0;
        ++at;
    }
    return !output->failed;
}

int WriteTextFlowText(TextFlow* flow, StreamOutput* output, TextEncoding encoding) {
    bool first = true;
    // The last paragraph, the one without a next, is the flow's end marker and is not written.
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        if (!WriteParagraphText(p, output, encoding, first)) return 0;
        first = false;
    }
    return !output->failed;
}

int ExportTextFile(Document* document, const char* path, TextEncoding encoding, uint32_t* failureText) {
    SaveTarget target;
    std::unique_ptr<StreamOutput> output(new (std::nothrow) StreamOutput);
    // The output is allocated first, so running out of memory leaves no save begun.
    if (!output || !BeginSave(&target, path)) return FailWithText(failureText, kTextCannotCreateFile);
    BeginStreamOutput(output.get(), target.stream);
    // Settled before the first byte goes out, because the mark depends on it.
    encoding = FormThatReadsBack(document->mainFlow, encoding);
    // The chain stops at the first failure. The flush belongs to it, as buffered bytes must reach
    // the stream before CommitSave.
    bool written = PutOutputBytes(output.get(), TextMark(encoding), TextMarkLength(encoding)) == 0 &&
                   WriteTextFlowText(document->mainFlow, output.get(), encoding) &&
                   FlushStreamOutput(output.get()) == 0;
    if (written && CommitSave(&target)) return 1;
    // AbandonSave is for a target that was never offered to CommitSave; after a failed commit only
    // the failure is reported.
    if (!written) AbandonSave(&target);
    return FailWithText(failureText, kTextWriteFailed);
}
