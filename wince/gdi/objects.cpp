/*
 * Keeps GDI objects in one handle table and decides when they are freed. AddObject gives the table
 * ownership, and lookups return borrowed pointers, or null for an unknown handle. Contexts count
 * their use of an object with Retain and Release; deleting an object still in use only marks it,
 * and the Release that brings the count to zero frees it. The public delete and query calls are
 * built on these lookups.
 */
#include "wince/gdi/objects.h"

#include <cstring>

#include "wince/api/error.h"
#include "wince/common/handle_table.h"

namespace wince::gdi {
namespace {

// The table is built on first use, so it is ready whatever the order of static initialisation.
HandleTable<Object, HGDIOBJ>& table() {
    static HandleTable<Object, HGDIOBJ> t(0x10008, 8);
    return t;
}

// An object that owns others (an icon's bitmaps) may delete them from its
// destructor: it has left the table by then.
void destroy(HGDIOBJ handle) { std::unique_ptr<Object> dying = table().Take(handle); }

}  // namespace

HGDIOBJ AddObject(std::unique_ptr<Object> obj) {
    // The raw pointer is taken before the move empties obj. The object stores its own handle so
    // that Release can later destroy it by handle.
    Object* raw = obj.get();
    raw->handle = table().Add(std::move(obj));
    return raw->handle;
}

Object* FindObject(HGDIOBJ handle) {
    Object* obj = table().Find(handle);
    // An object waiting for deletion looks gone to callers, so a second DeleteObject on it fails,
    // while contexts that hold its pointer can go on using it.
    return obj && !obj->delete_pending ? obj : nullptr;
}

Object* FindObject(HGDIOBJ handle, Kind kind) {
    Object* obj = FindObject(handle);
    return obj && obj->kind == kind ? obj : nullptr;
}

bool RemoveObject(HGDIOBJ handle) {
    Object* obj = FindObject(handle);
    if (!obj || obj->stock) return obj != nullptr;  // deleting a stock object is allowed and does nothing
    // A pen with two selections survives this call, which still reports success, and is freed by
    // the second Release.
    if (obj->selections > 0) {
        obj->delete_pending = true;
        return true;
    }
    destroy(handle);
    return true;
}

void Retain(Object* obj) {
    if (obj) ++obj->selections;
}

void Release(Object* obj) {
    if (!obj) return;
    // Each Release must match an earlier Retain, or the count misses zero at the right moment. The
    // object may be gone after this line.
    if (--obj->selections == 0 && obj->delete_pending) destroy(obj->handle);
}

}  // namespace wince::gdi

using namespace wince::gdi;

BOOL DeleteObject(HGDIOBJ obj) {
    if (!RemoveObject(obj)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
    Object* obj = FindObject(handle);
    // Icon is a kind of this table's own with no OBJ_ value, so it is reported like an unknown
    // handle.
    if (!obj || obj->kind == Kind::Icon) return 0;
    return static_cast<DWORD>(obj->kind);
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID out) {
    Object* obj = FindObject(handle);
    if (!obj) return 0;
    // A null buffer asks for the full size. Otherwise the smaller of the two sizes is copied, and
    // a zero or negative size stops before the cast to size_t could make it huge.
    auto give = [&](const void* data, int full) -> int {
        if (!out) return full;
        int n = size < full ? size : full;
        if (n <= 0) return 0;
        std::memcpy(out, data, static_cast<size_t>(n));
        return n;
    };
    switch (obj->kind) {
        case Kind::Pen:
            return give(&static_cast<Pen*>(obj)->log, sizeof(LOGPEN));
        case Kind::Brush:
            return give(&static_cast<Brush*>(obj)->log, sizeof(LOGBRUSH));
        case Kind::Font:
            return give(&static_cast<Font*>(obj)->log, sizeof(LOGFONTW));
        case Kind::Palette: {
            WORD n = static_cast<WORD>(static_cast<Palette*>(obj)->entries.size());
            return give(&n, sizeof(WORD));
        }
        case Kind::Bitmap: {
            Bitmap* bm = static_cast<Bitmap*>(obj);
            DIBSECTION ds{};
            ds.dsBm.bmWidth = bm->width;
            ds.dsBm.bmHeight = bm->height;
            ds.dsBm.bmPlanes = 1;
            // A DIB section reports the depth, stride and bits its caller sees, not those of the
            // 32-bit framebuffer. The bits pointer leads into the live object and is valid only
            // while the bitmap exists.
            if (bm->dib) {
                ds.dsBm.bmBitsPixel = bm->dib_header.biBitCount;
                ds.dsBm.bmWidthBytes = bm->dib_stride;
                ds.dsBm.bmBits = bm->dib_bits.data();
                ds.dsBmih = bm->dib_header;
            } else {
                ds.dsBm.bmBitsPixel = static_cast<WORD>(bm->bits_pixel);
                // Device bitmaps have rows padded to 16 bits.
                ds.dsBm.bmWidthBytes = ((bm->width * bm->bits_pixel + 15) / 16) * 2;
            }
            // The long form is given only when the caller's size has room for all of it; a smaller
            // size gets the plain BITMAP, even for a DIB section.
            if (bm->dib && size >= static_cast<int>(sizeof(DIBSECTION))) return give(&ds, sizeof(DIBSECTION));
            return give(&ds.dsBm, sizeof(BITMAP));
        }
        default:
            return 0;
    }
}
