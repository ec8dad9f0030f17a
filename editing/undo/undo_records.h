// Undo records: what one undoable step needs to be reversed. Most are
// snapshots taken just before an edit (the paragraphs it touches, the
// paragraph formats of the selection) with the view's selection, kept as
// paragraph and text-unit numbers so that it is found again in copies.
#pragma once
#include <cstdint>

struct CharFormat;
struct CharStyle;
struct Document;
struct DocumentView;
struct DocObject;
struct ParaFormat;
struct ParaStyle;
struct Paragraph;
struct TextFlow;
struct TextPosition;

constexpr uint32_t kUndoRecordClosed = 0x1;  // takes no further steps

// Undo types the editing engine records itself.
constexpr int32_t kUndoTypeTyping = 1;
constexpr int32_t kUndoTypeCharFormat = 3;
constexpr int32_t kUndoTypeParaFormat = 5;
constexpr int32_t kUndoTypeCut = 8;
constexpr int32_t kUndoTypePaste = 10;
constexpr int32_t kUndoTypePageBreak = 16;
constexpr int32_t kUndoTypeCharStyles = 54;
constexpr int32_t kUndoTypeParagraphDialog = 56;
constexpr int32_t kUndoTypeSectionBreak = 64;
constexpr int32_t kUndoTypeColumnBreak = 66;
constexpr int32_t kUndoTypeParagraphRange = 72;
constexpr int32_t kUndoTypeNewSection = 78;
constexpr int32_t kUndoTypeDeleteSelection = 124;

// The head every record begins with.
struct UndoRecord {
    Document* document;  // the entry holding the record belongs to it
    DocumentView* view;  // performing the record works in this view
    uint32_t flags;      // kUndoRecordClosed
};

struct SelectionSnapshot {
    DocObject* currentObject;
    TextFlow* flow;
    void* table;
    int32_t skip;  // nonzero: the selection is not restored
    int16_t cursorParagraph;
    int16_t cursorUnit;
    int16_t anchorParagraph;
    int16_t anchorUnit;
    int32_t selectionKind;
    int32_t visible;
    int32_t cellCursorColumn;
    int32_t cellCursorRow;
    int32_t cellAnchorColumn;
    int32_t cellAnchorRow;
};

struct PointerPairList {
    void** pairs;  // count pairs of (old, new)
    int32_t count;
    int32_t capacity;
};

// The pointers of the document's flows, tables and objects paired with those
// of the copies a record holds.
struct PointerMap {
    PointerPairList flows;
    PointerPairList tables;
    PointerPairList objects;
};

// The paragraph snapshot: types 1-4, 7-11, 16, 17, 48-51, 54, 55, 64-67, 72, 73,
// 78, 79, 92, 93, 98, 99, 104-117, 124, 125, 132-137.
struct ParagraphSnapshotRecord : UndoRecord {
    SelectionSnapshot selection;
    PointerMap map;
    TextFlow* flow;
    Paragraph* chain;         // the copies, owned by the record
    int32_t firstIndex;       // of the range's first paragraph in the flow
    int32_t afterCount;       // paragraphs of the flow after the range
    CharFormat* charFormats;  // type 54: the whole character-format pool
    int32_t charFormatCount;
    CharStyle* charStyles;  // type 54: the whole character-style pool
    int32_t charStyleCount;
    Paragraph* resumeParagraph;  // where the last typing step ended; NULL none
    uint32_t resumeOffset;
    // The copies' index-entry codes name the places of an index table the
    // record keeps itself (types 90, 91), not the document's.
    int32_t keepsIndexEntries;
};

// The paragraph formats of the selected paragraphs: types 5, 6, 56, 57, 94-97, 102, 103.
struct ParaFormatRecord : UndoRecord {
    SelectionSnapshot selection;
    TextFlow* flow;
    int32_t firstIndex;
    uint16_t* formats;
    int32_t count;
    ParaFormat* paraFormats;  // types 56, 94-97: the whole pools
    int32_t paraFormatCount;
    ParaStyle* paraStyles;
    int32_t paraStyleCount;
};

// Section changes (types 74, 75, 100, 101) are taken back and freed by the
// section dialogs that record them. Unset, such a step is kept as it is and
// freed as a plain record.
struct SectionUndoHooks {
    // 1 when the step was taken; 0 leaves the document as it was.
    int (*restore)(DocumentView* view, UndoRecord* record, int32_t type);
    // Frees what the record holds besides itself.
    void (*release)(UndoRecord* record);
};
void SetSectionUndoHooks(const SectionUndoHooks& hooks);
const SectionUndoHooks& TheSectionUndoHooks();

UndoRecord* AllocUndoRecord(DocumentView* view, uint32_t size);
int FreeUndoRecord(int32_t type, UndoRecord* record);
void CloseUndoRecord(Document* document);
int SetUndoResumePoint(TextFlow* flow, DocumentView* view, UndoRecord* record);

int RecordSelectionSnapshot(DocumentView* view, SelectionSnapshot* snapshot);
// The same with the paragraph indexes of the cursor and the anchor already known.
int RecordSelectionSnapshotAt(DocumentView* view, SelectionSnapshot* snapshot, int32_t cursorIndex,
                              int32_t anchorIndex);
int RestoreSelectionSnapshot(DocumentView* view, const SelectionSnapshot* snapshot);

UndoRecord* SnapshotParagraphRange(TextFlow* flow, DocumentView* view, Paragraph* first, Paragraph* last,
                                   uint32_t flags);
UndoRecord* SnapshotSelectionUndo(TextFlow* flow, DocumentView* view);
// A snapshot of first..last in a record of `size` bytes (at least a
// ParagraphSnapshotRecord) whose copies keep their index-entry codes as they are.
UndoRecord* SnapshotKeepingIndexEntries(TextFlow* flow, DocumentView* view, Paragraph* first, Paragraph* last,
                                        uint32_t size);
UndoRecord* BeginTextUndo(TextFlow* flow, DocumentView* view, int32_t type);
int WidenSnapshotBefore(TextFlow* flow, Paragraph* paragraph, UndoRecord* record);
int WidenSnapshotAfter(TextFlow* flow, Paragraph* paragraph, UndoRecord* record);
UndoRecord* SaveParagraphRangeUndo(DocumentView* view, Paragraph* first, Paragraph* last);
UndoRecord* SaveCutUndo(TextFlow* flow, DocumentView* view);

UndoRecord* BeginCharFormatUndo(DocumentView* view, int32_t type);
UndoRecord* BeginParaFormatUndo(TextFlow* flow, DocumentView* view, int32_t type);
UndoRecord* SnapshotParaFormats(TextFlow* flow, DocumentView* view, const TextPosition* first, const TextPosition* last,
                                int32_t type);

void AddObjectPair(Document* document, PointerMap* map, void* oldObject, void* newObject);
void AddFlowPair(Document* document, PointerMap* map, void* oldFlow, void* newFlow);
void AddTablePair(Document* document, PointerMap* map, void* oldTable, void* newTable);
void MapParagraphChains(Document* document, PointerMap* map, Paragraph* old, Paragraph* copy);
void MapParagraphObjects(Document* document, PointerMap* map, Paragraph* old, Paragraph* copy);
void ClearPointerMap(PointerMap* map);
