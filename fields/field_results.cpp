// Interim service: field results of page numbers, page counts, file names and merge fields, until the fields are built.
#include "fields/field_results.h"

#include <cstdio>
#include <cstring>

#include "base/files/paths.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/formatter/formatter_state.h"

namespace {

constexpr int kResultOffset = 8;  // the result text starts at the code's ninth byte
constexpr int kTextSize = 64;

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

// Writes the text into the field's result area, cut to fit; the result, or
// the byte after the code when nothing is shown.
char* ShowResult(char* code, const char* text, uint16_t* lineFlags) {
    const int capacity = FieldDataLength(code) - (kResultOffset - 4);
    const size_t length = std::strlen(text);
    if (capacity < 2 || length == 0) return AfterCode(code);
    const size_t shown = length < static_cast<size_t>(capacity) ? length : static_cast<size_t>(capacity - 1);
    char* result = code + kResultOffset;
    std::memcpy(result, text, shown);
    std::memset(result + shown, 0, static_cast<size_t>(capacity) - shown);
    *lineFlags |= kLineNotText | kLineVariable;
    return result;
}

// The page a flow's text stands on while it is laid out.
int32_t CurrentPage(const TextFlow* flow) {
    if ((flow->flags & kFlowKindMask) == kFlowMain) return formatterState.pageIndex;
    const auto* owner = static_cast<const DocObject*>(flow->owner);
    if ((flow->flags & kFlowKindMask) == kFlowFrame && owner && owner->page >= 0) return owner->page;
    const int16_t page = flow->pageRecords[formatterState.pageIndex].pageIndex;
    return page < 0 ? 0 : page;
}

}  // namespace

int32_t GetPrintedPageNumber(Document* document, int32_t page, int countFlag) {
    const PageObjectList* pages = document->pages;
    int section = 0;
    if (pages && page >= 0 && page < document->mainFlow->pageCount) section = pages[page].section;
    if (section < 0 || section >= document->sections.count) section = 0;
    if (document->sections.count == 0) return countFlag ? 1 : page + 1;
    const Section& s = document->sections.records[section];
    if (countFlag) return s.sectionNumber;
    return page - s.firstPageIndex + s.firstPageNumber;
}

// No data source is read yet: a merge field has no value to show.
char* MergeFieldResult(TextFlow*, char* code, uint16_t*) { return AfterCode(code); }

char* PageNumberFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%d", GetPrintedPageNumber(flow->document, CurrentPage(flow), 0));
    flow->flags |= kFlowFormatterFlag;
    return ShowResult(code, text, lineFlags);
}

char* PageCountFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%d", flow->document->mainFlow->pageCount);
    flow->flags |= kFlowFormatterFlag;
    return ShowResult(code, text, lineFlags);
}

// The first data byte asks for the whole path instead of the file name.
char* FileNameFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    const Document* d = flow->document;
    char name[kDocumentPathSize];
    if (code[4])
        std::snprintf(name, sizeof name, "%s", d->path);
    else
        FileNameOfPath(d->path, name);
    return ShowResult(code, name, lineFlags);
}
