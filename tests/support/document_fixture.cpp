/*
 * Sets up a zeroed document that owns one memory pool and, on destruction, frees its colours, the
 * format tables' indexes and the tab set table before the pool itself.
 */
#include "tests/support/document_fixture.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/formats/format_index.h"
#include "document/formats/palette.h"
#include "document/formats/tab_stops.h"

FormatPoolDocument::FormatPoolDocument() {
    // Has to come before CreatePool, or it would wipe the pool's pointer again.
    std::memset(&doc, 0, sizeof doc);
    doc.formatPool = CreatePool(1024, 1024, 4096, 0);
}

FormatPoolDocument::~FormatPoolDocument() {
    // Drawing selects a document's colours; they must not stay selected after it.
    FreeDocumentColours(&doc);
    FormatIndexFree(&doc.fonts.index);
    FormatIndexFree(&doc.charFormats.index);
    FormatIndexFree(&doc.paraFormats.index);
    FormatIndexFree(&doc.dropCaps.index);
    FormatIndexFree(&doc.borderSets.index);
    FormatIndexFree(&doc.cellBorders.index);
    FormatIndexFree(&doc.numberings.index);
    FormatIndexFree(&doc.tabSets.index);
    FreeTabSetTable(&doc);
    FreePool(doc.formatPool);
}
