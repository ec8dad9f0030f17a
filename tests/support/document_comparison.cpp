/*
 * Walks two documents side by side and stops at the first mismatch, which travels up through the
 * callers as a text; an empty string means go on. CompareDocuments takes the format pools first,
 * then sections, settings, notes and index, and last the main text and the page lists. Text leads
 * to objects through its codes, objects lead to further text, tables and group members, so the
 * functions call each other recursively. Both Document pointers are handed down because each
 * side's codes are resolved in its own document. The sides are not interchangeable: some checks
 * apply to b alone, as the document read back.
 */
#include "tests/support/document_comparison.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "docfile/password.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/bookmarks.h"
#include "fields/footnotes.h"
#include "fields/hyperlinks.h"
#include "fields/index_entries.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/form_field_object.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"

namespace {

// Puts the zero-based index between the subject and the verb: Describe("table row", 3) gives
// "table row 3 differs". Text beyond 159 characters is cut off by snprintf.
std::string Describe(const char* what, int index) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %d differs", what, index);
    return text;
}

// Compares records byte for byte at equal positions, padding and any stored address included. That
// suits records that must come back identical; tables whose records may differ in some bytes have
// their own loops in CompareDocuments. An equal pool also means that a format index denotes the
// same format in both documents, which the later comparisons of bare indexes rely on.
template <typename Record>
std::string ComparePool(const char* what, const DocumentPool<Record>& a, const DocumentPool<Record>& b) {
    // Must come first, since the loop indexes both pools up to a's count.
    if (a.count != b.count) return std::string(what) + " count differs";
    for (int i = 0; i < a.count; ++i) {
        if (std::memcmp(&a.records[i], &b.records[i], sizeof(Record)) != 0) return Describe(what, i);
    }
    return std::string();
}

// Declared ahead because groups recurse: CompareObject calls CompareChain for the members, which
// calls CompareObject for each.
std::string CompareObject(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible);

// Pairs objects by position in the chain, so the same objects in another order count as different.
// With chains of two and three objects, both pairs are compared first and the third pass finds a
// null; a difference inside a pair is therefore reported before the unequal length.
std::string CompareChain(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible) {
    for (; a || b; a = a->next, b = b->next) {
        // Returning here also protects the loop's step, which reads next from both pointers.
        if (!a || !b) return "object chains differ in length";
        std::string difference = CompareObject(da, a, db, b, compatible);
        if (!difference.empty()) return difference;
    }
    return std::string();
}

// Declared ahead because table cells hold flows, and the paragraphs of a flow can anchor objects
// that hold tables again.
std::string CompareFlow(Document* da, TextFlow* a, Document* db, TextFlow* b, bool compatible);

// Compares the head, then the rows, then the cells with their contents. The counts in the head are
// settled first because both loops run to a's counts and index b's arrays with them. A table
// missing on both sides is reported too, not taken as equal.
std::string CompareTables(Document* da, const Table* a, Document* db, const Table* b, bool compatible) {
    if (!a || !b) return "table missing";
    if (a->rowCount != b->rowCount || a->cellCount != b->cellCount || a->left != b->left || a->width != b->width ||
        a->ownerKind != b->ownerKind)
        return "table head differs";
    for (int r = 0; r < a->rowCount; ++r) {
        const TableRow& x = a->rows[r];
        const TableRow& y = b->rows[r];
        // The cell arrays lie at different addresses, so firstCell is compared as a distance from
        // the start of its own array: a row beginning at cells[6] gives 6 on both sides.
        if (x.cellCount != y.cellCount || x.position[0] != y.position[0] || x.xOffset != y.xOffset ||
            x.height != y.height || x.minHeight != y.minHeight || x.flags != y.flags || x.pageColumn != y.pageColumn ||
            x.firstCell - a->cells != y.firstCell - b->cells)
            return Describe("table row", r);
    }
    for (int c = 0; c < a->cellCount; ++c) {
        const TableCell& x = a->cells[c];
        const TableCell& y = b->cells[c];
        if (x.flags != y.flags || x.borders != y.borders || x.x != y.x || x.width != y.width || x.height != y.height ||
            std::memcmp(x.margins, y.margins, sizeof x.margins))
            return Describe("table cell", c);
        // Pointers cannot match across documents, so just their presence is compared here. Once
        // this holds, testing x alone is enough to choose the content below. A flow takes
        // precedence over a nested table, and a cell with neither is equal by now.
        if (!x.flow != !y.flow || !x.nested != !y.nested) return Describe("content of table cell", c);
        std::string difference = x.flow     ? CompareFlow(da, x.flow, db, y.flow, compatible)
                                 : x.nested ? CompareTables(da, x.nested, db, y.nested, compatible)
                                            : std::string();
        if (!difference.empty()) return difference;
    }
    return std::string();
}

// Covers two of the three form field kinds; kObjectFormField3 takes the ordinary route through
// CompareObject in both modes.
bool FormField(const DocObject* object) { return object->kind == kObjectCheckBox || object->kind == kObjectDropDown; }

// Checks the common header first and then the fields of the kind. The static_casts below depend on
// this order, as the kinds are known to be equal by the time the switch is reached. Messages carry
// the name from a, which may differ from b's when compatible is set.
std::string CompareObject(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible) {
    std::string name = std::string("object ") + a->name;
    // The older form knows no form fields: a rectangle stands in their place.
    if (compatible && FormField(a)) return b->kind == kObjectRectangle ? std::string() : name + ": no rectangle";
    // Has to follow the form field exception above, where the kinds differ on purpose. In that
    // case nothing but b's kind is looked at, not even its position or size.
    if (a->kind != b->kind || a->flags != b->flags || a->x != b->x || a->y != b->y || a->width != b->width ||
        a->height != b->height || a->page != b->page || a->listPosition != b->listPosition)
        return name + ": header differs";
    // Names and order numbers may change in the compatible mode, so there an object is matched by
    // its place in the chain or text and by its contents.
    if (!compatible &&
        (a->displayFlags != b->displayFlags || a->orderNumber != b->orderNumber || std::strcmp(a->name, b->name) != 0))
        return name + ": number, name or state differs";
    switch (a->kind) {
        case kObjectTextFrame: {
            auto* x = static_cast<const TextFrameObject*>(a);
            auto* y = static_cast<const TextFrameObject*>(b);
            // The links to the next and previous frame are pointers, so each is compared as
            // present or absent; blockIndex tells where the frame stands.
            if (std::memcmp(x->margins, y->margins, sizeof x->margins) ||
                std::memcmp(x->distances, y->distances, sizeof x->distances) ||
                std::memcmp(x->borders, y->borders, sizeof x->borders) || x->borderFlags != y->borderFlags ||
                std::memcmp(&x->shading, &y->shading, sizeof x->shading) || x->fitModes != y->fitModes ||
                x->maximumTextHeight != y->maximumTextHeight || x->minimumTextHeight != y->minimumTextHeight ||
                x->baselineOffset != y->baselineOffset || x->rotation != y->rotation ||
                std::memcmp(x->textOrigin, y->textOrigin, sizeof x->textOrigin) ||
                std::memcmp(x->textArea, y->textArea, sizeof x->textArea) || x->frameSetting != y->frameSetting ||
                x->minimumTextWidth != y->minimumTextWidth || x->maximumTextWidth != y->maximumTextWidth ||
                x->blockIndex != y->blockIndex || !x->nextFrame != !y->nextFrame ||
                !x->previousFrame != !y->previousFrame)
                return name + ": frame record differs";
            // The flow is required on both sides, since CompareFlow reads through its pointers
            // without testing them.
            if (!x->flow || !y->flow) return name + ": frame without text";
            if (x->flow->paragraphGap != y->flow->paragraphGap) return name + ": flow setting differs";
            // The text is walked from the frame with block index 0. A frame with another index
            // ends below, with its flow checked for presence and paragraphGap alone.
            if (x->blockIndex == 0) return CompareFlow(da, x->flow, db, y->flow, compatible);
            return std::string();
        }
        case kObjectLine: {
            auto* x = static_cast<const LineObject*>(a);
            auto* y = static_cast<const LineObject*>(b);
            return x->colour == y->colour && x->lineWidth == y->lineWidth && x->setting == y->setting
                       ? std::string()
                       : name + ": line differs";
        }
        case kObjectRectangle:
        case kObjectEllipse: {
            auto* x = static_cast<const ShapeObject*>(a);
            auto* y = static_cast<const ShapeObject*>(b);
            bool same = !std::memcmp(x->margins, y->margins, sizeof x->margins) && x->reserved == y->reserved &&
                        !std::memcmp(&x->fill, &y->fill, sizeof x->fill) &&
                        !std::memcmp(&x->outline, &y->outline, sizeof x->outline) && x->cornerWidth == y->cornerWidth &&
                        x->cornerHeight == y->cornerHeight && x->setting == y->setting;
            return same ? std::string() : name + ": shape differs";
        }
        case kObjectGroup: {
            auto* x = static_cast<const GroupObject*>(a);
            auto* y = static_cast<const GroupObject*>(b);
            // The member count is compared apart from the chain, so a stored count that no longer
            // fits is reported even if the members agree.
            if (std::memcmp(x->margins, y->margins, sizeof x->margins) || x->memberCount != y->memberCount ||
                x->referenceX != y->referenceX || x->referenceY != y->referenceY)
                return name + ": group differs";
            return CompareChain(da, x->firstMember, db, y->firstMember, compatible);
        }
        case kObjectRule: {
            auto* x = static_cast<const RuleObject*>(a);
            auto* y = static_cast<const RuleObject*>(b);
            bool same = x->ruleFlags == y->ruleFlags && x->alignment == y->alignment && x->ruleWidth == y->ruleWidth &&
                        !std::memcmp(x->margins, y->margins, sizeof x->margins) &&
                        !std::memcmp(x->colours, y->colours, sizeof x->colours) && x->thickness == y->thickness &&
                        x->setting == y->setting;
            return same ? std::string() : name + ": rule differs";
        }
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3: {
            auto* x = static_cast<const FormFieldObject*>(a);
            auto* y = static_cast<const FormFieldObject*>(b);
            // The order of the terms matters: entriesSize must be found equal before memcmp reads
            // that many bytes from both entry buffers. With compatible set, check boxes and
            // drop-downs have already returned above.
            bool same = !std::memcmp(x->margins, y->margins, sizeof x->margins) && x->formSetting == y->formSetting &&
                        x->charFormat == y->charFormat && x->value == y->value && x->entryCount == y->entryCount &&
                        x->entriesSize == y->entriesSize && !std::memcmp(x->entries, y->entries, x->entriesSize);
            return same ? std::string() : name + ": form field differs";
        }
        case kObjectTable: {
            auto* x = static_cast<const TableObject*>(a);
            auto* y = static_cast<const TableObject*>(b);
            if (std::memcmp(x->margins, y->margins, sizeof x->margins)) return name + ": table margins differ";
            return CompareTables(da, x->table, db, y->table, compatible);
        }
        case kObjectPicture: {
            auto* x = static_cast<const PictureObject*>(a);
            auto* y = static_cast<const PictureObject*>(b);
            const PictureRef& p = x->picture;
            const PictureRef& q = y->picture;
            // Compares the frame around the picture and the reference to it; the image data itself
            // is not read. kPictureOwnTempFile is masked out on both sides, so a picture that has
            // the flag in one document and not in the other still counts as equal.
            bool same = !std::memcmp(x->insets, y->insets, sizeof x->insets) &&
                        !std::memcmp(x->distances, y->distances, sizeof x->distances) &&
                        !std::memcmp(x->borders, y->borders, sizeof x->borders) && x->borderFlags == y->borderFlags &&
                        !std::memcmp(&x->shading, &y->shading, sizeof x->shading) &&
                        !std::memcmp(x->colours, y->colours, sizeof x->colours) &&
                        !std::memcmp(x->origin, y->origin, sizeof x->origin) &&
                        !std::memcmp(x->extent, y->extent, sizeof x->extent) && x->rotation == y->rotation &&
                        x->setting == y->setting &&
                        (p.flags & ~kPictureOwnTempFile) == (q.flags & ~kPictureOwnTempFile) &&
                        !std::memcmp(p.settings, q.settings, sizeof p.settings) &&
                        !std::memcmp(p.cropShare, q.cropShare, sizeof p.cropShare) && p.pixelWidth == q.pixelWidth &&
                        p.pixelHeight == q.pixelHeight;
            // The path counts for pictures that are not embedded. Looking at a's flags is enough,
            // since the header check has found both objects' flags equal.
            if (!(a->flags & kPictureEmbedded) && std::strcmp(p.path, q.path) != 0) same = false;
            return same ? std::string() : name + ": picture differs";
        }
        case kObjectOle: {
            auto* x = static_cast<const OleObject*>(a);
            auto* y = static_cast<const OleObject*>(b);
            // As with form fields, dataSize is compared before the data, so that memcmp stays
            // within both blocks.
            bool same = !std::memcmp(x->margins, y->margins, sizeof x->margins) &&
                        !std::memcmp(x->distances, y->distances, sizeof x->distances) &&
                        !std::memcmp(x->borders, y->borders, sizeof x->borders) && x->borderFlags == y->borderFlags &&
                        !std::memcmp(&x->shading, &y->shading, sizeof x->shading) &&
                        !std::memcmp(x->extent, y->extent, sizeof x->extent) && x->setting == y->setting &&
                        x->dataSize == y->dataSize && !std::memcmp(x->data, y->data, x->dataSize);
            return same ? std::string() : name + ": OLE object differs";
        }
        // A kind without a case counts as a difference, so a new object kind cannot pass unnoticed
        // until its fields are compared here.
        default:
            return name + ": kind not compared";
    }
}

// Compares the record, then the line records, then the text unit by unit. Codes for anchors and
// footnotes are followed to their objects instead of being compared as plain bytes. The index
// serves the messages alone.
std::string CompareParagraph(Document* da, const Paragraph* a, Document* db, const Paragraph* b, bool compatible,
                             int index) {
    // Leaves bits 11 to 14 out of the comparison: the inverted mask is 0x87FF once cut to 16 bits.
    // Flags of 0x0001 in a and 0x4001 in b both become 0x0001 and match.
    const uint16_t kept = static_cast<uint16_t>(~0x7800);
    if ((a->flags & kept) != (b->flags & kept) || a->flags2 != b->flags2 || a->paraFormat != b->paraFormat ||
        a->columnLayout != b->columnLayout || a->section != b->section || a->lineCount != b->lineCount)
        return Describe("paragraph record", index);
    // Bit 0x4000 is among those masked out above and is demanded of b alone, so swapping the two
    // documents can make this fail.
    if (!(b->flags & 0x4000)) return Describe("paragraph not marked as read", index);
    // Equal line counts were established above, so the size taken from a fits b's records too.
    // Unequal records fail the paragraph in either case; the inner test just picks the message.
    // With lengths of 120 and 118, the text length is reported below as the likelier cause.
    if (std::memcmp(a->lines, b->lines, a->lineCount * sizeof(LineRecord)) != 0) {
        // Line records keep their offsets only when the text kept its length.
        if (a->length == b->length) return Describe("line records of paragraph", index);
    }
    if (a->length != b->length) return Describe("text length of paragraph", index);
    // The offsets come from a's text and are used for b as well. The lengths are equal, and a unit
    // of several bytes is stepped over as a whole, so the bytes inside a code are not mistaken for
    // characters.
    for (uint16_t at = 0; at < a->length; at = NextUnitOffset(a->text, a->length, at)) {
        const char* x = a->text + at;
        const char* y = b->text + at;
        // The cast is needed because plain char may be signed: a byte of 0x80 or more would turn
        // negative and miss the code's value.
        if (static_cast<uint8_t>(x[0]) == kCodeAnchor) {
            // The bytes of an anchor are not compared; it is resolved in its own document and the
            // objects found are compared.
            DocObject* ox = ReadObjectAnchor(da, x, a->length - at);
            // Expects a run of spaces as long as the anchor code, which keeps the offsets after it
            // the same on both sides. Form fields anchored in text are dealt with here, so the
            // rectangle that CompareObject accepts concerns those reached through a chain.
            if (compatible && ox && (FormField(ox) || ox->kind == kObjectTextFrame)) {
                if (std::string(y, kAnchorCodeLength) != std::string(kAnchorCodeLength, ' '))
                    return Describe("blanked anchor of paragraph", index);
                continue;
            }
            DocObject* oy = ReadObjectAnchor(db, y, b->length - at);
            // An anchor that leads to no object is reported even if both sides fail alike.
            if (!ox || !oy) return Describe("anchor of paragraph", index);
            std::string difference = CompareObject(da, ox, db, oy, compatible);
            if (!difference.empty()) return difference;
            continue;
        }
        // Length of this unit in bytes: a unit from offset 20 with the next at 34 is 14 long.
        uint16_t unit = NextUnitOffset(a->text, a->length, at) - at;
        if (static_cast<uint8_t>(x[0]) == kCodeField && FieldKind(x) == kFieldFootnote) {
            DocObject* fx = FootnoteFrameOfCode(da, x);
            DocObject* fy = FootnoteFrameOfCode(db, y);
            // A footnote code without a frame is accepted as long as both sides lack it.
            if (!fx != !fy) return Describe("note frame of paragraph", index);
            if (fx) {
                std::string difference = CompareObject(da, fx, db, fy, compatible);
                if (!difference.empty()) return difference;
            }
            // Bytes 6 to 9 are left out; the frames found through the codes are compared in their
            // place. For a unit of 14 bytes this checks 0 to 5 and 10 to 13. The unit must have at
            // least 10 bytes, or the second length would be negative and become a huge size.
            if (std::memcmp(x, y, 6) || std::memcmp(x + 10, y + 10, unit - 10))
                return Describe("note code of paragraph", index);
            continue;
        }
        if (std::memcmp(x, y, unit) != 0) return Describe("text of paragraph", index);
    }
    return std::string();
}

// Both flows must exist, as they are read at once; callers with optional flows test them
// beforehand. Paragraphs are compared before page records, so changed text is reported as such and
// not as the page shift it may cause.
std::string CompareFlow(Document* da, TextFlow* a, Document* db, TextFlow* b, bool compatible) {
    if ((a->flags | 0) != b->flags) return "flow flags differ";
    if (a->layoutExtent != b->layoutExtent) return "flow setting differs";
    const Paragraph* x = a->firstParagraph;
    const Paragraph* y = b->firstParagraph;
    // Runs while either side has a paragraph left; the test inside returns before next could be
    // read from a null pointer.
    for (int i = 0; x || y; ++i, x = x->next, y = y->next) {
        if (!x || !y) return "paragraph counts differ";
        std::string difference = CompareParagraph(da, x, db, y, compatible, i);
        if (!difference.empty()) return difference;
    }
    if (a->pageCount != b->pageCount) return "page record counts differ";
    for (int i = 0; i < a->pageCount; ++i) {
        const PageRecord& p = a->pageRecords[i];
        const PageRecord& q = b->pageRecords[i];
        // The paragraph pointer is compared for presence, while ordinal, offset and line index
        // tell where the page begins.
        if (p.firstPosition.ordinal != q.firstPosition.ordinal || p.firstPosition.offset != q.firstPosition.offset ||
            p.firstPosition.charFormat != q.firstPosition.charFormat ||
            p.firstPosition.lineIndex != q.firstPosition.lineIndex ||
            p.firstPosition.column != q.firstPosition.column || p.pageIndex != q.pageIndex ||
            p.textWidth != q.textWidth || std::memcmp(p.rect, q.rect, sizeof p.rect) ||
            std::memcmp(p.insets, q.insets, sizeof p.insets) ||
            !p.firstPosition.paragraph != !q.firstPosition.paragraph)
            return Describe("page record", i);
    }
    return std::string();
}

// Compares count entries of two arrays, so the caller must have made sure that both hold that
// many. Each entry brings its head, its guides and its chain of objects.
std::string CompareLists(Document* da, const PageObjectList* a, Document* db, const PageObjectList* b, int count,
                         bool compatible) {
    for (int i = 0; i < count; ++i) {
        if (a[i].pageTop != b[i].pageTop || a[i].firstNote != b[i].firstNote) return Describe("page list head", i);
        // Member pointers let one loop body serve both guide arrays.
        for (auto guides : {&PageObjectList::horizontalGuides, &PageObjectList::verticalGuides}) {
            const int16_t* x = a[i].*guides;
            const int16_t* y = b[i].*guides;
            // The first element counts those after it, and each takes two bytes: with x[0] equal
            // to 3, the count and three guides make 8 bytes. A missing array matches nothing but
            // another missing one.
            if (!x != !y || (x && std::memcmp(x, y, 2 * (x[0] + 1)) != 0)) return Describe("guides of list", i);
        }
        std::string difference = CompareChain(da, a[i].objects, db, b[i].objects, compatible);
        if (!difference.empty()) return difference;
    }
    return std::string();
}

// Returns from the function that uses it, and evaluates its argument once. The do-while makes it a
// single statement, so it can follow an if without braces. Commas in the argument are harmless
// while they stand inside a call's parentheses.
#define RETURN_IF(difference)          \
    do {                               \
        std::string d_ = (difference); \
        if (!d_.empty()) return d_;    \
    } while (0)

}  // namespace

// The order has a purpose: pools come before anything that refers to them by index, and the main
// flow before the page lists whose count it supplies. Moving a check up can change which
// difference is reported first.
std::string CompareDocuments(Document* a, Document* b, bool compatible) {
    RETURN_IF(ComparePool("font", a->fonts, b->fonts));
    if (!compatible) RETURN_IF(ComparePool("character format", a->charFormats, b->charFormats));
    RETURN_IF(ComparePool("paragraph format", a->paraFormats, b->paraFormats));
    RETURN_IF(ComparePool("character style", a->charStyles, b->charStyles));
    RETURN_IF(ComparePool("paragraph style", a->paraStyles, b->paraStyles));
    RETURN_IF(ComparePool("numbering", a->numberings, b->numberings));
    RETURN_IF(ComparePool("border set", a->borderSets, b->borderSets));
    RETURN_IF(ComparePool("column layout", a->columnLayouts, b->columnLayouts));
    RETURN_IF(ComparePool("cell borders", a->cellBorders, b->cellBorders));
    // The message says "paragraph base format" while the pool is called dropCaps; look there when
    // a test reports it.
    RETURN_IF(ComparePool("paragraph base format", a->dropCaps, b->dropCaps));
    RETURN_IF(ComparePool("hyperlink", a->hyperlinks, b->hyperlinks));
    // Where a bookmark stands is learnt again from its code.
    if (a->bookmarks.count != b->bookmarks.count) return "bookmark count differs";
    for (int i = 0; i < a->bookmarks.count; ++i) {
        const Bookmark& x = a->bookmarks.records[i];
        const Bookmark& y = b->bookmarks.records[i];
        // Names must agree even for records whose bookmark does not exist on either side.
        if (BookmarkExists(x) != BookmarkExists(y) || std::strcmp(x.name, y.name) != 0) return Describe("bookmark", i);
    }
    if (a->tabSets.count != b->tabSets.count) return "tab set count differs";
    for (int i = 0; i < a->tabSets.count; ++i) {
        const TabStopSet& x = a->tabSets.records[i];
        const TabStopSet& y = b->tabSets.records[i];
        // A negative count marks a free slot. Two free slots match whatever else they contain, a
        // free and a used one differ, and two used ones are left to TabSetsEqual.
        bool freeX = x.count < 0, freeY = y.count < 0;
        if (freeX != freeY || (!freeX && !TabSetsEqual(&x, &y))) return Describe("tab set", i);
    }
    if (a->sections.count != b->sections.count) return "section count differs";
    for (int i = 0; i < a->sections.count; ++i) {
        const Section& x = a->sections.records[i];
        const Section& y = b->sections.records[i];
        // kSectionInUse is ignored on both sides. Of a's flags just the low 16 bits count, whereas
        // b's are taken in full, so higher bits set in a need not come back.
        if (std::memcmp(x.pageRect, y.pageRect, sizeof x.pageRect) ||
            std::memcmp(x.margins, y.margins, sizeof x.margins) || x.gutter != y.gutter ||
            x.orientation != y.orientation || std::memcmp(x.settings, y.settings, sizeof x.settings) ||
            x.listCount != y.listCount || x.headerlessPages != y.headerlessPages ||
            x.firstPageNumber != y.firstPageNumber || x.sectionNumber != y.sectionNumber ||
            x.pageCount != y.pageCount || (x.flags & 0xFFFF & ~kSectionInUse) != (y.flags & ~kSectionInUse) ||
            x.layoutWords[0] != y.layoutWords[0] || x.layoutWords[1] != y.layoutWords[1] ||
            x.firstPageIndex != y.firstPageIndex)
            return Describe("section", i);
        // The list counts were compared just above, so x's count holds for both arrays. Each array
        // is fetched from the document its section belongs to.
        if (x.listCount)
            RETURN_IF(CompareLists(a, SectionPageObjectLists(a, &x), b, SectionPageObjectLists(b, &y), x.listCount,
                                   compatible));
    }
    const DocumentFileSettings& s = a->fileSettings;
    const DocumentFileSettings& t = b->fileSettings;
    // Presence is compared first; the bytes are then read if a has a summary, which by that point
    // means that b has one too.
    if (!a->summary != !b->summary || (a->summary && std::memcmp(a->summary, b->summary, sizeof *a->summary)))
        return "summary differs";
    if (std::strcmp(a->databasePath, b->databasePath) || a->databaseKind != b->databaseKind ||
        s.dataSourceRecord != t.dataSourceRecord)
        return "data source differs";
    if (s.gridX != t.gridX || s.gridY != t.gridY || s.snapToGrid != t.snapToGrid || s.snapOptions != t.snapOptions ||
        s.snapDistance != t.snapDistance || s.snapToMargins != t.snapToMargins)
        return "grid differs";
    // Just the low byte of zoomWord counts: 0x0164 and 0x0064 are taken as equal.
    if (s.zoom != t.zoom || (s.zoomWord & 0xFF) != (t.zoomWord & 0xFF) || a->options != b->options)
        return "options differ";
    // Compares the low 14 bits; a difference in bit 14 or above is ignored.
    if ((a->flags & 0x3FFF) != (b->flags & 0x3FFF)) return "document flags differ";
    if (s.fieldSeparator != t.fieldSeparator || a->contentsDepth != b->contentsDepth ||
        s.contentsOptions != t.contentsOptions || s.outlineWord != t.outlineWord ||
        a->outlineIndentStep != b->outlineIndentStep)
        return "small settings differ";
    // Compared in both modes, unlike the document's own password further down.
    if (std::memcmp(s.protectionPassword, t.protectionPassword, sizeof s.protectionPassword))
        return "protection password differs";
    if (a->printed != b->printed || a->modifiedTime != b->modifiedTime || a->created != b->created ||
        std::strcmp(a->lastEditorName, b->lastEditorName) ||
        std::strcmp(a->lastEditorFirstName, b->lastEditorFirstName))
        return "last change differs";
    const TextPairTable& p = s.textPairs;
    const TextPairTable& q = t.textPairs;
    if (p.word != q.word || p.pairCount != q.pairCount) return "text pairs differ";
    // Each pair holds two strings, so three pairs are strings 0 to 5, and the number in the
    // message is that of the string: 5 belongs to the pair with index 2. An empty string's pointer
    // is not read.
    for (int i = 0; i < 2 * p.pairCount; ++i) {
        if (p.lengths[i] != q.lengths[i] || (p.lengths[i] && std::memcmp(p.strings[i], q.strings[i], p.lengths[i])))
            return Describe("text pair string", i);
    }
    if (a->notes.count != b->notes.count || a->hasNotes != b->hasNotes) return "note lists differ";
    for (int i = 0; i < a->notes.count; ++i) {
        const NoteEntry& x = a->notes.records[i];
        const NoteEntry& y = b->notes.records[i];
        // The frame and paragraph pointers must have been set in b; where they lead is covered by
        // page, ordinal and offset. Testing y.frame before the names keeps strcmp from a null
        // pointer in b.
        if (x.page != y.page || x.number != y.number || x.height != y.height || x.ordinal != y.ordinal ||
            x.offset != y.offset || !y.frame || !y.paragraph ||
            (!compatible && std::strcmp(x.frame->name, y.frame->name) != 0))
            return Describe("note entry", i);
    }
    if (a->indexOptions != b->indexOptions || a->indexEntries.count != b->indexEntries.count)
        return "index table differs";
    for (int i = 0; i < a->indexEntries.count; ++i) {
        // This table stores pointers to its entries, hence the extra dereference.
        const IndexEntry& x = *a->indexEntries.records[i];
        const IndexEntry& y = *b->indexEntries.records[i];
        if (x.flags != y.flags || x.subEntryCount != y.subEntryCount || std::strcmp(x.text, y.text))
            return Describe("index entry", i);
        for (int k = 0; k < x.subEntryCount; ++k) {
            // The key expected in b is adjusted, not b's own: a place in a with pageKey 7 and no
            // flow has to come back as -1.
            const IndexSubEntry& u = x.subEntries[k];
            const IndexSubEntry& v = y.subEntries[k];
            // A place without a flow is stored as free; its flow comes back from the text's code.
            const int16_t key = u.flow ? u.pageKey : -1;
            // Automatic places get their flows from the next index build, marked ones from their codes.
            const bool marked = !(x.flags & kIndexEntryAutomatic);
            // For marked entries this asks whether both places lie in the main flow or both
            // outside it; flows outside it are not told apart.
            if (key != v.pageKey || u.second != v.second ||
                (marked && (IndexPlaceFlow(a, u) == a->mainFlow) != (IndexPlaceFlow(b, v) == b->mainFlow)))
                return Describe("place of index entry", i);
        }
    }
    if (a->backgroundColour != b->backgroundColour || a->markedTextColour != b->markedTextColour ||
        a->hyperlinkColour != b->hyperlinkColour || a->linkColour2 != b->linkColour2 ||
        a->linkColour3 != b->linkColour3)
        return "document colours differ";
    if (a->notePlacement != b->notePlacement || a->noteStoredSetting != b->noteStoredSetting ||
        std::memcmp(&a->noteSeparator, &b->noteSeparator, sizeof a->noteSeparator))
        return "note settings differ";
    if (a->userColourCount != b->userColourCount) return "user colour count differs";
    for (int i = 0; i < a->userColourCount; ++i) {
        const PaletteEntry& x = a->userColours[i];
        const PaletteEntry& y = b->userColours[i];
        if (std::strcmp(x.name, y.name) || x.model != y.model || std::memcmp(x.components, y.components, 4))
            return Describe("user colour", i);
    }
    // Leaves out the last two bytes of the password record: for a record of 20 bytes, the first 18
    // would be compared.
    if (!compatible && std::memcmp(&a->password, &b->password, sizeof a->password - sizeof(uint16_t)))
        return "passwords differ";
    RETURN_IF(CompareFlow(a, a->mainFlow, b, b->mainFlow, compatible));
    // Needs the line above: CompareFlow has found the page counts equal, so the count from a is
    // right for b's lists as well.
    RETURN_IF(CompareLists(a, a->pages, b, b->pages, a->mainFlow->pageCount, compatible));
    // The older form leaves the objects anchored in text out.
    if (!compatible && a->objectCount != b->objectCount) return "object counts differ";
    return std::string();
}
