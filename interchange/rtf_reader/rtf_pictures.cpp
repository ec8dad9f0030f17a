// Pictures (metafile data as hex text, bitmaps as raw bytes) written to a
// temporary picture file and placed inline; the words of embedded objects
// other than the object group left out; the document information group.
#include <algorithm>
#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "docfile/document_opening.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/formatter/paragraph_settings.h"
#include "pictures/pictures.h"

namespace {

// Turns the pictures and the information group of an RTF file into inline picture objects, summary
// fields and time stamps. RtfPictureHandler resets the picture fields of the shared reader state
// at the picture word and opens a temporary file; the words after it fill in kind, sizes, scales
// and crops. RtfPictureData adds the hex digits to that file as bytes, and RtfPictureEnd hands the
// file to a picture object whose anchor replaces the text the group collected. For the information
// group, RtfInfoItemHandler notes the current item in the group's destination record, which
// RtfInfoTimeHandler and RtfInfoItemEnd read to find where a time or a text belongs.
constexpr int32_t kScreenResolution = 96;
// An inch is 1440 twips, and at 96 pixels to the inch that makes 15 twips a pixel.
constexpr int32_t kTwipsPerPixel = 15;
constexpr uint32_t kPictureInDocument = 0x3000;
constexpr int kCopyBlock = 4096;

// Information items.
enum InfoItem : int32_t {
    // The value of a record with no item under way: text or times read under it have nowhere to go
    // and are dropped.
    kInfoGroup = 0,
    // The five text items must stay in a row and in this order: RtfInfoItemEnd takes the item less
    // kInfoTitle as an index into its tables of fields and sizes.
    kInfoTitle = 1,
    kInfoSubject = 2,
    kInfoAuthor = 3,
    kInfoKeywords = 4,
    kInfoComment = 5,
    kInfoOperator = 6,
    kInfoCreated = 7,
    kInfoRevised = 8,
    kInfoPrinted = 9,
};

// Picture units to the inch for the metafile's mapping mode, or 0 when no mode was given, which
// callers must test before dividing by it.
int32_t UnitsPerInch(RtfReaderState* state) {
    switch (state->mappingMode) {
        case 1:
            return kScreenResolution;
        case 2:
            return 254;
        case 3:
            return 2540;
        case 4:
            return 100;
        case 5:
            return 1000;
        case 6:
            return 1440;
        case 7:
        case 8: {
            const int32_t goalWidth = state->goal[2] - state->goal[0];
            // These modes have no fixed unit, so it comes from the picture itself: an extent of
            // 3000 shown on a goal of 600, half an inch in 1/1200 inch, makes 6000 to the inch.
            // Without a goal 2540 is assumed.
            return goalWidth > 0 ? (state->pictureRect[2] - state->pictureRect[0]) * 1200 / goalWidth : 2540;
        }
        default:
            return 0;
    }
}

// Completes the picture's sizes and writes the placeable header ahead of the metafile data. Extent
// and goal each stand in for the other where one is missing, so the size words must have been read
// by now. Returns 1 only when the write fails.
int WriteMetafileHeader(RtfReaderState* state) {
    int16_t* rect = state->pictureRect;
    int16_t* goal = state->goal;
    if (rect[2] == 0) rect[2] = goal[2];
    if (rect[3] == 0) rect[3] = goal[3];
    // Taken after the extent is filled in and before the goal is scaled: modes 7 and 8 work from
    // both, and a scaled goal would change the units instead of the shown size.
    const int32_t units = UnitsPerInch(state);
    // The picture's own size, by way of the twips its goal is written in: taken to units straight, it could
    // come out a unit off the goal written for it, and the picture and a frame sized by it grow when read back.
    if (units > 0) {
        // In mode 3 an extent of 2540 is 1440 twips, one inch. A goal the file gave is kept.
        if (goal[2] - goal[0] == 0)
            goal[2] = static_cast<int16_t>(goal[0] + RtfTwips(MulDivRound(rect[2] - rect[0], 1440, units)));
        if (goal[3] - goal[1] == 0)
            goal[3] = static_cast<int16_t>(goal[1] + RtfTwips(MulDivRound(rect[3] - rect[1], 1440, units)));
    }
    // The scales are percentages and are used up here; setting them back to 100 keeps
    // RtfPictureEnd from applying them a second time when the picture cannot be loaded.
    goal[2] = static_cast<int16_t>(goal[0] + MulDivRound(goal[2] - goal[0], state->scaleX, 100));
    goal[3] = static_cast<int16_t>(goal[1] + MulDivRound(goal[3] - goal[1], state->scaleY, 100));
    state->scaleX = state->scaleY = 100;
    uint8_t header[kPlaceableHeaderSize] = {};
    PutU32LE(header, kPlaceableMetafileKey);
    // The four words of the rectangle start at byte 6, after the four-byte key and a handle word
    // left zero.
    for (int i = 0; i < 4; ++i) PutU16LE(header + 6 + 2 * i, static_cast<uint16_t>(rect[i]));
    // Units per inch the header cannot hold (a goal far smaller than the picture's own extent) are left out:
    // the goal sizes the picture, where a number cut to sixteen bits would give it another size.
    PutU16LE(header + 14, units > 0 && units <= 0xffff ? static_cast<uint32_t>(units) : 0u);
    // The checksum is the exclusive or of the ten words before it, so it has to be computed after
    // all the other fields are in place.
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= GetU16LE(header + 2 * i);
    PutU16LE(header + 20, checksum);
    state->headerWritten = 1;
    if (state->pictureFile && FileWrite(header, 1, sizeof header, state->pictureFile) != sizeof header) return 1;
    return 0;
}

// The value of one hex digit: 'A' is 65, less 55 gives 10. Other characters give meaningless
// numbers, so callers test with IsHex first.
int HexValue(int c) {
    c = CharToUpper(c);
    return c < 'A' ? c - '0' : c - 55;
}

bool IsHex(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Copies count raw bytes of the input into the picture file, never more than the file holds.
int CopyRawBytes(RtfReaderState* state, int32_t count) {
    uint8_t block[kCopyBlock];
    int held = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int c = RtfGetChar(state);
        // Input that ends early is no error: the bytes held so far are still written below.
        if (c < 0) break;
        block[held++] = static_cast<uint8_t>(c);
        if (held == kCopyBlock) {
            if (state->pictureFile && FileWrite(block, 1, held, state->pictureFile) != held) return 1;
            held = 0;
        }
    }
    if (held && state->pictureFile && FileWrite(block, 1, held, state->pictureFile) != held) return 1;
    return 0;
}

// Closes the file before deleting it, since Windows does not normally delete a file that is open.
// An empty path means there is no file here to remove, so a second call does nothing.
void ForgetPictureFile(RtfReaderState* state) {
    RtfClosePictureFile(state);
    if (state->picturePath[0]) DeleteFileByName(state->picturePath);
    state->picturePath[0] = 0;
}

// Finds the name buffer for the operator item, making both editor name buffers if need be; for
// other items it returns null and leaves size alone. Only the first name's pointer is returned, so
// the caller must also check lastEditorName for a failed allocation.
char** InfoTarget(RtfReaderState* state, int32_t item, uint32_t* size) {
    Document* d = state->document;
    if (item == kInfoOperator) {
        if (!d->lastEditorFirstName) d->lastEditorFirstName = static_cast<char*>(MemAlloc(kEditorNameSize));
        if (!d->lastEditorName) d->lastEditorName = static_cast<char*>(MemAlloc(kEditorNameSize));
        *size = kEditorNameSize;
        return &d->lastEditorFirstName;
    }
    return nullptr;
}

// Pixels of the screen in 1/1200 inch, within what the picture's 16-bit size holds.
int32_t ScreenPixelsToUnits(int32_t pixels) {
    // 96 pixels give 1200. The product is formed in 64 bits and then clamped: 3000 pixels would be
    // 37500 and are held at 32767, where a plain cut to sixteen bits would turn negative.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 1200 / kScreenResolution, -32768, 32767));
}

// Screen pixels of a length in 1/1200 inch: a picture smaller than a pixel shows as one, and is not taken for
// one without size.
int32_t UnitsToScreenPixels(int32_t length) {
    // A length of 12 comes to 0 in whole pixels and is raised to 1; a length of 0 stays 0, which
    // RtfPictureEnd takes as having no size.
    const int32_t pixels = length * kScreenResolution / 1200;
    return length > 0 && pixels == 0 ? 1 : pixels;
}

// A picture's file is open until the next picture's: its data and properties are read only in its own group,
// or a group after the picture's (a header's) would be taken for its data.
bool InPicture(const RtfReaderState* state) { return state->pictureFile && (state->group->flags & kRtfPictureGroup); }

}  // namespace

// Leaves picturePath alone, so the file can still be handed to a picture or deleted by name
// afterwards.
void RtfClosePictureFile(RtfReaderState* state) {
    if (state->pictureFile) FileClose(state->pictureFile);
    state->pictureFile = nullptr;
}

// Handles the picture word and the words inside its group. Words that write to the file or change
// the destination check InPicture; the size, scale and crop words only set fields, which the next
// picture word clears. Returns 1 when a file cannot be made or written.
int RtfPictureHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfPict:
            // A picture is a group of its own: the word later in a group would take the text around it.
            if (!state->atGroupStart) return 0;
            // A file still named by picturePath was not taken over by a picture, and its name is
            // about to be overwritten.
            ForgetPictureFile(state);
            // Text is ignored until a word for the picture's kind, or raw data, switches the
            // destination to picture data.
            RtfSetDestination(state, kRtfIgnored);
            state->group->flags |= kRtfPictureGroup;
            // The file is made new and exclusively: no existing file is taken over.
            if (!MakePictureTempName(state->picturePath)) return 1;
            state->pictureFile = OpenStream(state->picturePath, "wb");
            if (!state->pictureFile) {
                ForgetPictureFile(state);
                return 1;
            }
            state->headerWritten = 0;
            state->pictureKind = kPictureKindFile;
            // -1 marks that no first half of a byte is waiting; 0 could not, being a digit's
            // value.
            state->pendingHexDigit = -1;
            state->scaleX = state->scaleY = 100;
            std::memset(state->goal, 0, sizeof state->goal);
            std::memset(state->pictureRect, 0, sizeof state->pictureRect);
            std::memset(state->crop, 0, sizeof state->crop);
            state->mappingMode = 0;
            state->scalesAtEnd = 0;
            state->pixelSizes = 0;
            RtfResetPictureLines(&state->pictureLines);
            return 0;
        case kRtfPicprop:
            // The picture's shape properties: its lines.
            return RtfSetDestination(state, InPicture(state) ? kRtfPictureProperties : kRtfIgnored);
        case kRtfDibitmap: {
            // A bitmap without its file header, in hex: the header goes first.
            if (!InPicture(state)) return 0;
            const uint8_t header[kBitmapFileHeaderSize] = {'B', 'M'};
            if (FileWrite(header, 1, sizeof header, state->pictureFile) != sizeof header) return 1;
            // Keeps RtfPictureData from putting a metafile header in front of the bitmap.
            state->headerWritten = 1;
            // A bitmap's width and height are its pixels, as a metafile's are not.
            state->pixelSizes = 1;
            // WriteMetafileHeader, which applies the scales for metafiles, is not run for this
            // kind, so RtfPictureEnd has to do it.
            state->scalesAtEnd = 1;
            RtfSetDestination(state, kRtfPictureData);
            return 0;
        }
        case kRtfWmetafile:
            if (!InPicture(state)) return 0;
            RtfSetDestination(state, kRtfPictureData);
            // A mode outside 1 to 8 leaves 0, for which the header gets no units per inch.
            if (n >= 1 && n <= 8) state->mappingMode = static_cast<int16_t>(n);
            return 0;
        case kRtfPngblip:
        case kRtfJpegblip:
            // The data is the picture file itself.
            if (!InPicture(state)) return 0;
            state->headerWritten = 1;
            state->pixelSizes = 1;
            state->scalesAtEnd = 1;
            RtfSetDestination(state, kRtfPictureData);
            return 0;
        case kRtfBin: {
            if (!InPicture(state)) return 0;
            // Never more bytes than the file has left.
            const int64_t left = static_cast<int64_t>(state->fileSize) - state->charactersRead;
            // With 100 bytes left, a count of 500 becomes 100 and a negative one 0. The inner
            // maximum keeps the upper bound from falling below the lower, which std::clamp does
            // not allow.
            const int32_t count = static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::max<int64_t>(left, 0)));
            uint8_t header[kBitmapFileHeaderSize] = {'B', 'M'};
            PutU32LE(header + 2, static_cast<uint32_t>(count));
            if (!state->headerWritten && FileWrite(header, 1, sizeof header, state->pictureFile) != sizeof header)
                return 1;
            if (CopyRawBytes(state, count)) return 1;
            state->headerWritten = 1;
            RtfSetDestination(state, kRtfPictureData);
            return 0;
        }
        case kRtfPicw:
            state->pictureRect[0] = 0;
            // Sizes are kept in sixteen bits: 40000 is held at 32767, and a negative width becomes
            // 0, which counts as not given.
            state->pictureRect[2] = static_cast<int16_t>(std::clamp(n, 0, 32767));
            return 0;
        case kRtfPich:
            state->pictureRect[1] = 0;
            state->pictureRect[3] = static_cast<int16_t>(std::clamp(n, 0, 32767));
            return 0;
        case kRtfPicwgoal:
            state->goal[0] = 0;
            state->goal[2] = RtfTwipsWord(n);
            return 0;
        case kRtfPichgoal:
            state->goal[1] = 0;
            state->goal[3] = RtfTwipsWord(n);
            return 0;
        case kRtfPicscalex:
            state->scaleX = n;
            return 0;
        case kRtfPicscaley:
            state->scaleY = n;
            return 0;
        case kRtfPiccropl:
            // The crops are stored in the order left, top, right, bottom, the same as the edges of
            // the rectangles.
            state->crop[0] = RtfTwipsWord(n);
            return 0;
        case kRtfPiccropt:
            state->crop[1] = RtfTwipsWord(n);
            return 0;
        case kRtfPiccropr:
            state->crop[2] = RtfTwipsWord(n);
            return 0;
        case kRtfPiccropb:
            state->crop[3] = RtfTwipsWord(n);
            return 0;
        default:
            return 0;
    }
}

// Turns hex text into bytes of the picture file. One call's text may end in the middle of a byte,
// so the odd digit waits in the state: "4" and then "D6" writes 0x4D and leaves 6 pending.
int RtfPictureData(RtfReaderState* state, const char* text) {
    if (!state->headerWritten && state->pictureKind == kPictureKindFile && WriteMetafileHeader(state)) return 1;
    uint8_t bytes[kRtfTokenSize];
    int n = 0;
    for (const char* p = text; *p; ++p) {
        // Spaces and other characters between digits are passed over without disturbing a waiting
        // digit.
        if (!IsHex(static_cast<uint8_t>(*p))) continue;
        const int digit = HexValue(static_cast<uint8_t>(*p));
        if (state->pendingHexDigit < 0) {
            state->pendingHexDigit = digit;
        } else {
            bytes[n++] = static_cast<uint8_t>(state->pendingHexDigit * 16 + digit);
            state->pendingHexDigit = -1;
        }
    }
    if (n && state->pictureFile && FileWrite(bytes, 1, n, state->pictureFile) != n) return 1;
    return 0;
}

// Ends a picture group: picks the linked or temporary file, loads it, settles the shown size from
// goal, scales, crops and lines, then creates the object and puts its anchor in the text. The
// order matters, as each size step works on the result of the one before. A picture without any
// usable size is dropped and still returns 0.
int RtfPictureEnd(RtfReaderState* state, RtfGroupState* inner) {
    if (IsEmergencyReserveUsed()) return RtfOutOfMemory();
    const bool linked = state->linkSet != 0;
    PictureRef picture = {};
    if (linked) {
        // The picture is the linked file: data read for it in the group is not used.
        ForgetPictureFile(state);
        SetPictureFile(&picture, state->linkPath, 0, 0);
    } else if (state->pictureFile) {
        RtfClosePictureFile(state);
        // The picture takes over the file: the reader no longer removes it.
        SetPictureFile(&picture, state->picturePath, 0, 1);
        // Without this flag the picture did not take the file, so it is still the reader's to
        // delete.
        if (!(picture.flags & kPictureOwnTempFile)) {
            ForgetPictureFile(state);
            return RtfOutOfMemory();
        }
        state->picturePath[0] = 0;
    }
    picture.kind = static_cast<uint16_t>(state->pictureKind ? state->pictureKind : kPictureKindFile);
    // The crops are lengths cut off the whole picture at its goal size, before its scales.
    CropMarginsOfLengths(state->goal[2] - state->goal[0], state->crop[0], state->crop[2], &picture.cropShare[0],
                         &picture.cropShare[2]);
    CropMarginsOfLengths(state->goal[3] - state->goal[1], state->crop[1], state->crop[3], &picture.cropShare[1],
                         &picture.cropShare[3]);
    // The picture could not be loaded, so its size has to come from the words of the group. The
    // object is still made if they give one.
    if (LoadPictureData(nullptr, &picture) != 0) {
        const int perPixel = state->pixelSizes ? 1 : kTwipsPerPixel;
        // Bitmap sizes are pixels already; others are divided by 15, so an extent of 1500 becomes
        // 100 pixels.
        picture.pixelWidth = (state->pictureRect[2] - state->pictureRect[0]) / perPixel;
        picture.pixelHeight = (state->pictureRect[3] - state->pictureRect[1]) / perPixel;
        state->goal[2] =
            static_cast<int16_t>(state->goal[0] + MulDivRound(state->goal[2] - state->goal[0], state->scaleX, 100));
        state->goal[3] =
            static_cast<int16_t>(state->goal[1] + MulDivRound(state->goal[3] - state->goal[1], state->scaleY, 100));
        if (picture.pixelWidth == 0) picture.pixelWidth = UnitsToScreenPixels(state->goal[2] - state->goal[0]);
        if (picture.pixelHeight == 0) picture.pixelHeight = UnitsToScreenPixels(state->goal[3] - state->goal[1]);
        // Records that the goal has been scaled here, so the block below does not scale it again.
        picture.sizesFromGroup = 1;
        if (state->goal[2] == state->goal[0] || state->goal[3] == state->goal[1] || picture.pixelWidth <= 0 ||
            picture.pixelHeight <= 0) {
            // A picture without size is left out; its file goes with it.
            ReleasePictureFile(&picture);
            // The link is cleared on this way out too, or the next picture would be taken for a
            // linked one.
            state->linkSet = 0;
            state->linkPath[0] = 0;
            return 0;
        }
    }
    if (state->scalesAtEnd && !picture.sizesFromGroup) {
        // A goal of 1200 at a scale of 50 becomes 600.
        state->goal[2] =
            static_cast<int16_t>(state->goal[0] + MulDivRound(state->goal[2] - state->goal[0], state->scaleX, 100));
        state->goal[3] =
            static_cast<int16_t>(state->goal[1] + MulDivRound(state->goal[3] - state->goal[1], state->scaleY, 100));
        state->scalesAtEnd = 0;
    }
    // A size taken from the pixels is already the part inside the crops.
    bool wholeGoal = true;
    // A linked picture is sized from its pixels even when the group gave a goal. For others this
    // happens only when there is no goal width.
    if (linked || state->goal[2] == state->goal[0]) {
        wholeGoal = false;
        const int32_t x = ScreenPixelsToUnits(picture.pixelWidth);
        const int32_t y = ScreenPixelsToUnits(picture.pixelHeight);
        // A scale of 0 counts as no scale here, since it would leave the picture without a size:
        // 192 pixels are 2400 units, or 1200 at 50 percent.
        state->goal[2] =
            static_cast<int16_t>(state->goal[0] + (state->scaleX ? MulDivRound(x, state->scaleX, 100) : x));
        state->goal[3] =
            static_cast<int16_t>(state->goal[1] + (state->scaleY ? MulDivRound(y, state->scaleY, 100) : y));
        // Every linked picture that gets this far passes through this branch, so the link is
        // cleared for the next one here.
        state->linkSet = 0;
    }
    int32_t rect[4] = {0, 0, state->goal[2] - state->goal[0], state->goal[3] - state->goal[1]};
    if (wholeGoal) {
        // The crops are shares of the whole and so hold after scaling: for a bitmap with a goal of
        // 1200, a left crop of 300 and a scale of 50, the goal is 600 and about 450 is kept.
        rect[2] = MulDivRound(rect[2], PictureKeptShare(picture.cropShare[0], picture.cropShare[2]), kPictureWhole);
        rect[3] = MulDivRound(rect[3], PictureKeptShare(picture.cropShare[1], picture.cropShare[3]), kPictureWhole);
    }
    // The lines stand around the picture in insets of their width: the object grows by them.
    Border borders[4];
    int16_t insets[4] = {};
    if (RtfPictureBorders(state->pictureLines, borders)) {
        // The insets run left, top, right, bottom, so 0 and 2 add to the width and 1 and 3 to the
        // height; kSideOfMargin finds the border for each.
        for (int i = 0; i < 4; ++i) insets[i] = static_cast<int16_t>(BorderExtent(&borders[kSideOfMargin[i]], 0));
        rect[2] += insets[0] + insets[2];
        rect[3] += insets[1] + insets[3];
    }
    PictureObject* object = CreatePictureObject(state->document, &picture, rect, 0, 0, 0);
    if (!object) {
        // No object took the picture, so its file is released here.
        ReleasePictureFile(&picture);
        return RtfOutOfMemory();
    }
    if (insets[0] || insets[1] || insets[2] || insets[3]) {
        std::copy(borders, borders + 4, object->borders);
        std::copy(insets, insets + 4, object->insets);
    }
    object->flags = (linked ? 0u : kPictureInDocument) | kObjectInline;
    state->linkPath[0] = 0;
    // The group's own text is dropped and the anchor put in its place. Moving textStart past the
    // anchor afterwards keeps it out of what still counts as this group's text.
    state->textLength = inner->textStart;
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(state->document, 0, object, anchor);
    if (RtfAppendBytes(state, anchor, kAnchorCodeLength)) return 1;
    inner->textStart = state->textLength;
    RtfObjectPlaced(state, object);
    return 0;
}

// Fits the frame to the pictures anchored in the text. The first picture supplies a width or
// height the frame lacks; after that only the width grows, to the widest. A frame 1200 wide with
// pictures of 1000 and 1500 becomes 1500.
void RtfSizeFrameToPictures(RtfReaderState* state, const char* text, uint32_t length) {
    RtfFrameProperties& frame = state->frame;
    bool first = true;
    for (uint32_t at = 0; at < length;) {
        const size_t unit = InlineUnitLength(text + at, length - at);
        // A unit of length 0 would never advance the position, so the scan stops.
        if (unit == 0) break;
        const DocObject* object = ReadObjectAnchor(state->document, text + at, length - at);
        at += static_cast<uint32_t>(unit);
        if (!object || object->kind != kObjectPicture) continue;
        if (first) {
            if (frame.width == 0) frame.width = object->width;
            if (frame.height == 0) frame.height = object->height;
            first = false;
        }
        frame.width = std::max(frame.width, object->width);
    }
}

// Reads past the rest of the current group, nested groups included, and marks the document as
// having objects left out, even if the input ends first.
void RtfSkipGroupRest(RtfReaderState* state) {
    char token[kRtfTokenSize];
    int depth = 0;
    for (;;) {
        const int t = RtfNextToken(state, token);
        if (t == kRtfTokenEnd) break;
        if (t == kRtfTokenOpen) ++depth;
        // The depth counts only groups opened during the skip, so the first close that takes it
        // below 0 belongs to the group being skipped. It is put back for the parser to see.
        if (t == kRtfTokenClose && --depth < 0) {
            // The group parser closes the group.
            RtfUngetChar(state);
            break;
        }
    }
    TheDocumentOpening()->objectsLeftOut = 1;
}

int RtfObjectHandler(RtfReaderState* state, int index) {
    if (index == kRtfObject) return RtfReadEmbeddedObject(state);
    RtfSkipGroupRest(state);
    return 0;
}

// Opens the information destination, with a record of one number, or stores in that record which
// item the following text or time belongs to. Item words outside the information group are
// ignored.
int RtfInfoItemHandler(RtfReaderState* state, int index) {
    if (index == kRtfInfo) {
        RtfSetDestination(state, kRtfInformation);
        return RtfNewDestinationRecord(state, sizeof(int32_t));
    }
    if (state->group->destination != kRtfInformation || !state->group->destinationRecord) return 0;
    int32_t item = kInfoGroup;
    switch (index) {
        case kRtfTitle:
            item = kInfoTitle;
            break;
        case kRtfSubject:
            item = kInfoSubject;
            break;
        case kRtfAuthor:
            item = kInfoAuthor;
            break;
        case kRtfKeywords:
            item = kInfoKeywords;
            break;
        case kRtfDoccomm:
            item = kInfoComment;
            break;
        case kRtfOperator:
            item = kInfoOperator;
            break;
        case kRtfCreatim:
            item = kInfoCreated;
            break;
        case kRtfRevtim:
            item = kInfoRevised;
            break;
        case kRtfPrintim:
            item = kInfoPrinted;
            break;
        default:
            return 0;
    }
    *static_cast<int32_t*>(state->group->destinationRecord) = item;
    return 0;
}

// Copies the text collected for the current item into its field, then takes it off the text buffer
// so that it does not reach the document. An item with no text empties its field.
int RtfInfoItemEnd(RtfReaderState* state, RtfGroupState* inner) {
    auto* item = static_cast<int32_t*>(inner->destinationRecord);
    if (!item) return 0;
    const uint32_t length = state->textLength - inner->textStart;
    // The buffer may not exist yet when nothing has been collected; the empty string gives the
    // copy a valid source for a length of 0.
    const char* text = state->text ? state->text + inner->textStart : "";
    char* target = nullptr;
    uint32_t size = 0;
    if (*item >= kInfoTitle && *item <= kInfoComment) {
        DocumentSummary* summary = EnsureDocumentSummary(state->document);
        if (!summary) return RtfOutOfMemory();
        char* fields[] = {summary->title, summary->subject, summary->author, summary->keywords, summary->comment};
        const uint32_t sizes[] = {kSummaryTitleSize, kSummarySubjectSize, kSummaryAuthorSize, kSummaryKeywordsSize,
                                  kSummaryCommentSize};
        target = fields[*item - kInfoTitle];
        size = sizes[*item - kInfoTitle];
    } else if (char** name = InfoTarget(state, *item, &size)) {
        if (!*name || !state->document->lastEditorName) return RtfOutOfMemory();
        target = *name;
    }
    if (target) {
        // One byte is kept for the closing zero: a field of 32 bytes takes at most 31 bytes of
        // text, and the rest is cut off.
        const uint32_t kept = std::min(length, size - 1);
        std::memcpy(target, text, kept);
        target[kept] = 0;
    }
    state->textLength = inner->textStart;
    *item = kInfoGroup;
    return 0;
}

// Each time word changes one part of the stamp: the stored seconds are split into a calendar time,
// the part is replaced and the whole is put together again. The date therefore builds up over
// several calls, with the stamp itself holding the state between them.
int RtfInfoTimeHandler(RtfReaderState* state, int index) {
    if (state->group->destination != kRtfInformation || !state->group->destinationRecord) return 0;
    Document* d = state->document;
    const int32_t item = *static_cast<int32_t*>(state->group->destinationRecord);
    uint32_t* stamp = item == kInfoCreated   ? &d->created
                      : item == kInfoRevised ? &d->modifiedTime
                      : item == kInfoPrinted ? &d->printed
                                             : nullptr;
    if (!stamp) return 0;
    const int32_t seconds = static_cast<int32_t>(*stamp);
    CalendarTime time = *SecondsToCalendar(&seconds);
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfYr:
            // Both full years and years counted from 1900 are taken: 1998 and 98 both give 98, and
            // 2005 gives 105.
            time.yearSince1900 = n > 1900 ? n - 1900 : n;
            break;
        case kRtfMo:
            // RTF counts months from 1, the calendar time from 0, so 12 becomes 11.
            time.month = n - 1;
            break;
        case kRtfDy:
            time.dayOfMonth = n;
            break;
        case kRtfHr:
            time.hours = n;
            break;
        case kRtfMin:
            time.minutes = n;
            break;
        case kRtfSec:
            time.seconds = n;
            break;
        default:
            return 0;
    }
    // These two belonged to the date before the change and no longer fit it.
    time.weekday = time.dayOfYear = 0;
    const int32_t stored = CalendarToSeconds(&time);
    // A date that cannot be expressed in seconds leaves the earlier stamp as it was.
    if (stored != kNoTimeStamp) *stamp = static_cast<uint32_t>(stored);
    return 0;
}
