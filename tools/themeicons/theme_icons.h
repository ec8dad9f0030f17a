// Command pictures drawn from an installed icon theme: the map that names a
// theme file for each picture number, and the conversion of a theme picture
// into one the program's loader takes (a fixed side, and pixels that are
// either opaque or clear).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top down, four bytes a pixel
};

struct ThemeIconEntry {
    int number = 0;
    std::string file;  // relative to the themes folder, e.g. Tango/16x16/actions/edit-cut.png
};

// The colour the pictures stand on (the button face), which soft edges are
// mixed with, and the ink that one-colour (symbolic) pictures are drawn in.
constexpr uint8_t kFaceGrey = 192;
constexpr uint8_t kSymbolicInk[3] = {46, 52, 54};

// Lines "NUMBER FILE"; '#' starts a comment. False with a message naming the
// line on anything else, a number given twice or a file that leaves the folder.
bool ReadThemeIconMap(const std::string& text, std::vector<ThemeIconEntry>& entries, std::string& error);

// The picture at side x side: averaged down (or repeated up) from the source,
// soft edges mixed with the face, alpha below one half cleared, the rest
// opaque; a symbolic picture takes the ink and keeps its shape, its cover
// first stretched so that its strongest pixel is opaque.
Picture ConvertThemeIcon(const Picture& source, int side, bool symbolic);

// A theme file is symbolic when its name says so.
bool IsSymbolicFile(const std::string& file);

bool ReadPngPicture(const std::string& path, Picture& picture);
bool WritePngPicture(const std::string& path, const Picture& picture);
