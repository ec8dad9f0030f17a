// Compiles resource sources into resource bodies by type and number, and lays
// them out as the program's resource file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class Language { English, German };

struct SourceText {
    std::string name;  // shown in messages
    std::string text;  // UTF-8
};

// Resource type -> resource number -> the resource's data as the program reads it.
using ResourceSet = std::map<uint16_t, std::map<uint16_t, std::vector<uint8_t>>>;

struct CompileResult {
    bool ok = false;
    std::string error;  // "file:line: reason" when !ok
    ResourceSet resources;
};

CompileResult CompileResources(const std::vector<SourceText>& sources, Language language);

// The resource file image: 92-byte header with "jklm", type table, indexes, data.
// Fails (empty error text stays empty on success) when a type holds too many entries.
bool BuildResourceFile(const ResourceSet& resources, std::vector<uint8_t>& out, std::string& error);

// A fresh settings store: header and 32 empty section slots.
std::vector<uint8_t> BuildSettingsTemplate();
