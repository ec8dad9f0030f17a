#include "tests/support/test_document.h"

#include <climits>

#include "base/memory/pool.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/format_table.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document_hooks.h"
#include "document/model/flow_handles.h"
#include "document/objects/object_handles.h"
#include "fields/hyperlinks.h"

TestDocument::TestDocument() {
    doc.textPool = CreatePool(2048, 2048, 32768, 0);
    CharFormat* base = GrowPool(&doc, &doc.charFormats, INT_MAX);
    base->size = kTenPointSize;
    base->attributes = kAttrWeightNormal;
    base->scale = 50;
    base->width = 50;
    GrowPool(&doc, &doc.charStyles, INT_MAX);
    GrowPool(&doc, &doc.paraFormats, INT_MAX);
    GrowPool(&doc, &doc.sections, INT_MAX);
    ColumnLayout layout{};
    layout.flags = kColumnsBalanced;
    layout.columnCount = 1;
    AddColumnLayout(&doc, &layout);
    TabStopSet tabs{0, 590, nullptr};
    FindOrAddTabSet(&doc, &tabs);
}

TestDocument::~TestDocument() {
    // Undo steps of the document hold copies in its pools; the layers that
    // keep them (in the tests that register them) let them go.
    const DocumentReleaseHooks& release = TheDocumentReleaseHooks();
    if (release.clearUndo) release.clearUndo(&doc);
    if (release.dequeueFormatting) release.dequeueFormatting(&doc);
    ReleaseDocumentObjectHandles(&doc);
    ReleaseDocumentFlowHandles(&doc);
    // The hyperlink table is a heap block of its own, outside the pools.
    FreeHyperlinkTable(&doc);
    FreePool(doc.textPool);
}
