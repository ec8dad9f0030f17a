/*
 * Keeps the size, scale and distance records of the picture sheet consistent with one another and
 * decides whether the entered geometry can be accepted. All functions work on one array of records
 * indexed by PictureSizeRecord and hold no state between calls. A change in one field runs through
 * a Direction, which pairs a scale record with its length record, so the same two helpers serve
 * both axes. The limits depend on the turn, because an odd number of quarter turns swaps the axes
 * on the page, and the final check returns a message number instead of showing anything.
 */
#include "objects/dialogs/picture_sheet_fields.h"

#include <algorithm>

#include "base/numbers/muldiv.h"
#include "dialogs/field_tables.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kWholeScale = 100;
constexpr int32_t kCropLimit = 9900;  // both crops of one direction together: 99 %
constexpr int32_t kLargestField = 32767;

// Clamps before narrowing, so an oversized result stops at the limit instead of wrapping: 40000
// becomes 32767, and a negative value becomes 0.
int16_t FieldValue(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, kLargestField)); }

void Show(FieldRecord* record, int32_t value) {
    record->value = FieldValue(value);
    record->flags |= kFieldRefresh;
}

// The length (1/1200 inch) of the pixels at the scale; 0 when none are known.
int32_t LengthOfScale(int32_t pixels, int32_t scale, int32_t pixelsPerInch) {
    if (pixels <= 0 || pixelsPerInch <= 0) return 0;
    // Scales in pixels first, then converts to 1/1200 inch: 400 pixels at 50 percent are 200
    // pixels, which at 96 per inch give 200 * 1200 / 96 = 2500.
    return MulDivRound(MulDivRound(pixels, scale, kWholeScale), kUnitsPerInch, pixelsPerInch);
}

// One direction: the scale record follows the length record or the other way round.
struct Direction {
    int scale, length;
    int32_t pixels, pixelsPerInch;
};

Direction Horizontal(const PictureScaleBasis& b) {
    return {kPictureScaleX, kPictureWidth, b.pixelWidth, b.pixelsPerInchX};
}
Direction Vertical(const PictureScaleBasis& b) {
    return {kPictureScaleY, kPictureHeight, b.pixelHeight, b.pixelsPerInchY};
}

// A direction without pixels has nothing to tie: its fields stay as typed.
void LengthFromScale(FieldRecord* size, const Direction& d) {
    if (d.pixels > 0 && d.pixelsPerInch > 0)
        Show(&size[d.length], LengthOfScale(d.pixels, size[d.scale].value, d.pixelsPerInch));
}

void ScaleFromLength(FieldRecord* size, const Direction& d) {
    if (d.pixels > 0 && d.pixelsPerInch > 0)
        Show(&size[d.scale], PictureScaleOf(size[d.length].value, d.pixels, d.pixelsPerInch));
}

// Room that works out negative is clamped to 0, so the range is never inverted.
void SetRange(FieldRecord* record, int32_t most) {
    record->min = 0;
    record->max = FieldValue(most);
}

}  // namespace

int16_t PictureScaleOf(int32_t length, int32_t pixels, int32_t pixelsPerInch) {
    if (pixels <= 0 || pixelsPerInch <= 0) return kWholeScale;
    // The inverse of LengthOfScale: a length of 2500 at 96 per inch is 200 pixels, and over 400
    // pixels that is 50 percent. Both steps round, so a length turned into a scale and back may
    // differ slightly.
    const int32_t shown = MulDivRound(length, pixelsPerInch, kUnitsPerInch);
    return FieldValue(static_cast<int32_t>(
        MulDivRoundUnsigned(static_cast<uint32_t>(std::max(shown, 0)), kWholeScale, static_cast<uint32_t>(pixels))));
}

void UpdatePictureSizeFields(FieldRecord* size, int fieldId, const PictureScaleBasis& basis) {
    // An id that is none of the four falls into the vertical branch here, but its record stays -1
    // and the function returns before anything is written.
    const bool horizontal = fieldId == kPictureScaleXId || fieldId == kPictureWidthId;
    const Direction changed = horizontal ? Horizontal(basis) : Vertical(basis);
    const Direction other = horizontal ? Vertical(basis) : Horizontal(basis);
    const int record = fieldId == kPictureScaleXId   ? kPictureScaleX
                       : fieldId == kPictureScaleYId ? kPictureScaleY
                       : fieldId == kPictureWidthId  ? kPictureWidth
                       : fieldId == kPictureHeightId ? kPictureHeight
                                                     : -1;
    // A wrong entry is left for the checks of OK to report.
    if (record < 0 || (size[record].flags & kFieldInvalid)) return;
    if (record == changed.scale)
        LengthFromScale(size, changed);
    else
        ScaleFromLength(size, changed);
    if (size[kPictureKeepRecord].value != 1) return;
    // The scale is copied even when the other direction has no known pixels; only its length then
    // stays as it was. The field the user typed into is not rewritten, so rounding cannot alter
    // the entry.
    Show(&size[other.scale], size[changed.scale].value);
    LengthFromScale(size, other);
}

void MatchPictureScales(FieldRecord* size, const PictureScaleBasis& basis) {
    Show(&size[kPictureScaleY], size[kPictureScaleX].value);
    LengthFromScale(size, Vertical(basis));
}

void RescalePictureFields(FieldRecord* size, const PictureScaleBasis& basis) {
    ScaleFromLength(size, Horizontal(basis));
    // With proportions kept, the height shown gives way: it is recomputed from the horizontal
    // scale. Otherwise both lengths stay and only the scales change.
    if (size[kPictureKeepRecord].value == 1)
        MatchPictureScales(size, basis);
    else
        ScaleFromLength(size, Vertical(basis));
}

void SetPictureSizeMaxima(FieldRecord* size, int32_t quarterTurns, int32_t pageWidth, int32_t pageHeight) {
    const bool across = quarterTurns % 2 == 1;
    size[kPictureWidth].max = FieldValue(across ? pageHeight : pageWidth);
    size[kPictureHeight].max = FieldValue(across ? pageWidth : pageHeight);
}

void UpdatePictureDistanceMaxima(FieldRecord* size, const PictureDistanceLimits& l) {
    const bool across = l.quarterTurns % 2 == 1;
    const int32_t width = size[across ? kPictureHeight : kPictureWidth].value;
    const int32_t height = size[across ? kPictureWidth : kPictureHeight].value;
    const int32_t left = size[kPictureDistanceLeft].value, top = size[kPictureDistanceTop].value;
    // On a page 10000 wide with side margins of 1000 and a picture 3000 wide, the left distance
    // may reach 5000.
    SetRange(&size[kPictureDistanceLeft], l.pageWidth - l.margins[0] - l.margins[2] - width);
    SetRange(&size[kPictureDistanceTop], l.pageHeight - l.margins[1] - l.margins[3] - height);
    // The bracket is the picture's right edge, moved by how far the left distance has changed
    // since opening. With the page above, position 2000 and a left distance raised from 0 to 100,
    // it is 5100, which leaves 10000 - 1000 - 5100 = 3900.
    SetRange(&size[kPictureDistanceRight],
             l.pageWidth - l.margins[2] - (size[kPicturePositionX].value + width + left - l.openingLeft));
    SetRange(&size[kPictureDistanceBottom],
             l.pageHeight - l.margins[3] - (size[kPicturePositionY].value + height + top - l.openingTop));
}

uint32_t CheckPictureGeometry(const FieldRecord* size, int32_t quarterTurns, const int16_t insets[4], int32_t pageWidth,
                              int32_t pageHeight, int placed) {
    const int32_t width = size[kPictureWidth].value, height = size[kPictureHeight].value;
    // The turned picture's box starts at the position shown.
    const bool across = quarterTurns % 2 == 1;
    const int32_t x = placed ? size[kPicturePositionX].value : 0, y = placed ? size[kPicturePositionY].value : 0;
    // The checks run in a fixed order and the first failure decides the message. The box test uses
    // the turned sides, while the insets below are compared with the unturned width and height.
    if (x < 0 || y < 0 || x + (across ? height : width) > pageWidth || y + (across ? width : height) > pageHeight)
        return kTextObjectOffPage;
    if (width < insets[0] + insets[2] || height < insets[1] + insets[3]) return kTextPictureInsetsTooLarge;
    // Opposite crops lie two records apart. Crops of 5000 and 4900 add up to 9900 and pass; one
    // more is refused, so at least 1 percent of the picture remains.
    if (size[kPictureCropLeft].value + size[kPictureCropLeft + 2].value > kCropLimit) return kTextPictureCropTooWide;
    if (size[kPictureCropLeft + 1].value + size[kPictureCropLeft + 3].value > kCropLimit)
        return kTextPictureCropTooHigh;
    return 0;
}
