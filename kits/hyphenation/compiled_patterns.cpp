/*
 * Stores a libhyphen dictionary with its chain of levels as a flat byte string, and rebuilds it
 * from such a string without parsing the patterns again. CompilePatterns writes a magic, the
 * source size and the level count, then each level through WriteLevel; LoadCompiledPatterns checks
 * these and calls ReadLevel as many times. WriteLevel and ReadLevel must agree field by field,
 * since the bytes carry no field names. All that is loaded lies in one block that starts with the
 * first dictionary, so a single free releases it.
 */
#include "compiled_patterns.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// The closing zero is part of the magic, so it is compared by length and not as a C string.
// Nothing else marks the layout: if fields change their order or width, this value must change
// too, or older bytes would be read by the new rules.
constexpr char kMagic[8] = {'Q', 'W', 'K', 'H', 'Y', 'C', '1', 0};
constexpr uint32_t kNone = 0xFFFFFFFF;  // a string that is not there
constexpr uint32_t kMostLevels = 8;

struct Writer {
    std::string bytes;
    void u32(uint32_t v) {
        // Low byte first on every machine: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void data(const char* p, size_t n) {
        u32(static_cast<uint32_t>(n));
        bytes.append(p, n);
    }
    // A null string and an empty one stay distinct: null is kNone alone, while an empty string is
    // a length of 0 with no bytes after it.
    void text(const char* s) {
        if (s == nullptr)
            u32(kNone);
        else
            data(s, std::strlen(s));
    }
};

// Reads the bytes into one block of memory: the dictionaries, their states,
// transitions and strings one after another, the first dictionary first.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    bool ok = true;
    char* block = nullptr;
    size_t used = 0, capacity = 0;

    void* place(size_t n) {
        // Rounds up to a multiple of 8, which keeps the structures and their pointers aligned
        // after strings of odd length: 13 becomes 16.
        used = (used + 7) & ~size_t{7};
        if (!ok || capacity - used < n) {
            ok = false;
            return nullptr;
        }
        void* out = block + used;
        used += n;
        return out;
    }
    uint32_t u32() {
        // The position never passes the end, so the subtraction cannot wrap. Once ok is false,
        // every later read gives 0 and moves nothing, which lets callers read several fields and
        // test once.
        if (!ok || bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, bytes.data() + at, 4);  // the file's order: one load for the millions of numbers
        } else {
            for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        }
        at += 4;
        return v;
    }
    uint64_t u64() {
        // The low half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        const uint64_t low = u32();
        return low | static_cast<uint64_t>(u32()) << 32;
    }
    // A copy of n bytes with a terminating zero.
    char* take(uint32_t n) {
        // The length is checked against the bytes left before room is taken, so a damaged length
        // cannot use up the block.
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return nullptr;
        }
        char* out = static_cast<char*>(place(static_cast<size_t>(n) + 1));
        if (out == nullptr) return nullptr;
        std::memcpy(out, bytes.data() + at, n);
        out[n] = 0;
        at += n;
        return out;
    }
    char* text() {
        const uint32_t n = u32();
        return n == kNone ? nullptr : take(n);
    }
};

// The bytes of the forbidden sequences: nohyphenl + 1 strings one after
// another (libhyphen counts the commas between them).
size_t NoHyphenSize(const HyphenDict& d) {
    size_t size = 0;
    for (int i = 0; i <= d.nohyphenl; ++i) size += std::strlen(d.nohyphen + size) + 1;
    // The last terminator is left out because take adds it again. For "ab" and "c" with nohyphenl
    // 1, size grows to 3 and then 5, and 4 is returned.
    return size - 1;
}

void WriteLevel(Writer& w, const HyphenDict& d) {
    // The cast to an unsigned byte avoids sign extension; ReadLevel casts the number back to char.
    for (char c : {d.lhmin, d.rhmin, d.clhmin, d.crhmin}) w.u32(static_cast<uint8_t>(c));
    if (d.nohyphen == nullptr)
        w.u32(kNone);
    else
        w.data(d.nohyphen, NoHyphenSize(d));
    w.u32(static_cast<uint32_t>(d.nohyphenl));
    w.bytes.append(d.cset, sizeof d.cset);
    w.u32(static_cast<uint32_t>(d.utf8));
    w.u32(static_cast<uint32_t>(d.num_states));
    for (int s = 0; s < d.num_states; ++s) {
        const HyphenState& state = d.states[s];
        w.text(state.match);
        w.text(state.repl);
        // Both signed bytes share one number: replindex -1 and replcut 2 give 0x2FF, and the casts
        // in ReadLevel bring the -1 back.
        w.u32(static_cast<uint8_t>(state.replindex) | static_cast<uint32_t>(static_cast<uint8_t>(state.replcut)) << 8);
        w.u32(static_cast<uint32_t>(state.fallback_state));
        w.u32(static_cast<uint32_t>(state.num_trans));
        for (int t = 0; t < state.num_trans; ++t) {
            // A transition takes 5 bytes, one for the character and four for the state; the bound
            // on trans in ReadLevel relies on this.
            w.bytes.push_back(state.trans[t].ch);
            w.u32(static_cast<uint32_t>(state.trans[t].new_state));
        }
    }
}

// One level; NULL when the bytes run out or name states that are not there.
HyphenDict* ReadLevel(Reader& r) {
    auto* d = static_cast<HyphenDict*>(r.place(sizeof(HyphenDict)));
    if (d == nullptr) return nullptr;
    *d = HyphenDict{};
    d->lhmin = static_cast<char>(r.u32());
    d->rhmin = static_cast<char>(r.u32());
    d->clhmin = static_cast<char>(r.u32());
    d->crhmin = static_cast<char>(r.u32());
    const uint32_t noHyphenSize = r.u32();
    if (noHyphenSize != kNone) d->nohyphen = r.take(noHyphenSize);
    d->nohyphenl = static_cast<int>(r.u32());
    if (r.ok && r.bytes.size() - r.at >= sizeof d->cset) {
        std::memcpy(d->cset, r.bytes.data() + r.at, sizeof d->cset);
        // The array was copied raw, so its last byte is set to zero to make sure the name ends
        // within it.
        d->cset[sizeof d->cset - 1] = 0;
        r.at += sizeof d->cset;
    } else {
        r.ok = false;
    }
    d->utf8 = static_cast<int>(r.u32());
    const uint32_t states = r.u32();
    // Every state takes at least 20 bytes: a count beyond what is left is damage.
    if (!r.ok || states == 0 || states > (r.bytes.size() - r.at) / 20 ||
        (d->nohyphenl != 0 && d->nohyphen == nullptr) || d->nohyphenl < 0)
        return nullptr;
    d->states = static_cast<HyphenState*>(r.place(states * sizeof(HyphenState)));
    if (d->states == nullptr) return nullptr;
    d->num_states = static_cast<int>(states);
    for (uint32_t s = 0; s < states && r.ok; ++s) {
        HyphenState& state = d->states[s];
        state = HyphenState{};
        state.match = r.text();
        state.repl = r.text();
        const uint32_t repl = r.u32();
        state.replindex = static_cast<signed char>(repl & 0xFF);
        state.replcut = static_cast<signed char>((repl >> 8) & 0xFF);
        state.fallback_state = static_cast<int>(r.u32());
        const uint32_t trans = r.u32();
        // A fallback of -1 is the one negative value let through. The bound on trans also covers
        // the loop below, which takes each character from the bytes without a test of its own.
        if (!r.ok || (state.fallback_state < -1 || state.fallback_state >= static_cast<int>(states)) ||
            trans > (r.bytes.size() - r.at) / 5)
            return nullptr;
        if (trans == 0) continue;
        state.trans = static_cast<HyphenTrans*>(r.place(trans * sizeof(HyphenTrans)));
        if (state.trans == nullptr) return nullptr;
        state.num_trans = static_cast<int>(trans);
        for (uint32_t t = 0; t < trans; ++t) {
            state.trans[t].ch = r.bytes[r.at++];
            state.trans[t].new_state = static_cast<int>(r.u32());
            if (state.trans[t].new_state < 0 || state.trans[t].new_state >= static_cast<int>(states)) return nullptr;
        }
    }
    // Each forbidden sequence starts within the string.
    if (r.ok && d->nohyphen != nullptr) {
        size_t at = 0;
        for (int i = 0; i <= d->nohyphenl && r.ok; ++i) {
            // A start equal to noHyphenSize is allowed, as the terminator added by take lies there
            // and reads as an empty sequence. With 4 bytes holding "ab" and "c", the starts are 0
            // and 3; a third would be 5 and fails.
            if (at > noHyphenSize) r.ok = false;
            if (r.ok) at += std::strlen(d->nohyphen + at) + 1;
        }
    }
    return r.ok ? d : nullptr;
}

}  // namespace

std::string CompilePatterns(const HyphenDict& dictionary, uint64_t sourceSize) {
    Writer w;
    w.bytes.append(kMagic, sizeof kMagic);
    w.u64(sourceSize);
    uint32_t levels = 0;
    // The levels are counted in a pass of their own because the number stands before them in the
    // bytes.
    for (const HyphenDict* d = &dictionary; d != nullptr; d = d->nextlevel) ++levels;
    w.u32(levels);
    for (const HyphenDict* d = &dictionary; d != nullptr; d = d->nextlevel) WriteLevel(w, *d);
    return w.bytes;
}

HyphenDict* LoadCompiledPatterns(std::string_view bytes, uint64_t sourceSize) {
    if (bytes.size() < sizeof kMagic || bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
        return nullptr;
    Reader r{bytes, sizeof kMagic};
    const uint64_t made = r.u64();
    const uint32_t levels = r.u32();
    // sourceSize must be the number that was given to CompilePatterns; a different one means the
    // bytes were made from another source.
    if (!r.ok || made != sourceSize || levels == 0 || levels > kMostLevels) return nullptr;
    // What a state takes in memory is at most 2.4 times what it takes in the
    // bytes (a state of 20 bytes, of 48 in memory): the block is never short
    // for bytes that are whole.
    r.capacity = 3 * bytes.size() + kMostLevels * (sizeof(HyphenDict) + 8);
    r.block = static_cast<char*>(std::malloc(r.capacity));
    if (r.block == nullptr) return nullptr;
    HyphenDict* level = nullptr;
    // Points to where the next level's address belongs: first the local variable, then the
    // nextlevel of the level just read.
    HyphenDict** next = &level;
    for (uint32_t i = 0; i < levels && r.ok; ++i) {
        *next = ReadLevel(r);
        if (*next != nullptr) next = &(*next)->nextlevel;
    }
    // Bytes left over after the last level also count as damage.
    if (!r.ok || r.at != bytes.size()) {
        std::free(r.block);
        return nullptr;
    }
    // The first place call returned offset 0, so the block's address is also that of the first
    // dictionary.
    return reinterpret_cast<HyphenDict*>(r.block);
}

// Only for dictionaries from LoadCompiledPatterns. libhyphen's own free function must not be used
// on them, because it frees the parts one by one and these are addresses inside a single block.
void FreeCompiledPatterns(HyphenDict* dictionary) { std::free(dictionary); }

std::string CompiledPatternsPath(const std::string& patternPath) {
    const size_t dot = patternPath.rfind('.');
    const size_t slash = patternPath.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/hyph" becomes "a.b/hyph.hyc", while
    // "d/hyph.dic" becomes "d/hyph.hyc".
    const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                 ? patternPath
                                 : patternPath.substr(0, dot);
    return stem + ".hyc";
}
