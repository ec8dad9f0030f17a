// A text profile from no file: random sets and deletions of keys and sections,
// each checked against a model after every step by reading every value back.
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings/text_profile.h"
#include "base/text/strings.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/settings_model.h"
#include "fuzz/support/text_profile_scratch.h"

namespace {

// Spellings that differ in case make the file and the model agree on which names are the same; the
// empty and bracketed names probe the edges of the syntax.
constexpr const char* kNames[] = {"Files", "files", "A", "a", "", "[x]", "\xc4rger", "\xe4rger"};
constexpr int kSteps = 32;

std::string Name(FuzzInput& in) {
    const uint8_t choice = in.byte();
    // 200 of the 256 byte values pick from the table, so that steps often meet the same names
    // again and overwrite or delete what exists.
    if (choice < 200) return kNames[choice % std::size(kNames)];
    std::string name = in.text(24);
    // The store gets C strings, so the name is cut at its first NUL; otherwise the model would
    // hold a longer name than the file.
    return name.substr(0, name.find('\0'));
}

std::string Value(FuzzInput& in) {
    // Bytes from 240 up give a run of up to 3999 characters, which still fits the buffer in Read.
    std::string value = in.byte() < 240 ? in.text(48) : std::string(in.u16() % 4000, 'v');
    return value.substr(0, value.find('\0'));
}

bool HasLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string Read(const std::string& section, const std::string& key) {
    static std::vector<char> buffer(8192);
    IniGetString(section.c_str(), key.c_str(), "\x01missing", buffer.data(), static_cast<int>(buffer.size()),
                 TextProfileFile().c_str());
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    const char* file = TextProfileFile().c_str();
    // The model starts empty, so the file left by the previous input must go first.
    scratch.remove("QWK32SAV.INI");
    SettingsModel model(
        [](const std::string& a, const std::string& b) { return StrCmpNoCase(a.c_str(), b.c_str()) < 0; });
    FuzzInput in(data, size);
    for (int step = 0; step < kSteps && !in.empty(); ++step) {
        // 0 and 1 both set a value, so about half the steps write, a quarter delete a key and a
        // quarter a section.
        const uint8_t op = in.byte() % 4;
        const std::string section = Name(in), key = Name(in);
        const std::string before = scratch.read("QWK32SAV.INI");
        int result;
        if (op <= 1) {
            const std::string value = Value(in);
            result = IniSetString(section.c_str(), key.c_str(), value.c_str(), file);
            // The exact rule for refusal: key "[x]" must give 0, while section "[x]" or an empty
            // name is accepted.
            const bool writable = !HasLineEnd(section) && !HasLineEnd(key) && !HasLineEnd(value) &&
                                  key.find('=') == std::string::npos && (key.empty() || key[0] != '[');
            FUZZ_CHECK(result == (writable ? 1 : 0), "[%s] %s: set gave %d", section.c_str(), key.c_str(), result);
            if (result) model.set(section, key, value);
        } else if (op == 2) {
            // Whether a deletion succeeds is not predicted; the model just follows the result.
            result = IniSetString(section.c_str(), key.c_str(), nullptr, file);
            if (result) model.removeKey(section, key);
        } else {
            result = IniSetString(section.c_str(), nullptr, nullptr, file);
            if (result) model.removeSection(section);
        }
        if (!result) FUZZ_CHECK(scratch.read("QWK32SAV.INI") == before, "a refused call changed the file");
        // Also covers a refused set: a value the model never had must not show up.
        if (!model.find(section, key)) FUZZ_CHECK(Read(section, key) == "\x01missing", "a value that should be gone");
        // Reading everything after each step ties damage to an unrelated value to the step that
        // caused it.
        model.forEach([](const std::string& s, const std::string& k, const std::string& v) {
            FUZZ_CHECK(Read(s, k) == v, "[%s] %s does not read back", s.c_str(), k.c_str());
        });
    }
    return 0;
}
