// The RTF reader's working records: one RtfReaderState per read, a stack of
// RtfGroupState records (one per open group), and the declarations the
// reader's files share. Lengths are in 1/1200 inch unless a field says twips.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "interchange/rtf_units.h"
#include "interchange/rtf_words.h"

struct Document;
struct DocumentView;
struct DocObject;
struct FileStream;
struct GroupObject;
struct MemoryPool;
struct Paragraph;
struct TextFlow;
struct Table;
struct TableCell;

constexpr int kRtfInputBlock = 4096;
constexpr int kRtfWordSize = 128;   // letters of a control word and the NUL
constexpr int kRtfDigitLimit = 10;  // digits of a number; more are read and dropped
// The token buffer: a cut word, its sign and its digits, or a text run.
constexpr int kRtfTokenSize = kRtfWordSize + 1 + kRtfDigitLimit + 1;
constexpr int kRtfTextTokenLimit = 128;  // text characters per token
constexpr uint32_t kRtfFlushLength = 40001;
constexpr int kRtfColourMapSize = 1024;
constexpr int kRtfTabLimit = 24;
constexpr int kRtfCellDefinitions = 200;
constexpr int kRtfLinkPathSize = 264;
constexpr int kRtfPicturePathSize = 262;
constexpr int kRtfAffixLimit = 20;
constexpr int kRtfWordSlots = 1024;  // hash slots of the control words, a power of two
// The largest font size in half points (1638 points) that the 16-bit size holds.
constexpr int32_t kRtfLargestHalfPoints = 3276;

// Code pages of text bytes besides the numbered ones.
constexpr int32_t kRtfPageAnsi = 1252;
constexpr int32_t kRtfPageOfDocument = 0;      // a font without one takes the document's
constexpr int32_t kRtfPageOfDefaultFont = -1;  // the group's font is the default font
constexpr int32_t kRtfPageSymbol = 42;         // symbol fonts: the bytes are their glyphs
constexpr int32_t kRtfPageMac = 10000;
constexpr int32_t kRtfPagePc = 437;
constexpr int32_t kRtfPagePcMultilingual = 850;

// Tokens.
enum RtfToken : int {
    kRtfTokenEnd = 0,  // the file ended (or could not be read further)
    kRtfTokenOpen = 1,
    kRtfTokenClose = 2,
    kRtfTokenText = 3,
    kRtfTokenWord = 4,
};

// Destinations: where the text of a group goes.
enum RtfDestination : int16_t {
    kRtfBody = 0,
    kRtfFontTable = 1,
    kRtfColourTable = 2,
    kRtfStyleSheet = 3,
    kRtfFooterText = 4,
    kRtfHeaderText = 5,
    kRtfPictureData = 6,
    kRtfInformation = 7,
    kRtfShortcutKey = 8,
    kRtfBookmarkName = 9,
    kRtfFootnoteText = 10,
    kRtfFieldGroup = 11,
    kRtfFieldInstruction = 12,
    kRtfIndexResult = 13,
    kRtfIndexEntryText = 14,
    kRtfContentsResult = 15,
    kRtfIgnored = 17,
    kRtfFormulaText = 19,
    kRtfNumberingDefinition = 21,
    kRtfNumberingLabel = 22,
    kRtfFormFieldText = 23,
    kRtfShape = 24,       // a drawn shape (\shp): its words, no text
    kRtfShapeName = 25,   // a shape property's name (\sn)
    kRtfShapeValue = 26,  // and its value (\sv)
    kRtfShapeGroup = 27,  // a group of shapes (\shpgrp) around its members
    // A picture's shape properties (\picprop): its lines.
    kRtfPictureProperties = 28,
};

// The tables at the document's start: their text is entries, each ended by ";", and no paragraphs.
inline bool RtfCollectsEntries(int destination) {
    return destination == kRtfFontTable || destination == kRtfColourTable || destination == kRtfStyleSheet;
}

// Text handling of a group.
constexpr int16_t kRtfTextParagraphs = 0;
constexpr int16_t kRtfTextCollected = 17;
constexpr int16_t kRtfTextFieldResult = 20;

// `RtfGroupState::flags`
constexpr uint16_t kRtfIgnoreNextGroup = 0x1;
// The group made its destination record itself and frees it when it ends; a group that
// shares a record of a group around it (its own at the start, or a field's) leaves it.
constexpr uint16_t kRtfOwnsRecord = 0x2;
// The group a picture word began, or one inside it: the picture's data and properties are read there alone.
constexpr uint16_t kRtfPictureGroup = 0x8;

// Reading flags (third argument of ReadRtfDocument).
constexpr int32_t kRtfFromConverter = 1;

// Content flags.
constexpr uint32_t kRtfReadFootnotes = 1;
constexpr uint32_t kRtfReadNoteSettings = 2;
constexpr uint32_t kRtfReadTable = 4;

// Section flags.
// Words of `RtfReaderState::documentPage`.
constexpr int kPageWordWidth = 2;
constexpr int kPageWordHeight = 3;
constexpr int kPageWordMarginLeft = 4;
constexpr int kPageWordMarginTop = 5;
constexpr int kPageWordMarginRight = 6;
constexpr int kPageWordMarginBottom = 7;
constexpr int kPageWordGutter = 8;
constexpr int kPageWordFlags = 9;
constexpr uint16_t kRtfSectionBreakPending = 0x2;
constexpr uint16_t kRtfPageBreakPending = 0x4;
constexpr uint16_t kRtfSectionChanged = 0x8;
constexpr uint16_t kRtfGeometryChanged = 0x10;
constexpr uint16_t kRtfFirstColumnLayout = 0x20;

// Border side mask.
constexpr uint32_t kRtfSideLeft = 0x1;
constexpr uint32_t kRtfSideRight = 0x2;
constexpr uint32_t kRtfSideBottom = 0x4;
constexpr uint32_t kRtfSideTop = 0x8;
constexpr uint32_t kRtfSideBetween = 0x10;
constexpr uint32_t kRtfSideShadow = 0x20;
constexpr uint32_t kRtfSideCell = 0x40;

struct RtfControlWord {
    char word[kRtfWordSize];
    int32_t parameter;    // 1 when the word has no number
    int32_t noParameter;  // 1 when it has none
};

// Bullets and numbering of a group as RTF gives them, before they are interned.
struct RtfNumbering {
    int16_t kind;  // 1 none, 4 bullet, 10 numbered, 11 continued
    int16_t indent;
    int16_t size;  // twips, 0 none
    int16_t bulletFont;
    int16_t bullet;
    int16_t numberFont;
    int16_t start;
    int16_t style;
    char before[kRtfAffixLimit + 1];
    char after[kRtfAffixLimit + 1];
    int8_t textTarget;    // 0 none, 1 text before, 2 text after
    int8_t level;         // outline level 1 to 9, 0 none
    int8_t previous;      // the label begins with the label of the level it stands under
    int8_t sectionLevel;  // a section's definition of this outline level, 0 a paragraph's
    uint8_t given;        // kRtfNumberingGiven bits: what the definition named itself
};

// What a paragraph's numbering definition named itself; an outline level takes the rest from the section's
// definition of that level.
constexpr uint8_t kRtfGivenStyle = 1;
constexpr uint8_t kRtfGivenStart = 2;
constexpr uint8_t kRtfGivenTexts = 4;

// The numbers of outline levels the reader counts, from the outermost level in the text read so far: the
// document holds one number a paragraph, counted on from the paragraph before, so a label that this count
// gives otherwise is kept as the paragraph's label text.
constexpr int kRtfOutlineLevels = 9;
constexpr int kRtfOutlineLabelSize = 2 * kRtfAffixLimit + 1;
struct RtfOutlineEntry {
    int8_t level;      // 1 to 9, or 10 for a numbered list outside the levels
    uint8_t labelled;  // the paragraphs of the entry carry their labels as text
    int16_t style;
    int32_t number;
    char label[kRtfOutlineLabelSize];  // the number with its text after, and the labels it stands under
};
struct RtfOutline {
    RtfOutlineEntry entries[kRtfOutlineLevels + 1];
    int32_t count;
    RtfNumbering sectionLevels[kRtfOutlineLevels];
    uint16_t sectionLevelsDefined;  // bit n-1: level n
};

// Positioned-frame properties.
struct RtfFrameProperties {
    int32_t defined;
    int32_t width, height, x, y;
    uint8_t horizontalReference;  // 1 margin, 2 page, 3 column
    uint8_t horizontalKind;       // 0 absolute, 1 centred, 2 inside, 3 outside, 4 right, 5 left
    uint8_t verticalReference;    // 1 margin, 2 page, 4 paragraph
    uint8_t verticalKind;         // 0 absolute, 1 centred, 2, 4 bottom, 5
    int32_t horizontalDistance;   // -1 none
    int32_t verticalDistance;
    int32_t wrap;
    TextFlow* flow;
};

// Where the text of a paragraph stands: saved around what interrupts it.
struct RtfParagraphAround {
    CharFormat emitted;
    CharFormat paragraphStart;
    int32_t newParagraph;
    uint32_t textLength;
};

struct RtfGroupState {
    uint16_t flags;
    uint32_t serial;        // tells this group from an earlier one at the same depth
    CharFormat charFormat;  // font -1: the document's default font
    ParaFormat paraFormat;
    int32_t lineSpacingTwips;  // the last \sl, for a following \slmult
    BorderSet borders;
    uint8_t foregroundPercent;
    uint8_t backgroundPercent;
    uint8_t tabCount;
    int16_t tabPositions[kRtfTabLimit];
    uint8_t tabKinds[kRtfTabLimit];
    uint8_t tabLeaders[kRtfTabLimit];
    int16_t pendingTabKind;
    int16_t pendingTabLeader;
    RtfNumbering numbering;
    int16_t fallbackLength;    // characters that stand in for a character given by number
    int16_t raisedHalfPoints;  // the last \up or \dn (lowered below 0): a size set after it keeps it
    int8_t raisedOffset;       // the offset it gave; another (a style's) leaves it behind
    int16_t codePage;          // of the group's font: a page, or kRtfPageOfDefaultFont
    uint32_t textStart;
    // The table words in force where the group opened: like the paragraph's format, what the group
    // says of them ends with it.
    int32_t openedInTable;
    int32_t openedTableDepth;
    // The frame words in force where the group opened: they are the paragraph's words, which end with it.
    RtfFrameProperties openedFrame;
    int16_t destination;
    int16_t textHandling;
    RtfParagraphAround entered;  // where the text stood when the group's destination began
    void* destinationRecord;     // owned by the group that made it
    RtfGroupState* enclosing;
};

// A drawn shape being read: its rectangle in twips, what it is and how it looks.
constexpr int kRtfShapeNameSize = 24;
struct RtfShape {
    int32_t rect[4];    // left, top, right, bottom
    bool pageX, pageY;  // from the page's edges, else from its margins
    int32_t type;
    bool flipH, flipV;
    int32_t lineColor, fillColor;  // RGB; -1 not given
    int32_t lineWidth;             // EMU; -1 not given
    int32_t filled, line;          // -1 not given
    int32_t wrapDistance[4];       // EMU, left, top, right, bottom; -1 not given
    // A member's rectangle in its group's coordinates, and the group's
    // coordinates for its rectangle.
    int32_t relative[4];
    bool relativeGiven;
    int32_t groupSpace[4];
    bool groupSpaceGiven;
    char name[kRtfShapeNameSize];  // of the property whose value comes next
};

// A line of a picture's properties; -1 where they do not say.
struct RtfLine {
    int32_t shown, colour, width, style;  // colour RGB, width in EMU
};

// The lines a picture's properties give: the line around it, and the own line
// of each side (top, bottom, left, right) where a side differs.
struct RtfPictureLines {
    RtfLine around;
    RtfLine sides[4];
    char name[kRtfShapeNameSize];  // of the property whose value comes next
};

// A pair of the font and style maps.
struct RtfNumberPair {
    int32_t number;
    int32_t index;
};

struct RtfParaStyleRecord {
    ParaFormat format;
    int32_t basedOn;
    int32_t next;
};

struct RtfCharStyleRecord {
    CharFormat format;
    int32_t basedOn;
};

// The form field being read. A result of 25 is none.
constexpr int32_t kRtfNoFormFieldResult = 25;
struct RtfFormField {
    int32_t type;    // 0 text, 1 check box, 2 drop-down
    int32_t value;   // the default entry or state
    int32_t result;  // the entry or state shown, where resultGiven
    int32_t resultGiven;
    int32_t listCount;
    char* text;  // default text, or the list entries each with its NUL
    int32_t textSize;
    int32_t unreadWord;
    char name[36];
    int32_t textItem;  // 1 default text, 2 list entry, 3 name
};

// An open table being read: a nested table sets its table's aside until it ends.
struct RtfTableState {
    int32_t rowState;  // 0 nothing pending, 1 table just started, 2 a cell or row pending
    DocObject* tableObject;
    Table* table;
    TableCell* cell;
    TextFlow* cellFlow;
    Paragraph* anchorParagraph;
    int32_t rowX;
    int32_t rowHeight;  // negative: exact
    uint16_t rowFlags;  // kRowHeader, kRowNoBreak of the row definition
    int32_t cells;
    int32_t rows;
    int32_t cellIndex;
    int32_t cellCapacity;
    int32_t rowCapacity;
    int32_t cellDefinitions;
    // The cell edges of the row defined before: a row definition that gives none takes them.
    int32_t previousDefinitions;
    int32_t previousRowLeft;
    int32_t cellWidths[kRtfCellDefinitions];
    CellBorders cellBorders[kRtfCellDefinitions];
    uint8_t cellPercents[kRtfCellDefinitions][2];
    uint8_t mergedWithAbove[kRtfCellDefinitions];  // the cell goes on the one above it (vertical merge)
    // Space between the cell's lines and its text, left, top, right, bottom; -1 where the file gives none.
    int16_t cellPadding[kRtfCellDefinitions][4];
    int16_t rowPadding[4];  // the padding of the row's cells that give none, by margin; -1 none
    int32_t rowLeft;
    int32_t cellGap;
    int32_t firstMerged, lastMerged;
    int32_t mergeCount;
    int32_t rowUndefined;    // a cell of the last row was placed without a definition
    int32_t lateDefinition;  // the row's definition came after some of its cells
    int32_t onPage;          // the table stands on a page at pageRect (x, y, width, height), not in the text
    // Split off at a page break before its row's definition: its first cell gives it that row's left edge.
    int32_t leftFromRow;
    int32_t pageRect[4];
};

// What a header's or footer's group interrupts: the paragraph, the frame it stands in and the frame the text
// last went to. The header's text is not framed by them, and frame words inside the group would otherwise
// change them for the text after it.
struct RtfHeaderAround {
    RtfParagraphAround paragraph;
    RtfFrameProperties frame;
    RtfFrameProperties lastFrame;
    int32_t ownParagraphs;     // paragraphs of the group that went to the header or footer, not to a frame of it
    int32_t framedParagraphs;  // paragraphs of the group that went to a frame of it
    // The header or footer read around it (one whose group holds this one), which goes on after it.
    int32_t list;
    int32_t firstPage;
    Paragraph* chainTail;
};

struct RtfReaderState {
    uint8_t* inputBuffer;
    uint8_t* readPosition;  // NULL: refill
    uint8_t* bufferEnd;     // end of the bytes held
    int32_t fileSize;
    int32_t filePosition;  // -1 once reading is finished
    int32_t atEnd;         // the file has no more bytes
    int32_t readFailed;    // the file could not be read further
    int32_t progressPercent;
    int32_t progressShown;  // the busy state was entered and the progress text loaded
    int32_t busyEntered;
    char progressText[72];
    int32_t wordIndex;
    int32_t ignorableWord;     // the word read last was "*": the next names an ignorable destination
    int32_t characterSetPage;  // the page of the Macintosh or PC character set; 0 ANSI, where fonts name theirs
    int32_t utf8Text;          // the file starts with the UTF-8 mark: its text bytes are UTF-8
    int32_t documentCodePage;  // the code page of fonts that name none
    int32_t fallbackDue;       // characters still to pass over after a character given by number
    int32_t trailByteDue;      // the next byte ends a double-byte character
    int32_t widowControl;
    int32_t mirrorMargins;
    uint32_t textLength;
    uint32_t textCapacity;
    char* text;
    int32_t freshMainFlow;
    Document* document;
    DocumentView* view;
    int32_t newParagraph;
    CharFormat emitted;
    CharFormat paragraphStart;
    RtfParagraphAround snapshot;  // where the run of text tokens now being read began
    int32_t textRunOpen;          // text tokens follow one another without a word between
    uint32_t textRunGroup;        // the serial of the group the run is in
    uint32_t groupsOpened;
    int32_t atGroupStart;  // no token has followed the opening of the group now read
    int32_t textByNumber;  // the text token read last is a byte given by number (\'xx): never a delimiter
    uint16_t defaultFontNumber;
    int32_t defaultFontIndex;  // index + 1; 0 not looked up
    uint32_t borderSides;
    int32_t lastCharacter;
    int32_t pushedBack;
    int32_t groupDepth;
    int32_t defaultTabDistance;
    int16_t lastNumberStyle;  // of the last numbered paragraph; a new style starts at 1
    RtfOutline outline;

    // Pictures.
    char picturePath[kRtfPicturePathSize];
    int32_t scaleX, scaleY;
    int16_t goal[4];
    int16_t pictureRect[4];
    int32_t headerWritten;
    int16_t pictureKind;
    int16_t mappingMode;
    FileStream* pictureFile;
    int16_t crop[4];
    int32_t pendingHexDigit;
    int32_t scalesAtEnd;  // the data is a whole picture file (bitmap in hex, PNG, JPEG): its scales apply at the end
    int32_t pixelSizes;   // picw and pich count pixels (PNG and JPEG data)
    RtfPictureLines pictureLines;

    RtfControlWord* controlWord;
    RtfGroupState* group;
    RtfGroupState outermost;

    RtfNumberPair* fontMap;
    uint32_t fontCount;
    RtfNumberPair* fontPages;  // code page by font number
    uint32_t fontPageCount;
    int16_t colourMap[kRtfColourMapSize];
    uint32_t colourCount;
    RtfNumberPair* paraStyleMap;
    RtfParaStyleRecord* paraStyleRecords;
    uint32_t paraStyleCount;
    RtfNumberPair* charStyleMap;
    RtfCharStyleRecord* charStyleRecords;
    uint32_t charStyleCount;

    int16_t documentPage[10];  // two leading words, width, height, margins l t r b, gutter, flags
    FileStream* input;
    RtfFrameProperties frame;
    RtfFrameProperties lastFrame;
    RtfShape shape;
    // The group of shapes being read (made with its first member), and what
    // its own words said.
    GroupObject* shapeGroup;
    RtfShape groupShape;

    // Tables.
    MemoryPool* tablePool;
    int32_t inTable;
    RtfTableState open;          // the innermost open table
    RtfTableState* outerTables;  // the tables a nested table sets aside, outermost first
    int32_t outerTableCount;
    int32_t outerTableCapacity;
    int32_t tableDepth;  // nesting depth the paragraph words give (itap), 0 none given

    // Sections.
    uint16_t sectionFlags;
    int32_t columnLayoutIndex;
    int32_t sectionIndex;
    ColumnLayout columnLayout;
    Section section;
    int32_t firstPageNumber;
    int32_t sectionHasText;     // a paragraph of the main text stands in the section being read
    int32_t sectionBreakRead;   // the main text has had a section break
    uint16_t carriedParaFlags;  // breaks of a table's anchor that went: the next body paragraph takes them
    // The paragraph a break began the column region being read at, when the break started no section.
    Paragraph* regionStart;
    int32_t headerDistance;
    int32_t footerDistance;
    int32_t headerDistanceGiven;  // the file gave the distance: the frame is placed at it
    int32_t footerDistanceGiven;
    int32_t firstPageHeader;
    int32_t facingPages;       // left and right pages have headers and footers of their own
    int32_t headerFooterList;  // the section's page-object list the header or footer read goes to: 1 left pages
    // A header or footer was read for the section a pending break starts.
    int32_t pendingSectionHeaders;
    Paragraph* detachedHead;
    Paragraph* detachedTail;
    Paragraph* heldHeader;
    Paragraph* heldFooter;
    Paragraph* heldLeftHeader;  // those of the left (even) pages of facing pages
    Paragraph* heldLeftFooter;
    Paragraph* heldTitleHeader;  // the first-page header and footer of the section pending, for its first page
    Paragraph* heldTitleFooter;
    DocObject* heldFrames;  // positioned frames of held headers and footers, chained by next
    // The place in the object list from which frames of the text read after a break and before the
    // paragraph it breaks wait for that paragraph's page; -1 for none.
    int32_t framesAwaitingPage;
    Paragraph* chainTail;  // last paragraph inserted at the head of a first-page header or footer
    // The frames of the title page's own footer [0] and header [1] of section titlePageSection, once made:
    // every group of a section's first-page header goes on in its one frame.
    TextFlow* titlePageFlows[2];
    int32_t titlePageSection;
    // The text's length after the tab a cell of a table in a header, footer or note ended with.
    uint32_t cellTabEnd;
    bool cellTabBeganParagraph;  // that tab was the first text of its paragraph
    TextFlow* linkedFlow;        // the flow paragraphs were last linked into, and its final paragraph
    Paragraph* linkedFinal;
    Paragraph* mainFinal;  // the main flow's final paragraph once found
    Paragraph* laidOut;    // the last paragraph of the main flow laid out during the read

    char** wordList;
    int32_t wordCount;
    uint16_t wordSlots[kRtfWordSlots];  // word index + 1 by hash, 0 empty
    char** fieldTypes;
    int32_t fieldTypeCount;
    uint32_t contentFlags;
    int32_t automaticNote;
    CharFormat noteNumberFormat;  // the format at the last automatic note number
    uint32_t charactersRead;
    int32_t prereading;
    int32_t defaultFontSeen;
    int16_t* pendingDefaultFont;
    int32_t pendingDefaultFontCount;
    int32_t linkSet;
    int32_t fieldResultShown;
    char linkPath[kRtfLinkPathSize];
    // Converted HTML markup: the attribute names, the hyperlink its text
    // belongs to, the alignment the next paragraph takes (-1 none) and the
    // text colour characters reset to.
    char** htmlNames;
    int32_t htmlNameCount;
    int32_t currentHyperlink;
    int32_t pendingAlignment;
    int16_t defaultTextColour;
    int32_t readingFlags;
    RtfFormField formField;
};

// Input and tokens.
int RtfGetCharRefill(RtfReaderState* state);
// The next byte, -1 at the end; the common case stays inline.
inline int RtfGetChar(RtfReaderState* state) {
    if (state->pushedBack || !state->readPosition) return RtfGetCharRefill(state);
    const int c = *state->readPosition++;
    if (state->readPosition == state->bufferEnd) state->readPosition = nullptr;
    ++state->charactersRead;
    state->lastCharacter = c;
    return c;
}
int RtfUngetChar(RtfReaderState* state);
int RtfNextToken(RtfReaderState* state, char* token);
// The text byte of a character a file gives by its number (a hex escape, a
// symbol field): a control byte is read as a blank.
int RtfTextByteOfNumber(int byte);
void RtfSplitControlWord(const char* token, RtfControlWord* word);
int RtfPrereadDestination(RtfReaderState* state, int index);
void RtfSkipGroupRest(RtfReaderState* state);
void RtfShowProgress(RtfReaderState* state);
int RtfSeekInput(RtfReaderState* state, uint32_t offset);

// Groups and dispatch.
int RtfParseGroup(RtfReaderState* state, int prereading);
// The text ends with a paragraph after its last table, as a table closed at the end gets one: a frame's
// table at the very end would otherwise gain it on the next read. False when out of memory.
bool RtfEndTextAfterTable(RtfReaderState* state);
int RtfPushGroup(RtfReaderState* state);
int RtfPopGroup(RtfReaderState* state);
// Builds the name index over every word of the list (after it is loaded).
void RtfBuildWordIndex(RtfReaderState* state);
// The word's index in the control-word list (case ignored), -1 when it is none of them.
int RtfFindControlWord(const RtfReaderState* state, const char* word);
typedef int (*RtfHandler)(RtfReaderState* state, int index);
RtfHandler RtfHandlerForKeyword(RtfReaderState* state, int index);
int RtfSetDestination(RtfReaderState* state, int code);
// Text of the group's destination; flags as RtfAppendText takes them.
int RtfHandleText(RtfReaderState* state, const char* token, int flags);
int RtfNewDestinationRecord(RtfReaderState* state, uint32_t size);
// Makes the group work on a record another group owns, freeing a record of its own.
void RtfUseDestinationRecord(RtfReaderState* state, void* record);
// Frees the group's destination record where the group made it.
void RtfReleaseDestinationRecord(RtfGroupState* group);
int RtfOutOfMemory();
// The number of the control word being handled (1 without one).
inline int32_t RtfParameter(const RtfReaderState* state) { return state->controlWord->parameter; }
// A length word's number in twips as 1/1200 inch (RtfTwips) for a 16-bit field: beyond its range, the largest
// length it holds.
int16_t RtfTwipsWord(int32_t twips);

// Code pages.
int32_t RtfCodePageOfCharset(int32_t charset);
int RtfIsLeadByte(int32_t page, uint8_t byte);
// The code page 1252 byte of a byte of the page; '?' where 1252 has no such character.
uint8_t RtfAnsiByteOfPage(int32_t page, uint8_t byte);
// 1 with the byte when code page 1252 holds the character (control characters excepted).
int RtfAnsiByteOfCharacter(uint32_t character, uint8_t* byte);
// The code page the group's text bytes are of.
int32_t RtfTextPage(RtfReaderState* state);

// Text runs.
int RtfAppendByte(RtfReaderState* state, int byte);
int RtfAppendBytes(RtfReaderState* state, const char* bytes, uint32_t count);
// A character a word gives (a tab, a dash): in the text after the attribute changes due; in a
// table's entry, a name or an instruction a letter of it, where no format is due and no paragraph
// takes its start format.
int RtfAppendWordCharacter(RtfReaderState* state, int byte);
int RtfAppendAttributeCode(RtfReaderState* state, int kind, int value);
// flags: kRtfWithAttributes writes the attribute changes first; kRtfConverted
// takes the bytes as they are (they are of code page 1252 already).
int RtfAppendText(RtfReaderState* state, const char* text, int flags);
constexpr int kRtfWithAttributes = 1;
constexpr int kRtfConverted = 2;
// A character given by number: its 1252 byte where that page holds it, else its fallback text, or
// "?" when it has none.
int RtfUnicodeHandler(RtfReaderState* state, int index);
int RtfEmitAttributeChanges(RtfReaderState* state);
void RtfTakeSnapshot(RtfReaderState* state);
void RtfResetCharFormat(RtfReaderState* state);
// Raises the format as the superscript word does.
void RtfRaise(CharFormat* format);
// Raises (lowers, below 0) the group's text by half points, as \up and \dn do.
void RtfRaiseText(RtfGroupState* group, int32_t halfPoints);
// The group's raise in half points after its size changed.
void RtfKeepRaise(RtfGroupState* group);
// The format the plain word resets to.
CharFormat RtfPlainCharFormat(const RtfReaderState* state);
int RtfCharAttributeHandler(RtfReaderState* state, int index);
int RtfSpecialCharHandler(RtfReaderState* state, int index);

// Font, colour and style tables.
int RtfCharsetHandler(RtfReaderState* state, int index);
int RtfFontHandler(RtfReaderState* state, int index);
int RtfColorHandler(RtfReaderState* state, int index);
int RtfStyleHandler(RtfReaderState* state, int index);
int RtfFontEntryEnd(RtfReaderState* state);
int RtfColorEntryEnd(RtfReaderState* state);
int RtfStyleEntryEnd(RtfReaderState* state);
int RtfShortcutKeyEnd(RtfReaderState* state);
int RtfFontIndex(RtfReaderState* state, int number);
int RtfDefaultFontIndex(RtfReaderState* state);
int16_t RtfColourEntry(const RtfReaderState* state, int32_t number);
// The background of text a colour number gives: palette index + 1, 0 for none.
int16_t RtfBackgroundEntry(const RtfReaderState* state, int32_t number);
void RtfFinishStyles(RtfReaderState* state);
int RtfAddPendingDefaultFont(RtfReaderState* state, int charFormat);

// Paragraph properties.
// Groups whose text is no text of the document: text dropped, a picture's data (its bytes), a field's
// instruction, and the names and values collected whole (an index entry, a bookmark's name, the document's
// information, a shortcut key, a formula, a form field's texts, a shape property, a numbering's definition
// with the texts of its label). A paragraph mark, tab, table or cell's end there makes nothing, else it took
// the text before the group out of order.
bool RtfHoldsNoDocumentText(int destination);
// The group a field (or fields within fields) stands in: a field's text goes where that group's does.
const RtfGroupState* RtfGroupAroundFields(const RtfGroupState* group);
// Whether the group's text goes to a header, footer or note.
bool RtfInHeaderOrNote(const RtfGroupState* group);
void RtfResetParaFormat(RtfReaderState* state);
int RtfParagraphHandler(RtfReaderState* state, int index);
int RtfTabHandler(RtfReaderState* state, int index);
int RtfBorderHandler(RtfReaderState* state, int index);
int RtfShadingHandler(RtfReaderState* state, int index);
int RtfCellShadingHandler(RtfReaderState* state, int index);
int RtfNumberingHandler(RtfReaderState* state, int index);
// A numbering definition group ends: a paragraph's goes to the group around
// it, a section's definition of an outline level is kept for the section.
void RtfNumberingDefinitionEnd(RtfReaderState* state, const RtfGroupState* inner);
// What a paragraph at an outline level does not name itself, from the
// section's definition of the level.
void RtfTakeSectionLevel(const RtfReaderState* state, RtfNumbering* n);
// Counts a paragraph of the main text in the outline; true when n's label,
// which the document would not count itself, became its label text.
bool RtfCountOutline(RtfReaderState* state, RtfNumbering* n);
void RtfNumberingText(RtfReaderState* state, const char* text);
void RtfClearFrame(RtfFrameProperties* frame);

// Paragraph output.
Paragraph* RtfFlushParagraph(RtfReaderState* state);
// A paragraph of the main text with the group's format, at the end of what
// was read, with its section and breaks; NULL when out of memory.
Paragraph* RtfInsertBodyParagraph(RtfReaderState* state, const char* text, uint32_t length);
// Empties a flow made for text read: it holds nothing but its final paragraph; 0 when out of memory.
int RtfMakeFresh(Document* document, TextFlow* flow);
// An empty paragraph at the end of the open cell's text, to anchor a table nested there; the cell's
// flow is made when it has none. NULL when out of memory.
Paragraph* RtfInsertCellAnchor(RtfReaderState* state);
int RtfBuildParaFormat(RtfReaderState* state, int styleDefinition, int* baseCharFormat);
// Lays the main text read so far out; 1 when its page records reach its last paragraph.
int RtfFormatMainFlow(RtfReaderState* state);
// Lays a flow other than the main text out completely: from the paragraph
// just added when the rest is up to date, else from its start. placeFirst: the
// flow is the cell of a frame table, placed by the main text's layout.
void RtfLayOutFlow(RtfReaderState* state, TextFlow* flow, Paragraph* added, int placeFirst);
// Ends the frame the last paragraph went to: it is laid out, and the next framed paragraph makes a frame anew.
void RtfEndLastFrame(RtfReaderState* state);
// The page the main text has reached (that of its last page record), once laid out.
int32_t RtfLastPageIndex(const RtfReaderState* state);
// The main text's layout resumes where the object placed changes it.
void RtfObjectPlaced(RtfReaderState* state, DocObject* object);
int RtfIsBodyDestination(int destination);

// Tables.
int RtfTableHandler(RtfReaderState* state, int index);
int RtfPlacePendingCell(RtfReaderState* state);
int RtfCloseTable(RtfReaderState* state);
// An outermost table whose first paragraph stands at a place on the page leaves the text for that
// page: 1 when it moved, 0 when it stays in the text, -1 on failure.
int RtfMoveTableToPage(RtfReaderState* state);
// A page break between two rows of a table in the text starts a table of its own on the new page: 1 when
// it did, 0 when the break waits for the next paragraph (the table it followed ends), -1 on failure.
int RtfBreakTableBeforeRow(RtfReaderState* state);
// A table on the page or in a frame holds the rows its frame words place: a row whose paragraph has none
// begins a table of its own in the text, as a row after a section break between rows begins one in the new
// section. 1 when it did, 0 when the row stays, -1 on failure.
int RtfLeaveFramedTable(RtfReaderState* state);
// A table in a frame whose next row's frame words place it elsewhere ends with its frame, and a table in the
// text or on the page whose next row is given another frame ends there: that row begins a table in a frame of
// its own.
// 1 when it ended (definition then holds the next row's definition), 0 when the row stays, -1 on failure.
int RtfCloseTableOfChangedFrame(RtfReaderState* state, RtfTableState* definition);
// Opens or ends nested tables to the depth of the paragraph's words; 0, or 1 on failure.
int RtfMatchTableDepth(RtfReaderState* state);
// Whether a table is open whose outermost table stands in the main text (not on a page, not in a frame).
bool RtfTableInMainText(const RtfReaderState* state);
void RtfReleaseTableArrays(RtfReaderState* state);
// A cell whose text ends with a table and the empty paragraph of a mark after it: written, that cell ends
// with its table, and the empty paragraph is not read back. It goes, so the cell ends with its table.
void RtfEndCellAtItsTable(Document* document, TextFlow* flow);

// Sections, headers, footers and frames.
void RtfResetSection(RtfReaderState* state);
int RtfDocumentPageHandler(RtfReaderState* state, int index);
int RtfSectionHandler(RtfReaderState* state, int index);
int RtfPageBreakHandler(RtfReaderState* state, int index);
int RtfHeaderFooterHandler(RtfReaderState* state, int index);
// A header or footer read inside a paragraph leaves that paragraph as it was; 1 on failure.
int RtfHeaderFooterEnd(RtfReaderState* state, RtfGroupState* inner);
// A header or footer group whose every paragraph went to frames is still the header or footer of its
// section, empty: it gets its empty paragraph, without the text collected from `from` on; 1 on failure.
int RtfKeepHeaderOfFrames(RtfReaderState* state, uint32_t from);
// The frames of the text a header's or footer's group interrupted are the text's again.
void RtfLeaveHeaderFrames(RtfReaderState* state, const RtfHeaderAround* around);
// A frame that goes while a header or footer is read is no longer the one to go on with after it.
void RtfForgetFrameAroundHeaders(RtfReaderState* state, const TextFlow* flow);
int RtfFrameHandler(RtfReaderState* state, int index);
// The flow of the header or footer of a section (-1: that of the last page) in
// one of its page-object lists (1: left pages), made when missing; NULL on failure.
TextFlow* RtfHeaderFooterFlow(RtfReaderState* state, int header, int section, int list);
// The first-page header or footer of a section with a title page shows on
// that page only: a frame on the page where the header or footer stands.
// Its flow, with fresh set when just made; NULL on failure.
TextFlow* RtfTitlePageFlow(RtfReaderState* state, int header, int* fresh);
TextFlow* RtfCreateFrame(RtfReaderState* state);
// Whether the frame is positioned relative to its paragraph: it stays in the text, read as a table of one cell.
int RtfFrameInText(const RtfFrameProperties* f);
// A frame positioned relative to its paragraph: a table of one cell anchored
// in an empty paragraph of the main text; the cell's flow, NULL on failure.
TextFlow* RtfCreateFrameTable(RtfReaderState* state);
int RtfFramesEqual(const RtfFrameProperties* a, const RtfFrameProperties* b);
void RtfTrimHeadersAndFooters(RtfReaderState* state);
// A section break with new page settings (or a title page where the section
// before had none, or the other way) waits for the section's first paragraph:
// headers and footers read meanwhile are held for that section.
bool RtfNewSectionPending(const RtfReaderState* state);
// A break that starts no section of its own goes on on the section's page:
// the page words read for it give way to the section's.
void RtfKeepSectionPage(RtfReaderState* state);
// Section words given after the section's text began (its record was `was` before them) that leave it what
// the section before is, with nothing of its own (title page, headers, footers), make its break one that a
// region of columns is read from: the section goes on as such a region of the section before, as the break
// would have been read with the words before the text, and as it is read back once written.
void RtfSectionGoesOnAsRegion(RtfReaderState* state, const Section& was);
// A title page given after a break went on as a column region of the section
// before: that region starts a section of its own, which the title page is
// for. 0 when the section cannot be made.
int RtfTitlePageStartsSection(RtfReaderState* state);
// A section without a title page shows no header or footer of its own on its first page: those held for it go.
void RtfDropTitlePageHeldWithoutTitlePage(RtfReaderState* state);
// Whether a header, footer or one of their frames waits for the section a pending break starts.
bool RtfHoldsHeadersOrFooters(RtfReaderState* state);
// The held chain of a header or footer, of the title page or the running one
// (of the left pages for list 1).
inline Paragraph*& RtfHeldChain(RtfReaderState* state, bool header, bool titlePage, int list) {
    if (titlePage) return header ? state->heldTitleHeader : state->heldTitleFooter;
    if (list == 1) return header ? state->heldLeftHeader : state->heldLeftFooter;
    return header ? state->heldHeader : state->heldFooter;
}
// Hands the held header and footer paragraphs and frames to the section just made; 1, 0 on failure.
int RtfAttachHeldChains(RtfReaderState* state);
// Frames and tables on the page read after a page or section break and before the paragraph it breaks go
// on the page that paragraph begins, not on the page before the break; 1, 0 on failure.
int RtfPlaceFramesAwaitingPage(RtfReaderState* state);
// The held headers, footers and their frames of a section the document holds no room for.
void RtfDropHeldHeadersAndFooters(RtfReaderState* state);
// Frames still held when the file ends belong to a section without text: they go.
void RtfDropHeldFrames(RtfReaderState* state);

// Fields, bookmarks, index entries, notes, form fields and formulas.
int RtfFieldHandler(RtfReaderState* state, int index);
int RtfBookmarkHandler(RtfReaderState* state, int index);
int RtfNoteHandler(RtfReaderState* state, int index);
int RtfIndexEntryHandler(RtfReaderState* state, int index);
int RtfFormFieldHandler(RtfReaderState* state, int index);
int RtfFormulaHandler(RtfReaderState* state, int index);
int RtfInsertFieldWord(RtfReaderState* state, int index);
int RtfFieldInstructionEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfFieldGroupEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfFieldResultEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfBookmarkEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfIndexEntryEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfFormulaEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfFormFieldTextEnd(RtfReaderState* state, RtfGroupState* inner);
void RtfFormulaText(RtfReaderState* state, const char* text);
int RtfNoteMarkEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfFinishNote(RtfReaderState* state, RtfGroupState* inner);
// The note's flow for its next paragraph: 1 the first one (its own code placed), 0 a later one, -1 failure.
// noteGroup: the note's group, around the fields the paragraph mark may stand in.
int RtfPlaceNoteCode(RtfReaderState* state, const RtfGroupState* noteGroup, TextFlow** flow);
// Text of a note: the characters of its own mark while its first group gives them, else its text.
int RtfNoteText(RtfReaderState* state, const char* text, int flags);
int RtfIncludedPictureTarget(RtfReaderState* state, char* path);
// Fields that hold HTML markup another program stored: text (a horizontal
// rule, or text of a hyperlink) and attributes (a link path, an alignment, a
// hyperlink, the document's colours and background picture). 0, or 1 when
// the read must end.
int RtfHtmlText(RtfReaderState* state, const char* argument);
int RtfHtmlAttributes(RtfReaderState* state, const char* argument);
// Finds name in text and copies its value (quoted, or up to a blank) into
// out, at most size - 1 characters; 1 when the name is there.
int RtfFindNamedArgument(const char* text, const char* name, char* out, int size);
// The value of a hexadecimal digit, 0 for any other character.
int RtfHexValue(int character);
int RtfPathInsideDocumentFolder(const RtfReaderState* state, const char* name, char* out);

// Pictures, objects and document information.
int RtfPictureHandler(RtfReaderState* state, int index);
int RtfObjectHandler(RtfReaderState* state, int index);
// The rest of an object group: an embedded object with its data placed
// inline, or nothing. 0, or 1 when the read must end.
int RtfReadEmbeddedObject(RtfReaderState* state);
// Drawn shapes: their words, the name and value of each property, and the
// shape made when its group ends.
// A shape's or shape group's own group: its words make the shape, and its text is not read.
bool RtfIsShapeDestination(int destination);
int RtfShapeHandler(RtfReaderState* state, int index);
int RtfShapeNameEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfShapeValueEnd(RtfReaderState* state, RtfGroupState* inner);
int RtfShapeEnd(RtfReaderState* state);
int RtfShapeGroupEnd(RtfReaderState* state);
// A picture's lines: none until its properties give them.
void RtfResetPictureLines(RtfPictureLines* lines);
// The four sides (top, bottom, left, right) the lines give; false when there are none.
bool RtfPictureBorders(const RtfPictureLines& lines, Border sides[4]);
// The palette entry of an RGB colour: a built-in colour when one matches, else a new one.
int16_t RtfPaletteEntryOfRgb(const uint8_t rgb[3]);
int RtfInfoItemHandler(RtfReaderState* state, int index);
int RtfInfoTimeHandler(RtfReaderState* state, int index);
int RtfPictureData(RtfReaderState* state, const char* text);
int RtfPictureEnd(RtfReaderState* state, RtfGroupState* inner);
// A frame that a paragraph's text begins takes the size of the paragraph's first picture where it has none
// of its own, and is as wide as its widest picture, wherever the frame words stand in the paragraph.
void RtfSizeFrameToPictures(RtfReaderState* state, const char* text, uint32_t length);
int RtfInfoItemEnd(RtfReaderState* state, RtfGroupState* inner);
void RtfClosePictureFile(RtfReaderState* state);
