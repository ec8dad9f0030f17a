// The registry profile from no file: random sets and deletions of values and
// sections, each checked against a model after every step with the registry
// read afresh from its file.
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings/registry_profile.h"
#include "base/text/strings.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/settings_model.h"
#include "wince/api/codepage.h"
#include "wince/api/registry.h"

namespace {

constexpr const char* kNames[] = {"Ostrabyte", "OSTRABYTE", "User", "user", "", "\xc4rger", "\xe4rger", "a b"};
constexpr int kSteps = 32;
// The registry profile reads values of up to 255 characters.
constexpr size_t kLongestValue = 255;

std::string Name(FuzzInput& in) {
    const uint8_t choice = in.byte();
    std::string name = choice < 200 ? kNames[choice % std::size(kNames)] : in.text(32);
    name = name.substr(0, name.find('\0'));
    // A backslash makes a section a path of keys, which the model does not follow.
    for (char& c : name) c = c == '\\' ? '/' : c;
    return name;
}

// Names compare as the registry compares them: by their wide characters
// without regard to letter case.
std::u16string Folded(const std::string& name) {
    std::vector<WCHAR> wide(name.size() + 1);
    NarrowToWide(0, name.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    std::u16string folded(wide.data());
    for (char16_t& c : folded) c = WideCharToLower(c);
    return folded;
}

std::string Read(const std::string& section, const std::string& key) {
    char out[kLongestValue + 1];
    RegProfileGet(section.c_str(), key.c_str(), "\x01missing", out, sizeof out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    const std::string file = scratch.host("registry.reg");
    scratch.remove("registry.reg");
    QwkSetRegistryFile(file.c_str());
    SettingsModel model([](const std::string& a, const std::string& b) { return Folded(a) < Folded(b); });
    FuzzInput in(data, size);
    for (int step = 0; step < kSteps && !in.empty(); ++step) {
        const uint8_t op = in.byte() % 4;
        const std::string section = Name(in), key = Name(in);
        int result;
        if (op <= 1) {
            std::string value = in.text(kLongestValue);
            value = value.substr(0, value.find('\0'));
            result = RegProfileSet(section.c_str(), key.c_str(), value.c_str());
            if (result) model.set(section, key, value);
            const bool storable = section.find('\n') == std::string::npos && key.find('\n') == std::string::npos;
            FUZZ_CHECK(result == (storable ? 1 : 0), "[%s] %s: set gave %d", section.c_str(), key.c_str(), result);
        } else if (op == 2) {
            result = RegProfileSet(section.c_str(), key.c_str(), nullptr);
            if (result) model.removeKey(section, key);
        } else {
            result = RegProfileSet(section.c_str(), nullptr, nullptr);
            if (result) model.removeSection(section);
        }
        // Read the registry afresh from its file.
        QwkSetRegistryFile(file.c_str());
        if (!model.find(section, key)) FUZZ_CHECK(Read(section, key) == "\x01missing", "a value that should be gone");
        model.forEach([](const std::string& s, const std::string& k, const std::string& v) {
            FUZZ_CHECK(Read(s, k) == v, "[%s] %s does not read back", s.c_str(), k.c_str());
        });
    }
    QwkSetRegistryFile(nullptr);
    return 0;
}
