/*
 * Turns parsed statements into resource bodies and names, and lays finished bodies out as a binary
 * file image. CompileResources looks each keyword up in kStatements and hands the parser to that
 * row's compile function, which reads the statement's body and returns its bytes.
 * BuildResourceFile takes the resulting set, ordered by type and number, and writes header, type
 * table, indexes and data. BuildSettingsTemplate stands apart and needs no sources.
 */
#include "resource_compiler.h"

#include <cstring>

#include "byte_writer.h"
#include "resource_names.h"
#include "source_parser.h"

namespace {

struct Statement {
    const char* keyword;
    uint16_t type;
    std::vector<uint8_t> (*compile)(SourceParser&);  // NULL: a name only, the data lies elsewhere
    const char* nameKind;                            // the statement whose names it shares
};

// Types above the resource file's own stand for pictures, whose numbers
// clash only among themselves.
constexpr uint16_t kIconNames = 0x100;
constexpr uint16_t kBitmapNames = 0x101;
// Commands are numbers of their own too; a text may name one (CommandNameOfText).
constexpr uint16_t kCommandNames = 0x102;

const Statement kStatements[] = {
    {"text", 11, CompileText, "text"},
    {"list", 6, CompileTextList, "list"},
    {"dialog", 7, CompileDialog, "dialog"},
    {"fields", 1, CompileFieldTable, "dialog"},
    {"menu", 8, CompileMenu, "menu"},
    {"strip", 13, CompileStrip, "strip"},
    {"icon", kIconNames, nullptr, "icon"},
    {"bitmap", kBitmapNames, nullptr, "bitmap"},
    {"command", kCommandNames, nullptr, "command"},
};

// Number of slots in the type table, so a type that gets a body must be 0 to 13. The name-only
// types from 0x100 up have no compile function and never enter the resource set.
constexpr int kTypeCount = 14;
// 82 bytes of padded notice, 4 of "jklm", 2 for the U16 and 4 for this size itself.
constexpr uint32_t kHeaderSize = 92;
// Data size (4), a zero (4), resource number (2) and data offset (4), as BuildResourceFile writes
// them.
constexpr uint32_t kIndexEntrySize = 14;
constexpr int kMaxIndexEntries = 4681;  // 14 x count must fit 16 bits

}  // namespace

CompileResult CompileResources(const std::vector<SourceText>& sources, Language language, bool namesRequired) {
    CompileResult result;
    // Keyed by type and number and kept across all sources, so a clash between two files is found
    // too.
    std::map<std::pair<uint16_t, uint16_t>, std::string> definedAt;
    NameTable names;
    try {
        for (const SourceText& source : sources) {
            SourceParser p(source.name, LexSource(source.name, source.text), language);
            while (!p.AtEnd()) {
                const int line = p.Line();
                const std::string keyword =
                    p.Word("a statement (text, list, dialog, fields, menu, strip, icon, bitmap, command)");
                const Statement* st = nullptr;
                for (const Statement& s : kStatements) {
                    if (keyword == s.keyword) st = &s;
                }
                if (!st) p.FailAt(line, "unknown statement '" + keyword + "'");
                const uint16_t number = static_cast<uint16_t>(p.Number(0, 0xFFFF, "resource number"));
                const std::string here = source.name + ":" + std::to_string(line);
                // Each number once per type; a text that names a command also takes the command's number.
                const auto define = [&](const std::string& what, uint16_t type) {
                    const auto [it, fresh] = definedAt.emplace(std::make_pair(type, number), here);
                    if (!fresh)
                        p.FailAt(line, what + " " + std::to_string(number) + " is already defined at " + it->second);
                };
                // The key uses the type, not the name kind, so a dialog and its fields may share a
                // number.
                define(keyword, st->type);
                if (p.NextIs(Token::Word)) {
                    const std::string name = p.Word("a name");
                    names.Add(p, line, keyword, st->nameKind, number, name);
                    const std::string command = keyword == "text" ? CommandNameOfText(name) : std::string();
                    // Text 5 named kTextCommandOpen also claims command 5 as kCommandOpen, so a
                    // separate "command 5" statement clashes with it, whichever comes first.
                    if (!command.empty()) {
                        define("command", kCommandNames);
                        names.Add(p, line, "command", "command", number, command);
                    }
                } else if (namesRequired || !st->compile) {
                    p.FailAt(line, keyword + " " + std::to_string(number) + " has no name");
                }
                // The name has to be consumed by now, since the compile function reads on from the
                // parser's current token.
                if (st->compile) result.resources[st->type][number] = st->compile(p);
            }
        }
    } catch (const SourceError& e) {
        // Drops the bodies finished before the fault; the names are still unset, so a failed
        // result carries only its error.
        result.error = e.what();
        result.resources.clear();
        return result;
    }
    result.names = names.Names();
    result.ok = true;
    return result;
}

bool BuildResourceFile(const ResourceSet& resources, std::vector<uint8_t>& out, std::string& error) {
    ByteWriter w;
    static const char kNotice[] = "Quillwerk resource file\r\n";
    w.Raw(std::string(kNotice));
    w.Zeros(82 - std::strlen(kNotice));
    w.Raw(std::string("jklm"));
    w.U16(0x0100);
    w.U32(kHeaderSize);
    const size_t typeTable = w.Size();
    w.Zeros(8 * kTypeCount);
    // Indexes of all types first, then the data, so that offsets are known
    // once the index sizes are.
    uint32_t dataAt = static_cast<uint32_t>(w.Size());
    // First pass: checks the limits and moves dataAt past all indexes. A single text gives 92 + 8
    // * 14 = 204 for the end of the type table and 204 + 14 = 218 for its data.
    for (const auto& [type, entries] : resources) {
        if (type >= kTypeCount) {
            error = "resource type " + std::to_string(type) + " out of range";
            return false;
        }
        if (entries.size() > kMaxIndexEntries) {
            error = "type " + std::to_string(type) + " holds " + std::to_string(entries.size()) +
                    " resources, at most " + std::to_string(kMaxIndexEntries) + " fit its index";
            return false;
        }
        dataAt += kIndexEntrySize * static_cast<uint32_t>(entries.size());
    }
    // Second pass: each type's slot gets its number, entry count and the offset where its index
    // starts, which is the current end of the image. Slots of absent types stay zero.
    for (const auto& [type, entries] : resources) {
        w.PatchU16(typeTable + 8 * type, type);
        w.PatchU16(typeTable + 8 * type + 2, static_cast<uint32_t>(entries.size()));
        w.PatchU32(typeTable + 8 * type + 4, static_cast<uint32_t>(w.Size()));
        for (const auto& [number, data] : entries) {
            w.U32(static_cast<uint32_t>(data.size()));
            w.U32(0);
            w.U16(number);
            w.U32(dataAt);
            dataAt += static_cast<uint32_t>(data.size());
        }
    }
    // Must visit the bodies in the same order as the index pass, or the offsets stored there would
    // point at the wrong data. The ordered maps ensure this.
    for (const auto& [type, entries] : resources) {
        for (const auto& [number, data] : entries) w.Raw(data);
    }
    out = w.Bytes();
    return true;
}

std::vector<uint8_t> BuildSettingsTemplate() {
    // 67 characters, as the program writes into a fresh settings file.
    static const char kNotice[] = "Quillwerk settings store: sections and keys kept by the program.\r\n\x1a";
    ByteWriter w;
    w.Raw(std::string(kNotice, 67));
    w.Zeros(80 - 67);
    w.U16(0x001A);
    w.Raw(std::string("jklm"));
    w.U16(0x0100);
    w.U16(0);
    // Offset of the first section slot: 80 + 2 + 4 + 2 + 2 + 4 + 4 = 98.
    w.U32(98);
    w.U32(0);
    w.Zeros(32 * 44);
    return w.Bytes();
}
