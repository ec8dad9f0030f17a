// Whether text and paragraphs have the formats a search asks for. A format
// to find sets only the fields to compare; unset words (0x8000), bytes
// (0xFF), the unset spacing (127) and groups marked mixed match anything.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct NumberingFormat;
struct ParaFormat;
struct ParagraphBaseFormat;
struct ParagraphDialogState;
struct TabStopSet;

int CharFormatMatches(const CharFormat* find, const CharFormat* format);
// `groups` pairs of (bits, mixed bit); a group counts only when its mixed bit
// is clear in both mixed words.
int AttributeGroupsMatch(uint16_t a, uint16_t aMixed, uint16_t b, uint16_t bMixed, const uint16_t (*groups)[2],
                         int count);
int MatchBytesUnset127(int8_t a, int8_t b);
int ParaFormatMatches(Document* document, const ParaFormat* format, const ParaFormat* find,
                      const ParagraphDialogState* details);
int NumberingMatches(const NumberingFormat* find, const NumberingFormat* numbering);
int TabSetMatches(const TabStopSet* find, const TabStopSet* set);
int BaseFormatMatches(Document* document, const ParagraphBaseFormat* find, const CharFormat* findChar,
                      const ParagraphBaseFormat* base);
