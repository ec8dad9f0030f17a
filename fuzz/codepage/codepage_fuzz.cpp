// Code-page conversion of outside text: every conversion stays inside its
// buffers, a size query answers what the conversion then uses, and text that
// converts without loss comes back as the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/text/strings.h"
#include "fuzz/support/fuzz_support.h"
#include "wince/api/codepage.h"

namespace {

constexpr UINT kPages[] = {CP_ACP, CP_OEMCP, 1252, 437, CP_UTF8, 850};
constexpr DWORD kFlags[] = {0, MB_PRECOMPOSED, MB_ERR_INVALID_CHARS, MB_USEGLYPHCHARS, MB_COMPOSITE};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const UINT page = kPages[in.below(std::size(kPages))];
    const DWORD flags = kFlags[in.below(std::size(kFlags))];
    const int room = static_cast<int>(in.below(64));
    const std::string text = in.rest();
    const int count = static_cast<int>(text.size());

    const int needed = MultiByteToWideChar(page, flags, text.data(), count, nullptr, 0);
    FUZZ_CHECK(needed >= 0 && needed <= count * 2 + 1);
    std::vector<WCHAR> wide(static_cast<size_t>(needed) + 1);
    const int converted = MultiByteToWideChar(page, flags, text.data(), count, wide.data(), needed);
    FUZZ_CHECK(converted == needed, "page %u flags %lu: %d then %d", page, static_cast<unsigned long>(flags), needed,
               converted);
    // A buffer too small receives what fits and nothing more (a size of 0
    // asks for the size needed).
    std::vector<WCHAR> small(static_cast<size_t>(room));
    const int cut = MultiByteToWideChar(page, flags, text.data(), count, small.data(), room);
    FUZZ_CHECK(room == 0 ? cut == needed : cut <= room);

    if (converted > 0) {
        const int back = WideCharToMultiByte(page, 0, wide.data(), converted, nullptr, 0, nullptr, nullptr);
        FUZZ_CHECK(back >= 0);
        std::string narrow(static_cast<size_t>(back), '\0');
        BOOL usedDefault = FALSE;
        const bool strict = page == CP_UTF8 ? flags == MB_ERR_INVALID_CHARS : flags != MB_USEGLYPHCHARS;
        const int written = WideCharToMultiByte(page, 0, wide.data(), converted, narrow.data(), back, nullptr,
                                                page == CP_UTF8 ? nullptr : &usedDefault);
        FUZZ_CHECK(written == back);
        if (strict && page != 850 && flags != MB_COMPOSITE) {
            FUZZ_CHECK(narrow == text, "page %u flags %lu: text does not come back", page,
                       static_cast<unsigned long>(flags));
        }
        std::vector<char> smallNarrow(static_cast<size_t>(room));
        const int narrowCut =
            WideCharToMultiByte(page, 0, wide.data(), converted, smallNarrow.data(), room, nullptr, nullptr);
        FUZZ_CHECK(room == 0 ? narrowCut == back : narrowCut <= room);
    }

    // The program's own wrappers, which terminate what they convert in a
    // buffer of two units or more (one unit takes one character, as callers
    // converting a single character expect).
    std::string terminated = text.substr(0, text.find('\0'));
    std::vector<WCHAR> wideText(static_cast<size_t>(room) + 2);
    NarrowToWide(page, terminated.c_str(), -1, wideText.data(), room + 2);
    std::vector<char> narrowText(static_cast<size_t>(room) + 1);
    WideToNarrow(page, wideText.data(), -1, narrowText.data(), room + 1);
    FUZZ_CHECK(narrowText[static_cast<size_t>(room)] == 0 || room == 0);
    std::vector<char> mapped(terminated.size() + 1);
    AnsiToOemText(terminated.c_str(), mapped.data());
    OemToAnsiText(mapped.data(), mapped.data());
    return 0;
}
