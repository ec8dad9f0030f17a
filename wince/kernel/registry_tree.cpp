/*
 * Holds the registry tree's lookups and turns the tree into text and back. Writing walks each root
 * depth first and gives every key below it a header line followed by its values. Reading empties
 * the tree, then goes line by line: a header selects or creates the current key, and the value
 * lines after it are stored there. Both directions must agree on quoting and value forms, because
 * the tree is rebuilt from this text whenever the file is read again.
 */
#include "wince/kernel/registry_tree.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "wince/kernel/utf8.h"

namespace wince {

// The order must match the root handle numbers, because the same index selects the name and the
// tree's root.
const char* const kRegistryRootNames[kRegistryRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                            "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

RegistryKey* RegistryKey::Find(const std::u16string& child) {
    for (auto& key : subkeys) {
        if (EqualNoCase(key->name, child)) return key.get();
    }
    return nullptr;
}

// Sets created to true when it adds a key and otherwise leaves it alone, so a caller can gather
// the result over several levels. Keys are held by pointer, so adding a sibling does not move the
// existing ones.
RegistryKey* RegistryKey::FindOrAdd(const std::u16string& child, bool& created) {
    if (RegistryKey* key = Find(child)) return key;
    subkeys.push_back(std::make_unique<RegistryKey>());
    subkeys.back()->name = child;
    created = true;
    return subkeys.back().get();
}

bool RegistryKey::Remove(const std::u16string& child) {
    auto it = std::find_if(subkeys.begin(), subkeys.end(), [&](auto& key) { return EqualNoCase(key->name, child); });
    if (it == subkeys.end()) return false;
    subkeys.erase(it);
    return true;
}

// The pointer goes into the values vector and is good only until a value is added or removed.
RegistryValue* RegistryKey::FindValue(const std::u16string& valueName) {
    for (auto& value : values) {
        if (EqualNoCase(value.name, valueName)) return &value;
    }
    return nullptr;
}

bool IsStorableName(const std::u16string& name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == 0 || c == u'\n') return false;
        // A first half (D800 to DBFF) must be followed by a second half (DC00 to DFFF). The pair
        // is stepped over together, so a second half met on its own is an error.
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] >= 0xE000) return false;
            ++i;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return false;
        }
    }
    return true;
}

namespace {

// Puts a backslash before quotes and backslashes, which ReadQuoted takes off again: C:\a becomes
// "C:\\a".
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A string value is written as text only when it reads back to the same bytes.
bool IsPlainString(const RegistryValue& value) {
    if (value.type != 1 || value.data.size() < 2 || value.data.size() % 2 != 0) return false;
    size_t count = value.data.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        char16_t c = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
        // The only zero must be the last character. The bytes 41 00 00 00 are plain and written as
        // "A"; 41 00 alone has no terminator and is written as hex(1):41,00, so that reading does
        // not add one.
        if ((c == 0) != (i + 1 == count)) return false;
        // Control characters include the line feed, which would split the line.
        if (c != 0 && c < 0x20) return false;
        // Surrogates, even in proper pairs, go out as hex.
        if (c >= 0xD800 && c < 0xE000) return false;
    }
    return true;
}

std::u16string WideOf(const RegistryValue& value) {
    std::u16string text;
    for (size_t i = 0; i + 1 < value.data.size(); i += 2) {
        char16_t c = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
        if (c == 0) break;
        text += c;
    }
    return text;
}

void WriteValue(std::ostringstream& out, const RegistryValue& value) {
    // The default value is written as a bare @. A value really named @ is quoted, so the two stay
    // apart.
    out << (value.name.empty() ? std::string("@") : Quote(Utf16ToUtf8(value.name.c_str()))) << '=';
    if (IsPlainString(value)) {
        // The terminator is left out here; StoreWide puts it back on reading.
        out << Quote(Utf16ToUtf8(WideOf(value).c_str()));
    } else if (value.type == 4 && value.data.size() == 4) {
        char text[16];
        unsigned number =
            value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (static_cast<unsigned>(value.data[3]) << 24);
        // The bytes are stored lowest first but the number is written highest first: 10 00 00 00
        // becomes dword:00000010.
        snprintf(text, sizeof text, "dword:%08x", number);
        out << text;
    } else {
        char text[16];
        if (value.type == 3) {
            out << "hex:";
        } else {
            snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(value.type));
            out << text;
        }
        for (size_t i = 0; i < value.data.size(); ++i) {
            snprintf(text, sizeof text, i ? ",%02x" : "%02x", value.data[i]);
            out << text;
        }
    }
    out << "\r\n";
}

void WriteKey(std::ostringstream& out, const RegistryKey& key, const std::string& path, bool isRoot) {
    // A root gets a header only when it has values of its own. A key below it gets one even when
    // empty, or it would be lost on the next read.
    if (!isRoot || !key.values.empty()) {
        out << "\r\n[" << path << "]\r\n";
        for (const auto& value : key.values) WriteValue(out, value);
    }
    for (const auto& child : key.subkeys) {
        WriteKey(out, *child, path + "\\" + Utf16ToUtf8(child->name.c_str()), false);
    }
}

// Reads a quoted text at pos (after the opening quote) up to its closing quote.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out) {
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return true;
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // text.
        if (c == '\\' && pos < line.size()) c = line[pos++];
        out += c;
    }
    return false;
}

// Reads two-digit bytes separated by commas or spaces. An empty list is valid and gives a value
// without data; anything that is not hex makes the whole line fail.
bool ReadHexBytes(const std::string& text, std::vector<BYTE>& out) {
    out.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ',' || text[pos] == ' ')) ++pos;
        if (pos >= text.size()) break;
        unsigned byte = 0;
        int used = 0;
        // %n tells how many characters were used, which moves pos to the next separator.
        if (sscanf(text.c_str() + pos, "%2x%n", &byte, &used) != 1 || used == 0) return false;
        out.push_back(static_cast<BYTE>(byte));
        pos += static_cast<size_t>(used);
    }
    return true;
}

// Stores each character low byte first and adds the two-byte terminator, the form IsPlainString
// expects.
void StoreWide(const std::u16string& text, std::vector<BYTE>& out) {
    out.clear();
    for (char16_t c : text) {
        out.push_back(static_cast<BYTE>(c & 0xFF));
        out.push_back(static_cast<BYTE>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

// Takes one line of the form name=data, which must start with @ or a quote; the caller has checked
// that. On false the value may be half filled and is to be dropped.
bool ParseValueLine(const std::string& line, RegistryValue& value) {
    size_t pos = 0;
    std::string name;
    if (line[0] == '@') {
        pos = 1;
    } else {
        pos = 1;
        if (!ReadQuoted(line, pos, name)) return false;
    }
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    value.name = Utf8ToUtf16(name);
    if (!IsStorableName(value.name)) return false;
    std::string data = line.substr(pos);
    if (!data.empty() && data[0] == '"') {
        size_t at = 1;
        std::string text;
        if (!ReadQuoted(data, at, text)) return false;
        value.type = 1;
        StoreWide(Utf8ToUtf16(text), value.data);
        return true;
    }
    if (data.compare(0, 6, "dword:") == 0) {
        unsigned number = 0;
        if (sscanf(data.c_str() + 6, "%8x", &number) != 1) return false;
        value.type = 4;
        value.data = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                      static_cast<BYTE>(number >> 24)};
        return true;
    }
    if (data.compare(0, 4, "hex:") == 0) {
        value.type = 3;
        return ReadHexBytes(data.substr(4), value.data);
    }
    unsigned type = 0;
    int used = 0;
    // used stays 0 unless the text matched up to the colon, so "hex(7" without its end is refused.
    if (sscanf(data.c_str(), "hex(%x):%n", &type, &used) == 1 && used > 0) {
        value.type = type;
        return ReadHexBytes(data.substr(static_cast<size_t>(used)), value.data);
    }
    return false;
}

// Finds the key of a header path and creates missing levels, so a file may name a child without
// its parent. An unknown root, an empty part or an unstorable name gives nullptr.
RegistryKey* KeyOfPath(RegistryTree& tree, const std::string& path) {
    std::u16string wide = Utf8ToUtf16(path);
    std::vector<std::u16string> parts;
    std::u16string part;
    for (char16_t c : wide) {
        if (c == u'\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no backslash after it. Adding it here also means that parts[0] exists,
    // even for an empty path.
    parts.push_back(part);
    RegistryKey* key = nullptr;
    for (int i = 0; i < kRegistryRootCount; ++i) {
        if (EqualNoCase(parts[0], Utf8ToUtf16(kRegistryRootNames[i]))) key = &tree.roots[i];
    }
    for (size_t i = 1; key && i < parts.size(); ++i) {
        if (parts[i].empty() || !IsStorableName(parts[i])) return nullptr;
        bool created = false;
        key = key->FindOrAdd(parts[i], created);
    }
    return key;
}

}  // namespace

std::string WriteRegistryText(const RegistryTree& tree) {
    std::ostringstream out;
    out << "REGEDIT4\r\n";
    for (int i = 0; i < kRegistryRootCount; ++i) WriteKey(out, tree.roots[i], kRegistryRootNames[i], true);
    return out.str();
}

void ReadRegistryText(const std::string& text, RegistryTree& tree) {
    // Frees all keys of the old tree, and with them any pointer a caller still holds.
    for (auto& root : tree.roots) root = RegistryKey();
    RegistryKey* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // With a header that is broken or unknown, current becomes null and the values below
            // it are skipped, instead of landing in the key before it.
            current = line.back() == ']' ? KeyOfPath(tree, line.substr(1, line.size() - 2)) : nullptr;
            continue;
        }
        if (!current || (line[0] != '"' && line[0] != '@')) continue;
        RegistryValue value;
        if (!ParseValueLine(line, value)) continue;
        // When a name occurs twice in a key, the later line wins and keeps the place of the first.
        if (RegistryValue* existing = current->FindValue(value.name)) {
            *existing = std::move(value);
        } else {
            current->values.push_back(std::move(value));
        }
    }
}

}  // namespace wince
