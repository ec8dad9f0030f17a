/*
 * Rebuilds a TrueType font with outlines only for the glyphs in use. SubsetTrueType reads the
 * table directory, checks 'loca' against 'glyf', and widens the set of kept glyphs until it holds
 * every part of each kept composite. It then writes new 'glyf' and 'loca' tables, patches 'head'
 * and lays out a new file with its directory and checksums. Input that fails a check gives an
 * empty string.
 */
#include "wince/print/font_subset.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

namespace wince::print {
namespace {

// Big-endian read without a bounds check: callers test the size first. The uint8_t casts stop
// bytes above 0x7F from being sign-extended.
uint16_t u16(std::string_view s, size_t at) {
    return static_cast<uint16_t>((static_cast<uint8_t>(s[at]) << 8) | static_cast<uint8_t>(s[at + 1]));
}
uint32_t u32(std::string_view s, size_t at) { return (static_cast<uint32_t>(u16(s, at)) << 16) | u16(s, at + 2); }
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v >> 16));
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
}
void set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// Sums big-endian 32-bit words modulo 2^32, as if the data were padded with zeros. Bytes 00 00 00
// 01 02 give 1 + 0x02000000 = 0x02000001.
uint32_t checksum(std::string_view data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? static_cast<uint8_t>(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// The tables of one face, by tag, as views into the file's bytes; false when
// the directory runs off the file.
using Tables = std::map<std::string, std::string_view>;
bool read_tables(std::string_view font, int index, Tables& tables) {
    if (font.size() < 12) return false;
    // A single font has its directory at the start and ignores index; a collection lists one
    // directory offset per face after its 12-byte header.
    size_t directory = 0;
    if (font.substr(0, 4) == "ttcf") {
        if (index < 0 || static_cast<size_t>(index) >= u32(font, 8) ||
            12 + 4 * static_cast<size_t>(index) + 4 > font.size())
            return false;
        directory = u32(font, 12 + 4 * static_cast<size_t>(index));
    }
    if (directory + 12 > font.size()) return false;
    const uint32_t version = u32(font, directory);
    if (version != 0x00010000 && version != 0x74727565) return false;  // outlines in 'glyf' only
    const size_t count = u16(font, directory + 4);
    if (directory + 12 + 16 * count > font.size()) return false;
    for (size_t i = 0; i < count; ++i) {
        const size_t record = directory + 12 + 16 * i;
        const uint32_t offset = u32(font, record + 8), length = u32(font, record + 12);
        // Comparing length with the bytes left avoids offset + length, which could wrap in 32
        // bits.
        if (offset > font.size() || length > font.size() - offset) return false;
        tables[std::string(font.substr(record, 4))] = font.substr(offset, length);
    }
    return true;
}

// Where each glyph's outline lies in 'glyf', from 'loca'.
bool glyph_ranges(std::string_view loca, bool long_offsets, size_t glyphs, size_t glyf_size,
                  std::vector<uint32_t>& starts) {
    // There is one entry more than there are glyphs, so that the last glyph has an end too.
    if (loca.size() < (glyphs + 1) * (long_offsets ? 4 : 2)) return false;
    starts.resize(glyphs + 1);
    for (size_t g = 0; g <= glyphs; ++g) {
        // Short entries hold half the byte offset: 100 means byte 200.
        starts[g] = long_offsets ? u32(loca, 4 * g) : 2u * u16(loca, 2 * g);
        // Offsets that never fall and stay within 'glyf' let later code subtract neighbours and
        // take the slice unchecked.
        if (starts[g] > glyf_size || (g > 0 && starts[g] < starts[g - 1])) return false;
    }
    return true;
}

// Adds the glyphs a composite glyph is built from.
void add_parts(std::string_view glyf, const std::vector<uint32_t>& starts, size_t glyph, std::vector<bool>& keep,
               std::vector<size_t>& pending) {
    size_t at = starts[glyph];
    const size_t end = starts[glyph + 1];
    if (end - at < 10 || static_cast<int16_t>(u16(glyf, at)) >= 0) return;  // simple or empty
    at += 10;
    for (;;) {
        if (at + 4 > end) return;
        const uint16_t flags = u16(glyf, at), part = u16(glyf, at + 2);
        // Marking a part before queueing it puts each glyph in the queue at most once, so
        // composites that refer to each other still end.
        if (part < keep.size() && !keep[part]) {
            keep[part] = true;
            pending.push_back(part);
        }
        at += 4 + ((flags & 0x0001) ? 4 : 2);                                          // arguments as words or bytes
        at += (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;  // scale
        if (!(flags & 0x0020)) return;                                                 // no more parts
    }
}

}  // namespace

std::string SubsetTrueType(std::string_view font, int index, const std::vector<bool>& used) {
    Tables tables;
    if (!read_tables(font, index, tables)) return {};
    for (const char* needed : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"})
        if (!tables.count(needed)) return {};
    std::string head(tables["head"]);
    const std::string_view maxp = tables["maxp"];
    const std::string_view glyf = tables["glyf"];
    if (head.size() < 54 || maxp.size() < 6) return {};
    const size_t glyphs = u16(maxp, 4);
    std::vector<uint32_t> starts;
    if (glyphs == 0 || !glyph_ranges(tables["loca"], u16(head, 50) != 0, glyphs, glyf.size(), starts)) return {};

    std::vector<bool> keep(glyphs, false);
    // The queue holds kept glyphs whose parts haven't been looked up yet.
    std::vector<size_t> pending = {0};
    keep[0] = true;
    for (size_t g = 0; g < used.size() && g < glyphs; ++g)
        if (used[g] && !keep[g]) {
            keep[g] = true;
            pending.push_back(g);
        }
    while (!pending.empty()) {
        const size_t g = pending.back();
        pending.pop_back();
        add_parts(glyf, starts, g, keep, pending);
    }

    std::string new_glyf, new_loca;
    new_loca.reserve(4 * (glyphs + 1));
    for (size_t g = 0; g < glyphs; ++g) {
        // The offset is written for dropped glyphs as well, which makes their start equal the next
        // one: an empty outline. With glyphs 0 and 2 kept at 30 and 14 bytes, the offsets are 0,
        // 32, 32 and 48.
        put32(new_loca, static_cast<uint32_t>(new_glyf.size()));
        if (!keep[g]) continue;
        new_glyf.append(glyf.substr(starts[g], starts[g + 1] - starts[g]));
        new_glyf.resize((new_glyf.size() + 3) & ~size_t{3}, '\0');
    }
    put32(new_loca, static_cast<uint32_t>(new_glyf.size()));
    // The directory checksum of 'head' and the sum over the whole file are both taken with this
    // field at zero.
    set32(head, 8, 0);           // the file's checksum, set below
    head[50] = 0, head[51] = 1;  // long 'loca' offsets
    // The map holds only views, so new_glyf, new_loca and head must stay alive and unchanged until
    // the output is built.
    tables["glyf"] = new_glyf;
    tables["loca"] = new_loca;
    tables["head"] = head;

    // Only what a PDF viewer reads from an embedded TrueType font.
    std::vector<std::string> tags;
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"})
        if (tables.count(tag)) tags.push_back(tag);  // already in tag order
    const uint16_t count = static_cast<uint16_t>(tags.size());
    // Search fields of the directory: the largest power of two not above count, and its logarithm.
    // Nine tables give 8 and 3, so the fields are 128, 3 and 144 - 128 = 16.
    uint16_t power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    std::string out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, static_cast<uint16_t>(power * 16));
    put16(out, log);
    put16(out, static_cast<uint16_t>(count * 16 - power * 16));
    size_t offset = 12 + 16 * tags.size();
    size_t head_at = 0;
    for (const std::string& tag : tags) {
        const std::string_view data = tables[tag];
        out += tag;
        put32(out, checksum(data));
        put32(out, static_cast<uint32_t>(offset));
        put32(out, static_cast<uint32_t>(data.size()));
        if (tag == "head") head_at = offset;
        offset += (data.size() + 3) & ~size_t{3};
    }
    // Same order and padding as in the directory loop, or the offsets written there would miss
    // their tables.
    for (const std::string& tag : tags) {
        out += tables[tag];
        out.resize((out.size() + 3) & ~size_t{3}, '\0');
    }
    // With this value in place the whole file sums to 0xB1B0AFBA, as the format asks.
    set32(out, head_at + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

}  // namespace wince::print
