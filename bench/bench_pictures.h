// Picture files for the picture benchmarks, made by the program's own JPEG
// writer in the system's temporary folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "pictures/dib_picture.h"
#include "pictures/picture_loader.h"

namespace bench_pictures {

// The device's name of a host path.
inline std::string DeviceName(const std::string& host) {
    std::string name = host;
    for (char& c : name) c = c == '/' ? '\\' : c;
    return name;
}

// A JPEG of the size with smooth colours and fine detail, written once per call.
inline std::string MakeJpeg(int32_t width, int32_t height) {
    const std::string host = (std::filesystem::temp_directory_path() /
                              ("qwk-bench-" + std::to_string(getpid()) + "-" + std::to_string(width) + ".jpg"))
                                 .string();
    DibPicture picture;
    InitImageHeader(&picture);
    SetPictureSize(&picture, width, height, 24, 0);
    AllocPictureBits(&picture);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = PictureRow(&picture, y);
        for (int32_t x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uint8_t>(x * 255 / width);
            row[3 * x + 1] = static_cast<uint8_t>(y * 255 / height);
            row[3 * x + 2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    }
    ImageForExtension(DeviceName(host).c_str(), "jpg", &picture);
    FreeFilterBits(&picture);
    return host;
}

}  // namespace bench_pictures
