// Document statistics: characters, words, sentences, paragraphs, lines,
// pages and objects of a range of text, descending into text frames, tables,
// groups and footnotes.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct Document;
struct DocObject;
struct DocumentView;
struct TextFlow;

// StatisticsCounts::flags
constexpr uint32_t kCountInsideNote = 0x1;
constexpr uint32_t kCountSkipHeaderFooterFrames = 0x2;
constexpr uint32_t kCountSkipNoteText = 0x4;

struct StatisticsCounts {
    uint32_t characters;
    uint32_t charactersWithoutSeparators;
    uint32_t words;
    uint32_t sentences;
    uint32_t paragraphs;
    uint32_t sections;
    uint32_t columnLayouts;
    uint32_t lines;
    uint32_t pages;
    uint32_t textFrames;
    uint32_t tables;
    uint32_t otherObjects;
    uint32_t footnotes;
    uint32_t lettersInWords;
    uint32_t charactersInSentences;
    uint32_t wordsInSentences;
    uint32_t flags;
    int32_t tableRow;  // the next row of a table counted row by row
};

// Character classes; a character is in the first class whose text holds it,
// and a word character when in none.
constexpr uint16_t kClassWord = 0;
constexpr uint16_t kClassSeparator = 0x400;
constexpr uint16_t kClassSentenceEnd = 0x800;
constexpr uint16_t kClassPunctuation = 0x1000;

struct CharacterClasses {
    uint16_t of[256];
};

// The classes from the three texts (each NULL or empty: no such characters).
void MakeCharacterClasses(CharacterClasses* classes, const char* punctuation, const char* sentenceEnds,
                          const char* separators);
// The classes of the resource texts, loaded once.
const CharacterClasses* ProgramCharacterClasses();

// Counts the text from start to end of the flow into counts; 0 when a
// position has no line, section or column layout (the flow is not laid out).
int CountTextRange(const CharacterClasses* classes, TextFlow* flow, const TextPosition& start, const TextPosition& end,
                   StatisticsCounts* counts);
// Counts one object: a frame's text, a table's cells, a group's members.
int CountObject(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts);
// Counts the object and the objects that follow it in its chain.
int CountObjectChain(const CharacterClasses* classes, Document* document, DocObject* object, StatisticsCounts* counts);

// What ComputeStatistics counted.
enum StatisticsScope : int32_t {
    kCountedSelection = 0,
    kCountedPageLayout,
    kCountedContinuous,
    kCountedOutline,
    kCountedOtherKind,
};

// Counts the view's selection, or its whole document; 0 when counting failed.
int CountViewStatistics(const CharacterClasses* classes, DocumentView* view, StatisticsCounts* counts,
                        StatisticsScope* scope);
