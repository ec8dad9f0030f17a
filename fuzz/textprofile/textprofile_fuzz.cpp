// A text profile as found on disk, damaged or edited by hand: lookups and
// lists stay in their buffers, and a write either is refused without touching
// the file or reads back, leaving every other value that could be read as it
// was.
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings/text_profile.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_profile_scratch.h"

namespace {

constexpr const char* kSections[] = {"Files", "Other", "A"};
constexpr const char* kKeys[] = {"A", "B", "k", "x"};
constexpr const char* kMissing = "\x01missing";

std::string Read(const char* section, const char* key) {
    static std::vector<char> buffer(8192);
    IniGetString(section, key, kMissing, buffer.data(), static_cast<int>(buffer.size()), TextProfileFile().c_str());
    return buffer.data();
}

struct Snapshot {
    std::string values[std::size(kSections)][std::size(kKeys)];
    void take() {
        for (size_t s = 0; s < std::size(kSections); ++s)
            for (size_t k = 0; k < std::size(kKeys); ++k) values[s][k] = Read(kSections[s], kKeys[k]);
    }
};

void CheckUnchanged(const Snapshot& before, size_t changedSection, size_t changedKey, bool wholeSection) {
    Snapshot after;
    after.take();
    for (size_t s = 0; s < std::size(kSections); ++s) {
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            if (s == changedSection && (k == changedKey || wholeSection)) continue;
            FUZZ_CHECK(after.values[s][k] == before.values[s][k], "[%s] %s changed by a write elsewhere", kSections[s],
                       kKeys[k]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const FuzzScratch& scratch = FuzzScratch::Get();
    const std::string& file = TextProfileFile();
    const size_t section = data[0] % std::size(kSections), key = data[1] % std::size(kKeys);
    const std::string value = std::string(data[2] % 16, 'v') + (data[3] & 0x80 ? std::string(2100, 'w') : "");
    scratch.write("QWK32SAV.INI", data + 4, size - 4);

    // Lists in buffers of every small size.
    for (int room : {1, 2, 7, 64}) {
        std::vector<char> out(static_cast<size_t>(room));
        IniGetString(kSections[section], nullptr, nullptr, out.data(), room, file.c_str());
        IniGetString(nullptr, nullptr, nullptr, out.data(), room, file.c_str());
        IniGetString(kSections[section], kKeys[key], "default", out.data(), room, file.c_str());
    }

    Snapshot before;
    before.take();
    std::string bytes = scratch.read("QWK32SAV.INI");
    if (IniSetString(kSections[section], kKeys[key], value.c_str(), file.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[key]) == value, "a write reported done does not read back");
        CheckUnchanged(before, section, key, false);
    } else {
        FUZZ_CHECK(scratch.read("QWK32SAV.INI") == bytes, "a refused write changed the file");
    }

    const size_t other = data[3] % std::size(kKeys);
    before.take();
    if (IniSetString(kSections[section], kKeys[other], nullptr, file.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[other]) == kMissing, "a deleted key still reads");
        CheckUnchanged(before, section, other, false);
    }

    const size_t gone = (section + 1) % std::size(kSections);
    before.take();
    if (IniSetString(kSections[gone], nullptr, nullptr, file.c_str()) == 1) {
        for (const char* k : kKeys) FUZZ_CHECK(Read(kSections[gone], k) == kMissing, "a deleted section still reads");
        CheckUnchanged(before, gone, 0, true);
    }
    return 0;
}
