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
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/bookmarks.h"
#include "fields/footnotes.h"
#include "fields/hyperlinks.h"
#include "fields/index_entries.h"
#include "layout/formatter/layout_records.h"
#include "objects/form_field_object.h"
#include "objects/object_lifecycle.h"
#include "objects/ole_object.h"
#include "objects/shape_objects.h"
#include "pictures/pictures.h"
#include "tables/table.h"

namespace {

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

void FillMargins(int16_t* margins, int base) {
    for (int i = 0; i < 4; ++i) margins[i] = static_cast<int16_t>(base + 10 * i);
}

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
    text.append(code, kAttributeCodeLength);
}

void AppendAnchor(Document* d, std::string& text, DocObject* object) {
    char code[kAnchorCodeLength];
    WriteObjectAnchor(d, 0, object, code);
    text.append(code, kAnchorCodeLength);
}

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

Paragraph* MakeParagraph(Document* d, const std::string& text, int lines, int16_t charFormat) {
    Paragraph* p = AllocParagraph(d, static_cast<uint16_t>(text.size()), lines);
    std::memcpy(p->text, text.data(), text.size());
    p->text[text.size()] = 0;
    p->lineCount = static_cast<uint16_t>(lines);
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
    int16_t geometry[kFlowGeometryWords] = {0, 0, 1500, 700, 20, 20, 20, 20};
    TextFlow* flow = CreateTextFlow(d, frame->page, geometry, kFlowFrame, frame, 0);
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    Link(first, last, MakeParagraph(d, words, 1, 0), 0);
    Link(first, last, MakeParagraph(d, "", 1, 0), 1);
    flow->firstParagraph = first;
    flow->pageRecords[0].firstPosition.paragraph = first;
    flow->paragraphGap = 0x18000;
    flow->layoutExtent = 77;
    return flow;
}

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
    flow->pageRecords[0].firstPosition.paragraph = first;
    return flow;
}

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
    MakePictureTempName(path);
    FileStream* stream = OpenStream(path, "wb");
    FileWrite(file, 1, sizeof file, stream);
    FileClose(stream);
}

PictureObject* MakePicture(Document* d, bool embedded, int x) {
    auto* picture = NewObject<PictureObject>(d, kObjectPicture, 1, x);
    if (embedded) picture->flags |= kPictureEmbedded;
    FillMargins(picture->insets, 7);
    FillMargins(picture->distances, 8);
    for (int i = 0; i < 4; ++i) SetBorder(picture->borders[i], i + 2);
    picture->borderFlags = 5;
    picture->shading.pattern = 2;
    PictureRef& ref = picture->picture;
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
    group->firstMember = ellipse;
    ellipse->next = rule;
    rule->previous = group;
    ellipse->previous = group;
    group->memberCount = 2;
    pages[0].objects = first;
    first->next = line;
    line->previous = first;
    line->next = group;
    group->previous = line;
    short* guides = static_cast<short*>(DocumentAlloc(d, 6));
    guides[0] = 2;
    guides[1] = 1000;
    guides[2] = 5000;
    pages[0].horizontalGuides = guides;
    pages[0].pageTop = 14000;
    pages[0].firstNote = 0;

    auto* second = NewObject<TextFrameObject>(d, kObjectTextFrame, 1, 100);
    FillFrame(second);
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
    const char entries[] = "red\0green\0blue";
    list->entries = static_cast<char*>(DocumentAlloc(d, sizeof entries));
    std::memcpy(list->entries, entries, sizeof entries);
    list->entriesSize = sizeof entries;
    pages[1].objects = second;
    second->next = list;
    list->previous = second;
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
    AttachSectionPageObjectLists(d, &section, lists, 2);
    return made;
}

void BuildMainText(Document* d, const SampleOptions& o, int16_t bold, int16_t pf, int colLayout, int secIndex) {
    TextFlow* flow = d->mainFlow;
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    std::string filler(static_cast<size_t>(o.textBytes), 'x');
    for (int i = 0; i < o.paragraphs; ++i) {
        std::string text;
        uint16_t flags = 0;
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
                entry.replace(6, 11, "Fruit:Apple");
                AppendField(text, kFieldIndexEntry, entry);
            }
            if (i == 2) {
                AppendText(text, "marked");
                AppendField(text, kFieldBookmark, std::string("\x01\x00", 2));
                flags |= kParaHasMarks;
            }
        }
        Paragraph* p = MakeParagraph(d, text, i + 1 < o.paragraphs ? 2 : 1, bold);
        p->flags = flags | 0x8000;
        p->flags2 = static_cast<uint16_t>(i % 3);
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
            page.rect[k] = static_cast<int16_t>(100 * k + i);
            page.insets[k] = static_cast<int16_t>(10 * k);
        }
        for (int step = 0; step < 2 && at->next && at->next->next; ++step) at = at->next;
    }
}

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

// ---- Comparison ----

std::string Describe(const char* what, int index) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %d differs", what, index);
    return text;
}

template <typename Record>
std::string ComparePool(const char* what, const DocumentPool<Record>& a, const DocumentPool<Record>& b) {
    if (a.count != b.count) return std::string(what) + " count differs";
    for (int i = 0; i < a.count; ++i) {
        if (std::memcmp(&a.records[i], &b.records[i], sizeof(Record)) != 0) return Describe(what, i);
    }
    return std::string();
}

std::string CompareObject(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible);

std::string CompareChain(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible) {
    for (; a || b; a = a->next, b = b->next) {
        if (!a || !b) return "object chains differ in length";
        std::string difference = CompareObject(da, a, db, b, compatible);
        if (!difference.empty()) return difference;
    }
    return std::string();
}

std::string CompareFlow(Document* da, TextFlow* a, Document* db, TextFlow* b, bool compatible);

std::string CompareTables(Document* da, const Table* a, Document* db, const Table* b, bool compatible) {
    if (!a || !b) return "table missing";
    if (a->rowCount != b->rowCount || a->cellCount != b->cellCount || a->left != b->left || a->width != b->width ||
        a->ownerKind != b->ownerKind)
        return "table head differs";
    for (int r = 0; r < a->rowCount; ++r) {
        const TableRow& x = a->rows[r];
        const TableRow& y = b->rows[r];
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
        if (!x.flow != !y.flow || !x.nested != !y.nested) return Describe("content of table cell", c);
        std::string difference = x.flow     ? CompareFlow(da, x.flow, db, y.flow, compatible)
                                 : x.nested ? CompareTables(da, x.nested, db, y.nested, compatible)
                                            : std::string();
        if (!difference.empty()) return difference;
    }
    return std::string();
}

bool FormField(const DocObject* object) { return object->kind == kObjectCheckBox || object->kind == kObjectDropDown; }

std::string CompareObject(Document* da, const DocObject* a, Document* db, const DocObject* b, bool compatible) {
    std::string name = std::string("object ") + a->name;
    // The older form knows no form fields: a rectangle stands in their place.
    if (compatible && FormField(a)) return b->kind == kObjectRectangle ? std::string() : name + ": no rectangle";
    if (a->kind != b->kind || a->flags != b->flags || a->x != b->x || a->y != b->y || a->width != b->width ||
        a->height != b->height || a->page != b->page || a->listPosition != b->listPosition)
        return name + ": header differs";
    if (!compatible &&
        (a->displayFlags != b->displayFlags || a->orderNumber != b->orderNumber || std::strcmp(a->name, b->name) != 0))
        return name + ": number, name or state differs";
    switch (a->kind) {
        case kObjectTextFrame: {
            auto* x = static_cast<const TextFrameObject*>(a);
            auto* y = static_cast<const TextFrameObject*>(b);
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
            if (!x->flow || !y->flow) return name + ": frame without text";
            if (x->flow->paragraphGap != y->flow->paragraphGap) return name + ": flow setting differs";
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
            if (!(a->flags & kPictureEmbedded) && std::strcmp(p.path, q.path) != 0) same = false;
            return same ? std::string() : name + ": picture differs";
        }
        case kObjectOle: {
            auto* x = static_cast<const OleObject*>(a);
            auto* y = static_cast<const OleObject*>(b);
            bool same = !std::memcmp(x->margins, y->margins, sizeof x->margins) &&
                        !std::memcmp(x->distances, y->distances, sizeof x->distances) &&
                        !std::memcmp(x->borders, y->borders, sizeof x->borders) && x->borderFlags == y->borderFlags &&
                        !std::memcmp(&x->shading, &y->shading, sizeof x->shading) &&
                        !std::memcmp(x->extent, y->extent, sizeof x->extent) && x->setting == y->setting &&
                        x->dataSize == y->dataSize && !std::memcmp(x->data, y->data, x->dataSize);
            return same ? std::string() : name + ": OLE object differs";
        }
        default:
            return name + ": kind not compared";
    }
}

std::string CompareParagraph(Document* da, const Paragraph* a, Document* db, const Paragraph* b, bool compatible,
                             int index) {
    const uint16_t kept = static_cast<uint16_t>(~0x7800);
    if ((a->flags & kept) != (b->flags & kept) || a->flags2 != b->flags2 || a->paraFormat != b->paraFormat ||
        a->columnLayout != b->columnLayout || a->section != b->section || a->lineCount != b->lineCount)
        return Describe("paragraph record", index);
    if (!(b->flags & 0x4000)) return Describe("paragraph not marked as read", index);
    if (std::memcmp(a->lines, b->lines, a->lineCount * sizeof(LineRecord)) != 0) {
        // Line records keep their offsets only when the text kept its length.
        if (a->length == b->length) return Describe("line records of paragraph", index);
    }
    if (a->length != b->length) return Describe("text length of paragraph", index);
    for (uint16_t at = 0; at < a->length; at = NextUnitOffset(a->text, a->length, at)) {
        const char* x = a->text + at;
        const char* y = b->text + at;
        if (static_cast<uint8_t>(x[0]) == kCodeAnchor) {
            DocObject* ox = ReadObjectAnchor(da, x, a->length - at);
            if (compatible && ox && (FormField(ox) || ox->kind == kObjectTextFrame)) {
                if (std::string(y, kAnchorCodeLength) != std::string(kAnchorCodeLength, ' '))
                    return Describe("blanked anchor of paragraph", index);
                continue;
            }
            DocObject* oy = ReadObjectAnchor(db, y, b->length - at);
            if (!ox || !oy) return Describe("anchor of paragraph", index);
            std::string difference = CompareObject(da, ox, db, oy, compatible);
            if (!difference.empty()) return difference;
            continue;
        }
        uint16_t unit = NextUnitOffset(a->text, a->length, at) - at;
        if (static_cast<uint8_t>(x[0]) == kCodeField && FieldKind(x) == kFieldFootnote) {
            DocObject* fx = FootnoteFrameOfCode(da, x);
            DocObject* fy = FootnoteFrameOfCode(db, y);
            if (!fx != !fy) return Describe("note frame of paragraph", index);
            if (fx) {
                std::string difference = CompareObject(da, fx, db, fy, compatible);
                if (!difference.empty()) return difference;
            }
            if (std::memcmp(x, y, 6) || std::memcmp(x + 10, y + 10, unit - 10))
                return Describe("note code of paragraph", index);
            continue;
        }
        if (std::memcmp(x, y, unit) != 0) return Describe("text of paragraph", index);
    }
    return std::string();
}

std::string CompareFlow(Document* da, TextFlow* a, Document* db, TextFlow* b, bool compatible) {
    if ((a->flags | 0) != b->flags) return "flow flags differ";
    if (a->layoutExtent != b->layoutExtent) return "flow setting differs";
    const Paragraph* x = a->firstParagraph;
    const Paragraph* y = b->firstParagraph;
    for (int i = 0; x || y; ++i, x = x->next, y = y->next) {
        if (!x || !y) return "paragraph counts differ";
        std::string difference = CompareParagraph(da, x, db, y, compatible, i);
        if (!difference.empty()) return difference;
    }
    if (a->pageCount != b->pageCount) return "page record counts differ";
    for (int i = 0; i < a->pageCount; ++i) {
        const PageRecord& p = a->pageRecords[i];
        const PageRecord& q = b->pageRecords[i];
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

std::string CompareLists(Document* da, const PageObjectList* a, Document* db, const PageObjectList* b, int count,
                         bool compatible) {
    for (int i = 0; i < count; ++i) {
        if (a[i].pageTop != b[i].pageTop || a[i].firstNote != b[i].firstNote) return Describe("page list head", i);
        for (auto guides : {&PageObjectList::horizontalGuides, &PageObjectList::verticalGuides}) {
            const int16_t* x = a[i].*guides;
            const int16_t* y = b[i].*guides;
            if (!x != !y || (x && std::memcmp(x, y, 2 * (x[0] + 1)) != 0)) return Describe("guides of list", i);
        }
        std::string difference = CompareChain(da, a[i].objects, db, b[i].objects, compatible);
        if (!difference.empty()) return difference;
    }
    return std::string();
}

#define RETURN_IF(difference)          \
    do {                               \
        std::string d_ = (difference); \
        if (!d_.empty()) return d_;    \
    } while (0)

}  // namespace

DocumentPtr MakeEmptyDocument() { return DocumentPtr(CreateDocument(nullptr, 0)); }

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
    const int linkIndex = AddHyperlink(d, &link);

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
        d->password.accessFlags |= kPasswordFullAccess;
        d->fileSettings.cipherWord = 0x0101;
    }
    // A deleted bookmark, and one whose code stands in the text as read from a file.
    AddBookmark(d, "introduction");
    d->bookmarks.records[0].state = kBookmarkSuperseded;
    AddBookmark(d, "figures");
    d->bookmarks.records[1].state = kBookmarkLoaded;
    BuildMainText(d, o, boldIndex, paraIndex, columnIndex, sectionIndex);
    if (o.objects) {
        SampleObjects objects = MakeObjects(d, boldIndex);
        // The anchors go into paragraph 1 of the text built above.
        Paragraph* p = d->mainFlow->firstParagraph->next;
        std::string text(p->text, p->length);
        AppendAnchor(d, text, objects.inlineBox);
        AppendAnchor(d, text, objects.inlineFrame);
        char code[kFootnoteCodeLength];
        BuildFootnoteCode(d, code, objects.noteFrame, "", kFootnoteReference);
        code[4 + kFootnoteRegistrationOffset] = 1;  // the first note of the list
        text.append(code, kFootnoteCodeLength);
        auto* notes = static_cast<NoteEntry*>(DocumentAlloc(d, sizeof(NoteEntry)));
        *notes = NoteEntry{objects.noteFrame, p, 1, static_cast<int32_t>(text.size() - kFootnoteCodeLength), 0, 1, 250};
        d->notes.records = notes;
        d->notes.count = 1;
        d->hasNotes = 1;
        objects.inlineBox->anchorFlow = objects.inlineFrame->anchorFlow = d->mainFlow;
        objects.inlineBox->anchorParagraph = objects.inlineFrame->anchorParagraph = p;
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        std::memcpy(p->text, text.data(), text.size());
        p->flags |= kParaHasAnchors;
        p->lines[p->lineCount - 1].textLength =
            static_cast<uint16_t>(text.size() - p->lines[p->lineCount - 1].textOffset);
    }
    return doc;
}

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
    RETURN_IF(ComparePool("paragraph base format", a->dropCaps, b->dropCaps));
    RETURN_IF(ComparePool("hyperlink", a->hyperlinks, b->hyperlinks));
    // Where a bookmark stands is learnt again from its code.
    if (a->bookmarks.count != b->bookmarks.count) return "bookmark count differs";
    for (int i = 0; i < a->bookmarks.count; ++i) {
        const Bookmark& x = a->bookmarks.records[i];
        const Bookmark& y = b->bookmarks.records[i];
        if (BookmarkExists(x) != BookmarkExists(y) || std::strcmp(x.name, y.name) != 0) return Describe("bookmark", i);
    }
    if (a->tabSets.count != b->tabSets.count) return "tab set count differs";
    for (int i = 0; i < a->tabSets.count; ++i) {
        const TabStopSet& x = a->tabSets.records[i];
        const TabStopSet& y = b->tabSets.records[i];
        bool freeX = x.count < 0, freeY = y.count < 0;
        if (freeX != freeY || (!freeX && !TabSetsEqual(&x, &y))) return Describe("tab set", i);
    }
    if (a->sections.count != b->sections.count) return "section count differs";
    for (int i = 0; i < a->sections.count; ++i) {
        const Section& x = a->sections.records[i];
        const Section& y = b->sections.records[i];
        if (std::memcmp(x.pageRect, y.pageRect, sizeof x.pageRect) ||
            std::memcmp(x.margins, y.margins, sizeof x.margins) || x.gutter != y.gutter ||
            x.orientation != y.orientation || std::memcmp(x.settings, y.settings, sizeof x.settings) ||
            x.listCount != y.listCount || x.headerlessPages != y.headerlessPages ||
            x.firstPageNumber != y.firstPageNumber || x.sectionNumber != y.sectionNumber ||
            x.pageCount != y.pageCount || (x.flags & 0xFFFF & ~kSectionInUse) != (y.flags & ~kSectionInUse) ||
            x.layoutWords[0] != y.layoutWords[0] || x.layoutWords[1] != y.layoutWords[1] ||
            x.firstPageIndex != y.firstPageIndex)
            return Describe("section", i);
        if (x.listCount)
            RETURN_IF(CompareLists(a, SectionPageObjectLists(a, &x), b, SectionPageObjectLists(b, &y), x.listCount,
                                   compatible));
    }
    const DocumentFileSettings& s = a->fileSettings;
    const DocumentFileSettings& t = b->fileSettings;
    if (!a->summary != !b->summary || (a->summary && std::memcmp(a->summary, b->summary, sizeof *a->summary)))
        return "summary differs";
    if (std::strcmp(a->databasePath, b->databasePath) || a->databaseKind != b->databaseKind ||
        s.dataSourceRecord != t.dataSourceRecord)
        return "data source differs";
    if (s.gridX != t.gridX || s.gridY != t.gridY || s.snapToGrid != t.snapToGrid || s.snapOptions != t.snapOptions ||
        s.snapDistance != t.snapDistance || s.snapToMargins != t.snapToMargins)
        return "grid differs";
    if (s.zoom != t.zoom || (s.zoomWord & 0xFF) != (t.zoomWord & 0xFF) || a->options != b->options)
        return "options differ";
    if ((a->flags & 0x3FFF) != (b->flags & 0x3FFF)) return "document flags differ";
    if (s.fieldSeparator != t.fieldSeparator || a->contentsDepth != b->contentsDepth ||
        s.contentsOptions != t.contentsOptions || s.outlineWord != t.outlineWord ||
        a->outlineIndentStep != b->outlineIndentStep)
        return "small settings differ";
    if (std::memcmp(s.protectionPassword, t.protectionPassword, sizeof s.protectionPassword))
        return "protection password differs";
    if (a->printed != b->printed || a->modifiedTime != b->modifiedTime || a->created != b->created ||
        std::strcmp(a->lastEditorName, b->lastEditorName) ||
        std::strcmp(a->lastEditorFirstName, b->lastEditorFirstName))
        return "last change differs";
    const TextPairTable& p = s.textPairs;
    const TextPairTable& q = t.textPairs;
    if (p.word != q.word || p.pairCount != q.pairCount) return "text pairs differ";
    for (int i = 0; i < 2 * p.pairCount; ++i) {
        if (p.lengths[i] != q.lengths[i] || (p.lengths[i] && std::memcmp(p.strings[i], q.strings[i], p.lengths[i])))
            return Describe("text pair string", i);
    }
    if (a->notes.count != b->notes.count || a->hasNotes != b->hasNotes) return "note lists differ";
    for (int i = 0; i < a->notes.count; ++i) {
        const NoteEntry& x = a->notes.records[i];
        const NoteEntry& y = b->notes.records[i];
        if (x.page != y.page || x.number != y.number || x.height != y.height || x.ordinal != y.ordinal ||
            x.offset != y.offset || !y.frame || !y.paragraph ||
            (!compatible && std::strcmp(x.frame->name, y.frame->name) != 0))
            return Describe("note entry", i);
    }
    if (a->indexOptions != b->indexOptions || a->indexEntries.count != b->indexEntries.count)
        return "index table differs";
    for (int i = 0; i < a->indexEntries.count; ++i) {
        const IndexEntry& x = *a->indexEntries.records[i];
        const IndexEntry& y = *b->indexEntries.records[i];
        if (x.flags != y.flags || x.subEntryCount != y.subEntryCount || std::strcmp(x.text, y.text))
            return Describe("index entry", i);
        for (int k = 0; k < x.subEntryCount; ++k) {
            const IndexSubEntry& u = x.subEntries[k];
            const IndexSubEntry& v = y.subEntries[k];
            // A place without a flow is stored as free; its flow comes back from the text's code.
            const int16_t key = u.flow ? u.pageKey : -1;
            // Automatic places get their flows from the next index build, marked ones from their codes.
            const bool marked = !(x.flags & kIndexEntryAutomatic);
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
    if (!compatible && std::memcmp(&a->password, &b->password, sizeof a->password - sizeof(uint16_t)))
        return "passwords differ";
    RETURN_IF(CompareFlow(a, a->mainFlow, b, b->mainFlow, compatible));
    RETURN_IF(CompareLists(a, a->pages, b, b->pages, a->mainFlow->pageCount, compatible));
    // The older form leaves the objects anchored in text out.
    if (!compatible && a->objectCount != b->objectCount) return "object counts differ";
    return std::string();
}
