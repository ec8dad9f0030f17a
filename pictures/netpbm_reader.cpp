/*
 * Reads the picture forms P1 to P6, text and raw, into 1-bit, 8-bit or 24-bit pictures. ReadNetpbm
 * derives the form from the magic's digit, reads the header numbers and fills the bottom-up
 * picture from its top row down. ReadTextBit supplies the pixels of P1 and ReadSample the grey and
 * colour samples, while raw one-bit rows are read straight into place.
 */
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"
#include "pictures/raster_filter.h"

namespace {

// The next sample of a text form, or of a raw form of one or two bytes, scaled to 0-255.
bool ReadSample(PictureStream* in, bool text, int32_t maximum, uint8_t* value) {
    int32_t v = 0;
    if (text) {
        uint8_t ending;
        v = ReadPictureNumber(&ending, in);
        if (v < 0) return false;
    } else {
        uint8_t b[2];
        // A maximum above 255 means two bytes a sample, high byte first.
        const uint32_t size = maximum > 255 ? 2 : 1;
        if (!ReadPictureBytes(b, size, in)) return false;
        v = size == 2 ? b[0] << 8 | b[1] : b[0];
    }
    // The clamp keeps the scaled value within 255. Scaling rounds: 7 of a maximum of 15 gives
    // (1785 + 7) / 15 = 119.
    if (v > maximum) v = maximum;
    *value = static_cast<uint8_t>((v * 255 + maximum / 2) / maximum);
    return true;
}

// The next pixel of a P1 file: '0' or '1', with white space and comments between.
int ReadTextBit(PictureStream* in) {
    uint8_t c;
    for (;;) {
        if (!ReadPictureBytes(&c, 1, in)) return -1;
        // Digits need no space between them: 0110 is four pixels, where a number reader would see
        // one value.
        if (c == '0' || c == '1') return c - '0';
        if (c == '#') {
            do {
                if (!ReadPictureBytes(&c, 1, in)) return -1;
            } while (c != '\n' && c != '\r');
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return -1;
        }
    }
}

}  // namespace

int ReadNetpbm(PictureStream* in, DibPicture* p, int flags) {
    uint8_t magic[2];
    if (!ReadPictureBytes(magic, 2, in) || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6') return 0;
    const int type = magic[1] - '0';
    const bool text = type <= 3;
    // The kinds repeat after three: 1 and 4 are one-bit, 2 and 5 grey, 3 and 6 colour.
    const int bits = type % 3 == 1 ? 1 : type % 3 == 2 ? 8 : 24;
    uint8_t ending = 0;
    const int32_t width = ReadPictureNumber(&ending, in), height = ReadPictureNumber(&ending, in);
    const int32_t maximum = bits == 1 ? 1 : ReadPictureNumber(&ending, in);
    if (width <= 0 || height <= 0 || maximum <= 0 || maximum > 65535) return 0;
    // The header ends with one white-space character; a CR of a CR LF pair takes its LF along.
    if (ending == '\r' && !text) {
        uint8_t lf;
        if (!ReadPictureBytes(&lf, 1, in)) return 0;
        // Without an LF the CR alone ended the header, so this byte is already picture data and is
        // given back.
        if (lf != '\n') SeekPictureData(in, -1, 1);
    }
    if (!SetPictureSize(p, width, height, bits, bits == 1 ? 2 : bits == 8 ? 256 : 0)) return 0;
    if (flags & kImportHeaderOnly) return 1;
    if (!AllocPictureBits(p)) return 0;
    if (bits == 1) {
        p->palette[0] = RGBQUAD{255, 255, 255, 0};
    } else if (bits == 8) {
        for (int i = 0; i < 256; ++i)
            p->palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = PictureRow(p, height - 1 - y);
        if (bits == 1 && !text) {
            // Raw rows are packed bits padded to a whole byte: 10 pixels take 2 bytes.
            if (!ReadPictureBytes(row, static_cast<uint32_t>(width + 7) / 8, in)) return 0;
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 1) {
                const int v = ReadTextBit(in);
                if (v < 0) return 0;
                SetPixelIndex(row, x, 1, v);
                continue;
            }
            // Samples come red first while the picture stores blue first, so c runs 2, 1, 0; a
            // grey pixel has just c = 0.
            for (int c = bits / 8 - 1; c >= 0; --c)
                if (!ReadSample(in, text, maximum, row + x * (bits / 8) + c)) return 0;
        }
    }
    return 1;
}
