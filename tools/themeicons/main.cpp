// themeicons: writes the program's command pictures from an installed icon theme.
//   themeicons --map FILE --themes FOLDER --side N --output FOLDER...
// Every picture of the map is read from the themes folder, converted to the
// program's form and written as NUMBER.png into each output folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "theme_icons.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: themeicons --map FILE --themes FOLDER --side N --output FOLDER [--output FOLDER]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string map, themes;
    std::vector<std::string> outputs;
    int side = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--map")
            map = argv[i + 1];
        else if (arg == "--themes")
            themes = argv[i + 1];
        else if (arg == "--side")
            side = std::atoi(argv[i + 1]);
        else if (arg == "--output")
            outputs.push_back(argv[i + 1]);
        else
            return Usage();
    }
    if (argc % 2 == 0 || map.empty() || themes.empty() || side <= 0 || side > 256 || outputs.empty()) return Usage();

    std::ifstream in(map);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ThemeIconEntry> entries;
    std::string error;
    if (!in || !ReadThemeIconMap(text.str(), entries, error)) {
        std::fprintf(stderr, "themeicons: %s: %s\n", map.c_str(), in ? error.c_str() : "cannot read the file");
        return 1;
    }
    for (const std::string& folder : outputs) std::filesystem::create_directories(folder);
    for (const ThemeIconEntry& entry : entries) {
        Picture source;
        const std::string path = themes + "/" + entry.file;
        if (!ReadPngPicture(path, source)) {
            std::fprintf(stderr, "themeicons: cannot read %s (is the icon theme installed? see scripts/setup)\n",
                         path.c_str());
            return 1;
        }
        const Picture picture = ConvertThemeIcon(source, side, IsSymbolicFile(entry.file));
        for (const std::string& folder : outputs) {
            const std::string target = folder + "/" + std::to_string(entry.number) + ".png";
            if (!WritePngPicture(target, picture)) {
                std::fprintf(stderr, "themeicons: cannot write %s\n", target.c_str());
                return 1;
            }
        }
    }
    return 0;
}
