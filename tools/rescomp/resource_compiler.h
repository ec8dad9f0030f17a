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

// The name a source gives a resource number (resources/README.md, "Names").
struct ResourceName {
    std::string keyword;  // its statement: text, list, dialog, menu, strip, icon, bitmap, command
    std::string name;
    uint16_t number = 0;
};

struct CompileResult {
    bool ok = false;
    std::string error;  // "file:line: reason" when !ok
    ResourceSet resources;
    std::vector<ResourceName> names;  // in the order of the sources
};

// With namesRequired every statement must carry a name (the program's own
// sources, from which the names header is made); test fixtures may leave
// them out.
CompileResult CompileResources(const std::vector<SourceText>& sources, Language language, bool namesRequired = false);

// The C++ header that gives every named resource number its name.
std::string BuildNamesHeader(const std::vector<ResourceName>& names);

// Every icon and bitmap named exists as <folder>/icons/N.png or
// <folder>/bitmaps/N.png in one of the folders, and every picture there has a name.
bool CheckImageNames(const std::vector<ResourceName>& names, const std::vector<std::string>& folders,
                     std::string& error);

// The resource file image: 92-byte header with "jklm", type table, indexes, data.
// Fails (empty error text stays empty on success) when a type holds too many entries.
bool BuildResourceFile(const ResourceSet& resources, std::vector<uint8_t>& out, std::string& error);

// A fresh settings store: header and 32 empty section slots.
std::vector<uint8_t> BuildSettingsTemplate();
