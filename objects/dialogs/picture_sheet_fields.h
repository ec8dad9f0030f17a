// The rules of the picture sheet's fields that need no window: size and
// scale tied to the picture's pixel size, the limits of the size, distance
// and position fields, and the checks of OK.
#pragma once
#include <cstdint>

struct FieldRecord;

// Records of the size page.
enum PictureSizeRecord {
    kPictureCropLeft,  // then top, right, bottom: 1/10000 of the picture
    kPictureDistanceLeft = 4,
    kPictureDistanceRight,
    kPictureDistanceTop,
    kPictureDistanceBottom,
    kPicturePositionX,
    kPicturePositionY,
    kPicturePositionLabel,
    kPicturePositionNote,
    kPictureWidth,
    kPictureHeight,
    kPictureScaleX,
    kPictureScaleY,
    kPictureKeepRecord,
    kPictureSizeRecordCount
};

// Control ids of the size and scale fields.
constexpr int kPictureScaleXId = 12;
constexpr int kPictureScaleYId = 13;
constexpr int kPictureWidthId = 14;
constexpr int kPictureHeightId = 15;

// What ties a picture's size to its scale: its pixel size (inside its crop)
// and the screen's pixels per inch.
struct PictureScaleBasis {
    int32_t pixelWidth, pixelHeight;
    int32_t pixelsPerInchX, pixelsPerInchY;
};

// The percent scale of a length (1/1200 inch) over pixels at the resolution;
// with no pixels known the length stands for a scale of its own: 100.
int16_t PictureScaleOf(int32_t length, int32_t pixels, int32_t pixelsPerInch);
// After the field with the id changed: its partner follows (scale and size
// of one direction) and, keeping proportions, the other direction takes the
// same scale. A direction whose pixel size is unknown keeps its partner as
// it is. Changed records are marked for refresh.
void UpdatePictureSizeFields(FieldRecord* size, int fieldId, const PictureScaleBasis& basis);
// Keep proportions switched on: the vertical scale takes the horizontal one.
void MatchPictureScales(FieldRecord* size, const PictureScaleBasis& basis);
// A new picture file: the horizontal scale from the width shown, the
// vertical one from the height or, keeping proportions, the horizontal one.
void RescalePictureFields(FieldRecord* size, const PictureScaleBasis& basis);

// Width and height may reach the page's; turned by an odd number of quarter
// turns the width runs down the page and the height across it.
void SetPictureSizeMaxima(FieldRecord* size, int32_t quarterTurns, int32_t pageWidth, int32_t pageHeight);

// The page and its margins (left, top, right, bottom) that limit the
// distances from the text, and the left and top distances shown at opening.
struct PictureDistanceLimits {
    int32_t pageWidth, pageHeight;
    int16_t margins[4];
    int16_t openingLeft, openingTop;
    int32_t quarterTurns;
};
void UpdatePictureDistanceMaxima(FieldRecord* size, const PictureDistanceLimits& limits);

// The checks of OK on the size page for the picture turned by the quarter
// turns, with its inner insets (left, top, right, bottom): 0 when accepted,
// else the number of the message that says why not. An inline picture
// (placed 0) goes where its text puts it: only its size must fit the page.
uint32_t CheckPictureGeometry(const FieldRecord* size, int32_t quarterTurns, const int16_t insets[4], int32_t pageWidth,
                              int32_t pageHeight, int placed);
