// The bitmaps the picture cache keeps: a picture cut to its crop margins,
// scaled to the device pixels it is drawn at, reduced in colours and turned,
// made once and drawn with one blit. Printing draws from the file instead.
#pragma once
#include <cstdint>

struct CacheKey;
struct DrawingContext;
struct PictureRef;

// 1 when the key's bitmap was made.
int PreparePictureBitmap(CacheKey* key);
// Draws the key's bitmap into the area (logical units). 1 drawn.
int DrawPreparedPicture(DrawingContext* context, const CacheKey* key, int32_t x, int32_t y, int32_t width,
                        int32_t height);
// Draws the picture straight from its file into the device area of (x, y,
// width, height), turned by angle (1/100 degree, quarter turns). 1 drawn.
int DrawPictureFromFile(DrawingContext* context, const PictureRef* picture, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t angle);
// Frees the key's bitmap and the key.
void FreePreparedPicture(CacheKey* key);
// For tests: screens taken as palette screens (1) or not (0); -1 asks the screen.
void SetPaletteScreen(int palette);
// 1 when the picture is shown in its two colours rather than its own.
bool ShownInTwoColours(uint16_t flags, const int32_t* colours);
