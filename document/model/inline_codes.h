// The bracketed codes inside paragraph text. Every code starts and ends with
// the same marker byte so that a walk can step over it in either direction.
// Object anchors keep a 32-bit object handle (never an address): it is looked
// up and checked on every read, so a stale or forged anchor resolves to NULL.
#pragma once
#include <cstddef>
#include <cstdint>

struct Document;
struct DocObject;
struct CharFormat;
struct Paragraph;

constexpr uint8_t kCodeEnd = 0x00;
constexpr uint8_t kCodeAttribute = 0x01;
constexpr uint8_t kCodeAnchor = 0x02;
constexpr uint8_t kCodeField = 0x03;
constexpr uint8_t kCodeOptionalHyphen = 0x04;
constexpr uint8_t kCharTab = 0x09;
constexpr uint8_t kCharLineBreak = 0x0A;
constexpr uint8_t kCharNoBreakSpace = 0xA0;

constexpr int kAttributeCodeLength = 7;
constexpr int kAnchorCodeLength = 10;
constexpr int kFieldOverhead = 8;  // a field code is its data length + 8
constexpr int kAttributeKindCount = 23;

constexpr uint16_t kValueToBase = 0x8000;  // attribute value: back to the base format

// Field kinds that own something outside the text.
constexpr uint8_t kFieldIndexEntry = 9;
constexpr uint8_t kFieldFootnote = 10;
constexpr uint8_t kFieldBookmark = 11;
constexpr uint8_t kFieldSpellingMark = 18;

// Attribute kinds (byte 1 of an attribute code).
enum AttributeKind : uint8_t {
    kKindStyle = 0,
    kKindFont = 1,
    kKindSize = 2,
    kKindColour = 3,
    kKindScale = 4,
    kKindWidth = 5,
    kKindOffset = 6,
    kKindRaisedSize = 7,
    kKindWeight = 8,
    kKindUnderline = 9,
    kKindWordsOnly = 10,
    kKindUnused11 = 11,
    kKindItalic = 12,
    kKindStrikeOut = 13,
    kKindCapitals = 14,
    kKindSmallCaps = 15,
    kKindUnused16 = 16,
    kKindBackground = 17,
    kKindMarked = 18,
    kKindHyperlink = 19,
    kKindHidden = 20,
    kKindBit14 = 21,
    kKindLanguage = 22,
};

// The attribute kind of each attribute group (group i of kAttributeGroupBits,
// mixed bit 1 << i), in the order in which transitions write them.
extern const uint8_t kAttributeGroupKinds[9];

// Length of the unit (code or character) that starts at text[0], given the
// bytes that remain; 0 when a code is cut off or its closing byte is wrong.
size_t InlineUnitLength(const char* text, size_t remaining);
// The offset of the next unit, never beyond length.
uint16_t NextUnitOffset(const char* text, uint16_t length, uint16_t offset);
// The offset of the unit that ends at offset, never below 0.
uint16_t PreviousUnitOffset(const char* text, uint16_t offset);
// Where the run of plain characters from at ends: at the next byte that
// starts an attribute, anchor or field code, or at the end. Most of a text is
// plain: its bytes are taken as a run, not unit by unit.
uint16_t PlainRunEnd(const char* text, uint16_t length, uint16_t at);

char* WriteAttributeCode(int kind, int value, char* out);
// Writes a 10-byte anchor of the object (handle registered on first use).
char* WriteObjectAnchor(Document* document, uint16_t ordinal, DocObject* object, char* out);
// The object an anchor names, or NULL when the handle is stale, foreign to
// the document, or the code is no whole anchor within the `remaining` bytes.
DocObject* ReadObjectAnchor(Document* document, const char* code, size_t remaining);
uint16_t AnchorOrdinal(const char* code);
uint16_t FieldDataLength(const char* code);
uint8_t FieldKind(const char* code);
inline const char* FieldData(const char* code) { return code + 4; }
inline char* FieldData(char* code) { return code + 4; }

// 1 when every code of the text is whole, within bounds and properly closed,
// and every anchor names a live object of this document; 0 otherwise.
int CheckParagraphText(Document* document, const char* text, uint16_t length);

// Change request -> the value per attribute kind, 0x8000 for unset fields.
void UnpackCharFormatChange(const CharFormat* change, int32_t out[kAttributeKindCount]);
// The codes that turn the running format `from` into `to`; bytes written.
int WriteFormatTransition(Document* document, const Paragraph* paragraph, const CharFormat* from, const CharFormat* to,
                          char* out);
