// What whole-program tests read from a run: parts of its screenshots, the
// device's spelling of a host path, and copies of the pictures to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/support/device/reference_image.h"

// The "Ln, Col" field of the status line.
inline constexpr RECT kLineColumnField = {400, 458, 498, 476};

// The pixels of a rectangle of a screenshot in the run's work folder.
inline std::vector<uint32_t> Area(const ProgramRun& run, const std::string& shot, const RECT& area) {
    std::vector<uint32_t> pixels = PngArea(run.folder().host("work/" + shot), area);
    EXPECT_FALSE(pixels.empty()) << shot;
    return pixels;
}

// Dark pixels of an area of a screenshot: text and lines drawn there.
inline int DarkPixels(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int dark = 0;
    for (uint32_t c : Area(run, shot, area))
        if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96) ++dark;
    return dark;
}

// A host path as the program names it: backslashes between the folders.
inline std::string DevicePath(std::string host) {
    for (char& c : host) c = c == '/' ? '\\' : c;
    return host;
}

// Copies the run's screenshots, their names prefixed, to $QWK_TEST_OUTPUT when it is set.
inline void KeepShots(const ProgramRun& run, const std::string& prefix, std::initializer_list<const char*> shots) {
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    if (output == nullptr) return;
    std::filesystem::create_directories(output);
    for (const char* shot : shots)
        std::filesystem::copy_file(run.folder().host(std::string("work/") + shot),
                                   std::string(output) + "/" + prefix + shot,
                                   std::filesystem::copy_options::overwrite_existing);
}
