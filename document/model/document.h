// The document in memory: its memory pools, interned format pools, main text
// flow, objects, pages, notes, bookmarks and hyperlinks, and its file state.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/model/file_settings.h"
#include "document/model/password_state.h"
#include "wince/api/types.h"

struct MemoryPool;
struct CalcVariable;
struct DrawingContext;
struct FileStream;
struct FontEntry;
struct CharFormat;
struct CharStyle;
struct ParaFormat;
struct ParaStyle;
struct ParagraphBaseFormat;
struct Section;
struct ColumnLayout;
struct TabStopSet;
struct NumberingFormat;
struct NoteEntry;
struct Bookmark;
struct HyperlinkEntry;
struct TextFlow;
struct PageObjectList;
struct DocumentView;
struct DocObject;
struct PictureObject;
struct KeyTable;
struct PaletteEntry;
struct FormatIndex;
struct IndexEntry;
struct DocumentSummary;

// A format table: an array of fixed-size records in the document's format
// pool with a 32-bit count. `index` is a lookup aid beside the array for the
// interned pools (NULL until first needed); it never changes which record an
// intern returns.
template <typename Record>
struct DocumentPool {
    Record* records;
    int32_t count;
    FormatIndex* index;
};

// Every buffer of a document path, the document manager's too: room for the
// 263 characters the file dialogs' name fields hand back.
constexpr int kDocumentPathSize = 266;
constexpr int kDatabasePathSize = 262;
constexpr int32_t kMergeCountUnread = -1;
constexpr int32_t kDatabaseAsked = 0;
constexpr int32_t kDatabaseAgreed = 1;
constexpr int32_t kDatabaseRefused = -1;
constexpr int kOffsetBlockCount = 4;
constexpr int kOffsetsPerBlock = 16128;

// Display modes (`kind`).
constexpr int32_t kDocumentPageLayout = 0;
constexpr int32_t kDocumentHeaderFooterView = 1;
constexpr int32_t kDocumentContinuous = 2;
constexpr int32_t kDocumentOutline = 3;

// The bits of `flags` and `options`, each defined here once for every layer.
// `flags`
constexpr uint16_t kDocOpenedInFrame = 0x0002;
constexpr uint16_t kDocMainTextNoCursor = 0x0004;  // the main text takes no cursor
constexpr uint16_t kDocPicturesAsBoxes = 0x0008;
constexpr uint16_t kDocHasOwnDataFields = 0x0010;  // fields show the document's or user's data
// The current print job leaves out pictures that cannot be drawn; not kept in the file.
constexpr uint16_t kDocPrintSkipsBadPictures = 0x0020;
constexpr uint16_t kDocHasCalculatedFields = 0x0040;  // formulas, or dates that change by themselves
constexpr uint16_t kDocShowFieldNames = 0x0080;
constexpr uint16_t kDocMergeView = 0x0100;        // database fields show values, not names
constexpr uint16_t kDocReadsDataRecord = 0x0200;  // the current record of the data source is read
constexpr uint16_t kDocHasDateFields = 0x0400;
constexpr uint16_t kDocDateFieldsFromTemplate = 0x0800;  // made from a template with date fields
// The current print job is a draft: pictures print as grey boxes, their data is not drawn into the
// printer's file; not kept in the file.
constexpr uint16_t kDocPrintDraft = 0x1000;
constexpr uint16_t kDocNumberingOutsideMain = 0x2000;
constexpr uint16_t kDocLayoutStale = 0x4000;  // the stored layout must be made again before it is shown
constexpr uint16_t kDocReadingFile = 0x8000;

// `options`
constexpr uint16_t kDocHideHiddenText = 0x0001;
constexpr uint16_t kDocPrintHiddenText = 0x0004;
constexpr uint16_t kDocShadeFields = 0x0008;
constexpr uint16_t kDocPictureMissing = 0x0010;       // cleared when the file is written
constexpr uint16_t kDocKeepPicturesPointed = 0x0040;  // embedded pictures keep reading their data where they did
constexpr uint16_t kDocShowBookmarks = 0x0080;
constexpr uint16_t kDocPageObjectsLocked = 0x0100;  // page objects take no pen input outside the header view
constexpr uint16_t kDocGuidesLocked = 0x0200;
constexpr uint16_t kDocHoldsFormulas = 0x0400;  // a changed form field lays the document out again
constexpr uint16_t kDocRelayoutMark = 0x0800;   // cleared while a print runs, as the layout marks
constexpr uint16_t kDocShowHiddenObjects = 0x1000;
constexpr uint16_t kDocPrintHiddenObjects = 0x2000;
constexpr uint16_t kDocFormMode = 0x4000;
constexpr uint16_t kDocHasHiddenText = 0x8000;

// Settings of the format and document dialogs kept with a document. The
// document fixes only their values at creation (InitDocument).
struct DocumentDialogSettings {
    int32_t margins[2];
    int32_t values[5];
};

struct Document {
    int32_t kind;  // display mode, kDocument*
    int32_t pageGap;
    int32_t firstPageTop;
    MemoryPool* formatPool;  // format arrays and small records
    MemoryPool* textPool;    // paragraphs, texts, lines, objects, page lists
    MemoryPool* auxPool;
    DrawingContext* fontContext;

    // A large document is read paragraph by paragraph from its open file.
    uint32_t* offsetBlocks[kOffsetBlockCount];
    uint32_t fileParagraphCount;
    int32_t stillReading;
    int32_t largeFileState;  // cleared with the blocks
    FileStream* openFile;

    DocumentPool<FontEntry> fonts;
    DocumentPool<CharFormat> charFormats;
    DocumentPool<ParaFormat> paraFormats;
    DocumentPool<CharStyle> charStyles;
    DocumentPool<ParaStyle> paraStyles;
    DocumentPool<Section> sections;
    DocumentPool<ColumnLayout> columnLayouts;
    DocumentPool<TabStopSet> tabSets;
    DocumentPool<NumberingFormat> numberings;
    DocumentPool<BorderSet> borderSets;
    DocumentPool<CellBorders> cellBorders;
    DocumentPool<ParagraphBaseFormat> dropCaps;
    DocumentPool<NoteEntry> notes;
    int32_t hasNotes;

    // Footnote settings.
    uint8_t notePlacement;         // 0 foot of each page, 1 end of each section, 2 end of the document
    uint8_t noteRestartNumbering;  // nonzero: numbering starts again on each page; 0 continuous
    uint16_t noteFirstNumber;
    uint16_t noteSeparatorLeft;
    uint16_t noteStoredSetting;  // kept with the document file; nothing here reads it
    uint16_t noteSeparatorRight;
    uint16_t noteSeparatorDistance;
    Border noteSeparator;
    // While a relayout of the main text runs: the length of the note list
    // before it, the list as it stood then copied into keptNotes; -1 when the
    // relayout listed notes beyond them; 0 when none runs.
    int32_t keptNoteCount;
    NoteEntry* keptNotes;  // an array of its own, so the list keeps its whole room

    // The main text. It is allocated with the record and lives until
    // DestroyDocument, so views keep its address across a reload.
    TextFlow* mainFlow;
    PageObjectList* pages;  // one entry per page of the main text
    DocumentView* firstView;
    void* embeddedObjects;

    // Formatting queue.
    int32_t queueState;
    Document* nextQueued;
    TextFlow* pendingFlows;
    TextFlow* formattingFlow;

    uint16_t flags;           // kDoc* flags
    uint16_t options;         // kDoc* options
    uint16_t moreOptions[2];  // further option words of the views, fields and format dialogs
    int32_t decimalChar;
    int32_t modified;
    int32_t needsSave;
    char path[kDocumentPathSize];
    int32_t fileWords[3];
    char databasePath[kDatabasePathSize];
    int16_t databaseKind;
    // The loaded record of the merge database (the field names while record 0
    // is shown): one block of item pointers followed by the texts.
    DocumentPool<char*> fieldNames;
    int32_t mergeRecordCount;  // kMergeCountUnread until read
    // A database path the document brought along is opened only once the user
    // agreed (kDatabaseAsked: not yet asked); one chosen by the user is agreed.
    int32_t databaseAgreed;
    int32_t number;

    // Settings that the format and document dialogs keep per document; the
    // dialogs give them their meaning, the document only their first values.
    DocumentDialogSettings dialogSettings;
    int32_t printing;

    KeyTable* keyTable;
    HMENU menuBar;
    HMENU menuBarSubmenu;

    // Two ruler settings (1 and 10 at creation); the second is cleared when
    // the contents are released.
    uint16_t rulerSettings[2];
    // The ruler cache: what the ruler showed last.
    int32_t rulerTabSet;  // -1 a merged set
    int32_t rulerLeftIndent;
    int32_t rulerRightIndent;
    int32_t rulerFirstIndent;
    int32_t rulerColumnWidth;
    int32_t rulerColumnLeft;
    int32_t rulerInnerDistances[2];
    int32_t rulerPosition;

    uint16_t outlineIndentStep;
    uint16_t outlineLevelShown;  // 0 = all levels
    DocumentPool<Bookmark> bookmarks;

    // Document colours, each a palette index plus one (0 = none).
    uint16_t backgroundColour;
    uint16_t markedTextColour;
    uint16_t hyperlinkColour;
    uint16_t linkColour2;
    uint16_t linkColour3;
    char backgroundPicture[kDocumentPathSize];

    int32_t fieldResults;
    int32_t objectNumbering;
    int16_t objectNumber;  // the main text's, when objects are numbered
    int32_t fieldReplacement;
    PaletteEntry* userColours;
    int32_t userColourCount;

    uint16_t linkCount;
    void** linkKeys;
    void** linkTargets;  // two pointers per link
    DocumentPool<HyperlinkEntry> hyperlinks;

    uint32_t created;
    uint32_t modifiedTime;
    char* lastEditorName;
    char* lastEditorFirstName;
    int32_t editorRecorded;
    PasswordState password;
    DocumentFileSettings fileSettings;

    int32_t objectCount;
    DocObject** objectList;
    int32_t objectsSorted;
    // Every picture record of the document, newest first, whether it is in the
    // object list or kept aside (by undo steps): they all hold picture files.
    PictureObject* firstPicture;

    int32_t secondMode;  // 1 when created in continuous mode

    // The document of a rich-text control: its flag, the dialog whose format
    // controls follow the document and the dialog that holds it (set by that
    // dialog; NULL until then).
    int32_t controlDocument;
    HWND formatDialog;
    HWND hostDialog;

    // What documents carry besides their text (read and written by the interchange).
    DocumentSummary* summary;                // NULL when none
    CalcVariable* calcVariables;             // what formulas assigned, newest first
    int32_t recalculating;                   // set while a relayout evaluates the formulas afresh
    DocumentPool<IndexEntry*> indexEntries;  // entry pointers: an entry's slot is its number
    uint8_t indexOptions;                    // letter grouping and page reference form of the index
    int16_t contentsDepth;                   // heading levels gathered into the table of contents
    uint32_t printed;                        // last print time, seconds since 1970, 0 none
    int32_t fileType;                        // kFileType*: the form the file came from or is saved as
};

constexpr int16_t kDefaultContentsDepth = 10;

// `Document::fileType`
constexpr int32_t kFileTypeNative = 0;
constexpr int32_t kFileTypeTemplate = 1;
constexpr int32_t kFileTypeText = 2;
constexpr int32_t kFileTypeDosText = 3;
constexpr int32_t kFileTypeRtf = 4;
constexpr int32_t kFileTypeUnicodeText = 5;
constexpr int32_t kFileTypeRecovered = 6;
constexpr int32_t kFileTypeConverter = 7;

// Sizes of the document's allocation helpers are 32-bit here: a request above
// the largest pool block fails with the out-of-memory message instead of
// being cut to 16 bits.
Document* CreateDocument(const int16_t* pageSetup, int flag);
int InitDocument(Document* document, const int16_t* pageSetup);
void ReleaseDocumentContents(Document* document);
void DestroyDocument(Document* document);
int UnlinkView(DocumentView* view);
void* DocumentAlloc(Document* document, uint32_t size);
void* DocumentAllocRecord(Document* document, uint32_t size);
void* DocumentAllocSmall(Document* document, uint32_t size);
void* DocumentRealloc(void* block, uint32_t size);
// An array of records that may outgrow the largest pool block (a table's
// cells): up to kMaxPoolPointers pointers' worth of bytes, zero-filled,
// freed with PoolFree; out of memory is reported as DocumentAlloc does.
void* DocumentAllocArray(Document* document, uint32_t size);
// Resizes such an array (or any block of the document); NULL, reported, and
// the block as it was when the size cannot be had.
void* DocumentReallocArray(void* block, uint32_t size);
// The section named by the page's entry of the page list, or NULL.
Section* PageSection(Document* document, int page);
int EnsureSectionPageObjectLists(Document* document, int page);
PageObjectList* GetSectionPageObjectList(Document* document, int page, int create);
int MarkDocumentChanged(Document* document);
// The space between the pages and above the first page, by the view mode.
void SetDocumentViewModeSpacing(Document* document);
