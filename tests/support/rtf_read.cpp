/*
 * Feeds RTF text to the program's reader through a real file and takes the resulting paragraphs
 * apart for tests. ReadRtfText prepares the global state the reader needs, creates the document
 * and reads into it. The other functions walk the paragraphs of a flow and the units of a
 * paragraph's text, where inline codes and characters are mixed. The paragraphs they return are
 * plain pointers into the document.
 */
#include "tests/support/rtf_read.h"

#include <gtest/gtest.h>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "layout/formatter/layout_device.h"

// An early return leaves result at 0, so a missing document or stream looks like a failed read.
RtfReadResult ReadRtfText(const HostFolder& folder, const std::string& rtf, int flags, bool laidOut) {
    RtfReadResult read;
    // The program holds its emergency reserve from the start; readers refuse to work without it.
    if (IsEmergencyReserveUsed()) ReserveEmergencyMemory(0);
    // The built-in colours are loaded at start as well.
    if (GetBuiltinColorCount() == 0) LoadBuiltinPalette();
    folder.write("in.rtf", rtf);
    read.document.reset(CreateDocument(nullptr, 0));
    if (!read.document) return read;
    if (laidOut) {
        // The font context is taken from the layout device, so a printer is selected first when
        // there is no device yet.
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        read.document->fontContext = LayoutDevice();
    }
    StrCopy(read.document->path, folder.text("in.rtf").c_str());
    FileStream* stream = OpenStream(folder.text("in.rtf").c_str(), "rb");
    if (!stream) return read;
    read.result = ReadRtfDocument(read.document.get(), stream, flags);
    FileClose(stream);
    return read;
}

std::vector<Paragraph*> ReadRtfParagraphs(const HostFolder& folder, RtfReadResult& read, const std::string& rtf,
                                          int flags, bool laidOut) {
    read = ReadRtfText(folder, rtf, flags, laidOut);
    EXPECT_EQ(read.result, 1);
    // EXPECT_EQ does not stop the test, so a failed read must still return something usable. The
    // pointers belong to read.document.
    return read.result == 1 ? FlowParagraphs(read.document->mainFlow) : std::vector<Paragraph*>{};
}

std::vector<Paragraph*> FlowParagraphs(const TextFlow* flow) {
    std::vector<Paragraph*> out;
    // A paragraph without a successor is the final one and is left out; a null flow gives an empty
    // list.
    for (Paragraph* p = flow ? flow->firstParagraph : nullptr; p && p->next; p = p->next) out.push_back(p);
    return out;
}

std::string VisibleText(const Paragraph* paragraph) {
    std::string out;
    uint16_t offset = 0;
    while (offset < paragraph->length) {
        const uint8_t c = static_cast<uint8_t>(paragraph->text[offset]);
        const uint16_t next = NextUnitOffset(paragraph->text, paragraph->length, offset);
        if (c > kCodeField || c == kCodeOptionalHyphen) out += static_cast<char>(c);
        // An offset that does not advance would loop forever.
        if (next <= offset) break;
        offset = next;
    }
    return out;
}

std::vector<std::string> FlowTexts(const TextFlow* flow) {
    std::vector<std::string> out;
    for (Paragraph* p : FlowParagraphs(flow)) out.push_back(VisibleText(p));
    return out;
}

std::vector<std::pair<int, int>> AttributeCodes(const Paragraph* paragraph) {
    std::vector<std::pair<int, int>> out;
    uint16_t offset = 0;
    while (offset < paragraph->length) {
        const char* at = paragraph->text + offset;
        // The value follows the kind, low byte first: bytes 0x2C 0x01 give 300. It is read as
        // unsigned, so a stored -1 comes out as 65535.
        if (static_cast<uint8_t>(at[0]) == kCodeAttribute)
            out.emplace_back(static_cast<uint8_t>(at[1]),
                             static_cast<uint8_t>(at[2]) | (static_cast<uint8_t>(at[3]) << 8));
        const uint16_t next = NextUnitOffset(paragraph->text, paragraph->length, offset);
        if (next <= offset) break;
        offset = next;
    }
    return out;
}

const ParaFormat& FormatOf(Document* document, const Paragraph* paragraph) {
    return document->paraFormats.records[paragraph->paraFormat];
}

const CharFormat& BaseCharFormatOf(Document* document, const Paragraph* paragraph) {
    return document->charFormats.records[FormatOf(document, paragraph).charFormat];
}
