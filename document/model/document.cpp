/*
 * Creates, resets and destroys document records. InitDocument releases whatever the record holds,
 * makes new pools, has the default format records built and then sets the remaining fields, so one
 * record can serve several documents in turn. CreateDocument and DestroyDocument add the
 * allocation and freeing of the record itself. ReleaseDocumentContents takes the contents apart in
 * a fixed order, because undo copies, handles and format records depend on the pools.
 */
#include "document/model/document.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/format_index.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document_hooks.h"
#include "document/model/document_pools.h"
#include "document/model/flow_handles.h"
#include "document/model/flow_page_records.h"
#include "document/model/hyperlink_table.h"
#include "document/model/new_document_defaults.h"
#include "document/model/text_flow.h"
#include "document/numbering/heading_styles.h"
#include "document/objects/object_handles.h"

namespace {

// Left, top, right and bottom of the page, then the margins in the same order; BuildDefaultFormats
// splits the array after the fourth word.
const int16_t kDefaultPageSetup[8] = {0, 0, 10200, 13200, 945, 945, 945, 945};

// Empties a table whose records went with the pools, and its lookup index.
template <typename Record>
void ClearPool(DocumentPool<Record>* pool) {
    // Only the index is freed here. The records pointer is merely dropped, so the records must
    // have been released before this runs.
    FormatIndexFree(&pool->index);
    pool->records = nullptr;
    pool->count = 0;
}

// The default records of an empty document, in order: what comes later refers
// to what came before it by index 0.
bool BuildDefaultFormats(Document* d, const int16_t* pageSetup) {
    InternFontName(d, "Times New Roman");

    CharFormat chars = {};
    chars.size = kTenPointSize;
    chars.attributes = kAttrWeightNormal;
    chars.scale = chars.width = 50;
    // Interning and adding return the record's index, so comparing with 0 catches a failure as
    // well as a pool that was not empty. Most checks below work the same way.
    if (InternCharFormat(d, &chars, 0) != 0) return false;

    CharStyle charStyle = {};
    std::strcpy(charStyle.name, "Normal");
    if (AddCharStyle(d, &charStyle) != 0) return false;

    ParaFormat para = {};
    para.lineSpacing = 100;
    para.flags = kParaHyphenLevel1;
    if (InternParagraphFormat(d, &para, 0) != 0) return false;

    ParaStyle paraStyle = {};
    std::strcpy(paraStyle.name, "Normal");
    paraStyle.flags = kNormalStyleFlags;
    paraStyle.shortcut = kNormalStyleShortcut;
    if (AddParaStyle(d, &paraStyle) != 0) return false;
    // The heading styles come after Normal has taken index 0, so here only a negative result means
    // failure.
    if (CreateDefaultHeadingStyles(d) < 0) return false;

    Section section = {};
    std::memcpy(section.pageRect, pageSetup, sizeof section.pageRect);
    std::memcpy(section.margins, pageSetup + 4, sizeof section.margins);
    section.firstPageNumber = 1;
    section.sectionNumber = 1;
    // The start bits hold 2, a start on the next page; the bits for odd and even lists and for own
    // numbering stay clear.
    section.flags = 2;
    if (AddSection(d, &section) != 0) return false;
    if (!AddDefaultParagraphBaseFormat(d)) return false;

    ColumnLayout columns = {};
    columns.flags = 0x10;
    columns.regionNumber = 1;
    columns.columnCount = 1;
    columns.spacing = 283;
    columns.height = 10800;
    InitBorders(&columns.separator, 1);
    if (AddColumnLayout(d, &columns) != 0) return false;
    d->queueState = 0;

    // This set has no stops and carries just the default distance. It has to become entry 0, which
    // FindOrAddTabSet does not reuse later.
    TabStopSet tabs = {};
    tabs.defaultDistance = static_cast<int16_t>(TheNewDocumentDefaults()->defaultTabDistance);
    if (FindOrAddTabSet(d, &tabs) != 0) return false;

    NumberingFormat numbering = {};
    numbering.kind = kNumberingNone;
    numbering.indent = 236;
    numbering.bullet = 43;
    numbering.start = 1;
    if (InternNumbering(d, &numbering) != 0) return false;

    BorderSet borders = {};
    InitBorders(&borders.between, 5);
    for (int16_t& distance : borders.distances) distance = 50;
    borders.boxWidth = 2;
    InitShading(&borders.shading);
    if (InternBorderSet(d, &borders) != 0) return false;

    CellBorders cell = {};
    InitCellBorders(&cell);
    InitShading(&cell.shading);
    if (InternCellBorders(d, &cell) != 0) return false;

    HyperlinkEntry noLink = {};
    if (AddHyperlink(d, &noLink) != 0) return false;

    if (!d->mainFlow) return false;
    // The flow record survives a reload, so its old values are wiped here. ReleaseDocumentContents
    // must have run before, as it needs those values to free the flow's page records.
    std::memset(d->mainFlow, 0, sizeof *d->mainFlow);
    int16_t geometry[kFlowGeometryWords];
    // A caller's page setup must therefore hold at least kFlowGeometryWords words, besides the
    // eight the section takes.
    std::memcpy(geometry, pageSetup, sizeof geometry);
    return InitTextFlow(d, d->mainFlow, 0, geometry, kFlowMain, d, 0) == 1;
}

}  // namespace

// A null page setup selects the default one. When InitDocument fails, the main flow may already be
// allocated, so the record goes through DestroyDocument and not just MemFree.
Document* CreateDocument(const int16_t* pageSetup, int) {
    auto* document = static_cast<Document*>(MemAlloc(sizeof(Document)));
    if (!document) return nullptr;
    if (!InitDocument(document, pageSetup)) {
        DestroyDocument(document);
        return nullptr;
    }
    return document;
}

// Returns 1, or 0 when the main flow, the pools or a default record cannot be made. The record
// itself stays the caller's to free in either case.
int InitDocument(Document* d, const int16_t* pageSetup) {
    if (!pageSetup) pageSetup = kDefaultPageSetup;
    // Has to come before the new pools are made, because it frees the document's pools and empties
    // the tables the defaults are about to fill.
    ReleaseDocumentContents(d);
    // The main flow keeps its address for the life of the record: views and
    // the formatting queue point at it across a reload.
    if (!d->mainFlow) d->mainFlow = static_cast<TextFlow*>(MemAlloc(sizeof(TextFlow)));
    if (!d->mainFlow || !CreateDocumentPools(d)) return 0;

    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    d->fontContext = defaults->screenContext;
    d->decimalChar = ',';
    d->backgroundColour = 0;
    d->markedTextColour = 7;
    d->hyperlinkColour = 2;
    d->linkColour2 = 6;
    d->linkColour3 = 12;
    d->created = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    d->modifiedTime = 0;
    d->editorRecorded = 0;
    d->lastEditorName = d->lastEditorFirstName = nullptr;

    if (!BuildDefaultFormats(d, pageSetup)) {
        // The main flow stays allocated, ready for another InitDocument or for DestroyDocument.
        ReleaseDocumentContents(d);
        return 0;
    }

    d->flags = 2;
    d->fileWords[0] = d->fileWords[1] = 0;
    d->fileWords[2] = -1;
    d->path[0] = d->databasePath[0] = 0;
    d->modified = 0;
    d->dialogSettings = DocumentDialogSettings{{236 << 16, 236 << 16}, {0, 1, 0, 8, 0}};
    bool continuous = defaults->newDocumentsContinuous != 0;
    d->kind = continuous ? kDocumentContinuous : kDocumentPageLayout;
    d->secondMode = continuous ? 1 : 0;
    // Reads the kind, so it must follow the choice of view above.
    SetDocumentViewModeSpacing(d);
    d->menuBar = defaults->documentMenuBar;
    d->menuBarSubmenu = defaults->documentMenuBarSubmenu;
    d->rulerSettings[0] = 1;
    d->rulerSettings[1] = 10;
    d->rulerTabSet = -1;
    d->outlineIndentStep = 300;
    d->outlineLevelShown = 0;
    d->notePlacement = 0;
    d->noteRestartNumbering = 0;
    d->noteFirstNumber = 1;
    d->noteSeparatorLeft = 0;
    d->noteStoredSetting = 60;
    d->noteSeparatorRight = 0;
    d->noteSeparatorDistance = 60;
    InitBorders(&d->noteSeparator, 1);
    d->noteSeparator.kind = kBorderSingle;
    d->fieldResults = d->objectNumbering = d->fieldReplacement = 0;
    const DocumentKeyTableHooks& keyHooks = TheDocumentKeyTableHooks();
    // Hooks may be unset; the key table is then null, and the field names below are not built.
    d->keyTable = keyHooks.copyAppKeyTable ? keyHooks.copyAppKeyTable() : nullptr;
    d->mergeRecordCount = kMergeCountUnread;
    const DocumentFieldHooks& fields = TheDocumentFieldHooks();
    if (fields.buildFieldNames) fields.buildFieldNames(d);
    d->openFile = nullptr;
    d->linkCount = 0;
    InitPasswordRecord(&d->password);
    InitDocumentFileSettings(&d->fileSettings);
    d->contentsDepth = kDefaultContentsDepth;
    d->objectCount = d->objectsSorted = 0;
    d->objectList = nullptr;
    d->firstPicture = nullptr;
    return 1;
}

// Empties the record but keeps it and its main flow allocated. Pointers freed directly here are
// set to null and the counts to 0, so it can run twice in a row, as it does when the defaults fail
// in InitDocument and CreateDocument then destroys the record.
void ReleaseDocumentContents(Document* d) {
    const DocumentReleaseHooks& release = TheDocumentReleaseHooks();
    // What the clipboard holds of the document moves out while it is whole.
    if (release.releaseClipboardSource) release.releaseClipboardSource(d);
    // Undo records hold copies in the document's pools: they go first.
    if (release.clearUndo) release.clearUndo(d);
    if (release.forgetFind) release.forgetFind(d);
    if (release.dequeueFormatting) release.dequeueFormatting(d);
    d->formattingFlow = nullptr;
    // Anchors kept in paragraph text name objects through the handle table;
    // once the objects go with the pools, no anchor may resolve to them.
    ReleaseDocumentObjectHandles(d);
    ReleaseDocumentFlowHandles(d);
    ReleaseObjectsOutsidePools(d);
    ReleaseDocumentSectionHandles(d);
    if (TheDocumentKeyTableHooks().freeKeyTable) TheDocumentKeyTableHooks().freeKeyTable(d);
    FreeDocumentColours(d);

    // The table of tab sets is a heap block outside the pools, so it is freed here, before
    // ClearPool would drop its pointer. ClearPool still has to run for it, to free the lookup
    // index.
    FreeTabSetTable(d);
    FreeDocumentPools(d);
    // Fonts are cached by format number: new contents, or a document made
    // later at this address, number their formats afresh.
    if (release.freeScreenFonts) release.freeScreenFonts(d);
    ClearPool(&d->fonts);
    ClearPool(&d->charFormats);
    ClearPool(&d->paraFormats);
    ClearPool(&d->charStyles);
    ClearPool(&d->paraStyles);
    ClearPool(&d->sections);
    ClearPool(&d->columnLayouts);
    ClearPool(&d->tabSets);
    ClearPool(&d->numberings);
    ClearPool(&d->borderSets);
    ClearPool(&d->cellBorders);
    ClearPool(&d->dropCaps);
    ClearPool(&d->notes);
    ClearPool(&d->bookmarks);
    FreeHyperlinkTable(d);
    ClearPool(&d->hyperlinks);
    ClearPool(&d->indexEntries);
    d->summary = nullptr;  // from the text pool
    d->contentsDepth = 0;
    d->indexOptions = 0;
    d->printed = 0;
    d->hasNotes = 0;
    d->keptNoteCount = 0;
    d->keptNotes = nullptr;  // from the text pool
    if (d->mainFlow) {
        d->mainFlow->firstParagraph = nullptr;
        // A flow that does not name this document is left alone, such as one allocated just before
        // the pools could not be made, which InitTextFlow has not yet set up.
        if (d->mainFlow->document == d) FreeFlowPageRecords(d->mainFlow);
    }
    d->pages = nullptr;
    d->embeddedObjects = nullptr;
    d->objectList = nullptr;
    d->objectCount = 0;
    d->firstPicture = nullptr;
    d->databasePath[0] = 0;

    if (d->linkTargets) {
        // Each link has two entries, so 3 links mean 6 to free. The link count must keep its value
        // until this loop is done.
        for (uint32_t i = 0; i < 2u * d->linkCount; ++i) MemFree(d->linkTargets[i]);
    }
    MemFree(d->linkTargets);
    MemFree(d->linkKeys);
    d->linkTargets = nullptr;
    d->linkKeys = nullptr;
    d->linkCount = 0;
    d->rulerSettings[1] = 0;

    if (d->openFile) FileClose(d->openFile);
    d->openFile = nullptr;
    std::memset(d->offsetBlocks, 0, sizeof d->offsetBlocks);
    d->largeFileState = 0;
    ReleaseDocumentFileSettings(&d->fileSettings);

    const DocumentFieldHooks& fields = TheDocumentFieldHooks();
    if (fields.freeFieldNames) fields.freeFieldNames(d);
    if (fields.clearCalcVariables) fields.clearCalcVariables(d);
    // The names are heap blocks of their own, unlike the summary and the kept notes, which went
    // with the text pool.
    MemFree(d->lastEditorName);
    MemFree(d->lastEditorFirstName);
    d->lastEditorName = d->lastEditorFirstName = nullptr;
}

void DestroyDocument(Document* document) {
    if (!document) return;
    ReleaseDocumentContents(document);
    // Freed only now, because ReleaseDocumentContents still reads the main flow and leaves it
    // allocated.
    MemFree(document->mainFlow);
    MemFree(document);
}

// Relies on the order of the kinds: those up to kDocumentHeaderFooterView are shown as pages and
// get a gap and a top offset, later ones get 0 for both. The results are stored, so this must be
// called again after the kind changes.
void SetDocumentViewModeSpacing(Document* document) {
    const bool pages = document->kind <= kDocumentHeaderFooterView;
    document->pageGap = pages ? 60 : 0;
    document->firstPageTop = pages ? TheNewDocumentDefaults()->firstPageTop : 0;
}
