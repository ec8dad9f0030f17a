// A damaged settings store (KDV.cfg): reading gives values or defaults, and a
// write either is refused without touching the file or reads back, leaving
// every other value that could be read as it was.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/settings_snapshot.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const FuzzScratch& scratch = FuzzScratch::Get();
    std::strcpy(TheProgramFolders()->programFolder, (scratch.device() + "\\").c_str());
    std::strcpy(TheProgramFolders()->settingsFolder, (scratch.device() + "\\").c_str());
    SetProfileFileNames();
    // The first four bytes choose the writes; the rest is the file.
    const size_t section = data[0] % std::size(kSections), key = data[1] % std::size(kKeys);
    const std::string value(data[2] % 64 + (data[3] & 0x80 ? 200 : 0), 'x');
    scratch.write("KDV.cfg", data + 4, size - 4);

    SettingsSnapshot before({std::begin(kSections), std::end(kSections)}, {std::begin(kKeys), std::end(kKeys)}, Read);
    before.take();
    ProfileGetInt(kSections[section], kKeys[key], 0);
    std::string file = scratch.read("KDV.cfg");
    if (ProfileSetString(kSections[section], kKeys[key], value.c_str()) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[key]) == value, "a write reported done does not read back");
        before.checkUnchanged(section, key, false, kMissing);
    } else {
        FUZZ_CHECK(scratch.read("KDV.cfg") == file, "a refused write changed the file");
    }

    const size_t other = data[3] % std::size(kKeys);
    before.take();
    file = scratch.read("KDV.cfg");
    if (ProfileSetString(kSections[section], kKeys[other], nullptr) == 1) {
        FUZZ_CHECK(Read(kSections[section], kKeys[other]) == kMissing, "a deleted key still reads");
        before.checkUnchanged(section, other, false, kMissing);
    } else {
        FUZZ_CHECK(scratch.read("KDV.cfg") == file, "a refused deletion changed the file");
    }

    before.take();
    const size_t gone = (section + 1) % std::size(kSections);
    if (ProfileSetString(kSections[gone], nullptr, nullptr) == 1) {
        for (const char* k : kKeys) FUZZ_CHECK(Read(kSections[gone], k) == kMissing, "a deleted section still reads");
        before.checkUnchanged(gone, 0, true, kMissing);
    }
    return 0;
}
