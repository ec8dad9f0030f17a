/*
 * Reads a file byte by byte and turns the stretches that read as text into paragraphs of the
 * document. RecoverTextFromFile feeds each byte to Recovery::Take, which collects a candidate in
 * the import buffer; at a break or a control byte Keep judges it with LooksLikeText and stores or
 * drops it. A failure while reading or storing abandons the import, and the file type is set only
 * after FinishImport.
 */
#include "interchange/plain_text/text_recovery.h"

#include <memory>

#include "base/files/file_stream.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "interchange/plain_text/import_paragraphs.h"
#include "interchange/stream_buffers.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kShortestText = 5;
constexpr uint32_t kJudgedBytes = 40;

bool IsWhite(uint8_t b) { return (b >= 9 && b <= 13) || b == ' '; }

// Set as the buffer's acceptSplit, so a candidate judged there meets the same rules as in Keep.
int AcceptSplit(const char* bytes, uint32_t length) { return LooksLikeText(bytes, length); }

struct StreamCloser {
    void operator()(FileStream* stream) const { FileClose(stream); }
};

struct Recovery {
    ImportBuffer buffer;
    uint32_t sinceBreak = 0;
    int lastStored = -1;
    bool skipping = false;
    bool lastCr = false, lastLf = false, lastZero = false;

    bool AnyBreak() const { return lastCr || lastLf || lastZero; }
    void ClearBreaks() { lastCr = lastLf = lastZero = false; }
    // Keeps the candidate as a paragraph when it reads as text; empties it.
    bool Keep() {
        if (LooksLikeText(buffer.bytes, buffer.length)) return EndImportLine(&buffer);
        DropImportLine(&buffer);
        return true;
    }
    // False means that the buffer could not store something; a candidate dropped as unreadable
    // still returns true.
    bool Take(int c) {
        // In a CR LF pair the CR ends the candidate and the LF is no break: it falls through to
        // the control bytes below, where AnyBreak prevents a second Keep.
        bool breaks = !skipping && ((c == '\n' && !lastCr) || (c == '\r' && !lastLf) || (c == 0 && !lastZero));
        if (breaks) {
            lastCr = c == '\r';
            lastLf = c == '\n';
            lastZero = c == 0;
            // In 48 00 69 00 each zero follows exactly one byte, so the candidate grows to "Hi"; a
            // zero after two or more bytes ends it.
            if (c == 0 && sinceBreak == 1) {
                // The high half of a 16-bit character: the candidate goes on.
                skipping = false;
                ClearBreaks();
                sinceBreak = 0;
                return true;
            }
            sinceBreak = 0;
            return Keep();
        }
        if (c >= 32 || (c == '\t' && !skipping)) {
            skipping = false;
            ClearBreaks();
            if (c == 0xFF && lastStored == 0xFF) {
                // Runs of 0xFF are filler: one stays.
                if (buffer.length) buffer.length--;
                sinceBreak = 0;
                return true;
            }
            sinceBreak++;
            lastStored = c;
            return StoreImportByte(&buffer, static_cast<uint8_t>(c));
        }
        bool kept = true;
        // A control byte ends the candidate as a break does; the result is held back so that the
        // state is reset before a failure is returned.
        if (!skipping && !AnyBreak()) kept = Keep();
        DropImportLine(&buffer);
        sinceBreak = 0;
        skipping = true;
        return kept;
    }
};

}  // namespace

int LooksLikeText(const char* text, uint32_t length) {
    if (length < kShortestText) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    while (length && IsWhite(bytes[0])) {
        ++bytes;
        --length;
    }
    while (length && IsWhite(bytes[length - 1])) --length;
    if (!length) return 0;
    uint32_t n = length < kJudgedBytes ? length : kJudgedBytes;
    uint32_t white = 0, middle = 0, high = 0;
    for (uint32_t k = 0; k < n; ++k) {
        uint8_t b = bytes[k];
        white += IsWhite(b);
        middle += b >= 0x80 && b <= 0xBF;
        high += b >= 0xC0;
        if (k + 2 < length) {
            // Three bytes with a high one among them that repeat at once, such as E1 20 41 E1 20
            // 41, refuse the candidate.
            bool highByte = bytes[k] >= 0x80 || bytes[k + 1] >= 0x80 || bytes[k + 2] >= 0x80;
            if (highByte && k >= 3 && bytes[k - 3] == bytes[k] && bytes[k - 2] == bytes[k + 1] &&
                bytes[k - 1] == bytes[k + 2])
                return 0;
            if (bytes[k] >= 0x7F && bytes[k + 1] >= 0x7F && bytes[k + 2] >= 0x7F) return 0;
        }
        if (k + 4 < length && bytes[k] == bytes[k + 1] && bytes[k] == bytes[k + 2] && bytes[k] == bytes[k + 3] &&
            bytes[k] == bytes[k + 4])
            return 0;
    }
    if (white == 0 && middle > 0) return 0;
    // With 40 bytes judged, more than 20 blanks and middle bytes together, or more than 13 bytes
    // from 0x80 up, refuse the candidate.
    if (white + middle > n / 2) return 0;
    if (high + middle > n / 3) return 0;
    return 1;
}

int RecoverTextFromFile(Document* document, const char* path) {
    std::unique_ptr<FileStream, StreamCloser> stream(OpenStream(path, "rb"));
    if (!stream) {
        ReportError(nullptr, kTextCannotOpenFile);
        return 0;
    }
    std::unique_ptr<StreamInput> input(new (std::nothrow) StreamInput);
    std::unique_ptr<Recovery> recovery(new (std::nothrow) Recovery);
    if (!input || !recovery || !BeginImport(&recovery->buffer, document)) return 0;
    recovery->buffer.acceptSplit = AcceptSplit;
    BeginStreamInput(input.get(), stream.get());
    for (int c; (c = NextInputByte(input.get())) >= 0;) {
        if (!recovery->Take(c)) {
            AbandonImport(&recovery->buffer, kTextNotEnoughMemory);
            return 0;
        }
    }
    // The loop ends on a negative value for the end of the file and for a read error alike; failed
    // tells them apart.
    if (input->failed) {
        AbandonImport(&recovery->buffer, kTextReadFailed);
        return 0;
    }
    if ((recovery->buffer.length || (!recovery->AnyBreak() && !recovery->skipping)) && !recovery->Keep()) {
        AbandonImport(&recovery->buffer, kTextNotEnoughMemory);
        return 0;
    }
    FinishImport(&recovery->buffer);
    document->fileType = kFileTypeRecovered;
    return 1;
}
