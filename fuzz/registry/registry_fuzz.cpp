// The registry file as found on disk, damaged or edited by hand: what it
// reads, saved and read again, is the same registry (no key or value renamed,
// lost or changed by a save), and the calls over it give values or errors.
#include <cstdint>
#include <string>

#include "base/settings/registry_profile.h"
#include "fuzz/support/fuzz_support.h"
#include "wince/api/registry.h"
#include "wince/kernel/registry_tree.h"

namespace {

using wince::RegistryKey;

bool SameKey(const RegistryKey& a, const RegistryKey& b) {
    if (a.name != b.name || a.values.size() != b.values.size() || a.subkeys.size() != b.subkeys.size()) return false;
    for (size_t i = 0; i < a.values.size(); ++i) {
        const auto &x = a.values[i], &y = b.values[i];
        if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
    }
    for (size_t i = 0; i < a.subkeys.size(); ++i)
        if (!SameKey(*a.subkeys[i], *b.subkeys[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wince::RegistryTree read, again;
    wince::ReadRegistryText(text, read);
    const std::string saved = wince::WriteRegistryText(read);
    wince::ReadRegistryText(saved, again);
    for (int i = 0; i < wince::kRegistryRootCount; ++i) {
        FUZZ_CHECK(SameKey(read.roots[i], again.roots[i]), "%s reads back other than it was saved",
                   wince::kRegistryRootNames[i]);
    }
    FUZZ_CHECK(wince::WriteRegistryText(again) == saved, "a second save differs from the first");

    // The program's calls over the same file.
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("registry.reg", text);
    QwkSetRegistryFile(scratch.host("registry.reg").c_str());
    char out[300];
    RegProfileGet(nullptr, nullptr, nullptr, out, sizeof out);
    RegProfileGet("S", nullptr, nullptr, out, sizeof out);
    RegProfileGet("S", "a", "default", out, sizeof out);
    RegProfileGetInt("windows", "DoubleClickSpeed", 550);
    if (RegProfileSet("S", "written", "value") == 1) {
        FUZZ_CHECK(RegProfileGet("S", "written", "", out, sizeof out) == 5, "a set value does not read back");
    }
    QwkSetRegistryFile(nullptr);
    return 0;
}
