/*
 * Keeps prepared pictures in a fixed table of slots shared by all callers. LookupPictureCache
 * finds the slot for a request or empties the least recently used one for a new key; the caller
 * then prepares the bitmap and reports its size through ChargePictureCache, which empties older
 * slots when the budget is passed. A key belongs to its slot, so a pointer to it is good until
 * that slot is emptied.
 */
#include "pictures/picture_cache.h"

#include <cstring>

#include "base/files/file_status.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "pictures/picture_facts.h"
#include "pictures/picture_ref.h"
#include "pictures/prepared_bitmaps.h"

namespace {

struct CacheSlot {
    uint32_t stamp;
    uint32_t charge;
    CacheKey* key;
};

CacheSlot slots[kPictureCacheSlots];
// Raised before it is stored, so a slot in use starts from stamp 1 and an empty one, at 0, counts
// as older.
uint32_t useCounter = 0;

void FreeSlot(CacheSlot* slot) {
    if (slot->key) FreePreparedPicture(slot->key);
    slot->key = nullptr;
    slot->stamp = 0;
    slot->charge = 0;
}

bool Matches(const CacheKey* key, const DrawRequest* request) {
    const PictureRef* p = request->picture;
    if (!key || StrCmpNoCase(key->path, p->path) != 0) return false;
    // Compares proportions, not sizes, by cross-multiplying: a key of 200 x 100 matches a request
    // for 400 x 200, as both products are 40000. The 64-bit products keep large sizes from
    // overflowing.
    if (static_cast<int64_t>(key->fullHeight) * request->fullWidth !=
        static_cast<int64_t>(key->fullWidth) * request->fullHeight)
        return false;
    if (key->offset != p->embeddedOffset || key->colourMode != p->settings[0] || key->secondMode != p->settings[1] ||
        (key->flags & kPictureOwnColours) != (p->flags & kPictureOwnColours) || key->colours[0] != p->colours[0] ||
        key->colours[1] != p->colours[1] || key->drawingWidth != p->drawingWidth ||
        key->drawingHeight != p->drawingHeight || std::memcmp(key->crop, p->cropShare, sizeof key->crop) != 0 ||
        key->angle != request->angle)
        return false;
    // A picture file changed since it was prepared is prepared again.
    return (p->flags & kPictureKeepAsDrawn) || GetFileModifyTime(p->path) == key->fileTime;
}

// The path is copied, so the key does not depend on the caller's PictureRef. The bitmap fields are
// not set here and rely on MemAlloc's cleared memory, since IsKeyPrepared tests them for null.
CacheKey* NewKey(const DrawRequest* request) {
    const PictureRef* p = request->picture;
    auto* key = static_cast<CacheKey*>(MemAlloc(sizeof(CacheKey)));
    char* path = static_cast<char*>(MemAlloc(static_cast<uint32_t>(StrLen(p->path)) + 1));
    if (!key || !path) {
        MemFree(key);
        MemFree(path);
        return nullptr;
    }
    StrCopy(path, p->path);
    key->path = path;
    key->offset = p->embeddedOffset;
    key->angle = request->angle;
    key->colourMode = p->settings[0];
    key->secondMode = p->settings[1];
    key->flags = p->flags;
    key->colours[0] = p->colours[0];
    key->colours[1] = p->colours[1];
    std::memcpy(key->crop, p->cropShare, sizeof key->crop);
    key->drawingWidth = p->drawingWidth;
    key->drawingHeight = p->drawingHeight;
    key->fullWidth = request->fullWidth;
    key->fullHeight = request->fullHeight;
    key->deviceWidth = request->deviceWidth;
    key->deviceHeight = request->deviceHeight;
    // Taken before the picture is prepared, so a file changed in the meantime fails the next
    // match.
    key->fileTime = GetFileModifyTime(p->path);
    return key;
}

CacheSlot* SlotOf(const CacheKey* key) {
    for (CacheSlot& slot : slots)
        if (slot.key && slot.key == key) return &slot;
    return nullptr;
}

}  // namespace

CacheKey* LookupPictureCache(const DrawRequest* request, int32_t* slotIndex) {
    int32_t hint = *slotIndex >= 0 && *slotIndex < kPictureCacheSlots ? *slotIndex : 0;
    int32_t found = Matches(slots[hint].key, request) ? hint : -1;
    int32_t oldest = 0;
    for (int32_t i = 0; found < 0 && i < kPictureCacheSlots; ++i) {
        if (Matches(slots[i].key, request)) found = i;
        // The search for the oldest slot matters on a miss alone, and then it has passed over the
        // whole table.
        if (slots[i].stamp < slots[oldest].stamp) oldest = i;
    }
    if (found < 0) {
        // Made before a slot is emptied, so that running out of memory costs no cached picture and
        // leaves *slotIndex as it was.
        CacheKey* key = NewKey(request);
        if (!key) return nullptr;
        found = oldest;
        FreeSlot(&slots[found]);
        slots[found].key = key;
    }
    slots[found].stamp = ++useCounter;
    *slotIndex = found;
    return slots[found].key;
}

void ChargePictureCache(const CacheKey* key, uint32_t bytes) {
    CacheSlot* charged = SlotOf(key);
    if (!charged) return;
    charged->charge += bytes;
    uint64_t total = 0;
    int others = 0;
    for (const CacheSlot& slot : slots) {
        if (!slot.key) continue;
        total += slot.charge;
        if (&slot != charged) ++others;
    }
    const uint32_t budget = ThePictureFacts()->cacheBudget;
    // A budget of 0 sets no limit. With 1000 allowed, 500 just charged and others of 300, 200, 250
    // and 100 from oldest to newest, the first two go and 850 remain.
    while (budget != 0 && total > budget && others > 2) {
        CacheSlot* oldest = nullptr;
        for (CacheSlot& slot : slots)
            if (slot.key && &slot != charged && (!oldest || slot.stamp < oldest->stamp)) oldest = &slot;
        // Subtracted first, because FreeSlot clears the charge.
        total -= oldest->charge;
        FreeSlot(oldest);
        --others;
    }
}

// Charges add up, so this is needed before a slot's bitmap is replaced by another and charged
// anew. The key and its age are kept.
int ResetCacheCharge(const CacheKey* key) {
    CacheSlot* slot = SlotOf(key);
    if (!slot) return 0;
    slot->charge = 0;
    return 1;
}

void ClearPictureCache() {
    for (CacheSlot& slot : slots) FreeSlot(&slot);
}

int PictureCacheSlotsInUse() {
    int count = 0;
    for (const CacheSlot& slot : slots) count += slot.key != nullptr;
    return count;
}
