/*
 * Keeps a document whose main text is laid out against the layout device, and lets tests grow and
 * read it. Add puts text in through AddFlowParagraph, Layout formats the whole flow anew, and
 * Rows, RowText and ShownFieldResults read the line records, so Layout has to run before them.
 * CharWidth measures in the document's font context.
 */
#include "tests/support/layout_document.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "views/window/view_context.h"

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"

// The reserve is requested on each call, but a reference context that already exists is kept and
// counts as success.
int PrepareWindowlessEditing() {
    ReserveEmergencyMemory(0);
    if (ReferenceContext()) return 1;
    return CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight) == 1 ? 1 : 0;
}

LayoutDocument::LayoutDocument() {
    // Done only when there is no layout device yet, and before the document takes the device as
    // its font context.
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    doc_ = CreateDocument(nullptr, 0);
    if (doc_) doc_->fontContext = LayoutDevice();
}

LayoutDocument::~LayoutDocument() {
    if (!doc_) return;
    FreeScreenFonts(doc_);
    DestroyDocument(doc_);
}

int LayoutDocument::CharFormatOf(const char* face, int size, uint16_t attributes) {
    // Starts from format 0, so the fields not set here keep that format's values.
    CharFormat format = doc_->charFormats.records[0];
    format.font = static_cast<int16_t>(InternFontName(doc_, face));
    format.size = static_cast<int16_t>(size);
    format.attributes = attributes;
    return InternCharFormat(doc_, &format, 0);
}

// A new paragraph is linked in just before the final one. This needs a paragraph ahead of the
// final one, because last->previous is used without a check.
Paragraph* AddFlowParagraph(Document* document, TextFlow* flow, const std::string& text, bool intoFirst) {
    Paragraph* last = GetLastParagraph(flow->firstParagraph);
    Paragraph* p = flow->firstParagraph;
    if (!intoFirst) {
        p = AllocParagraph(document, 0, 1);
        if (!p) return nullptr;
        p->previous = last->previous;
        p->next = last;
        last->previous->next = p;
        last->previous = p;
    }
    if (!SetParagraphTextLength(p, static_cast<uint16_t>(text.size()))) return nullptr;
    std::memcpy(p->text, text.data(), text.size());
    // The closing zero is not counted in the paragraph's length.
    p->text[text.size()] = 0;
    return p;
}

Paragraph* LayoutDocument::Add(const std::string& text, int paraFormat) {
    Paragraph* p = AddFlowParagraph(doc_, doc_->mainFlow, text, !usedFirst_);
    usedFirst_ = true;
    if (!p) return nullptr;
    p->paraFormat = static_cast<uint16_t>(paraFormat);
    return p;
}

int LayoutDocument::Layout() {
    InvalidateFlowLayout(doc_->mainFlow, nullptr, kInvalidateNoReuse);
    return FormatFlowCompletely(doc_->mainFlow, nullptr);
}

int LayoutDocument::PageCount() const { return doc_->mainFlow->pageCount; }

// A display row may span several records, but only its first carries the row start flag. The
// pointers lead into the paragraph's own line array.
std::vector<const LineRecord*> LayoutDocument::Rows(const Paragraph* p) const {
    std::vector<const LineRecord*> rows;
    for (int i = 0; i < p->lineCount; ++i) {
        if (p->lines[i].flags & kLineRowStart) rows.push_back(&p->lines[i]);
    }
    return rows;
}

// The row runs up to the next row start or the last record. Records at offset 0 with length 5 and
// at offset 5 with length 7 give bytes 0 to 11. An open length means the text goes on to the
// paragraph's end. Inline codes are copied as they stand.
std::string LayoutDocument::RowText(const Paragraph* p, const LineRecord* row) const {
    const LineRecord* end = row + 1;
    const LineRecord* stop = p->lines + p->lineCount;
    while (end < stop && !(end->flags & kLineRowStart)) ++end;
    const LineRecord& last = end[-1];
    const int to = last.textLength == kLineOpen ? p->length : last.textOffset + last.textLength;
    return std::string(p->text + row->textOffset, p->text + to);
}

std::string ShownFieldResults(const Paragraph* p) {
    std::string shown;
    for (int i = 0; i < p->lineCount; ++i) {
        const LineRecord& r = p->lines[i];
        if ((r.flags & kLineNotText) && r.textLength != kLineOpen) shown.append(p->text + r.textOffset, r.textLength);
    }
    return shown;
}

// The width is taken from the font selected just before; -1 means that it could not be selected.
int32_t CharWidth(Document* document, int charFormat, unsigned code) {
    if (!SelectCharFormatFont(document, charFormat, document->fontContext)) return -1;
    return MeasuredWidth(code);
}
