#include "interchange/rtf_writer/rtf_objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/table_cells.h"
#include "document/objects/text_frames.h"
#include "interchange/rtf_units.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "interchange/rtf_writer/rtf_formats.h"
#include "interchange/rtf_writer/rtf_header.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "interchange/rtf_writer/rtf_shapes.h"
#include "interchange/rtf_writer/rtf_text.h"
#include "layout/formatter/text_wrap.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"

namespace {

constexpr uint32_t kPictureHeaderBytes = 32;
constexpr int kLinkedNameAttempts = 1000;

struct StreamCloser {
    void operator()(FileStream* stream) const { FileClose(stream); }
};

// The forms of picture data RTF holds: placeable metafiles and the raster forms.
enum PictureFileForm { kFormUnknown, kFormMetafile, kFormBitmap, kFormPng, kFormJpeg };

PictureFileForm FormOfPictureFile(const uint8_t* head, uint32_t count) {
    if (count >= 2 && head[0] == 'B' && head[1] == 'M') return kFormBitmap;
    if (count >= 8 && std::memcmp(head, "\x89PNG\r\n\x1A\n", 8) == 0) return kFormPng;
    if (count >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return kFormJpeg;
    return kFormUnknown;
}

// A byte as two hex digits, the line ending at the line width.
int PutHexByte(RtfWriteState* state, int c) {
    static const char kHex[] = "0123456789abcdef";
    if (PutOutputByte(&state->output, static_cast<uint8_t>(kHex[c >> 4])) ||
        PutOutputByte(&state->output, static_cast<uint8_t>(kHex[c & 15])))
        return 1;
    state->column += 2;
    return state->column >= kRtfLineWidth && WriteRtfLineEnd(state);
}

// What follows hex data starts a line of its own: where its lines break
// does not hang on the data's size.
int EndHexData(RtfWriteState* state) {
    if (state->column > 0 && WriteRtfLineEnd(state)) return 1;
    state->separatorNotNeeded = 1;
    return 0;
}

// Every remaining byte of the input as two hex digits, lines ending at the line width.
int WriteHexData(RtfWriteState* state, StreamInput* input) {
    // The converter form refers to the picture's file instead.
    if (state->mode == kRtfModeConverterForm) return 0;
    if (WriteRtfSeparator(state)) return 1;
    for (int c; (c = NextInputByte(input)) >= 0;)
        if (PutHexByte(state, c)) return 1;
    return EndHexData(state) || input->failed;
}

// An embedded object of another program: its data as the document holds
// it, in the object group's data, with its size. This program cannot show
// the object, so it has no picture to give as the group's result.
int WriteEmbeddedObject(RtfWriteState* state, const OleObject* ole) {
    if (state->mode == kRtfModeConverterForm || !ole->data || ole->dataSize == 0) return 0;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfObject) || RtfWriteKeyword(state, kRtfObjemb) ||
        RtfWriteKeyword(state, kRtfObjw, true, TwipsOfUnits(ole->width)) ||
        RtfWriteKeyword(state, kRtfObjh, true, TwipsOfUnits(ole->height)) || OpenRtfDestination(state, kRtfObjdata) ||
        WriteRtfSeparator(state))
        return 1;
    for (uint32_t i = 0; i < ole->dataSize; ++i)
        if (PutHexByte(state, ole->data[i])) return 1;
    return EndHexData(state) || CloseRtfGroup(state) || CloseRtfGroup(state);
}

// The width and height the picture is shown at inside its insets, in twips.
void ShownTwips(const PictureObject* picture, int32_t* width, int32_t* height) {
    *width = TwipsOfUnits(picture->width - picture->insets[0] - picture->insets[2]);
    *height = TwipsOfUnits(picture->height - picture->insets[1] - picture->insets[3]);
}

// RTF crops are lengths cut off the whole picture at its goal size; the scales
// then take what is left to the size shown.
struct PictureScales {
    int32_t cut[4];  // twips cut off the goal: left, top, right, bottom
    int32_t x, y;    // percent; 0 where the goal keeps nothing
    bool exact;      // a reader applying them shows the picture at its size
};

PictureScales ScalesOfGoal(const PictureObject* picture, int32_t goalWidth, int32_t goalHeight) {
    PictureScales s = {};
    const int16_t* crop = picture->picture.cropShare;
    s.cut[0] = CroppedLength(goalWidth, crop[0]);
    s.cut[1] = CroppedLength(goalHeight, crop[1]);
    s.cut[2] = CroppedLength(goalWidth, crop[2]);
    s.cut[3] = CroppedLength(goalHeight, crop[3]);
    // The scales are taken as a reader applies them, to the goal in the document's units: by way of the
    // twips of the size shown they could come out a percent off, and the picture grow a unit when read back.
    const int32_t keptWide = RtfTwips(goalWidth - s.cut[0] - s.cut[2]);
    const int32_t keptHigh = RtfTwips(goalHeight - s.cut[1] - s.cut[3]);
    if (keptWide <= 0 || keptHigh <= 0) return s;
    const int32_t shownWide = picture->width - picture->insets[0] - picture->insets[2];
    const int32_t shownHigh = picture->height - picture->insets[1] - picture->insets[3];
    s.x = MulDivRound(shownWide, 100, keptWide);
    s.y = MulDivRound(shownHigh, 100, keptHigh);
    s.exact = MulDivRound(keptWide, s.x, 100) == shownWide && MulDivRound(keptHigh, s.y, 100) == shownHigh;
    return s;
}

int WriteScaleAndCrops(RtfWriteState* state, const PictureObject* picture, int32_t goalWidth, int32_t goalHeight) {
    const PictureScales s = ScalesOfGoal(picture, goalWidth, goalHeight);
    const int32_t* cut = s.cut;
    if ((s.x != 100 || s.y != 100) && s.x > 0 && s.y > 0 &&
        (RtfWriteKeyword(state, kRtfPicscalex, s.x) || RtfWriteKeyword(state, kRtfPicscaley, s.y)))
        return 1;
    static const int kCropWords[] = {kRtfPiccropl, kRtfPiccropt, kRtfPiccropr, kRtfPiccropb};
    for (int i = 0; i < 4; ++i)
        if (cut[i] && RtfWriteKeyword(state, kCropWords[i], cut[i])) return 1;
    return 0;
}

// The form of the picture's data, the input begun at the data; kFormUnknown for data that cannot be written,
// a metafile or bitmap cut short within its file header among them.
PictureFileForm PictureDataForm(const PictureObject* picture, FileStream* stream, StreamInput* input) {
    BeginStreamInput(input, stream);
    if (picture->picture.dataOffset && FileSeek(stream, static_cast<int32_t>(picture->picture.dataOffset), 0))
        return kFormUnknown;
    const uint32_t have = PeekInputBytes(input, kPictureHeaderBytes);
    if (picture->picture.storedForm != kPicturePlaceableMetafile &&
        !(have >= 4 && GetU32LE(input->data) == kPlaceableMetafileKey)) {
        const PictureFileForm form = FormOfPictureFile(input->data, have);
        return form == kFormBitmap && have < static_cast<uint32_t>(kBitmapFileHeaderSize) ? kFormUnknown : form;
    }
    return PeekInputBytes(input, kPlaceableHeaderSize) < static_cast<uint32_t>(kPlaceableHeaderSize) ? kFormUnknown
                                                                                                     : kFormMetafile;
}

// The goal of a picture its data does not size: the whole picture at the size its part inside the crops is
// shown.
int WriteShownGoal(RtfWriteState* state, const PictureObject* picture) {
    int32_t shownWidth, shownHeight;
    ShownTwips(picture, &shownWidth, &shownHeight);
    const int16_t* crop = picture->picture.cropShare;
    const int32_t goalWidth = UncroppedLength(shownWidth, crop[0], crop[2]);
    const int32_t goalHeight = UncroppedLength(shownHeight, crop[1], crop[3]);
    return RtfWriteKeyword(state, kRtfPicwgoal, goalWidth) || RtfWriteKeyword(state, kRtfPichgoal, goalHeight) ||
           WriteScaleAndCrops(state, picture, goalWidth, goalHeight);
}

// A placeable metafile: its header gives the size and the units per inch.
int WriteMetafile(RtfWriteState* state, const PictureObject* picture, StreamInput* input) {
    const uint8_t* header = input->data + input->position;
    const int32_t w = static_cast<int16_t>(GetU16LE(header + 10) - GetU16LE(header + 6));
    const int32_t h = static_cast<int16_t>(GetU16LE(header + 12) - GetU16LE(header + 8));
    const int32_t unitsPerInch = GetU16LE(header + 14);
    input->position += kPlaceableHeaderSize;
    if (RtfWriteKeyword(state, kRtfWmetafile, 8) || RtfWriteKeyword(state, kRtfPicw, w) ||
        RtfWriteKeyword(state, kRtfPich, h))
        return 1;
    // A header without units per inch, or whose width or height comes to no twips, sizes nothing: the goal is
    // then the size the picture is shown at, which a goal of nothing would lose (a picture without size is left
    // out when read). So it is where whole percents of the header's size cannot give the size shown.
    const int32_t goalWidth = unitsPerInch ? MulDivRound(w, 1440, unitsPerInch) : 0;
    const int32_t goalHeight = unitsPerInch ? MulDivRound(h, 1440, unitsPerInch) : 0;
    if (goalWidth <= 0 || goalHeight <= 0 || !ScalesOfGoal(picture, goalWidth, goalHeight).exact)
        return WriteShownGoal(state, picture) || WriteHexData(state, input);
    return RtfWriteKeyword(state, kRtfPicwgoal, goalWidth) || RtfWriteKeyword(state, kRtfPichgoal, goalHeight) ||
           WriteScaleAndCrops(state, picture, goalWidth, goalHeight) || WriteHexData(state, input);
}

// Raster pictures: device-independent bitmaps without their file header,
// PNG and JPEG files whole.
int WriteRaster(RtfWriteState* state, const PictureObject* picture, StreamInput* input, PictureFileForm form) {
    int failed = form == kFormBitmap ? RtfWriteKeyword(state, kRtfDibitmap, 0)
                 : form == kFormPng  ? RtfWriteKeyword(state, kRtfPngblip)
                                     : RtfWriteKeyword(state, kRtfJpegblip);
    if (failed || RtfWriteKeyword(state, kRtfPicw, picture->picture.pixelWidth) ||
        RtfWriteKeyword(state, kRtfPich, picture->picture.pixelHeight) || WriteShownGoal(state, picture))
        return 1;
    if (form == kFormBitmap) input->position += kBitmapFileHeaderSize;
    return WriteHexData(state, input);
}

bool HoldsNoParagraph(const TextFlow* flow) { return !flow->firstParagraph || !flow->firstParagraph->next; }

// Declares the current depth again where the cell's contents, or a group closed after them (a field's),
// left another declared, or where a reset is pending after objects on the page: an empty first cell of a
// table in the text would take the frame words of a table on the page written before it.
int DeclareTableDepth(RtfWriteState* state) {
    if (state->tableDepthWritten == state->tableDepth && !state->paragraphResetPending) return 0;
    state->paragraphResetPending = 0;
    // In a frame the paragraph stays in it: a table's first cell would begin the table out of it.
    if (RtfWriteKeyword(state, kRtfPard) || (state->inFrame && WriteRtfFramePosition(state)) ||
        WriteRtfTableDepth(state))
        return 1;
    state->currentParaFormat = kRtfNoneWritten;
    return 0;
}

// Ends a cell at the current depth.
int EndRtfCell(RtfWriteState* state) {
    return DeclareTableDepth(state) || RtfWriteKeyword(state, state->tableDepth > 1 ? kRtfNestcell : kRtfCell);
}

int WriteRowDefinition(RtfWriteState* state, const Table* table, int row) {
    Document* document = state->document;
    const TableRow& r = table->rows[row];
    // The table stands at its paragraph's left indent, which readers take from the row's left edge.
    // Edges are converted from their place, not summed from converted widths, so that they do not drift.
    int32_t x = 0;
    if (state->tableDepth == 1 && ValidParaFormat(document, state->tableAnchorFormat))
        x = document->paraFormats.records[state->tableAnchorFormat].leftIndent;
    const TableCell* first = r.cellCount > 0 ? r.firstCell : nullptr;
    const int32_t gap = first ? (first->margins[0] + first->margins[2]) / 2 : 0;
    if (RtfWriteKeyword(state, kRtfTrowd) || RtfWriteKeyword(state, kRtfTrgaph, TwipsOfUnits(gap)) ||
        RtfWriteKeyword(state, kRtfTrleft, TwipsOfUnits(x)))
        return 1;
    // The row's minimum height; without it every row read back is as short as its text.
    // An exact height is written negative.
    const int32_t height = TwipsOfUnits(r.minHeight);
    if (r.minHeight > 0 && RtfWriteKeyword(state, kRtfTrrh, (r.flags & kRowExactHeight) ? -height : height)) return 1;
    if ((r.flags & kRowHeader) && RtfWriteKeyword(state, kRtfTrhdr)) return 1;
    if ((r.flags & kRowNoBreak) && RtfWriteKeyword(state, kRtfTrkeep)) return 1;
    for (int c = 0; c < r.cellCount; ++c) {
        const TableCell& cell = r.firstCell[c];
        // The lines as they are written, in the order of the margins, which hold them and the padding inside.
        int32_t lines[4] = {0, 0, 0, 0};
        if (cell.borders > 0 && cell.borders < document->cellBorders.count) {
            const CellBorders& borders = document->cellBorders.records[cell.borders];
            static const int kSideWords[] = {kRtfClbrdrt, kRtfClbrdrb, kRtfClbrdrl, kRtfClbrdrr};
            static const int kMarginOfSide[] = {1, 3, 0, 2};
            for (int side = 0; side < 4; ++side) {
                if (WriteRtfBorder(state, &borders.sides[side], kSideWords[side])) return 1;
                if (borders.sides[side].kind != kBorderNone) lines[kMarginOfSide[side]] = borders.sides[side].width;
            }
            if (WriteRtfShading(state, &borders.shading, true)) return 1;
        }
        // Padding where the margin is not what readers take without it: the row's gap at the sides,
        // the line alone above and below.
        for (int m = 0; m < 4; ++m) {
            const bool side = m % 2 == 0;
            if (side ? cell.margins[m] == gap : cell.margins[m] <= lines[m]) continue;
            const int32_t padding = TwipsOfUnits(std::max(cell.margins[m] - lines[m], 0));
            if (RtfWriteKeyword(state, kRtfCellPaddingUnitWords[m], 3) ||
                RtfWriteKeyword(state, kRtfCellPaddingWords[m], padding))
                return 1;
        }
        x += cell.width;
        if (RtfWriteKeyword(state, kRtfCellx, TwipsOfUnits(x))) return 1;
    }
    return 0;
}

// The fixed data words of the three form-field types, as word processors write them.
const char* const kFormFieldData[] = {
    "0000000000000000055465787431000f4b696c726f792077617320686572650000000000000000000000",
    "6500000014000000114b6f6e74726f6c6c6be473746368656e3100000000000000000000000000",
    ("66800000000000000944726f70646f776e310000000000000000000000000015000300030000000a0006000b0010000445696e7304"
     "5a7765690444726569")};

// The entry of a drop-down's list, or NULL.
const char* DropDownEntry(const FormFieldObject* field, int32_t index) {
    const char* entry = field->entries;
    const char* end = field->entries ? field->entries + field->entriesSize : nullptr;
    for (int32_t i = 0; entry && entry < end && i < field->entryCount; ++i) {
        if (i == index) return entry;
        entry += std::strlen(entry) + 1;
    }
    return nullptr;
}

int WriteFormFieldProperties(RtfWriteState* state, int type, DocObject* object, const char* text) {
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFftype, type)) return 1;
    if (type == kFormFieldText)
        return RtfWriteKeyword(state, kRtfFftypetxt, 0) ||
               (text[0] &&
                (OpenRtfDestination(state, kRtfFfdeftext) || WriteRtfTextItem(state, text) || CloseRtfGroup(state)));
    const auto* field = static_cast<const FormFieldObject*>(object);
    if (type == kFormFieldCheckBox)
        return RtfWriteKeyword(state, kRtfFfhps, 20) || RtfWriteKeyword(state, kRtfFfdefres, field->value ? 1 : 0);
    if (RtfWriteKeyword(state, kRtfFfhaslistbox) || RtfWriteKeyword(state, kRtfFfdefres, field->value)) return 1;
    for (int32_t i = 0; const char* entry = DropDownEntry(field, i); ++i)
        if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFfl) || WriteRtfTextItem(state, entry) ||
            CloseRtfGroup(state))
            return 1;
    return 0;
}

// The page a laid-out line of the flow stands on.
int32_t LinePageIndex(const TextFlow* flow, const LineRecord& line) {
    const int record = LinePage(line);
    if (flow->pageRecords && record < flow->pageCount && flow->pageRecords[record].pageIndex >= 0)
        return flow->pageRecords[record].pageIndex;
    return record;
}

// The page a paragraph not laid out begins: a section's first page, whose record the text was read with;
// -1 for none.
int32_t PageBegunBy(const TextFlow* flow, const Paragraph* p) {
    for (int i = 1; flow->pageRecords && i < flow->pageCount; ++i)
        if (flow->pageRecords[i].firstPosition.paragraph == p) return flow->pageRecords[i].pageIndex;
    return -1;
}

bool LaidOut(const Paragraph* p) { return p->lines && p->lineCount > 0; }

// The page the paragraph's first line stands on; -1 for a paragraph not laid out that begins no page.
int32_t FirstLinePage(const TextFlow* flow, const Paragraph* p) {
    return LaidOut(p) ? LinePageIndex(flow, p->lines[0]) : PageBegunBy(flow, p);
}

// The page the paragraph's last laid-out line stands on.
int32_t LastLinePage(const TextFlow* flow, const Paragraph* p) {
    return LaidOut(p) ? LinePageIndex(flow, p->lines[p->lineCount - 1]) : std::max(PageBegunBy(flow, p), 0);
}

// Objects of the main text's pages that have an RTF form as positioned
// paragraphs (text frames, tables and pictures that no text anchors, and not
// the frames of headers, footers and notes) or as drawn shapes.
bool IsPositionedObject(const DocObject* object) {
    if (object->flags & kObjectInline) return false;
    switch (object->kind) {
        case kObjectTextFrame: {
            // The header and footer bits are a frame's only: pictures and
            // lines use them for other things.
            if (object->flags & (kObjectHeaderFrame | kObjectFooterFrame)) return false;
            const auto* frame = static_cast<const TextFrameObject*>(object);
            return frame->flow && frame->noteNumber == 0 && !object->anchorFlow;
        }
        case kObjectTable:
        case kObjectPicture:
            return !object->anchorFlow;
        default:
            // Shapes in groups go with their group, which has no form here.
            return IsRtfShapeKind(object->kind) && object->page >= 0 && !IsGroupMember(object);
    }
}

// The file a picture is referred to by in the converter form: a new name
// beside the document for a picture kept inside the document file (the
// converter writes that file), else the picture's own file. NULL when no
// free name is found.
const char* LinkedPicturePath(RtfWriteState* state, const PictureObject* picture) {
    char* path = state->linkedPicturePath;
    const Document* document = state->document;
    if (!(picture->flags & kPictureEmbedded) || !document->path[0]) {
        FormatText(path, kRtfLinkedPathSize, "%s", picture->picture.path);
        return path;
    }
    char folder[kMaxPathLength + 1];
    FolderOfPath(document->path, folder);
    SetTrailingBackslash(folder, 0);
    const char* extension = picture->picture.bitsPerPixel > 8 ? ".JPG" : ".GIF";
    for (int attempt = 0; attempt < kLinkedNameAttempts; ++attempt) {
        FormatText(path, kRtfLinkedPathSize, "%s\\IMG%05d%s", folder, std::rand() % 100000, extension);
        if (FileExistsByFind(path) != 0) return path;  // 0 names a file that exists
    }
    return nullptr;
}

int WriteConverterPicture(RtfWriteState* state, DocObject* object) {
    const auto* picture = static_cast<const PictureObject*>(object);
    if (picture->picture.flags & kPictureNotWritten) return 0;
    const char* path = LinkedPicturePath(state, picture);
    return !path || WriteRtfTagField(state, kRtfTagPicture, path, object);
}

// A horizontal rule in the converter form: a top border of its thickness and colour.
int WriteConverterRule(RtfWriteState* state, const DocObject* object) {
    const auto* rule = static_cast<const RuleObject*>(object);
    Border top = {};
    top.kind = kBorderSingle;
    top.width = rule->thickness;
    top.colour = static_cast<int16_t>(rule->colours[0]);
    return WriteRtfBorder(state, &top, kRtfBrdrt);
}

bool HoldsTable(const TextFlow* flow) {
    for (const Paragraph* p = flow ? flow->firstParagraph : nullptr; p; p = p->next)
        if (p->flags & kParaTable) return true;
    return false;
}

int WritePositionedObject(RtfWriteState* state, DocObject* object) {
    if (IsRtfShapeKind(object->kind)) return WriteRtfShape(state, object);
    state->inFrame = 1;
    RtfFrameWords& f = state->frame;
    f = RtfFrameWords{TwipsOfUnits(object->x), TwipsOfUnits(object->y), TwipsOfUnits(object->width),
                      TwipsOfUnits(object->height), 0};
    state->paragraphResetPending = 1;
    // The object stands on a page of the main text's section: its paragraphs break no section of their own.
    const int32_t layout = state->currentColumnLayout, section = state->currentSection;
    state->currentColumnLayout = state->currentSection = kRtfSectionsSuppressed;
    // The text stands inside the inner margins.
    auto shrink = [&f](const int16_t margins[4]) {
        f.x += TwipsOfUnits(margins[0]);
        f.y += TwipsOfUnits(margins[1]);
        f.width -= TwipsOfUnits(margins[0] + margins[2]);
        f.height -= TwipsOfUnits(margins[1] + margins[3]);
    };
    // A paragraph placed as the one before it is read into that one's frame, a row into that one's table.
    auto placedAsTheLast = [state, &f]() {
        const RtfFrameWords& last = state->lastFramed;
        return state->lastWasFramed && last.x == f.x && last.y == f.y && last.width == f.width &&
               last.height == f.height && last.fromMargin == f.fromMargin;
    };
    // Not a table on the page: it is placed from the page's corner, which is what makes it one.
    auto keepApart = [&f, &placedAsTheLast]() {
        if (placedAsTheLast()) f.fromMargin ^= kRtfFrameTopFromMargin;
    };
    int failed = 0;
    if (object->kind == kObjectTextFrame) {
        auto* frame = static_cast<TextFrameObject*>(object);
        shrink(frame->margins);
        if (HoldsTable(frame->flow)) f.fromMargin = kRtfFrameLeftFromMargin;
        keepApart();
        failed = WriteRtfFlow(state, frame->flow, kRtfPar);
    } else if (object->kind == kObjectTable) {
        // A table of cells without width is still placed on the page: a frame without width is one as wide
        // as its text, which a reader keeps in a frame.
        f.width = std::max(f.width, int32_t{1});
        // Its rows are laid out to their height wherever they stand: one a unit higher keeps them apart from
        // those of a table written at its place before it.
        if (placedAsTheLast()) f.height = TwipsOfUnits(object->height + 1);
        failed = WriteRtfTable(state, static_cast<TableObject*>(object)->table);
    } else {
        auto* picture = static_cast<PictureObject*>(object);
        shrink(picture->insets);
        keepApart();
        // The reset keeps the frame words of the picture before (its nowrap) from reaching this one.
        failed = OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfPard) || WriteRtfFramePosition(state) ||
                 ((object->flags & kObjectWrapMask) == kWrapAboveAndBelow && RtfWriteKeyword(state, kRtfNowrap)) ||
                 (state->mode == kRtfModeConverterForm ? WriteConverterPicture(state, object)
                                                       : WriteRtfPicture(state, object)) ||
                 RtfWriteKeyword(state, kRtfPar) || CloseRtfGroup(state);
    }
    state->inFrame = 0;
    state->currentColumnLayout = layout;
    state->currentSection = section;
    f = RtfFrameWords{};
    state->paragraphResetPending = 0;
    return failed;
}

bool InPageChain(const Document* document, const DocObject* object) {
    if (!document->pages || object->page < 0 || object->page >= document->mainFlow->pageCount) return false;
    for (const DocObject* o = document->pages[object->page].objects; o; o = o->next)
        if (o == object) return true;
    return false;
}

// The section and page-object list (1: that of the left pages) holding the object; false where none does.
bool FindListing(const Document* document, const DocObject* object, int* section, int* list) {
    for (int s = 0; s < document->sections.count; ++s) {
        const Section* record = &document->sections.records[s];
        const PageObjectList* lists = SectionPageObjectLists(document, record);
        for (int i = 0; lists && i < record->listCount; ++i)
            for (const DocObject* o = lists[i].objects; o; o = o->next)
                if (o == object) {
                    *section = s;
                    *list = i;
                    return true;
                }
    }
    return false;
}

// Whether the header or footer a section's page-object list holds is written: that of the left pages only
// where left pages have their own.
bool HeaderFooterWritten(const RtfWriteState* state, int section, int list) {
    Document* document = state->document;
    if (list != 0 && !(list == 1 && state->facingPages && RtfHasLeftPageList(document->sections.records[section])))
        return false;
    for (uint32_t which : {kObjectHeaderFrame, kObjectFooterFrame}) {
        const TextFrameObject* frame = FindSectionHeaderFooter(document, section, which, list);
        if (frame && frame->flow) return true;
    }
    return false;
}

// Whether the object hangs on a page-object list of a section, off any page's own chain; which one.
bool ListedOffPage(const Document* document, const DocObject* object, int* section, int* list) {
    return (object->flags & kObjectPageObject) && !InPageChain(document, object) &&
           FindListing(document, object, section, list);
}

// Whether the object goes inside the header or footer of the page-object list it hangs on, which shows it
// on every page that list shows on. Written in the text, it would come back on one page.
bool WrittenWithHeaderFooter(const RtfWriteState* state, const DocObject* object) {
    int section = 0, list = 0;
    return ListedOffPage(state->document, object, &section, &list) && HeaderFooterWritten(state, section, list);
}

// The page an object goes with. One hung on a section's page-object list that no header or footer holds
// names that list (left or right pages) with its page, not a page: it goes with the objects of its section's
// first page laid out (or of the first page), as one of the right pages' list does; written at the end of the
// text, it would come back after objects listed after it, and written on the first page of all, before those
// of the sections before its own.
int32_t WrittenPage(const Document* document, const DocObject* object) {
    if (!(object->flags & kObjectPageObject) || InPageChain(document, object)) return object->page;
    int section = 0, list = 0;
    if (!FindListing(document, object, &section, &list)) return 0;
    for (int32_t page = 0; document->pages && page < document->mainFlow->pageCount; ++page)
        if (document->pages[page].section == section) return page;
    return 0;
}

// Writes an object of a page; the main text's last paragraph, written without an end mark, takes one
// first, or its text would join the object's first paragraph.
int WritePageObject(RtfWriteState* state, DocObject* object, bool* written) {
    if (state->paragraphOpen && RtfWriteKeyword(state, kRtfPar)) return 1;
    state->paragraphOpen = 0;
    *written = true;
    return WritePositionedObject(state, object);
}

// The objects of a page off its chain (those its section shows there) listed from *from up to limit, in
// the order the document lists them; *nextFound gets the first later page an object of them stands on.
int WriteListedPageObjects(RtfWriteState* state, int32_t page, int32_t* from, int32_t limit, bool* written,
                           int32_t* nextFound) {
    Document* document = state->document;
    for (; *from < limit; ++*from) {
        DocObject* object = document->objectList[*from];
        if (!object || !IsPositionedObject(object) || WrittenWithHeaderFooter(state, object)) continue;
        const int32_t on = WrittenPage(document, object);
        if (on < page) continue;
        if (on > page) {
            if (on < *nextFound) *nextFound = on;
            continue;
        }
        if (InPageChain(document, object)) continue;
        if (WritePageObject(state, object, written)) return 1;
    }
    return 0;
}

int32_t ListIndex(const Document* document, const DocObject* object) {
    const int32_t index = ObjectListIndex(document, object);
    return index < 0 ? document->objectCount : index;
}

// The objects of a page. Its own chain goes from the back to the front, as the page stacks its objects: a
// reader puts each object it reads in front of those before. Those off the chain go between, each before
// the first chain object listed after it, so that what is read back lists them all as they were listed.
int WritePageObjects(RtfWriteState* state, int32_t page, bool* written, int32_t* nextFound) {
    Document* document = state->document;
    int32_t listed = 0;
    if (document->pages && page >= 0 && page < document->mainFlow->pageCount) {
        DocObject* back = document->pages[page].objects;
        while (back && back->next) back = back->next;
        for (DocObject* object = back; object; object = object->previous) {
            if (object->page != page || !IsPositionedObject(object)) continue;
            if (WriteListedPageObjects(state, page, &listed, ListIndex(document, object), written, nextFound) ||
                WritePageObject(state, object, written))
                return 1;
        }
    }
    return WriteListedPageObjects(state, page, &listed, document->objectCount, written, nextFound);
}

}  // namespace

int WriteRtfPageObjects(RtfWriteState* state, const Paragraph* p, int call) {
    Document* document = state->document;
    if (state->inFrame || state->inHeaderFooter || state->tableDepth || state->currentFlow != document->mainFlow)
        return 0;
    int32_t endPage = LastLinePage(document->mainFlow, p);
    // A paragraph that begins a page or a section is written with its break first: the objects of its own
    // pages follow it, or a reader would put them on the page before, in the section before.
    const int32_t firstPage = FirstLinePage(document->mainFlow, p);
    if (call == kRtfBeforeParagraph && (p->flags & (kParaPageBreakBefore | kParaSectionStart)) && firstPage >= 0)
        endPage = firstPage - 1;
    const bool lastParagraph = !p->next || !p->next->next;
    if (p->flags & kParaPageBreak) {
        if (!(lastParagraph && call != kRtfBeforeParagraph)) --endPage;
        if (lastParagraph && call != kRtfBeforeParagraph) {
            if (RtfWriteKeyword(state, kRtfPar)) return 1;
            state->paragraphOpen = 0;
        }
    }
    // Objects of pages the laid-out text never reached are not left out.
    if (call == kRtfEndOfFlow) endPage = INT32_MAX;
    bool written = false;
    while (state->nextPage <= endPage) {
        int32_t nextFound = INT32_MAX;
        if (WritePageObjects(state, state->nextPage, &written, &nextFound)) return 1;
        if (nextFound == INT32_MAX || nextFound > endPage) break;
        state->nextPage = nextFound;
    }
    // Pages already written stay behind: a paragraph not laid out on a page of its own names an earlier one.
    if (endPage != INT32_MAX && endPage >= state->nextPage) state->nextPage = endPage + 1;
    if (written) state->paragraphResetPending = 1;
    return 0;
}

int WriteRtfListedFrames(RtfWriteState* state, int32_t section, int list) {
    Document* document = state->document;
    if (!HeaderFooterWritten(state, section, list)) return 0;
    // In the order the document lists them, as the text's objects are written.
    bool written = false;
    for (int32_t i = 0; i < document->objectCount; ++i) {
        DocObject* object = document->objectList[i];
        int s = 0, l = 0;
        if (!object || !IsPositionedObject(object) || !ListedOffPage(document, object, &s, &l) || s != section ||
            l != list)
            continue;
        // In a group of their own: their frame words end with it, and the header's last paragraph, which
        // the header's end takes its formats from, is back in its own.
        if ((!written && OpenRtfGroup(state)) || WritePositionedObject(state, object)) return 1;
        written = true;
    }
    return written && CloseRtfGroup(state);
}

int WriteRtfFormField(RtfWriteState* state, int type, DocObject* object) {
    // What the field shows: a text field's text, a check box's mark, a drop-down's choice.
    std::unique_ptr<char[]> text;
    const char* shown = "";
    if (type == kFormFieldText) {
        TextFlow* flow = static_cast<TextFrameObject*>(object)->flow;
        const Paragraph* first = flow ? flow->firstParagraph : nullptr;
        text.reset(new (std::nothrow) char[first ? first->length + 1 : 1]);
        if (!text) return 1;
        text[0] = 0;
        if (first && first->next) ExtractParagraphText(first, 0, text.get());
        shown = text.get();
    } else if (type == kFormFieldCheckBox) {
        shown = static_cast<FormFieldObject*>(object)->value ? "X" : " ";
    } else {
        const auto* field = static_cast<FormFieldObject*>(object);
        const char* entry = DropDownEntry(field, field->value);
        shown = entry ? entry : "";
    }
    const int nameEntry = kRtfFieldFormFirst + type;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfField) || OpenRtfDestination(state, kRtfFldinst) ||
        OpenRtfGroup(state) ||
        WriteRtfTextItem(state, nameEntry < state->fieldNameCount ? state->fieldNames[nameEntry] : "") ||
        CloseRtfGroup(state) || OpenRtfGroup(state) || OpenRtfDestination(state, kRtfDatafield) ||
        WriteRtfTextItem(state, kFormFieldData[type]) || CloseRtfGroup(state) ||
        OpenRtfDestination(state, kRtfFormfield) || WriteFormFieldProperties(state, type, object, shown) ||
        OpenRtfDestination(state, kRtfFfname) || WriteRtfTextItem(state, object->name))
        return 1;
    for (int i = 0; i < 5; ++i)
        if (CloseRtfGroup(state)) return 1;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFldrslt) || WriteRtfTextItem(state, shown) ||
        CloseRtfGroup(state) || CloseRtfGroup(state))
        return 1;
    const auto* field = static_cast<const FormFieldObject*>(object);
    if (type == kFormFieldCheckBox && field->entries && field->entries[0])
        return OpenRtfGroup(state) || PutRtfChar(state, ' ', true) || WriteRtfTextItem(state, field->entries) ||
               CloseRtfGroup(state);
    return 0;
}

int WriteRtfPicture(RtfWriteState* state, DocObject* object) {
    auto* picture = static_cast<PictureObject*>(object);
    if (picture->picture.flags & kPictureNotWritten) return 0;
    std::unique_ptr<FileStream, StreamCloser> stream(OpenStream(picture->picture.path, "rb"));
    std::unique_ptr<StreamInput> input(new (std::nothrow) StreamInput);
    if (!input) return 1;
    const PictureFileForm form = stream ? PictureDataForm(picture, stream.get(), input.get()) : kFormUnknown;
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfPict) || WriteRtfPictureLines(state, picture->borders))
        return 1;
    // Data that cannot be written (a file gone or cut short, or of a form RTF does not hold) leaves a metafile
    // without data: a picture that shows nothing keeps its place and size, and its paragraph is no empty one,
    // which a header or footer would lose at its start or end when read.
    const int failed = form == kFormUnknown ? RtfWriteKeyword(state, kRtfWmetafile, 8) || WriteShownGoal(state, picture)
                       : form == kFormMetafile ? WriteMetafile(state, picture, input.get())
                                               : WriteRaster(state, picture, input.get(), form);
    return failed || CloseRtfGroup(state);
}

int WriteRtfTable(RtfWriteState* state, const Table* table) {
    if (!table) return 0;
    state->tableDepth++;
    const bool nested = state->tableDepth > 1;
    for (int row = 0; row < table->rowCount; ++row) {
        const TableRow& r = table->rows[row];
        // Outer rows are defined before their cells, nested rows after them.
        if (!nested && WriteRowDefinition(state, table, row)) return 1;
        for (int c = 0; c < r.cellCount; ++c) {
            const TableCell& cell = r.firstCell[c];
            const uint16_t kind = cell.flags & kCellKindMask;
            int failed = 0;
            if (kind == kCellText && cell.flow)
                // A table paragraph writes no end: a cell whose text ends with a table is ended after it, and
                // one without a paragraph before its closing mark writes none either.
                failed = WriteRtfFlow(state, cell.flow, nested ? kRtfNestcell : kRtfCell) ||
                         ((TextEndsWithTable(cell.flow) || HoldsNoParagraph(cell.flow)) && EndRtfCell(state));
            else if (kind == kCellNestedTable && cell.nested)
                // Text the cell holds beside its table goes first.
                failed = (cell.flow && WriteRtfFlow(state, cell.flow, kRtfPar)) || WriteRtfTable(state, cell.nested) ||
                         EndRtfCell(state);
            else
                failed = EndRtfCell(state);
            if (failed) return 1;
        }
        if (nested) {
            if (DeclareTableDepth(state) || OpenRtfDestination(state, kRtfNesttableprops) ||
                WriteRowDefinition(state, table, row) || RtfWriteKeyword(state, kRtfNestrow) || CloseRtfGroup(state) ||
                OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfNonesttables) || RtfWriteKeyword(state, kRtfPar) ||
                CloseRtfGroup(state))
                return 1;
            // Readers start a nested row afresh: its first paragraph states its depth again.
            state->paragraphResetPending = 1;
        } else {
            // The row ends in a paragraph of its own, which in a frame stays in it: the next row's first cell
            // may follow with no words of its own.
            state->tableDepthWritten = 0;
            if (DeclareTableDepth(state) || RtfWriteKeyword(state, kRtfRow) || WriteRtfLineEnd(state)) return 1;
        }
    }
    state->tableDepth--;
    return 0;
}

int WriteRtfObject(RtfWriteState* state, const char* anchor, uint32_t remaining) {
    DocObject* object = ReadObjectAnchor(state->document, anchor, remaining);
    if (!object) return 0;
    switch (object->kind) {
        case kObjectTextFrame:
            return WriteRtfFormField(state, kFormFieldText, object);
        case kObjectCheckBox:
            return WriteRtfFormField(state, kFormFieldCheckBox, object);
        case kObjectDropDown:
            return WriteRtfFormField(state, kFormFieldDropDown, object);
        case kObjectTable:
            return WriteRtfTable(state, static_cast<TableObject*>(object)->table);
        case kObjectPicture:
            return state->mode == kRtfModeConverterForm ? WriteConverterPicture(state, object)
                                                        : WriteRtfPicture(state, object);
        case kObjectRule:
            return state->mode == kRtfModeConverterForm ? WriteConverterRule(state, object) : 0;
        case kObjectOle:
            return WriteEmbeddedObject(state, static_cast<OleObject*>(object));
        default:
            // Shapes and rules in the text have no RTF form here.
            return 0;
    }
}
