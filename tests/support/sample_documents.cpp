/*
 * Builds documents in memory for tests: an empty one, and a sample that fills formats, settings,
 * text and objects with recognisable values. MakeSampleDocument works in order of dependence:
 * formats are stored first because later records refer to them by index, then come settings and
 * bookmarks, then the main text, and last the objects, whose anchors are added to a paragraph of
 * that text. Text is put together as a byte string with its inline codes and then copied into a
 * paragraph. Line and page records get made-up numbers and are not the result of a layout.
 */
#include "tests/support/sample_documents.h"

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

// Allocates an object, fills the fields that the kinds have in common and registers it with the
// document. The position follows from x, so x = 300 gives y = 350, and odd and even kinds get
// different display flags. The callers set the next and previous links of the page lists
// themselves.
template <typename Kind>
Kind* NewObject(Document* d, ObjectKind kind, int page, int x) {
    auto* object = static_cast<Kind*>(DocumentAlloc(d, sizeof(Kind)));
    object->kind = kind;
    object->flags = 0x0100 | kind;
    object->x = x;
    object->y = 200 + x / 2;
    object->width = 1500;
    object->height = 700;
    object->page = page;
    object->listPosition = static_cast<uint16_t>(0x1234u + kind);
    object->displayFlags = kind & 1 ? 0x20 : 0x1;
    object->orderNumber = -1;
    AddObject(d, object, kAddObjectNormal);
    return object;
}

// Four values in steps of 10: base 6 gives 6, 16, 26, 36. The sides therefore differ, and a mix-up
// between them shows.
void FillMargins(int16_t* margins, int base) {
    for (int i = 0; i < 4; ++i) margins[i] = static_cast<int16_t>(base + 10 * i);
}

// Derives every measure from n, so that neighbouring borders differ: n = 3 gives width 13, gap 3,
// outer width 6 and colour 3. The remainder keeps the colour within 0 to 15.
void SetBorder(Border& border, int n) {
    border.kind = kBorderSingle;
    border.width = static_cast<int16_t>(10 + n);
    border.gap = static_cast<int16_t>(n);
    border.outerWidth = static_cast<int16_t>(2 * n);
    border.colour = static_cast<int16_t>(n % 16);
}

void AppendText(std::string& text, const char* plain) { text += plain; }

void AppendAttribute(std::string& text, int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    // The length is passed because a code can contain zero bytes, such as the high byte of a small
    // value, and would be cut short as a C string.
    text.append(code, kAttributeCodeLength);
}

void AppendAnchor(Document* d, std::string& text, DocObject* object) {
    char code[kAnchorCodeLength];
    WriteObjectAnchor(d, 0, object, code);
    text.append(code, kAnchorCodeLength);
}

// Writes a code of variable length: marker, data length (low byte first), kind, data, 0xFF, the
// length again and the marker again. The length counts the data alone, so the two bytes "sp" store
// 2 and take 10 bytes in the text.
void AppendField(std::string& text, uint8_t kind, const std::string& data) {
    const uint16_t length = static_cast<uint16_t>(data.size());
    text += static_cast<char>(kCodeField);
    text += static_cast<char>(length & 0xFF);
    text += static_cast<char>(length >> 8);
    text += static_cast<char>(kind);
    text += data;
    text += static_cast<char>(0xFF);
    text += static_cast<char>(length & 0xFF);
    text += static_cast<char>(length >> 8);
    text += static_cast<char>(kCodeField);
}

// Makes a paragraph from finished text, codes included, with hand-made line records. The text is
// shared out evenly and the last line takes the remainder: 25 bytes on two lines give 12 at offset
// 0 and 13 at offset 12. The caller links the paragraph into a flow.
Paragraph* MakeParagraph(Document* d, const std::string& text, int lines, int16_t charFormat) {
    Paragraph* p = AllocParagraph(d, static_cast<uint16_t>(text.size()), lines);
    // Copied by length, since codes may hold zero bytes; the closing zero goes behind the text.
    std::memcpy(p->text, text.data(), text.size());
    p->text[text.size()] = 0;
    p->lineCount = static_cast<uint16_t>(lines);
    // Without lines there is nothing to share out, and the test avoids a division by zero.
    const uint16_t part = static_cast<uint16_t>(lines ? text.size() / lines : 0);
    for (int i = 0; i < lines; ++i) {
        LineRecord& line = p->lines[i];
        line.location = static_cast<uint16_t>(i % 2);
        line.x = static_cast<int16_t>(100 + i);
        line.textTop = static_cast<int16_t>(240 * i);
        line.ascent = 180;
        line.textHeight = 240;
        line.width = 9000;
        line.segmentLeft = 0;
        line.segmentRight = 9000;
        line.charFormat = charFormat;
        line.flags = static_cast<uint16_t>(0x10 + i);
        line.textOffset = static_cast<uint16_t>(part * i);
        line.textLength = static_cast<uint16_t>(i + 1 == lines ? text.size() - part * i : part);
        line.rowTop = static_cast<int16_t>(240 * i);
        line.rowAdvance = 240;
    }
    return p;
}

// Appends p to the chain whose ends the caller holds. Both ends must start as null: the first call
// then sets first and last, and later calls move only last. Ordinals are not checked, so the
// caller must pass them in ascending order.
void Link(Paragraph*& first, Paragraph*& last, Paragraph* p, uint16_t ordinal) {
    p->ordinal = ordinal;
    if (last) {
        last->next = p;
        p->previous = last;
    } else {
        first = p;
    }
    last = p;
}

// A flow of two paragraphs for a frame, replacing the new flow's own.
TextFlow* MakeFrameFlow(Document* d, TextFrameObject* frame, const char* words) {
    // The extent of 1500 by 700 is the one NewObject gives its objects. The inline frame and the
    // note frame get the same flow geometry although their own sizes differ.
    int16_t geometry[kFlowGeometryWords] = {0, 0, 1500, 700, 20, 20, 20, 20};
    TextFlow* flow = CreateTextFlow(d, frame->page, geometry, kFlowFrame, frame, 0);
    // A new flow already has a paragraph chain, which must be freed before firstParagraph is
    // overwritten.
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    Link(first, last, MakeParagraph(d, words, 1, 0), 0);
    Link(first, last, MakeParagraph(d, "", 1, 0), 1);
    flow->firstParagraph = first;
    // The page record names its first paragraph as well, and must not keep pointing into the chain
    // that was just freed.
    flow->pageRecords[0].firstPosition.paragraph = first;
    flow->paragraphGap = 0x18000;
    flow->layoutExtent = 77;
    return flow;
}

// Sets what a frame has besides its position, size, flags and flow. It can therefore be used for
// frames from NewObject and for the inline frame that is allocated directly. The four borders are
// numbered from 1, which gives widths 11 to 14.
void FillFrame(TextFrameObject* frame) {
    FillMargins(frame->margins, 30);
    FillMargins(frame->distances, 5);
    for (int i = 0; i < 4; ++i) SetBorder(frame->borders[i], i + 1);
    frame->borderFlags = 3;
    frame->shading.pattern = 1;
    frame->shading.percent = 25;
    frame->shading.foreground = 4;
    frame->fitModes = 0x0103;
    frame->maximumTextHeight = 11;
    frame->minimumTextHeight = 12;
    frame->baselineOffset = 13;
    frame->rotation = 9000;
    frame->textOrigin[0] = 640;
    frame->textArea[0] = 640;
    frame->textArea[1] = 1440;
    frame->frameSetting = 1;
    frame->minimumTextWidth = 2;
    frame->maximumTextWidth = 3;
}

// A cell flow of one paragraph and the closing empty one.
TextFlow* MakeCellFlow(Document* d, Table* table, const char* words) {
    int16_t geometry[kFlowGeometryWords] = {0, 0, 1000, 300, 10, 10, 10, 10};
    TextFlow* flow = CreateTextFlow(d, 1, geometry, kFlowCell, table, 0);
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    Link(first, last, MakeParagraph(d, words, 1, 0), 0);
    Link(first, last, MakeParagraph(d, "", 1, 0), 1);
    flow->firstParagraph = first;
    // As with frames, the record has to follow the exchange of the chain.
    flow->pageRecords[0].firstPosition.paragraph = first;
    return flow;
}

// The position, height and margins follow from n: cell 3 gets x 3000, height 303 and margins 3,
// 13, 23, 33. The content is not set here; callers add a flow or a nested table that suits the
// kind.
void FillCell(TableCell& cell, uint16_t kind, int n) {
    cell.flags = kind;
    cell.x = static_cast<int16_t>(1000 * n);
    cell.width = 1000;
    cell.height = static_cast<int16_t>(300 + n);
    FillMargins(cell.margins, n);
}

// Two rows: a cell with text, a cell holding a one-cell table, an empty cell.
TableObject* MakeTableObject(Document* d) {
    auto* object = NewObject<TableObject>(d, kObjectTable, 1, 200);
    FillMargins(object->margins, 6);
    Table* table = CreateTable(d, 2, 3);
    // The rows' cell counts add up to the three cells the table was created with. RelinkRowCells
    // comes after them, because the split of the cells between the rows depends on these counts.
    table->rows[0].cellCount = 2;
    table->rows[1].cellCount = 1;
    RelinkRowCells(table);
    for (int r = 0; r < 2; ++r) {
        TableRow& row = table->rows[r];
        row.position[0] = static_cast<int16_t>(300 * r);
        row.xOffset = static_cast<int16_t>(5 * r);
        row.height = 300;
        row.minHeight = 250;
        row.flags = static_cast<uint16_t>(r);
        row.pageColumn = 1;
    }
    // The table lies inside the object's margins. With x 200, width 1500 and margins 6, 16, 26,
    // 36, left is 206 and the width is 1500 - 6 - 26 = 1468.
    table->left = object->x + object->margins[0];
    table->width = object->width - object->margins[0] - object->margins[2];
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    FillCell(table->cells[0], kCellText, 0);
    table->cells[0].flow = MakeCellFlow(d, table, "cell text");
    FillCell(table->cells[1], kCellNestedTable, 1);
    Table* nested = CreateTable(d, 1, 1);
    nested->left = 1000;
    nested->width = 1000;
    // The owner recorded for a nested table is the outer table, not the cell; the cell refers to
    // it through its nested field.
    nested->ownerKind = kTableOwnedByCell;
    nested->owner = table;
    FillCell(nested->cells[0], kCellEmpty, 2);
    table->cells[1].nested = nested;
    FillCell(table->cells[2], kCellEmpty, 3);
    object->table = table;
    return object;
}

// A one-pixel bitmap file in the temporary folder.
void WriteSmallBitmap(char* path) {
    // 54 bytes of headers and one row of pixels. A 24-bit pixel takes 3 bytes and rows are padded
    // to a multiple of 4, hence 58. Bytes not set below stay zero through the initialiser.
    uint8_t file[58] = {'B', 'M', 58};
    file[10] = 54;
    file[14] = 40;
    file[18] = 1;
    file[22] = 1;
    file[26] = 1;
    file[28] = 24;
    file[54] = 0x11;
    file[55] = 0x22;
    file[56] = 0x33;
    // Fills path with the name, so the caller's buffer holds it afterwards and must be large
    // enough.
    MakePictureTempName(path);
    FileStream* stream = OpenStream(path, "wb");
    FileWrite(file, 1, sizeof file, stream);
    FileClose(stream);
}

// Makes a picture object backed by a real file. Embedded and linked pictures differ here only in
// one flag and in their position; both get a temporary file of their own.
PictureObject* MakePicture(Document* d, bool embedded, int x) {
    auto* picture = NewObject<PictureObject>(d, kObjectPicture, 1, x);
    if (embedded) picture->flags |= kPictureEmbedded;
    FillMargins(picture->insets, 7);
    FillMargins(picture->distances, 8);
    for (int i = 0; i < 4; ++i) SetBorder(picture->borders[i], i + 2);
    picture->borderFlags = 5;
    picture->shading.pattern = 2;
    PictureRef& ref = picture->picture;
    // The file has to be written before the picture data is loaded below, and ref.path receives
    // its name here.
    WriteSmallBitmap(ref.path);
    ref.kind = kPictureKindFile;
    ref.flags = 0x0102;
    ref.settings[0] = 3;
    ref.settings[1] = 4;
    for (int i = 0; i < 4; ++i) ref.cropShare[i] = static_cast<int16_t>(100 * i);
    picture->colours[0] = 3;
    picture->colours[1] = 0xFFFE;
    picture->origin[0] = 10;
    picture->extent[0] = 1400;
    picture->extent[1] = 600;
    picture->rotation = 4500;
    picture->setting = 6;
    // The picture's file goes with the last document that holds it.
    SetPictureFile(&ref, ref.path, 0, 1);
    LoadPictureData(nullptr, &ref);
    LinkPictureObject(d, picture);
    return picture;
}

OleObject* MakeOleObject(Document* d) {
    auto* ole = NewObject<OleObject>(d, kObjectOle, 1, 600);
    FillMargins(ole->margins, 9);
    FillMargins(ole->distances, 10);
    for (int i = 0; i < 4; ++i) SetBorder(ole->borders[i], i + 3);
    ole->shading.pattern = 4;
    ole->extent[0] = 1000;
    ole->extent[1] = 500;
    ole->setting = 7;
    // sizeof counts the closing zero, so 37 bytes are copied and dataSize is 37 too. The block
    // comes from MemAlloc, unlike the object itself, which comes from DocumentAlloc.
    const char data[] = "embedded data OcPart.1 kept as it is";
    ole->data = static_cast<uint8_t*>(MemAlloc(sizeof data));
    std::memcpy(ole->data, data, sizeof data);
    ole->dataSize = sizeof data;
    return ole;
}

// Objects of every kind the model holds: on two pages of the page list, in
// a section's lists and anchored in the text.
struct SampleObjects {
    FormFieldObject* inlineBox = nullptr;
    TextFrameObject* inlineFrame = nullptr;
    TextFrameObject* noteFrame = nullptr;
};

// Builds the objects and links them into the page lists by hand. Only the three that still need a
// code in the text are returned, since the main text is changed by the caller.
SampleObjects MakeObjects(Document* d, int16_t charFormat) {
    SampleObjects made;
    PageObjectList* pages = d->pages;
    auto* first = NewObject<TextFrameObject>(d, kObjectTextFrame, 0, 100);
    FillFrame(first);
    first->flow = MakeFrameFlow(d, first, "linked frame text");
    auto* line = NewObject<LineObject>(d, kObjectLine, 0, 300);
    line->colour = 5;
    line->lineWidth = 30;
    line->setting = 2;
    auto* group = NewObject<GroupObject>(d, kObjectGroup, 0, 500);
    FillMargins(group->margins, 0);
    // The reference point is the group's corner moved by its first two margins: x 500 + 0 = 500
    // and y 450 + 10 = 460.
    group->referenceX = group->x + group->margins[0];
    group->referenceY = group->y + group->margins[1];
    auto* ellipse = NewObject<ShapeObject>(d, kObjectEllipse, 0, 520);
    FillMargins(ellipse->margins, 1);
    ellipse->fill.pattern = 3;
    SetBorder(ellipse->outline, 2);
    ellipse->setting = 9;
    auto* rule = NewObject<RuleObject>(d, kObjectRule, 0, 540);
    rule->ruleFlags = kRuleSolid;
    rule->alignment = 2;
    rule->ruleWidth = 80;
    FillMargins(rule->margins, 2);
    rule->colours[0] = 1;
    rule->colours[1] = 2;
    rule->thickness = 15;
    // The members hang below the group and are not in the page's own list. They are chained by
    // next, but both name the group as previous, even the rule that follows the ellipse.
    // memberCount has to agree with this chain.
    group->firstMember = ellipse;
    ellipse->next = rule;
    rule->previous = group;
    ellipse->previous = group;
    group->memberCount = 2;
    // The list of page 0 is frame, line, group, linked in both directions.
    pages[0].objects = first;
    first->next = line;
    line->previous = first;
    line->next = group;
    group->previous = line;
    // A guide array starts with the number of guides, followed by their positions. Two guides need
    // three shorts, hence 6 bytes.
    short* guides = static_cast<short*>(DocumentAlloc(d, 6));
    guides[0] = 2;
    guides[1] = 1000;
    guides[2] = 5000;
    pages[0].horizontalGuides = guides;
    pages[0].pageTop = 14000;
    pages[0].firstNote = 0;

    auto* second = NewObject<TextFrameObject>(d, kObjectTextFrame, 1, 100);
    FillFrame(second);
    // Linked frames share one flow: the first shows its block 0 and this one block 1. The links in
    // both directions and the block number have to agree.
    first->nextFrame = second;
    second->previousFrame = first;
    second->flow = first->flow;
    second->blockIndex = 1;
    auto* list = NewObject<FormFieldObject>(d, kObjectDropDown, 1, 700);
    FillMargins(list->margins, 3);
    list->formSetting = 4;
    list->charFormat = static_cast<uint16_t>(charFormat);
    list->value = 1;
    list->entryCount = 3;
    // The entries lie one after another, each closed by a zero: 4 + 6 + 5 = 15 bytes. They are
    // copied by size, because a string copy would stop after "red".
    const char entries[] = "red\0green\0blue";
    list->entries = static_cast<char*>(DocumentAlloc(d, sizeof entries));
    std::memcpy(list->entries, entries, sizeof entries);
    list->entriesSize = sizeof entries;
    pages[1].objects = second;
    second->next = list;
    list->previous = second;
    // A braced list is evaluated from left to right, so the objects are registered in the same
    // order in which the loop below links them behind the drop-down list.
    DocObject* more[] = {MakeTableObject(d), MakePicture(d, true, 400), MakeOleObject(d), MakePicture(d, false, 800)};
    DocObject* previous = list;
    for (DocObject* object : more) {
        previous->next = object;
        object->previous = previous;
        previous = object;
    }
    short* vertical = static_cast<short*>(DocumentAlloc(d, 4));
    vertical[0] = 1;
    vertical[1] = 2500;
    pages[1].verticalGuides = vertical;
    pages[1].pageTop = 28000;
    pages[1].firstNote = 2;

    // Objects that stand in the text are not made with NewObject: they have page -1 and no
    // position, and are linked into no page list. A code in the main text refers to them instead.
    auto* box = static_cast<FormFieldObject*>(DocumentAlloc(d, sizeof(FormFieldObject)));
    box->kind = kObjectCheckBox;
    box->flags = 0x4000;
    box->width = 200;
    box->height = 200;
    box->page = -1;
    box->orderNumber = -1;
    FillMargins(box->margins, 4);
    box->charFormat = static_cast<uint16_t>(charFormat);
    box->value = 1;
    box->entries = static_cast<char*>(DocumentAlloc(d, 8));
    std::strcpy(box->entries, "Agreed");
    // Six letters and the closing zero, counted the same way as for the drop-down list.
    box->entriesSize = 7;
    AddObject(d, box, kAddObjectNormal);
    made.inlineBox = box;

    auto* frame = static_cast<TextFrameObject*>(DocumentAlloc(d, sizeof(TextFrameObject)));
    frame->kind = kObjectTextFrame;
    frame->flags = 0x4000;
    frame->width = 0;  // an object without extent is still saved
    frame->height = 0;
    frame->page = -1;
    frame->orderNumber = -1;
    FillFrame(frame);
    frame->flow = MakeFrameFlow(d, frame, "inline frame");
    AddObject(d, frame, kAddObjectNormal);
    made.inlineFrame = frame;

    // The note's text lives in a frame as well. FillFrame is not called for it, so it gets no
    // borders, margins or rotation here.
    auto* note = static_cast<TextFrameObject*>(DocumentAlloc(d, sizeof(TextFrameObject)));
    note->kind = kObjectTextFrame;
    note->flags = 0x4000;
    note->width = 3000;
    note->height = 300;
    note->page = -1;
    note->orderNumber = -1;
    note->flow = MakeFrameFlow(d, note, "the note");
    AddObject(d, note, kAddObjectNormal);
    made.noteFrame = note;

    Section& section = d->sections.records[0];
    // Two lists for one section, as the odd/even flag below announces: the first holds a
    // rectangle, the second only a guide.
    auto* lists = static_cast<PageObjectList*>(DocumentAlloc(d, 2 * sizeof(PageObjectList)));
    auto* header = NewObject<ShapeObject>(d, kObjectRectangle, -1, 900);
    header->flags |= kObjectPageObject;
    FillMargins(header->margins, 5);
    header->cornerWidth = 60;
    header->cornerHeight = 70;
    SetBorder(header->outline, 3);
    header->setting = 4;
    lists[0].objects = header;
    short* sectionGuides = static_cast<short*>(DocumentAlloc(d, 4));
    sectionGuides[0] = 1;
    sectionGuides[1] = 777;
    lists[1].horizontalGuides = sectionGuides;
    section.flags |= kSectionOddEvenLists;
    // Called once the lists are complete; the count must match the two that were allocated.
    AttachSectionPageObjectLists(d, &section, lists, 2);
    return made;
}

// Replaces the main flow's paragraphs and fills its page records. At least one paragraph is needed
// when there are pages, because the page loop reads the first one. The index, bookmark, column and
// section cases depend on the paragraph's number, so a short text leaves some of them out.
void BuildMainText(Document* d, const SampleOptions& o, int16_t bold, int16_t pf, int colLayout, int secIndex) {
    TextFlow* flow = d->mainFlow;
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    std::string filler(static_cast<size_t>(o.textBytes), 'x');
    for (int i = 0; i < o.paragraphs; ++i) {
        std::string text;
        uint16_t flags = 0;
        // The last paragraph stays empty and closes the flow. With five paragraphs, numbers 0 to 3
        // have text and number 4 is the empty one.
        if (i + 1 < o.paragraphs) {
            AppendText(text, "Paragraph ");
            AppendAttribute(text, kKindWeight, kAttrWeightBold);
            AppendText(text, filler.c_str());
            AppendAttribute(text, kKindWeight, kValueToBase);
            if (i == 0) {
                AppendAttribute(text, kKindFont, 1);
                AppendText(text, "font");
                AppendAttribute(text, kKindFont, kValueToBase);
                if (o.spellingMarks) AppendField(text, kFieldSpellingMark, "sp");
                AppendText(text, " tail");
            }
            if (i == 1) {
                // The index entry "Fruit:Apple", place 0.
                std::string entry(kIndexEntryCodeData, '\0');
                // Eleven characters replace eleven, so the data keeps its length. The six bytes in
                // front stay zero, and with them the place of the entry.
                entry.replace(6, 11, "Fruit:Apple");
                AppendField(text, kFieldIndexEntry, entry);
            }
            if (i == 2) {
                AppendText(text, "marked");
                // The length is given because the second byte is zero. The number 1 is the record
                // of the loaded bookmark that MakeSampleDocument adds.
                AppendField(text, kFieldBookmark, std::string("\x01\x00", 2));
                flags |= kParaHasMarks;
            }
        }
        Paragraph* p = MakeParagraph(d, text, i + 1 < o.paragraphs ? 2 : 1, bold);
        // This assignment replaces whatever flags the paragraph had, so the column and section
        // flags are added only afterwards.
        p->flags = flags | 0x8000;
        p->flags2 = static_cast<uint16_t>(i % 3);
        // Odd paragraphs get the sample format, even ones format 0.
        p->paraFormat = static_cast<uint16_t>(i % 2 ? pf : 0);
        p->columnLayout = static_cast<uint16_t>(i == 2 ? colLayout : 0);
        p->section = static_cast<uint16_t>(i == 3 ? secIndex : 0);
        if (i == 2) p->flags |= kParaColumnRegion;
        if (i == 3) p->flags |= kParaSectionStart;
        Link(first, last, p, static_cast<uint16_t>(i));
    }
    flow->firstParagraph = first;
    flow->flags = kFlowMain | 0x40;
    flow->layoutExtent = 12;
    EnsurePageRecords(flow, o.pages);
    // Fetched after EnsurePageRecords, because making room can move the records.
    PageRecord* pages = flow->pageRecords;
    Paragraph* at = first;
    for (int i = 0; i < o.pages; ++i) {
        PageRecord& page = pages[i];
        page.firstPosition.paragraph = at;
        page.firstPosition.ordinal = at->ordinal;
        page.firstPosition.offset = 3;
        page.firstPosition.charFormat = bold;
        page.firstPosition.lineIndex = 1;
        page.firstPosition.column = 1;
        page.pageIndex = static_cast<int16_t>(i);
        page.textWidth = 8310;
        page.columnLayout = static_cast<int16_t>(at->columnLayout);
        for (int k = 0; k < 4; ++k) {
            // Each page gets its own numbers: page 1 has 1, 101, 201, 301.
            page.rect[k] = static_cast<int16_t>(100 * k + i);
            page.insets[k] = static_cast<int16_t>(10 * k);
        }
        // The next page starts up to two paragraphs further on, but not at the closing paragraph.
        // With five paragraphs and four pages the pages start at paragraphs 0, 2, 3 and 3.
        for (int step = 0; step < 2 && at->next && at->next->next; ++step) at = at->next;
    }
}

// Fills the settings of the document itself, not those of its text. Strings, colours and names the
// document already holds are released before their pointers are replaced, and the new blocks come
// from the same allocator that frees them.
void FillSettings(Document* d) {
    DocumentFileSettings& s = d->fileSettings;
    DocumentSummary* summary = EnsureDocumentSummary(d);
    std::strcpy(summary->title, "Annual report");
    std::strcpy(summary->subject, "Figures");
    std::strcpy(summary->author, "A. Writer");
    std::strcpy(summary->keywords, "report, figures");
    std::strcpy(summary->comment, "Draft for the board");
    std::strcpy(d->databasePath, "\\data\\addresses.dbf");
    d->databaseKind = 5;
    s.dataSourceRecord = 100000;
    s.gridX = 0x00030000;
    s.gridY = 0x00048000;
    s.snapToGrid = 1;
    s.snapOptions = 1;
    s.snapDistance = 6;
    s.snapToMargins = 1;
    s.zoomWord = 1;
    s.zoom = 900;
    s.fieldSeparator = ';';
    d->contentsDepth = 4;
    s.contentsOptions = 1;
    s.outlineWord = 3;
    d->outlineIndentStep = 250;
    std::strcpy(s.protectionPassword, "formfill");
    d->printed = 1700000000;
    d->modifiedTime = 1700000100;
    d->created = 1600000000;
    MemFree(d->lastEditorName);
    MemFree(d->lastEditorFirstName);
    d->lastEditorName = static_cast<char*>(MemAlloc(16));
    std::strcpy(d->lastEditorName, "Writer");
    d->lastEditorFirstName = static_cast<char*>(MemAlloc(16));
    std::strcpy(d->lastEditorFirstName, "Ann");
    // Two pairs: "ab" with no second string, "c" with "de".
    s.textPairs.word = 7;
    s.textPairs.pairCount = 2;
    // Two lengths per pair, so four for two pairs. The strings are stored without a closing zero
    // and only the length tells where they end: "de" takes exactly 2 bytes.
    const uint16_t lengths[] = {2, 0, 1, 2};
    const char* strings[] = {"ab", nullptr, "c", "de"};
    s.textPairs.lengths = static_cast<uint16_t*>(MemAlloc(sizeof lengths));
    std::memcpy(s.textPairs.lengths, lengths, sizeof lengths);
    s.textPairs.strings = static_cast<char**>(MemAlloc(sizeof strings));
    for (int i = 0; i < 4; ++i) {
        if (!strings[i]) continue;
        s.textPairs.strings[i] = static_cast<char*>(MemAlloc(lengths[i]));
        std::memcpy(s.textPairs.strings[i], strings[i], lengths[i]);
    }
    // Index entries: one marked in the text below (its place in the main
    // text), an automatic one and a free slot.
    d->indexOptions = 0x82;
    int place = -1;
    // Has to be the first entry added, since the code in paragraph 1 refers to place 0 with the
    // same text.
    AddIndexReference(d, 0, 0, "Fruit:Apple", &place);
    SetIndexOccurrenceFlow(d->mainFlow, 0, 0);  // as the text's code binds it
    const IndexSubEntry automatic[] = {{0, -1, 5}, {0, -1, 0}};
    AppendIndexEntry(d, kIndexEntryAutomatic, automatic, 2, "word");
    AppendIndexEntry(d, kIndexEntryFree, nullptr, 0, "");
    d->options = 0x0108;
    d->flags = 0x0402;
    d->notePlacement = 1;
    d->noteStoredSetting = 77;
    d->backgroundColour = 3;
    d->linkColour2 = 9;
    d->linkColour3 = 11;
    // Frees the old colours while the pointer to them still exists. The count set at the end must
    // match the two entries allocated here.
    FreeDocumentColours(d);
    d->userColours = static_cast<PaletteEntry*>(MemAlloc(2 * sizeof(PaletteEntry)));
    std::strcpy(d->userColours[0].name, "Sea");
    d->userColours[0].model = kColourModelRgb;
    d->userColours[0].components[2] = 200;
    std::strcpy(d->userColours[1].name, "Sand");
    d->userColours[1].model = kColourModelCmyk;
    d->userColours[1].components[1] = 40;
    d->userColours[1].components[3] = 7;
    d->userColourCount = 2;
}

}  // namespace

DocumentPtr MakeEmptyDocument() { return DocumentPtr(CreateDocument(nullptr, 0)); }

// The text needs at least two paragraphs when objects are asked for, because their anchors go into
// the second one. doc owns the document throughout, and d is only a shorthand for the calls.
DocumentPtr MakeSampleDocument(const SampleOptions& o) {
    DocumentPtr doc(CreateDocument(nullptr, 0));
    Document* d = doc.get();
    InternFontName(d, "Arial");
    InternFontName(d, "Courier New");
    InternFontName(d, "Unused Face");
    HyperlinkEntry link{};
    std::strcpy(link.address, "http://example.org/report");
    std::strcpy(link.anchor, "figures");
    link.extra[3] = 9;
    // Added before the character format, which stores the index.
    const int linkIndex = AddHyperlink(d, &link);

    // A copy of the default record, so fields not set below keep their defaults. It must not be a
    // reference, as storing a format adds to the same array.
    CharFormat bold = d->charFormats.records[0];
    bold.font = 1;
    bold.attributes = kAttrWeightBold | kAttrItalic;
    bold.language = 7;
    bold.colour = 3;
    bold.background = 2;
    bold.hyperlink = static_cast<int16_t>(linkIndex);
    bold.offset = -10;
    bold.smallCaps = 80;
    bold.mixed = 0x0100;
    bold.fontSlot = 4;
    const int16_t boldIndex = static_cast<int16_t>(InternCharFormat(d, &bold, -1));
    // Differs from the format above only in its size. Its index is dropped, so nothing built here
    // refers to it.
    CharFormat unused = bold;
    unused.size = 999;
    InternCharFormat(d, &unused, -1);

    CharStyle style{};
    std::strcpy(style.name, "Emphasis");
    style.charFormat = boldIndex;
    style.flags = 0x10;
    style.sizePercent = 120;
    style.differences = kCharDiffItalic | kCharDiffWeight;
    AddCharStyle(d, &style);

    TabStop stops[2] = {{1, 0, 1200}, {2, 1, 2400}};
    TabStopSet tabs{2, 720, stops};
    const int tabIndex = FindOrAddTabSet(d, &tabs);
    NumberingFormat numbering = d->numberings.records[0];
    numbering.kind = 5;
    numbering.start = 3;
    std::strcpy(numbering.prefix, "(");
    std::strcpy(numbering.suffix, ")");
    numbering.numberFormat = boldIndex;
    const int numberingIndex = InternNumbering(d, &numbering);
    BorderSet borders = d->borderSets.records[0];
    SetBorder(borders.top, 1);
    SetBorder(borders.left, 2);
    borders.shading.pattern = 1;
    borders.shading.percent = 20;
    const int bordersIndex = InternBorderSet(d, &borders);
    ParagraphBaseFormat drop{kDropInitialOn, 0, 10, 20, 30, 3, boldIndex};
    const int dropIndex = InternDropInitial(d, &drop);
    // Gathers the indexes of the tab set, numbering, borders, drop initial and character format,
    // which is why all of those are stored first.
    ParaFormat para = d->paraFormats.records[0];
    para.flags = 2 | kParaKeepTogether;
    para.leftIndent = 300;
    para.firstIndent = -150;
    para.spaceAfter = 120;
    para.lineSpacing = 150;
    para.outlineLevel = 2;
    para.tabSet = static_cast<int16_t>(tabIndex);
    para.numbering = static_cast<int16_t>(numberingIndex);
    para.borders = static_cast<int16_t>(bordersIndex);
    para.dropInitial = static_cast<int16_t>(dropIndex);
    para.charFormat = boldIndex;
    const int16_t paraIndex = static_cast<int16_t>(InternParagraphFormat(d, &para, -1));
    ParaStyle paraStyle{};
    std::strcpy(paraStyle.name, "Quotation");
    paraStyle.paraFormat = paraIndex;
    paraStyle.nextStyle = 0;
    paraStyle.differences = kParaDiffLeftIndent;
    paraStyle.charDifferences = kCharDiffFont;
    AddParaStyle(d, &paraStyle);
    ColumnLayout columns = d->columnLayouts.records[0];
    columns.columnCount = 2;
    columns.spacing = 400;
    SetBorder(columns.separator, 4);
    const int columnIndex = AddColumnLayout(d, &columns);
    Section section = d->sections.records[0];
    // The copy would otherwise share the page object lists of section 0, so it starts without any.
    section.pageObjectLists = 0;
    section.listCount = 0;
    section.margins[0] = 1000;
    section.firstPageNumber = 5;
    section.pageCount = 3;
    section.headerlessPages = 1;
    section.gutter = 60;
    section.orientation = 1;
    section.settings[3] = 8;
    section.layoutWords[0] = 4;
    section.firstPageIndex = 1;
    const int sectionIndex = AddSection(d, &section);
    CellBorders cell = d->cellBorders.records[0];
    SetBorder(cell.sides[2], 5);
    InternCellBorders(d, &cell);

    FillSettings(d);
    if (o.passwords) {
        SetPasswordState(&d->password, "reader", "writer");
        // Added after SetPasswordState, so that setting the passwords cannot overwrite the flag.
        d->password.accessFlags |= kPasswordFullAccess;
        d->fileSettings.cipherWord = 0x0101;
    }
    // A deleted bookmark, and one whose code stands in the text as read from a file.
    AddBookmark(d, "introduction");
    d->bookmarks.records[0].state = kBookmarkSuperseded;
    // Added second and therefore record 1, the number the bookmark code in paragraph 2 carries.
    AddBookmark(d, "figures");
    d->bookmarks.records[1].state = kBookmarkLoaded;
    BuildMainText(d, o, boldIndex, paraIndex, columnIndex, sectionIndex);
    if (o.objects) {
        SampleObjects objects = MakeObjects(d, boldIndex);
        // The anchors go into paragraph 1 of the text built above.
        Paragraph* p = d->mainFlow->firstParagraph->next;
        // Built with an explicit length, since the paragraph's codes can contain zero bytes.
        std::string text(p->text, p->length);
        AppendAnchor(d, text, objects.inlineBox);
        AppendAnchor(d, text, objects.inlineFrame);
        char code[kFootnoteCodeLength];
        BuildFootnoteCode(d, code, objects.noteFrame, "", kFootnoteReference);
        // The 4 skips the head of the code: marker, two length bytes and kind, as in AppendField.
        code[4 + kFootnoteRegistrationOffset] = 1;  // the first note of the list
        text.append(code, kFootnoteCodeLength);
        // The note's position is where its code starts, which is the end of the text less the
        // length of the code. It is right only while the footnote code is the last thing appended.
        auto* notes = static_cast<NoteEntry*>(DocumentAlloc(d, sizeof(NoteEntry)));
        *notes = NoteEntry{objects.noteFrame, p, 1, static_cast<int32_t>(text.size() - kFootnoteCodeLength), 0, 1, 250};
        d->notes.records = notes;
        d->notes.count = 1;
        d->hasNotes = 1;
        objects.inlineBox->anchorFlow = objects.inlineFrame->anchorFlow = d->mainFlow;
        objects.inlineBox->anchorParagraph = objects.inlineFrame->anchorParagraph = p;
        // The paragraph has to be given its new length before the copy, as the text is now longer;
        // p->text is read again afterwards in case it moved.
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        std::memcpy(p->text, text.data(), text.size());
        p->flags |= kParaHasAnchors;
        // The last line takes in the added codes. If it starts at 60 and the text grows from 120
        // to 150 bytes, its length goes from 60 to 90.
        p->lines[p->lineCount - 1].textLength =
            static_cast<uint16_t>(text.size() - p->lines[p->lineCount - 1].textOffset);
    }
    return doc;
}
