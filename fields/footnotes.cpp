// Interim service: footnote codes, until fields are built.
#include "fields/footnotes.h"

#include <cstdio>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/text/strings.h"
#include "document/model/inline_codes.h"
#include "document/objects/object_handles.h"

// Four bytes stand before the data and four after it, so 54 data bytes fill the 62. The length and
// the code byte are repeated at the end, mirroring the start.
void BuildFootnoteCode(Document* document, char* buffer, DocObject* noteFrame, const char* ownMark, int value) {
    constexpr uint16_t kDataLength = kFootnoteCodeLength - kFieldOverhead;
    auto* out = reinterpret_cast<uint8_t*>(buffer);
    // Clearing first leaves the registration and number at 0, meaning none yet, and ends the mark
    // with a zero even at its full 29 characters.
    std::memset(out, 0, kFootnoteCodeLength);
    out[0] = kCodeField;
    PutU16LE(out + 1, kDataLength);
    out[3] = kFieldFootnote;
    uint8_t* data = out + 4;
    data[kFootnoteValueOffset] = static_cast<uint8_t>(value);
    PutU32LE(data + kFootnoteFrameOffset, ObjectHandleOf(document, noteFrame));
    if (ownMark) StrCopyN(reinterpret_cast<char*>(data + kFootnoteMarkOffset), ownMark, kFootnoteMarkSize - 1);
    out[4 + kDataLength] = 0xFF;
    PutU16LE(out + 5 + kDataLength, kDataLength);
    out[7 + kDataLength] = kCodeField;
}

bool IsNumberedNoteMark(const char* code) {
    const char* data = FieldData(code);
    const char* mark = data + kFootnoteMarkOffset;
    if (!mark[0]) return true;
    const uint16_t stored = GetU16LE(reinterpret_cast<const uint8_t*>(data) + kFootnoteNumberOffset);
    char digits[12];
    std::snprintf(digits, sizeof digits, "%u", unsigned{stored});
    // A mark "3" with stored number 3 is automatic, but "3" with 0 stored was typed by the user
    // and must not be renumbered.
    return stored != 0 && std::strcmp(mark, digits) == 0;
}

DocObject* FootnoteFrameOfCode(Document* document, const char* code) {
    return ObjectFromHandle(document,
                            GetU32LE(reinterpret_cast<const uint8_t*>(FieldData(code)) + kFootnoteFrameOffset));
}
