/*
 * Turns a theme's PNG files into square pictures whose pixels are either opaque or clear.
 * ReadThemeIconMap parses the list of numbers and files, ReadPngPicture loads a file as RGBA,
 * ConvertThemeIcon scales and flattens it, and WritePngPicture stores the result. The functions
 * share no state: pictures pass between them as plain RGBA buffers of width * height * 4 bytes.
 */
#include "theme_icons.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

// Longest side accepted from a PNG; it holds the buffer for one picture to 1024 * 1024 * 4 bytes,
// which is 4 MiB.
constexpr int kMaxSide = 1024;

// The source's pixels that fall into one target pixel, weighted by alpha, so
// that clear pixels lend no colour to the edge.
void AveragePixel(const Picture& source, int side, int x, int y, double out[4]) {
    // From 48 to 16 pixels, x = 1 covers columns 3 to 5. From 16 to 32, x = 4 and x = 5 both give
    // column 2: the max keeps the box at least one pixel wide, so enlarging repeats pixels.
    const int x0 = x * source.width / side, x1 = std::max(x0 + 1, (x + 1) * source.width / side);
    const int y0 = y * source.height / side, y1 = std::max(y0 + 1, (y + 1) * source.height / side);
    double colour[3] = {0, 0, 0}, alpha = 0;
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
            const uint8_t* p = &source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4];
            for (int c = 0; c < 3; ++c) colour[c] += p[c] * static_cast<double>(p[3]);
            alpha += p[3];
        }
    // Clear pixels count here though they add no colour: one opaque red and one clear pixel give
    // full red with an alpha of 127.5.
    const double count = static_cast<double>((x1 - x0) * (y1 - y0));
    for (int c = 0; c < 3; ++c) out[c] = alpha > 0 ? colour[c] / alpha : 0;
    out[3] = alpha / count;
}

// A symbolic picture may be drawn faintly (the outline of a box at a third of
// full cover): its cover is stretched so that its strongest pixel is opaque.
Picture StretchedCover(const Picture& source) {
    Picture out = source;
    int strongest = 0;
    for (size_t i = 3; i < source.rgba.size(); i += 4) strongest = std::max<int>(strongest, source.rgba[i]);
    // Zero would be a divisor below, and 255 leaves nothing to stretch.
    if (strongest == 0 || strongest == 255) return out;
    // With a strongest alpha of 85, 85 becomes 255 and 40 becomes 120.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = static_cast<uint8_t>(out.rgba[i] * 255 / strongest);
    return out;
}

}  // namespace

// The whole relative path is searched, so a folder name can make a file symbolic too.
bool IsSymbolicFile(const std::string& file) { return file.find("-symbolic") != std::string::npos; }

bool ReadThemeIconMap(const std::string& text, std::vector<ThemeIconEntry>& entries, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    std::set<int> seen;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // The comment is cut before the words are split, so a file name cannot contain '#'.
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        ThemeIconEntry entry;
        std::string number, rest;
        if (!(words >> number)) continue;
        // Digits only and at most five of them, which keeps std::stoi below from throwing.
        const bool numeric = number.find_first_not_of("0123456789") == std::string::npos && number.size() <= 5;
        // A third word is an error, so a file name with a blank in it is refused.
        if (!numeric || !(words >> entry.file) || (words >> rest)) {
            error = "line " + std::to_string(lineNumber) + ": expected NUMBER FILE";
            return false;
        }
        entry.number = std::stoi(number);
        if (entry.file[0] == '/' || entry.file.find("..") != std::string::npos) {
            error = "line " + std::to_string(lineNumber) + ": " + entry.file + " leaves the themes folder";
            return false;
        }
        // The parsed value is compared, so 7 and 007 count as the same picture.
        if (!seen.insert(entry.number).second) {
            error = "line " + std::to_string(lineNumber) + ": picture " + number + " is given twice";
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

Picture ConvertThemeIcon(const Picture& original, int side, bool symbolic) {
    const Picture source = symbolic ? StretchedCover(original) : original;
    Picture out;
    out.width = out.height = side;
    out.rgba.assign(static_cast<size_t>(side) * side * 4, 0);
    // An empty source gives a wholly clear picture; averaging would read from an empty buffer,
    // since each box is at least one pixel wide.
    if (source.width <= 0 || source.height <= 0) return out;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double pixel[4];
            AveragePixel(source, side, x, y, pixel);
            // The mean of 127.5 from a half-covered pair falls below the limit and stays clear.
            if (pixel[3] < 128) continue;
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * side + x) * 4];
            const double cover = pixel[3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                const double colour = symbolic ? kSymbolicInk[c] : pixel[c];
                // The edge is mixed with the face because the pixel becomes opaque afterwards.
                // Symbolic red 46 at alpha 128 gives 46 * 0.502 + 192 * 0.498, rounded to 119.
                p[c] = static_cast<uint8_t>(colour * cover + kFaceGrey * (1 - cover) + 0.5);
            }
            p[3] = 255;
        }
    return out;
}

bool ReadPngPicture(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // Needed on this path because png_image_finish_read, which otherwise releases the reader's
        // state, is not reached.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return false;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return true;
}

bool WritePngPicture(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The picture is written under a second name and renamed when complete, so a failed write
    // leaves an existing file at path as it was.
    const std::string partial = path + ".part";
    if (!png_image_write_to_file(&image, partial.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        std::remove(partial.c_str());
        return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}
