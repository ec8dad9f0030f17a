/*
 * Builds paragraphs from imported bytes and links them between the main flow's first paragraph and
 * whatever followed it. BeginImport must succeed before the other buffer calls; StoreImportBytes
 * fills the current line, EndImportLine turns it into a paragraph, and either FinishImport or
 * AbandonImport closes the import and frees the buffer. They share the ImportBuffer, whose last
 * and end mark the gap where the next paragraph goes. The old first paragraph stays in place until
 * FinishImport, so an abandoned import can fall back on it.
 */
#include "interchange/plain_text/import_paragraphs.h"

#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/message_reports.h"
#include "base/settings/profile_store.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/layout.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kLargestImportPoints = 1000;  // a size beyond fits no format record
constexpr uint16_t kParagraphOwnsRegion = kParaSectionStart | kParaColumnRegion;

}  // namespace

// Changes a copy of the character format and interns it, so the record that other text may use is
// left alone. The current font and size serve as defaults for missing settings.
void SetImportFont(Document* document) {
    if (document->paraFormats.count < 1) return;
    ParaFormat* base = &document->paraFormats.records[0];
    if (!ValidCharFormat(document, base->charFormat)) return;
    CharFormat copy = document->charFormats.records[base->charFormat];
    const char* oldName =
        copy.font >= 0 && copy.font < document->fonts.count ? document->fonts.records[copy.font].name : "";
    char name[31];
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyTextImportFont), oldName, name,
                     sizeof name);
    if (name[0]) {
        int font = InternFontName(document, name);
        if (font >= 0) copy.font = static_cast<int16_t>(font);
    }
    // Format sizes count 1/1200 inch, the setting counts points of 1/72 inch: 200 units are 12
    // points.
    int32_t oldPoints = MulDivRound(copy.size, 72, 1200);
    int32_t points =
        ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyTextImportSize), oldPoints);
    // A size out of range leaves the old one. The largest, 1000 points, gives 16667 units, which
    // still fits int16_t.
    if (points >= 1 && points <= kLargestImportPoints) copy.size = static_cast<int16_t>(MulDivRound(points, 1200, 72));
    int index = InternCharFormat(document, &copy, base->charFormat);
    // The intern may move the pool: take the record again.
    if (index >= 0) document->paraFormats.records[0].charFormat = static_cast<int16_t>(index);
}

Paragraph* AppendImportParagraph(Document* document, Paragraph* after, Paragraph* before, const char* bytes,
                                 uint32_t length, int tabs) {
    // The length must fit 16 bits; lines from StoreImportBytes do, as they stop at 65023 bytes.
    // For a 900-byte line with two tabs the last argument is 3 + 10 = 13.
    Paragraph* p = AllocParagraph(document, static_cast<uint16_t>(length), tabs + static_cast<int>(length / 90));
    if (!p) return nullptr;
    std::memcpy(p->text, bytes, length);
    p->text[length] = 0;
    // Format 0 is the one whose font SetImportFont has set.
    p->paraFormat = 0;
    p->columnLayout = after->columnLayout;
    p->section = after->section;
    p->ordinal = static_cast<uint16_t>(after->ordinal + 1);
    p->previous = after;
    p->next = before;
    after->next = p;
    if (before) before->previous = p;
    return p;
}

int BeginImport(ImportBuffer* buffer, Document* document) {
    // This clears acceptSplit too, so a caller that wants it sets it after BeginImport.
    std::memset(buffer, 0, sizeof *buffer);
    buffer->bytes = static_cast<char*>(MemAlloc(kImportBufferStep));
    if (!buffer->bytes) return 0;
    buffer->document = document;
    buffer->size = kImportBufferStep;
    buffer->tabs = 1;
    buffer->last = document->mainFlow->firstParagraph;
    buffer->end = buffer->last->next;
    SetImportFont(document);
    return 1;
}

// An empty buffer still makes a paragraph, which keeps blank lines. On failure the line stays in
// the buffer and nothing is linked.
int EndImportLine(ImportBuffer* buffer) {
    Paragraph* p =
        AppendImportParagraph(buffer->document, buffer->last, buffer->end, buffer->bytes, buffer->length, buffer->tabs);
    if (!p) return 0;
    // The first line takes the place (and the number) of the empty paragraph
    // it replaces when the import finishes.
    if (buffer->added == 0) p->ordinal = buffer->last->ordinal;
    buffer->last = p;
    buffer->added++;
    DropImportLine(buffer);
    return 1;
}

void DropImportLine(ImportBuffer* buffer) {
    buffer->length = 0;
    buffer->tabs = 1;
}

int StoreImportBytes(ImportBuffer* buffer, const uint8_t* bytes, uint32_t count) {
    while (count) {
        // The split waits for a further byte, so a line of exactly kImportSplitLength bytes stays
        // whole.
        if (buffer->length == kImportSplitLength) {
            if (buffer->acceptSplit && !buffer->acceptSplit(buffer->bytes, buffer->length))
                DropImportLine(buffer);
            else if (!EndImportLine(buffer))
                return 0;
        }
        const uint32_t part = std::min(count, kImportSplitLength - buffer->length);
        // One byte past the text is kept free. With 250 bytes held and 10 to come, 261 are wanted
        // and the size goes from 256 to 512.
        if (buffer->length + part >= buffer->size) {
            const uint32_t wanted = buffer->length + part + 1;
            const uint32_t size = (wanted + kImportBufferStep - 1) / kImportBufferStep * kImportBufferStep;
            // The result goes to its own pointer first, so that after a failure buffer->bytes is
            // still there for AbandonImport to free.
            void* grown = MemRealloc(buffer->bytes, size);
            if (!grown) return 0;
            buffer->bytes = static_cast<char*>(grown);
            buffer->size = size;
        }
        char* to = buffer->bytes + buffer->length;
        std::memcpy(to, bytes, part);
        // Tabs are rare: found by a search rather than byte by byte.
        for (const char* tab = to; (tab = static_cast<const char*>(std::memchr(tab, '\t', to + part - tab))); ++tab)
            ++buffer->tabs;
        buffer->length += part;
        bytes += part;
        count -= part;
    }
    return 1;
}

int StoreImportByte(ImportBuffer* buffer, uint8_t byte) { return StoreImportBytes(buffer, &byte, 1); }

void FinishImport(ImportBuffer* buffer) {
    TextFlow* flow = buffer->document->mainFlow;
    Paragraph* first = flow->firstParagraph;
    // With nothing added the first paragraph stays, and only the layout and the buffer are dealt
    // with.
    if (buffer->added) {
        // The formatter of the fresh flow stands in the empty paragraph that
        // goes: it lets go of the flow, which is laid out anew from its new
        // start below (and needs no search for a paragraph that is gone).
        DequeueFlowFormatting(flow);
        // The new first paragraph takes over the section and column region
        // that the empty one opened.
        Paragraph* second = first->next;
        second->flags |= first->flags & kParagraphOwnsRegion;
        second->section = first->section;
        second->columnLayout = first->columnLayout;
        // Leaves the region with a single owner before the old paragraph is freed.
        first->flags &= static_cast<uint16_t>(~kParagraphOwnsRegion);
        flow->firstParagraph = second;
        second->previous = nullptr;
        FreeParagraph(buffer->document, first, 0);
        // The lines were numbered from the replaced paragraph's number on.
        uint16_t ordinal = buffer->last->ordinal;
        // Paragraphs from end on continue the count: after a last ordinal of 7 the next gets 8.
        for (Paragraph* p = buffer->end; p; p = p->next) p->ordinal = ++ordinal;
    }
    InvalidateFlowLayout(flow, nullptr, 1);
    MemFree(buffer->bytes);
    buffer->bytes = nullptr;
}

// Frees what lies between the first paragraph and end, then joins the two again. Paragraph format
// 0 keeps the font that SetImportFont gave it.
void AbandonImport(ImportBuffer* buffer, uint32_t message) {
    Paragraph* first = buffer->document->mainFlow->firstParagraph;
    Paragraph* p = first->next;
    while (p != buffer->end) {
        Paragraph* next = p->next;
        FreeParagraph(buffer->document, p, 0);
        p = next;
    }
    first->next = buffer->end;
    if (buffer->end) buffer->end->previous = first;
    ReportError(nullptr, message);
    MemFree(buffer->bytes);
    buffer->bytes = nullptr;
}
