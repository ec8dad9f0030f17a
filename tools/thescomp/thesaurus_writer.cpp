/*
 * Builds the thesaurus file in memory: a header, a character table, the headword records, the
 * meanings and a sparse index. The characters are counted first, because the table made from them
 * decides how Packer shortens each text and so every size and offset. Entries are then sorted and
 * filtered before records are laid out, since the index stores their final positions. The header
 * is filled in last, when the counts and offsets are known.
 */
#include "thesaurus_writer.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kMaxIndex = 800;
constexpr size_t kIndexWord = 27;
constexpr size_t kMaxText = 1024;
constexpr size_t kTableOffset = 128;
// The table takes 15 bytes, position 0 and fourteen characters, so records start at byte 143.
constexpr size_t kRecordsOffset = kTableOffset + 15;
constexpr int kLiteral = 15;

// Lower-case form in code page 1252. 0xD7 is the multiplication sign and has no lower case; 0x8A,
// 0x8C, 0x8E and 0x9F are capitals outside the regular range.
uint8_t Lower(uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<uint8_t>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<uint8_t>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    return c;
}

// Low byte first; the four bytes must already exist in out.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, v);
}

// Packs text into four-bit codes, high half of a byte first. A character in the table is coded by
// its position 1 to 14, others by 15 and their two halves, and 0 ends the text. With 'e' at
// position 1, "e" becomes 0x10; an 'A' (0x41) missing from the table becomes 0xF1 0x40.
class Packer {
public:
    explicit Packer(const std::string& table) : table_(table) {}
    std::vector<uint8_t> Pack(const std::string& text) const {
        std::vector<int> codes;
        for (char ch : text) {
            const size_t at = table_.find(ch);
            // Position 0 is the end code, so a zero character has to be written as a literal.
            if (at != std::string::npos && at > 0) {
                codes.push_back(static_cast<int>(at));
            } else {
                const auto c = static_cast<uint8_t>(ch);
                codes.insert(codes.end(), {kLiteral, c & 0x0F, c >> 4});
            }
        }
        codes.push_back(0);
        std::vector<uint8_t> out((codes.size() + 1) / 2, 0);
        for (size_t i = 0; i < codes.size(); ++i) out[i / 2] |= static_cast<uint8_t>(i % 2 ? codes[i] : codes[i] << 4);
        return out;
    }

private:
    std::string table_;
};

}  // namespace

// Case matters only between words that are otherwise equal: "bank" sorts before "Banker", and
// "Bank" before "bank".
bool ThesaurusOrder(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const uint8_t x = Lower(static_cast<uint8_t>(a[i]));
        const uint8_t y = Lower(static_cast<uint8_t>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<uint8_t> WriteThesaurusFile(std::vector<ThesaurusEntry> entries) {
    // The fourteen most frequent characters take the short codes.
    std::map<char, size_t> counts;
    for (const auto& e : entries) {
        for (char c : e.headword) ++counts[c];
        for (const auto& m : e.meanings)
            for (char c : m.text) ++counts[c];
    }
    std::vector<std::pair<size_t, char>> byCount;
    for (auto [c, n] : counts)
        if (c) byCount.push_back({n, c});
    // Most frequent first; equal counts are ordered by the character, so the same entries give the
    // same table.
    std::sort(byCount.rbegin(), byCount.rend());
    std::string table(1, '\0');
    for (size_t i = 0; i < byCount.size() && table.size() < 15; ++i) table += byCount[i].second;
    // Texts with fewer than fourteen different characters leave zeros at the end, which Pack does
    // not use as codes because its search finds position 0 first.
    table.resize(15, '\0');
    const Packer packer(table);

    std::sort(entries.begin(), entries.end(),
              [](const ThesaurusEntry& a, const ThesaurusEntry& b) { return ThesaurusOrder(a.headword, b.headword); });
    std::erase_if(entries, [&](const ThesaurusEntry& e) {
        if (e.headword.empty() || e.headword.size() > 255 || packer.Pack(e.headword).size() > kMaxText) return true;
        return false;
    });
    // Records first, their meanings after them, the index last.
    std::vector<std::vector<uint8_t>> heads;
    size_t recordsSize = 0;
    for (const auto& e : entries) {
        heads.push_back(packer.Pack(e.headword));
        // A record is the packed headword, one offset for each meaning and a closing zero: 5 bytes
        // with two meanings take 5 + 4 * 3 = 17.
        recordsSize += heads.back().size() + 4 * (e.meanings.size() + 1);
    }
    std::vector<uint8_t> out(kRecordsOffset, 0);
    std::copy(table.begin(), table.end(), out.begin() + kTableOffset);
    std::vector<uint8_t> meanings;
    // Knowing the records' total size beforehand lets the loop write meaning offsets before the
    // meanings themselves are appended.
    const size_t meaningsStart = kRecordsOffset + recordsSize;
    size_t longest = 0;
    std::vector<uint32_t> recordOffsets;
    for (size_t i = 0; i < entries.size(); ++i) {
        recordOffsets.push_back(static_cast<uint32_t>(out.size()));
        out.insert(out.end(), heads[i].begin(), heads[i].end());
        longest = std::max(longest, heads[i].size());
        for (const auto& m : entries[i].meanings) {
            std::vector<uint8_t> text = packer.Pack(m.text);
            // A text too long when packed is replaced by an empty one; its class byte and offset
            // remain.
            if (text.size() > kMaxText) text = packer.Pack(std::string());
            longest = std::max(longest, text.size());
            Append32(out, static_cast<uint32_t>(meaningsStart + meanings.size()));
            meanings.push_back(m.wordClass);
            meanings.insert(meanings.end(), text.begin(), text.end());
        }
        Append32(out, 0);
    }
    out.insert(out.end(), meanings.begin(), meanings.end());
    // Blocks of equal size; a block starts at a headword that fits the index.
    const size_t perBlock = std::max<size_t>(1, (entries.size() + kMaxIndex - 11) / (kMaxIndex - 10));
    const uint32_t indexOffset = static_cast<uint32_t>(out.size());
    uint32_t indexCount = 0;
    // Starts full so that the first headword may open a block at once. The block size is rounded
    // up: 1600 entries give (1600 + 789) / 790 = 3.
    size_t sinceLast = perBlock;
    for (size_t i = 0; i < entries.size() && indexCount < kMaxIndex; ++i, ++sinceLast) {
        // A headword too long for the index is passed over while sinceLast keeps growing, so the
        // next one that fits opens the block.
        if (sinceLast < perBlock || heads[i].size() > kIndexWord) continue;
        out.insert(out.end(), heads[i].begin(), heads[i].end());
        Append32(out, recordOffsets[i]);
        Append32(out, static_cast<uint32_t>(i));
        ++indexCount;
        sinceLast = 0;
    }
    // Header fields go in at fixed places; the other bytes before the table stay zero.
    Put32(out, 8, static_cast<uint32_t>(entries.size()));
    Put32(out, 12, static_cast<uint32_t>(kRecordsOffset));
    Put32(out, 16, indexCount);
    Put32(out, 20, indexOffset);
    Put32(out, 24, static_cast<uint32_t>(longest));
    return out;
}
