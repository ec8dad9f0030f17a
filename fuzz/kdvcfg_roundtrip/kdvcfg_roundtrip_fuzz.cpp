// The settings store (KDV.cfg) from a fresh file: random sets, integer sets,
// key and section deletions, each checked against a model after every step
// by reading every value back from the file.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/settings_model.h"

namespace {

constexpr const char* kNames[] = {"General", "general", "S", "s", "Key", "KEY", "\xc4rger", "\xe4rger"};
constexpr int kSteps = 48;

// A name from a small pool (so that steps meet the same sections and keys),
// or any text the input gives, up to one character past the 39 allowed.
std::string Name(FuzzInput& in) {
    const uint8_t choice = in.byte();
    if (choice < 200) return kNames[choice % std::size(kNames)];
    std::string name = in.text(40);
    return name.substr(0, name.find('\0'));
}

std::string Value(FuzzInput& in) {
    std::string value = in.byte() < 240 ? in.text(64) : std::string(in.u16() % 3000, 'v');
    return value.substr(0, value.find('\0'));
}

bool Valid(const std::string& name) { return !name.empty() && name.size() <= 39; }

std::string Read(const std::string& section, const std::string& key) {
    static std::vector<char> buffer(70000);
    ProfileGetString(section.c_str(), key.c_str(), "\x01missing", buffer.data(), static_cast<uint32_t>(buffer.size()));
    return buffer.data();
}

void CheckAll(const SettingsModel& model) {
    model.forEach([](const std::string& section, const std::string& key, const std::string& value) {
        const std::string read = Read(section, key);
        FUZZ_CHECK(read == value, "[%s] %s: read %zu bytes, wrote %zu", section.c_str(), key.c_str(), read.size(),
                   value.size());
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    std::strcpy(TheProgramFolders()->programFolder, (scratch.device() + "\\").c_str());
    std::strcpy(TheProgramFolders()->settingsFolder, (scratch.device() + "\\").c_str());
    SetProfileFileNames();
    scratch.remove("KDV.cfg");

    SettingsModel model(
        [](const std::string& a, const std::string& b) { return StrCmpNoCase(a.c_str(), b.c_str()) < 0; });
    FuzzInput in(data, size);
    for (int step = 0; step < kSteps && !in.empty(); ++step) {
        const uint8_t op = in.byte() % 5;
        const std::string section = Name(in), key = Name(in);
        const std::string before = scratch.read("KDV.cfg");
        int result;
        if (op <= 1) {
            const std::string value = Value(in);
            result = ProfileSetString(section.c_str(), key.c_str(), value.c_str());
            if (result) model.set(section, key, value);
            // A name that fits and a value that fits must be taken while a
            // section slot is free.
            if (Valid(section) && Valid(key) && model.sectionCount() < 32) FUZZ_CHECK(result == 1);
        } else if (op == 2) {
            const uint32_t number = in.u32();
            result = ProfileSetInt(section.c_str(), key.c_str(), number);
            if (result) model.set(section, key, std::to_string(number));
        } else if (op == 3) {
            result = ProfileSetString(section.c_str(), key.c_str(), nullptr);
            if (result) model.removeKey(section, key);
        } else {
            result = ProfileSetString(section.c_str(), nullptr, nullptr);
            if (result) model.removeSection(section);
        }
        if (!result) FUZZ_CHECK(scratch.read("KDV.cfg") == before, "a refused call changed the file");
        if (!model.find(section, key)) FUZZ_CHECK(Read(section, key) == "\x01missing", "a value that should be gone");
        CheckAll(model);
    }
    return 0;
}
