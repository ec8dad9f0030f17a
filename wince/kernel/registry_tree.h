// The registry in memory: keys with values, and their REGEDIT4-style text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "wince/api/types.h"

namespace wince {

struct RegistryValue {
    std::u16string name;  // empty: the key's default value
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegistryKey {
    std::u16string name;
    std::vector<RegistryValue> values;
    std::vector<std::unique_ptr<RegistryKey>> subkeys;

    RegistryKey* Find(const std::u16string& child);
    RegistryKey* FindOrAdd(const std::u16string& child, bool& created);
    bool Remove(const std::u16string& child);
    RegistryValue* FindValue(const std::u16string& valueName);
};

constexpr int kRegistryRootCount = 4;
extern const char* const kRegistryRootNames[kRegistryRootCount];

struct RegistryTree {
    RegistryKey roots[kRegistryRootCount];
};

// Whether the registry file can hold a key or value name: not a NUL or a line
// feed (they would cut or split its line) nor half a surrogate pair (it would
// be written as another character). Others are refused, so that a save never
// renames a value or key into another.
bool IsStorableName(const std::u16string& name);

std::string WriteRegistryText(const RegistryTree& tree);
// Lines it does not understand are skipped: a damaged file gives what it can.
void ReadRegistryText(const std::string& text, RegistryTree& tree);

}  // namespace wince
