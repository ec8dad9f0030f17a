// The forms of plain text files and the conversion of their characters to and
// from the 8-bit text of documents (the system code page).
#pragma once
#include <cstdint>

// The first two values are the DOS flag of the plain-text writer.
enum TextEncoding : int32_t {
    kTextEightBit = 0,       // system code page
    kTextDos = 1,            // DOS code page 437
    kTextUtf16Le = 2,        // with its byte-order mark
    kTextUtf16Be = 3,        // with its byte-order mark
    kTextUtf16LeNoMark = 4,  // recognised by its zero bytes
    kTextUtf16BeNoMark = 5,
    kTextUtf8 = 6,  // with its mark
};

inline bool IsUtf16Encoding(TextEncoding encoding) {
    return encoding >= kTextUtf16Le && encoding <= kTextUtf16BeNoMark;
}
inline bool IsBigEndianEncoding(TextEncoding encoding) {
    return encoding == kTextUtf16Be || encoding == kTextUtf16BeNoMark;
}

// The form of a file from its first bytes (at most the first 512 are looked
// at); -1 for the UTF-32 marks, which are not read. dosFlag picks the 8-bit
// form of a file without a mark or the zero bytes of UTF-16.
int RecogniseTextEncoding(const uint8_t* head, uint32_t count, bool dosFlag);
// Bytes of the mark that open a file of the form (0 when it has none).
uint32_t TextMarkLength(TextEncoding encoding);
const uint8_t* TextMark(TextEncoding encoding);

// The 16-bit character of a document byte and back; a character without an
// 8-bit form becomes what the platform conversion gives for it.
uint16_t WideOfTextByte(uint8_t byte);
uint8_t TextByteOfWide(uint32_t character);
// The length of the UTF-8 sequence at the start of bytes (available of them
// at hand) with its character; 0 when the first byte starts none or the bytes
// after it do not complete a well-formed one.
int DecodeUtf8Sequence(const uint8_t* bytes, uint32_t available, uint32_t* character);

// Writes the UTF-8 form of a document byte; returns the bytes written (1-3).
int Utf8OfTextByte(uint8_t byte, uint8_t out[3]);
