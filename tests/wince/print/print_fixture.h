// Printing to the PDF printer in tests: a scratch folder, the poppler tools
// that read the file back, and the first page rendered to pixels.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>

#include "wince/api/gdi.h"

namespace print_fixture {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("qwk_print_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    // The device spelling of a host path.
    std::u16string device(const char* name) const {
        std::u16string out;
        for (char c : (dir / name).string()) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
        return out;
    }
};

inline std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

inline HFONT font(int height) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    const char16_t face[] = u"Times New Roman";
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

// The page rendered as rows of RGB pixels, at 75 dots per inch unless asked.
struct Rendered {
    int width = 0, height = 0;
    int dots = 4;           // device dots a pixel
    int left = 0, top = 0;  // the page pixel of the first one rendered
    std::string rgb;
    // The pixel of a device point (300 dots per inch, inside the quarter-inch margin).
    const unsigned char* at(int x, int y) const {
        const int px = (x + 75) / dots - left, py = (y + 75) / dots - top;
        return reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (static_cast<size_t>(py) * width + px);
    }
    // Pixels of a device rectangle darker than light grey.
    int ink(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; y += dots)
            for (int x = left; x < right; x += dots) count += at(x, y)[0] + at(x, y)[1] + at(x, y)[2] < 3 * 160;
        return count;
    }
};

// Only the device rectangle crop when it is given.
inline Rendered render(const fs::path& pdf, int dpi = 75, RECT crop = {}) {
    Rendered page;
    page.dots = 300 / dpi;
    std::string area;
    if (crop.right > crop.left) {
        page.left = (crop.left + 75) / page.dots;
        page.top = (crop.top + 75) / page.dots;
        area = " -x " + std::to_string(page.left) + " -y " + std::to_string(page.top) + " -W " +
               std::to_string((crop.right - crop.left) / page.dots) + " -H " +
               std::to_string((crop.bottom - crop.top) / page.dots);
    }
    std::string ppm = run("pdftoppm -r " + std::to_string(dpi) + area + " -f 1 -l 1 '" + pdf.string() + "'");
    std::istringstream in(ppm);
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    page.rgb.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P6" || page.rgb.size() != 3u * page.width * page.height) page.width = page.height = 0;
    return page;
}

}  // namespace print_fixture
