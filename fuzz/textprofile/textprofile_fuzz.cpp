// A text profile as found on disk, damaged or edited by hand: lookups and
// lists stay in their buffers, and a write either is refused without touching
// the file or reads back, leaving every other value that could be read as it
// was.
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings/text_profile.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/settings_snapshot.h"
#include "fuzz/support/text_profile_scratch.h"

namespace {

constexpr const char* kSections[] = {"Files", "Other", "A"};
constexpr const char* kKeys[] = {"A", "B", "k", "x"};
// Written values consist only of 'v' and 'w', so none of them can be mistaken for this default.
constexpr const char* kMissing = "\x01missing";

std::string Read(const char* section, const char* key) {
    // Larger than the longest value written here, 15 + 2100 = 2115 characters, so the read-back is
    // not cut short.
    static std::vector<char> buffer(8192);
    IniGetString(section, key, kMissing, buffer.data(), static_cast<int>(buffer.size()), TextProfileFile().c_str());
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Four bytes steer the run and the rest becomes the file. For example 4, 6, 19, 0x81 pick
    // section 4 % 3 = 1 ("Other"), key 6 % 4 = 2 ("k") and a value of 19 % 16 = 3 'v' followed by
    // 2100 'w'.
    if (size < 4) return 0;
    const FuzzScratch& scratch = FuzzScratch::Get();
    const std::string& file = TextProfileFile();
    const size_t section = data[0] % std::size(kSections), key = data[1] % std::size(kKeys);
    const std::string value = std::string(data[2] % 16, 'v') + (data[3] & 0x80 ? std::string(2100, 'w') : "");
    scratch.write("QWK32SAV.INI", data + 4, size - 4);

    // Lists in buffers of every small size.
    for (int room : {1, 2, 7, 64}) {
        // Allocated at exactly the size passed on, so that a sanitizer sees a write even one byte
        // too far.
        std::vector<char> out(static_cast<size_t>(room));
        IniGetString(kSections[section], nullptr, nullptr, out.data(), room, file.c_str());
        IniGetString(nullptr, nullptr, nullptr, out.data(), room, file.c_str());
        IniGetString(kSections[section], kKeys[key], "default", out.data(), room, file.c_str());
    }

    SettingsSnapshot before({std::begin(kSections), std::end(kSections)}, {std::begin(kKeys), std::end(kKeys)}, Read);
    before.take();
    // Kept to prove that a refused write leaves the file identical byte for byte, not just in the
    // values it gives.
    std::string bytes = scratch.read("QWK32SAV.INI");
    if (IniSetString(kSections[section], kKeys[key], value.c_str(), file.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[key]) == value, "a write reported done does not read back");
        before.checkUnchanged(section, key, false);
    } else {
        FUZZ_CHECK(scratch.read("QWK32SAV.INI") == bytes, "a refused write changed the file");
    }

    // Shares its byte with the long-value flag: 0x81 also gives 129 % 4 = 1, key "B".
    const size_t other = data[3] % std::size(kKeys);
    // Taken again because the write above may have changed a value; an old snapshot would blame
    // the deletion for it.
    before.take();
    if (IniSetString(kSections[section], kKeys[other], nullptr, file.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[other]) == kMissing, "a deleted key still reads");
        before.checkUnchanged(section, other, false);
    }

    // The next section, wrapping from the last to the first, so never the one written above.
    const size_t gone = (section + 1) % std::size(kSections);
    before.take();
    if (IniSetString(kSections[gone], nullptr, nullptr, file.c_str()) == 1) {
        for (const char* k : kKeys) FUZZ_CHECK(Read(kSections[gone], k) == kMissing, "a deleted section still reads");
        // The key index 0 has no effect here, since wholeSection skips all keys of the deleted
        // section.
        before.checkUnchanged(gone, 0, true);
    }
    return 0;
}
