/*
 * Finds a headword in a packed word file and gathers its meanings, or nearby headwords, into one
 * result string that callers then walk piece by piece. Opening loads the header, the character
 * table and the index into memory, while records and meanings are read from disk when needed. A
 * lookup picks a block by binary search in the index, then scans records from there. The readers
 * share one stream position, so each one seeks first or relies on where the last one stopped. The
 * walks share one cursor and meaning counter, so two of them cannot be interleaved.
 */
#include "language/thesaurus_file.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"

namespace {

constexpr int kTableOffset = 128;
constexpr int kHeaderTotal = 2;  // header[2]: number of headword records
constexpr int kHeaderStart = 3;
constexpr int kHeaderIndexCount = 4;
constexpr int kHeaderIndexOffset = 5;
constexpr int kHeaderLongest = 6;
// Code 15 announces a character given in full by the next two codes. Code 0 ends a text, and 1 to
// 14 pick a character from the file's table.
constexpr int kLiteral = 15;
constexpr int kKeptPacked = 1;
constexpr int kKeptUnpacked = 2;
// At most 24 characters and a terminator take 25 bytes, which fit the 28-byte headword field of an
// index entry; longer words stay packed there.
constexpr int kUnpackedIndexLimit = 25;
constexpr int kWordSize = 256;
// The unpacked form of the longest packed text: at most two characters a byte.
constexpr int kUnpackedSize = 2 * kThesaurusMaxText + 1;

// Gives the high half of a byte first and its low half on the next call, or -1 when no byte can be
// read.
int NextNibble(ThesaurusFile* f) {
    if (f->lowNext) {
        f->lowNext = 0;
        return f->nibbleByte & 0x0F;
    }
    uint8_t byte;
    if (FileRead(&byte, 1, 1, f->stream) != 1) return -1;
    f->nibbleByte = byte;
    f->lowNext = 1;
    return byte >> 4;
}

// Reads a packed text from the stream into target (repacked, end code
// implicit); its packed length, or -1 when it is cut off or longer than capacity.
int ReadPackedText(ThesaurusFile* f, uint8_t* target, int capacity) {
    // Each text starts on a whole byte, so a low half left over from the text before must be
    // dropped.
    f->lowNext = 0;
    int codes = 0;
    for (;;) {
        int code = NextNibble(f);
        if (code < 0) return -1;
        // Fixed before the inner loop overwrites code, so that a literal whose last half is 0 is
        // not taken for the end code below.
        const int needed = code == kLiteral ? 3 : 1;
        for (int i = 0; i < needed; ++i) {
            if (i > 0 && (code = NextNibble(f)) < 0) return -1;
            if (codes / 2 >= capacity) return -1;
            // The high half is assigned, which also clears the low one, so target needs no
            // clearing beforehand. Codes 3, 5, 0 become the bytes 0x35 0x00.
            if (codes % 2 == 0) {
                target[codes / 2] = static_cast<uint8_t>(code << 4);
            } else {
                target[codes / 2] |= static_cast<uint8_t>(code);
            }
            ++codes;
        }
        // The end code is stored and counted as well: three codes give (3 + 1) / 2 = 2 bytes.
        if (code == 0 && needed == 1) return (codes + 1) / 2;
    }
}

// Unpacks a text packed in memory (length bytes) into out of size bytes;
// false when it does not fit.
bool UnpackText(const ThesaurusFile* f, const uint8_t* packed, int length, char* out, int size) {
    int n = 0;
    // Codes past the given length read as 0, so unpacking stops there even without a stored end
    // code.
    auto code = [&](int i) { return i / 2 < length ? (i % 2 ? packed[i / 2] & 0x0F : packed[i / 2] >> 4) : 0; };
    for (int i = 0;;) {
        const int c = code(i++);
        if (c == 0) break;
        if (n + 1 >= size) return false;
        if (c == kLiteral) {
            // The low half of a literal comes first: codes 15, 1, 4 give 0x41, the letter A.
            out[n++] = static_cast<char>(code(i) | code(i + 1) << 4);
            i += 2;
        } else {
            out[n++] = f->table[c];
        }
    }
    out[n] = 0;
    return true;
}

// Reads and unpacks a text at the stream's position.
bool ReadText(ThesaurusFile* f, char* out, int size) {
    uint8_t packed[kThesaurusMaxText];
    // Afterwards the stream stands on the byte behind the text; for a headword that is where its
    // meaning offsets begin, and callers read on from there.
    const int length = ReadPackedText(f, packed, kThesaurusMaxText);
    return length >= 0 && UnpackText(f, packed, length, out, size);
}

bool ReadU32(ThesaurusFile* f, uint32_t* value) {
    uint8_t bytes[4];
    if (FileRead(bytes, 1, 4, f->stream) != 4) return false;
    *value = GetU32LE(bytes);
    return true;
}

bool Seek(ThesaurusFile* f, uint32_t offset) {
    // The bound is checked before the cast, while the offset is still unsigned. An offset equal to
    // the size passes, and the read that follows it fails.
    return offset <= static_cast<uint32_t>(f->size) && FileSeek(f->stream, static_cast<int32_t>(offset), 0) == 0;
}

// Steps over a record's meaning offsets up to the ending 0.
bool SkipOffsets(ThesaurusFile* f) {
    for (uint32_t offset = 1; offset != 0;)
        if (!ReadU32(f, &offset)) return false;
    return true;
}

// The out buffer must hold kWordSize characters. A packed entry is handed over at full field
// length, since its stored end code stops the unpacking earlier. One that cannot be unpacked gives
// an empty word.
void IndexHeadword(const ThesaurusFile* f, const ThesaurusIndexEntry& e, char* out) {
    if (e.kind == kKeptUnpacked) {
        StrCopy(out, e.headword);
        return;
    }
    if (!UnpackText(f, reinterpret_cast<const uint8_t*>(e.headword), kThesaurusIndexWord, out, kWordSize)) out[0] = 0;
}

// Relies on OpenThesaurusFile having checked the entry count against kThesaurusMaxIndex, as the
// loop fills the fixed array without a check of its own.
bool ReadIndex(ThesaurusFile* f) {
    if (!Seek(f, f->header[kHeaderIndexOffset])) return false;
    for (uint32_t i = 0; i < f->header[kHeaderIndexCount]; ++i) {
        ThesaurusIndexEntry& e = f->index[i];
        uint8_t packed[kThesaurusIndexWord];
        // The whole array is copied into a packed entry below, so the bytes behind the text need a
        // defined value.
        std::memset(packed, 0, sizeof packed);
        const int length = ReadPackedText(f, packed, kThesaurusIndexWord);
        if (length < 0 || !ReadU32(f, &e.blockOffset) || !ReadU32(f, &e.blockOrdinal)) return false;
        char word[kWordSize];
        if (!UnpackText(f, packed, length, word, sizeof word)) return false;
        if (std::strlen(word) < kUnpackedIndexLimit) {
            e.kind = kKeptUnpacked;
            StrCopy(e.headword, word);
        } else {
            e.kind = kKeptPacked;
            std::memcpy(e.headword, packed, kThesaurusIndexWord);
        }
    }
    return true;
}

// Adds one meaning as class byte, prefix, text and separator. When it would not fit, the result
// stays as it was, so it never ends in half a meaning. The 8 spare bytes more than cover the class
// byte, separator and terminator.
bool Append(ThesaurusFile* f, uint8_t itemClass, const char* prefix, const char* text) {
    const size_t used = std::strlen(f->result);
    const size_t n = std::strlen(prefix) + std::strlen(text);
    if (used + n + 8 > kThesaurusResultSize - 1) return false;
    char* at = f->result + used;
    *at++ = static_cast<char>(itemClass);
    at = StrCopy(at, prefix) + std::strlen(prefix);
    at = StrCopy(at, text) + std::strlen(text);
    *at++ = kThesaurusSeparator;
    *at = 0;
    return true;
}

// Reads the meaning at an offset: its class and unpacked text.
bool ReadMeaning(ThesaurusFile* f, uint32_t offset, uint8_t* itemClass, char* text) {
    if (!Seek(f, offset) || FileRead(itemClass, 1, 1, f->stream) != 1) return false;
    return ReadText(f, text, kUnpackedSize);
}

// Collects the meanings of the record at the stream's position, each as
// prefix + text (or prefix + headword when asked); false when the result is full.
bool CollectMeanings(ThesaurusFile* f, const char* headword, bool neighbours) {
    char* text = static_cast<char*>(MemAlloc(kUnpackedSize));
    // Running out of memory is reported like a full result, which makes NeighbourList stop too.
    if (!text) return false;
    bool more = true;
    for (;;) {
        uint32_t offset = 0;
        // Stopping at the ending 0 leaves the stream at the start of the next record, which
        // NeighbourList needs to go on.
        if (!ReadU32(f, &offset) || offset == 0) break;
        // Reading a meaning moves the stream away, so the place in the offset list is kept and
        // restored before the next offset is read.
        const int32_t back = FileTell(f->stream);
        uint8_t itemClass = 0;
        // An unreadable or empty meaning is passed over and the list goes on.
        if (ReadMeaning(f, offset, &itemClass, text) && text[0]) {
            if (neighbours) {
                // The class says whether the meaning starts with the headword itself.
                const char* comma = std::strchr(text, ',');
                const size_t first = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
                // Both length and letters must agree: for the headword "big", the text "big,large"
                // gets class A, while "bigger,large" keeps its own class.
                if (first == std::strlen(headword) && std::strncmp(text, headword, first) == 0) itemClass = 'A';
                // Added once for each meaning, so a headword with two meanings appears twice in
                // the result.
                more = Append(f, itemClass, "@,", headword);
            } else {
                more = Append(f, itemClass, "", text);
            }
        }
        if (!more || FileSeek(f->stream, back, 0) != 0) break;
    }
    MemFree(text);
    return more;
}

// Collects up to eight headwords on each side of the missing word. The offset and count must come
// from the same ThesaurusFindWord call, because count is measured from that block's start.
void NeighbourList(ThesaurusFile* f, uint32_t blockOffset, int count) {
    if (!Seek(f, blockOffset)) return;
    int before = count;
    int after = 0;
    int lastLetter = 0;
    for (;;) {
        char headword[kWordSize];
        if (!ReadText(f, headword, sizeof headword)) return;
        const int letter = CharToUpper(static_cast<uint8_t>(headword[0]));
        // Headwords ascend, so a first letter lower than the one before means the sorted run is
        // over.
        if (letter < lastLetter) return;
        lastLetter = letter;
        --before;
        if (StrCmpUnsigned(headword, f->word) > 0) ++after;
        // After the decrement, before is the number of records still ahead of the word's place.
        // With a count of 20, records 0 to 11 are skipped and collecting starts at record 12,
        // which leaves eight.
        if (before >= 8 && after == 0) {
            if (!SkipOffsets(f)) return;
            continue;
        }
        if (!CollectMeanings(f, headword, true)) return;
        if (!(StrCmpUnsigned(headword, f->word) < 0 || after < 8)) return;
    }
}

// Copies the next item of the result into buffer; sep2 also ends an item.
char* NextItem(ThesaurusFile* f, char* buffer, int* meaning, uint8_t* itemClass, int* start, uint8_t* currentClass,
               int* currentStart, char sep2) {
    const int length = static_cast<int>(std::strlen(f->result));
    // A fresh walk takes the class byte at position 0 first, so that the text starts at 1. An
    // empty result skips this and ends just below.
    if (f->cursor == 0 && length > 0) {
        *currentClass = static_cast<uint8_t>(f->result[0]);
        *currentStart = 1;
        f->cursor = 1;
    }
    if (f->cursor >= length) {
        buffer[0] = 0;
        return nullptr;
    }
    // Handed out before the loop, which may already raise the counter for the next meaning.
    if (meaning) *meaning = f->meaningCounter;
    if (itemClass) *itemClass = *currentClass;
    if (start) *start = *currentStart;
    int n = 0;
    while (f->cursor < length && f->result[f->cursor] != kThesaurusSeparator && f->result[f->cursor] != sep2) {
        // An overlong item is cut to 255 characters, but the cursor still passes all of it. The
        // buffer must hold 256.
        if (n < kWordSize - 1) buffer[n++] = f->result[f->cursor];
        // Counts a meaning when its last character is consumed, so items split off at commas
        // within it share one number.
        if (f->result[f->cursor + 1] == kThesaurusSeparator) ++f->meaningCounter;
        ++f->cursor;
    }
    buffer[n] = 0;
    if (f->cursor < length) {
        // A separator is followed by the next class byte, so the cursor moves two places; a comma
        // needs one. After the last separator the class read is the terminator, and the cursor
        // lands beyond the length, which ends the walk.
        if (f->result[f->cursor] == kThesaurusSeparator) {
            *currentClass = static_cast<uint8_t>(f->result[f->cursor + 1]);
            *currentStart = 1;
            ++f->cursor;  // the class byte of the next meaning
        } else {
            *currentStart = 0;
        }
        ++f->cursor;
    }
    return buffer;
}

}  // namespace

ThesaurusFile* OpenThesaurusFile(const char* fileName) {
    auto* f = static_cast<ThesaurusFile*>(MemAlloc(sizeof(ThesaurusFile)));
    if (!f) return nullptr;
    // The cleared stream pointer and cursor give later calls a defined start.
    std::memset(f, 0, sizeof *f);
    if (!JoinFolderAndName(TheProgramFolders()->programFolder, f->path, fileName) ||
        !(f->stream = OpenStream(f->path, "rb"))) {
        MemFree(f);
        return nullptr;
    }
    f->size = GetFileStreamSize(f->stream);
    bool sound = true;
    // The first failed read stops the others, as sound is tested before each.
    for (uint32_t& value : f->header) sound = sound && ReadU32(f, &value);
    // The order matters: the entry count is bounded before ReadIndex uses it. It must be above 0
    // because the search compares with index[0] and needs high to start above low.
    sound = sound && f->header[kHeaderLongest] <= kThesaurusMaxText &&
            f->header[kHeaderIndexCount] <= kThesaurusMaxIndex && f->header[kHeaderIndexCount] > 0 &&
            Seek(f, kTableOffset) && FileRead(f->table, 1, sizeof f->table, f->stream) == sizeof f->table &&
            ReadIndex(f);
    if (!sound) {
        CloseThesaurusFile(f);
        return nullptr;
    }
    return f;
}

// Accepts NULL, and also serves OpenThesaurusFile for giving up a file that is already open.
int CloseThesaurusFile(ThesaurusFile* f) {
    if (!f) return 1;
    if (f->stream) FileClose(f->stream);
    MemFree(f);
    return 1;
}

int ThesaurusFindWord(ThesaurusFile* f, const char* word, uint32_t* offset, int* count, uint32_t* ordinal) {
    if (!Seek(f, f->header[kHeaderStart])) return kThesaurusNotFound;
    char headword[kWordSize];
    IndexHeadword(f, f->index[0], headword);
    // A word sorting before the first index entry has no block to stand in; the out pointers are
    // left untouched.
    if (StrCmpLowerCase(word, headword) < 0) return kThesaurusNotFound;
    uint32_t low = 0;
    uint32_t high = f->header[kHeaderIndexCount];
    bool equal = false;
    // Entry low sorts at or before the word, and high after it or at the end of the index. With 5
    // entries and a word between entries 2 and 3, the pair goes 0,5 then 2,5 then 2,3 and stops.
    while (high != low + 1) {
        const uint32_t middle = (low + high) / 2;
        IndexHeadword(f, f->index[middle], headword);
        const int order = StrCmpLowerCase(word, headword);
        if (order == 0) {
            low = middle;
            equal = true;
            break;
        }
        if (order > 0) {
            low = middle;
        } else {
            high = middle;
        }
    }
    // A headword equal to an index entry in any case may stand in the block before.
    const uint32_t entry = equal && low > 0 ? low - 1 : low;
    const uint32_t blockOffset = f->index[entry].blockOffset;
    uint32_t running = f->index[entry].blockOrdinal;
    if (!Seek(f, blockOffset)) return kThesaurusNotFound;
    // Starts at -1 so that, once the scan stops, n is the number of records read before the last
    // one.
    int n = -1;
    int order = 1;
    int32_t recordAt = 0;
    while (order > 0) {
        recordAt = FileTell(f->stream);
        if (!ReadText(f, headword, sizeof headword)) return kThesaurusNotFound;
        order = StrCmpLowerCase(word, headword);
        // A headword differing only in case counts as passed, so the scan goes on to one spelled
        // exactly alike.
        if (order == 0) order = StrCmpUnsigned(word, headword) == 0 ? 0 : 1;
        if (order > 0 && !SkipOffsets(f)) return kThesaurusNotFound;
        ++n;
        ++running;
        // A word sorting after the last headword ends here as not found, not as placed.
        if (order > 0 && (running > f->header[kHeaderTotal] || FileAtEnd(f->stream) == 1)) return kThesaurusNotFound;
    }
    if (count) *count = n;
    if (ordinal) *ordinal = running;
    if (order == 0) {
        if (offset) *offset = static_cast<uint32_t>(recordAt);
        return kThesaurusFound;
    }
    if (offset) *offset = blockOffset;
    return kThesaurusPlaced;
}

int ThesaurusLookup(ThesaurusFile* f, const char* word) {
    // Longer words are cut to 255 characters, and the search uses this copy. NeighbourList
    // compares with it too.
    StrCopyN(f->word, word, sizeof f->word - 1);
    f->word[sizeof f->word - 1] = 0;
    f->result[0] = 0;
    f->cursor = 0;
    uint32_t offset = 0;
    int count = 0;
    const int found = ThesaurusFindWord(f, f->word, &offset, &count, nullptr);
    if (found == kThesaurusNotFound) return 0;
    if (found == kThesaurusPlaced) {
        NeighbourList(f, offset, count);
        return 0;
    }
    char headword[kWordSize];
    // Reading the headword again brings the stream to the meaning offsets, where CollectMeanings
    // must start.
    if (!Seek(f, offset) || !ReadText(f, headword, sizeof headword)) return 0;
    // A full result is not reported: the word still counts as found, with the meanings that
    // fitted.
    CollectMeanings(f, headword, false);
    return 1;
}

// Without reset the meaning numbers run on from the previous walk, even across lookups, since
// ThesaurusLookup leaves the counter alone.
char* FirstThesaurusItem(ThesaurusFile* f, char* buffer, int* meaning, uint8_t* itemClass, int* start, int reset) {
    f->cursor = 0;
    if (reset) f->meaningCounter = 0;
    return NextThesaurusItem(f, buffer, meaning, itemClass, start);
}

// The comma as second separator splits a meaning into items; start is 1 for the first item of a
// meaning and 0 for those after a comma.
char* NextThesaurusItem(ThesaurusFile* f, char* buffer, int* meaning, uint8_t* itemClass, int* start) {
    return NextItem(f, buffer, meaning, itemClass, start, &f->itemClass, &f->itemStart, ',');
}

char* FirstThesaurusMeaning(ThesaurusFile* f, char* buffer, int* meaning, uint8_t* itemClass, int* start) {
    f->cursor = 0;
    f->meaningCounter = 0;
    return NextThesaurusMeaning(f, buffer, meaning, itemClass, start);
}

// Passing the separator twice leaves commas in the text, so each call gives a whole meaning and
// start is 1 each time.
char* NextThesaurusMeaning(ThesaurusFile* f, char* buffer, int* meaning, uint8_t* itemClass, int* start) {
    return NextItem(f, buffer, meaning, itemClass, start, &f->meaningClass, &f->meaningStart, kThesaurusSeparator);
}
