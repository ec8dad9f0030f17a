/*
 * Reads an IFF picture stored as bit planes into an 8-bit palette picture or a 24-bit one.
 * ReadIlbm checks the FORM header and lets ReadChunks gather size, colours, view mode and unpacked
 * planes in one Ilbm record; then HamToTrueColour or PlanesToPixels makes the pixels. Conversion
 * waits until the chunk walk is over, so a colour map or view mode that follows the body still
 * counts. ReadBody allocates the record's body and ReadIlbm frees it.
 */
#include <cstdint>
#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"
#include "pictures/raster_filter.h"

namespace {

constexpr uint32_t kHoldAndModify = 0x800;
constexpr uint8_t kMaskPlane = 1;
constexpr uint8_t kByteRun1 = 1;

struct Ilbm {
    uint32_t width = 0, height = 0;
    int planes = 0, masking = 0, compression = 0;
    bool header = false;
    uint32_t viewMode = 0;
    uint32_t colours = 0;
    uint8_t map[768] = {};
    uint8_t* body = nullptr;  // plane lines of every row, the mask plane left out
};

// n from 0 to 127 copies n + 1 bytes; -1 to -127 repeats the next byte 1 - n times; runs end at total.
bool DecodeByteRun1(PictureStream* in, uint8_t* out, uint32_t total) {
    for (uint32_t at = 0; at < total;) {
        int8_t n;
        if (!ReadPictureBytes(&n, 1, in)) return false;
        if (n == -128) continue;
        // Both n = 3 and n = -3 give a count of 4.
        uint32_t count = n >= 0 ? n + 1u : 1u - n;
        // Runs are bounded by the whole body and not by a row, so one may cross from a plane line
        // into the next. The surplus of a literal run is skipped in the stream.
        const uint32_t kept = count < total - at ? count : total - at;
        if (n >= 0) {
            if (!ReadPictureBytes(out + at, kept, in) ||
                SeekPictureData(in, static_cast<int32_t>(count - kept), 1) != 0)
                return false;
        } else {
            uint8_t value;
            if (!ReadPictureBytes(&value, 1, in)) return false;
            std::memset(out + at, value, kept);
        }
        at += kept;
    }
    return true;
}

bool ReadBody(PictureStream* in, Ilbm* ilbm, uint32_t size) {
    // Plane lines are padded to 16 bits: 17 pixels take 4 bytes. With 4 planes and a mask a stored
    // row is then 20 bytes; the mask comes last, so keeping the first 16 drops it.
    const uint32_t planeBytes = (ilbm->width + 15) / 16 * 2;
    const int stored = ilbm->planes + (ilbm->masking == kMaskPlane ? 1 : 0);
    const uint32_t fileRow = planeBytes * static_cast<uint32_t>(stored);
    const uint32_t kept = planeBytes * static_cast<uint32_t>(ilbm->planes);
    auto* rows = static_cast<uint8_t*>(MemAlloc(fileRow * ilbm->height));
    // The buffer goes into the record before the outcome is known, so that ReadIlbm frees it after
    // a failure too.
    ilbm->body = static_cast<uint8_t*>(MemAlloc(kept * ilbm->height));
    bool ok = rows && ilbm->body;
    if (ok && ilbm->compression == kByteRun1) {
        ok = DecodeByteRun1(in, rows, fileRow * ilbm->height);
    } else if (ok) {
        const uint32_t wanted = fileRow * ilbm->height;
        // A short body leaves the rest blank.
        ReadPictureData(rows, 1, static_cast<int32_t>(wanted < size ? wanted : size), in);
    }
    for (uint32_t y = 0; ok && y < ilbm->height; ++y)
        std::memcpy(ilbm->body + static_cast<size_t>(y) * kept, rows + static_cast<size_t>(y) * fileRow, kept);
    MemFree(rows);
    return ok;
}

// Hold-and-modify: the two top planes say whether the low ones give a palette
// index or replace the blue, red or green of the pixel before.
void HamToTrueColour(const Ilbm& ilbm, DibPicture* p) {
    const uint32_t planeBytes = (ilbm.width + 15) / 16 * 2;
    const int valueBits = ilbm.planes - 2;
    for (uint32_t y = 0; y < ilbm.height; ++y) {
        const uint8_t* line = ilbm.body + static_cast<size_t>(y) * planeBytes * ilbm.planes;
        uint8_t* out = PictureRow(p, static_cast<int32_t>(ilbm.height - 1 - y));
        // Each row starts from colour 0 of the map, as it has no pixel before it.
        uint8_t rgb[3] = {ilbm.map[0], ilbm.map[1], ilbm.map[2]};
        for (uint32_t x = 0; x < ilbm.width; ++x) {
            uint32_t bits = 0;
            for (int plane = 0; plane < ilbm.planes; ++plane)
                bits |= static_cast<uint32_t>((line[plane * planeBytes + x / 8] >> (7 - x % 8)) & 1) << plane;
            // With 6 planes the low 4 bits are the value and the upper 2 the control: bits of 0x2A
            // give value 10 and control 2, which sets red to 10 << 4 = 160 and keeps green and
            // blue.
            const uint32_t value = bits & ((1u << valueBits) - 1), control = bits >> valueBits;
            const uint8_t level = static_cast<uint8_t>(value << (8 - valueBits));
            if (control == 0) {
                // An index outside the colour map leaves the colour of the pixel before.
                if (value < ilbm.colours) std::memcpy(rgb, ilbm.map + 3 * value, 3);
            } else {
                rgb[control == 1 ? 2 : control == 2 ? 0 : 1] = level;
            }
            out[3 * x] = rgb[2];
            out[3 * x + 1] = rgb[1];
            out[3 * x + 2] = rgb[0];
        }
    }
}

bool ReadChunks(PictureStream* in, Ilbm* ilbm, int flags) {
    uint8_t chunk[8];
    while (ReadPictureBytes(chunk, sizeof chunk, in)) {
        const uint32_t size = GetU32BE(chunk + 4);
        // A chunk must end where a stream position can say.
        const int64_t end = int64_t{TellPictureData(in)} + size + (size & 1);
        if (size > 0x7FFFFFF0 || end < 0 || end > INT32_MAX) return false;
        const auto next = static_cast<int32_t>(end);
        if (std::memcmp(chunk, "BMHD", 4) == 0) {
            uint8_t b[20];
            // The body was read at the sizes of the header before it: a second header cannot change them.
            if (ilbm->body || size < sizeof b || !ReadPictureBytes(b, sizeof b, in)) return false;
            ilbm->width = GetU16BE(b);
            ilbm->height = GetU16BE(b + 2);
            ilbm->planes = b[8];
            ilbm->masking = b[9];
            ilbm->compression = b[10];
            ilbm->header = true;
            if (flags & kImportHeaderOnly) return true;
        } else if (std::memcmp(chunk, "CMAP", 4) == 0) {
            // A colour takes three bytes and the map has room for 256; what is left of the chunk
            // is passed over by the seek to next.
            ilbm->colours = size / 3 > 256 ? 256 : size / 3;
            if (!ReadPictureBytes(ilbm->map, ilbm->colours * 3, in)) return false;
        } else if (std::memcmp(chunk, "CAMG", 4) == 0) {
            uint8_t b[4];
            if (size < 4 || !ReadPictureBytes(b, 4, in)) return false;
            ilbm->viewMode = GetU32BE(b);
        } else if (std::memcmp(chunk, "BODY", 4) == 0) {
            // The body is unpacked at once with the sizes in the record, so the header has to come
            // first. A second body is refused, since its buffer would replace the first one and
            // leak it.
            if (!ilbm->header || ilbm->body || ilbm->width == 0 || ilbm->height == 0 || ilbm->planes == 0 ||
                (ilbm->planes > 8 && ilbm->planes != 24))
                return false;
            // The planes of a row take less than 4 bytes a pixel: a size the limits allow fits.
            DibPicture sized;
            // This scratch picture only tests the size against the limits before ReadBody
            // multiplies and allocates; ReadIlbm sizes the real one later.
            if (!SetPictureSize(&sized, static_cast<int32_t>(ilbm->width), static_cast<int32_t>(ilbm->height), 32, 0))
                return false;
            if (!ReadBody(in, ilbm, size)) return false;
        } else if (chunk[0] == 0) {
            // A zero byte where a chunk name should start ends the walk without failing it; header
            // and body found so far decide the result.
            break;
        }
        // Chunks are padded to an even size.
        if (SeekPictureData(in, next, 0) != 0) break;
    }
    return ilbm->header && ilbm->body;
}

}  // namespace

int ReadIlbm(PictureStream* in, DibPicture* p, int flags) {
    uint8_t form[12];
    if (!ReadPictureBytes(form, sizeof form, in) || std::memcmp(form, "FORM", 4) != 0 ||
        std::memcmp(form + 8, "ILBM", 4) != 0)
        return 0;
    Ilbm ilbm;
    bool ok = ReadChunks(in, &ilbm, flags);
    const bool ham = (ilbm.viewMode & kHoldAndModify) && ilbm.planes >= 5 && ilbm.planes <= 8;
    const int depth = ham || ilbm.planes == 24 ? 24 : 8;
    ok = ok && SetPictureSize(p, static_cast<int32_t>(ilbm.width), static_cast<int32_t>(ilbm.height), depth,
                              depth == 8 ? 256 : 0);
    // ReadChunks returned at the header in this case, before a body was allocated, so there is
    // nothing to free.
    if (ok && (flags & kImportHeaderOnly)) return 1;
    ok = ok && AllocPictureBits(p);
    if (ok) {
        for (uint32_t i = 0; depth == 8 && i < ilbm.colours; ++i)
            p->palette[i] = RGBQUAD{ilbm.map[3 * i + 2], ilbm.map[3 * i + 1], ilbm.map[3 * i], 0};
        if (ham) {
            HamToTrueColour(ilbm, p);
        } else {
            PlanesToPixels(ilbm.body, (ilbm.width + 15) / 16 * 2, ilbm.planes, p);
        }
    }
    MemFree(ilbm.body);
    return ok ? 1 : 0;
}
