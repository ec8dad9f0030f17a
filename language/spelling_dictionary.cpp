/*
 * Loads a packed main dictionary and a plain text list of user words, and tells whether a word is
 * in either. Loading reads the token tables, the block index and the word data in file order, then
 * the user list. LookupWord tries the user list, picks one block by a binary search over the block
 * keys and has DecodeBlock unpack it word by word. A miss can leave the next word in order in
 * nextUserWord or nextMainWord. Added words are kept in memory with a mark and are appended to the
 * user file on saving.
 */
#include "language/spelling_dictionary.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "docfile/byte_cipher.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kUserLineSize = 1024;
constexpr int kPrefixBufferSize = kMaxWordLength + 1;

// A bit stream, most significant bit first, that never reads past its end.
struct BitReader {
    const uint8_t* data;
    size_t length;
    size_t byte;
    // Counted from the top of the byte: 0 stands for the bit of value 128.
    int bit;
    // Never reset once set, so one test after several reads is enough.
    bool overrun;

    // Fields may cross byte borders. From the bytes 0xB4 0x80, Read(6) gives 101101, or 45, and a
    // second Read(6) joins the last two bits 00 with 1000 to give 8. Past the end the result is 0,
    // so callers must look at overrun before using it.
    unsigned Read(int n) {
        unsigned value = 0;
        for (int i = 0; i < n; ++i) {
            if (byte >= length) {
                overrun = true;
                return 0;
            }
            value = value << 1 | ((data[byte] >> (7 - bit)) & 1);
            if (++bit == 8) {
                bit = 0;
                ++byte;
            }
        }
        return value;
    }
};

// Plain byte order, not that of a language. The blocks, the words within them and the user list
// all have to be sorted this way for the searches to work.
int CompareBytes(const char* a, const char* b) { return std::strcmp(a, b); }

// One token in the form of the file: a length byte and that many bytes.
bool ReadToken(FileStream* stream, char** text, uint8_t* length) {
    uint8_t n = 0;
    if (FileRead(&n, 1, 1, stream) != 1) return false;
    *text = static_cast<char*>(MemAlloc(n + 1));
    if (!*text) return false;
    // The memory already hangs on *text, so FreeDictionaryData releases it if this read fails.
    if (FileRead(*text, 1, n, stream) != n) return false;
    (*text)[n] = 0;
    *length = n;
    return true;
}

int ReadTokenTables(SpellingDictionary* d) {
    for (int i = 0; i < kShortTokens + kLongTokens; ++i) {
        if (!ReadToken(d->stream, &d->tokens[i], &d->tokenLengths[i])) return kDictionaryBadTokens;
        // Tokens of a single byte double as the dictionary's alphabet.
        if (d->tokenLengths[i] == 1) d->alphabet[d->alphabetCount++] = static_cast<uint8_t>(d->tokens[i][0]);
    }
    for (int g = 0; g < kSuffixGroups; ++g) {
        uint8_t n = 0;
        if (FileRead(&n, 1, 1, d->stream) != 1 || n > kMaxSuffixes) return kDictionaryBadTokens;
        // Stored before the suffixes are read: FreeDictionaryData goes by this count and so
        // reaches those loaded before a failure.
        d->suffixCounts[g] = n;
        for (int i = 0; i < n; ++i)
            if (!ReadToken(d->stream, &d->suffixes[g][i], &d->suffixLengths[g][i])) return kDictionaryBadTokens;
    }
    // The alphabet holds as many letters as the tables give it.
    std::sort(d->alphabet, d->alphabet + d->alphabetCount);
    return kDictionaryLoaded;
}

int ReadBlockIndex(SpellingDictionary* d, uint32_t wordStart, int32_t fileSize) {
    // The key runs on through the padding, the count and every entry, so all of them must be
    // deciphered in file order without a gap.
    uint16_t key = kDictionaryCipherKey;
    uint8_t head[kIndexPadding + 4];
    if (FileRead(head, 1, kIndexPadding, d->stream) != kIndexPadding) return kDictionaryReadFailed;
    if (FileRead(head + kIndexPadding, 1, 4, d->stream) != 4) return kDictionaryBadIndex;
    DecipherBytes(head, sizeof head, &key);
    const uint32_t count = GetU32LE(head + kIndexPadding);
    if (count > kMaxBlocks) return kDictionaryBadIndex;
    // The first block may not start before the word data, and no block before its predecessor, so
    // the length of a block is never negative.
    uint32_t previous = wordStart;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t entry[kBlockEntrySize];
        if (FileRead(entry, 1, kBlockEntrySize, d->stream) != kBlockEntrySize) return kDictionaryBadIndex;
        DecipherBytes(entry, kBlockEntrySize, &key);
        const uint32_t offset = GetU32LE(entry);
        // Blocks follow each other inside the word data.
        if (offset < previous || offset > static_cast<uint32_t>(fileSize)) return kDictionaryBadIndex;
        previous = offset;
        // For now the pointer field holds an offset in the file; ReadMainDictionary turns it into
        // an address once the data is in memory.
        d->blocks[i].data = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(offset));
        std::memcpy(d->blocks[i].key, entry + 4, kBlockKeySize);
    }
    d->blockCount = count;
    // An extra entry behind the last block marks its end, so each block's length is the distance
    // to the next entry.
    d->blocks[count].data = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(fileSize));
    return kDictionaryLoaded;
}

int ReadMainDictionary(SpellingDictionary* d) {
    uint8_t offsets[8];
    if (FileRead(offsets, 1, 8, d->stream) != 8) return kDictionaryReadFailed;
    const uint32_t indexStart = GetU32LE(offsets);
    const uint32_t wordStart = GetU32LE(offsets + 4);
    if (const int error = ReadTokenTables(d)) return error;
    // The tables carry their own lengths; ending exactly where the header puts the index shows
    // that they were read in step. The same test follows for the word data.
    if (static_cast<uint32_t>(FileTell(d->stream)) != indexStart) return kDictionaryBadTokens;
    const int32_t fileSize = GetFileStreamSize(d->stream);
    if (fileSize < 0 || wordStart > static_cast<uint32_t>(fileSize)) return kDictionaryBadIndex;
    if (const int error = ReadBlockIndex(d, wordStart, fileSize)) return error;
    if (static_cast<uint32_t>(FileTell(d->stream)) != wordStart) return kDictionaryBadIndex;
    const int32_t dataSize = fileSize - static_cast<int32_t>(wordStart);
    d->wordData = static_cast<uint8_t*>(MemAlloc(dataSize + 1));
    if (!d->wordData) return kDictionaryNoMemory;
    if (FileRead(d->wordData, 1, dataSize, d->stream) != dataSize) return kDictionaryReadFailed;
    // Includes the extra end entry. With wordStart 5000, an offset of 5200 becomes wordData + 200.
    for (uint32_t i = 0; i <= d->blockCount; ++i)
        d->blocks[i].data = d->wordData + (reinterpret_cast<uintptr_t>(d->blocks[i].data) - wordStart);
    return kDictionaryLoaded;
}

// Also serves a load that broke off halfway, since the structure was zeroed before anything was
// read into it.
void FreeDictionaryData(SpellingDictionary* d) {
    for (char*& token : d->tokens) MemFree(token);
    for (int g = 0; g < kSuffixGroups; ++g)
        for (int i = 0; i < d->suffixCounts[g]; ++i) MemFree(d->suffixes[g][i]);
    MemFree(d->wordData);
}

void FreeUserList(SpellingDictionary* d) {
    for (UserWord* w = d->userWords; w;) {
        UserWord* next = w->next;
        MemFree(w->word);
        MemFree(w);
        w = next;
    }
    d->userWords = nullptr;
}

// Appends a token at the end of the stem; false when it does not fit.
bool AppendToken(char* stem, int* length, int limit, const char* token, int tokenLength) {
    // The limit leaves out the closing zero, so the buffer needs limit + 1 bytes. On failure stem
    // and length are unchanged.
    if (*length + tokenLength > limit) return false;
    std::memcpy(stem + *length, token, tokenLength);
    *length += tokenLength;
    stem[*length] = 0;
    return true;
}

// Searches one block in order; 1 when the word is there.
int DecodeBlock(SpellingDictionary* d, const char* word, const uint8_t* data, size_t length) {
    BitReader bits = {data, length, 0, 0, false};
    // The previous word as the next one takes its prefix from it.
    char previous[kPrefixBufferSize + kMaxWordLength] = {};
    const size_t wordLength = std::strlen(word);
    // The words are packed without byte alignment. The test of length comes first because length -
    // 2 would wrap round for a shorter block.
    while (length >= 2 && bits.byte <= length - 2) {
        const int stemLength = static_cast<int>(bits.Read(6));
        // Five bits of shared prefix length and one bit for a suffix group: 001011, or 11, means 5
        // shared letters and a group to follow.
        const unsigned head = bits.Read(6);
        const int shared = static_cast<int>(head >> 1);
        if (bits.overrun || shared > stemLength) return 0;
        char stem[kMaxStemLength + 1];
        std::memcpy(stem, previous, shared);
        stem[shared] = 0;
        int filled = shared;
        // An empty token adds nothing but still uses up bits, so the loop ends at the end of the
        // data at the latest. A token that would overshoot the stem length ends the search.
        while (filled < stemLength) {
            unsigned code = bits.Read(4);
            // The escape code leads to the long tokens, which lie behind the short ones in the
            // same table: an extra value of 3 means tokens[kShortTokens + 3].
            if (code == kLongTokenCode) code = kShortTokens + bits.Read(7);
            if (bits.overrun || !AppendToken(stem, &filled, stemLength, d->tokens[code], d->tokenLengths[code]))
                return 0;
        }
        const int order = CompareBytes(word, stem);
        // Words ascend, so once a stem lies beyond the word, the word cannot follow. That stem is
        // left for the caller as the next word.
        if (order < 0) {
            StrCopy(d->nextMainWord, stem);
            return 0;
        }
        if (order == 0) return 1;
        int previousLength = stemLength;
        std::memcpy(previous, stem, stemLength + 1);
        if (head & 1) {
            const unsigned group = bits.Read(5);
            if (bits.overrun) return 0;
            const int n = d->suffixCounts[group];
            // The rest of the word must equal a suffix entirely. With the stem "walk" and the
            // suffixes "ed", "ing" and "s", "walking" leaves "ing" and is found, while "walkin" is
            // not.
            if (wordLength >= static_cast<size_t>(stemLength) && std::memcmp(word, stem, stemLength) == 0) {
                for (int i = 0; i < n; ++i)
                    if (CompareBytes(word + stemLength, d->suffixes[group][i]) == 0) return 1;
            }
            // The next word shares its prefix with the last one listed, which is the stem with the
            // group's final suffix: "walks" in the example, not "walk".
            if (n > 0) {
                const int last = std::min<int>(d->suffixLengths[group][n - 1], kMaxWordLength - previousLength);
                AppendToken(previous, &previousLength, kMaxWordLength, d->suffixes[group][n - 1], last);
            }
        }
    }
    return 0;
}

int CompareWithKey(const char* word, const uint8_t* key) {
    return CompareBytes(word, reinterpret_cast<const char*>(key));
}

void InsertUserWord(SpellingDictionary* d, UserWord* node) {
    // Keeps the list ascending, which IsUserWord relies on to stop early. An equal word goes
    // before the one already there; duplicates are not dropped.
    UserWord** at = &d->userWords;
    while (*at && CompareBytes((*at)->word, node->word) < 0) at = &(*at)->next;
    node->next = *at;
    *at = node;
}

UserWord* NewUserWord(const char* word, uint32_t added) {
    auto* node = static_cast<UserWord*>(MemAlloc(sizeof(UserWord)));
    if (!node) return nullptr;
    // The node owns a copy, so the caller may reuse its buffer, as LoadUserDictionary does with
    // its line.
    node->word = StrDup(word);
    if (!node->word) {
        MemFree(node);
        return nullptr;
    }
    node->added = added;
    node->next = nullptr;
    return node;
}

// Appends the added words; false when the file cannot be opened or written.
bool AppendAddedWords(SpellingDictionary* d) {
    // Opened for appending: words loaded from the file are still in it, so just those marked as
    // added are written.
    FileStream* stream = OpenStream(d->userPath, "atW");
    if (!stream) return false;
    bool written = true;
    for (const UserWord* w = d->userWords; w && written; w = w->next) {
        if (!w->added) continue;
        char line[kMaxWordLength + 2];
        StrCopyN(line, w->word, kMaxWordLength);
        line[kMaxWordLength] = 0;
        // The file holds the OEM character set and memory the ANSI one; LoadUserDictionary
        // converts the other way.
        AnsiToOemText(line, line);
        StrCat(line, "\n");
        const int32_t n = StrLen(line);
        written = FileWrite(line, 1, n, stream) == n;
    }
    // Buffered data may reach the disk only on closing, so a failure here counts as a failed
    // write.
    if (FileClose(stream) != 0) written = false;
    return written;
}

}  // namespace

SpellingDictionary* LoadSpellingDictionary(const char* mainPath, const char* userPath, int* error) {
    auto* d = static_cast<SpellingDictionary*>(MemAlloc(sizeof(SpellingDictionary)));
    if (!d) {
        *error = kDictionaryNoMemory;
        return nullptr;
    }
    // The zeros end the copied paths and give the cleanup functions a defined state after a
    // partial load.
    std::memset(d, 0, sizeof *d);
    StrCopyN(d->mainPath, mainPath, sizeof d->mainPath - 1);
    d->stream = OpenStream(d->mainPath, "rb");
    if (!d->stream) {
        MemFree(d);
        *error = kDictionaryCannotOpen;
        return nullptr;
    }
    *error = ReadMainDictionary(d);
    FileClose(d->stream);
    d->stream = nullptr;
    if (*error) {
        FreeDictionaryData(d);
        MemFree(d);
        return nullptr;
    }
    // A user list that cannot be read does not fail the load; the main dictionary then works
    // alone.
    LoadUserDictionary(d, userPath);
    return d;
}

int FreeSpellingDictionary(SpellingDictionary* d) {
    if (!d) return 0;
    if (d->stream) FileClose(d->stream);
    FreeDictionaryData(d);
    // Has to come before FreeUserList, because saving walks the list.
    SaveUserDictionary(d);
    FreeUserList(d);
    MemFree(d);
    return 0;
}

int LookupWord(SpellingDictionary* d, const char* word) {
    if (IsUserWord(d, word)) return 1;
    // A word before the first key lies in no block, and the search below needs a first block that
    // is not beyond the word.
    if (d->blockCount == 0 || CompareWithKey(word, d->blocks[0].key) < 0) return 0;
    uint32_t low = 0;
    uint32_t high = d->blockCount;
    // The word is never before the key of low and always before that of high, where blockCount
    // counts as the end. With the keys a, f, m, t and the word "gum", high falls from 4 to 2, low
    // rises to 1, and block 1 is searched.
    while (high != low + 1) {
        const uint32_t middle = (low + high) / 2;
        const int order = CompareWithKey(word, d->blocks[middle].key);
        if (order < 0) {
            high = middle;
        } else {
            low = middle;
            if (order == 0) break;
        }
    }
    const uint8_t* start = d->blocks[low].data;
    return DecodeBlock(d, word, start, static_cast<size_t>(d->blocks[low + 1].data - start));
}

void LoadUserDictionary(SpellingDictionary* d, const char* path) {
    StrCopyN(d->userPath, path, sizeof d->userPath - 1);
    d->userOwned = 1;
    d->userModified = 0;
    FileStream* stream = OpenStream(d->userPath, "rb");
    // A missing file just means an empty list; the path is already stored, so saving can create
    // the file.
    if (!stream) return;
    char line[kUserLineSize + 1];
    bool continuation = false;
    while (FileGetLine(line, sizeof line, stream)) {
        size_t n = std::strlen(line);
        const bool ended = n > 0 && line[n - 1] == '\n';
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
        // A line longer than a word can be is no word, nor are its pieces.
        const bool part = continuation;
        // A long line arrives in pieces: the first lacks its newline and sets this, and the later
        // ones are then known as parts, so all are skipped. A last line without a newline at the
        // end of the file still counts as a word.
        continuation = !ended && !FileAtEnd(stream);
        if (part || continuation || n == 0 || n > kMaxWordLength) continue;
        OemToAnsiText(line, line);
        if (UserWord* node = NewUserWord(line, 0)) InsertUserWord(d, node);
    }
    FileClose(stream);
}

int AddUserWord(SpellingDictionary* d, const char* word) {
    // Marked as added, so that saving writes it. Lookups find it at once; the return value is 0
    // even when memory runs out.
    UserWord* node = NewUserWord(word, 1);
    if (!node) return 0;
    InsertUserWord(d, node);
    d->userModified = 1;
    return 0;
}

int SaveUserDictionary(SpellingDictionary* d) {
    if (!d->userModified) return 1;
    // Tries again for as long as the user answers OK. On Cancel userModified stays set, so a later
    // call tries once more.
    while (!AppendAddedWords(d)) {
        const int answer = ShowMessageBox(GetActiveWindow(), kTextUserDictionaryNotWritable, kTextGeneralErrorCaption,
                                          MB_OKCANCEL | MB_ICONQUESTION);
        if (answer != IDOK) return 0;
    }
    d->userModified = 0;
    return 1;
}

int IsUserWord(SpellingDictionary* d, const char* word) {
    for (const UserWord* w = d->userWords; w; w = w->next) {
        const int order = CompareBytes(w->word, word);
        if (order == 0) return 1;
        // The first greater word proves the absence and is noted as the next one. When the list
        // runs out first, nextUserWord keeps its former value.
        if (order > 0) {
            StrCopyN(d->nextUserWord, w->word, kMaxWordLength);
            d->nextUserWord[kMaxWordLength] = 0;
            return 0;
        }
    }
    return 0;
}
