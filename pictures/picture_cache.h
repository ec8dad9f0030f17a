// The picture cache: 32 prepared bitmaps of pictures as they were last drawn
// (cut, scaled, reduced in colours and turned), kept by last use and within
// the memory budget, so that a repaint is one blit.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct PictureRef;

constexpr int kPictureCacheSlots = 32;

struct CacheKey {
    char* path;
    uint32_t offset;
    uint16_t angle;  // the picture's turn plus the context's, 1/100 degree
    uint8_t colourMode;
    uint8_t secondMode;
    uint16_t flags;
    int32_t colours[2];
    int16_t crop[4];
    int32_t drawingWidth, drawingHeight;
    int32_t fullWidth, fullHeight;
    int32_t deviceWidth, deviceHeight;
    uint32_t fileTime;
    HBITMAP bitmap;  // the prepared bitmap, NULL until prepared
    HLOCAL packed;   // on palette screens a packed DIB instead
};

inline bool IsKeyPrepared(const CacheKey* key) { return key->bitmap || key->packed; }

struct DrawRequest {
    const PictureRef* picture;
    int32_t fullWidth, fullHeight;
    int32_t deviceWidth, deviceHeight;
    uint16_t angle;
};

// The key of the slot that matches the request (the remembered slot is tried
// first); on a miss the least recently used slot is emptied for a new key
// without bitmap. *slot receives the slot. NULL only when memory runs out.
CacheKey* LookupPictureCache(const DrawRequest* request, int32_t* slot);
// Charges a stored bitmap's bytes to its slot; older slots are emptied while
// the budget is passed, keeping the two most recently used other pictures.
void ChargePictureCache(const CacheKey* key, uint32_t bytes);
// Sets the key's charge to 0; 1 when a slot holds it.
int ResetCacheCharge(const CacheKey* key);
// Empties every slot (before printing and at exit).
void ClearPictureCache();
// For tests: the slots in use.
int PictureCacheSlotsInUse();
