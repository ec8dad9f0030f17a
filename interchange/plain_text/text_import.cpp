#include "interchange/plain_text/text_import.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "interchange/plain_text/import_paragraphs.h"
#include "interchange/stream_buffers.h"
#include "resources/resource_ids.h"

namespace {

// CR, LF, CR LF and LF CR end one paragraph each.
struct LineEnds {
    bool lastCr = false;
    bool lastLf = false;
    bool Ends(int c) const { return (c == '\n' && !lastCr) || (c == '\r' && !lastLf); }
    void Ended(int c) {
        lastCr = c == '\r';
        lastLf = c == '\n';
    }
};

// The next document byte of UTF-8 text: a whole sequence becomes its 8-bit
// character, a byte that starts none stands for itself.
int NextUtf8TextByte(StreamInput* input) {
    const int lead = NextInputByte(input);
    if (lead < 0x80) return lead;
    uint8_t sequence[4] = {static_cast<uint8_t>(lead)};
    const uint32_t have = std::min<uint32_t>(PeekInputBytes(input, 3), 3);
    std::memcpy(sequence + 1, input->data + input->position, have);
    uint32_t c = 0;
    const int length = DecodeUtf8Sequence(sequence, have + 1, &c);
    if (!length) return lead;
    input->position += static_cast<uint32_t>(length - 1);
    return TextByteOfWide(c);
}

// Bytes that go into a line as they are: everything but control bytes (tab
// excepted), and in UTF-8 only single-byte characters.
bool IsPlainByte(uint8_t c, TextEncoding encoding) {
    return (c >= 32 || c == '\t') && (c < 0x80 || encoding != kTextUtf8);
}

// The length of the run of plain bytes at the start of the block: eight
// bytes at a time while none of them is below 32 (nor, in UTF-8, above
// 0x7F), then byte by byte, a tab included.
uint32_t PlainRunLength(const uint8_t* run, uint32_t limit, TextEncoding encoding) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    const uint64_t highStops = encoding == kTextUtf8 ? kHigh : 0;
    uint32_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        uint64_t word;
        std::memcpy(&word, run + n, sizeof word);
        if ((((word - kOnes * 32) & ~word & kHigh) | (word & highStops)) != 0) break;
    }
    while (n < limit && IsPlainByte(run[n], encoding)) ++n;
    return n;
}

int FailImport(ImportBuffer* buffer, uint32_t message) {
    AbandonImport(buffer, message);
    return 0;
}

int ReadEightBit(Document* document, StreamInput* input, TextEncoding encoding) {
    ImportBuffer buffer;
    if (!BeginImport(&buffer, document)) return 0;
    LineEnds ends;
    uint8_t converted[512];
    for (;;) {
        if (input->position == input->length && !RefillStreamInput(input)) break;
        // A run of plain bytes is stored whole, straight from the block.
        const uint8_t* run = input->data + input->position;
        const uint32_t held = input->length - input->position;
        const uint32_t limit = encoding == kTextDos ? std::min<uint32_t>(held, sizeof converted) : held;
        const uint32_t n = PlainRunLength(run, limit, encoding);
        if (n) {
            if (encoding == kTextDos) {
                for (uint32_t i = 0; i < n; ++i) converted[i] = static_cast<uint8_t>(OemToAnsiChar(run[i]));
                run = converted;
            }
            input->position += n;
            ends = LineEnds{};
            if (!StoreImportBytes(&buffer, run, n) || IsEmergencyReserveUsed())
                return FailImport(&buffer, kTextNotEnoughMemory);
            continue;
        }
        int c = encoding == kTextUtf8 ? NextUtf8TextByte(input) : NextInputByte(input);
        if (c < 0) break;
        if (encoding == kTextDos) c = OemToAnsiChar(c);
        if (ends.Ends(c)) {
            ends.Ended(c);
            if (!EndImportLine(&buffer) || IsEmergencyReserveUsed()) return FailImport(&buffer, kTextNotEnoughMemory);
            continue;
        }
        ends = LineEnds{};
        if (c < 32 && c != '\t') continue;
        if (!StoreImportByte(&buffer, static_cast<uint8_t>(c)) || IsEmergencyReserveUsed())
            return FailImport(&buffer, kTextNotEnoughMemory);
    }
    if (input->failed) return FailImport(&buffer, kTextReadFailed);
    // Paragraphs are written with a line end between two: one at the end
    // leaves an empty last paragraph after it.
    if (!EndImportLine(&buffer) || IsEmergencyReserveUsed()) return FailImport(&buffer, kTextNotEnoughMemory);
    FinishImport(&buffer);
    return 1;
}

int ReadUtf16(Document* document, StreamInput* input, bool swap) {
    ImportBuffer buffer;
    if (!BeginImport(&buffer, document)) return 0;
    LineEnds ends;
    uint8_t c = 0;
    while (ReadWideChar(input, &c, swap)) {
        if (ends.Ends(c)) {
            ends.Ended(c);
            if (!EndImportLine(&buffer)) {
                AbandonImport(&buffer, kTextNotEnoughMemory);
                return 0;
            }
            continue;
        }
        // Zeros leave the line-end state alone; the second of a pair clears it, as in 8-bit text.
        if (c == 0) continue;
        ends = LineEnds{};
        if (c < 32 && c != '\t') continue;
        if (!StoreImportByte(&buffer, c)) {
            AbandonImport(&buffer, kTextNotEnoughMemory);
            return 0;
        }
    }
    if (input->failed) {
        AbandonImport(&buffer, kTextReadFailed);
        return 0;
    }
    if (!EndImportLine(&buffer)) {
        AbandonImport(&buffer, kTextNotEnoughMemory);
        return 0;
    }
    FinishImport(&buffer);
    return 1;
}

struct StreamCloser {
    void operator()(FileStream* stream) const { FileClose(stream); }
};

}  // namespace

int ReadWideChar(StreamInput* input, uint8_t* out, bool swap) {
    if (PeekInputBytes(input, 2) < 2) return 0;
    const uint8_t* unit = input->data + input->position;
    input->position += 2;
    uint16_t wide =
        swap ? static_cast<uint16_t>(unit[0] << 8 | unit[1]) : static_cast<uint16_t>(unit[1] << 8 | unit[0]);
    *out = wide < 0x80 ? static_cast<uint8_t>(wide) : TextByteOfWide(wide);
    return 1;
}

int ImportEightBitText(Document* document, FileStream* stream, int dosFlag) {
    std::unique_ptr<StreamInput> input(new (std::nothrow) StreamInput);
    if (!input) return 0;
    BeginStreamInput(input.get(), stream);
    return ReadEightBit(document, input.get(), dosFlag ? kTextDos : kTextEightBit);
}

int ImportTextFile(Document* document, const char* path, int32_t type, TextEncoding* found) {
    std::unique_ptr<FileStream, StreamCloser> stream(OpenStream(path, "rb"));
    if (!stream) {
        ReportError(nullptr, kTextCannotOpenFile);
        return 0;
    }
    std::unique_ptr<StreamInput> input(new (std::nothrow) StreamInput);
    if (!input) return 0;
    BeginStreamInput(input.get(), stream.get());
    // Any length is text: a short word, and the empty file an empty document is saved as, read back too.
    uint32_t have = PeekInputBytes(input.get(), 512);
    int encoding = RecogniseTextEncoding(input->data, have, type == kFileTypeDosText);
    if (encoding < 0) return 0;
    input->position = TextMarkLength(static_cast<TextEncoding>(encoding));
    auto form = static_cast<TextEncoding>(encoding);
    int result = IsUtf16Encoding(form) ? ReadUtf16(document, input.get(), IsBigEndianEncoding(form))
                                       : ReadEightBit(document, input.get(), form);
    if (!result) return 0;
    document->fileType = IsUtf16Encoding(form) ? kFileTypeUnicodeText
                         : form == kTextDos    ? kFileTypeDosText
                                               : kFileTypeText;
    if (found) *found = form;
    return 1;
}
