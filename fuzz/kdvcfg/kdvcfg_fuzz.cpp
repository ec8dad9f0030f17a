// A damaged settings store (KDV.cfg): reading gives values or defaults, and a
// write either is refused without touching the file or reads back, leaving
// every other value that could be read as it was.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings/profile_store.h"
#include "fuzz/support/fuzz_support.h"
#include "shell/app_record.h"

namespace {

// The names the seeds use; a damaged copy keeps most of them.
constexpr const char* kSections[] = {"General", "S", "T", "Files"};
constexpr const char* kKeys[] = {"a", "b", "c", "Key", "Colour"};
constexpr const char* kMissing = "\x01missing";

std::string Read(const char* section, const char* key) {
    static std::vector<char> buffer(70000);
    ProfileGetString(section, key, kMissing, buffer.data(), static_cast<uint32_t>(buffer.size()));
    return buffer.data();
}

struct Snapshot {
    std::string values[std::size(kSections)][std::size(kKeys)];

    void take() {
        for (size_t s = 0; s < std::size(kSections); ++s)
            for (size_t k = 0; k < std::size(kKeys); ++k) values[s][k] = Read(kSections[s], kKeys[k]);
    }
};

// Every value read before the change reads the same after it, except the one
// the change was about (and its whole section when a section was deleted).
void CheckUnchanged(const Snapshot& before, size_t changedSection, size_t changedKey, bool wholeSection) {
    Snapshot after;
    after.take();
    for (size_t s = 0; s < std::size(kSections); ++s) {
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            if (s == changedSection && (k == changedKey || wholeSection)) continue;
            if (before.values[s][k] == kMissing) continue;
            FUZZ_CHECK(after.values[s][k] == before.values[s][k], "[%s] %s changed by a write elsewhere", kSections[s],
                       kKeys[k]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const FuzzScratch& scratch = FuzzScratch::Get();
    std::strcpy(TheAppRecord()->programFolder, (scratch.device() + "\\").c_str());
    SetProfileFileNames();
    // The first four bytes choose the writes; the rest is the file.
    const size_t section = data[0] % std::size(kSections), key = data[1] % std::size(kKeys);
    const std::string value(data[2] % 64 + (data[3] & 0x80 ? 200 : 0), 'x');
    scratch.write("KDV.cfg", data + 4, size - 4);

    Snapshot before;
    before.take();
    ProfileGetInt(kSections[section], kKeys[key], 0);
    std::string file = scratch.read("KDV.cfg");
    if (ProfileSetString(kSections[section], kKeys[key], value.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[key]) == value, "a write reported done does not read back");
        CheckUnchanged(before, section, key, false);
    } else {
        FUZZ_CHECK(scratch.read("KDV.cfg") == file, "a refused write changed the file");
    }

    const size_t other = data[3] % std::size(kKeys);
    before.take();
    file = scratch.read("KDV.cfg");
    if (ProfileSetString(kSections[section], kKeys[other], nullptr) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[other]) == kMissing, "a deleted key still reads");
        CheckUnchanged(before, section, other, false);
    } else {
        FUZZ_CHECK(scratch.read("KDV.cfg") == file, "a refused deletion changed the file");
    }

    before.take();
    const size_t gone = (section + 1) % std::size(kSections);
    if (ProfileSetString(kSections[gone], nullptr, nullptr) == 1) {
        for (const char* k : kKeys) FUZZ_CHECK(Read(kSections[gone], k) == kMissing, "a deleted section still reads");
        CheckUnchanged(before, gone, 0, true);
    }
    return 0;
}
