/*
 * Turns a word list into the bytes of a spelling dictionary. The words are sorted and filtered,
 * then yield two tables: tokens for packing text, and suffix groups that let one stored stem stand
 * for several words. Stems are bit-packed into blocks, each stem leaving out the letters it shares
 * with the word before it, and an index maps each block's key to its file offset. Most steps rely
 * on the sorted order, and the filtering must come before the tables are chosen, because the
 * encoder needs a token for each character that remains.
 */
#include "dictionary_writer.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "docfile/byte_cipher.h"
#include "language/dictionary_format.h"

namespace {

constexpr int kTokenCount = kShortTokens + kLongTokens;
// Characters beyond this many distinct ones leave no room for letter groups;
// words with the rarest of them are not stored.
constexpr int kMaxSingleCharacters = 100;
constexpr int kMaxTokenLength = 4;
// A wider scan finds more suffixes of short, common stems but costs time for each word.
constexpr size_t kSuffixScan = 64;  // following words looked at for a stem's suffixes
constexpr size_t kMaxSuffixLength = 8;
constexpr size_t kMinBlockStems = 16;
// One word in four is sampled for letter groups.
constexpr size_t kGroupSample = 4;

using Bytes = std::vector<uint8_t>;

// Low byte first: 0x01020304 is stored as 04 03 02 01.
void Put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Packs values with the highest bit first and the first value in the top of the byte: 5 and then
// 15, each in 4 bits, give 0x5F. Bits above the given width are dropped, so callers must keep
// values in range.
class BitWriter {
public:
    void Write(unsigned value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (bit_ == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> bit_);
            bit_ = (bit_ + 1) % 8;
        }
    }
    // Blocks start on a whole byte.
    void Align() { bit_ = 0; }
    // Counts a byte that is only partly filled, so it is the offset of the next write only right
    // after Align.
    size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int bit_ = 0;
};

// Drops words with the rarest characters until few enough distinct ones are left.
void KeepCommonCharacters(std::vector<std::string>& words, DictionaryStats* stats) {
    std::map<uint8_t, size_t> counts;
    for (const auto& w : words)
        for (uint8_t c : w) ++counts[c];
    // At or below the limit each character can have a token of its own, and no word is dropped.
    if (counts.size() <= kMaxSingleCharacters) return;
    std::vector<std::pair<size_t, uint8_t>> byCount;
    for (auto [c, n] : counts) byCount.push_back({n, c});
    // Descending by count; of equally frequent characters the higher byte value comes first and is
    // kept. With 103 distinct characters, the last three become the rare ones.
    std::sort(byCount.rbegin(), byCount.rend());
    std::set<uint8_t> rare;
    for (size_t i = kMaxSingleCharacters; i < byCount.size(); ++i) rare.insert(byCount[i].second);
    const size_t before = words.size();
    std::erase_if(words, [&](const std::string& w) {
        return std::any_of(w.begin(), w.end(), [&](char c) { return rare.count(static_cast<uint8_t>(c)) > 0; });
    });
    stats->dropped += before - words.size();
}

// The token tables: every character on its own, then the letter groups that
// save the most bits; the most frequent fifteen get the short codes.
std::vector<std::string> ChooseTokens(const std::vector<std::string>& words) {
    // Single characters are counted over all words, not on the sample, since one that was missed
    // would have no token and could not be encoded.
    std::map<std::string, size_t> singles;
    std::unordered_map<std::string, size_t> groups;
    for (size_t k = 0; k < words.size(); ++k) {
        const std::string& w = words[k];
        for (size_t i = 0; i < w.size(); ++i) {
            ++singles[w.substr(i, 1)];
            // Letter groups are counted on a sample: their order is what matters.
            if (k % kGroupSample) continue;
            for (int n = 2; n <= kMaxTokenLength && i + n <= w.size(); ++n) ++groups[w.substr(i, n)];
        }
    }
    std::vector<std::pair<size_t, std::string>> scored;
    // A group of n characters takes the place of n single tokens, so each use saves n - 1 of them:
    // "ing" counted 10 times scores 20.
    for (const auto& [t, n] : groups) scored.push_back({n * (t.size() - 1), t});
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::pair<size_t, std::string>> chosen;
    // The single characters go in first, whatever their counts; groups compete only for the places
    // left over.
    for (const auto& [t, n] : singles) chosen.push_back({n, t});
    for (size_t i = 0; i < scored.size() && chosen.size() < kTokenCount; ++i)
        chosen.push_back({scored[i].first, scored[i].second});
    // Fill unused places with empty tokens, never used.
    while (chosen.size() < kTokenCount) chosen.push_back({0, std::string()});
    // The position in this list is the token's code, so the highest counts land in the short range
    // and the empty fillers at the end.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> tokens;
    for (const auto& c : chosen) tokens.push_back(c.second);
    return tokens;
}

// The suffixes of the words that follow a stem and begin with it.
std::vector<std::string> FollowingSuffixes(const std::vector<std::string>& words, size_t at) {
    std::vector<std::string> out;
    const std::string& stem = words[at];
    // In sorted order the words that begin with the stem come directly after it, so the first
    // mismatch ends the search. For "walk" followed by "walked", "walking" and "walks" the result
    // is "ed", "ing", "s". No suffix is empty, as duplicates are already gone.
    for (size_t j = at + 1; j < words.size() && j <= at + kSuffixScan; ++j) {
        if (words[j].compare(0, stem.size(), stem) != 0) break;
        if (words[j].size() - stem.size() <= kMaxSuffixLength) out.push_back(words[j].substr(stem.size()));
    }
    return out;
}

// The suffix groups: the suffix sets that most stems share, weighed by size.
std::vector<std::vector<std::string>> ChooseSuffixGroups(const std::vector<std::string>& words) {
    std::map<std::vector<std::string>, size_t> sets;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].size() > kMaxStemLength) continue;
        std::vector<std::string> suffixes = FollowingSuffixes(words, i);
        if (suffixes.empty() || suffixes.size() > kMaxSuffixes) continue;
        // The sorted list serves as the map key, and it puts the highest suffix last, which the
        // writer relies on when it takes back() of a group.
        std::sort(suffixes.begin(), suffixes.end());
        sets[suffixes] += 1;
    }
    std::vector<std::pair<size_t, std::vector<std::string>>> scored;
    // The weight is about the number of words saved: three suffixes shared by 100 stems score 300
    // and beat one suffix shared by 250.
    for (const auto& [s, n] : sets) scored.push_back({n * s.size(), s});
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::vector<std::string>> groups;
    for (size_t i = 0; i < scored.size() && groups.size() < kSuffixGroups; ++i) groups.push_back(scored[i].second);
    return groups;
}

struct Stem {
    std::string text;
    int group = -1;
    std::string last;  // the highest word it stands for
};

class Encoder {
public:
    // Keeps a reference, so the token list must outlive the encoder.
    explicit Encoder(const std::vector<std::string>& tokens) : tokens_(tokens) {}

    // Greedy: the longest token that matches at each place.
    void EncodeText(BitWriter& bits, const std::string& text, size_t from) const {
        for (size_t i = from; i < text.size();) {
            int best = -1;
            size_t bestLength = 0;
            for (int t = 0; t < kTokenCount; ++t) {
                const std::string& token = tokens_[t];
                // Needing a longer match than the best so far also rules out the empty fillers. At
                // "ing" the token "ing" wins over "in" wherever the two stand in the table.
                if (token.size() > bestLength && text.compare(i, token.size(), token) == 0) {
                    best = t;
                    bestLength = token.size();
                }
            }
            // A short token costs 4 bits; a long one costs 11, the escape code and then its index
            // counted from the end of the short ones.
            if (best < kShortTokens) {
                bits.Write(static_cast<unsigned>(best), 4);
            } else {
                bits.Write(kLongTokenCode, 4);
                bits.Write(static_cast<unsigned>(best - kShortTokens), 7);
            }
            i += bestLength;
        }
    }

private:
    const std::vector<std::string>& tokens_;
};

size_t SharedPrefix(const std::string& a, const std::string& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

// Short stems are filled up with zeros so that index entries have a fixed size.
std::string BlockKey(const std::string& stem) {
    std::string key = stem.substr(0, kBlockKeySize);
    key.resize(kBlockKeySize, '\0');
    return key;
}

// Compares a word with a zero-padded key as the reader does.
bool SortsBefore(const std::string& word, const std::string& key) { return word < std::string(key.c_str()); }

}  // namespace

std::vector<uint8_t> WriteSpellingDictionary(std::vector<std::string> words, DictionaryStats* stats) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // A zero byte inside a word could not be told from the padding of a block key.
    std::erase_if(words, [&](const std::string& w) {
        const bool bad = w.empty() || w.size() > kMaxWordLength || w.find('\0') != std::string::npos;
        if (bad) ++stats->dropped;
        return bad;
    });
    KeepCommonCharacters(words, stats);
    const std::vector<std::string> tokens = ChooseTokens(words);
    const std::vector<std::vector<std::string>> groups = ChooseSuffixGroups(words);

    // Each stem takes the largest group whose suffixes all follow it.
    std::vector<Stem> stems;
    // Runs parallel to words; a word marked here is reached through an earlier stem and gets no
    // stem of its own.
    std::vector<bool> covered(words.size(), false);
    size_t tooLong = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (covered[i]) continue;
        // Tested after covered, so a word too long for a stem is still held when a shorter stem
        // and a suffix produce it.
        if (words[i].size() > kMaxStemLength) {
            ++tooLong;
            continue;
        }
        Stem stem{words[i], -1, words[i]};
        const std::vector<std::string> following = FollowingSuffixes(words, i);
        const std::set<std::string> present(following.begin(), following.end());
        size_t best = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            const bool fits = std::all_of(groups[g].begin(), groups[g].end(),
                                          [&](const std::string& s) { return present.count(s) > 0; });
            // On equal size the earlier group stays, which is the one with the higher weight.
            if (fits && groups[g].size() > best) {
                best = groups[g].size();
                stem.group = static_cast<int>(g);
            }
        }
        if (stem.group >= 0) {
            for (const std::string& s : groups[stem.group]) {
                const std::string word = words[i] + s;
                // The search surely finds the word, since its suffix was taken from the words
                // after this stem.
                const auto at = std::lower_bound(words.begin() + i, words.end(), word);
                covered[at - words.begin()] = true;
                stem.last = std::max(stem.last, word);
            }
        }
        stems.push_back(stem);
    }

    // Blocks of about equal size; a block starts only where no earlier word
    // reaches its key, so that the search by key finds every word's block.
    const size_t perBlock = std::max(kMinBlockStems, (stems.size() + kMaxBlocks - 101) / (kMaxBlocks - 100));
    const Encoder encoder(tokens);
    BitWriter data;
    std::vector<std::pair<uint32_t, std::string>> blocks;
    std::string previous;
    std::string highest;
    size_t inBlock = 0;
    for (const Stem& stem : stems) {
        // If "run" also stands for "running", no block may start at "runic": a search for
        // "running" would go to the new block, while its stem lies in the one before.
        if (blocks.empty() || (inBlock >= perBlock && SortsBefore(highest, BlockKey(stem.text)))) {
            data.Align();
            blocks.push_back({static_cast<uint32_t>(data.size()), BlockKey(stem.text)});
            // Nothing is shared across the border, so a block can be read without the one before
            // it.
            previous.clear();
            inBlock = 0;
        }
        const size_t shared = std::min<size_t>(SharedPrefix(previous, stem.text), kMaxSharedPrefix);
        data.Write(static_cast<unsigned>(stem.text.size()), 6);
        // Five bits of shared length and one flag for a group: 3 shared letters with a group give
        // 7. kMaxSharedPrefix must therefore stay below 32.
        data.Write(static_cast<unsigned>(shared << 1 | (stem.group >= 0 ? 1 : 0)), 6);
        encoder.EncodeText(data, stem.text, shared);
        previous = stem.text;
        if (stem.group >= 0) {
            data.Write(static_cast<unsigned>(stem.group), 5);
            // The next stem is compared with the last word of the group, not with the bare stem:
            // after "walk" with "ed", "ing", "s" that is "walks". A reader has to rebuild the same
            // text.
            previous += groups[stem.group].back();
        }
        // Not reset at a new block, because a word from any earlier block could reach past the
        // next key.
        highest = std::max(highest, stem.last);
        ++inBlock;
    }
    if (blocks.size() > kMaxBlocks) return {};

    // Room for the two offsets, which are filled in at the end once they are known.
    Bytes out(8, 0);
    auto putToken = [&out](const std::string& t) {
        out.push_back(static_cast<uint8_t>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    };
    for (const std::string& t : tokens) putToken(t);
    // The table has a fixed number of groups; missing ones are written with a count of zero.
    for (int g = 0; g < kSuffixGroups; ++g) {
        const size_t n = g < static_cast<int>(groups.size()) ? groups[g].size() : 0;
        out.push_back(static_cast<uint8_t>(n));
        for (size_t i = 0; i < n; ++i) putToken(groups[g][i]);
    }
    const auto indexStart = static_cast<uint32_t>(out.size());
    Bytes index(kIndexPadding, 0);
    Put32(index, static_cast<uint32_t>(blocks.size()));
    // Computed while the index holds just its padding and the block count; the entries still to
    // come are added by size, so kBlockEntrySize must match the offset and key written below.
    const uint32_t wordStart = indexStart + static_cast<uint32_t>(index.size() + blocks.size() * kBlockEntrySize);
    for (const auto& [offset, key] : blocks) {
        Put32(index, wordStart + offset);
        index.insert(index.end(), key.begin(), key.end());
    }
    uint16_t cipher = kDictionaryCipherKey;
    // Runs after the index is complete; the header, the tables and the packed words are written as
    // they are.
    EncipherBytes(index.data(), static_cast<int>(index.size()), &cipher);
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), data.bytes().begin(), data.bytes().end());
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(indexStart >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(wordStart >> (8 * i));
    }
    stats->words = words.size() - tooLong;
    stats->stems = stems.size();
    stats->blocks = blocks.size();
    stats->dropped += tooLong;
    return out;
}
